/*
 * Presents chosen dataset columns as a table for a Qt view. recarregar stores the row count and
 * the field index of each column; data then reads the values live through those indexes. The owner
 * must therefore call recarregar after the dataset is opened, closed or refilled, and keep the
 * dataset alive as long as the model, which holds a reference.
 */
#include "registrations/ui/modelolista.h"

#include "platform/db/dataset.h"
#include "registrations/formatos.h"

ModeloListaCadastro::ModeloListaCadastro(quarv::db::DataSet& ds, std::vector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_ds(ds), m_colunas(std::move(colunas))
{
    recarregar();
}

void ModeloListaCadastro::recarregar()
{
    beginResetModel();
    m_indices.clear();
    m_linhas = m_ds.isActive() ? m_ds.physicalRowCount() : 0;
    // One index per column, -1 while the dataset is closed, keeps m_indices as long as m_colunas;
    // data relies on that.
    for (const Coluna& c : m_colunas)
        m_indices.push_back(m_ds.isActive() ? m_ds.fieldIndex(c.campo) : -1);
    endResetModel();
}

int ModeloListaCadastro::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_linhas; }

int ModeloListaCadastro::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloListaCadastro::data(const QModelIndex& index, int role) const
{
    // The live count is checked too, since the dataset may have lost rows after the last
    // recarregar.
    if (!index.isValid() || index.row() >= m_linhas || index.row() >= m_ds.physicalRowCount())
        return {};
    const int i = m_indices[std::size_t(index.column())];
    if (i < 0)
        return {};
    const quarv::db::Value& v = m_ds.physicalRow(index.row())[std::size_t(i)];
    const bool dinheiro = std::holds_alternative<quarv::db::Decimal>(v);
    if (role == Qt::TextAlignmentRole)
        return dinheiro ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (dinheiro)
        return quarv::registros::formatarValor(std::get<quarv::db::Decimal>(v));
    return quarv::db::valueToText(v);
}

QVariant ModeloListaCadastro::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= int(m_colunas.size()))
        return {};
    return m_colunas[std::size_t(section)].titulo;
}
