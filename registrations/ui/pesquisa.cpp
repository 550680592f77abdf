#include "registrations/ui/pesquisa.h"

#include "app/tdm.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Pesquisador& pesquisadorAtual()
{
    static Pesquisador p;
    return p;
}

// The plain list: every row of the query, narrowed by the typed text in
// "Descrição" (literally, without regard to case).
EscolhaPesquisa listaSimples(QWidget* pai, const PedidoPesquisa& pedido)
{
    QString sql = pedido.sql;
    if (pedido.tipo == PedidoPesquisa::Tipo::Fornecedor)
        sql = QStringLiteral("SELECT CODIF AS CODIGO, NOME AS \"Descrição\", NOM_FANT AS NOME_FANTASIA FROM DESFOR "
                             "ORDER BY NOME");
    quarv::db::DataSet ds = DM->Conexao.query(sql);

    QDialog d(pai);
    d.setWindowTitle(TDM::CaptionForm());
    d.resize(640, 420);
    auto* v = new QVBoxLayout(&d);
    auto* titulo = new QLabel(pedido.titulo, &d);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    auto* busca = new QLineEdit(&d);
    busca->setObjectName(QStringLiteral("edtDescricao"));
    busca->setPlaceholderText(QStringLiteral("Descrição"));
    v->addWidget(busca);
    auto* grade = new QTableWidget(ds.recordCount(), ds.fieldCount(), &d);
    grade->setObjectName(QStringLiteral("grdPesquisa"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->setHorizontalHeaderLabels(ds.fieldNames());
    int colDescricao = -1;
    for (int c = 0; c < ds.fieldCount(); ++c)
        if (ds.fieldDef(c).name.compare(QStringLiteral("Descrição"), Qt::CaseInsensitive) == 0)
            colDescricao = c;
    int r = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++r)
        for (int c = 0; c < ds.fieldCount(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(ds.field(c).asString()));
    grade->horizontalHeader()->setStretchLastSection(true);
    if (grade->rowCount() > 0)
        grade->selectRow(0);
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Confirmar"), &d);
    auto* cancela = new QPushButton(QStringLiteral("Cancela&r"), &d);
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    v->addLayout(botoes);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, &d, &QDialog::accept);
    QObject::connect(busca, &QLineEdit::returnPressed, &d, [&] {
        const QString t = busca->text().trimmed();
        for (int i = 0; i < grade->rowCount(); ++i) {
            const QTableWidgetItem* it = colDescricao >= 0 ? grade->item(i, colDescricao) : nullptr;
            grade->setRowHidden(i, !t.isEmpty() && it && !it->text().contains(t, Qt::CaseInsensitive));
        }
        grade->setFocus();
    });
    if (d.exec() != QDialog::Accepted || grade->currentRow() < 0)
        return std::nullopt;
    QHash<QString, QString> escolha;
    for (int c = 0; c < grade->columnCount(); ++c)
        escolha.insert(ds.fieldDef(c).name.toUpper(), grade->item(grade->currentRow(), c)->text());
    return escolha;
}

}  // namespace

void registrarPesquisador(Pesquisador pesquisador) { pesquisadorAtual() = std::move(pesquisador); }

EscolhaPesquisa pesquisar(QWidget* pai, const PedidoPesquisa& pedido)
{
    if (pesquisadorAtual())
        return pesquisadorAtual()(pai, pedido);
    return listaSimples(pai, pedido);
}
