#pragma once
// A grid's view of an in-memory dataset: chosen columns (or every field) with
// their titles, read-only or editable; editable columns are painted green
// (unless the window asks otherwise). An
// edit goes into the dataset as a posted change, pending until the dataset's
// changes are applied; a value that does not fit the column is refused and
// the cell keeps its value. Reading a cell never moves the dataset's current
// record. Qt::UserRole gives the typed value for sorting.
//
// A list of stored rows (the registration windows' lists) reads the rows as
// they are stored instead, counted when recarregar() runs, so an edit not yet
// posted never shows in the list: read-only, display text only, every amount
// "#,0.00" and right-aligned.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/value.h"

namespace quarv::db {
class DataSet;
}

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        bool editavel = false;
        int tamanho = 0;  // characters of a text column; 0: the field's size
    };

    // Without columns: every field of the dataset, titled by its name.
    explicit ModeloDataSet(quarv::db::DataSet& dataSet, std::vector<Coluna> colunas = {}, QObject* parent = nullptr);

    static QColor corEditavel();
    // Whether editable columns are painted corEditavel(); on by default.
    void setDestacarEditaveis(bool destacar) { m_destacarEditaveis = destacar; }

    // Reads the stored rows (see above); reloads.
    void setLinhasGravadas(bool gravadas);

    // After the dataset was opened, closed or changed outside the model.
    void recarregar();
    // Writes a value into a row's column (edit, set, post); false when refused.
    bool gravar(int linha, const QString& campo, const QString& texto);
    // Who writes a typed value into the current record (the row already made
    // current); the default edits, sets and posts. False: refused.
    using Gravador = std::function<bool(const QString& campo, const quarv::db::Value& valor)>;
    void setGravador(Gravador g) { m_gravador = std::move(g); }
    // Makes `linha` (0-based) the dataset's current record.
    void posicionar(int linha);
    int colunaDe(const QString& campo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<Coluna>& colunas() const;
    QVariant dadoGravado(const QModelIndex& index, int role) const;

    quarv::db::DataSet& m_ds;
    std::vector<Coluna> m_colunas;
    mutable std::vector<Coluna> m_todas;
    Gravador m_gravador;  // every field, when no columns were given
    bool m_destacarEditaveis = true;
    bool m_gravadas = false;
    int m_linhasGravadas = 0;  // rows of a list of stored rows, at recarregar()
};
