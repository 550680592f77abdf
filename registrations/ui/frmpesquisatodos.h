#pragma once
// Generic look-up over a query of a data module (pesquisas.h): the display
// column is aliased "Descrição", the others carry the values to return (by
// alias, without regard to case). The caller sets the title band, opens the dataset (abrir) and shows
// the window modal; after "&Confirmar" it reads the chosen row:
//
//   TFrmPesquisaTodos f(this);
//   f.titulo()->setText(QStringLiteral("   ENTIDADES"));
//   f.abrir(pesquisas::entidades());
//   if (f.exec() == QDialog::Accepted) entidade = f.valor(QStringLiteral("Entidade"));

#include "registrations/ui/frmpesquisabase.h"

class QLineEdit;
class QToolButton;

class TFrmPesquisaTodos : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmPesquisaTodos(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);

    // Closes the dataset, runs the query (values through bound parameters) and
    // fills the list.
    void abrir(const pesquisas::Consulta& consulta);
    void abrir(const QString& sql, const quarv::db::Params& parametros = {})
    {
        abrir(pesquisas::Consulta{sql, parametros});
    }

    QLineEdit* edtDescricao() const { return m_edtDescricao; }
    QToolButton* botaoPesquisar() const { return m_btnPesquisar; }
    // Narrows the list to the rows whose "Descrição" contains the typed text
    // (literally); an empty text shows every row again.
    void pesquisar();

private:
    QLineEdit* m_edtDescricao = nullptr;
    QToolButton* m_btnPesquisar = nullptr;
};
