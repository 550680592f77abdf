#pragma once
// The registration pattern shared by the debt, movement and complement
// windows: a title band, the button bar "&Inserir", "&Alterar", "&Excluir",
// the form, the list and the buttons "&Confirmar", "Cancela&r", "Sair (Esc)".
//
// Browse state: the list and the bar usable, the form not; edit state the
// reverse. "&Confirmar" runs the window's checks in order (the first failure
// shows its message and puts the focus on its field), then saves the row in
// one transaction (TD): committed when everything was written; on a
// database refusal or any other failure rolled back, the reason shown, the
// form left in edit state with the typed values. "&Excluir" deletes the same
// way. No transaction stays open after an action.
//
// After a save (or a cancel) the list is read again with the cursor on the
// row the form showed; after a delete, on its neighbour (the next row, or
// the previous one when the last was deleted). Esc does what "Sair (Esc)"
// does while that button is usable, and nothing in the edit state: the
// typed row stays until "Cancela&r".
//
// The form's controls hold the row being edited; a derived window binds each
// to its column (vincular) and supplies its checks and defaults.

#include "app/ui/frmbasequarv.h"
#include "platform/db/value.h"
#include "platform/ui/modelodataset.h"

#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TEvDateEdit;

namespace quarv::db {
class ClientDataSet;
}

class TFrmCadastroBase : public TFrmBaseQUARV {
    Q_OBJECT
public:
    ~TFrmCadastroBase() override;

    // The actions of the buttons (also called by the tests).
    void Inserir();
    void Alterar();
    void Excluir();
    // True when the row was saved.
    bool Confirmar();
    void Cancelar();

    bool emEdicao() const { return m_edicao; }
    quarv::db::ClientDataSet& dataSet() const { return m_ds; }

    QLabel* pnlTitulo = nullptr;
    QPushButton* btnInserir = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* BTNOK = nullptr;      // "&Confirmar"
    QPushButton* BTNCANCEL = nullptr;  // "Cancela&r"
    QPushButton* btnSair = nullptr;    // "Sair (Esc)"
    QTableView* grdLista = nullptr;

    static const QString MsgSemRegistrosAlterar;  // "Não há registros para Alterar!!!"
    static const QString MsgSemRegistrosExcluir;  // "Não há registros para Excluir!!!"
    static const QString MsgConfirmaExclusao;     // "Deseja realmente excluir o registro?"
    static const QString MsgGravado;              // "Registro gravado com Sucesso!!!"
    static const QString MsgExcluido;             // "Registro Excluído com Sucesso!!!"

protected:
    TFrmCadastroBase(quarv::db::ClientDataSet& ds, const QString& titulo, QWidget* parent);

    enum class Tipo { Texto, Inteiro, Valor, Data, Lista };

    // Builds the form: one row per call, a label and its controls.
    QLineEdit* campoTexto(const QString& rotulo, const QString& nome, int tamanho, Tipo tipo = Tipo::Texto);
    QComboBox* campoLista(const QString& rotulo, const QString& nome, const QStringList& itens);
    TEvDateEdit* campoData(const QString& rotulo, const QString& nome);
    // A row of several controls under one label.
    void linhaCampos(const QString& rotulo, const QList<QWidget*>& controles);
    QLineEdit* novoEdit(const QString& nome, int tamanho, Tipo tipo);
    // A look-up button after the last row's controls.
    QToolButton* botaoPesquisa(const QString& dica, const QString& nome, std::function<void()> acao);
    QVBoxLayout* colunaDireita() const { return m_direita; }
    // The rows of a registration kept per entity and executing unit: "Entidade"
    // (edtEmpresa) and "Unidade Executora" (edtPoder, edtOrgao, edtUnidade),
    // each with its look-up button.
    struct CamposEntidadeUnidade {
        QLineEdit* empresa;
        QLineEdit* poder;
        QLineEdit* orgao;
        QLineEdit* unidade;
    };
    CamposEntidadeUnidade camposEntidadeEUnidade();

    // Binds a control to a column; `valores`: the stored values of a list's items.
    void vincular(const QString& campo, QWidget* controle, Tipo tipo, const QStringList& valores = {});
    void definirLista(std::vector<ModeloDataSet::Coluna> colunas);

    // The trimmed text of a bound column's control (a list: its stored value).
    QString valor(const QString& campo) const;
    void definirValor(const QString& campo, const QString& texto);
    // Shows the message, focuses the control and gives false.
    bool falha(const QString& mensagem, QWidget* foco);
    // A plain message box.
    static void mensagem(const QString& texto);
    // Puts a row in browse state into edit (a look-up's choice is written into it).
    void garantirEdicao();
    // The look-ups of the entity and of the executing unit: a choice goes
    // into the controls (the row put in edit first), the focus to the first.
    void pesquisarEntidade(QLineEdit* empresa);
    void pesquisarUnidade(QLineEdit* poder, QLineEdit* orgao, QLineEdit* unidade);
    // The first checks of a row kept per entity and executing unit: the
    // EMPRESA column given and an existing entity, then the three parts of
    // the unit given and an existing unit; false (after falha) on the first
    // that fails.
    bool verificarEntidadeEUnidade(QLineEdit* empresa, QLineEdit* poder, QLineEdit* orgao, QLineEdit* unidade);

    // What a derived window supplies.
    virtual void valoresPadrao() {}
    virtual QWidget* campoInicial() const = 0;
    virtual bool verificar() = 0;
    virtual bool reabrirAposGravar() const { return true; }
    // After the current row changed, a save, a cancel or a delete.
    virtual void registroMudou() {}

    // Opens the window's dataset and shows its first row.
    void abrir();
    // Browse state on the freshly opened dataset (the end of a constructor).
    void iniciar();

    void keyPressEvent(QKeyEvent* e) override;
    // Closing the window (Esc, the frame's button) is refused in the edit state.
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Vinculo {
        QString campo;
        QWidget* controle;
        Tipo tipo;
        QStringList valores;
    };
    // What identifies a row of the list for the user: the values of the bound
    // columns (field index, value).
    using Marca = std::vector<std::pair<int, quarv::db::Value>>;
    // The current record's mark; `semNumerados`: without the columns the
    // database numbers (the always-disabled ones), for a row just inserted.
    Marca marcarLinha(bool semNumerados) const;
    // The first row of the list (in its order) that carries the mark; -1 when none.
    int localizar(const Marca& marca) const;
    // Makes the row (0-based) current in the dataset and the list and shows it
    // in the form; an invalid row: the first one.
    void mostrarLinha(int linha);

    void estado(bool edicao);
    void carregarCampos();
    // Writes the controls into the dataset's row being edited.
    void gravarCampos();
    void atualizarLista();
    void linhaSelecionada();
    bool salvar(bool exclusao);
    // After a failed save: the change is taken back, the row is put back in
    // edit with the typed values.
    void retomarEdicao(bool insercao, int registro);

    quarv::db::ClientDataSet& m_ds;
    std::vector<Vinculo> m_vinculos;
    QWidget* m_formulario = nullptr;
    QGridLayout* m_grade = nullptr;
    QVBoxLayout* m_direita = nullptr;
    ModeloDataSet* m_modelo = nullptr;
    bool m_edicao = false;
    bool m_insercao = false;
    bool m_carregando = false;
    bool m_posicionando = false;
    // The row shown when the edit began (empty for none), found again after a cancel.
    Marca m_marcaAnterior;
};
