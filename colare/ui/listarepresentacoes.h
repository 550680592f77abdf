#pragma once
// The list view shared by the selection dialog and the view window: report
// style, whole-row selection, read-only, three 250-pixel columns
// "Representação", "Unidade", "Município", one row per representation.

#include "colare/transporte/representacaocolare.h"

#include <QTreeWidget>
#include <vector>

class TListaRepresentacoes : public QTreeWidget {
    Q_OBJECT
public:
    explicit TListaRepresentacoes(QWidget* parent = nullptr);
    void preencher(const std::vector<TRepresentacaoColare>& representacoes);
};

class QLabel;

// The title band above the list: "Selecione uma representação" and the
// user's name (`lblNomeUsuario`, filled by the window).
QWidget* CabecalhoRepresentacoes(QWidget* pai, QLabel*& lblNomeUsuario);
