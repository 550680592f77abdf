// The configuration window's page of responsible persons: the form, its
// browse and edit states, and inserting, changing, confirming and deleting a
// person (the rules themselves are in registrations/responsaveis.h).

#include "registrations/ui/frmconfig.h"

#include "app/traducaoerros.h"
#include "app/mensagens.h"
#include "app/ui/evdateedit.h"
#include "app/ui/molduras.h"
#include "registrations/responsaveis.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using quarv::db::DataSet;
using quarv::db::Value;

// ---------------------------------------------------------------- the page of responsible persons

QWidget* TFrmConfig::criarPaginaResponsaveis()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout;
    m_btnInserir = new QPushButton(QStringLiteral("&Inserir"), p);
    m_btnInserir->setObjectName(QStringLiteral("btnInserir"));
    m_btnAlterar = new QPushButton(QStringLiteral("&Alterar"), p);
    m_btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    m_btnExcluir = new QPushButton(QStringLiteral("&Excluir"), p);
    m_btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir}) {
        // Enter in a line edit would otherwise click one of these buttons, since a dialog looks
        // for an auto-default button.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addSpacing(20);
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    // Index 1 is the list that inserirResponsavel and copiarFormularioParaLinha read to learn the
    // entity of a new person.
    barra->addWidget(criarListaEmpresa(1));
    barra->addStretch();
    l->addLayout(barra);

    m_paginasResp = new QTabWidget(p);
    auto* cadastro = new QWidget(m_paginasResp);
    auto* grade = new QGridLayout(cadastro);
    // The next free place in the form, shared by the calls of adicionar below through capture by
    // reference.
    int linha = 0, coluna = 0;
    // Puts a label and its field into a form four columns wide and registers the field under its
    // column name. A line of the form takes two grid rows, the label in linha * 2 and the field
    // right under it.
    auto adicionar = [&](const QString& rotulo, const QString& campo, QWidget* w, int largura = 1) {
        if (coluna + largura > 4) {
            ++linha;
            coluna = 0;
        }
        auto* r = new QLabel(rotulo, cadastro);
        r->setBuddy(w);
        grade->addWidget(r, linha * 2, coluna, 1, largura);
        grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
        coluna += largura;
        w->setObjectName(QStringLiteral("edt") + campo);
        w->installEventFilter(this);
        // Loading, clearing, locking and saving all walk this list, so a field added here takes
        // part in them without further code. The name must be a column of CdsResp, because saving
        // looks it up there.
        m_campos.emplace_back(campo, w);
    };
    auto edit = [cadastro](int maximo, bool maiusculas = true) {
        auto* e = new QLineEdit(cadastro);
        e->setMaxLength(maximo);
        // textEdited is emitted for typing but not for setText, so the handler does not call
        // itself, and text loaded from a record keeps its case.
        if (maiusculas)
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                // setText moves the cursor to the end; putting it back lets the user type in the
                // middle of a word.
                const int c = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(c);
            });
        return e;
    };
    auto lista = [cadastro](const QStringList& itens) {
        auto* c = new QComboBox(cadastro);
        // The long schooling and kind texts do not widen the form: the list
        // opens as wide as they need.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        // The blank entry makes index 0 mean no choice and index 1 the first real item. Clearing
        // the form and storing ESCOLARIDADE both rely on this.
        c->addItem(QString());
        c->addItems(itens);
        return c;
    };
    auto* codigo = edit(10);
    // The code is assigned on saving and not typed; estadoEdicao keeps this field disabled in edit
    // mode too.
    codigo->setEnabled(false);
    adicionar(QStringLiteral("Código"), QStringLiteral("CODIGO"), codigo);
    auto* tipo = lista(responsaveis::tipos());
    adicionar(QStringLiteral("Tipo de Responsável"), QStringLiteral("TIPO_RESP"), tipo, 2);
    auto* cpf = edit(14, false);
    // text() keeps the mask's separators, so a full CPF is 11 digits and 3 signs, the 14
    // characters allowed above, and is stored in that form.
    cpf->setInputMask(QStringLiteral("999.999.999-99"));
    adicionar(QStringLiteral("CPF"), QStringLiteral("CPF"), cpf);
    adicionar(QStringLiteral("Nome"), QStringLiteral("NOME"), edit(60), 2);
    adicionar(QStringLiteral("Cargo"), QStringLiteral("CARGO"), edit(50), 2);
    adicionar(QStringLiteral("Dt. Inicio Cargo"), QStringLiteral("DATA_INICIO"), new TEvDateEdit(cadastro));
    adicionar(QStringLiteral("Dt. Fim Cargo"), QStringLiteral("DATA_FIM"), new TEvDateEdit(cadastro));
    adicionar(QStringLiteral("Escolaridade"), QStringLiteral("ESCOLARIDADE"), lista(responsaveis::escolaridades()), 2);
    adicionar(QStringLiteral("Email"), QStringLiteral("EMAIL"), edit(50, false), 2);
    adicionar(QStringLiteral("CRC"), QStringLiteral("CRC"), edit(20));
    adicionar(QStringLiteral("UF CRC"), QStringLiteral("UF_CRC"), lista(responsaveis::estados()));
    adicionar(QStringLiteral("OAB"), QStringLiteral("OAB"), edit(15));
    adicionar(QStringLiteral("UF OAB"), QStringLiteral("UFOAB"), lista(responsaveis::estados()));
    auto* provimento = lista(responsaveis::provimentos());
    adicionar(QStringLiteral("Provimento"), QStringLiteral("PROVIMENTO"), provimento);
    auto* cnpj = edit(18);
    cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    adicionar(QStringLiteral("CNPJ Empresa Terceirazada"), QStringLiteral("CNPJ_EMPRESA_TERC"), cnpj);
    adicionar(QStringLiteral("Razão Social Empresa Terceirazada"), QStringLiteral("RAZAO_EMPRESA_TERC"), edit(80), 2);
    adicionar(QStringLiteral("Logradouro"), QStringLiteral("ENDERECO"), edit(50), 2);
    adicionar(QStringLiteral("Número"), QStringLiteral("NUMERO"), edit(4));
    adicionar(QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), edit(30));
    auto* cep = edit(8);
    // This mask has no separators, so the stored text is digits alone.
    cep->setInputMask(QStringLiteral("99999999;_"));
    adicionar(QStringLiteral("CEP Logradouro"), QStringLiteral("CEP"), cep);
    adicionar(QStringLiteral("Cidade Logradouro"), QStringLiteral("MUNICIPIO"), edit(60), 2);
    adicionar(QStringLiteral("UF Lograd."), QStringLiteral("ESTADO"), lista(responsaveis::estados()));
    auto* ddd = edit(2);
    ddd->setInputMask(QStringLiteral("99;_"));
    adicionar(QStringLiteral("DDD"), QStringLiteral("DDDFONE"), ddd);
    auto* fone = edit(8);
    fone->setInputMask(QStringLiteral("99999999"));
    adicionar(QStringLiteral("Telefone"), QStringLiteral("FONE"), fone);
    // The box carries its own text, so the label above it stays empty and just keeps the field
    // aligned with its neighbours.
    adicionar(QString(), QStringLiteral("RESP_EMP"), new QCheckBox(QStringLiteral("Responsável Empenho"), cadastro));
    adicionar(QString(), QStringLiteral("RESP_LIQ"), new QCheckBox(QStringLiteral("Responsável Liquidação"), cadastro));
    adicionar(QString(), QStringLiteral("RESP_PAG"), new QCheckBox(QStringLiteral("Responsável Pagamento"), cadastro));
    // The row after the last field takes the spare height, which keeps the fields together at the
    // top.
    grade->setRowStretch(linha * 2 + 2, 1);
    // Connected once all fields exist, because both handlers look up other fields through
    // campoResp and use them unchecked.
    connect(tipo, &QComboBox::currentIndexChanged, this, &TFrmConfig::tipoRespMudou);
    connect(provimento, &QComboBox::currentIndexChanged, this, &TFrmConfig::provimentoMudou);

    m_grdResp = criarGrade(QStringLiteral("grdResp"), _DMCONFIG->CdsResp,
                           {{QStringLiteral("NOME"), QStringLiteral("Nome do Responsável")},
                            {QStringLiteral("TIPO_RESP"), QStringLiteral("Tipo Responsável")},
                            {QStringLiteral("CARGO"), QStringLiteral("Cargo")},
                            {QStringLiteral("RESP_EMP"), QStringLiteral("Resp.Emp.")},
                            {QStringLiteral("RESP_LIQ"), QStringLiteral("Resp.Liq.")},
                            {QStringLiteral("RESP_PAG"), QStringLiteral("Resp.Pag.")}});
    // Replaces the cell selection and edit triggers set by criarGrade: a person is chosen as a
    // whole row and changed through the form, not in the grid.
    m_grdResp->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdResp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The long form scrolls inside its page rather than widening the window.
    m_paginasResp->addTab(quarv::janelas::comRolagem(cadastro, m_paginasResp), QStringLiteral("Cadastro"));
    // The form is tab 0 and this list tab 1; the methods below switch between them by these
    // numbers.
    m_paginasResp->addTab(m_grdResp, QStringLiteral("Listagem de Responsáveis"));
    l->addWidget(m_paginasResp, 1);

    auto* botoes = new QHBoxLayout;
    m_btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), p);
    m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), p);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    for (QPushButton* b : {m_btnConfirmar, m_btnCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    connect(m_btnInserir, &QPushButton::clicked, this, &TFrmConfig::inserirResponsavel);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TFrmConfig::alterarResponsavel);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TFrmConfig::excluirResponsavel);
    connect(m_btnConfirmar, &QPushButton::clicked, this, &TFrmConfig::confirmarResponsavel);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmConfig::cancelarResponsavel);
    // The selection model belongs to the model set in criarGrade, so setting another model would
    // lose this connection.
    connect(m_grdResp->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // While a person is being edited, a change of row must not overwrite what was typed in the
        // form.
        if (!m_edicao && i.isValid()) {
            modeloDe(m_grdResp)->posicionar(i.row());
            preencherFormulario();
        }
    });
    return p;
}

// ---------------------------------------------------------------- responsible persons

QWidget* TFrmConfig::campoResp(const QString& coluna) const
{
    // Compares names without regard to case and gives nullptr for an unknown column; textoCampo
    // and focar accept that, while the two rule handlers below use the result directly.
    for (const auto& [c, w] : m_campos)
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// Switches the whole window between browsing and editing a person. Nothing but the form, Confirmar
// and Cancelar is left to the user in edit mode, so the dataset cannot move to another entity or
// row meanwhile.
void TFrmConfig::estadoEdicao(bool edicao)
{
    m_edicao = edicao;
    for (const auto& [c, w] : m_campos)
        w->setEnabled(edicao && c != QLatin1String("CODIGO"));
    m_btnConfirmar->setEnabled(edicao);
    m_btnCancelar->setEnabled(edicao);
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir, m_btnSair, m_btnAutomatico})
        b->setEnabled(!edicao);
    for (QTableView* g : m_grades)
        g->setEnabled(!edicao);
    for (QComboBox* cb : m_cbEmpresa)
        cb->setEnabled(!edicao);
    m_cbMunicipio->setEnabled(!edicao);
    if (edicao) {
        // The loop above enabled all fields but the code, so the rules for kind and provision are
        // applied again. They need m_edicao to be set already, as they return at once without it.
        tipoRespMudou();
        provimentoMudou();
    }
}

// Gives a field's value as text, the common form used by the check for missing data and by saving.
// An unknown column gives an empty text.
QString TFrmConfig::textoCampo(const QString& coluna) const
{
    QWidget* w = campoResp(coluna);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A masked edit without digits is empty.
        if (!e->inputMask().isEmpty() && e->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty())
            return {};
        return e->text().trimmed();
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed();
    // 5 March 2024 becomes 05/03/2024; an invalid date counts as empty.
    if (auto* d = qobject_cast<TEvDateEdit*>(w))
        return d->DateValue().isValid() ? d->DateValue().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // A check box yields S or N and is therefore not empty for the check of missing data.
    if (auto* k = qobject_cast<QCheckBox*>(w))
        return k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    return {};
}

void TFrmConfig::focar(const QString& coluna)
{
    if (QWidget* w = campoResp(coluna))
        w->setFocus();
}

void TFrmConfig::limparFormulario()
{
    // Index 0 is the blank entry of the lists. The change may call tipoRespMudou or
    // provimentoMudou, which do nothing outside edit mode.
    for (const auto& [c, w] : m_campos) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(0);
        else if (auto* d = qobject_cast<TEvDateEdit*>(w))
            d->setDateValue(QDate());
        else if (auto* k = qobject_cast<QCheckBox*>(w))
            k->setChecked(false);
    }
}

void TFrmConfig::preencherFormulario()
{
    auto& ds = _DMCONFIG->CdsResp;
    // Clearing first keeps values of the previous person from staying in fields that the record
    // does not fill, or when there is no record at all.
    limparFormulario();
    if (!ds.isActive() || ds.isEmpty() || ds.recordNo() < 1)
        return;
    for (const auto& [c, w] : m_campos) {
        const int i = ds.fieldIndex(c);
        if (i < 0)
            continue;
        const quarv::db::Field f = ds.field(i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(f.asString());
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // Keeps the two rule handlers from running on a half-filled form.
            const QSignalBlocker b(cb);
            // Schooling is stored as the list index, other lists as their text. With 8 schooling
            // entries besides the blank one, a stored 12 shows entry 8 and -1 the blank; a text
            // not found in another list also shows the blank.
            if (c == QLatin1String("ESCOLARIDADE"))
                cb->setCurrentIndex(f.isNull() ? 0 : std::clamp(f.asInt(), 0, int(responsaveis::escolaridades().size())));
            else
                cb->setCurrentIndex(std::max(0, cb->findText(f.asString())));
        } else if (auto* d = qobject_cast<TEvDateEdit*>(w))
            d->setDateValue(f.asDate());
        else if (auto* k = qobject_cast<QCheckBox*>(w))
            k->setChecked(f.asString() == QLatin1String("S"));
    }
}

void TFrmConfig::tipoRespMudou()
{
    if (!m_edicao)
        return;
    const QString tipo = textoCampo(QStringLiteral("TIPO_RESP"));
    const bool gestor = responsaveis::gestor(tipo);
    auto* prov = qobject_cast<QComboBox*>(campoResp(QStringLiteral("PROVIMENTO")));
    // A change to the blank entry also calls provimentoMudou, which then clears and locks the
    // fields of the outsourced company.
    if (gestor)
        prov->setCurrentIndex(0);
    prov->setEnabled(!gestor);
    campoResp(QStringLiteral("CNPJ_EMPRESA_TERC"))->setEnabled(!gestor);
    campoResp(QStringLiteral("RAZAO_EMPRESA_TERC"))->setEnabled(!gestor);
    // For other kinds the provision decides about the company fields, so the enabling just done is
    // narrowed again here.
    if (!gestor)
        provimentoMudou();
}

void TFrmConfig::provimentoMudou()
{
    if (!m_edicao)
        return;
    const bool pj = responsaveis::terceirizadoPJ(textoCampo(QStringLiteral("PROVIMENTO")));
    for (const char* c : {"CNPJ_EMPRESA_TERC", "RAZAO_EMPRESA_TERC"}) {
        QWidget* w = campoResp(QLatin1String(c));
        w->setEnabled(pj);
        // A cleared field is saved as null, so no company data stays with a person whose provision
        // does not call for it.
        if (!pj)
            qobject_cast<QLineEdit*>(w)->clear();
    }
}

void TFrmConfig::inserirResponsavel()
{
    if (m_cbEmpresa[1]->currentIndex() < 0 || !_DMCONFIG->CdsResp.isActive())
        return;
    // No row is added to the dataset yet: m_novo tells copiarFormularioParaLinha to append one on
    // confirmation, so giving up leaves nothing to remove.
    m_novo = true;
    m_codigoEditado = 0;
    // The form is cleared before edit mode starts, while the list handlers are still idle;
    // estadoEdicao then applies the rules to the blank form.
    limparFormulario();
    estadoEdicao(true);
    m_paginasResp->setCurrentIndex(0);
    focar(QStringLiteral("TIPO_RESP"));
}

void TFrmConfig::alterarResponsavel()
{
    auto& ds = _DMCONFIG->CdsResp;
    const QModelIndex i = m_grdResp->currentIndex();
    if (!ds.isActive() || ds.isEmpty() || !i.isValid())
        return;
    // The dataset may stand on another record than the grid, so it is moved to the selected row
    // before the code is read.
    modeloDe(m_grdResp)->posicionar(i.row());
    m_novo = false;
    // Saving finds the person again by this code, because the dataset's position may change before
    // confirmation.
    m_codigoEditado = ds.fieldByName("CODIGO").asInt();
    preencherFormulario();
    estadoEdicao(true);
    m_paginasResp->setCurrentIndex(0);
    focar(QStringLiteral("TIPO_RESP"));
}

// Writes the form into a new row or the row being edited and posts it to the dataset;
// gravarResponsaveis stores it afterwards. Returns false when the edited code is no longer there.
// Exceptions go on to confirmarResponsavel, which undoes the change.
bool TFrmConfig::copiarFormularioParaLinha()
{
    auto& ds = _DMCONFIG->CdsResp;
    if (m_novo) {
        ds.append();
        ds.fieldByName("EMPRESA").setValue(std::int64_t(m_cbEmpresa[1]->currentData().toInt()));
        // The code is asked for at this late point, so a cancelled insertion does not request one.
        ds.fieldByName("CODIGO").setValue(std::int64_t(_DMCONFIG->proximoCodigoResponsavel()));
    } else {
        bool achou = false;
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName("CODIGO").asInt() == m_codigoEditado) {
                achou = true;
                // Leaves the dataset on the found row, the one that edit() opens below.
                break;
            }
        if (!achou)
            return false;
        ds.edit();
    }
    for (const auto& [c, w] : m_campos) {
        if (c == QLatin1String("CODIGO"))
            continue;
        const QString t = textoCampo(c);
        // Null is the starting value, so a field emptied in the form also erases what the record
        // held before.
        Value v = quarv::db::Null{};
        if (c == QLatin1String("ESCOLARIDADE")) {
            // Index 0 is the blank entry and stays null; the third real entry is stored as 3,
            // which preencherFormulario uses as the index again.
            const int n = qobject_cast<QComboBox*>(w)->currentIndex();
            if (n > 0)
                v = std::int64_t(n);
        } else if (c == QLatin1String("DATA_INICIO") || c == QLatin1String("DATA_FIM")) {
            // Dates are taken from the editor as date values, not from the dd/MM/yyyy text of
            // textoCampo.
            const QDate d = qobject_cast<TEvDateEdit*>(w)->DateValue();
            if (d.isValid())
                v = d;
        } else if (c == QLatin1String("CPF") || c == QLatin1String("CNPJ_EMPRESA_TERC")) {
            if (!t.isEmpty())
                v = t;
        } else if (!t.isEmpty()) {
            v = t;
        }
        ds.fieldByName(QStringView(c)).setValue(v);
    }
    ds.post();
    return true;
}

void TFrmConfig::confirmarResponsavel()
{
    if (!m_edicao)
        return;
    // Reports one missing field at a time, in the order of the rules, and puts the cursor there.
    // Nothing has touched the dataset yet, and edit mode goes on.
    if (const auto falta = responsaveis::primeiraFalta([this](const QString& c) { return textoCampo(c); })) {
        TMensagensFactory::Info(falta->mensagem);
        focar(falta->coluna);
        return;
    }

    auto& ds = _DMCONFIG->CdsResp;
    modeloDe(m_grdResp)->recarregar();
    QString erro;
    bool gravado = false;
    try {
        // gravarResponsaveis runs only if the row was written, and an exception from either call
        // leaves gravado false.
        gravado = copiarFormularioParaLinha() && _DMCONFIG->gravarResponsaveis(&erro);
    } catch (const std::exception& e) {
        erro = quarv::textoErro(e);
    }
    if (!gravado) {
        // Nothing stored: the row goes back as read, the form keeps what was typed.
        if (ds.state() != DataSet::State::Browse)
            ds.cancel();
        // cancel() drops an edit that is still open; this drops a row already posted to the
        // dataset but not stored.
        ds.cancelUpdates();
        modeloDe(m_grdResp)->recarregar();
        if (!erro.isEmpty())
            TMensagensFactory::Erro(QStringLiteral("Erro ao Gravar!!!\rErro: ") + erro);
        // Edit mode stays on, so the user can correct the form and confirm again.
        return;
    }
    // Read while the dataset still stands on the saved row; the search below moves it.
    const int codigo = ds.fieldByName("CODIGO").asInt();
    modeloDe(m_grdResp)->recarregar();
    // Comes before the row is selected, because the row handler fills the form only when m_edicao
    // is false.
    estadoEdicao(false);
    m_paginasResp->setCurrentIndex(1);
    // Finds the saved person by code, since the new row's place in the grid is not known
    // beforehand. Record r + 1 is grid row r.
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setRecordNo(r + 1);
        if (ds.fieldByName("CODIGO").asInt() == codigo) {
            m_grdResp->setCurrentIndex(m_grdResp->model()->index(r, 0));
            break;
        }
    }
    TMensagensFactory::Info(QStringLiteral("Registro gravado com Sucesso!!!"));
}

void TFrmConfig::cancelarResponsavel()
{
    auto& ds = _DMCONFIG->CdsResp;
    if (ds.isActive()) {
        // An open edit has to be cancelled before the changes held in the dataset are dropped.
        if (ds.state() != DataSet::State::Browse)
            ds.cancel();
        ds.cancelUpdates();
    }
    estadoEdicao(false);
    m_paginasResp->setCurrentIndex(1);
    modeloDe(m_grdResp)->recarregar();
    // The form still shows what was typed, so it is filled again from the current record, or left
    // blank if there is none.
    preencherFormulario();
}

void TFrmConfig::excluirResponsavel()
{
    auto& ds = _DMCONFIG->CdsResp;
    const QModelIndex i = m_grdResp->currentIndex();
    if (!ds.isActive() || ds.isEmpty() || !i.isValid())
        return;
    if (TMensagensFactory::Confirm(QStringLiteral("Tem certeza que deseja excluir o registro selecionado?"))
        != BotaoDialogo::Sim)
        return;
    modeloDe(m_grdResp)->recarregar();
    // The index was copied before the reload and still holds its row number; row 0 is record 1.
    ds.setRecordNo(i.row() + 1);
    QString erro;
    bool gravado = false;
    try {
        ds.deleteRecord();
        gravado = _DMCONFIG->gravarResponsaveis(&erro);
    } catch (const std::exception& e) {
        erro = quarv::textoErro(e);
    }
    // The record was deleted in the dataset alone, so dropping the pending change brings it back
    // into the list.
    if (!gravado)
        ds.cancelUpdates();
    modeloDe(m_grdResp)->recarregar();
    if (gravado)
        TMensagensFactory::Info(QStringLiteral("Registro excluído com sucesso."));
    else if (erro.isEmpty())
        TMensagensFactory::Warning(QStringLiteral("Falha ao excluir registro."));
    else
        TMensagensFactory::Erro(QStringLiteral("Erro ao tentar excluir o registro selecionado.\n\n") + erro);
}
