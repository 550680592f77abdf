// "Cancelar" pressed while the run waits on a query that takes long: the
// query is stopped where it is, the run ends as cancelled at once, and the
// connection serves the next run.

#include "tests/generation_ui/janelateste.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class CancelamentoConsulta : public JanelaGeracaoTeste {
protected:
    void SetUp() override {
        JanelaGeracaoTeste::SetUp();
        // In this test's own database: the liquidations' other fiscal documents
        // (read by the liquidation file, the twelfth of the monthly run) come
        // from a procedure that first waits the seconds of TESTE_ESPERA.
        base->executaComoDono(QStringLiteral("create table teste_espera (segundos integer)"));
        base->executaComoDono(QStringLiteral("insert into teste_espera values (30)"));
        base->executaComoDono(QStringLiteral("grant all on teste_espera to public"));
        base->executaComoDono(QStringLiteral(
            "create or alter procedure teste_docfiscal returns (pkemp integer, numsub integer, tipodoc varchar(10), "
            "numdoc varchar(20), serie varchar(10), datadoc date, valordoc numeric(15,2)) as "
            "declare variable fim timestamp; declare variable n integer = 0; begin "
            "fim = dateadd(second, (select first 1 segundos from teste_espera), cast('NOW' as timestamp)); "
            "while (cast('NOW' as timestamp) < fim) do n = n + 1; "
            "for select pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc from desliq_docfiscal "
            "into :pkemp, :numsub, :tipodoc, :numdoc, :serie, :datadoc, :valordoc do suspend; end"));
        base->executaComoDono(QStringLiteral(
            "create or alter view viewliq_docfiscal (pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc) as "
            "select pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc from teste_docfiscal"));
        base->executaComoDono(QStringLiteral("grant execute on procedure teste_docfiscal to public"));
        base->executaComoDono(QStringLiteral("grant all on viewliq_docfiscal to public"));
    }

    // The monthly run of May of the first entity with budget allocations and court codes.
    void escolherMaio() {
        const QString entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        const int i = janela->comboEntidade->findText(
            QStringLiteral("%1-").arg(entidade.toInt(), 4, 10, QLatin1Char('0')), Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        janela->ComboTipo->setCurrentIndex(1);
        janela->ComboTipoChange();
        janela->ComboMes->setCurrentIndex(4);
        janela->comboEntidade->setCurrentIndex(i);
        janela->EdCaminho->setText(base->saida());
        janela->CKZIP->setChecked(true);
    }
};

TEST_F(CancelamentoConsulta, CancelarStopsTheRunningQueryWithinASecond) {
    TFrmGeraSicom& w = abrir();
    escolherMaio();
    w.BtnOkClick();
    ASSERT_TRUE(w.emExecucao());

    // The run reaches the liquidation file and waits on its query.
    ASSERT_TRUE(esperar([&] { return !w.lstArqs->findItems(QStringLiteral("LQD"), Qt::MatchStartsWith).isEmpty(); },
                        60000));
    QElapsedTimer desdeLqd;
    desdeLqd.start();
    esperar([] { return false; }, 1500);
    ASSERT_TRUE(w.emExecucao()) << "the run did not wait on the query";
    EXPECT_EQ(w.lstArqs->topLevelItem(w.lstArqs->topLevelItemCount() - 1)->text(0).left(3), QStringLiteral("LQD"));

    ASSERT_TRUE(w.BtnCancel->isEnabled());
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(w.BtnCancel, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !w.emExecucao(); }, 10000));
    const qint64 ms = t.elapsed();
    EXPECT_LE(ms, 1000) << "the run took " << ms << " ms to stop";
    // Well before the query would have ended by itself.
    EXPECT_LT(desdeLqd.elapsed(), 25000);

    EXPECT_TRUE(ui.textos().contains(QStringLiteral("Operação Cancelada pelo Usuário!!!")));
    EXPECT_FALSE(ui.textos().contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
    EXPECT_TRUE(w.BtnOk->isEnabled());
    EXPECT_FALSE(w.BtnCancel->isEnabled());

    // The next run, on the same connection, reaches its end with every file.
    base->executa(QStringLiteral("update teste_espera set segundos = 0"));
    ui.mensagens.clear();
    confirmarEEsperar();
    EXPECT_EQ(ui.ultima(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 40);
    EXPECT_FALSE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
}

}  // namespace
