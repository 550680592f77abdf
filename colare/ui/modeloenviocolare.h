#pragma once
// The send window's grid over the working list: the send status as a
// picture (the pictures of the table of kinds), the GERAR check, then the
// kind's own columns. Cells are read where the rows are stored (through the
// list's filter): painting never moves the list's current record.

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <vector>

class ModeloEnvioColare : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloEnvioColare(quarv::db::DataSet& lista, QObject* parent = nullptr);

    // The kind's columns (field, title) after the status and the check.
    void setColunas(std::vector<std::pair<QString, QString>> colunas);
    void recarregar();
    void linhaAlterada(int linha);

    // The picture of a send status code ("T", "L1", ... "CR"); a null pixmap
    // for an empty or unknown code. 80 pixels wide.
    static QPixmap figuraStatus(const QString& codigo);
    // Index of a status in the picture list; -1 when none is drawn.
    static int indiceStatus(const QString& codigo);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    quarv::db::DataSet& m_lista;
    std::vector<std::pair<QString, QString>> m_colunas;
};
