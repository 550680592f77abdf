#include "registrations/ui/frmconfig.h"
#include "app/traducaoerros.h"

#include "app/mensagens.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/ui/evdateedit.h"
#include "app/ui/registroformularios.h"
#include "app/ui/molduras.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "registrations/ajustesconfiguracao.h"
#include "registrations/ui/frmlocrecfundeb.h"
#include "registrations/ui/frmpesqtipos.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QMetaObject>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TFrmConfig* FrmConfig = nullptr;

using quarv::db::DataSet;
using quarv::db::Value;

namespace {

const QStringList kTiposResp = {
    QStringLiteral("1 - Gestor/Ordenador Despesa"), QStringLiteral("2 - Gestor"),
    QStringLiteral("3 - Ordenador de Despesa"),     QStringLiteral("4 - Contador"),
    QStringLiteral("5 - Controle Interno"),         QStringLiteral("6 - Jurídico"),
    QStringLiteral("7 - Outros")};
const QStringList kProvimentos = {QStringLiteral("1 - Efetivo Cargo"), QStringLiteral("2 - Cargo Comissão"),
                                  QStringLiteral("3 - Tercerizado PF"), QStringLiteral("4 - Terceirzado PJ")};
const QStringList kEscolaridades = {
    QStringLiteral("01 - FUNDAMENTAL - INCOMPLETO"),
    QStringLiteral("02 - FUNDAMENTAL - COMPLETO"),
    QStringLiteral("03 - MÉDIO - INCOMPLETO"),
    QStringLiteral("04 - MÉDIO - COMPLETO"),
    QStringLiteral("05 - SUPERIOR - INCOMPLETO"),
    QStringLiteral("06 - SUPERIOR - COMPLETO"),
    QStringLiteral("07 - PÓS-GRADUAÇÃO (LATO SENSO) - INCOMPLETO"),
    QStringLiteral("08 - PÓS-GRADUAÇÃO (LATO SENSO) - COMPLETO"),
    QStringLiteral("09 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL MESTRADO) - INCOMPLETO"),
    QStringLiteral("10 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL MESTRADO) - COMPLETO"),
    QStringLiteral("11 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL DOUTOR) - INCOMPLETO"),
    QStringLiteral("12 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL DOUTOR) - COMPLETO")};
const QStringList kEstados = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
                              QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                              QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
                              QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
                              QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                              QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
                              QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};

// The messages of a missing field, in the order they are checked.
struct Obrigatorio {
    const char* coluna;
    const char* mensagem;
};

QLabel* faixa(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

TFrmConfig::TFrmConfig(QWidget* parent, quarv::db::Connection* conexao) : TFrmBaseQUARV(parent)
{
    setObjectName(QStringLiteral("FrmConfig"));
    setModal(true);
    // The court codes are typed into the grids.
    setGradesEditaveis(true);
    quarv::janelas::dimensionar(this, QSize(1180, 720));
    _DMCONFIG = std::make_unique<TDMConfig>(conexao);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = faixa(QStringLiteral("   CONFIGURAÇÕES"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    titulo->setMinimumHeight(32);
    raiz->addWidget(titulo);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("pgcConfig"));
    m_paginas->addTab(criarPaginaGeral(), QStringLiteral("Geral"));
    m_paginas->addTab(criarPaginaDeducao(), QStringLiteral("Receita de Dedução"));
    m_paginas->addTab(criarPaginaExtra(), QStringLiteral("Tipo de Extra-Orçamentária"));
    m_paginas->addTab(criarPaginaResponsaveis(), QStringLiteral("Responsáveis"));
    m_paginas->addTab(criarPaginaResto(), QStringLiteral("Restos à Pagar"));
    m_paginas->addTab(criarPaginaLiquidacao(), QStringLiteral("Liquidação de Restos Processados"));
    raiz->addWidget(m_paginas, 1);

    auto* rodape = new QHBoxLayout;
    m_btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    m_btnSair->setObjectName(QStringLiteral("btnSair"));
    m_btnSair->setAutoDefault(false);
    rodape->addStretch();
    rodape->addWidget(m_btnSair);
    raiz->addLayout(rodape);
    connect(m_btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmConfig::~TFrmConfig()
{
    // The grids must not read the datasets once the data module is gone.
    for (QTableView* g : m_grades)
        g->setModel(nullptr);
}

QTableView* TFrmConfig::criarGrade(const QString& nome, quarv::db::ClientDataSet& ds,
                                   std::vector<ModeloDataSet::Coluna> colunas)
{
    auto* modelo = new ModeloDataSet(ds, std::move(colunas), this);
    modelo->setGravador([this, &ds](const QString& campo, const Value& valor) {
        return _DMCONFIG->alterar(ds, campo, valor);
    });
    auto* g = new QTableView(this);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    g->setWordWrap(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    g->installEventFilter(this);
    m_grades.push_back(g);
    return g;
}

ModeloDataSet* TFrmConfig::modeloDe(QTableView* grade) const { return qobject_cast<ModeloDataSet*>(grade->model()); }

QComboBox* TFrmConfig::criarListaEmpresa(int indice)
{
    auto* cb = new QComboBox(this);
    cb->setObjectName(QStringLiteral("cbEmpresa%1").arg(indice + 1));
    cb->setMinimumWidth(380);
    m_cbEmpresa[indice] = cb;
    connect(cb, &QComboBox::currentIndexChanged, this, [this, indice] { filtrarEmpresa(indice); });
    return cb;
}

QWidget* TFrmConfig::criarPaginaGeral()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Código do Município"), p));
    m_cbMunicipio = new QComboBox(p);
    m_cbMunicipio->setObjectName(QStringLiteral("cbMunicipio"));
    m_cbMunicipio->setMinimumWidth(320);
    linha->addWidget(m_cbMunicipio);
    linha->addStretch();
    l->addLayout(linha);
    connect(m_cbMunicipio, &QComboBox::activated, this, [this] {
        auto& cli = _DMCONFIG->CdsCliente;
        if (!cli.isActive() || cli.isEmpty())
            return;
        cli.first();
        _DMCONFIG->alterar(cli, QStringLiteral("COD_MUNIC"), Value(m_cbMunicipio->currentData().toString().toInt()));
    });

    auto* gUni = new QGroupBox(QStringLiteral("Classificação de Unidades Executoras"), p);
    auto* lu = new QVBoxLayout(gUni);
    m_grdUniExec = criarGrade(QStringLiteral("grdUniExec"), _DMCONFIG->CdsUniExec,
                              {{QStringLiteral("CODLO"), QStringLiteral("Unid.Executora")},
                               {QStringLiteral("NOME"), QStringLiteral("Nome")},
                               {QStringLiteral("CODAUDESP"), QStringLiteral("Cod.TCM"), true},
                               {QStringLiteral("CODTCE"), QStringLiteral("Tipo Unidade (F3)"), true}});
    lu->addWidget(m_grdUniExec);
    auto* gUg = new QGroupBox(QStringLiteral("Classificação de Unidade Gestora"), p);
    auto* lg = new QVBoxLayout(gUg);
    m_grdUg = criarGrade(QStringLiteral("grdUg"), _DMCONFIG->CdsUg,
                         {{QStringLiteral("EMPRESA"), QStringLiteral("UG")},
                          {QStringLiteral("NOME"), QStringLiteral("Nome")},
                          {QStringLiteral("CODAUDESP"), QStringLiteral("Cod.TCM"), true},
                          {QStringLiteral("COD_UNID"), QStringLiteral("Unidade Padrão"), true}});
    lg->addWidget(m_grdUg);
    // The executing units follow the entity chosen here.
    connect(m_grdUg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (!atual.isValid() || (anterior.isValid() && atual.row() == anterior.row()))
                    return;
                auto& ug = _DMCONFIG->CdsUg;
                ug.setRecordNo(atual.row() + 1);
                const int empresa = ug.fieldByName("EMPRESA").asInt();
                modeloDe(m_grdUniExec)->recarregar();
                _DMCONFIG->selecionarUg(empresa);
                ug.setRecordNo(atual.row() + 1);
                modeloDe(m_grdUniExec)->recarregar();
            });
    auto* meio = new QHBoxLayout;
    meio->addWidget(gUg, 1);
    meio->addWidget(gUni, 1);
    l->addLayout(meio, 1);
    return p;
}

QWidget* TFrmConfig::criarPaginaDeducao()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    m_grdDed = criarGrade(QStringLiteral("grdDed"), _DMCONFIG->CdsDed,
                          {{QStringLiteral("CODRE_REF"), QStringLiteral("Receita KWEN")},
                           {QStringLiteral("NOMRE"), QStringLiteral("Descrição da Receita")},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                           {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                           {QStringLiteral("COD_TCE"), QStringLiteral("Código TCM (F2)")}});
    l->addWidget(m_grdDed);
    return p;
}

QWidget* TFrmConfig::criarPaginaExtra()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout;
    m_btnAutomatico = new QPushButton(QStringLiteral("&Configurar Automático"), p);
    m_btnAutomatico->setObjectName(QStringLiteral("btnConfigurarAutomatico"));
    m_btnAutomatico->setAutoDefault(false);
    barra->addWidget(m_btnAutomatico);
    barra->addSpacing(20);
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    barra->addWidget(criarListaEmpresa(0));
    barra->addStretch();
    l->addLayout(barra);
    connect(m_btnAutomatico, &QPushButton::clicked, this, &TFrmConfig::configurarAutomatico);

    m_splitter = new QSplitter(Qt::Vertical, p);
    m_pnlRepasse = new QWidget(m_splitter);
    m_pnlRepasse->setObjectName(QStringLiteral("pnlRepasse"));
    auto* lr = new QVBoxLayout(m_pnlRepasse);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(faixa(QStringLiteral("   Fichas de Repasses Financeiros"), m_pnlRepasse));
    m_grdRepasse = criarGrade(QStringLiteral("grdExtraRepasse"), _DMCONFIG->CdsExtraRepasse,
                              {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                               {QStringLiteral("EXTRA"), QStringLiteral("Ficha Extra")},
                               {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano PCASP")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                               {QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo Lançamento"), true},
                               {QStringLiteral("SUBTIPO_TCE"), QStringLiteral("SubTipo"), true},
                               {QStringLiteral("SEQ_TCE"), QStringLiteral("Desd.SubTipo"), true}});
    lr->addWidget(m_grdRepasse);
    auto* pnlExtra = new QWidget(m_splitter);
    auto* le = new QVBoxLayout(pnlExtra);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(faixa(QStringLiteral("   Fichas Extras"), pnlExtra));
    m_grdExtra = criarGrade(QStringLiteral("grdExtra"), _DMCONFIG->CdsExtra,
                            {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                             {QStringLiteral("EXTRA"), QStringLiteral("Ficha Extra")},
                             {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano PCASP")},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                             {QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo Lançamento (F2)")},
                             {QStringLiteral("SUBTIPO_TCE"), QStringLiteral("SubTipo (F3)"), true},
                             {QStringLiteral("SEQ_TCE"), QStringLiteral("Desd.SubTipo"), true}});
    le->addWidget(m_grdExtra);
    m_splitter->addWidget(m_pnlRepasse);
    m_splitter->addWidget(pnlExtra);
    l->addWidget(m_splitter, 1);
    return p;
}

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
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addSpacing(20);
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    barra->addWidget(criarListaEmpresa(1));
    barra->addStretch();
    l->addLayout(barra);

    m_paginasResp = new QTabWidget(p);
    auto* cadastro = new QWidget(m_paginasResp);
    auto* grade = new QGridLayout(cadastro);
    int linha = 0, coluna = 0;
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
        m_campos.emplace_back(campo, w);
    };
    auto edit = [cadastro](int maximo, bool maiusculas = true) {
        auto* e = new QLineEdit(cadastro);
        e->setMaxLength(maximo);
        if (maiusculas)
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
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
        c->addItem(QString());
        c->addItems(itens);
        return c;
    };
    auto* codigo = edit(10);
    codigo->setEnabled(false);
    adicionar(QStringLiteral("Código"), QStringLiteral("CODIGO"), codigo);
    auto* tipo = lista(kTiposResp);
    adicionar(QStringLiteral("Tipo de Responsável"), QStringLiteral("TIPO_RESP"), tipo, 2);
    auto* cpf = edit(14, false);
    cpf->setInputMask(QStringLiteral("999.999.999-99"));
    adicionar(QStringLiteral("CPF"), QStringLiteral("CPF"), cpf);
    adicionar(QStringLiteral("Nome"), QStringLiteral("NOME"), edit(60), 2);
    adicionar(QStringLiteral("Cargo"), QStringLiteral("CARGO"), edit(50), 2);
    adicionar(QStringLiteral("Dt. Inicio Cargo"), QStringLiteral("DATA_INICIO"), new TEvDateEdit(cadastro));
    adicionar(QStringLiteral("Dt. Fim Cargo"), QStringLiteral("DATA_FIM"), new TEvDateEdit(cadastro));
    adicionar(QStringLiteral("Escolaridade"), QStringLiteral("ESCOLARIDADE"), lista(kEscolaridades), 2);
    adicionar(QStringLiteral("Email"), QStringLiteral("EMAIL"), edit(50, false), 2);
    adicionar(QStringLiteral("CRC"), QStringLiteral("CRC"), edit(20));
    adicionar(QStringLiteral("UF CRC"), QStringLiteral("UF_CRC"), lista(kEstados));
    adicionar(QStringLiteral("OAB"), QStringLiteral("OAB"), edit(15));
    adicionar(QStringLiteral("UF OAB"), QStringLiteral("UFOAB"), lista(kEstados));
    auto* provimento = lista(kProvimentos);
    adicionar(QStringLiteral("Provimento"), QStringLiteral("PROVIMENTO"), provimento);
    auto* cnpj = edit(18);
    cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    adicionar(QStringLiteral("CNPJ Empresa Terceirazada"), QStringLiteral("CNPJ_EMPRESA_TERC"), cnpj);
    adicionar(QStringLiteral("Razão Social Empresa Terceirazada"), QStringLiteral("RAZAO_EMPRESA_TERC"), edit(80), 2);
    adicionar(QStringLiteral("Logradouro"), QStringLiteral("ENDERECO"), edit(50), 2);
    adicionar(QStringLiteral("Número"), QStringLiteral("NUMERO"), edit(4));
    adicionar(QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), edit(30));
    auto* cep = edit(8);
    cep->setInputMask(QStringLiteral("99999999;_"));
    adicionar(QStringLiteral("CEP Logradouro"), QStringLiteral("CEP"), cep);
    adicionar(QStringLiteral("Cidade Logradouro"), QStringLiteral("MUNICIPIO"), edit(60), 2);
    adicionar(QStringLiteral("UF Lograd."), QStringLiteral("ESTADO"), lista(kEstados));
    auto* ddd = edit(2);
    ddd->setInputMask(QStringLiteral("99;_"));
    adicionar(QStringLiteral("DDD"), QStringLiteral("DDDFONE"), ddd);
    auto* fone = edit(8);
    fone->setInputMask(QStringLiteral("99999999"));
    adicionar(QStringLiteral("Telefone"), QStringLiteral("FONE"), fone);
    adicionar(QString(), QStringLiteral("RESP_EMP"), new QCheckBox(QStringLiteral("Responsável Empenho"), cadastro));
    adicionar(QString(), QStringLiteral("RESP_LIQ"), new QCheckBox(QStringLiteral("Responsável Liquidação"), cadastro));
    adicionar(QString(), QStringLiteral("RESP_PAG"), new QCheckBox(QStringLiteral("Responsável Pagamento"), cadastro));
    grade->setRowStretch(linha * 2 + 2, 1);
    connect(tipo, &QComboBox::currentIndexChanged, this, &TFrmConfig::tipoRespMudou);
    connect(provimento, &QComboBox::currentIndexChanged, this, &TFrmConfig::provimentoMudou);

    m_grdResp = criarGrade(QStringLiteral("grdResp"), _DMCONFIG->CdsResp,
                           {{QStringLiteral("NOME"), QStringLiteral("Nome do Responsável")},
                            {QStringLiteral("TIPO_RESP"), QStringLiteral("Tipo Responsável")},
                            {QStringLiteral("CARGO"), QStringLiteral("Cargo")},
                            {QStringLiteral("RESP_EMP"), QStringLiteral("Resp.Emp.")},
                            {QStringLiteral("RESP_LIQ"), QStringLiteral("Resp.Liq.")},
                            {QStringLiteral("RESP_PAG"), QStringLiteral("Resp.Pag.")}});
    m_grdResp->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdResp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The long form scrolls inside its page rather than widening the window.
    m_paginasResp->addTab(quarv::janelas::comRolagem(cadastro, m_paginasResp), QStringLiteral("Cadastro"));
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
    connect(m_grdResp->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!m_edicao && i.isValid()) {
            modeloDe(m_grdResp)->posicionar(i.row());
            preencherFormulario();
        }
    });
    return p;
}

QWidget* TFrmConfig::criarPaginaResto()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    barra->addWidget(criarListaEmpresa(2));
    barra->addStretch();
    l->addLayout(barra);
    m_grdResto = criarGrade(QStringLiteral("grdResto"), _DMCONFIG->CdsResto,
                            {{QStringLiteral("NEMPG"), QStringLiteral("N.Empenho")},
                             {QStringLiteral("ANO_RESTO"), QStringLiteral("Ano Emp.")},
                             {QStringLiteral("CODLO_ANT"), QStringLiteral("Unidade")},
                             {QStringLiteral("CFPRO_ANT"), QStringLiteral("Funcional")},
                             {QStringLiteral("CATEC_ANT"), QStringLiteral("Categoria")},
                             {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                             {QStringLiteral("VADEM"), QStringLiteral("Valor Resto")},
                             {QStringLiteral("VAORIGINAL"), QStringLiteral("Valor Original"), true},
                             {QStringLiteral("CATEC_ANT2"), QStringLiteral("Categoria Original"), true}});
    l->addWidget(m_grdResto, 1);
    return p;
}

QWidget* TFrmConfig::criarPaginaLiquidacao()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    barra->addWidget(criarListaEmpresa(3));
    barra->addStretch();
    l->addLayout(barra);
    m_grdLiq = criarGrade(QStringLiteral("grdLiq"), _DMCONFIG->CdsLiq,
                          {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                           {QStringLiteral("NEMPG"), QStringLiteral("N.Empenho")},
                           {QStringLiteral("ANO_RESTO"), QStringLiteral("Ano Emp.")},
                           {QStringLiteral("NUMSUB"), QStringLiteral("N.Liq.")},
                           {QStringLiteral("DATAE"), QStringLiteral("Dt.Liquid.")},
                           {QStringLiteral("VENCI"), QStringLiteral("Dt.Venc.")},
                           {QStringLiteral("CODLO_ANT"), QStringLiteral("Unidade")},
                           {QStringLiteral("CFPRO_ANT"), QStringLiteral("Funcional")},
                           {QStringLiteral("CATEC_ANT"), QStringLiteral("Categoria")},
                           {QStringLiteral("VADEM"), QStringLiteral("Valor Resto")},
                           {QStringLiteral("VAORIGINAL"), QStringLiteral("Valor Original"), true},
                           {QStringLiteral("NUMSUB_TCE"), QStringLiteral("Nr. Liq TCM"), true}});
    l->addWidget(m_grdLiq, 1);
    return p;
}

// ---------------------------------------------------------------- showing

void TFrmConfig::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    if (e->spontaneous())
        return;
    setWindowTitle(TDM::CaptionForm());
    carregarDados();
}

void TFrmConfig::carregarDados()
{
    TDMConfig& d = *_DMCONFIG;
    for (QTableView* g : m_grades)
        modeloDe(g)->recarregar();
    d.abrirCliente();

    // The court's list of municipalities, when its file is in the table folder.
    if (DM) {
        const QString arquivo = QDir(CaminhoDB(QStringLiteral("TD"))).filePath(QStringLiteral("GO_MUNICIPIO_ORGAO.XML"));
        quarv::config::carregarMunicipiosTce(arquivo, DM->CdsMunTce);
    }
    m_cbMunicipio->clear();
    if (DM && DM->CdsMunTce.isActive()) {
        QStringList vistos;
        for (DM->CdsMunTce.first(); !DM->CdsMunTce.eof(); DM->CdsMunTce.next()) {
            const QString cod = DM->CdsMunTce.fieldByName("CodMunicipio").asString();
            if (vistos.contains(cod))
                continue;  // one row per organ: the municipality once
            vistos << cod;
            m_cbMunicipio->addItem(DM->CdsMunTce.fieldByName("Municipio").asString(), cod);
        }
    }
    if (!d.CdsCliente.isEmpty()) {
        d.CdsCliente.first();
        const int i = m_cbMunicipio->findData(d.CdsCliente.fieldByName("COD_MUNIC").asString());
        m_cbMunicipio->setCurrentIndex(i);
    }

    d.abrirUg();
    d.abrirDed();
    d.abrirResto();
    d.abrirLiq();
    d.abrirExtra();

    const TDMConfig::DadosCliente cliente = d.dadosCliente();
    const int empresaCliente = cliente.empresa;
    const bool repasse =
        quarv::config::ofereceRepasse(cliente.cgc, cliente.mexer, quarv::config::cnpjRepasseFinanceiro());
    if (repasse)
        d.abrirExtraRepasse();
    else
        d.CdsExtraRepasse.close();
    m_pnlRepasse->setVisible(repasse);

    d.abrirListaEmpresa();
    for (QComboBox* cb : m_cbEmpresa) {
        const QSignalBlocker b(cb);
        cb->clear();
        for (d.CdsListaEmpresa.first(); !d.CdsListaEmpresa.eof(); d.CdsListaEmpresa.next())
            cb->addItem(d.CdsListaEmpresa.fieldByName("NOME").asString(),
                        d.CdsListaEmpresa.fieldByName("EMPRESA").asInt());
        cb->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker b(m_cbEmpresa[1]);
        m_cbEmpresa[1]->setCurrentIndex(m_cbEmpresa[1]->findData(empresaCliente));
    }
    if (m_cbEmpresa[1]->currentIndex() >= 0)
        d.abrirResp(empresaCliente);

    for (QTableView* g : m_grades) {
        modeloDe(g)->recarregar();
        g->resizeColumnsToContents();
        // The name or description takes the room left; no title is cut.
        const int nome = [g, this] {
            for (const char* c : {"NOME", "DESCRICAO", "NOMRE"})
                if (const int i = modeloDe(g)->colunaDe(QLatin1String(c)); i >= 0)
                    return i;
            return -1;
        }();
        if (nome >= 0) {
            g->horizontalHeader()->setStretchLastSection(false);
            for (int c = 0; c < g->model()->columnCount(); ++c)
                g->horizontalHeader()->setSectionResizeMode(c, c == nome ? QHeaderView::Stretch
                                                                         : QHeaderView::ResizeToContents);
        } else {
            g->setProperty("ajustarColunas", true);
            ajustarColunas(g);
        }
    }
    if (!d.CdsUg.isEmpty())
        m_grdUg->setCurrentIndex(m_grdUg->model()->index(0, 2));
    estadoEdicao(false);
    m_paginas->setCurrentIndex(0);
    m_paginasResp->setCurrentIndex(1);
    if (m_grdResp->model()->rowCount() > 0)
        m_grdResp->setCurrentIndex(m_grdResp->model()->index(0, 0));
}

void TFrmConfig::recarregarGrades()
{
    for (QTableView* g : m_grades)
        modeloDe(g)->recarregar();
}

void TFrmConfig::filtrarEmpresa(int indice)
{
    QComboBox* cb = m_cbEmpresa[indice];
    if (cb->currentIndex() < 0)
        return;  // an empty choice changes nothing
    const int empresa = cb->currentData().toInt();
    TDMConfig& d = *_DMCONFIG;
    auto filtrar = [empresa, this](quarv::db::ClientDataSet& ds, QTableView* g) {
        modeloDe(g)->recarregar();
        if (!ds.isActive())
            return;
        ds.setFilter(QStringLiteral("EMPRESA = %1").arg(empresa));
        ds.setFiltered(true);
        modeloDe(g)->recarregar();
    };
    switch (indice) {
    case 0:
        filtrar(d.CdsExtra, m_grdExtra);
        filtrar(d.CdsExtraRepasse, m_grdRepasse);
        break;
    case 1:
        modeloDe(m_grdResp)->recarregar();
        d.abrirResp(empresa);
        modeloDe(m_grdResp)->recarregar();
        if (m_grdResp->model()->rowCount() > 0)
            m_grdResp->setCurrentIndex(m_grdResp->model()->index(0, 0));
        break;
    case 2:
        filtrar(d.CdsResto, m_grdResto);
        break;
    case 3:
        filtrar(d.CdsLiq, m_grdLiq);
        break;
    }
}

// ---------------------------------------------------------------- function keys

void TFrmConfig::ajustarColunas(QTableView* g)
{
    // A grid without a name column: every column at least as wide as its
    // values; the room left goes to the titles, shortened where it is short,
    // so that the last (green) columns stay in view on a small screen.
    const int colunas = g->model()->columnCount();
    const int largura = g->viewport()->width();
    if (colunas == 0 || largura <= 0)
        return;
    QHeaderView* titulos = g->horizontalHeader();
    std::vector<int> dados(static_cast<std::size_t>(colunas)), cheio(static_cast<std::size_t>(colunas));
    int soma = 0, falta = 0;
    for (int c = 0; c < colunas; ++c) {
        dados[std::size_t(c)] = std::max(static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c), 24);
        cheio[std::size_t(c)] = std::max(dados[std::size_t(c)], titulos->sectionSizeHint(c));
        soma += dados[std::size_t(c)];
        falta += cheio[std::size_t(c)] - dados[std::size_t(c)];
    }
    const int sobra = std::max(0, largura - soma);
    for (int c = 0; c < colunas; ++c) {
        const int deficit = cheio[std::size_t(c)] - dados[std::size_t(c)];
        const int extra = sobra >= falta ? deficit : (falta > 0 ? deficit * sobra / falta : 0);
        g->setColumnWidth(c, dados[std::size_t(c)] + extra);
    }
}

bool TFrmConfig::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && objeto->property("ajustarColunas").toBool()) {
        // Once the grid has laid out its viewport at the new size.
        if (auto* g = qobject_cast<QTableView*>(objeto))
            QMetaObject::invokeMethod(g, [this, g] { ajustarColunas(g); }, Qt::QueuedConnection);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (auto* g = qobject_cast<QTableView*>(objeto); g && (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3)) {
            teclaFuncao(g, k->key());
            return true;
        }
        // In the person's form Enter or Down goes to the next field, Up to the previous one.
        for (std::size_t i = 0; i < m_campos.size(); ++i) {
            if (m_campos[i].second != objeto)
                continue;
            const bool lista = qobject_cast<QComboBox*>(objeto) != nullptr;
            int passo = 0;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (!lista && k->key() == Qt::Key_Down))
                passo = 1;
            else if (!lista && k->key() == Qt::Key_Up)
                passo = -1;
            if (passo == 0)
                break;
            for (int j = int(i) + passo; j >= 0 && j < int(m_campos.size()); j += passo)
                if (m_campos[std::size_t(j)].second->isEnabled()) {
                    m_campos[std::size_t(j)].second->setFocus();
                    break;
                }
            return true;
        }
    }
    return TFrmBaseQUARV::eventFilter(objeto, evento);
}

void TFrmConfig::teclaFuncao(QTableView* grade, int tecla)
{
    TDMConfig& d = *_DMCONFIG;
    const QModelIndex atual = grade->currentIndex();
    auto escolherTipo = [this](const QString& tipo) -> QString {
        TFrmPesqTipos f(this, &_DMCONFIG->conexao());
        f.tipo = tipo;
        if (f.exec() != QDialog::Accepted)
            return {};
        return f.valor(QStringLiteral("codigo")).trimmed();
    };
    auto gravar = [&](quarv::db::ClientDataSet& ds, const QString& campo, const Value& valor) {
        if (!atual.isValid())
            return;
        modeloDe(grade)->posicionar(atual.row());
        d.alterar(ds, campo, valor);
        modeloDe(grade)->recarregar();
        grade->setCurrentIndex(atual);
    };

    if (grade == m_grdUniExec && tecla == Qt::Key_F3) {
        if (!atual.isValid())
            return;
        const QString codigo = escolherTipo(QStringLiteral("04"));
        if (!codigo.isEmpty())
            gravar(d.CdsUniExec, QStringLiteral("CODTCE"), codigo);
    } else if (grade == m_grdDed && tecla == Qt::Key_F2) {
        if (!atual.isValid())
            return;
        TFrmLocRecFundeb f(this);
        if (f.exec() != QDialog::Accepted)
            return;
        const QString codre = f.valor(QStringLiteral("CODRE"));
        modeloDe(grade)->posicionar(atual.row());
        try {
            if (!d.alterar(d.CdsDed, QStringLiteral("COD_TCE"), codre) || d.CdsDed.changeCount() > 0)
                TMensagensFactory::Info(QStringLiteral("Erro ao Efetuar a correlação da Dedução do FUNDEB!!!"));
        } catch (const std::exception& e) {
            TMensagensFactory::Erro(QStringLiteral("Erro ao Efetuar a correlação da Dedução do FUNDEB!!!\r")
                                    + quarv::textoErro(e));
        }
        modeloDe(grade)->recarregar();
        grade->setCurrentIndex(atual);
    } else if (grade == m_grdExtra && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
        if (!atual.isValid())
            return;
        modeloDe(grade)->posicionar(atual.row());
        const QString balco = d.CdsExtra.fieldByName("BALCO_TCE").asString();
        if (tecla == Qt::Key_F2) {
            const QString codigo = escolherTipo(balco.left(7) == QLatin1String("2188101") ? QStringLiteral("01")
                                                                                          : QStringLiteral("03"));
            if (!codigo.isEmpty())
                gravar(d.CdsExtra, QStringLiteral("TIPO_TCE"), Value(std::int64_t(codigo.toLongLong())));
        } else if (balco.left(6) == QLatin1String("218810")) {
            const QString codigo = escolherTipo(QStringLiteral("02"));
            if (!codigo.isEmpty())
                gravar(d.CdsExtra, QStringLiteral("SUBTIPO_TCE"), Value(std::int64_t(codigo.toLongLong())));
        } else {
            TMensagensFactory::Warning(QStringLiteral("Esta opção é permitida apenas para Extra com Plano de Rerivi "
                                                      "218810xx ou Extras de Repasse Financeiro."));
        }
    }
}

// ---------------------------------------------------------------- automatic configuration

void TFrmConfig::configurarAutomatico()
{
    setUpdatesEnabled(false);
    for (QTableView* g : {m_grdExtra, m_grdRepasse})
        modeloDe(g)->recarregar();
    const TDMConfig::ResultadoAutomatico r = _DMCONFIG->configurarAutomatico();
    for (QTableView* g : {m_grdExtra, m_grdRepasse}) {
        modeloDe(g)->recarregar();
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
    }
    setUpdatesEnabled(true);
    QApplication::processEvents();
    if (r.ok)
        TMensagensFactory::Info(QStringLiteral("Configuração Automática efetuada com sucesso!!!"));
    else
        TMensagensFactory::Erro(r.mensagem);
}

// ---------------------------------------------------------------- responsible persons

QWidget* TFrmConfig::campoResp(const QString& coluna) const
{
    for (const auto& [c, w] : m_campos)
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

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
        tipoRespMudou();
        provimentoMudou();
    }
}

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
    if (auto* d = qobject_cast<TEvDateEdit*>(w))
        return d->DateValue().isValid() ? d->DateValue().toString(QStringLiteral("dd/MM/yyyy")) : QString();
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
            const QSignalBlocker b(cb);
            if (c == QLatin1String("ESCOLARIDADE"))
                cb->setCurrentIndex(f.isNull() ? 0 : std::clamp(f.asInt(), 0, int(kEscolaridades.size())));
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
    const bool gestor = tipo == kTiposResp[0] || tipo == kTiposResp[1];
    auto* prov = qobject_cast<QComboBox*>(campoResp(QStringLiteral("PROVIMENTO")));
    if (gestor)
        prov->setCurrentIndex(0);
    prov->setEnabled(!gestor);
    campoResp(QStringLiteral("CNPJ_EMPRESA_TERC"))->setEnabled(!gestor);
    campoResp(QStringLiteral("RAZAO_EMPRESA_TERC"))->setEnabled(!gestor);
    if (!gestor)
        provimentoMudou();
}

void TFrmConfig::provimentoMudou()
{
    if (!m_edicao)
        return;
    const bool pj = textoCampo(QStringLiteral("PROVIMENTO")) == kProvimentos[3];
    for (const char* c : {"CNPJ_EMPRESA_TERC", "RAZAO_EMPRESA_TERC"}) {
        QWidget* w = campoResp(QLatin1String(c));
        w->setEnabled(pj);
        if (!pj)
            qobject_cast<QLineEdit*>(w)->clear();
    }
}

void TFrmConfig::inserirResponsavel()
{
    if (m_cbEmpresa[1]->currentIndex() < 0 || !_DMCONFIG->CdsResp.isActive())
        return;
    m_novo = true;
    m_codigoEditado = 0;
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
    modeloDe(m_grdResp)->posicionar(i.row());
    m_novo = false;
    m_codigoEditado = ds.fieldByName("CODIGO").asInt();
    preencherFormulario();
    estadoEdicao(true);
    m_paginasResp->setCurrentIndex(0);
    focar(QStringLiteral("TIPO_RESP"));
}

bool TFrmConfig::copiarFormularioParaLinha()
{
    auto& ds = _DMCONFIG->CdsResp;
    if (m_novo) {
        ds.append();
        ds.fieldByName("EMPRESA").setValue(std::int64_t(m_cbEmpresa[1]->currentData().toInt()));
        ds.fieldByName("CODIGO").setValue(std::int64_t(_DMCONFIG->proximoCodigoResponsavel()));
    } else {
        bool achou = false;
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName("CODIGO").asInt() == m_codigoEditado) {
                achou = true;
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
        Value v = quarv::db::Null{};
        if (c == QLatin1String("ESCOLARIDADE")) {
            const int n = qobject_cast<QComboBox*>(w)->currentIndex();
            if (n > 0)
                v = std::int64_t(n);
        } else if (c == QLatin1String("DATA_INICIO") || c == QLatin1String("DATA_FIM")) {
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
    static const Obrigatorio kComuns[] = {
        {"TIPO_RESP", "Campo \"Tipo de Responsável\" Obrigatório!!!"},
        {"CPF", "Campo \"CPF do Responsável\" Obrigatório!!!"},
        {"NOME", "Campo \"Nome do Responsável\" Obrigatório!!!"},
        {"CARGO", "Campo \"Cargo do Responsável\" Obrigatório!!!"},
        {"DATA_INICIO", "Campo \"Data de Inicio no Cargo\" Obrigatório!!!"},
        {"DATA_FIM", "Campo \"Data Final no Cargo\" Obrigatório!!!"},
        {"ESCOLARIDADE", "Campo \"Escolaridade\" Obrigatório!!!"},
        {"EMAIL", "Campo \"Email do Responsável\" Obrigatório!!!"}};
    static const Obrigatorio kEndereco[] = {{"ENDERECO", "Campo \"Logradouro\" Obrigatório!!!"},
                                            {"NUMERO", "Campo \"Número do Logradouro\" Obrigatório!!!"},
                                            {"BAIRRO", "Campo \"Bairro\" Obrigatório!!!"},
                                            {"CEP", "Campo \"CEP\" Obrigatório!!!"},
                                            {"MUNICIPIO", "Campo \"Cidade\" Obrigatório!!!"},
                                            {"ESTADO", "Campo \"UF do Logradouro\" Obrigatório!!!"},
                                            {"DDDFONE", "Campo \"DDD do Telefone\" Obrigatório!!!"},
                                            {"FONE", "Campo \"Telefone\" Obrigatório!!!"}};
    auto falta = [this](const Obrigatorio& o) {
        if (!textoCampo(QLatin1String(o.coluna)).isEmpty())
            return false;
        TMensagensFactory::Info(QString::fromUtf8(o.mensagem));
        focar(QLatin1String(o.coluna));
        return true;
    };
    for (const Obrigatorio& o : kComuns)
        if (falta(o))
            return;
    const QString tipo = textoCampo(QStringLiteral("TIPO_RESP"));
    if (tipo.startsWith(u'4')) {
        if (falta({"CRC", "Campo \"CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"})
            || falta({"UF_CRC", "Campo \"UF do CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"}))
            return;
    }
    if (tipo.startsWith(u'6')) {
        if (falta({"OAB", "Campo \"OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"})
            || falta({"UFOAB", "Campo \"UF da OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"}))
            return;
    }
    if (textoCampo(QStringLiteral("PROVIMENTO")).startsWith(u'4')) {
        if (falta({"CNPJ_EMPRESA_TERC", "Campo \"CNPJ Empresa Terceirizada\" Obrigatório!!!"})
            || falta({"RAZAO_EMPRESA_TERC", "Campo \"Razão Empresa Terceirizada\" Obrigatório!!!"}))
            return;
    }
    for (const Obrigatorio& o : kEndereco)
        if (falta(o))
            return;

    auto& ds = _DMCONFIG->CdsResp;
    modeloDe(m_grdResp)->recarregar();
    QString erro;
    bool gravado = false;
    try {
        gravado = copiarFormularioParaLinha() && _DMCONFIG->gravarResponsaveis(&erro);
    } catch (const std::exception& e) {
        erro = quarv::textoErro(e);
    }
    if (!gravado) {
        // Nothing stored: the row goes back as read, the form keeps what was typed.
        if (ds.state() != DataSet::State::Browse)
            ds.cancel();
        ds.cancelUpdates();
        modeloDe(m_grdResp)->recarregar();
        if (!erro.isEmpty())
            TMensagensFactory::Erro(QStringLiteral("Erro ao Gravar!!!\rErro: ") + erro);
        return;
    }
    const int codigo = ds.fieldByName("CODIGO").asInt();
    modeloDe(m_grdResp)->recarregar();
    estadoEdicao(false);
    m_paginasResp->setCurrentIndex(1);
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
        if (ds.state() != DataSet::State::Browse)
            ds.cancel();
        ds.cancelUpdates();
    }
    estadoEdicao(false);
    m_paginasResp->setCurrentIndex(1);
    modeloDe(m_grdResp)->recarregar();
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
    ds.setRecordNo(i.row() + 1);
    QString erro;
    bool gravado = false;
    try {
        ds.deleteRecord();
        gravado = _DMCONFIG->gravarResponsaveis(&erro);
    } catch (const std::exception& e) {
        erro = quarv::textoErro(e);
    }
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

// ---------------------------------------------------------------- closing

void TFrmConfig::postarPendentes()
{
    // A code still being typed in a grid is committed by the editor's closing;
    // the datasets themselves hold no edit between two actions.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
}

void TFrmConfig::reject()
{
    if (m_edicao)
        return;  // Esc while a person is being edited: "Cancela&r" first
    postarPendentes();
    TFrmBaseQUARV::reject();
}

void TFrmConfig::closeEvent(QCloseEvent* e)
{
    postarPendentes();
    TFrmBaseQUARV::closeEvent(e);
}

void registrarJanelasConfiguracao()
{
    TRegistroFormularios::registrar(QStringLiteral("btnEntidades"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmConfig(dono); });
}
