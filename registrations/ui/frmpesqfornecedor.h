#pragma once
// Supplier search (pesquisas::fornecedores): by code (a LIKE pattern), by name or by trade
// name (begins with / contains), ordered by name; a click on a column title
// orders the list by that column. The caller reads "Codigo" after "&Confirmar".

#include "registrations/ui/frmpesquisabase.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

class TFrmPesqFornecedor : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmPesqFornecedor(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);

    QLineEdit* edtPesquisa() const { return m_edtPesquisa; }
    QGroupBox* grupoFiltro() const { return m_grupoFiltro; }
    QRadioButton* opcao(int numero) const;  // 1 to 5, as the captions number them
    QPushButton* botaoPesquisar() const { return m_btnPesquisar; }

    void pesquisar();

private:
    void opcaoMudou();

    QRadioButton* m_rb[5] = {};
    QGroupBox* m_grupoFiltro = nullptr;
    QLineEdit* m_edtPesquisa = nullptr;
    QPushButton* m_btnPesquisar = nullptr;
};
