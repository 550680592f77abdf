/*
 * Builds the configuration window and keeps its grids, entity lists and datasets in step. The
 * constructor creates the data module first and then the tab pages, since each grid is bound to
 * one of that module's datasets. Showing the window runs carregarDados, which opens the datasets,
 * fills the lists and selects the first rows; after that, choosing an entity in a list filters or
 * reopens the datasets of its page. A cell edited in a grid goes through its model to the data
 * module at once, while m_edicao marks a person being edited and makes reject refuse to close.
 */
#include "registrations/ui/frmconfig.h"

#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/ui/registroformularios.h"
#include "app/ui/molduras.h"
#include "platform/db/connection.h"
#include "registrations/ajustesconfiguracao.h"

#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using quarv::db::Value;

QLabel* TFrmConfig::faixa(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

TFrmConfig::TFrmConfig(QWidget* parent, quarv::db::Connection* conexao) : TFrmBaseQUARV(parent)
{
    setObjectName(QStringLiteral("FrmConfig"));
    setModal(true);
    // The court codes are typed into the grids.
    setGradesEditaveis(true);
    quarv::janelas::dimensionar(this, QSize(1180, 720));
    // Must exist before the pages are built, because criarGrade takes references to its datasets.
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
    // Keeps Enter, pressed in a field of the dialog, from clicking this button.
    m_btnSair->setAutoDefault(false);
    rodape->addStretch();
    rodape->addWidget(m_btnSair);
    raiz->addLayout(rodape);
    // reject is virtual, so the click reaches the override below and obeys the same m_edicao check
    // as Esc.
    connect(m_btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Members, _DMCONFIG among them, are destroyed before the QWidget base deletes its child widgets,
// so the grids outlive the datasets for a moment.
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
    // The model calls this with a column and its new value and gets alterar's result back. The
    // captured reference holds because the datasets passed in belong to _DMCONFIG.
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
    // carregarDados, estadoEdicao and the destructor walk this list; a grid missing from it would
    // be neither refreshed, locked nor detached.
    m_grades.push_back(g);
    return g;
}

// Callers use the result unchecked, so the grid must come from criarGrade and still have its
// model; another kind of model gives nullptr.
ModeloDataSet* TFrmConfig::modeloDe(QTableView* grade) const { return qobject_cast<ModeloDataSet*>(grade->model()); }

// The index ties the list to its page: 0 extra-budget accounts, 1 responsible persons, 2 restos a
// pagar, 3 their liquidations. Object names count from one, so index 0 becomes cbEmpresa1.
QComboBox* TFrmConfig::criarListaEmpresa(int indice)
{
    auto* cb = new QComboBox(this);
    cb->setObjectName(QStringLiteral("cbEmpresa%1").arg(indice + 1));
    cb->setMinimumWidth(380);
    m_cbEmpresa[indice] = cb;
    connect(cb, &QComboBox::currentIndexChanged, this, [this, indice] { filtrarEmpresa(indice); });
    return cb;
}

// ---------------------------------------------------------------- showing

void TFrmConfig::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; loading again then would reset the tabs and selections.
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
    // Only a choice by the user emits activated, the signal that stores the code, so clearing,
    // filling and selecting here write nothing back.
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
        // A code that is not in the list gives -1, which leaves the list without a choice.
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
    // Closing the dataset when transfers are not offered also makes filtrarEmpresa leave it
    // unfiltered, since that checks isActive.
    if (repasse)
        d.abrirExtraRepasse();
    else
        d.CdsExtraRepasse.close();
    m_pnlRepasse->setVisible(repasse);

    d.abrirListaEmpresa();
    for (QComboBox* cb : m_cbEmpresa) {
        // The first item added to an empty list becomes current and would emit
        // currentIndexChanged, running filtrarEmpresa in the middle of the loading.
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
    // With the signal blocked, filtrarEmpresa did not run, so the persons are opened here. A
    // client entity missing from the list leaves index -1 and opens nothing.
    if (m_cbEmpresa[1]->currentIndex() >= 0)
        d.abrirResp(empresaCliente);

    for (QTableView* g : m_grades) {
        modeloDe(g)->recarregar();
        g->resizeColumnsToContents();
        // The name or description takes the room left; no title is cut.
        const int nome = [g, this] {
            // The first name found wins. grdDed has only NOMRE of the three; grdResto and grdLiq
            // have none and end with -1.
            for (const char* c : {"NOME", "DESCRICAO", "NOMRE"})
                if (const int i = modeloDe(g)->colunaDe(QLatin1String(c)); i >= 0)
                    return i;
            return -1;
        }();
        if (nome >= 0) {
            // Undoes the setting of criarGrade, so that the last column does not compete with the
            // name column for the spare width.
            g->horizontalHeader()->setStretchLastSection(false);
            for (int c = 0; c < g->model()->columnCount(); ++c)
                g->horizontalHeader()->setSectionResizeMode(c, c == nome ? QHeaderView::Stretch
                                                                         : QHeaderView::ResizeToContents);
        } else {
            g->setProperty("ajustarColunas", true);
            ajustarColunas(g);
        }
    }
    // Column 2 is CODAUDESP. The change of row also runs the handler set in criarPaginaGeral,
    // which loads the executing units of the first entity.
    if (!d.CdsUg.isEmpty())
        m_grdUg->setCurrentIndex(m_grdUg->model()->index(0, 2));
    // Comes before the first person is selected, because the row handler fills the form only
    // outside edit mode.
    estadoEdicao(false);
    m_paginas->setCurrentIndex(0);
    m_paginasResp->setCurrentIndex(1);
    if (m_grdResp->model()->rowCount() > 0)
        m_grdResp->setCurrentIndex(m_grdResp->model()->index(0, 0));
}

void TFrmConfig::filtrarEmpresa(int indice)
{
    QComboBox* cb = m_cbEmpresa[indice];
    if (cb->currentIndex() < 0)
        return;  // an empty choice changes nothing
    const int empresa = cb->currentData().toInt();
    TDMConfig& d = *_DMCONFIG;
    // The model is reloaded before and after the filter changes, so the grid shows the rows that
    // remain. A closed dataset stops after the first reload.
    auto filtrar = [empresa, this](quarv::db::ClientDataSet& ds, QTableView* g) {
        modeloDe(g)->recarregar();
        if (!ds.isActive())
            return;
        // Entity 3, for example, gives the filter EMPRESA = 3.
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
        // Persons are not filtered in memory like the other pages: the dataset is opened again for
        // the chosen entity.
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
    // Has to run while the window is still open, so that the cell editor can hand its value to the
    // model.
    postarPendentes();
    TFrmBaseQUARV::reject();
}

void TFrmConfig::closeEvent(QCloseEvent* e)
{
    // The title bar's close button arrives here first, so a cell being typed needs the same commit
    // as in reject.
    postarPendentes();
    TFrmBaseQUARV::closeEvent(e);
}

void registrarJanelasConfiguracao()
{
    // The window is created when the callback runs, with the caller's widget as its parent and the
    // default null connection.
    TRegistroFormularios::registrar(QStringLiteral("btnEntidades"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmConfig(dono); });
}
