/*
 * Serves a dataset to Qt views in one of two ways. Normally a cell is read by moving the dataset
 * to its row and back; in stored-rows mode it is read straight from the physical rows, without
 * moving. Both modes find their fields by name through colunas(), which holds either the given
 * columns or a cached list of all fields. Edits pass from setData() to gravar(), which converts
 * the text and hands it to the installed writer or posts it itself. After the dataset changes
 * elsewhere, recarregar() must run so that views, cache and row count catch up.
 */
#include "platform/ui/modelodataset.h"

#include "platform/db/dataset.h"
#include "platform/db/decimal.h"
#include "platform/ui/formatovalor.h"

// Only a reference to the dataset is kept, so the dataset must outlive the model.
ModeloDataSet::ModeloDataSet(quarv::db::DataSet& dataSet, std::vector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataSet), m_colunas(std::move(colunas))
{
}

QColor ModeloDataSet::corEditavel() { return QColor(0xC8, 0xF0, 0xC8); }

const std::vector<ModeloDataSet::Coluna>& ModeloDataSet::colunas() const
{
    if (!m_colunas.empty())
        return m_colunas;
    // The cache is rebuilt when its size differs from the field count, and emptied when the
    // dataset is closed. Other fields in the same number are not noticed here; recarregar() clears
    // the cache for that case. A rebuild invalidates references returned earlier.
    if (int(m_todas.size()) != (m_ds.isActive() ? m_ds.fieldCount() : 0)) {
        m_todas.clear();
        if (m_ds.isActive())
            for (int i = 0; i < m_ds.fieldCount(); ++i)
                m_todas.push_back({m_ds.fieldDef(i).name, m_ds.fieldDef(i).name, false, 0});
    }
    return m_todas;
}

void ModeloDataSet::setLinhasGravadas(bool gravadas)
{
    m_gravadas = gravadas;
    recarregar();
}

void ModeloDataSet::recarregar()
{
    beginResetModel();
    m_todas.clear();
    // The count is taken inside the reset, so views never see a new count with old rows.
    m_linhasGravadas = m_ds.isActive() ? m_ds.physicalRowCount() : 0;
    endResetModel();
}

// Gives the first column showing the field, ignoring case, or -1.
int ModeloDataSet::colunaDe(const QString& campo) const
{
    const auto& c = colunas();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ModeloDataSet::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Stored rows keep the count of the last reload, while the normal mode asks the dataset each
    // time.
    if (m_gravadas)
        return m_linhasGravadas;
    return m_ds.isActive() ? m_ds.recordCount() : 0;
}

int ModeloDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas().size());
}

void ModeloDataSet::posicionar(int linha)
{
    // Outside Browse the request is ignored, so selecting a row does not move away from a record
    // being edited. Rows count from 0, records from 1: row 4 is record 5.
    if (m_ds.isActive() && m_ds.state() == quarv::db::DataSet::State::Browse && linha >= 0
        && linha < m_ds.recordCount())
        m_ds.setRecordNo(linha + 1);
}

QVariant ModeloDataSet::dadoGravado(const QModelIndex& index, int role) const
{
    // The row is checked against the current count too, because rows may have gone since the last
    // reload.
    if (!index.isValid() || index.row() >= m_linhasGravadas || index.row() >= m_ds.physicalRowCount()
        || index.column() >= int(colunas().size()))
        return {};
    const int i = m_ds.isActive() ? m_ds.fieldIndex(colunas()[std::size_t(index.column())].campo) : -1;
    if (i < 0)
        return {};
    const quarv::db::Value& v = m_ds.physicalRow(index.row())[std::size_t(i)];
    // Decided by the value and not by the field, so a NULL in an amount column gets no alignment
    // of its own.
    const bool dinheiro = std::holds_alternative<quarv::db::Decimal>(v);
    if (role == Qt::TextAlignmentRole)
        return dinheiro ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (dinheiro)
        return quarv::exibicao::formatarValor(std::get<quarv::db::Decimal>(v));
    return quarv::db::valueToText(v);
}

QVariant ModeloDataSet::data(const QModelIndex& index, int role) const
{
    if (m_gravadas)
        return dadoGravado(index, role);
    if (!index.isValid() || !m_ds.isActive())
        return {};
    const auto& c = colunas();
    if (index.row() >= m_ds.recordCount() || index.column() >= int(c.size()))
        return {};
    const Coluna& col = c[std::size_t(index.column())];
    if (role == Qt::BackgroundRole)
        return col.editavel && m_destacarEditaveis ? QVariant(corEditavel()) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        // Here the field type decides, so a whole column lines up, NULLs included. Integer fields
        // stay on the left.
        const int i = m_ds.fieldIndex(col.campo);
        const bool numero = i >= 0 && (m_ds.fieldDef(i).type == quarv::db::FieldType::Decimal
                                       || m_ds.fieldDef(i).type == quarv::db::FieldType::Double);
        return QVariant(int(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft)));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole)
        return {};
    auto& ds = const_cast<quarv::db::DataSet&>(m_ds);
    const int indice = ds.fieldIndex(col.campo);
    if (indice < 0)
        return {};
    // Read the row without leaving the dataset elsewhere than it was.
    const bool navegar = ds.state() == quarv::db::DataSet::State::Browse;
    const int antes = ds.recordNo();
    if (navegar)
        ds.setRecordNo(index.row() + 1);
    // The result must be built before the record is put back, while the requested row is still the
    // current one.
    QVariant resultado;
    const quarv::db::Value& v = ds.value(indice);
    // Typed values make a sort numeric or by date; as text, "10" would come before "9".
    if (role == Qt::UserRole) {
        if (const auto* n = std::get_if<std::int64_t>(&v))
            resultado = qlonglong(*n);
        else if (const auto* d = std::get_if<quarv::db::Decimal>(&v))
            resultado = d->toDouble();  // ordering only
        else if (const auto* dt = std::get_if<QDate>(&v))
            resultado = *dt;
        else
            resultado = quarv::db::valueToText(v);
    } else if (const auto* d = std::get_if<quarv::db::Decimal>(&v);
               d && (ds.fieldDef(indice).scale > 0 || d->scale() > 0)) {
        // Amounts as the registration windows show them: "1.234,56", "900,00".
        resultado = quarv::exibicao::formatarValor(*d);
    } else {
        // Decimals without decimal places in both field and value also end here, so a code held as
        // a decimal does not gain ",00".
        resultado = quarv::db::valueToText(v);
    }
    if (navegar && antes > 0)
        ds.setRecordNo(antes);
    return resultado;
}

// Text is checked and converted before the dataset is touched, so a value refused for its form or
// length leaves the current record where it was. Once the value is accepted, the edited row
// becomes and stays the current record.
bool ModeloDataSet::gravar(int linha, const QString& campo, const QString& texto)
{
    if (!m_ds.isActive() || linha < 0 || linha >= m_ds.recordCount())
        return false;
    const int indice = m_ds.fieldIndex(campo);
    if (indice < 0)
        return false;
    const quarv::db::FieldDef& def = m_ds.fieldDef(indice);
    const QString t = texto.trimmed();
    // Blank text is written as NULL, whatever the field type.
    quarv::db::Value valor = quarv::db::Null{};
    if (!t.isEmpty()) {
        switch (def.type) {
        case quarv::db::FieldType::Integer: {
            bool ok = false;
            // Fails on separators, letters and numbers beyond 64 bits.
            const qlonglong n = t.toLongLong(&ok);
            if (!ok)
                return false;
            valor = std::int64_t(n);
            break;
        }
        case quarv::db::FieldType::String:
        case quarv::db::FieldType::TextBlob: {
            // The column's own limit, when above 0, replaces the field's size. If both are 0 the
            // length is not checked.
            int limite = def.size;
            const int c = colunaDe(campo);
            if (c >= 0 && colunas()[std::size_t(c)].tamanho > 0)
                limite = colunas()[std::size_t(c)].tamanho;
            if (limite > 0 && t.size() > limite)
                return false;
            valor = t;
            break;
        }
        case quarv::db::FieldType::Decimal: {
            // "1.234,56" as shown; a bare "1234.56" is taken as typed.
            QString numero = t;
            // A comma marks the dots as thousands separators: "1.234,56" becomes "1234.56" for the
            // parser.
            if (numero.contains(QLatin1Char(','))) {
                numero.remove(QLatin1Char('.'));
                numero.replace(QLatin1Char(','), QLatin1Char('.'));
            }
            const std::optional<quarv::db::Decimal> d = quarv::db::Decimal::parse(numero);
            if (!d)
                return false;
            // Brought to the field's scale, so "1,5" in a field of scale 2 is written as 1.50. A
            // field of scale 0 keeps the places typed.
            valor = d->rescaled(def.scale > 0 ? def.scale : d->scale());
            break;
        }
        default:
            return false;  // the grids edit codes, texts and amounts only
        }
    }
    m_ds.setRecordNo(linha + 1);
    bool ok = true;
    // An installed writer replaces edit, set and post completely, and its answer becomes the
    // result.
    if (m_gravador) {
        ok = m_gravador(campo, valor);
    } else {
        m_ds.edit();
        m_ds.fieldByName(QStringView(campo)).setValue(valor);
        m_ds.post();
    }
    // Announces the whole row, since a write may change other fields of the record, and does so
    // even when the writer refused, so the view reads the cells again.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return ok;
}

bool ModeloDataSet::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    // Editability comes from flags(), so the column's editavel setting also governs writes made
    // from code through setData().
    if (!idx.isValid() || role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable))
        return false;
    return gravar(idx.row(), colunas()[std::size_t(idx.column())].campo, value.toString());
}

Qt::ItemFlags ModeloDataSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (colunas()[std::size_t(index.column())].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < int(colunas().size()))
        return colunas()[std::size_t(section)].titulo;
    // Row numbers start at 1; a list of stored rows has none.
    if (orientation == Qt::Vertical && !m_gravadas)
        return section + 1;
    return {};
}
