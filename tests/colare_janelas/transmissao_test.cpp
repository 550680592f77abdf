// A send run from the window as the user does it: rows ticked with clicks on
// the grid's check cells, the grid repainted and read again and again while
// the run goes on, and the stand-in's received posts checked against what was
// ticked. And the identifiers the court accepted whose write-back was still
// pending when the module started: one log line each, and a box that says so.

#include "ambientejanelas.h"

#include "app/ui/uiservicesqt.h"
#include "colare/construtores/construtorescolare.h"
#include "colare/construtores/registroenvios.h"
#include "colare/tiposenviocolare.h"
#include "colare/ui/frmenviocolare.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using namespace quarv;
using namespace quarv::test;
using namespace quarv::colare;

namespace {

class Transmissao : public JanelasColareTeste {
protected:
    void TearDown() override
    {
        m_janela.reset();
        JanelasColareTeste::TearDown();
    }

    TFrmEnvioColare& janela()
    {
        m_janela = std::make_unique<TFrmEnvioColare>(nullptr, QStringList{QStringLiteral("quarv")});
        m_janela->resize(1028, 616);
        m_janela->show();
        EXPECT_TRUE(esperar([this] { return m_janela->lista().isActive(); }));
        return *m_janela;
    }

    // The key of each row the grid shows: NUMLIC of a process, CONTRATO of a
    // contract, "CONTRATO TERMO" of an amendment or a rescission.
    static QStringList chaves(TFrmEnvioColare& w)
    {
        QStringList r;
        db::DataSet& d = w.lista();
        for (int i = 1; i <= d.recordCount(); ++i) {
            d.setRecordNo(i);
            if (!d.hasField("CONTRATO"))
                r << d["NUMLIC"].asString().trimmed();
            else if (d.hasField("DATAFIRMATURA") || d.hasField("DATA_RESCISAO"))
                r << d["CONTRATO"].asString().trimmed() + QLatin1Char(' ') + d["TERMO"].asString().trimmed();
            else
                r << d["CONTRATO"].asString().trimmed();
        }
        return r;
    }
    static void clicarNoTipo(TFrmEnvioColare& w, int tipo)
    {
        QAbstractButton* b = w.botaoTipo(tipo);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // A click of the mouse on the check cell of a row.
    static void clicarNoGerar(TFrmEnvioColare& w, int linha)
    {
        w.grdEnviarDados->scrollTo(w.grdEnviarDados->model()->index(linha, TFrmEnvioColare::ColunaGerar));
        const QRect r =
            w.grdEnviarDados->visualRect(w.grdEnviarDados->model()->index(linha, TFrmEnvioColare::ColunaGerar));
        QTest::mouseClick(w.grdEnviarDados->viewport(), Qt::LeftButton, {}, r.center());
    }
    void clicarNaChave(TFrmEnvioColare& w, const QString& chave)
    {
        const int l = int(chaves(w).indexOf(chave));
        ASSERT_GE(l, 0) << chave.toStdString();
        clicarNoGerar(w, l);
    }

    // Documents the stand-in received for a layout.
    int postados(const char* leiaute) const
    {
        int n = 0;
        for (const PedidoRecebido& p : documentosPostados())
            n += p.caminho.startsWith(QByteArray("/recepcao/LIC/") + leiaute + '/');
        return n;
    }
    // The status written back on a row, by the kind's own table.
    QString status(const QString& leiaute, const QString& chave)
    {
        const QStringList p = chave.split(QLatin1Char(' '));
        db::Value v;
        if (leiaute == QLatin1String("CONTRATO_INI"))
            v = valor(QStringLiteral("SELECT ENVIOU_TCE FROM CONTRATOS WHERE CODIGO = ? AND SEQTCE IS NOT NULL"), {chave});
        else if (leiaute == QLatin1String("CONTRATO_ADT") || leiaute == QLatin1String("CONTRATO_RESC"))
            v = valor(QStringLiteral("SELECT MAX(ENVIOU_TCE) FROM CONTRATOSADITAMENTO WHERE CONTRATO = ? AND "
                                     "TERMO = ? AND CODTCE IS NOT NULL"),
                      {p.value(0), p.value(1)});
        else
            v = valor(QStringLiteral("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = ? AND CODTCE IS NOT NULL"),
                      {db::val(chave.toInt())});
        return db::valueToText(v).trimmed();
    }

    std::unique_ptr<TFrmEnvioColare> m_janela;
};

struct Caso {
    const char* leiaute;
    QStringList cliques;   // the check cells clicked, in order (a second click unticks)
    QStringList enviados;  // what goes out
    QStringList ficam;     // offered and not ticked: nothing goes out
    const char* status;    // the status the court's acceptance writes
};

TEST_F(Transmissao, CadaLinhaMarcadaPostadaUmaVezComAGradeRepintadaDuranteAExecucao)
{
    TFrmEnvioColare& w = janela();
    ASSERT_EQ(w.cbxEmpresa->currentData().toInt(), 1);

    // While the window is up the grid is painted and every cell read again
    // and again: during the clicks, the reading of the ticks and the run.
    int lidas = 0, duranteExecucao = 0;
    QTimer pintor;
    QObject::connect(&pintor, &QTimer::timeout, [&] {
        QAbstractItemModel* m = w.grdEnviarDados->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                m->index(r, c).data(Qt::DisplayRole);
                m->index(r, c).data(Qt::DecorationRole);
                m->index(r, c).data(Qt::CheckStateRole);
                ++lidas;
            }
        w.grdEnviarDados->viewport()->repaint();
        if (w.emExecucao())
            ++duranteExecucao;
    });
    pintor.start(0);

    // The principal entity's rows of each kind (the demo's), several ticked
    // where the kind has several; phase 1 first sends 1002 alone (1001
    // ticked, then unticked), then 1001.
    const std::vector<Caso> casos = {
        {"LICITACAOFASE1", {"1001", "1002", "1001"}, {"1002"}, {"1001"}, "L1"},
        {"LICITACAOFASE1", {"1001"}, {"1001"}, {}, "L1"},
        {"DISPENSA_INEXIG", {"1008", "1004"}, {"1004", "1008"}, {}, "DI"},
        {"LICITACAOFASE2", {"1006"}, {"1006"}, {}, "L2"},
        {"ADESAO_REG_PREC", {"1011"}, {"1011"}, {}, "AD"},
        {"CONTRATO_INI", {"0002/2019", "0001/2019"}, {"0001/2019", "0002/2019"}, {}, "I"},
        {"CONTRATO_ADT", {"0001/2019 00001/19", "0010/2017 00002/18"}, {"0001/2019 00001/19", "0010/2017 00002/18"},
         {}, "S"},
        {"CONTRATO_RESC", {"0004/2019 00000/00"}, {"0004/2019 00000/00"}, {}, "CR"},
    };
    for (const Caso& c : casos) {
        const QString leiaute = QString::fromLatin1(c.leiaute);
        SCOPED_TRACE(c.leiaute);
        clicarNoTipo(w, IndiceDoLeiaute(leiaute));
        ASSERT_EQ(w.tipoAtual(), IndiceDoLeiaute(leiaute));
        for (const QString& k : c.cliques)
            clicarNaChave(w, k);
        const int antes = postados(c.leiaute);
        m_gravador.mensagens.clear();
        const int lidasAntes = lidas, duranteAntes = duranteExecucao;
        QTest::mouseClick(w.btnTransmitir, Qt::LeftButton);

        EXPECT_GT(duranteExecucao, duranteAntes) << "the grid was not repainted during the run";
        EXPECT_GT(lidas, lidasAntes);
        EXPECT_EQ(postados(c.leiaute) - antes, int(c.enviados.size()))
            << caminhosPedidos().join(QLatin1Char(' ')).toStdString();
        for (const QString& k : c.enviados)
            EXPECT_EQ(status(leiaute, k), QString::fromLatin1(c.status)) << k.toStdString();
        for (const QString& k : c.ficam) {
            EXPECT_EQ(status(leiaute, k), QString()) << k.toStdString();
            EXPECT_GE(chaves(w).indexOf(k), 0) << k.toStdString();
        }
        for (const QString& k : c.enviados)
            EXPECT_EQ(chaves(w).indexOf(k), -1) << k.toStdString();  // sent: no longer offered
        // Warnings may be logged (a rescission without annulment commitment), errors not.
        for (int r = 0; r < w.grdLog->model()->rowCount(); ++r)
            EXPECT_TRUE(w.grdLog->model()->index(r, 1).data().toString().startsWith(QStringLiteral("Aviso")))
                << w.grdLog->model()->index(r, 1).data().toString().toStdString();
    }
    pintor.stop();
}

// Two documents the court accepted (identifiers 90 and 91) whose identifiers
// could not be written: the journal holds each send with its answer and the
// file of pending write-backs holds each identifier. At the module's start
// both rows are still being edited on another workstation, so neither can be
// written yet.
class GravacoesPendentes : public Transmissao {
protected:
    void antesDoInicio() override
    {
        RegistroEnvios& registro = DmColare->registroEnvios();
        const QString banco = identidadeBanco(DM->Conexao);
        for (const auto& [numlic, id] : {std::pair{1001, "90"}, std::pair{1002, "91"}}) {
            const GravacaoColare g = gravacaoProcesso(numlic, QStringLiteral("L1"),
                                                      QStringLiteral("Licitação %1").arg(numlic));
            const QString seq = registro.antesDoEnvio(banco, QStringLiteral("LICITACAOFASE1"),
                                                      QStringLiteral("Licitação %1").arg(numlic),
                                                      QStringLiteral("resumo"), g);
            registro.resposta(seq, QString::fromLatin1(id));
            registro.adicionarPendente(banco, QStringLiteral("LICITACAOFASE1"), g, QString::fromLatin1(id),
                                       QDate(2019, 7, 10));
        }
        m_edicao = std::make_unique<db::Transaction>(conexao());
        m_edicao->execute(QStringLiteral("UPDATE CADLIC SET DISCR = DISCR WHERE NUMLIC IN (1001, 1002)"));
    }
    void TearDown() override
    {
        m_edicao.reset();
        setUiServices(nullptr);
        Transmissao::TearDown();
    }

    std::unique_ptr<db::Transaction> m_edicao;
    TUiServicesQt m_servicos;
};

TEST_F(GravacoesPendentes, UmaLinhaPorIdentificadorNoLogEUmaCaixaAoAbrir)
{
    // The program's message boxes; the one that opens is read and closed
    // with a click on its button.
    setUiServices(&m_servicos);
    QString titulo, texto;
    quandoAbrirModal([&](QWidget* modal) {
        auto* caixa = qobject_cast<QMessageBox*>(modal);
        if (!caixa)
            return;
        titulo = caixa->windowTitle();
        texto = caixa->text();
        QAbstractButton* ok = caixa->button(QMessageBox::Ok);
        QTest::mouseClick(ok ? ok : caixa->buttons().first(), Qt::LeftButton);
    });
    TFrmEnvioColare& w = janela();
    ASSERT_TRUE(esperar([&] { return !texto.isEmpty(); }));

    // The box: what happened, each document, what to do.
    EXPECT_EQ(titulo, QStringLiteral("Gravações pendentes do COLARE"));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O TCM aceitou documentos cujo identificador do COLARE não tinha sido "
                                                "gravado no banco de dados")))
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("O identificador 90 do COLARE de Licitação 1001 ainda não pôde ser gravado")), 1)
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("O identificador 91 do COLARE de Licitação 1002 ainda não pôde ser gravado")), 1)
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não envie estes documentos novamente.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("será gravado na próxima abertura do módulo COLARE")));

    // The log page: one line per identifier.
    EXPECT_EQ(w.pgcEnvio->currentIndex(), 1);
    QStringList linhas;
    for (int r = 0; r < w.grdLog->model()->rowCount(); ++r)
        linhas << w.grdLog->model()->index(r, 1).data().toString();
    ASSERT_EQ(linhas.size(), 2) << linhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("O identificador 90 do COLARE de Licitação 1001"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("O identificador 91 do COLARE de Licitação 1002"))) << linhas[1].toStdString();

    // Said once: the window opened again shows no box.
    texto.clear();
    m_janela.reset();
    janela();
    QTest::qWait(200);
    EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();

    // Both stay pending: the processes are not offered, and the next start,
    // with the rows free, writes each once.
    m_edicao->rollback();
    m_edicao.reset();
    EXPECT_EQ(chaves(*m_janela).indexOf(QStringLiteral("1001")), -1);
    const QStringList inicio = AplicarEnviosInterrompidos(*DmColare, DM->Conexao);
    ASSERT_EQ(inicio.size(), 2) << inicio.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("90|L1|2019-07-10"));
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("91|L1|2019-07-10"));
}

}  // namespace
