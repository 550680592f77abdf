/*
 * Builds the read-only list of representations and the coloured band above it. preencher() copies
 * the texts into rows in vector order and no sorting is switched on, so a row's position is the
 * index of its representation.
 */
#include "colare/ui/listarepresentacoes.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TListaRepresentacoes::TListaRepresentacoes(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lvwRepresentacoes"));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderLabels({QStringLiteral("Representação"), QStringLiteral("Unidade"), QStringLiteral("Município")});
    for (int i = 0; i < 3; ++i)
        setColumnWidth(i, 250);
    // A stretched last column would take the remaining width instead of keeping its 250 pixels.
    header()->setStretchLastSection(false);
}

void TListaRepresentacoes::preencher(const std::vector<TRepresentacaoColare>& representacoes)
{
    // Makes a repeated call replace the rows rather than append to them; the selection goes with
    // the old rows.
    clear();
    for (const TRepresentacaoColare& r : representacoes)
        addTopLevelItem(new QTreeWidgetItem({r.FRepresentacao, r.FUnidade, r.FMunicipio}));
}

QWidget* CabecalhoRepresentacoes(QWidget* pai, QLabel*& lblNomeUsuario) {
    auto* titulo = new QWidget(pai);
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet(QStringLiteral("background-color: #0b5563; color: white;"));
    auto* lt = new QVBoxLayout(titulo);
    auto* cab = new QLabel(QStringLiteral("Selecione uma representação"), titulo);
    cab->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    // An output of this function: the band owns the label as its Qt parent, and the caller only
    // gets the pointer to set the name.
    lblNomeUsuario = new QLabel(titulo);
    lblNomeUsuario->setObjectName(QStringLiteral("lblNomeUsuario"));
    lt->addWidget(cab);
    lt->addWidget(lblNomeUsuario);
    return titulo;
}
