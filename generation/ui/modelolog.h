#pragma once
// The validation log as the window's grid shows it: a copy of the log's
// records taken when the run does not write to it (so the grid never reads a
// log that another thread is filling).

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace quarv::db {
class DataSet;
}

class ModeloLog : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Registro {
        QString erro, descricao, tipo, arquivo, problema, solucao;
        qint64 linha = 0;
    };
    // Grid columns: erro "Erro", descricao "Descrição", Arquivo, linha "Linha", tipo "Tipo".
    enum Coluna { ColErro, ColDescricao, ColArquivo, ColLinha, ColTipo, NumColunas };

    explicit ModeloLog(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Copies the log's records (in their order); a closed log gives none.
    void carregar(quarv::db::DataSet& log);
    void limpar();

    const Registro& registro(int linha) const { return m_registros.at(linha); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Registro> m_registros;
};
