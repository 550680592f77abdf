/*
 * Lets the user pick a kind of COLARE document, tick rows in a filtered list and transmit them,
 * then shows the errors that came back. A type's list comes from its builder, is reshaped by
 * listaDeTrabalho into m_lista with tick and status columns, and is shown through a model over
 * that same dataset; Buscar only changes its filter. Transmitir hands the ticked rows to a
 * TransmissaoColare, follows its signals in the wait window and rereads the list afterwards. The
 * transport and its builders must exist before the screen is built, because they decide which
 * types are enabled. m_executando blocks type changes, ticking and a second run while one is going
 * on.
 */
#include "colare/ui/frmenviocolare.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "app/ui/dialogos.h"
#include "app/ui/uiservicesqt.h"
#include "colare/construtores/construtorescolare.h"
#include "colare/construtores/repositorioentidades.h"
#include "colare/entidadesenvio.h"
#include "colare/transmissaocolare.h"
#include "colare/transporte/tdmcolare.h"
#include "colare/ui/frmaguarde.h"
#include "colare/ui/janelascolareqt.h"
#include "colare/ui/modeloenviocolare.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <utility>
#include <memory>
#include <optional>

using namespace quarv;
using namespace quarv::colare;

TFrmEnvioColare* FrmEnvioColare = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Envio Colare");

// The transport the window made, alive until the program ends (the builders
// registered with it too).
std::unique_ptr<TDmColare>& transporteProprio()
{
    static std::unique_ptr<TDmColare> t;
    return t;
}

// While a run goes on, every message it shows (a failure, a refused
// identifier, a success, a question, the court's error window) is owned by
// the send window and gives it the focus back when closed, whatever window
// is active when the message appears (none, once the wait window is gone).
// Without the window services (a recorder in their place) messages go where
// they went.
class MensagensDoEnvio final : public IUiServices {
public:
    // The services and owner in force are remembered in the initialisers, before the body replaces
    // them. Read after setUiServices(this), m_anterior would point at this object and forwarding
    // would never end.
    explicit MensagensDoEnvio(QWidget* janela)
        : m_janela(janela), m_anterior(&ui()), m_donoAnterior(DonoJanelasColare())
    {
        m_caixas = dynamic_cast<TUiServicesQt*>(m_anterior) != nullptr;
        setUiServices(this);
        DefinirDonoJanelasColare(janela);
    }
    // Puts back what the constructor found, so objects of this class must end in the reverse order
    // of their creation. Keeping them as local variables guarantees that.
    ~MensagensDoEnvio() override
    {
        setUiServices(m_anterior);
        DefinirDonoJanelasColare(m_donoAnterior);
    }
    // A copy would restore the services a second time when it is destroyed, possibly to an object
    // already gone.
    MensagensDoEnvio(const MensagensDoEnvio&) = delete;
    MensagensDoEnvio& operator=(const MensagensDoEnvio&) = delete;

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override
    {
        // The second test covers a send window destroyed in the meantime: the QPointer is then
        // null and the message goes to the earlier services.
        if (!m_caixas || !m_janela) {
            m_anterior->showMessage(kind, caption, text);
            return;
        }
        dlg::CaixaMensagem(m_janela, text, caption, icone(kind), QMessageBox::Ok);
        devolverFoco();
    }
    bool ask(const QString& caption, const QString& text) override
    {
        if (!m_caixas || !m_janela)
            return m_anterior->ask(caption, text);
        // Only "Yes" counts as consent; closing the box in another way gives false.
        const bool sim = dlg::CaixaMensagem(m_janela, text, caption, QMessageBox::Question,
                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        devolverFoco();
        return sim;
    }
    void previewReport(const report::LayoutDocument& document) override { m_anterior->previewReport(document); }
    void terminate(int exitCode) override { m_anterior->terminate(exitCode); }

private:
    static QMessageBox::Icon icone(MessageKind kind)
    {
        switch (kind) {
        case MessageKind::Info: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Question: return QMessageBox::Question;
        }
        // Reached only by a value outside the enumeration, since the switch handles the listed
        // kinds.
        return QMessageBox::Information;
    }
    void devolverFoco()
    {
        // Checked again after the box has closed, because a modal box runs an event loop in which
        // the window may have been hidden or destroyed.
        if (!m_janela || !m_janela->window()->isVisible())
            return;
        m_janela->window()->raise();
        m_janela->window()->activateWindow();
    }

    QPointer<QWidget> m_janela;
    IUiServices* m_anterior;
    QPointer<QWidget> m_donoAnterior;
    bool m_caixas = false;
};

// An untouched masked field reads as "/" or, with its blanks, "______/__"; both count as empty
// once the underscores are removed. "12____/__" becomes "12/" and does not.
bool processoVazio(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('_'));
    return t.trimmed() == QLatin1String("/") || t.trimmed().isEmpty();
}

// Where the identifier of a listed row goes, to find its sends in the
// journal; nullopt for a list without a known key.
std::optional<GravacaoColare> gravacaoDaLinha(const QString& leiaute, db::DataSet& d)
{
    const QString l = leiaute.toUpper();
    // Gives an empty string for a field the list lacks, so the identifiers below can be put
    // together without checking each field first.
    const auto texto = [&](const char* campo) { return d.hasField(campo) ? d[campo].asString().trimmed() : QString(); };
    if (l == QLatin1String("CONTRATO_INI"))
        return gravacaoContrato(texto("CONTRATO"), QStringLiteral("Contrato ") + texto("CONTRATO"));
    if (l == QLatin1String("CONTRATO_ADT") && d.hasField("DATAFIRMATURA"))
        return gravacaoAditivo(texto("CONTRATO"), texto("TERMO"), d["DATAFIRMATURA"].asDate(), QStringLiteral("S"), {});
    if (l == QLatin1String("CONTRATO_RESC") && d.hasField("DATA_RESCISAO"))
        return gravacaoAditivo(texto("CONTRATO"), texto("TERMO"), d["DATA_RESCISAO"].asDate(), QStringLiteral("CR"), {});
    // The prefix test keeps contract lists out: one that reached this point without its date
    // field, but with a NUMLIC, would otherwise be looked up in the journal as a process.
    if (d.hasField("NUMLIC") && !d["NUMLIC"].isNull() && !l.startsWith(QLatin1String("CONTRATO")))
        return gravacaoProcesso(d["NUMLIC"].asInteger(), QString(), QStringLiteral("Licitação ") + texto("PROCLIC"));
    return std::nullopt;
}

// The builder's list as the grid works with it: GERAR ("N") and ENVIOU_TCE
// first, then the list's own columns; EMPRESA from the process or the
// contract when the list lacks it. A row whose document the court accepted
// while its identifier waits to be written is left out; a row sent without
// an answer has the status "RD" (enviado, resposta desconhecida).
db::DataSet listaDeTrabalho(db::DataSet origem, const QString& leiaute)
{
    // The field list and the row values further down are built separately and must keep the same
    // order: GERAR, ENVIOU_TCE, the source's fields, then EMPRESA if it was added.
    std::vector<db::FieldDef> campos;
    db::FieldDef gerar;
    gerar.name = QStringLiteral("GERAR");
    gerar.size = 1;
    db::FieldDef status;
    status.name = QStringLiteral("ENVIOU_TCE");
    // Two characters, because the status can be "RD".
    status.size = 2;
    campos.push_back(gerar);
    campos.push_back(status);
    // Needed because the source's own GERAR and ENVIOU_TCE are skipped. A source with CONTRATO,
    // GERAR, VALOR gives positions 0 and 2, and the working list reads GERAR, ENVIOU_TCE,
    // CONTRATO, VALOR.
    std::vector<int> origemDe;  // position in the source of each further field
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const QString nome = origem.fieldDef(i).name.toUpper();
        if (nome == QLatin1String("GERAR") || nome == QLatin1String("ENVIOU_TCE"))
            continue;
        db::FieldDef d = origem.fieldDef(i);
        // The source's columns are for reading only; ticking a row changes just the two columns
        // placed in front.
        d.writable = false;
        campos.push_back(d);
        origemDe.push_back(i);
    }
    const bool semEmpresa = !origem.hasField("EMPRESA");
    const bool porContrato = origem.hasField("CONTRATO");
    std::map<QString, std::optional<int>> empresasContratos;
    std::map<int, std::optional<int>> empresasProcessos;
    // The entities are read once for the whole list, not once per row. The same condition decides
    // further down whether a row gets the extra value, so the two must change together.
    if (semEmpresa && DM) {
        db::FieldDef e;
        e.name = QStringLiteral("EMPRESA");
        e.type = db::FieldType::Integer;
        campos.push_back(e);
        if (porContrato)
            empresasContratos = entidadesDosContratos(DM->Conexao);
        else
            empresasProcessos = entidadesDosProcessos(DM->Conexao);
    }
    const int chaveEmpresa = origem.fieldIndex(porContrato ? "CONTRATO" : "NUMLIC");
    // The entity of the current row by its contract or process; null when unknown.
    const auto empresaDaLinha = [&]() -> db::Value {
        if (chaveEmpresa < 0)
            return db::Null{};
        const QString chave = origem.field(chaveEmpresa).asString().trimmed();
        std::optional<int> empresa;
        if (porContrato) {
            const auto it = empresasContratos.find(chave);
            if (it != empresasContratos.end())
                empresa = it->second;
        } else {
            // A NUMLIC that is not a number is treated like an unknown process and gives a null
            // entity instead of being looked up as 0.
            bool numero = false;
            const int numlic = chave.toInt(&numero);
            const auto it = numero ? empresasProcessos.find(numlic) : empresasProcessos.end();
            if (it != empresasProcessos.end())
                empresa = it->second;
        }
        return empresa ? db::val(*empresa) : db::Value(db::Null{});
    };

    // The journal's open sends of this database.
    std::vector<RegistroEnvios::Envio> abertos, pendentes;
    if (DM && DmColare) {
        // The journal is asked for this database only, so a send recorded for another database
        // with the same contract or process number does not affect these rows.
        const QString banco = identidadeBanco(DM->Conexao);
        abertos = DmColare->registroEnvios().abertos(banco);
        pendentes = DmColare->registroEnvios().pendentes(banco);
    }

    std::vector<std::vector<db::Value>> linhas;
    for (origem.first(); !origem.eof(); origem.next()) {
        QString status;
        // With nothing open in the journal no identifiers are built, and the rows go straight
        // through.
        if (!abertos.empty() || !pendentes.empty()) {
            if (const std::optional<GravacaoColare> g = gravacaoDaLinha(leiaute, origem)) {
                bool aceito = false;
                for (const auto& e : pendentes)
                    aceito = aceito || e.gravacao == *g;
                for (const auto& e : abertos) {
                    if (!(e.gravacao == *g))
                        continue;
                    // An open send without an identifier got no answer, so the row stays with
                    // "RD"; one with an identifier was accepted. Acceptance wins: if a row has
                    // both kinds of send, it is left out.
                    if (e.id.isEmpty())
                        status = QStringLiteral("RD");
                    else
                        aceito = true;
                }
                if (aceito)
                    continue;
            }
        }
        std::vector<db::Value> l;
        l.reserve(campos.size());
        // Rows start unticked. The two values pushed here belong to the two fields defined first
        // above.
        l.emplace_back(QStringLiteral("N"));
        l.emplace_back(status);
        for (int i : origemDe)
            l.push_back(origem.value(i));
        if (semEmpresa && DM)
            l.push_back(empresaDaLinha());
        linhas.push_back(std::move(l));
    }
    db::DataSet r(std::move(campos), std::move(linhas));
    r.first();
    return r;
}

}  // namespace

// garantirModulos has to come before montarTela, which asks disponivel for each type and so
// depends on the builders being registered. The global pointer is set last, once the screen
// exists.
TFrmEnvioColare::TFrmEnvioColare(QWidget* parent, QStringList argumentos)
    : TFrmBaseQUARV(parent), m_argumentos(std::move(argumentos)), m_tipos(TiposEnvioColare())
{
    setObjectName(QStringLiteral("FrmEnvioColare"));
    setWindowTitle(kTitulo);
    resize(1028, 616);
    m_desenvolvimento = TDmColare::ModoDesenvolvimento(m_argumentos);
    garantirModulos();
    montarTela();
    FrmEnvioColare = this;
}

// The global is cleared only if it still points here, so destroying an older window does not cut
// off a newer one. The transport can outlive the window, so its callbacks are emptied to keep it
// from calling into a destroyed object.
TFrmEnvioColare::~TFrmEnvioColare()
{
    if (FrmEnvioColare == this)
        FrmEnvioColare = nullptr;
    if (DmColare) {
        DmColare->aoProgredir = nullptr;
        DmColare->aoEnviarDados = nullptr;
        DmColare->aoRegistrarErros = nullptr;
    }
}

// A transport already installed in DmColare is used as it is. Only when there is none is one
// created, kept in the static pointer, which owns it while DmColare merely points to it.
TDmColare& GarantirTransporteColare()
{
    if (!DmColare) {
        transporteProprio() = std::make_unique<TDmColare>();
        DmColare = transporteProprio().get();
    }
    return *DmColare;
}

// May be called repeatedly; the constructor and each run do so. Without DM there is a transport
// but no builders, and types with a list of their own then stay unavailable.
void TFrmEnvioColare::garantirModulos()
{
    TDmColare& t = GarantirTransporteColare();
    if (!DM)
        return;
    // One registered builder is taken as proof that the whole set was created, which avoids
    // registering the set a second time.
    for (const TipoEnvioColare& tipo : TiposEnvioColare())
        if (tipo.criar && t.Construtor(tipo.leiaute))
            return;  // made before
    CriarConstrutoresColare(t, DM->Conexao);
}

// A type that keeps the current grid needs no list of its own. Other types need both a list
// function and a registered builder, the two things carregarLista uses.
bool TFrmEnvioColare::disponivel(int indice) const
{
    if (indice < 0 || indice >= int(m_tipos.size()))
        return false;
    const TipoEnvioColare& t = m_tipos[std::size_t(indice)];
    return t.modo == ListaDoTipo::MantemGrade || (t.lista && DmColare && DmColare->Construtor(t.leiaute));
}

void TFrmEnvioColare::montarTela()
{
    auto* raiz = new QVBoxLayout(this);

    auto* filtros = new QGroupBox(QStringLiteral("Filtrar licitações"), this);
    auto* lf = new QHBoxLayout(filtros);
    lf->addWidget(new QLabel(QStringLiteral("Entidade"), filtros));
    cbxEmpresa = new QComboBox(filtros);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(320);
    lf->addWidget(cbxEmpresa, 1);
    lf->addWidget(new QLabel(QStringLiteral("Proc. Licitatório"), filtros));
    edtLicitacao = new QLineEdit(filtros);
    edtLicitacao->setObjectName(QStringLiteral("edtLicitacao"));
    // Six digits, a slash and two digits, with "_" shown for blanks; that makes the nine
    // characters of the maximum length.
    edtLicitacao->setInputMask(QStringLiteral("999999/99;_"));
    edtLicitacao->setMaxLength(9);
    edtLicitacao->setFixedWidth(100);
    lf->addWidget(edtLicitacao);
    lblAno = new QLabel(QStringLiteral("Ano"), filtros);
    lf->addWidget(lblAno);
    edtAno = new QSpinBox(filtros);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // A placeholder range until the first showing, when the open exercise is known and showEvent
    // widens it.
    edtAno->setRange(2019, 2019);
    lf->addWidget(edtAno);
    btnBuscar = new QPushButton(QStringLiteral("Buscar"), filtros);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    lf->addWidget(btnBuscar);
    raiz->addWidget(filtros);

    rgpTipos = new QGroupBox(QStringLiteral("Selecione o tipo de dados que será transmitido"), this);
    rgpTipos->setObjectName(QStringLiteral("rgpTipos"));
    auto* lt = new QGridLayout(rgpTipos);
    m_grupoTipos = new QButtonGroup(this);
    const int porColuna = 3;
    // The button's id is its index in m_tipos, which is what selecionarTipo receives from
    // idClicked. Unavailable types are added too, only disabled, so the numbering has no gaps.
    for (int i = 0; i < int(m_tipos.size()); ++i) {
        auto* r = new QRadioButton(m_tipos[std::size_t(i)].legenda, rgpTipos);
        r->setObjectName(QStringLiteral("rgpTipos%1").arg(i));
        if (!disponivel(i)) {
            r->setEnabled(false);
            r->setText(m_tipos[std::size_t(i)].legenda.trimmed() + QStringLiteral(" (ainda não disponível)"));
            r->setToolTip(MensagemTipoIndisponivel());
        }
        m_grupoTipos->addButton(r, i);
        // Three columns, filled row by row.
        lt->addWidget(r, i / porColuna, i % porColuna);
    }
    // Does not load a list: idClicked is emitted for user clicks, not for setChecked. The first
    // list is read from showEvent.
    m_grupoTipos->button(0)->setChecked(true);
    raiz->addWidget(rgpTipos);

    pgcEnvio = new QTabWidget(this);
    pgcEnvio->setObjectName(QStringLiteral("pgcEnvio"));
    grdEnviarDados = new QTableView(pgcEnvio);
    grdEnviarDados->setObjectName(QStringLiteral("grdEnviarDados"));
    // The model works on m_lista itself, so a new list is assigned into that same member and
    // followed by a reload of the model.
    m_modelo = new ModeloEnvioColare(m_lista, this);
    grdEnviarDados->setModel(m_modelo);
    grdEnviarDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEnviarDados->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; a tick is changed by clicarCelula, which writes GERAR and the
    // status together.
    grdEnviarDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEnviarDados->setAlternatingRowColors(true);
    grdEnviarDados->verticalHeader()->setDefaultSectionSize(20);
    grdEnviarDados->horizontalHeader()->setStretchLastSection(true);
    pgcEnvio->addTab(grdEnviarDados, QStringLiteral("Enviar Dados"));

    auto* paginaLog = new QSplitter(Qt::Horizontal, pgcEnvio);
    grdLog = new QTableView(paginaLog);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    m_modeloLog = new QStandardItemModel(0, 3, this);
    m_modeloLog->setHorizontalHeaderLabels({QStringLiteral("TIPO"), QStringLiteral("MENSAGEM"), QStringLiteral("ARQUIVO")});
    grdLog->setModel(m_modeloLog);
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLog->setColumnWidth(0, 40);
    grdLog->setColumnWidth(1, 400);
    grdLog->setColumnWidth(2, 120);
    auto* memos = new QWidget(paginaLog);
    auto* lm = new QVBoxLayout(memos);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(new QLabel(QStringLiteral("Detalhe do erro"), memos));
    mmDetalhe = new QPlainTextEdit(memos);
    mmDetalhe->setObjectName(QStringLiteral("mmDetalhe"));
    mmDetalhe->setReadOnly(true);
    lm->addWidget(mmDetalhe);
    lm->addWidget(new QLabel(QStringLiteral("Solução"), memos));
    mmSolucao = new QPlainTextEdit(memos);
    mmSolucao->setObjectName(QStringLiteral("mmSolucao"));
    mmSolucao->setReadOnly(true);
    lm->addWidget(mmSolucao);
    paginaLog->setStretchFactor(0, 3);
    paginaLog->setStretchFactor(1, 2);
    pgcEnvio->addTab(paginaLog, QStringLiteral("Log de Erros"));
    raiz->addWidget(pgcEnvio, 1);

    auto* rodape = new QHBoxLayout;
    btnTransmitir = new QPushButton(QStringLiteral("Transmitir"), this);
    btnTransmitir->setObjectName(QStringLiteral("btnTransmitir"));
    rodape->addWidget(btnTransmitir);
    pnlPrivado = new QWidget(this);
    pnlPrivado->setObjectName(QStringLiteral("pnlPrivado"));
    auto* lp = new QHBoxLayout(pnlPrivado);
    chkAmbienteTeste = new QCheckBox(QStringLiteral("Transmitir em ambiente de teste"), pnlPrivado);
    chkAmbienteTeste->setObjectName(QStringLiteral("chkAmbienteTeste"));
    chkSalvarJson = new QCheckBox(QStringLiteral("Salvar arquivos para conferência (Programação)"), pnlPrivado);
    chkSalvarJson->setObjectName(QStringLiteral("chkSalvarJson"));
    lp->addWidget(chkAmbienteTeste);
    lp->addWidget(chkSalvarJson);
    rodape->addWidget(pnlPrivado);
    rodape->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);

    connect(btnBuscar, &QPushButton::clicked, this, &TFrmEnvioColare::Buscar);
    // activated is emitted for the user's choice only, so filling the box and preselecting the
    // main entity in showEvent does not start a search.
    connect(cbxEmpresa, &QComboBox::activated, this, [this] { Buscar(); });
    connect(edtLicitacao, &QLineEdit::editingFinished, this, &TFrmEnvioColare::processoEditado);
    connect(m_grupoTipos, &QButtonGroup::idClicked, this, &TFrmEnvioColare::selecionarTipo);
    connect(grdEnviarDados, &QTableView::clicked, this,
            [this](const QModelIndex& i) { clicarCelula(i.row(), i.column()); });
    // Must come after setModel, which gives the view a new selection model; a connection to an
    // earlier one would stay silent.
    connect(grdLog->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmEnvioColare::mostrarLinhaLog);
    connect(btnTransmitir, &QPushButton::clicked, this, &TFrmEnvioColare::Transmitir);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(chkAmbienteTeste, &QCheckBox::toggled, this, &TFrmEnvioColare::atualizarTitulo);
}

QAbstractButton* TFrmEnvioColare::botaoTipo(int indice) const { return m_grupoTipos->button(indice); }

void TFrmEnvioColare::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    // The setup below runs once per window. Later showings, including a return from minimised,
    // keep the user's filters, ticks and options.
    if (!m_primeiraExibicao)
        return;
    m_primeiraExibicao = false;
    pgcEnvio->setCurrentIndex(0);

    int exercicio = 2019;
    if (DM) {
        DM->qrCliente.close();
        exercicio = DM->qrClienteMEXER().trimmed().toInt();
    } else if (DmColare) {
        exercicio = DmColare->ExercicioKWEN;
    }
    // The range goes first because setValue limits its argument to it. Exercise 2021 gives 2019 to
    // 2021 with 2021 selected; an unreadable exercise becomes 0 and ends up as 2019.
    edtAno->setRange(2019, std::max(2019, exercicio));
    edtAno->setValue(exercicio);
    lblAno->setVisible(m_desenvolvimento);
    edtAno->setVisible(m_desenvolvimento);
    lblAno->setEnabled(m_desenvolvimento);
    edtAno->setEnabled(m_desenvolvimento);
    pnlPrivado->setVisible(m_desenvolvimento);
    // In developer mode both options start ticked, so sending to the test environment is the
    // default there. Otherwise they are off and hidden with the panel, and Transmitir reads both
    // as false.
    chkAmbienteTeste->setChecked(m_desenvolvimento);
    chkSalvarJson->setChecked(m_desenvolvimento);

    cbxEmpresa->clear();
    try {
        IEntidadeKWENRepositorioPtr repo = TRepositoriosFactory::EntidadeKWENRepositorio();
        QStringList itens, valores;
        // The two lists run in parallel, text and number. The number is stored as item data, where
        // filtro picks it up as EMPRESA.
        repo->GetListagemEntidadesComValues(&itens, &valores, false);
        for (int i = 0; i < itens.size(); ++i)
            cbxEmpresa->addItem(itens[i], valores.value(i).toInt());
        TEntidadeKWENPtr principal;
        repo->GetEntidadePrincipal(principal);
        // If the main entity is not in the box, findData gives -1, nothing is selected and the
        // filter leaves the entity out.
        if (principal)
            cbxEmpresa->setCurrentIndex(cbxEmpresa->findData(principal->EMPRESA()));
    } catch (const std::exception& erro) {
        mostrarErro(traduzirExcecao(erro));
    }
    atualizarTitulo();
    // Identifiers written at the module's start (interrupted sends): on the
    // log page.
    if (DmColare && !DmColare->cdsLog.empty()) {
        atualizarLog();
        pgcEnvio->setCurrentIndex(1);
    }

    // The first list is read once the window is on screen; then the
    // write-backs found pending at the module's start are said.
    QTimer::singleShot(1, this, [this] {
        if (auto* b = m_grupoTipos->button(0))
            b->setChecked(true);
        selecionarTipo(0);
        avisarGravacoesPendentes();
    });
}

void TFrmEnvioColare::avisarGravacoesPendentes()
{
    if (!DmColare || DmColare->GravacoesPendentesInicio.isEmpty())
        return;
    // Taking the list and leaving an empty one in its place makes the warning appear once, even if
    // another send window is opened later.
    const QStringList linhas = std::exchange(DmColare->GravacoesPendentesInicio, {});
    // Has to exist before ui() is called below, so that the box belongs to this window and returns
    // the focus to it.
    const MensagensDoEnvio mensagens(this);
    ui().showMessage(
        MessageKind::Warning, QStringLiteral("Gravações pendentes do COLARE"),
        QStringLiteral("O TCM aceitou documentos cujo identificador do COLARE não tinha sido gravado no banco de dados "
                       "(o envio foi interrompido ou o registro estava em uso em outra tela):\n\n") +
            linhas.join(QStringLiteral("\n\n")) +
            QStringLiteral("\n\nNão envie estes documentos novamente. Um identificador que ainda não pôde ser gravado "
                           "será gravado na próxima abertura do módulo COLARE: conclua ou cancele a edição do registro "
                           "nas outras telas e abra o módulo novamente. As linhas ficam na aba \"Log de Erros\"."));
}

void TFrmEnvioColare::atualizarTitulo()
{
    setWindowTitle(chkAmbienteTeste->isChecked() ? kTitulo + QStringLiteral(" - AMBIENTE DE TESTE") : kTitulo);
}

// Normalises the typed process number so that it can match PROCLIC in filtro. "123" with year "19"
// becomes "000123/19", and a one-digit year is padded to two. A number that does not convert is
// reported and the text stays as typed.
void TFrmEnvioColare::processoEditado()
{
    const QString t = edtLicitacao->text();
    if (processoVazio(t))
        return;
    // The number to six digits; without a year, the open exercise's.
    const QStringList partes = t.split(QLatin1Char('/'));
    // value gives an empty string when the part is missing, so text without a slash does not go
    // out of range.
    const QString numero = partes.value(0).remove(QLatin1Char('_')).trimmed();
    const QString ano = partes.value(1).remove(QLatin1Char('_')).trimmed();
    try {
        if (ano.isEmpty())
            edtLicitacao->setText(CompletaLicitacaoComZeros(numero));
        else
            edtLicitacao->setText(QString::number(toIntOrThrow(numero)).rightJustified(6, QLatin1Char('0')) +
                                  QLatin1Char('/') + ano.rightJustified(2, QLatin1Char('0')));
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
    }
}

// Replaces the list and fits the grid to the type. Errors are left to the caller: selecionarTipo
// shows them, while the reread after a run ignores them.
void TFrmEnvioColare::carregarLista(int indice)
{
    const TipoEnvioColare& t = m_tipos[std::size_t(indice)];
    IConstrutorColare* construtor = DmColare ? DmColare->Construtor(t.leiaute) : nullptr;
    if (!construtor || !t.lista)
        throw AppError(MensagemTipoIndisponivel());
    // The assignment happens only when the new list is complete, so an error while reading leaves
    // the previous rows in m_lista.
    m_lista = listaDeTrabalho(t.lista(*construtor), t.leiaute);
    m_modelo->setColunas(t.colunas);
    grdEnviarDados->setColumnWidth(ColunaStatus, 84);
    grdEnviarDados->setColumnWidth(ColunaGerar, 50);
    // Starts after the tick and status columns, whose widths are set above. setColunas comes first
    // because it determines the column count.
    for (int c = 2; c < m_modelo->columnCount(); ++c)
        grdEnviarDados->setColumnWidth(c, 130);
}

void TFrmEnvioColare::selecionarTipo(int indice)
{
    // During a run the type must stay put: Transmitir holds a reference to the current type and
    // rereads its list by m_tipo at the end.
    if (indice < 0 || indice >= int(m_tipos.size()) || m_executando)
        return;
    const TipoEnvioColare& t = m_tipos[std::size_t(indice)];
    if (!disponivel(indice)) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"), MensagemTipoIndisponivel());
        // m_tipo has not changed yet, so this moves the radio button back to the type whose list
        // is on screen.
        if (auto* b = m_grupoTipos->button(m_tipo))
            b->setChecked(true);
        return;
    }
    m_tipo = indice;
    if (auto* b = m_grupoTipos->button(indice))
        b->setChecked(true);
    // A type without a list of its own keeps the rows already loaded and only has the filter
    // applied again, since filtro depends on the type.
    if (t.modo == ListaDoTipo::Propria) {
        try {
            carregarLista(indice);
        } catch (const std::exception& e) {
            mostrarErro(traduzirExcecao(e));
        }
    }
    Buscar();
}

// Joins the conditions that apply to the loaded list, for example PROCLIC = '000123/19' AND
// EXERCICIO = 2021 AND EMPRESA = 1. Each one is added only if the list has the field, because the
// same filter boxes serve lists with different columns. With no condition the result is empty.
QString TFrmEnvioColare::filtro() const
{
    QStringList partes;
    const QString processo = edtLicitacao->text().trimmed();
    // Only a list of processes knows the process number.
    if (!processoVazio(processo) && m_lista.hasField("PROCLIC"))
        partes << QStringLiteral("PROCLIC = '%1'").arg(QString(processo).replace(QLatin1Char('\''), QStringLiteral("''")));
    const QString ano = edtAno->text().trimmed();
    bool numero = false;
    ano.toInt(&numero);
    if (numero && m_tipos[std::size_t(m_tipo)].condicaoAno && m_lista.hasField("EXERCICIO"))
        partes << QStringLiteral("EXERCICIO = %1").arg(ano.toInt());
    if (cbxEmpresa->currentIndex() >= 0 && m_lista.hasField("EMPRESA"))
        partes << QStringLiteral("EMPRESA = %1").arg(cbxEmpresa->currentData().toInt());
    return partes.join(QStringLiteral(" AND "));
}

QString TFrmEnvioColare::filtroAtual() const { return m_lista.filter(); }

void TFrmEnvioColare::Buscar()
{
    // Nothing has been loaded yet, for instance after the first list failed, so there is no
    // dataset to filter and the grid is just refreshed.
    if (!m_lista.isActive()) {
        m_modelo->recarregar();
        return;
    }
    try {
        // Filtering is off while the text is exchanged and comes back on only for a non-empty
        // filter; an empty one shows all the rows.
        m_lista.setFiltered(false);
        const QString f = filtro();
        m_lista.setFilter(f);
        m_lista.setFiltered(!f.isEmpty());
        m_lista.first();
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
    }
    // Runs after a failed filter as well, so the grid shows the state the dataset was left in.
    m_modelo->recarregar();
}

void TFrmEnvioColare::clicarCelula(int linha, int coluna)
{
    // Only the tick column reacts. The row is checked against the dataset because the click comes
    // from the view.
    if (m_executando || !m_lista.isActive() || m_lista.isEmpty() || coluna != ColunaGerar || linha < 0 ||
        linha >= m_lista.recordCount())
        return;
    // Grid rows count from 0 and records from 1, so grid row 0 is record 1.
    m_lista.setRecordNo(linha + 1);
    const db::Field gerar = m_lista.fieldByName("GERAR");
    // Null or "N" means not ticked; other values count as ticked.
    const bool marcado = !gerar.isNull() && gerar.asString() != QLatin1String("N");
    // Sent without an answer: the court may hold it. Ticked again only when
    // the user has checked the portal.
    if (!marcado && m_lista.fieldByName("ENVIOU_TCE").asString() == QLatin1String("RD")) {
        if (!ui().ask(QStringLiteral("Enviado, resposta desconhecida"),
                      QStringLiteral("Este documento foi enviado ao TCM, mas a resposta não chegou: o TCM pode tê-lo "
                                     "recebido.\n\nConfira no portal do COLARE. Se o documento NÃO consta lá, "
                                     "confirme para enviá-lo novamente.\n\nO documento não consta no portal do "
                                     "COLARE?")))
            return;
        if (DM && DmColare) {
            // The open send is dropped from the journal once the user confirms. If it stayed, the
            // next reading of the list would give the row the status "RD" again.
            if (const std::optional<GravacaoColare> g = gravacaoDaLinha(m_tipos[std::size_t(m_tipo)].leiaute, m_lista))
                DmColare->registroEnvios().descartar(identidadeBanco(DM->Conexao), *g);
        }
    }
    // The tick and its status change in one edit: ticking gives "S" and "T", unticking gives "N"
    // and an empty status.
    m_lista.edit();
    m_lista.fieldByName("GERAR").setString(marcado ? QStringLiteral("N") : QStringLiteral("S"));
    m_lista.fieldByName("ENVIOU_TCE").setString(marcado ? QString() : QStringLiteral("T"));
    m_lista.post();
    m_modelo->linhaAlterada(linha);
}

// The wait window is created at the first message and reused afterwards, so later calls just
// change its text.
void TFrmEnvioColare::aguardar(const QString& mensagem)
{
    if (!FrmAguarde) {
        FrmAguarde = new TFrmAguarde(this);
        FrmAguarde->setObjectName(QStringLiteral("FrmAguarde"));
    }
    FrmAguarde->mostrar(mensagem);
}

void TFrmEnvioColare::fecharAguarde()
{
    if (FrmAguarde)
        FrmAguarde->hide();
}

// Rebuilds the grid from the transport's log in the same order. mostrarLinhaLog depends on that,
// since it uses the grid row as the index into cdsLog.
void TFrmEnvioColare::atualizarLog()
{
    m_modeloLog->removeRows(0, m_modeloLog->rowCount());
    mmDetalhe->clear();
    mmSolucao->clear();
    if (!DmColare)
        return;
    for (const RegistroLogColare& l : DmColare->cdsLog) {
        QList<QStandardItem*> linha{new QStandardItem(l.TIPO), new QStandardItem(l.MSG_ERRO),
                                    new QStandardItem(l.ARQUIVO)};
        m_modeloLog->appendRow(linha);
    }
    // Making a row current fires currentRowChanged, which fills the two memos cleared above.
    if (m_modeloLog->rowCount() > 0)
        grdLog->setCurrentIndex(m_modeloLog->index(0, 1));
}

void TFrmEnvioColare::mostrarLinhaLog()
{
    const int r = grdLog->currentIndex().row();
    // Also covers a grid without a current row, as happens when atualizarLog removes the rows and
    // the signal arrives before new ones exist.
    if (!DmColare || r < 0 || r >= int(DmColare->cdsLog.size())) {
        mmDetalhe->clear();
        mmSolucao->clear();
        return;
    }
    mmDetalhe->setPlainText(DmColare->cdsLog[std::size_t(r)].DETALHE_ERRO);
    mmSolucao->setPlainText(DmColare->cdsLog[std::size_t(r)].SOLUCAO);
}

// Runs one transmission from the ticked rows to the final message. The result is declared outside
// the inner block because both the cleanup at the end of the block and the error message after it
// need it.
void TFrmEnvioColare::Transmitir()
{
    if (m_executando)
        return;  // the run in progress ends first
    const TipoEnvioColare& tipo = m_tipos[std::size_t(m_tipo)];
    // Lives until the method returns, so the warning about an empty selection and the final error
    // are owned by this window as well.
    const MensagensDoEnvio mensagens(this);

    // 1. The ticked rows, read as they are stored: neither the grid's filter
    // nor its current row moves, so nothing painted meanwhile changes them.
    const std::vector<LinhaEnvioColare> linhas = TransmissaoColare::LinhasMarcadas(m_lista);
    if (linhas.empty()) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Selecione um registro!"),
                         QStringLiteral("Nenhum registro selecionado para transmissão."));
        Buscar();
        return;
    }

    // Set before anything that may process events: the wait window and messages let clicks
    // through, and this flag makes those handlers return.
    m_executando = true;
    btnTransmitir->setEnabled(false);
    rgpTipos->setEnabled(false);
    TransmissaoColare::Resultado resultado;
    {
        // Runs however the block is left, including by an exception, so the buttons cannot stay
        // disabled. The flag is reset before Buscar refreshes the grid, which makes ticking
        // possible again.
        auto fim = qScopeGuard([&] {
            fecharAguarde();
            m_executando = false;
            btnTransmitir->setEnabled(true);
            rgpTipos->setEnabled(true);
            atualizarLog();
            // Sent rows leave the list: a run that reached the builders rereads it.
            if (resultado.despachou && tipo.modo == ListaDoTipo::Propria) {
                // Errors are swallowed because this runs inside a scope guard, where an escaping
                // exception would end the program. The previous rows then stay in the list.
                try {
                    carregarLista(m_tipo);
                } catch (...) {
                }
            }
            Buscar();
        });

        // 2. Transport and builders.
        try {
            // A failure here is stored like one from the run itself, so both are shown at the same
            // place, after the wait window has closed.
            garantirModulos();
        } catch (const std::exception&) {
            resultado.falha = std::current_exception();
        }
        if (!resultado.falha) {
            TransmissaoColare run(*DmColare, tipo);
            run.ambienteTeste = chkAmbienteTeste->isChecked();
            run.salvarJson = chkSalvarJson->isChecked();
            run.ano = edtAno->text().trimmed();
            // Shared by the lambdas below: etapa and progresso store the current line, and
            // dadosEnviados repeats it above the upload figures. The shared pointer keeps the text
            // alive as long as a connection holds it.
            auto linhaAtual = std::make_shared<QString>(QStringLiteral("Transmitindo dados..."));
            connect(&run, &TransmissaoColare::logIniciado, this, &TFrmEnvioColare::atualizarLog);
            connect(&run, &TransmissaoColare::etapa, this, [this, linhaAtual](const QString& m) {
                *linhaAtual = m;
                aguardar(m);
            });
            connect(&run, &TransmissaoColare::errosRegistrados, this, [this] {
                atualizarLog();
                pgcEnvio->setCurrentIndex(1);
            });
            // The position arrives counted from 0, so i = 0 with n = 3 reads "(1 de 3)".
            connect(&run, &TransmissaoColare::progresso, this,
                    [this, linhaAtual](int i, int n, const QString& rotulo) {
                        *linhaAtual =
                            QStringLiteral("Transmitindo dados...\nProcesso %1 (%2 de %3)").arg(rotulo).arg(i + 1).arg(n);
                        aguardar(*linhaAtual);
                    });
            // The upload's progress under the process line.
            connect(&run, &TransmissaoColare::dadosEnviados, this,
                    [this, linhaAtual](const QString& arquivo, qint64 enviados, qint64 total) {
                        // Without a known total there is nothing to show, and the percentage below
                        // would divide by zero.
                        if (total <= 0)
                            return;
                        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
                        // Whole percent, rounded down: 512 of 2048 bytes gives 25, and 999 of 1000
                        // gives 99. An empty file name means the document itself is being sent,
                        // not a PDF.
                        aguardar(*linhaAtual +
                                 QStringLiteral("\n%1 %2 de %3 (%4%)")
                                     .arg(arquivo.isEmpty() ? QStringLiteral("Documento:")
                                                            : QStringLiteral("PDF %1:").arg(QFileInfo(arquivo).fileName()),
                                          br.formattedDataSize(enviados), br.formattedDataSize(total))
                                     .arg(enviados * 100 / total));
                    });
            // Assigned before the block ends, so the guard already sees whether the run reached
            // the builders.
            resultado = run.executar(linhas);
        }
    }
    // Raised again only now, when the wait window is hidden and the list has been refreshed, so
    // the message does not compete with either.
    if (resultado.falha) {
        try {
            std::rethrow_exception(resultado.falha);
        } catch (const std::exception& e) {
            mostrarErro(traduzirExcecao(e));
        }
    }
}
