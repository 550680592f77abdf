/*
 * Copies the log into a vector of plain records and serves them as a flat, read-only table.
 * carregar and limpar are the two ways the contents change, and both do it inside a model reset,
 * which views and the window's detail boxes react to. Painting afterwards reads the vector and
 * never the DataSet.
 */
#include "generation/ui/modelolog.h"

#include "platform/db/dataset.h"

#include <QColor>

void ModeloLog::carregar(quarv::db::DataSet& log) {
    beginResetModel();
    m_registros.clear();
    if (log.isActive()) {
        // The copy moves the log's cursor, so its position is remembered here and put back after
        // the loop.
        const int saved = log.recordNo();
        const int iErro = log.fieldIndex(u"erro");
        const int iDescricao = log.fieldIndex(u"descricao");
        const int iTipo = log.fieldIndex(u"tipo");
        const int iArquivo = log.fieldIndex(u"Arquivo");
        const int iLinha = log.fieldIndex(u"linha");
        const int iProblema = log.fieldIndex(u"problema");
        const int iSolucao = log.fieldIndex(u"solucao");
        // A field the log lacks has index -1 and gives an empty text instead of a failed read;
        // linha falls back to 0 in the same way.
        auto texto = [&log](int i) { return i >= 0 ? log.field(i).asString() : QString(); };
        m_registros.reserve(log.recordCount());
        for (log.first(); !log.eof(); log.next()) {
            Registro r;
            r.erro = texto(iErro);
            r.descricao = texto(iDescricao);
            r.tipo = texto(iTipo);
            r.arquivo = texto(iArquivo);
            r.problema = texto(iProblema);
            r.solucao = texto(iSolucao);
            r.linha = iLinha >= 0 ? log.field(iLinha).asInteger(0) : 0;
            m_registros.push_back(std::move(r));
        }
        // A saved number of 0 or less is no position to return to, so the cursor goes to the first
        // record.
        if (saved > 0)
            log.setRecordNo(saved);
        else
            log.first();
    }
    endResetModel();
}

void ModeloLog::limpar() {
    beginResetModel();
    m_registros.clear();
    endResetModel();
}

// The table has no child rows; a valid parent therefore has none.
int ModeloLog::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_registros.size());
}

int ModeloLog::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NumColunas; }

QVariant ModeloLog::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_registros.size()))
        return {};
    const Registro& r = m_registros[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case ColErro: return r.erro;
        case ColDescricao: return r.descricao;
        case ColArquivo: return r.arquivo;
        // The line number is short enough to read in its cell, so it gets no tooltip; the text
        // columns repeat theirs for cells that are cut off.
        case ColLinha: return role == Qt::DisplayRole ? QVariant(r.linha) : QVariant();
        case ColTipo: return r.tipo;
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColLinha)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == ColTipo)
            return int(Qt::AlignCenter);
    }
    // Type "A" is amber and whatever else the field holds is red: "E" or an empty text both come
    // out red.
    if (role == Qt::ForegroundRole && index.column() == ColTipo)
        return r.tipo == QLatin1String("A") ? QColor(0xa0, 0x6a, 0x00) : QColor(0xb0, 0x20, 0x20);
    return {};
}

QVariant ModeloLog::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles, such as alignment, keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColErro: return QStringLiteral("Erro");
    case ColDescricao: return QStringLiteral("Descrição");
    case ColArquivo: return QStringLiteral("Arquivo");
    case ColLinha: return QStringLiteral("Linha");
    case ColTipo: return QStringLiteral("Tipo");
    default: return {};
    }
}
