#pragma once
// The list of a registration window: chosen columns of a dataset's rows,
// read-only, money in "#,0.00" form. It reads the rows without moving the
// dataset's cursor; the window resets it after the rows change.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace quarv::db {
class DataSet;
}

class ModeloListaCadastro : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };
    ModeloListaCadastro(quarv::db::DataSet& ds, std::vector<Coluna> colunas, QObject* parent = nullptr);

    void recarregar();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    quarv::db::DataSet& m_ds;
    std::vector<Coluna> m_colunas;
    std::vector<int> m_indices;
    int m_linhas = 0;
};
