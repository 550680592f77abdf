#pragma once
// A grid's view of an in-memory dataset: chosen columns with their titles,
// read-only or editable. An edit goes into the dataset as a posted change
// (pending until the dataset's changes are applied); a typed value that does
// not fit the column is refused and the cell keeps its value.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace quarv::db {
class DataSet;
}

class ModeloGradeDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        bool editavel = false;
        int tamanho = 0;  // characters of a text column; 0: no limit
    };

    ModeloGradeDataSet(quarv::db::DataSet& dataSet, std::vector<Coluna> colunas, QObject* parent = nullptr);

    // After the dataset was opened, closed or changed outside the model.
    void recarregar();
    // Writes a value into a row's column (edit, set, post); false when refused.
    bool gravar(int linha, const QString& campo, const QString& texto);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    quarv::db::DataSet& m_ds;
    std::vector<Coluna> m_colunas;
};
