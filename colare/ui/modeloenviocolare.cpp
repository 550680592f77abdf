/*
 * Presents a dataset to a Qt view as a status picture, a check state and a configurable set of
 * text columns. data() maps a view row to its stored row and reads the values there, and
 * figuraStatus() turns a status code into a cached badge. The model keeps a reference and no copy
 * of the rows, so the dataset must outlive it, and whoever changes rows must call recarregar() or
 * linhaAlterada() for the view to follow.
 */
#include "colare/ui/modeloenviocolare.h"

#include "colare/tiposenviocolare.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

// Dates are written day first, so 5 March gives 05/03 and the year; other values keep the database
// layer's own text.
QString texto(const quarv::db::Value& v)
{
    if (const auto* d = std::get_if<QDate>(&v))
        return d->toString(QStringLiteral("dd/MM/yyyy"));
    return quarv::db::valueToText(v);
}

}  // namespace

ModeloEnvioColare::ModeloEnvioColare(quarv::db::DataSet& lista, QObject* parent)
    : QAbstractTableModel(parent), m_lista(lista)
{
}

void ModeloEnvioColare::setColunas(std::vector<std::pair<QString, QString>> colunas)
{
    beginResetModel();
    m_colunas = std::move(colunas);
    endResetModel();
}

void ModeloEnvioColare::recarregar()
{
    // The empty reset is enough: it makes attached views ask again for the counts and the cells.
    beginResetModel();
    endResetModel();
}

void ModeloEnvioColare::linhaAlterada(int linha)
{
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

int ModeloEnvioColare::indiceStatus(const QString& codigo)
{
    // Blanks around the code are dropped, but the case of its letters must match.
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return -1;
    const std::vector<quarv::colare::FiguraStatus> figuras = quarv::colare::FigurasStatus();
    for (std::size_t i = 0; i < figuras.size(); ++i)
        if (c == figuras[i].codigo)
            return int(i);
    return -1;
}

QPixmap ModeloEnvioColare::figuraStatus(const QString& codigo)
{
    const int i = indiceStatus(codigo);
    if (i < 0)
        return {};
    // Sized once from the picture table. A slot that is still a null pixmap has not been drawn
    // yet; each badge is painted at its first request and reused afterwards. As pixmaps are
    // involved, call this from the GUI thread.
    static std::vector<QPixmap> cache(quarv::colare::FigurasStatus().size());
    if (cache[std::size_t(i)].isNull()) {
        const quarv::colare::FiguraStatus f = quarv::colare::FigurasStatus()[std::size_t(i)];
        QPixmap p(80, 18);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor::fromRgba(f.cor));
        g.setPen(Qt::NoPen);
        // Inset by one pixel so the smoothed edge is not cut off: 1 + 78 + 1 = 80 across and 1 +
        // 16 + 1 = 18 down.
        g.drawRoundedRect(QRectF(1, 1, 78, 16), 7, 7);
        QFont fonte = g.font();
        fonte.setPixelSize(11);
        fonte.setBold(true);
        g.setFont(fonte);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, 80, 18), Qt::AlignCenter, f.rotulo);
        // Painting ends before the copy into the cache, so no painter is active on the pixmap when
        // it is shared.
        g.end();
        cache[std::size_t(i)] = p;
    }
    return cache[std::size_t(i)];
}

int ModeloEnvioColare::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_lista.isActive() ? 0 : m_lista.recordCount();
}

int ModeloEnvioColare::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2 + int(m_colunas.size());
}

QVariant ModeloEnvioColare::data(const QModelIndex& index, int role) const
{
    // The row is read where it is stored: painting never moves the list's
    // current record, which a run or an edit may be using.
    const int fisica = index.isValid() ? m_lista.physicalIndex(index.row() + 1) : -1;
    // View rows count from 0 and dataset records from 1, so view row 0 asked for record 1. A
    // negative position, also used for an invalid index, gives an empty cell.
    if (fisica < 0)
        return {};
    const std::vector<quarv::db::Value>& linha = m_lista.physicalRow(fisica);
    // A field the dataset lacks gives null, which the cells below show as no text or as unchecked.
    const auto valor = [&](const QString& campo) -> const quarv::db::Value* {
        const int i = m_lista.fieldIndex(campo);
        return i < 0 ? nullptr : &linha[std::size_t(i)];
    };
    if (index.column() == 0) {
        const quarv::db::Value* v = valor(QStringLiteral("ENVIOU_TCE"));
        const QString s = v ? quarv::db::valueToText(*v) : QString();
        // Sent, the court's answer never came: said in words.
        if (s == QLatin1String("RD") && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            return QStringLiteral("enviado, resposta desconhecida");
        // The RD case above takes only the display and tooltip roles, so its picture and its raw
        // code in UserRole still come from here.
        if (role == Qt::DecorationRole)
            return figuraStatus(s);
        if (role == Qt::ToolTipRole || role == Qt::UserRole)
            return s;
        return {};
    }
    if (index.column() == 1) {
        const quarv::db::Value* g = valor(QStringLiteral("GERAR"));
        const QString texto = g ? quarv::db::valueToText(*g) : QString();
        // A missing field, a null and the exact text N leave the box clear; other text, such as S,
        // checks it.
        const bool marcado = g && !quarv::db::isNull(*g) && texto != QLatin1String("N");
        if (role == Qt::CheckStateRole)
            return marcado ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::UserRole)
            return texto;
        return {};
    }
    // Columns 0 and 1 have returned by now, so column 2 is m_colunas[0] and column 5 needs at
    // least four entries.
    if (index.column() - 2 >= int(m_colunas.size()) || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const quarv::db::Value* v = valor(m_colunas[std::size_t(index.column() - 2)].first);
    return v ? QVariant(texto(*v)) : QVariant();
}

QVariant ModeloEnvioColare::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("Status");
    if (section == 1)
        return QStringLiteral("Gerar");
    if (section - 2 < int(m_colunas.size()))
        return m_colunas[std::size_t(section - 2)].second;
    return {};
}
