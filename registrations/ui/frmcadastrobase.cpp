/*
 * Runs the common cycle of a registration window over one client dataset: browse the list, insert,
 * change or delete a row, then save or give up. A derived window builds its controls, binds them
 * to columns and sets the list before calling iniciar, and supplies the checks and defaults. The
 * bindings carry all traffic between controls and dataset: carregarCampos fills the controls,
 * gravarCampos writes them back just before a post. The flag m_edicao decides which actions
 * respond and makes list selection inert during an edit. Each save or delete goes through salvar,
 * which applies the change in a single transaction and on failure restores the dataset to a usable
 * state.
 */
#include "registrations/ui/frmcadastrobase.h"

#include "app/funcoes.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "app/ui/evdateedit.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "registrations/formatos.h"
#include "registrations/td.h"
#include "registrations/ui/estadoformulario.h"
#include "registrations/ui/pesquisa.h"
#include "registrations/verificacoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using quarv::db::DbError;

const QString TFrmCadastroBase::MsgSemRegistrosAlterar = QStringLiteral("Não há registros para Alterar!!!");
const QString TFrmCadastroBase::MsgSemRegistrosExcluir = QStringLiteral("Não há registros para Excluir!!!");
const QString TFrmCadastroBase::MsgConfirmaExclusao = QStringLiteral("Deseja realmente excluir o registro?");
const QString TFrmCadastroBase::MsgGravado = QStringLiteral("Registro gravado com Sucesso!!!");
const QString TFrmCadastroBase::MsgExcluido = QStringLiteral("Registro Excluído com Sucesso!!!");

namespace {

QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them. Here Enter moves between fields, so it must never trigger a button by default.
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    return b;
}

}  // namespace

// Only the frame is built here: title, bar, empty form grid, list and footer. The dataset is held
// by reference and used again in the destructor, so it has to outlive the window.
TFrmCadastroBase::TFrmCadastroBase(quarv::db::ClientDataSet& ds, const QString& titulo, QWidget* parent)
    : TFrmBaseQUARV(parent), m_ds(ds)
{
    // Has to be in place before iniciar makes the first call to estado, which reaches the routine
    // through desabilita and abilita.
    registrarEstadoFormularioPadrao();
    setConfiguraVisualAutomatico(false);
    setWindowTitle(TDM::CaptionForm());
    resize(860, 620);

    auto* raiz = new QVBoxLayout(this);
    pnlTitulo = new QLabel(titulo, this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setMinimumHeight(34);
    pnlTitulo->setStyleSheet(QStringLiteral("QLabel { background: #1f4e5f; color: white; font-weight: bold; "
                                            "font-size: 13pt; padding: 4px; }"));
    raiz->addWidget(pnlTitulo);

    auto* barra = new QHBoxLayout;
    btnInserir = botao(this, QStringLiteral("btnInserir"), QStringLiteral("&Inserir"));
    btnAlterar = botao(this, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnExcluir = botao(this, QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    barra->addWidget(btnInserir);
    barra->addWidget(btnAlterar);
    barra->addWidget(btnExcluir);
    barra->addStretch(1);
    raiz->addLayout(barra);

    auto* centro = new QHBoxLayout;
    m_formulario = new QWidget(this);
    m_formulario->setObjectName(QStringLiteral("pnlFormulario"));
    m_grade = new QGridLayout(m_formulario);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setColumnStretch(1, 1);
    centro->addWidget(m_formulario, 1);
    m_direita = new QVBoxLayout;
    centro->addLayout(m_direita);
    raiz->addLayout(centro);

    grdLista = new QTableView(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is read-only in place, which leaves the double click free to start Alterar on the
    // row.
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->verticalHeader()->hide();
    grdLista->horizontalHeader()->setStretchLastSection(true);
    grdLista->horizontalHeader()->setMaximumSectionSize(380);
    grdLista->setWordWrap(false);
    raiz->addWidget(grdLista, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    // The object names are part of the logic: estadoFormulario compares them in upper case and
    // enables BTNOK and BTNCANCEL only while editing. A button with an ordinary name, such as
    // btnSair, gets the opposite state, so renaming one changes when it can be used.
    BTNOK = botao(this, QStringLiteral("BTNOK"), QStringLiteral("&Confirmar"));
    BTNCANCEL = botao(this, QStringLiteral("BTNCANCEL"), QStringLiteral("Cancela&r"));
    btnSair = botao(this, QStringLiteral("btnSair"), QStringLiteral("Sair (Esc)"));
    rodape->addWidget(BTNOK);
    rodape->addWidget(BTNCANCEL);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);

    connect(btnInserir, &QPushButton::clicked, this, [this] { Inserir(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(BTNOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(BTNCANCEL, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(grdLista, &QTableView::doubleClicked, this, [this] { Alterar(); });
}

TFrmCadastroBase::~TFrmCadastroBase()
{
    // Nothing typed and not confirmed is kept.
    if (m_ds.isActive() && m_ds.state() != quarv::db::DataSet::State::Browse)
        m_ds.cancel();
    // The cancel above only drops a row still being typed. Changes already posted but not applied
    // stay in the change log, and the dataset lives on after the window, so they are dropped
    // separately.
    if (m_ds.isActive() && m_ds.changeCount() > 0)
        m_ds.cancelUpdates();
}

// ---- building the form ----

QLineEdit* TFrmCadastroBase::novoEdit(const QString& nome, int tamanho, Tipo tipo)
{
    auto* e = new QLineEdit(m_formulario);
    e->setObjectName(nome);
    if (tipo == Tipo::Inteiro) {
        // The length counts digits: 2 gives the pattern \d{0,2}, and 0 or less falls back to nine
        // digits. The lower bound of zero keeps an empty field acceptable.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho > 0 ? tamanho : 9)), e));
        e->setMaximumWidth(110);
    } else if (tipo == Tipo::Valor) {
        // The requested length is not used for amounts. The pattern takes a comma as the decimal
        // sign with up to two digits after it, as in -1.234,56; where the dots stand is not
        // checked, and lerValor interprets the text on saving.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9.]{0,20}(,[0-9]{0,2})?")), e));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(160);
    } else if (tamanho > 0) {
        e->setMaxLength(tamanho);
    }
    // Sends the key presses of the control through eventFilter, which turns Enter and the arrows
    // into moves between fields.
    e->installEventFilter(this);
    return e;
}

void TFrmCadastroBase::linhaCampos(const QString& rotulo, const QList<QWidget*>& controles)
{
    // The row count is the index just past the last row, so each call appends one. botaoPesquisa
    // later finds this row as the count minus one.
    const int linha = m_grade->rowCount();
    auto* l = new QLabel(rotulo, m_formulario);
    m_grade->addWidget(l, linha, 0);
    auto* caixa = new QWidget(m_formulario);
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) {
        c->setParent(caixa);
        h->addWidget(c);
    }
    // The stretch has to remain the last item of the row, because botaoPesquisa inserts its button
    // at the position just before it.
    h->addStretch(1);
    m_grade->addWidget(caixa, linha, 1);
    if (!controles.isEmpty())
        l->setBuddy(controles.front());
}

QLineEdit* TFrmCadastroBase::campoTexto(const QString& rotulo, const QString& nome, int tamanho, Tipo tipo)
{
    QLineEdit* e = novoEdit(nome, tamanho, tipo);
    linhaCampos(rotulo, {e});
    return e;
}

QComboBox* TFrmCadastroBase::campoLista(const QString& rotulo, const QString& nome, const QStringList& itens)
{
    auto* c = new QComboBox(m_formulario);
    c->setObjectName(nome);
    c->addItems(itens);
    // Adding items to an empty combo box selects the first one. Index -1 means nothing chosen,
    // which valor reports as empty and gravarCampos stores as null.
    c->setCurrentIndex(-1);
    c->installEventFilter(this);
    linhaCampos(rotulo, {c});
    return c;
}

TEvDateEdit* TFrmCadastroBase::campoData(const QString& rotulo, const QString& nome)
{
    auto* d = new TEvDateEdit(m_formulario);
    d->setObjectName(nome);
    d->setMaximumWidth(130);
    d->installEventFilter(this);
    linhaCampos(rotulo, {d});
    return d;
}

TFrmCadastroBase::CamposEntidadeUnidade TFrmCadastroBase::camposEntidadeEUnidade()
{
    CamposEntidadeUnidade c{};
    c.empresa = campoTexto(QStringLiteral("Entidade"), QStringLiteral("edtEmpresa"), 9, Tipo::Inteiro);
    // A look-up button attaches itself to the newest row, so this call has to come after the
    // entity row and before the unit row is added. The controls are not bound here; the derived
    // window still calls vincular for them.
    botaoPesquisa(QStringLiteral("Consulta tabela de Entidades"), QStringLiteral("btnPesqEntidade"),
                  [this, e = c.empresa] { pesquisarEntidade(e); });
    c.poder = novoEdit(QStringLiteral("edtPoder"), 2, Tipo::Texto);
    c.orgao = novoEdit(QStringLiteral("edtOrgao"), 3, Tipo::Texto);
    c.unidade = novoEdit(QStringLiteral("edtUnidade"), 2, Tipo::Texto);
    for (QLineEdit* e : {c.poder, c.orgao, c.unidade})
        e->setMaximumWidth(60);
    linhaCampos(QStringLiteral("Unidade Executora"), {c.poder, c.orgao, c.unidade});
    // The struct is captured by value: the lambda runs long after this local variable is gone, and
    // only the pointers in it are needed.
    botaoPesquisa(QStringLiteral("Consulta tabela de Unidade Executora"), QStringLiteral("btnPesqUnidade"),
                  [this, c] { pesquisarUnidade(c.poder, c.orgao, c.unidade); });
    return c;
}

QToolButton* TFrmCadastroBase::botaoPesquisa(const QString& dica, const QString& nome, std::function<void()> acao)
{
    auto* b = new QToolButton(m_formulario);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);  // Enter goes from field to field
    connect(b, &QToolButton::clicked, this, [acao = std::move(acao)] { acao(); });
    // After the controls of the last row.
    QLayoutItem* item = m_grade->itemAtPosition(m_grade->rowCount() - 1, 1);
    // Without a previous row there is no box to join, and the button stays a child of the form
    // outside any layout. The cast below relies on linhaCampos having given the box a horizontal
    // layout.
    if (item && item->widget()) {
        auto* h = static_cast<QHBoxLayout*>(item->widget()->layout());
        b->setParent(item->widget());
        // With three fields and the stretch the layout counts four items, so the button goes in at
        // index 3, between the last field and the stretch.
        h->insertWidget(h->count() - 1, b);
    }
    return b;
}

void TFrmCadastroBase::vincular(const QString& campo, QWidget* controle, Tipo tipo, const QStringList& valores)
{
    // The type decides the cast used later, without a check: Lista needs a QComboBox, Data a
    // TEvDateEdit, and the other types a QLineEdit. For a list, valores runs parallel to the
    // items, so entry 0 is what is stored when the first item is chosen.
    m_vinculos.push_back({campo, controle, tipo, valores});
}

void TFrmCadastroBase::definirLista(std::vector<ModeloDataSet::Coluna> colunas)
{
    m_modelo = new ModeloDataSet(m_ds, std::move(colunas), this);
    m_modelo->setLinhasGravadas(true);
    grdLista->setModel(m_modelo);
    // The selection model comes into being with setModel, so the connection can only be made after
    // it. Setting another model later would leave this connection on the old selection model.
    connect(grdLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { linhaSelecionada(); });
}

// ---- values ----

QString TFrmCadastroBase::valor(const QString& campo) const
{
    // The first binding of the column answers, whatever the case of the name. A column without a
    // binding gives an empty string, which a caller cannot tell from a blank control.
    for (const Vinculo& v : m_vinculos) {
        if (v.campo.compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        if (v.tipo == Tipo::Lista) {
            const int i = static_cast<QComboBox*>(v.controle)->currentIndex();
            // An item beyond the end of valores has no stored value and counts as not chosen.
            return i >= 0 && i < v.valores.size() ? v.valores[i] : QString();
        }
        if (v.tipo == Tipo::Data) {
            const QDate d = static_cast<TEvDateEdit*>(v.controle)->DateValue();
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        return static_cast<QLineEdit*>(v.controle)->text().trimmed();
    }
    return {};
}

void TFrmCadastroBase::definirValor(const QString& campo, const QString& texto)
{
    // Unlike valor, this goes through all bindings, so two controls on one column both receive the
    // text. Only the controls change; the dataset sees the value when gravarCampos runs. A text
    // missing from a list's stored values gives index -1 and leaves the combo box without a
    // choice.
    for (const Vinculo& v : m_vinculos) {
        if (v.campo.compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        if (v.tipo == Tipo::Lista)
            static_cast<QComboBox*>(v.controle)->setCurrentIndex(int(v.valores.indexOf(texto.trimmed())));
        else if (v.tipo == Tipo::Data)
            static_cast<TEvDateEdit*>(v.controle)->setDateValue(
                QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")));
        else
            static_cast<QLineEdit*>(v.controle)->setText(texto);
    }
}

void TFrmCadastroBase::carregarCampos()
{
    m_carregando = true;
    // A state other than Browse counts as having a row, so a record just appended to an empty
    // dataset is loaded with its defaults instead of being shown blank.
    const bool temLinha = m_ds.isActive() && (m_ds.state() != quarv::db::DataSet::State::Browse || !m_ds.isEmpty());
    for (const Vinculo& v : m_vinculos) {
        if (!temLinha) {
            definirValor(v.campo, QString());
            continue;
        }
        const quarv::db::Field f = m_ds.fieldByName(v.campo);
        if (v.tipo == Tipo::Valor)
            static_cast<QLineEdit*>(v.controle)->setText(f.isNull() ? QString()
                                                                    : quarv::registros::formatarValor(f.asDecimal()));
        else if (v.tipo == Tipo::Data)
            static_cast<TEvDateEdit*>(v.controle)->setDateValue(f.asDate());
        else
            definirValor(v.campo, f.asString().trimmed());
    }
    m_carregando = false;
}

void TFrmCadastroBase::gravarCampos()
{
    for (const Vinculo& v : m_vinculos) {
        // These columns are numbered by the database, so what their controls show is not written
        // back.
        if (v.controle->property("sempreDesabilitado").toBool())
            continue;
        const QString t = valor(v.campo);
        quarv::db::Field f = m_ds.fieldByName(v.campo);
        // A blank control becomes null, not an empty text or a zero.
        if (t.isEmpty()) {
            f.clear();
            continue;
        }
        switch (v.tipo) {
        case Tipo::Inteiro:
            f.setValue(quarv::db::val(std::int64_t(t.toLongLong())));
            break;
        case Tipo::Valor: {
            const auto d = quarv::registros::lerValor(t);
            // An amount that lerValor cannot read is stored as null.
            f.setValue(d ? quarv::db::val(*d) : quarv::db::Value(quarv::db::Null{}));
            break;
        }
        case Tipo::Data:
            f.setValue(quarv::db::val(QDate::fromString(t, QStringLiteral("dd/MM/yyyy"))));
            break;
        case Tipo::Texto:
        case Tipo::Lista:
            f.setValue(t);
            break;
        }
    }
}

bool TFrmCadastroBase::falha(const QString& texto, QWidget* foco)
{
    mensagem(texto);
    if (foco)
        foco->setFocus();
    return false;
}

void TFrmCadastroBase::mensagem(const QString& texto)
{
    quarv::ui().showMessage(quarv::MessageKind::Info, TDM::CaptionForm(), texto);
}

void TFrmCadastroBase::garantirEdicao()
{
    if (m_edicao)
        return;
    // With no row to change, the choice made in a look-up starts a new one.
    if (m_ds.isEmpty())
        Inserir();
    else
        Alterar();
}

void TFrmCadastroBase::pesquisarEntidade(QLineEdit* empresa)
{
    const EscolhaPesquisa e =
        pesquisar(this, PedidoPesquisa::generica(QStringLiteral("   PESQUISA ENTIDADES "), pesquisas::entidades()));
    if (e && !e->value(QStringLiteral("ENTIDADE")).isEmpty()) {
        // Has to come before the text is set: Inserir and Alterar both reload the controls from
        // the dataset and would overwrite the chosen code.
        garantirEdicao();
        empresa->setText(e->value(QStringLiteral("ENTIDADE")));
    }
    empresa->setFocus();
}

bool TFrmCadastroBase::verificarEntidadeEUnidade(QLineEdit* empresa, QLineEdit* poder, QLineEdit* orgao,
                                                 QLineEdit* unidade)
{
    // The entity is read through its binding, so the window must have bound a control to EMPRESA;
    // the unit parts are read straight from their controls. Each existence check runs only once
    // its values are known to be filled in.
    if (valor(QStringLiteral("EMPRESA")).isEmpty())
        return falha(QStringLiteral("Entidade não informada!!!"), empresa);
    if (!verificacoes::entidadeExiste(valor(QStringLiteral("EMPRESA"))))
        return falha(QStringLiteral("Entidade Inválida!!!"), empresa);
    if (poder->text().trimmed().isEmpty() || orgao->text().trimmed().isEmpty() || unidade->text().trimmed().isEmpty())
        return falha(QStringLiteral("Unidade Executora não informada!!!"), poder);
    if (!verificacoes::unidadeExiste(poder->text().trimmed(), orgao->text().trimmed(), unidade->text().trimmed()))
        return falha(QStringLiteral("Unidade Executora Inválida!!!"), poder);
    return true;
}

void TFrmCadastroBase::pesquisarUnidade(QLineEdit* poder, QLineEdit* orgao, QLineEdit* unidade)
{
    const EscolhaPesquisa e = pesquisar(
        this, PedidoPesquisa::generica(QStringLiteral("   PESQUISA UNIDADE EXECUTORA "), pesquisas::unidadesExecutoras()));
    if (e && !e->value(QStringLiteral("PODER")).isEmpty()) {
        garantirEdicao();
        poder->setText(e->value(QStringLiteral("PODER")));
        orgao->setText(e->value(QStringLiteral("ORGÃO")));
        unidade->setText(e->value(QStringLiteral("UNIDADE")));
    }
    poder->setFocus();
}

// ---- states and the list ----

void TFrmCadastroBase::estado(bool edicao)
{
    m_edicao = edicao;
    if (edicao)
        abilita(this);
    else
        desabilita(this);
    // The state routine looks at this property only on line edits. This pass covers bound controls
    // of other kinds, such as combo boxes, which it would otherwise enable.
    for (const Vinculo& v : m_vinculos)
        if (v.controle->property("sempreDesabilitado").toBool())
            v.controle->setEnabled(false);
}

void TFrmCadastroBase::abrir()
{
    m_ds.close();
    m_ds.open();
    atualizarLista();
    mostrarLinha(0);
}

TFrmCadastroBase::Marca TFrmCadastroBase::marcarLinha(bool semNumerados) const
{
    Marca marca;
    // An empty mark stands for no current row; localizar answers it with -1.
    if (!m_ds.isActive() || m_ds.recordNo() <= 0)
        return marca;
    for (const Vinculo& v : m_vinculos) {
        if (semNumerados && v.controle->property("sempreDesabilitado").toBool())
            continue;
        // The field index is kept with the value so that localizar can compare physical rows
        // directly. A binding to a column the dataset lacks is left out.
        const int i = m_ds.fieldIndex(v.campo);
        if (i >= 0)
            marca.emplace_back(i, m_ds.value(i));
    }
    return marca;
}

int TFrmCadastroBase::localizar(const Marca& marca) const
{
    // An empty mark would match every row, since all_of over nothing is true, so it is turned away
    // first.
    if (marca.empty() || !m_ds.isActive())
        return -1;
    // The list shows the rows as stored, in the order they were read.
    for (int r = 0; r < m_ds.physicalRowCount(); ++r) {
        const std::vector<quarv::db::Value>& linha = m_ds.physicalRow(r);
        const bool igual = std::all_of(marca.begin(), marca.end(), [&linha](const auto& par) {
            return quarv::db::compareValues(linha[std::size_t(par.first)], par.second) == 0;
        });
        // Rows that agree in all the marked columns cannot be told apart, and the first of them is
        // taken.
        if (igual)
            return r;
    }
    return -1;
}

void TFrmCadastroBase::mostrarLinha(int linha)
{
    const int n = m_ds.isActive() ? m_ds.recordCount() : 0;
    // With five rows the valid range is 0 to 4, so both 5 and the -1 from a failed localizar end
    // up on the first row.
    if (linha < 0 || linha >= n)
        linha = 0;
    if (n > 0) {
        m_ds.setRecordNo(linha + 1);
        if (m_modelo) {
            // Selecting the row fires currentRowChanged. The flag keeps linhaSelecionada from
            // loading the controls and calling registroMudou a first time, before the two calls
            // below do so.
            m_posicionando = true;
            grdLista->selectRow(linha);
            grdLista->scrollTo(m_modelo->index(linha, 0));
            m_posicionando = false;
        }
    } else {
        m_ds.first();
    }
    carregarCampos();
    registroMudou();
}

void TFrmCadastroBase::iniciar()
{
    // Opening ends in the virtual registroMudou, so iniciar belongs in the derived constructor,
    // after the bindings and the list are set; from the base constructor the derived override
    // would not be reached.
    estado(false);
    abrir();
}

void TFrmCadastroBase::atualizarLista()
{
    if (!m_modelo)
        return;
    m_modelo->recarregar();
    grdLista->resizeColumnsToContents();
}

void TFrmCadastroBase::linhaSelecionada()
{
    if (m_edicao || m_posicionando || !m_ds.isActive())
        return;
    const int linha = grdLista->currentIndex().row();
    if (linha >= 0 && linha < m_ds.recordCount())
        m_ds.setRecordNo(linha + 1);
    carregarCampos();
    registroMudou();
}

void TFrmCadastroBase::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    getConfiguradorVisual().ConfigurarGrid(grdLista, TGridVisualKWENTypes::SoLeitura, OpcaoGrid::SelecaoLinha);
    // Set again after the configurator, so that whole-row selection holds whatever it has chosen.
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// ---- actions ----

void TFrmCadastroBase::Inserir()
{
    if (m_edicao)
        return;
    // The mark is taken while the cursor is still on the row shown; after the append it would
    // describe the new record.
    m_marcaAnterior = marcarLinha(false);
    estado(true);
    m_ds.append();
    m_insercao = true;
    // Defaults go in between the append and the load, so that what they write to the new record
    // appears in the controls. A default set directly in a bound control would be overwritten by
    // the load.
    valoresPadrao();
    carregarCampos();
    if (QWidget* c = campoInicial())
        c->setFocus();
}

void TFrmCadastroBase::Alterar()
{
    if (m_edicao)
        return;
    if (!m_ds.isActive() || m_ds.isEmpty()) {
        mensagem(MsgSemRegistrosAlterar);
        return;
    }
    const int linha = grdLista->currentIndex().row();
    // The list decides which record is changed: list row 2 is record 3, as the list counts from 0
    // and the dataset from 1. With no current row in the list, the dataset's own cursor stands.
    if (linha >= 0 && linha < m_ds.recordCount())
        m_ds.setRecordNo(linha + 1);
    m_marcaAnterior = marcarLinha(false);
    estado(true);
    m_ds.edit();
    m_insercao = false;
    carregarCampos();
    if (QWidget* c = campoInicial())
        c->setFocus();
}

void TFrmCadastroBase::Excluir()
{
    if (m_edicao)
        return;
    if (!m_ds.isActive() || m_ds.isEmpty()) {
        mensagem(MsgSemRegistrosExcluir);
        return;
    }
    if (!quarv::ui().ask(QStringLiteral("Atenção"), MsgConfirmaExclusao))
        return;
    const int linha = grdLista->currentIndex().row();
    if (linha >= 0 && linha < m_ds.recordCount())
        m_ds.setRecordNo(linha + 1);
    if (!salvar(true))
        return;
    // The dataset stands on the deleted row's neighbour: the next one, or the
    // previous one when the last row went.
    const int vizinha = m_ds.recordNo() - 1;
    atualizarLista();
    // With five records, deleting the third leaves record 3 current and vizinha is 2; deleting the
    // fifth leaves record 4 and vizinha is 3.
    mostrarLinha(vizinha);
    mensagem(MsgExcluido);
}

bool TFrmCadastroBase::Confirmar()
{
    if (!m_edicao)
        return false;
    // A failed check returns before anything is written to the dataset, so the edit simply goes
    // on.
    if (!verificar())
        return false;
    const bool insercao = m_insercao;
    if (!salvar(false))
        return false;
    // The row as saved; a new one is numbered by the database and found by
    // its other values (the list of debts shows the newest first).
    const Marca salva = marcarLinha(insercao);
    estado(false);
    // Reading the rows again brings in what the database itself assigned, such as the number of a
    // new row. It also loses the cursor, which is why the mark was taken beforehand.
    if (reabrirAposGravar()) {
        m_ds.close();
        m_ds.open();
    }
    atualizarLista();
    mostrarLinha(localizar(salva));
    m_marcaAnterior.clear();
    mensagem(MsgGravado);
    return true;
}

void TFrmCadastroBase::Cancelar()
{
    // There is no test of m_edicao here: called outside an edit, this rereads the data and, with
    // an empty mark, shows the first row.
    estado(false);
    if (m_ds.isActive() && m_ds.state() != quarv::db::DataSet::State::Browse)
        m_ds.cancel();
    // Reopening drops every pending change; the cursor goes back to the row
    // that was shown when the edit began.
    m_ds.close();
    m_ds.open();
    atualizarLista();
    mostrarLinha(localizar(m_marcaAnterior));
    m_marcaAnterior.clear();
}

bool TFrmCadastroBase::salvar(bool exclusao)
{
    const bool insercao = m_insercao;
    // Taken before the post or delete, since undoing the change can move the cursor.
    const int registro = m_ds.recordNo();
    try {
        if (exclusao) {
            m_ds.deleteRecord();
        } else {
            gravarCampos();
            m_ds.post();
        }
        // The transaction starts only once the change is posted locally, so a failure in writing
        // the fields or in the post never opens one.
        TD td(DM->Conexao);
        // The inner handler keeps a refused row apart from other failures: its reason is already
        // on screen, and letting it reach the outer handler would show a second message.
        try {
            m_ds.applyUpdatesIn(td.transacao());
        } catch (const DbError&) {
            // The dataset's reconcile handler has shown the reason.
            td.rollback();
            if (exclusao)
                m_ds.cancelUpdates();
            else
                retomarEdicao(insercao, registro);
            return false;
        }
        td.commit();
        // The change log is cleared only after the database has committed. If the commit throws,
        // the change is still pending and the code below can take it back.
        m_ds.commitUpdates();
        return true;
    } catch (const DbError& e) {
        Tratar_Erro(e);
    } catch (const std::exception& e) {
        mensagem((exclusao ? QStringLiteral("Erro ao Excluir!!!") : QStringLiteral("Erro ao Gravar!!!")) +
                 QStringLiteral("\rErro: ") + quarv::textoErro(e));
    }
    // The transaction was rolled back when it went out of scope.
    if (exclusao) {
        m_ds.cancelUpdates();
        if (registro > 0 && registro <= m_ds.recordCount())
            m_ds.setRecordNo(registro);
    } else {
        retomarEdicao(insercao, registro);
    }
    return false;
}

void TFrmCadastroBase::retomarEdicao(bool insercao, int registro)
{
    // The failure may have come before the post, with the row still being edited, or after it,
    // with the row posted and pending. The first case needs the cancel, and cancelUpdates then
    // drops whatever was posted.
    if (m_ds.state() != quarv::db::DataSet::State::Browse)
        m_ds.cancel();
    m_ds.cancelUpdates();
    if (insercao) {
        m_ds.append();
        // The cancelled row took its defaults with it, so they are set again for columns that have
        // no control.
        valoresPadrao();
    } else {
        if (registro > 0 && registro <= m_ds.recordCount())
            m_ds.setRecordNo(registro);
        m_ds.edit();
    }
    m_insercao = insercao;
    // The controls were not reloaded after the failure and still hold what the user typed. Writing
    // them last lets them replace the stored values and the defaults, and a field left blank
    // clears its default too.
    gravarCampos();
}

// ---- keys ----

bool TFrmCadastroBase::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Combinations with Alt or Ctrl keep their usual meaning, such as Alt+Down opening a combo
        // box or Alt with a letter pressing a button.
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return TFrmBaseQUARV::eventFilter(o, e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            // Returning true ends the event here, so the control never sees the key: in a combo
            // box, plain Up and Down change the field and not the chosen item.
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    return TFrmBaseQUARV::eventFilter(o, e);
}

void TFrmCadastroBase::keyPressEvent(QKeyEvent* e)
{
    // QDialog itself would answer Esc with reject, so the key is consumed here in both states.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // "Sair (Esc)" when it is usable; in the edit state nothing, so that
        // no typed value is thrown away by a key.
        e->accept();
        if (btnSair->isEnabled() && !m_edicao)
            btnSair->click();
        return;
    }
    TFrmBaseQUARV::keyPressEvent(e);
}

void TFrmCadastroBase::reject()
{
    // QDialog also calls reject when it receives a close event while visible. Returning with the
    // window still shown makes it ignore that event, so the frame's close button is refused as
    // well.
    if (m_edicao)
        return;  // "Cancela&r" first
    TFrmBaseQUARV::reject();
}
