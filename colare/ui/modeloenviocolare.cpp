#include "colare/ui/modeloenviocolare.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

struct Status {
    const char* codigo;
    const char* rotulo;
    QRgb cor;
};

// In the order of the picture list.
const Status kStatus[] = {
    {"T", "Enviar", 0xff1f6fb2},   {"L1", "Fase 1", 0xff2e8b57}, {"L2", "Fase 2", 0xff2e7d32},
    {"AD", "Adesão", 0xff00838f},  {"DI", "Dispensa", 0xff6a1b9a}, {"RL", "Registro", 0xff5d4037},
    {"I", "Inicial", 0xffef6c00},  {"A", "Aditivo", 0xffc62828},  {"CR", "Rescisão", 0xff455a64},
};

QString texto(const quarv::db::Field& f)
{
    if (f.type() == quarv::db::FieldType::Date)
        return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asString();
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
    beginResetModel();
    endResetModel();
}

void ModeloEnvioColare::linhaAlterada(int linha)
{
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

int ModeloEnvioColare::indiceStatus(const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (int i = 0; i < int(std::size(kStatus)); ++i)
        if (c == QLatin1String(kStatus[i].codigo))
            return i;
    return -1;
}

QPixmap ModeloEnvioColare::figuraStatus(const QString& codigo)
{
    const int i = indiceStatus(codigo);
    if (i < 0)
        return {};
    static QPixmap cache[std::size(kStatus)];
    if (cache[i].isNull()) {
        QPixmap p(80, 18);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor::fromRgb(kStatus[i].cor));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(1, 1, 78, 16), 7, 7);
        QFont f = g.font();
        f.setPixelSize(11);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, 80, 18), Qt::AlignCenter, QString::fromUtf8(kStatus[i].rotulo));
        g.end();
        cache[i] = p;
    }
    return cache[i];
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
    if (!index.isValid() || !m_lista.isActive() || index.row() >= m_lista.recordCount())
        return {};
    auto& ds = m_lista;
    if (ds.state() == quarv::db::DataSet::State::Browse)
        ds.setRecordNo(index.row() + 1);
    if (index.column() == 0) {
        const QString s = ds.fieldByName("ENVIOU_TCE").asString();
        // Sent, the court's answer never came: said in words.
        if (s == QLatin1String("RD") && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            return QStringLiteral("enviado, resposta desconhecida");
        if (role == Qt::DecorationRole)
            return figuraStatus(s);
        if (role == Qt::ToolTipRole || role == Qt::UserRole)
            return s;
        return {};
    }
    if (index.column() == 1) {
        const quarv::db::Field g = ds.fieldByName("GERAR");
        const bool marcado = !g.isNull() && g.asString() != QLatin1String("N");
        if (role == Qt::CheckStateRole)
            return marcado ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::UserRole)
            return g.asString();
        return {};
    }
    const QString& campo = m_colunas[std::size_t(index.column() - 2)].first;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const int i = ds.fieldIndex(campo);
    return i < 0 ? QVariant() : QVariant(texto(ds.field(i)));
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
