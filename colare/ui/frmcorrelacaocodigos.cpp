/*
 * Shows one code table in an editable grid over a client dataset and lets the user fill in the
 * court's code by typing or from a side panel. The constructor links the dataset to the table,
 * builds the widgets and opens the data last; F2 in the grid opens the panel, and selecionar
 * writes the chosen code into the current row. Edits stay in m_cds until a derived class's salvar
 * calls aplicar. The model reads m_cds directly, so it has to be reloaded around every open or
 * close and must be gone before the dataset is.
 */
#include "colare/ui/frmcorrelacaocodigos.h"

#include "app/apperror.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "platform/db/dberror.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The configuration is moved into m_cfg, so the body must read m_cfg and not the emptied
// parameter.
TFrmCorrelacaoCodigos::TFrmCorrelacaoCodigos(Configuracao cfg, quarv::db::Connection* conexao, QWidget* parent)
    : TFrmBaseQUARV(parent), m_cfg(std::move(cfg))
{
    setWindowTitle(m_cfg.titulo);
    resize(1000, 560);
    // The court's codes are typed into the grid too.
    setGradesEditaveis(true);

    // Without a given connection and without DM this sets null, and abrirDados at the end of the
    // constructor then throws an AppError.
    m_cds.setConnection(conexao ? conexao : (DM ? &DM->Conexao : nullptr));
    quarv::colare::ligarTabelaCodigos(m_cds, m_cfg.tabela);
    m_cds.setReconcileHook([](const quarv::db::PendingChange&, const quarv::db::DbError& e) { Tratar_Erro(e); });

    auto* raiz = new QVBoxLayout(this);
    m_faixa = new QLabel(m_cfg.faixa, this);
    m_faixa->setObjectName(QStringLiteral("lblFaixa"));
    QFont f = m_faixa->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_faixa->setFont(f);
    m_faixa->setMinimumHeight(32);
    raiz->addWidget(m_faixa);

    m_modelo = new ModeloDataSet(m_cds, m_cfg.colunas, this);
    m_modelo->setDestacarEditaveis(false);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("grdCorrelacao"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_grade->setWordWrap(false);
    // The name column takes the room; code and court-code columns fit their content.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        m_grade->horizontalHeader()->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch
                                                                    : QHeaderView::ResizeToContents);
    // The filter sees keys before the grid does. F2 is also the usual edit key covered by
    // EditKeyPressed, so without the filter it would open the cell editor instead of the panel.
    m_grade->installEventFilter(this);

    // With a group caption the grid is placed inside a group box, which becomes its parent, and
    // the box goes into the row in its place.
    QWidget* centro = m_grade;
    if (!m_cfg.grupo.isEmpty()) {
        auto* grupo = new QGroupBox(m_cfg.grupo, this);
        auto* lg = new QVBoxLayout(grupo);
        lg->addWidget(m_grade);
        centro = grupo;
    }
    auto* meio = new QHBoxLayout;
    meio->addWidget(centro, 1);

    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("pnlCodigos"));
    auto* lp = new QVBoxLayout(m_painel);
    m_lista = new QListWidget(m_painel);
    m_lista->setObjectName(QStringLiteral("lstCodigos"));
    m_lista->addItems(m_cfg.codigos);
    m_lista->setMinimumWidth(360);
    lp->addWidget(m_lista);
    auto* lbp = new QHBoxLayout;
    m_btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), m_painel);
    m_btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), m_painel);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    lbp->addStretch();
    lbp->addWidget(m_btnSelecionar);
    lbp->addWidget(m_btnCancelar);
    lp->addLayout(lbp);
    m_painel->hide();
    meio->addWidget(m_painel);
    raiz->addLayout(meio, 1);

    auto* rodape = new QHBoxLayout;
    m_btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    m_btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addStretch();
    rodape->addWidget(m_btnSalvar);
    rodape->addWidget(m_btnFechar);
    raiz->addLayout(rodape);

    connect(m_btnSelecionar, &QPushButton::clicked, this, &TFrmCorrelacaoCodigos::selecionar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmCorrelacaoCodigos::cancelarSelecao);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { selecionar(); });
    // salvar is pure virtual here and is resolved at the click, when the derived object is
    // complete. "Fechar" is left unconnected in this class; the derived window decides what it
    // does.
    connect(m_btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });

    abrirDados();
}

TFrmCorrelacaoCodigos::~TFrmCorrelacaoCodigos()
{
    // The grid outlives this class's members (the dialog hides its children
    // when it goes): it must not read the dataset after it is gone.
    m_grade->setModel(nullptr);
    // The model is a child of the window and would otherwise be deleted by the QObject base, after
    // m_cds. Deleting it here also takes it off the child list, so it is not deleted twice.
    delete m_modelo;
    m_modelo = nullptr;
}

void TFrmCorrelacaoCodigos::abrirDados()
{
    if (!m_cds.connection())
        throw quarv::AppError(QStringLiteral("Módulo de dados não criado"));
    m_modelo->recarregar();  // the view lets go of the rows before they change
    m_cds.open();
    m_modelo->recarregar();
    // Puts the cursor on a row at once, since selecionar does nothing while the grid has no
    // current row.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TFrmCorrelacaoCodigos::fecharDados()
{
    m_cds.close();
    m_modelo->recarregar();
}

void TFrmCorrelacaoCodigos::mostrarPainel()
{
    m_painel->show();
    m_lista->setFocus();
}

// The code is the list position plus one: the third entry is row 2 and writes "3". An entry can be
// current without being selected, for instance when the list merely receives focus, hence the
// isSelected test. The panel closes whether or not something was written.
void TFrmCorrelacaoCodigos::selecionar()
{
    const int escolhido = m_lista->currentRow();
    const QListWidgetItem* item = m_lista->currentItem();
    const int linha = m_grade->currentIndex().row();
    if (escolhido >= 0 && item && item->isSelected() && linha >= 0)
        m_modelo->gravar(linha, quarv::colare::campoCodigoTce(m_cfg.tabela), QString::number(escolhido + 1));
    m_painel->hide();
    m_grade->setFocus();
}

void TFrmCorrelacaoCodigos::cancelarSelecao()
{
    m_painel->hide();
    m_grade->setFocus();
}

// A row still being edited is posted first so that it counts as a change. With no changes the
// result is 0 without going to the database, so callers cannot tell "nothing to do" from "all
// saved".
int TFrmCorrelacaoCodigos::aplicar()
{
    if (m_cds.state() != quarv::db::DataSet::State::Browse)
        m_cds.post();
    if (m_cds.changeCount() == 0)
        return 0;
    return m_cds.applyUpdates();
}

bool TFrmCorrelacaoCodigos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // isHidden looks at the panel's own flag, not at whether its window is on screen. With the
        // panel already open, F2 is not intercepted and takes its normal way.
        if (k->key() == Qt::Key_F2 && m_painel->isHidden()) {
            mostrarPainel();
            return true;
        }
    }
    return TFrmBaseQUARV::eventFilter(objeto, evento);
}

void TFrmCorrelacaoCodigos::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    // Spontaneous events come from the window system, such as restoring a minimised window. They
    // are skipped so that the table is not reread in the middle of the user's edits.
    if (m_cfg.reabrirAoMostrar && !e->spontaneous()) {
        m_cds.close();
        abrirDados();
    }
}

void TFrmCorrelacaoCodigos::hideEvent(QHideEvent* e)
{
    TFrmBaseQUARV::hideEvent(e);
    // Same test as in showEvent: minimising keeps the dataset open, hiding from the program closes
    // it, and the next showing opens it again.
    if (m_cfg.reabrirAoMostrar && !e->spontaneous())
        fecharDados();
}
