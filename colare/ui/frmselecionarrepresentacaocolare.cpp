/*
 * Lets the user pick one of the representations held by the COLARE user and returns the choice, or
 * nothing when cancelled. GetRepresentacao fills in the name, lends the list to a modal dialog and
 * turns the selected row back into an entry. Row numbers serve as list positions, so the rows must
 * keep the list's order.
 */
#include "colare/ui/frmselecionarrepresentacaocolare.h"

#include "app/mensagens.h"
#include "colare/ui/listarepresentacoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSelecionarRepresentacaoColare::TFrmSelecionarRepresentacaoColare(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecionar representação do Colare"));
    // Customised hints leave a title bar without a close button; Esc still rejects the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(775, 301);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CabecalhoRepresentacoes(this, lblNomeUsuario));
    lvwRepresentacoes = new TListaRepresentacoes(this);
    layout->addWidget(lvwRepresentacoes, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, &TFrmSelecionarRepresentacaoColare::Confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwRepresentacoes, &QTreeWidget::itemDoubleClicked, this, &TFrmSelecionarRepresentacaoColare::Confirmar);
}

void TFrmSelecionarRepresentacaoColare::showEvent(QShowEvent* e)
{
    // The list is filled at each showing, so setRepresentacoes must be called before exec().
    QDialog::showEvent(e);
    if (FRepresentacoes)
        lvwRepresentacoes->preencher(*FRepresentacoes);
}

int TFrmSelecionarRepresentacaoColare::GetIndexSelecionado() const
{
    // Gives -1 when nothing is selected.
    const QList<QTreeWidgetItem*> sel = lvwRepresentacoes->selectedItems();
    return sel.isEmpty() ? -1 : lvwRepresentacoes->indexOfTopLevelItem(sel.front());
}

void TFrmSelecionarRepresentacaoColare::Confirmar()
{
    // Without a selection the dialog stays open and focus returns to the list.
    if (GetIndexSelecionado() < 0) {
        TMensagensFactory::Erro(QStringLiteral("Selecione uma representação."));
        lvwRepresentacoes->setFocus();
        return;
    }
    accept();
}

// FUsuarioColare must already be set, as it is dereferenced unchecked.
std::optional<TRepresentacaoColare> TSelecionarRepresentacaoColare::GetRepresentacao(QWidget* parent)
{
    TFrmSelecionarRepresentacaoColare dlg(parent);
    dlg.lblNomeUsuario->setText(FUsuarioColare->FNome);
    dlg.setRepresentacoes(&FUsuarioColare->FRepresentacoes);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    const int i = dlg.GetIndexSelecionado();
    // With three entries, rows 0 to 2 pass; -1 or 3 yields no choice.
    if (i < 0 || size_t(i) >= FUsuarioColare->FRepresentacoes.size())
        return std::nullopt;
    return FUsuarioColare->FRepresentacoes[size_t(i)];
}
