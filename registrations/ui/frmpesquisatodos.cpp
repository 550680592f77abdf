/*
 * Adds a description box and a "..." button to the shared look-up window and narrows the loaded
 * rows by what is typed. abrir runs the query and shows its rows unfiltered; pesquisar then
 * changes just the proxy's filter, without asking the database again. The button and Enter in the
 * box both lead to pesquisar.
 */
#include "registrations/ui/frmpesquisatodos.h"

#include "app/tdm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDescricao = QStringLiteral("Descrição");
}

TFrmPesquisaTodos::TFrmPesquisaTodos(QWidget* parent, quarv::db::Connection* conexao)
    : TFrmPesquisaBase(QStringLiteral("   PESQUISA"), conexao, parent)
{
    setObjectName(QStringLiteral("FrmPesquisaTodos"));
    setWindowTitle(TDM::CaptionForm());

    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(kDescricao, this);
    m_edtDescricao = new QLineEdit(this);
    m_edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    rotulo->setBuddy(m_edtDescricao);
    m_btnPesquisar = new QToolButton(this);
    m_btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    m_btnPesquisar->setText(QStringLiteral("..."));
    m_btnPesquisar->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
    linha->addWidget(rotulo);
    linha->addWidget(m_edtDescricao, 1);
    linha->addWidget(m_btnPesquisar);
    areaSuperior()->addLayout(linha);
    definirCampoPesquisa(m_edtDescricao);

    connect(m_btnPesquisar, &QToolButton::clicked, this, &TFrmPesquisaTodos::pesquisar);
    // The focus moves to the list when a row is left, so a second Enter confirms it; without a
    // match the user stays in the box and can retype.
    connect(m_edtDescricao, &QLineEdit::returnPressed, this, [this] {
        pesquisar();
        if (linhasVisiveis() > 0)
            lista()->setFocus();
    });
}

void TFrmPesquisaTodos::abrir(const pesquisas::Consulta& consulta)
{
    abrirConsulta(consulta);
    filtro()->setFilterFixedString(QString());
    recarregarLista();
}

void TFrmPesquisaTodos::pesquisar()
{
    const QString texto = m_edtDescricao->text().trimmed();
    const int coluna = m_modelo->colunaDe(kDescricao);
    // Without a "Descrição" column the first one is searched; a key column of -1 would make the
    // proxy match against all columns.
    filtro()->setFilterKeyColumn(coluna < 0 ? 0 : coluna);
    // A fixed string: quotes, percent signs and the like are searched as typed.
    filtro()->setFilterFixedString(texto);
    irParaPrimeira();
}
