/*
 * Common ground of the search dialogs: a dataset shown in a table through a model and a sorting
 * proxy, with buttons to confirm and cancel. A derived form sets its columns, fills or opens m_cds
 * and calls recarregarLista. On confirmation the highlighted row is mapped back to the dataset,
 * which is left on that record for the caller to read. The dataset and the highlight are separate
 * positions, and sincronizar joins them.
 */
#include "registrations/ui/frmpesquisabase.h"

#include "app/tdm.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisaBase::TFrmPesquisaBase(const QString& tituloFaixa, quarv::db::Connection* conexao, QWidget* parent)
    : TFrmBaseQUARV(parent)
{
    setModal(true);
    resize(760, 480);
    // A null connection falls back to the one of the data module, or stays null when there is no
    // data module either.
    m_cds.setConnection(conexao ? conexao : (DM ? &DM->Conexao : nullptr));

    auto* raiz = new QVBoxLayout(this);
    m_titulo = new QLabel(tituloFaixa, this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = m_titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_titulo->setFont(f);
    m_titulo->setMinimumHeight(30);
    raiz->addWidget(m_titulo);

    m_superior = new QVBoxLayout;
    raiz->addLayout(m_superior);

    // Starts with no columns; definirColunas replaces this model once the derived form knows them.
    m_modelo = new ModeloDataSet(m_cds, {}, this);
    m_filtro = new QSortFilterProxyModel(this);
    m_filtro->setSourceModel(m_modelo);
    // Sorting compares the model's UserRole data rather than the displayed text.
    m_filtro->setSortRole(Qt::UserRole);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_lista = new QTableView(this);
    m_lista->setObjectName(QStringLiteral("grdPesquisa"));
    m_lista->setModel(m_filtro);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setWordWrap(false);
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->verticalHeader()->hide();
    // Key presses of the list pass through eventFilter first, so that Enter can confirm.
    m_lista->installEventFilter(this);
    raiz->addWidget(m_lista, 1);

    auto* rodape = new QHBoxLayout;
    m_btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter belongs to the search edit and the list, never to a button.
    for (QPushButton* b : {m_btnConfirmar, m_btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    rodape->addStretch();
    rodape->addWidget(m_btnConfirmar);
    rodape->addWidget(m_btnCancelar);
    raiz->addLayout(rodape);

    connect(m_btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisaBase::confirmar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lista, &QTableView::doubleClicked, this, [this] { confirmar(); });
}

// Members of this class are destroyed after this body, but the child widgets only later, in the
// QWidget destructor. For that interval the list would still be tied to a dataset already gone.
TFrmPesquisaBase::~TFrmPesquisaBase()
{
    // The list may paint while the dialog goes: it must not read the dataset then.
    m_lista->setModel(nullptr);
}

// Opens the dataset only. The caller follows with recarregarLista to bring the rows into the
// table.
void TFrmPesquisaBase::abrirConsulta(const pesquisas::Consulta& consulta)
{
    m_cds.close();
    m_cds.setCommandText(consulta.sql);
    m_cds.setParams(consulta.parametros);
    m_cds.open();
}

void TFrmPesquisaBase::definirColunas(std::vector<ModeloDataSet::Coluna> colunas)
{
    // The proxy is detached before the old model is deleted, so it never points to a destroyed
    // one. The table keeps the same proxy throughout and needs no change.
    m_filtro->setSourceModel(nullptr);
    delete m_modelo;
    m_modelo = new ModeloDataSet(m_cds, std::move(colunas), this);
    m_filtro->setSourceModel(m_modelo);
}

void TFrmPesquisaBase::recarregarLista()
{
    m_modelo->recarregar();
    m_lista->resizeColumnsToContents();
    irParaPrimeira();
}

// With no rows nothing is selected, and confirmar then does nothing.
void TFrmPesquisaBase::irParaPrimeira()
{
    if (m_filtro->rowCount() > 0)
        m_lista->setCurrentIndex(m_filtro->index(0, 0));
}

// Counts the rows of the proxy, that is, after its filter and not the whole dataset.
int TFrmPesquisaBase::linhasVisiveis() const { return m_filtro->rowCount(); }

// Moves the dataset to the highlighted row. Sorting and filtering change row numbers, so the
// table's row has to be mapped first: row 0 on screen may be row 7 of the model, and 7 is what
// posicionar needs. Returns false, moving nothing, without a highlighted row or with the dataset
// closed.
bool TFrmPesquisaBase::sincronizar()
{
    const QModelIndex atual = m_lista->currentIndex();
    if (!atual.isValid() || !m_cds.isActive())
        return false;
    const QModelIndex origem = m_filtro->mapToSource(atual);
    if (!origem.isValid())
        return false;
    m_modelo->posicionar(origem.row());
    return true;
}

// Moves the dataset as a side effect. An empty result can mean either an empty field or no
// highlighted row.
QString TFrmPesquisaBase::valor(const QString& campo)
{
    if (!sincronizar())
        return {};
    return m_cds.fieldByName(QStringView(campo)).asString();
}

// Accepts only with a row to return; otherwise the dialog stays open.
void TFrmPesquisaBase::confirmar()
{
    if (!sincronizar())
        return;
    accept();
}

bool TFrmPesquisaBase::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_lista && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            confirmar();
            // The key is consumed here, so neither the table nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return TFrmBaseQUARV::eventFilter(objeto, evento);
}

void TFrmPesquisaBase::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    if (!e->spontaneous()) {
        // The caller may have reopened the dataset since the list last read it.
        const int antes = m_lista->currentIndex().row();
        m_modelo->recarregar();
        m_lista->resizeColumnsToContents();
        if (antes >= 0 && antes < m_filtro->rowCount())
            m_lista->setCurrentIndex(m_filtro->index(antes, 0));
        else
            irParaPrimeira();
        // The user starts typing what he looks for: typed into the list, the
        // letters would only move the highlight and Enter take that row.
        if (m_campoPesquisa && m_campoPesquisa->isEnabled())
            m_campoPesquisa->setFocus(Qt::OtherFocusReason);
        else
            m_lista->setFocus(Qt::OtherFocusReason);
    }
}
