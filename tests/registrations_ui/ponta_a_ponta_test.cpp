// End to end on the demo: the monthly run's pre-check on the month's court
// sequence before and after the renumbering window, a movement typed in the
// movement window in the DIC files, a complement in the DCL file of its month.

#include "generation/catalogo_2019.h"
#include "tests/support/contextoteste.h"
#include "registrations/td.h"
#include "registrations/ui/frmdcl.h"
#include "registrations/ui/frmdicdetalhe.h"
#include "registrations/ui/frmnumcontabil.h"
#include "tests/layouts/baseleiautes.h"
#include "tests/registrations_ui/capturas.h"
#include "tests/registrations_ui/falhas.h"
#include "tests/shell/gravadorui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kPreCheck = QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\n"
                                         "Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!");

// Picks the list item that begins with the text.
void escolher(QComboBox* c, const QString& inicio)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(inicio))
            c->setCurrentIndex(i);
}

class PontaAPonta : public ::testing::Test {
protected:
    BaseLeiautes base;
    GravadorUi ui;
};

TEST_F(PontaAPonta, AMonthWithoutSequenceStopsTheMonthlyRunUntilTheRenumberingWindowRuns)
{
    // The error entity's October.
    EXPECT_FALSE(base.gerador(QStringLiteral("3")).Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, 10, base.saida(), false)));
    // October's new numbers reach December, whose ledger is not posted (the demo
    // posts entity 3 through November): the run says so, and what to do first,
    // instead of sending to a renumbering that would refuse.
    EXPECT_EQ(base.obs.ultimaMensagem(),
              QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\nEntidade 3: o acerto de 10 - "
                             "OUTUBRO não pode ser feito agora: os novos números de controle de 10 - OUTUBRO alcançam "
                             "os de 12 - DEZEMBRO, que teria de ser renumerado junto, e o Diário de 12 - DEZEMBRO não "
                             "está lançado no Razão (o Razão da entidade está lançado até 30/11/2019). Primeiro lance "
                             "o Diário no Razão até 12 - DEZEMBRO (Módulo Rerivi); depois efetue o acerto de 10 - "
                             "OUTUBRO (\"Acerto Seq.Contábil\") e gere novamente os arquivos."));
    EXPECT_TRUE(base.obs.arquivos.empty());

    // October's entries move the later months up: their ledger must be posted.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-12-31' WHERE EMPRESA = 3"));
    base.obs.mensagens.clear();
    base.gerador(QStringLiteral("3")).Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, 10, base.saida(), false));
    EXPECT_EQ(base.obs.ultimaMensagem(), kPreCheck);
    TFrmNumContabil j;
    EXPECT_EQ(j.pnlTitulo->text(), QStringLiteral("   NÚMERO DE CONTROLE CONTÁBIL SICOM"));
    // The list leaves out the incorporated fund; codes of four digits, names in upper case.
    EXPECT_EQ(j.cbEntidade->findText(QStringLiteral("0006-"), Qt::MatchStartsWith), -1);
    EXPECT_GE(j.cbEntidade->findText(QStringLiteral("0001-PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ")), 0);
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ui.mensagens.back().text, QStringLiteral("Informe o Mês!!!"));
    escolher(j.cbMes, QStringLiteral("10"));
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ui.mensagens.back().text, QStringLiteral("Informe a Entidade!!!"));
    escolher(j.cbEntidade, QStringLiteral("0003-"));
    j.show();
    capturar(j, "frmnumcontabil.png");
    ASSERT_TRUE(j.Confirmar()) << ui.textos().toStdString();
    // Followed by the later months renumbered with June.
    EXPECT_TRUE(ui.mensagens.back().text.startsWith(
        QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!")));
    EXPECT_EQ(j.Mes, QStringLiteral("10"));
    EXPECT_EQ(j.Ug, QStringLiteral("3"));
    EXPECT_EQ(j.Progresso->value(), j.Progresso->maximum());
    EXPECT_EQ(j.result(), QDialog::Accepted);

    base.obs.mensagens.clear();
    base.gerador(QStringLiteral("3")).Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, 10, base.saida(), false));
    EXPECT_NE(base.obs.ultimaMensagem(), kPreCheck);
    EXPECT_FALSE(base.obs.arquivos.empty());
}

TEST_F(PontaAPonta, TheWindowRefusesALockedMonthAndAnEntityOfAnotherType)
{
    TFrmNumContabil j;
    escolher(j.cbMes, QStringLiteral("12"));
    escolher(j.cbEntidade, QStringLiteral("0007-"));
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ui.mensagens.back().text, QStringLiteral("Diário Razão não Lançado para o Mês"));
    EXPECT_TRUE(j.cbMes->isEnabled());

    // The traffic authority (TIPO 11): the "TIPO inválido" warning; the lists stay
    // disabled, the buttons enabled, and a new "&Confirmar" repeats the same run.
    escolher(j.cbMes, QStringLiteral("01"));
    escolher(j.cbEntidade, QStringLiteral("0008-"));
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ui.mensagens.back().kind, quarv::MessageKind::Warning);
    EXPECT_EQ(ui.mensagens.back().caption, QStringLiteral("Atenção!"));
    EXPECT_TRUE(ui.mensagens.back().text.startsWith(QStringLiteral(
        "Não é possível efetuar o acerto da sequência contábil no Diário pois a entidade selecionada está com o TIPO "
        "inválido em seu cadastro. \rVerifique no cadastro de entidades")));
    EXPECT_FALSE(j.cbMes->isEnabled());
    EXPECT_FALSE(j.cbEntidade->isEnabled());
    EXPECT_TRUE(j.BTNOK->isEnabled());
    EXPECT_TRUE(j.BTNCANCEL->isEnabled());
    const auto n = ui.mensagens.size();
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ui.mensagens.size(), n + 1);
    EXPECT_EQ(j.Ug, QStringLiteral("8"));
}

TEST_F(PontaAPonta, ADatabaseFailureInTheRenumberingShowsTheReasonAndNoSuccess)
{
    const auto numeros = [this] {
        return base.umValor(QStringLiteral("SELECT LIST(SEQ_SAGRES) FROM (SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE UG = 1 "
                                           "AND EXTRACT(MONTH FROM DATAE) = 4 ORDER BY CODIGO)"));
    };
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES + 3 WHERE UG = 1 AND "
                                "EXTRACT(MONTH FROM DATAE) = 4"));
    const QString antes = numeros();
    injetarFalha(base, QStringLiteral("E_FALHA_JANELA"), QStringLiteral("falha injetada"),
                 QStringLiteral("CREATE TRIGGER T_FALHA_JANELA FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                                "IF (OLD.UG = 1 AND OLD.CODIGO = (SELECT MAX(CODIGO) FROM CONDIA_TCE WHERE UG = 1 AND "
                                "EXTRACT(MONTH FROM DATAE) = 4)) THEN EXCEPTION E_FALHA_JANELA; END"));
    TFrmNumContabil j;
    escolher(j.cbMes, QStringLiteral("04"));
    escolher(j.cbEntidade, QStringLiteral("0001-"));
    EXPECT_FALSE(j.Confirmar());
    EXPECT_TRUE(ui.textos().contains(QStringLiteral("falha injetada"), Qt::CaseInsensitive)) << ui.textos().toStdString();
    for (const auto& m : ui.mensagens)
        EXPECT_NE(m.text, QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!"));
    EXPECT_TRUE(j.BTNOK->isEnabled());
    EXPECT_TRUE(j.cbMes->isEnabled());
    EXPECT_TRUE(j.cbEntidade->isEnabled());
    EXPECT_EQ(numeros(), antes);
}

TEST_F(PontaAPonta, AMovementTypedInTheWindowShowsInItsMonthsDicFileAndInTheLaterBalances)
{
    const QString coddic = base.umValor(QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC WHERE EMPRESA = 7"));
    // The debt without movements: its line of the March file, before.
    const auto linhaDaDivida = [&](int mes) {
        quarv::gen::escreverDIC(base.gerador(QStringLiteral("7"), mes));
        const QStringList l = base.linhas(QStringLiteral("DIC%1").arg(mes, 2, 10, QChar(u'0')) + QStringLiteral("19.txt"));
        for (const QString& x : l)
            if (x.mid(8, 8) == QStringLiteral("10302018"))  // the law of the debt without movements
                return x;
        return QString();
    };
    const QString marcoAntes = linhaDaDivida(3);
    ASSERT_FALSE(marcoAntes.isEmpty());
    {
        TFrmDicDetalhe m;
        m.Inserir();
        m.edtDivida->setText(coddic);
        m.cbMes->setCurrentIndex(2);  // March
        m.cbTipo->setCurrentIndex(0); // amortisation
        m.edtValor->setText(QStringLiteral("1.000,00"));
        ASSERT_TRUE(m.Confirmar()) << ui.textos().toStdString();
    }
    // Fields after the creditor block: saldoAnterior, vlContrato, then the four movements and saldoAtual (13 each).
    const auto campo = [](const QString& linha, int n) { return linha.mid(linha.size() - 6 - 13 * (7 - n), 13); };
    const QString marco = linhaDaDivida(3);
    EXPECT_EQ(campo(marco, 2), QStringLiteral("0000001000,00"));  // amortisation of the month
    EXPECT_EQ(campo(marcoAntes, 2), QStringLiteral("0000000000,00"));
    const QString abril = linhaDaDivida(4);
    EXPECT_EQ(campo(abril, 0), QStringLiteral("0000077000,00"));  // 78.000,00 - 1.000,00 carried to April
    EXPECT_EQ(campo(abril, 2), QStringLiteral("0000000000,00"));
    EXPECT_EQ(campo(abril, 6), QStringLiteral("0000077000,00"));
    EXPECT_FALSE(TD::aberta());
}

TEST_F(PontaAPonta, AComplementGoesIntoTheDclFileOfItsMonthOnly)
{
    {
        TFrmDCL j;
        j.Inserir();
        j.edtEmpresa->setText(QStringLiteral("7"));
        j.edtPoder->setText(QStringLiteral("02"));
        j.edtOrgao->setText(QStringLiteral("014"));
        j.edtUnidade->setText(QStringLiteral("01"));
        j.cbMes->setCurrentIndex(8);  // September
        for (QLineEdit* e : {j.edtConcGarantia, j.edtRecPrivat, j.edtIncContrib, j.edtIncConcInst, j.edtRpnIncContr})
            e->setText(QStringLiteral("0"));
        j.edtRpnIncInst->setText(QStringLiteral("4.321,09"));
        ASSERT_TRUE(j.Confirmar()) << ui.textos().toStdString();
    }
    quarv::gen::escreverDCL(base.gerador(QStringLiteral("7"), 9));
    const QStringList setembro = base.linhas(QStringLiteral("DCL0919.txt"));
    ASSERT_EQ(setembro.size(), 2);
    EXPECT_EQ(setembro[0].left(6), QStringLiteral("100601"));
    EXPECT_EQ(setembro[0].mid(6 + 13 * 5, 13), QStringLiteral("0000004321,09"));
    for (int mes : {8, 10}) {
        quarv::gen::escreverDCL(base.gerador(QStringLiteral("7"), mes));
        EXPECT_EQ(base.linhas(QStringLiteral("DCL%1").arg(mes, 2, 10, QChar(u'0')) + QStringLiteral("19.txt")).size(), 1)
            << "month " << mes;
    }
}

}  // namespace
