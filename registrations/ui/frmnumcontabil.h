#pragma once
// "   NÚMERO DE CONTROLE CONTÁBIL SICOM": renumbers the court sequence of one
// entity's diary for one month (see registrations/acertosequencial.h).

#include "app/ui/frmbasequarv.h"

#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TFrmNumContabil : public TFrmBaseQUARV {
    Q_OBJECT
public:
    explicit TFrmNumContabil(QWidget* parent = nullptr);

    // The renumbering of "&Confirmar"; true when it ran to the end.
    bool Confirmar();

    QString Mes;  // "01" ... "12"
    QString Ug;   // the entity code without leading zeros

    QLabel* pnlTitulo = nullptr;
    QComboBox* cbMes = nullptr;
    QComboBox* cbEntidade = nullptr;
    QProgressBar* Progresso = nullptr;
    QPushButton* BTNOK = nullptr;
    QPushButton* BTNCANCEL = nullptr;

    static const QString MsgInformeMes;       // "Informe o Mês!!!"
    static const QString MsgInformeEntidade;  // "Informe a Entidade!!!"
    static const QString MsgTipoInvalido;     // the "TIPO inválido" message
    static const QString MsgSucesso;          // "Acerto de Sequencial do Lançamento efetuado com sucesso!!!"

    // The line added to MsgSucesso that lists the later months renumbered
    // with the month (empty when there were none).
    static QString mesesRenumerados(const std::vector<int>& meses);

private:
    void carregarEntidades();
    void controles(bool habilitados);
};
