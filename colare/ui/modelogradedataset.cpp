/*
 * Lets a Qt view show and edit chosen columns of a dataset it refers to but does not own. Reads go
 * through the dataset's current record, which data() moves to the requested row. Edits from
 * setData() pass to gravar(), which checks the text, runs the dataset's edit, set and post, and
 * signals the row. The model gets no notice of changes made elsewhere; recarregar() is the way to
 * announce them.
 */
#include "colare/ui/modelogradedataset.h"

#include "platform/db/dataset.h"

ModeloGradeDataSet::ModeloGradeDataSet(quarv::db::DataSet& dataSet, std::vector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataSet), m_colunas(std::move(colunas))
{
}

void ModeloGradeDataSet::recarregar()
{
    beginResetModel();
    endResetModel();
}

int ModeloGradeDataSet::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_ds.isActive())
        return 0;
    return m_ds.recordCount();
}

int ModeloGradeDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloGradeDataSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !m_ds.isActive())
        return {};
    if (index.row() >= m_ds.recordCount() || index.column() >= int(m_colunas.size()))
        return {};
    auto& ds = const_cast<quarv::db::DataSet&>(m_ds);
    // Painting moves the current record, so code that shares the dataset cannot count on its
    // position surviving a repaint. The move is limited to Browse so that it does not leave a
    // record being edited.
    if (ds.state() == quarv::db::DataSet::State::Browse)
        ds.setRecordNo(index.row() + 1);
    return ds.fieldByName(QStringView(m_colunas[std::size_t(index.column())].campo)).asString();
}

// All checks come before the dataset is touched, so a refusal leaves both the row and the current
// record as they were. The editavel flag is not consulted here, only in setData(), so program code
// can write to columns the user cannot.
bool ModeloGradeDataSet::gravar(int linha, const QString& campo, const QString& texto)
{
    if (!m_ds.isActive() || linha < 0 || linha >= m_ds.recordCount())
        return false;
    const int indice = m_ds.fieldIndex(campo);
    if (indice < 0)
        return false;
    const quarv::db::FieldDef& def = m_ds.fieldDef(indice);
    const QString t = texto.trimmed();
    // Blank text is stored as null whatever the column's type, so typing only spaces clears the
    // cell.
    quarv::db::Value valor = quarv::db::Null{};
    if (!t.isEmpty()) {
        if (def.type == quarv::db::FieldType::Integer) {
            bool ok = false;
            const qlonglong n = t.toLongLong(&ok);
            if (!ok)
                return false;
            valor = std::int64_t(n);
        } else {
            // The field's own size is the limit unless a shown column gives a positive tamanho:
            // with size 40 and tamanho 10, a text of 11 characters after trimming is refused. A
            // limit of 0 accepts any length.
            int limite = def.size;
            for (const Coluna& c : m_colunas)
                if (c.campo.compare(campo, Qt::CaseInsensitive) == 0 && c.tamanho > 0)
                    limite = c.tamanho;
            if (limite > 0 && t.size() > limite)
                return false;
            valor = t;
        }
    }
    // edit() acts on the current record, so the move comes first; row 0 is record 1.
    m_ds.setRecordNo(linha + 1);
    m_ds.edit();
    m_ds.fieldByName(QStringView(campo)).setValue(valor);
    m_ds.post();
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return true;
}

bool ModeloGradeDataSet::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    if (!idx.isValid() || role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable))
        return false;
    return gravar(idx.row(), m_colunas[std::size_t(idx.column())].campo, value.toString());
}

Qt::ItemFlags ModeloGradeDataSet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_colunas[std::size_t(index.column())].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloGradeDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < int(m_colunas.size()))
        return m_colunas[std::size_t(section)].titulo;
    if (orientation == Qt::Vertical)
        return section + 1;
    return {};
}
