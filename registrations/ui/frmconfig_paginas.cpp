// The configuration window's pages of grids: the entities, units and
// municipality, the deduction revenues, the extra-budget and transfer
// accounts, the restos a pagar and their liquidations.

#include "registrations/ui/frmconfig.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using quarv::db::Value;

// ---------------------------------------------------------------- the pages of grids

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
    // activated is emitted for the user's choice and not for setCurrentIndex, so the selection
    // made by carregarDados does not store the code again.
    connect(m_cbMunicipio, &QComboBox::activated, this, [this] {
        auto& cli = _DMCONFIG->CdsCliente;
        if (!cli.isActive() || cli.isEmpty())
            return;
        // The first row stands for the client, the same row carregarDados reads to preselect the
        // municipality.
        cli.first();
        // The list keeps the code as text and the column receives a number: the item data "52" is
        // stored as 52.
        _DMCONFIG->alterar(cli, QStringLiteral("COD_MUNIC"), Value(m_cbMunicipio->currentData().toString().toInt()));
    });

    auto* gUni = new QGroupBox(QStringLiteral("Classificação de Unidades Executoras"), p);
    auto* lu = new QVBoxLayout(gUni);
    m_grdUniExec = criarGrade(QStringLiteral("grdUniExec"), _DMCONFIG->CdsUniExec,
                              {{QStringLiteral("CODLO"), QStringLiteral("Unid.Executora")},
                               {QStringLiteral("NOME"), QStringLiteral("Nome")},
                               {QStringLiteral("CODAUDESP"), QStringLiteral("Cod.TCM"), true},
                               {QStringLiteral("CODTCE"), QStringLiteral("Tipo Unidade (F3)"), true}});
    // criarGrade makes the window the grid's parent; adding it to this layout moves it into the
    // group box, so it is shown, hidden and resized with it.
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
                // An invalid index means that no row is current any more, as after a model reset.
                // Moving between cells of one row keeps the entity, so its units need not be
                // loaded again.
                if (!atual.isValid() || (anterior.isValid() && atual.row() == anterior.row()))
                    return;
                auto& ug = _DMCONFIG->CdsUg;
                // Records count from 1 and model rows from 0: the third line of the grid is row 2
                // and record 3.
                ug.setRecordNo(atual.row() + 1);
                const int empresa = ug.fieldByName("EMPRESA").asInt();
                // The units' model is reloaded on both sides of selecionarUg, so the grid does not
                // go on showing rows of the previous entity once the dataset has changed.
                modeloDe(m_grdUniExec)->recarregar();
                _DMCONFIG->selecionarUg(empresa);
                // Puts the entity dataset back on the chosen row, wherever selecionarUg left it,
                // so that it agrees with the grid's current line.
                ug.setRecordNo(atual.row() + 1);
                modeloDe(m_grdUniExec)->recarregar();
            });
    auto* meio = new QHBoxLayout;
    // The entities stand to the left of the units that depend on them, although their group is
    // created second; equal stretch factors share the width between the two.
    meio->addWidget(gUg, 1);
    meio->addWidget(gUni, 1);
    l->addLayout(meio, 1);
    return p;
}

QWidget* TFrmConfig::criarPaginaDeducao()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    // This grid has neither NOME nor DESCRICAO, so carregarDados picks NOMRE as the column that
    // takes the spare width.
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
    // Without this, Enter in another field of the dialog could start the automatic configuration.
    m_btnAutomatico->setAutoDefault(false);
    barra->addWidget(m_btnAutomatico);
    barra->addSpacing(20);
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    // List 0 filters both grids of this page, the transfers as well as the extra accounts, by the
    // same entity.
    barra->addWidget(criarListaEmpresa(0));
    barra->addStretch();
    l->addLayout(barra);
    connect(m_btnAutomatico, &QPushButton::clicked, this, &TFrmConfig::configurarAutomatico);

    m_splitter = new QSplitter(Qt::Vertical, p);
    // The transfers get a panel of their own so that carregarDados can show or hide band and grid
    // together, depending on whether the client is offered transfers.
    m_pnlRepasse = new QWidget(m_splitter);
    m_pnlRepasse->setObjectName(QStringLiteral("pnlRepasse"));
    auto* lr = new QVBoxLayout(m_pnlRepasse);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(faixa(QStringLiteral("   Fichas de Repasses Financeiros"), m_pnlRepasse));
    // Has the same columns as grdExtra below, bound to a separate dataset. TIPO_TCE passes the
    // third value here but not there, where the title names F2 instead.
    m_grdRepasse = criarGrade(QStringLiteral("grdExtraRepasse"), _DMCONFIG->CdsExtraRepasse,
                              {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                               {QStringLiteral("EXTRA"), QStringLiteral("Ficha Extra")},
                               {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano PCASP")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                               {QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo Lançamento"), true},
                               {QStringLiteral("SUBTIPO_TCE"), QStringLiteral("SubTipo"), true},
                               {QStringLiteral("SEQ_TCE"), QStringLiteral("Desd.SubTipo"), true}});
    // The layout moves the grid from the window into the panel; otherwise hiding the panel would
    // leave the grid visible.
    lr->addWidget(m_grdRepasse);
    auto* pnlExtra = new QWidget(m_splitter);
    auto* le = new QVBoxLayout(pnlExtra);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(faixa(QStringLiteral("   Fichas Extras"), pnlExtra));
    // This dataset is opened on each loading, whereas the one for transfers may stay closed.
    // DESCRICAO is the column that stretches in both grids.
    m_grdExtra = criarGrade(QStringLiteral("grdExtra"), _DMCONFIG->CdsExtra,
                            {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                             {QStringLiteral("EXTRA"), QStringLiteral("Ficha Extra")},
                             {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano PCASP")},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                             {QStringLiteral("TIPO_TCE"), QStringLiteral("Tipo Lançamento (F2)")},
                             {QStringLiteral("SUBTIPO_TCE"), QStringLiteral("SubTipo (F3)"), true},
                             {QStringLiteral("SEQ_TCE"), QStringLiteral("Desd.SubTipo"), true}});
    le->addWidget(m_grdExtra);
    // The order of these two calls puts the transfers above the extra accounts. When the upper
    // panel is hidden, the splitter gives its whole height to the lower one.
    m_splitter->addWidget(m_pnlRepasse);
    m_splitter->addWidget(pnlExtra);
    l->addWidget(m_splitter, 1);
    return p;
}

QWidget* TFrmConfig::criarPaginaResto()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Unidade Gestora"), p));
    // List 2 filters grdResto on EMPRESA. The grid has no such column, but the filter works on the
    // dataset, so the field must be among those that CdsResto reads.
    barra->addWidget(criarListaEmpresa(2));
    barra->addStretch();
    l->addLayout(barra);
    // No NOME, DESCRICAO or NOMRE here, so carregarDados leaves the widths to ajustarColunas
    // instead of stretching one column. VAORIGINAL and CATEC_ANT2 sit beside the current value and
    // category, which have columns of their own.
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
    // List 3 filters grdLiq. It starts without a choice, and filtrarEmpresa does nothing until an
    // entity is picked.
    barra->addWidget(criarListaEmpresa(3));
    barra->addStretch();
    l->addLayout(barra);
    // One commitment may fill several lines, told apart by NUMSUB. The number for the TCM has its
    // own column, NUMSUB_TCE, so entering it leaves NUMSUB as it was. The column names are those
    // of CdsLiq, and the model hands them to alterar when a cell changes.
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
