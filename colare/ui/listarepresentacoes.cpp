#include "colare/ui/listarepresentacoes.h"

#include <QHeaderView>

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
    header()->setStretchLastSection(false);
}

void TListaRepresentacoes::preencher(const std::vector<TRepresentacaoColare>& representacoes)
{
    clear();
    for (const TRepresentacaoColare& r : representacoes)
        addTopLevelItem(new QTreeWidgetItem({r.FRepresentacao, r.FUnidade, r.FMunicipio}));
}
