/*
 * Searches suppliers by code, corporate name or trade name and shows the matches for picking. The
 * first three radio buttons choose the field and the last two the kind of match, which is disabled
 * for a code search. The button or Enter in the edit runs pesquisar, which opens the query through
 * the base form and moves to the list, where Enter confirms the highlighted row. Column clicks
 * only reorder rows already fetched.
 */
#include "registrations/ui/frmpesqfornecedor.h"

#include "app/funcoes.h"
#include "registrations/pesquisas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesqFornecedor::TFrmPesqFornecedor(QWidget* parent, quarv::db::Connection* conexao)
    : TFrmPesquisaBase(QStringLiteral("   PESQUISA FORNECEDOR"), conexao, parent)
{
    setObjectName(QStringLiteral("FrmPesqFornecedor"));
    setWindowTitle(QStringLiteral("Rerivi (") + GetBuildInfo() + QLatin1Char(')'));

    auto* linha = new QHBoxLayout;
    auto* grupoOpcoes = new QGroupBox(QStringLiteral("Opções de Pesquisa"), this);
    auto* lo = new QHBoxLayout(grupoOpcoes);
    // Radio buttons exclude each other within one parent. The two group boxes therefore give two
    // independent choices, one for the field and one for the kind of match.
    m_rb[0] = new QRadioButton(QStringLiteral("&1- Código"), grupoOpcoes);
    m_rb[1] = new QRadioButton(QStringLiteral("&2- Razão Social"), grupoOpcoes);
    m_rb[2] = new QRadioButton(QStringLiteral("&3- Nome Fantasia"), grupoOpcoes);
    for (int i = 0; i < 3; ++i)
        lo->addWidget(m_rb[i]);
    m_grupoFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    m_grupoFiltro->setObjectName(QStringLiteral("grpFiltro"));
    auto* lf = new QHBoxLayout(m_grupoFiltro);
    m_rb[3] = new QRadioButton(QStringLiteral("&4- Começa com"), m_grupoFiltro);
    m_rb[4] = new QRadioButton(QStringLiteral("&5- Contém"), m_grupoFiltro);
    lf->addWidget(m_rb[3]);
    lf->addWidget(m_rb[4]);
    for (int i = 0; i < 5; ++i)
        m_rb[i]->setObjectName(QStringLiteral("rbOpcao%1").arg(i + 1));
    // These defaults are set before the signals are connected, which is why opcaoMudou is called
    // by hand at the end of the constructor.
    m_rb[0]->setChecked(true);
    m_rb[3]->setChecked(true);
    linha->addWidget(grupoOpcoes);
    linha->addWidget(m_grupoFiltro);
    areaSuperior()->addLayout(linha);

    auto* busca = new QHBoxLayout;
    m_edtPesquisa = new QLineEdit(this);
    m_edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    m_btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    m_btnPesquisar->setAutoDefault(false);
    busca->addWidget(m_edtPesquisa, 1);
    busca->addWidget(m_btnPesquisar);
    areaSuperior()->addLayout(busca);
    // Registers the edit as the one that the base form focuses when the dialog is shown.
    definirCampoPesquisa(m_edtPesquisa);

    definirColunas({{QStringLiteral("Codigo"), QStringLiteral("Código")},
                    {QStringLiteral("Nome"), QStringLiteral("Nome")},
                    {QStringLiteral("Nome_Fantasia"), QStringLiteral("Nome Fantasia")},
                    {QStringLiteral("Cidade"), QStringLiteral("Cidade")}});
    lista()->horizontalHeader()->setSectionsClickable(true);
    connect(lista()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // The order is ascending on each click; a second click on the same title does not reverse
        // it. The highlight then goes to the new first row.
        filtro()->sort(coluna, Qt::AscendingOrder);
        irParaPrimeira();
    });

    // The search edit takes upper case.
    connect(m_edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its position is saved and put back; otherwise
        // typing in the middle of a word would jump. textEdited is not emitted by setText, so this
        // does not call itself.
        const int cursor = m_edtPesquisa->cursorPosition();
        m_edtPesquisa->setText(t.toUpper());
        m_edtPesquisa->setCursorPosition(cursor);
    });
    for (int i = 0; i < 3; ++i)
        connect(m_rb[i], &QRadioButton::toggled, this, [this](bool ligado) {
            // A change of option toggles two buttons, one off and one on; only the one switched on
            // is handled.
            if (ligado)
                opcaoMudou();
        });
    for (int i = 3; i < 5; ++i)
        connect(m_rb[i], &QRadioButton::clicked, this, [this] { m_edtPesquisa->setFocus(); });
    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmPesqFornecedor::pesquisar);
    connect(m_edtPesquisa, &QLineEdit::returnPressed, this, &TFrmPesqFornecedor::pesquisar);
    opcaoMudou();
}

// Takes the number shown in the caption, so 4 returns m_rb[3], "Começa com". A number outside 1 to
// 5 gives a null pointer.
QRadioButton* TFrmPesqFornecedor::opcao(int numero) const
{
    return numero >= 1 && numero <= 5 ? m_rb[numero - 1] : nullptr;
}

void TFrmPesqFornecedor::opcaoMudou() { m_grupoFiltro->setEnabled(!m_rb[0]->isChecked()); }

void TFrmPesqFornecedor::pesquisar()
{
    // The third field is the fallback, used when neither of the first two buttons is checked.
    const pesquisas::CampoFornecedor campo = m_rb[0]->isChecked()   ? pesquisas::CampoFornecedor::Codigo
                                             : m_rb[1]->isChecked() ? pesquisas::CampoFornecedor::RazaoSocial
                                                                    : pesquisas::CampoFornecedor::NomeFantasia;
    // The last argument is true for "Contém" and false for "Começa com". It is passed for a code
    // search too, although the group is disabled then.
    abrirConsulta(pesquisas::fornecedores(campo, m_edtPesquisa->text().trimmed(), m_rb[4]->isChecked()));
    // Column -1 makes the proxy return to the source order, undoing an earlier click on a title.
    filtro()->sort(-1);  // the query's order
    recarregarLista();
    lista()->setFocus();
}
