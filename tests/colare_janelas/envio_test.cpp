// The send window on the demo database and the stand-in server: the lists of
// each kind with their filters, marking, and runs from the window.

#include "ambientejanelas.h"

#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/registroenvios.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/ui/frmaguarde.h"
#include "colare/ui/frmenviocolare.h"
#include "colare/ui/frmerros.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using namespace quarv;
using namespace quarv::test;
using namespace quarv::colare;

namespace {

class Envio : public JanelasColareTeste {
protected:
    // The window goes first, so that it is already gone when the base class takes down its own
    // part of the environment.
    void TearDown() override
    {
        m_janela.reset();
        JanelasColareTeste::TearDown();
    }

    // Opens a window as the program would with these arguments, the first being the program name.
    // A second call in the same test replaces the window, so a reference from an earlier call must
    // not be used after it.
    TFrmEnvioColare& janela(const QStringList& argumentos = {QStringLiteral("quarv")})
    {
        m_janela = std::make_unique<TFrmEnvioColare>(nullptr, argumentos);
        m_janela->show();
        // The first list is read after show(), so the helper waits here. It uses EXPECT because
        // the ASSERT macros return without a value and do not compile in a function that returns a
        // reference. After a failed wait the test goes on with an inactive list.
        EXPECT_TRUE(esperar([this] { return m_janela->lista().isActive(); }));
        return *m_janela;
    }

    // A column of the rows the grid shows.
    static QStringList coluna(TFrmEnvioColare& w, const char* campo)
    {
        // Record numbers start at 1 while the returned list starts at 0, so record 1 becomes item
        // 0. The loop moves the window's own cursor and leaves it on the last record. Values are
        // trimmed so that padded keys compare equal to plain text.
        QStringList r;
        db::DataSet& d = w.lista();
        for (int i = 1; i <= d.recordCount(); ++i) {
            d.setRecordNo(i);
            r << d[campo].asString().trimmed();
        }
        return r;
    }
    // Takes a grid row counted from 0 and turns it into a record number: row 0 is record 1. The
    // cursor stays on that record, and unlike coluna() the text is not trimmed.
    static QString celula(TFrmEnvioColare& w, int linha, const char* campo)
    {
        w.lista().setRecordNo(linha + 1);
        return w.lista()[campo].asString();
    }
    // The row of a key in the grid, -1 when not shown.
    static int linhaDe(TFrmEnvioColare& w, const QString& numlic)
    {
        // The position in the column is also the grid row, because both follow the order of the
        // list. This serves the kinds keyed by NUMLIC; contract rows are looked up through the
        // CONTRATO column instead.
        return int(coluna(w, "NUMLIC").indexOf(numlic));
    }
    // Flips the mark rather than setting it, so a second call on the same row takes the mark away.
    // It goes straight to the window's cell handler; clicarNaGrade() takes the longer way through
    // the mouse.
    void marcar(TFrmEnvioColare& w, const QString& numlic)
    {
        const int l = linhaDe(w, numlic);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without the mark.
        ASSERT_GE(l, 0) << numlic.toStdString();
        w.clicarCelula(l, TFrmEnvioColare::ColunaGerar);
    }
    // Joins the texts of the recorded messages for failure output. The first half of each pair is
    // the message kind and is left out.
    QString mensagens() const
    {
        QStringList r;
        for (const auto& m : m_gravador.mensagens)
            r << m.second;
        return r.join(QStringLiteral(" | "));
    }

    std::unique_ptr<TFrmEnvioColare> m_janela;

    // A click on the round mark of a kind.
    static void clicarNoTipo(TFrmEnvioColare& w, int tipo)
    {
        // The click lands 8 pixels from the left edge at half height, on the mark itself. The
        // default point is the centre of the widget, which in a wide button can fall beyond its
        // text, where a radio button does not take the click.
        QAbstractButton* b = w.botaoTipo(tipo);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // The entity chosen on the keyboard in its box, by its code (the box
    // searches its items as the user types), which fetches the list again.
    static void escolherEntidade(TFrmEnvioColare& w, const QString& codigo)
    {
        w.cbxEmpresa->setFocus();
        // A pause first: keys typed within the interval extend the search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // The search matches the start of an item's text, so typing 3 picks the first entity whose
        // text begins with 3. Nothing is checked here; callers assert currentData() afterwards to
        // be sure the right entity was reached.
        QTest::keyClicks(w.cbxEmpresa, codigo);
    }
    // The keys (process or contract) a kind lists for the entity chosen.
    static QStringList chaves(TFrmEnvioColare& w, int tipo)
    {
        // Choosing the kind comes first because it decides which list the window holds. The key
        // column is then picked from the fields of that list: CONTRATO when it has one, otherwise
        // NUMLIC.
        clicarNoTipo(w, tipo);
        EXPECT_EQ(w.tipoAtual(), tipo);
        return coluna(w, w.lista().hasField("CONTRATO") ? "CONTRATO" : "NUMLIC");
    }
    // A click of the mouse on a cell of the grid, as the user does it.
    static void clicarNaGrade(TFrmEnvioColare& w, int linha, int coluna)
    {
        // visualRect() answers in viewport coordinates, and the viewport is the widget that
        // receives an item view's mouse events, so both use the same origin. The row has to be
        // scrolled into view for its centre to be a point the user could click.
        const QRect r = w.grdEnviarDados->visualRect(w.grdEnviarDados->model()->index(linha, coluna));
        QTest::mouseClick(w.grdEnviarDados->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(Envio, PrimeiraListaLidaDepoisDeMostrarComOsFiltrosDoExercicioEDaEntidade)
{
    // The suite keeps process numbers as the field's mask writes them.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET PROCLIC = '000001/19' WHERE NUMLIC = 1001"));
    // Built by hand instead of through janela(), which shows the window and waits, and so would
    // skip the moment checked on the next line.
    m_janela = std::make_unique<TFrmEnvioColare>(nullptr, QStringList{QStringLiteral("quarv")});
    EXPECT_FALSE(m_janela->lista().isActive());  // nothing read before the window is on screen
    m_janela->show();
    ASSERT_TRUE(esperar([this] { return m_janela->lista().isActive(); }));
    TFrmEnvioColare& w = *m_janela;

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio Colare"));
    EXPECT_EQ(w.tipoAtual(), 0);
    EXPECT_TRUE(w.botaoTipo(0)->isChecked());
    EXPECT_EQ(w.pgcEnvio->tabText(0), QStringLiteral("Enviar Dados"));
    EXPECT_EQ(w.pgcEnvio->tabText(1), QStringLiteral("Log de Erros"));
    EXPECT_EQ(w.edtAno->value(), 2019);
    // The entity is taken from the box rather than written as a number, so the filter and the
    // expected rows below follow whichever entity the window starts with.
    const int entidade = w.cbxEmpresa->currentData().toInt();
    EXPECT_EQ(w.filtroAtual(), QStringLiteral("EXERCICIO = 2019 AND EMPRESA = %1").arg(entidade));

    // The rows are the builder's list of that entity and year, all unmarked.
    QStringList esperado;
    // The expected keys come from the builder's unfiltered list, cut down here by the same two
    // conditions. Comparing whole lists checks the order of the rows as well as which rows are
    // there.
    db::DataSet l = construtorRegistrado<TDmColare_Licitacao1>(*DmColare)->Lista();
    for (l.first(); !l.eof(); l.next())
        if (l["EMPRESA"].asInt() == entidade && l["EXERCICIO"].asInt() == 2019)
            esperado << l["NUMLIC"].asString();
    // Without this, two empty lists would compare equal and the test would pass with nothing
    // shown.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(coluna(w, "NUMLIC"), esperado);
    for (const QString& g : coluna(w, "GERAR"))
        EXPECT_EQ(g, QStringLiteral("N"));
    for (const QString& s : coluna(w, "ENVIOU_TCE"))
        EXPECT_TRUE(s.isEmpty());

    // Another entity: none of the demo's phase-1 processes.
    w.cbxEmpresa->setCurrentIndex(w.cbxEmpresa->currentIndex() == 0 ? 1 : 0);
    w.Buscar();
    EXPECT_EQ(w.lista().recordCount(), 0) << w.filtroAtual().toStdString();

    // A process number narrows to that process.
    w.cbxEmpresa->setCurrentIndex(w.cbxEmpresa->findData(entidade));
    w.edtLicitacao->setText(QStringLiteral("1/19"));
    // setText() does not raise editingFinished, which a line edit emits on Enter or on losing
    // focus, so the signal is emitted by hand. The short 1/19 becomes 000001/19, the form the
    // UPDATE above stored, and the search can then match it.
    emit w.edtLicitacao->editingFinished();  // leaving the field completes the number
    EXPECT_EQ(w.edtLicitacao->text(), QStringLiteral("000001/19"));
    w.Buscar();
    EXPECT_TRUE(w.filtroAtual().startsWith(QStringLiteral("PROCLIC = '")));
    EXPECT_EQ(coluna(w, "NUMLIC"), QStringList{"1001"});
    capturar(&w, QStringLiteral("envio_lista"));
}

TEST_F(Envio, MarcarDuasVezesVoltaAoNaoMarcadoEForaDaColunaGerarNadaMuda)
{
    TFrmEnvioColare& w = janela();
    ASSERT_GT(w.lista().recordCount(), 0);
    // A click in the status column must leave the mark alone; the clicks that follow, in the GERAR
    // column, do change it.
    w.clicarCelula(0, TFrmEnvioColare::ColunaStatus);
    EXPECT_EQ(celula(w, 0, "GERAR"), QStringLiteral("N"));
    w.clicarCelula(0, TFrmEnvioColare::ColunaGerar);
    // One click changes two fields together: GERAR goes from N to S and ENVIOU_TCE from empty to
    // T, which gives the row its status picture. The second click takes both back.
    EXPECT_EQ(celula(w, 0, "GERAR"), QStringLiteral("S"));
    EXPECT_EQ(celula(w, 0, "ENVIOU_TCE"), QStringLiteral("T"));
    // The index is kept across the clicks and read again after the second one. That holds while
    // the model keeps its rows, so it is not used after the list is reread at the end.
    const QModelIndex status = w.grdEnviarDados->model()->index(0, TFrmEnvioColare::ColunaStatus);
    EXPECT_FALSE(status.data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(w.grdEnviarDados->model()->index(0, TFrmEnvioColare::ColunaGerar).data(Qt::CheckStateRole).toInt(),
              int(Qt::Checked));
    w.clicarCelula(0, TFrmEnvioColare::ColunaGerar);
    EXPECT_EQ(celula(w, 0, "GERAR"), QStringLiteral("N"));
    EXPECT_EQ(celula(w, 0, "ENVIOU_TCE"), QString());
    EXPECT_TRUE(status.data(Qt::DecorationRole).value<QPixmap>().isNull());
    // Marks live in the list only: a kind change rereads it.
    w.clicarCelula(0, TFrmEnvioColare::ColunaGerar);
    w.selecionarTipo(0);
    EXPECT_EQ(celula(w, 0, "GERAR"), QStringLiteral("N"));
}

TEST_F(Envio, TransmitirSemLinhaMarcadaAvisaENadaPede)
{
    TFrmEnvioColare& w = janela();
    // Row count and filter are noted before the call, to show that a refused run neither rereads
    // nor narrows the list.
    const int linhas = w.lista().recordCount();
    const QString filtro = w.filtroAtual();
    w.Transmitir();
    ASSERT_FALSE(m_gravador.mensagens.empty());
    EXPECT_EQ(m_gravador.mensagens.back().first, MessageKind::Warning);
    EXPECT_EQ(m_gravador.mensagens.back().second, QStringLiteral("Nenhum registro selecionado para transmissão."));
    EXPECT_TRUE(caminhosPedidos().isEmpty());
    EXPECT_EQ(w.lista().recordCount(), linhas);
    EXPECT_EQ(w.filtroAtual(), filtro);
}

TEST_F(Envio, OsTiposNaOrdemComOsAindaNaoDisponiveisDesabilitados)
{
    TFrmEnvioColare& w = janela();
    // The position in this list is the kind number used throughout the tests, for example 5 for
    // Contrato Inicial. Captions are compared by their start because a kind not yet available has
    // a note added after its name.
    const QStringList legendas{"Licitação - Fase 1", "Licitação - Fase 2", "Adesão de Registro de preços",
                               "Dispensa / Inexigibilidade", "Registro de Licitação", "Contrato Inicial",
                               "Contrato Adtivo", "Contrato Rescisão", "Situação do Procedimento"};
    ASSERT_EQ(w.tipos().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(w.botaoTipo(i)->text().startsWith(legendas[i])) << w.botaoTipo(i)->text().toStdString();
        EXPECT_EQ(w.botaoTipo(i)->isEnabled(), w.disponivel(i)) << i;
        if (!w.botaoTipo(i)->isEnabled())
            EXPECT_TRUE(w.botaoTipo(i)->text().contains(QStringLiteral("ainda não disponível")));
    }
    // The loop above only checks that buttons and disponivel() agree with each other. These four
    // kinds must be enabled in their own right.
    EXPECT_TRUE(w.botaoTipo(0)->isEnabled());
    EXPECT_TRUE(w.botaoTipo(3)->isEnabled());
    EXPECT_TRUE(w.botaoTipo(5)->isEnabled());
    EXPECT_TRUE(w.botaoTipo(6)->isEnabled());
    // A kind not available keeps the kind shown and says why.
    for (int i : {1, 2, 7}) {
        if (w.disponivel(i))
            continue;
        w.selecionarTipo(i);
        EXPECT_EQ(w.tipoAtual(), 0);
        EXPECT_TRUE(m_gravador.contem(QStringLiteral("ainda não está disponível")));
    }
}

TEST_F(Envio, AditivosSemCondicaoDeAnoContratosComEla)
{
    TFrmEnvioColare& w = janela();
    w.selecionarTipo(6);
    EXPECT_FALSE(w.filtroAtual().contains(QStringLiteral("EXERCICIO"), Qt::CaseInsensitive)) << w.filtroAtual().toStdString();
    EXPECT_TRUE(w.lista().hasField("DATAFIRMATURA"));
    EXPECT_TRUE(w.lista().hasField("EMPRESA"));
    // The whole list of the entity, whatever the year of the term: the
    // contract's entity, or its process's when the contract has none.
    db::DataSet todos = construtorRegistrado<TDmColare_ContratoAditivo>(*DmColare)->Lista();
    // Counts the expected rows one amendment at a time. The contract's own entity is used first;
    // when it is null or 0 the entity is read through the process. The comparison adds 1 or 0 to
    // the total.
    int daEntidade = 0;
    const int entidade = w.cbxEmpresa->currentData().toInt();
    for (todos.first(); !todos.eof(); todos.next()) {
        db::Value e = valor(QStringLiteral("SELECT EMPRESA FROM CONTRATOS WHERE CODIGO = ?"), {todos["CONTRATO"].asString()});
        // Both sides must hold std::int64_t: values of different variant types compare unequal
        // even when the numbers match, which is why the literal 0 and the entity are cast.
        if (db::isNull(e) || e == db::Value(std::int64_t(0)))
            e = valor(QStringLiteral("SELECT C.EMPRESA FROM CONTRATOS T JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC "
                                     "JOIN CADLIC C ON C.NUMLIC = L.NUMLIC WHERE T.CODIGO = ?"),
                      {todos["CONTRATO"].asString()});
        daEntidade += e == db::Value(std::int64_t(entidade));
    }
    EXPECT_EQ(w.lista().recordCount(), daEntidade);
    w.selecionarTipo(5);
    EXPECT_TRUE(w.filtroAtual().contains(QStringLiteral("EXERCICIO = 2019")));
}

TEST_F(Envio, RegistroESituacaoMantemALista)
{
    TFrmEnvioColare& w = janela();
    const QStringList antes = coluna(w, "NUMLIC");
    ASSERT_FALSE(antes.isEmpty());
    // Kinds 4 and 8 become the current kind but bring no list of their own, so the rows read for
    // kind 0 stay in the grid.
    w.selecionarTipo(4);
    EXPECT_EQ(w.tipoAtual(), 4);
    EXPECT_EQ(coluna(w, "NUMLIC"), antes);
    w.selecionarTipo(8);
    EXPECT_EQ(coluna(w, "NUMLIC"), antes);
}

TEST_F(Envio, SituacaoDoProcedimentoTerminaDepoisDoTokenERegistroNaoEnviaNada)
{
    TFrmEnvioColare& w = janela();
    // Marked while kind 0 is shown. Kind 8 keeps the same list, so the run that follows finds a
    // marked row and gets past the check for an empty selection.
    marcar(w, QStringLiteral("1001"));
    w.selecionarTipo(8);
    w.Transmitir();
    // The comparison is exact: the representations are asked for, then the token, and no third
    // request may follow.
    EXPECT_EQ(caminhosPedidos(),
              (QStringList{"/passaporte/api/auth/representacoes", "/passaporte/api/auth/certificado?representacao=1"}));

    w.selecionarTipo(4);
    marcar(w, QStringLiteral("1001"));
    w.Transmitir();
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(uploads().empty());
    // The state is three parts joined by bars. All three blank means nothing was written back to
    // the process; a sent one reads like 77|L1|2019-07-15.
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("||"));
}

TEST_F(Envio, ModoDesenvolvedorEmQualquerCaixaMostraOsControlesEForaDeleFicamOcultos)
{
    {
        TFrmEnvioColare& w = janela();
        // isVisible() is true only when the parents are on screen too, so these checks mean
        // something because janela() has already shown the window.
        EXPECT_FALSE(w.pnlPrivado->isVisible());
        EXPECT_FALSE(w.chkAmbienteTeste->isChecked());
        EXPECT_FALSE(w.chkSalvarJson->isChecked());
        EXPECT_FALSE(w.edtAno->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio Colare"));
    }
    for (const char* arg : {"design", "DESIGN", "DeSiGn"}) {
        TFrmEnvioColare& w = janela({QStringLiteral("quarv"), QString::fromLatin1(arg)});
        EXPECT_TRUE(w.pnlPrivado->isVisible()) << arg;
        EXPECT_TRUE(w.chkAmbienteTeste->isChecked()) << arg;
        EXPECT_TRUE(w.chkSalvarJson->isChecked()) << arg;
        EXPECT_TRUE(w.edtAno->isVisible() && w.edtAno->isEnabled()) << arg;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio Colare - AMBIENTE DE TESTE"));
        // The title follows the box at once, without a new search or a new window.
        w.chkAmbienteTeste->setChecked(false);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Envio Colare"));
    }
}

// processo 1001 goes as phase 1: the wait window tells each step and the
// process, the court gets the document, and the process leaves the list.
TEST_F(Envio, Fase1EnviadaDaJanelaSaiDaLista)
{
    TFrmEnvioColare& w = janela();
    marcar(w, QStringLiteral("1001"));
    QStringList passos;
    QTimer observador;
    // The timer has no interval, so it fires whenever events are processed during the run. A text
    // is noted when it differs from the last one noted, which leaves one entry for each step
    // instead of one for each tick.
    QObject::connect(&observador, &QTimer::timeout, [&passos] {
        if (FrmAguarde && FrmAguarde->isVisible() && (passos.isEmpty() || passos.last() != FrmAguarde->lblMensagem->text()))
            passos << FrmAguarde->lblMensagem->text();
    });
    observador.start(0);
    // While the run lasts the window repaints, but a second run does not start.
    bool emExecucao = false;
    // Queued before the run starts, so it is served by the events the run itself processes. It
    // calls Transmitir() while the first call is still on the stack; the single document counted
    // below shows that the inner call sent nothing.
    QTimer::singleShot(0, [&] {
        emExecucao = w.emExecucao() && !w.btnTransmitir->isEnabled();
        w.Transmitir();
        if (FrmAguarde)
            capturar(FrmAguarde, QStringLiteral("aguarde"));
    });
    w.Transmitir();
    EXPECT_TRUE(emExecucao);
    observador.stop();

    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u) << caminhosPedidos().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/LICITACAOFASE1/3/2019");
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("77|L1|2019-07-15"));
    EXPECT_EQ(linhaDe(w, QStringLiteral("1001")), -1);
    // 1002 still being there shows that 1001 left because it was sent, and not because the list
    // came back empty.
    EXPECT_GE(linhaDe(w, QStringLiteral("1002")), 0);
    EXPECT_FALSE(FrmAguarde && FrmAguarde->isVisible());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    EXPECT_EQ(w.pgcEnvio->currentIndex(), 0);
    EXPECT_EQ(w.grdLog->model()->rowCount(), 0);
    // The steps, in order, the process named with its place in the run.
    EXPECT_TRUE(passos.contains(QStringLiteral("Validando o certificado digital..."))) << passos.join('|').toStdString();
    EXPECT_TRUE(passos.contains(QStringLiteral("Solicitando Token de acesso..."))) << passos.join('|').toStdString();
    // One and the same message must carry all three pieces: the step, the place in the run and the
    // process number. Three separate searches could be satisfied by three different messages.
    bool processo = false;
    for (const QString& p : passos)
        processo = processo || (p.startsWith(QStringLiteral("Transmitindo dados...")) && p.contains(QStringLiteral("(1 de 1)")) &&
                                p.contains(QStringLiteral("001/2019")));
    EXPECT_TRUE(processo) << passos.join('|').toStdString();
}

TEST_F(Envio, ProblemaRegistradoTerminaComAMensagemDaExecucaoEOLog)
{
    TFrmEnvioColare& w = janela();
    // The process with every phase-1 problem is the health fund's.
    escolherEntidade(w, QStringLiteral("3"));
    ASSERT_EQ(w.cbxEmpresa->currentData().toInt(), 3);
    marcar(w, QStringLiteral("1003"));
    w.Transmitir();
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Ocorreram erros na geração das informações necessárias para o envio")))
        << mensagens().toStdString();
    // Tab 1 is the error log. A run with recorded problems brings it to the front, while a clean
    // one stays on tab 0.
    EXPECT_EQ(w.pgcEnvio->currentIndex(), 1);
    ASSERT_EQ(w.grdLog->model()->rowCount(), int(m_dm->cdsLog.size()));
    ASSERT_GE(w.grdLog->model()->rowCount(), 1);
    EXPECT_EQ(w.grdLog->model()->index(0, 1).data().toString(), m_dm->cdsLog[0].MSG_ERRO);
    EXPECT_EQ(w.grdLog->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MENSAGEM"));
    // The detail and solution boxes are already filled from the first log row, before a row is
    // chosen.
    EXPECT_EQ(w.mmDetalhe->toPlainText(), m_dm->cdsLog[0].DETALHE_ERRO);
    EXPECT_EQ(w.mmSolucao->toPlainText(), m_dm->cdsLog[0].SOLUCAO);
    // Moving to the fourth row must change the detail text with it, so the boxes follow the
    // current row and are not filled just once.
    w.grdLog->setCurrentIndex(w.grdLog->model()->index(3, 1));
    EXPECT_EQ(w.mmDetalhe->toPlainText(), QStringLiteral("Cadastro de Unidade de medida - Sigla TON do KWEN"));
    // Nothing was sent: the process is still offered.
    EXPECT_GE(linhaDe(w, QStringLiteral("1003")), 0);
    capturar(&w, QStringLiteral("envio_log"));
}

TEST_F(Envio, CaixaDeTesteLevaTodosOsPedidosAoAmbienteDeTesteTokenIncluido)
{
    TFrmEnvioColare& w = janela({QStringLiteral("quarv"), QStringLiteral("design")});
    ASSERT_TRUE(w.chkAmbienteTeste->isChecked());
    w.chkSalvarJson->setChecked(false);
    marcar(w, QStringLiteral("1001"));
    w.Transmitir();
    const QStringList pedidos = caminhosPedidos();
    // At least three: the two passport requests and one more for the document. With fewer, the
    // prefix check below could pass without a document request having been seen.
    ASSERT_GE(pedidos.size(), 3) << pedidos.join(' ').toStdString();
    for (const QString& p : pedidos)
        EXPECT_TRUE(p.startsWith(QStringLiteral("/teste/"))) << p.toStdString();
    EXPECT_TRUE(pedidos.contains(QStringLiteral("/teste/passaporte/api/auth/representacoes")));
    EXPECT_TRUE(pedidos.contains(QStringLiteral("/teste/passaporte/api/auth/certificado?representacao=1")));

    // And with the box cleared, every request goes to production.
    servidor();
    // The server's record keeps growing, so the second run is read from this count onwards.
    const int antes = int(pedidos.size());
    w.chkAmbienteTeste->setChecked(false);
    marcar(w, QStringLiteral("1002"));
    w.Transmitir();
    const QStringList depois = caminhosPedidos().mid(antes);
    ASSERT_FALSE(depois.isEmpty());
    for (const QString& p : depois)
        EXPECT_FALSE(p.startsWith(QStringLiteral("/teste/"))) << p.toStdString();
}

TEST_F(Envio, FalhasDoPassaporteChegamAoUsuarioSemNadaEnviar)
{
    TFrmEnvioColare& w = janela();
    // An empty answer: the certificate was not validated.
    servidor().responder = [](const PedidoRecebido& p) {
        if (p.caminho.contains("representacoes"))
            return RespostaRoteiro{200, "OK", "   "};
        return substituto::respostaPadrao(p);
    };
    marcar(w, QStringLiteral("1001"));
    w.Transmitir();
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Certificado digital não foi validado!")));
    EXPECT_EQ(caminhosPedidos(), QStringList{"/passaporte/api/auth/representacoes"});

    // A refused request: the transport's message, nothing further. The
    // marks stay: nothing was sent.
    servidor().responder = [](const PedidoRecebido&) {
        return RespostaRoteiro{500, "Internal Server Error", R"({"message":"fora do ar"})"};
    };
    EXPECT_EQ(celula(w, linhaDe(w, QStringLiteral("1001")), "GERAR"), QStringLiteral("S"));
    // The recorder is cleared before each new run, or a message from an earlier one could satisfy
    // the check. The row is not marked again, since marcar() would take away the mark that is
    // still set.
    m_gravador.mensagens.clear();
    w.Transmitir();
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Falha ao verificar representações do usuário."))) << mensagens().toStdString();
    EXPECT_TRUE(documentosPostados().empty());
    // After a failure the window must be ready for another run: wait window hidden, running flag
    // down, button enabled. The third run below depends on it.
    EXPECT_FALSE(FrmAguarde && FrmAguarde->isVisible());
    EXPECT_FALSE(w.emExecucao());
    EXPECT_TRUE(w.btnTransmitir->isEnabled());

    // A token answer without the token: said, not a silent end.
    servidor().responder = [](const PedidoRecebido& p) {
        if (p.caminho.contains("certificado?representacao="))
            return RespostaRoteiro{200, "OK", R"({"outro":1})"};
        return substituto::respostaPadrao(p);
    };
    m_gravador.mensagens.clear();
    w.Transmitir();
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("respondeu sem o token de acesso; nada foi enviado")))
        << mensagens().toStdString();
    EXPECT_TRUE(documentosPostados().empty());
}

TEST_F(Envio, ErroDoTribunalComTresErrosNaJanelaDeErros)
{
    TFrmEnvioColare& w = janela();
    // Replaces the reply to the document alone, so the passport steps still succeed and the run
    // gets as far as posting.
    respostaDocumento = [](const PedidoRecebido&) {
        // The two literals join into one JSON array of three errors. The middle one has no pointer
        // and must still be counted.
        return RespostaRoteiro{412, "Precondition Failed",
                               R"([{"schema":{"pointer":"/objeto"},"message":"objeto vazio"},)"
                               R"({"message":"data inválida"},{"schema":{"pointer":"/itens/0"},"message":"item sem unidade"}])"};
    };
    marcar(w, QStringLiteral("1001"));
    w.Transmitir();
    ASSERT_EQ(m_errosMostrados.size(), 1u);
    const QStringList& l = m_errosMostrados[0];
    // value() gives an empty string when the list is shorter, so a missing line fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(l.value(2), QStringLiteral("Erros encontrados: 3"));
    EXPECT_TRUE(l.contains(QStringLiteral("Pointer: /objeto")));
    EXPECT_TRUE(l.contains(QStringLiteral("Mensagem: item sem unidade")));
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("||"));
    // The court's error window as the user sees it.
    TFrmErros erros;
    erros.Memo->setPlainText(l.join(QLatin1Char('\n')));
    capturar(&erros, QStringLiteral("erros_412"));
}

TEST_F(Envio, ContratoSemEntidadeOferecidoComAEntidadeDoSeuProcesso)
{
    db::DataSet contratos = construtorRegistrado<TDmColare_ContratoInicial>(*DmColare)->Lista();
    ASSERT_FALSE(contratos.isEmpty());
    contratos.first();
    const QString contrato = contratos["CONTRATO"].asString().trimmed();
    // The entity of the contract's process, read by its own path.
    const db::Value numlic = valor(QStringLiteral("SELECT NUMLIC FROM CONTRATOS WHERE CODIGO = ?"), {contrato});
    const db::Value processo = valor(QStringLiteral("SELECT NUMLIC FROM CADLICITACAO WHERE NLICITACAO = ?"), {numlic});
    const int entidade = int(std::get<std::int64_t>(valor(QStringLiteral("SELECT EMPRESA FROM CADLIC WHERE NUMLIC = ?"),
                                                          {processo})));
    // Cleared before the window opens, so the lists it reads already see a contract without an
    // entity.
    conexao().execute(QStringLiteral("UPDATE CONTRATOS SET EMPRESA = NULL WHERE CODIGO = ?"), {db::val(contrato)});

    TFrmEnvioColare& w = janela();
    clicarNoTipo(w, 5);
    ASSERT_EQ(w.tipoAtual(), 5);
    w.cbxEmpresa->setCurrentIndex(w.cbxEmpresa->findData(entidade));
    QTest::mouseClick(w.btnBuscar, Qt::LeftButton);
    EXPECT_TRUE(w.filtroAtual().contains(QStringLiteral("EMPRESA = %1").arg(entidade))) << w.filtroAtual().toStdString();
    const int linha = int(coluna(w, "CONTRATO").indexOf(contrato));
    ASSERT_GE(linha, 0) << contrato.toStdString();
    // The cell shows the process's entity although the contract's own column is null, so the value
    // was filled in by the list.
    EXPECT_EQ(celula(w, linha, "EMPRESA"), QString::number(entidade));
}

TEST_F(Envio, EnviadoSemRespostaMostradoComoTalEMarcadoSoDepoisDeConferirOPortal)
{
    // A send of 1002 went out and never got its answer; 1001 was accepted
    // (identifier 90) and its write-back waits for the next start.
    RegistroEnvios& registro = DmColare->registroEnvios();
    const QString banco = identidadeBanco(DM->Conexao);
    registro.antesDoEnvio(banco, QStringLiteral("LICITACAOFASE1"), QStringLiteral("Licitação 002/2019"),
                          QStringLiteral("resumo"), gravacaoProcesso(1002, QStringLiteral("L1"), QString()));
    registro.adicionarPendente(banco, QStringLiteral("LICITACAOFASE1"),
                               gravacaoProcesso(1001, QStringLiteral("L1"), QString()), QStringLiteral("90"),
                               QDate(2019, 7, 10));

    TFrmEnvioColare& w = janela();
    EXPECT_EQ(linhaDe(w, QStringLiteral("1001")), -1);  // accepted: not offered again
    const int l = linhaDe(w, QStringLiteral("1002"));
    ASSERT_GE(l, 0);
    EXPECT_EQ(celula(w, l, "ENVIOU_TCE"), QStringLiteral("RD"));
    EXPECT_EQ(w.grdEnviarDados->model()->index(l, TFrmEnvioColare::ColunaStatus).data(Qt::DisplayRole).toString(),
              QStringLiteral("enviado, resposta desconhecida"));

    // Not checked on the portal: the row stays as it is.
    m_gravador.resposta = false;
    clicarNaGrade(w, l, TFrmEnvioColare::ColunaGerar);
    ASSERT_EQ(m_gravador.perguntas.size(), 1);
    EXPECT_TRUE(m_gravador.perguntas[0].contains(QStringLiteral("Confira no portal do COLARE")));
    EXPECT_EQ(celula(w, l, "GERAR"), QStringLiteral("N"));
    EXPECT_EQ(celula(w, l, "ENVIOU_TCE"), QStringLiteral("RD"));
    // The lookup passes blanks where the entry was made with L1 and still has to find it, so the
    // process number is enough to match.
    EXPECT_TRUE(registro.respostaDesconhecida(banco, gravacaoProcesso(1002, QString(), QString())));

    // Checked, and not there: ticked, and the journal lets it go again.
    m_gravador.resposta = true;
    clicarNaGrade(w, l, TFrmEnvioColare::ColunaGerar);
    // The refusal is not remembered: the second click asks again, which makes two questions in
    // total.
    EXPECT_EQ(m_gravador.perguntas.size(), 2);
    EXPECT_EQ(celula(w, l, "GERAR"), QStringLiteral("S"));
    EXPECT_FALSE(registro.respostaDesconhecida(banco, gravacaoProcesso(1002, QString(), QString())));
}

TEST_F(Envio, AdesaoOferecidaForaDoModoDesenvolvedorComAsDuasDatas)
{
    TFrmEnvioColare& w = janela();
    ASSERT_TRUE(w.botaoTipo(2)->isEnabled());
    EXPECT_FALSE(w.botaoTipo(2)->text().contains(QStringLiteral("ainda não disponível")));
    clicarNoTipo(w, 2);
    ASSERT_EQ(w.tipoAtual(), 2);
    const int l = linhaDe(w, QStringLiteral("1011"));
    ASSERT_GE(l, 0);
    clicarNaGrade(w, l, TFrmEnvioColare::ColunaGerar);
    EXPECT_EQ(celula(w, l, "GERAR"), QStringLiteral("S"));
    // The click returns when the run is over, so the documents and the database can be read
    // straight away.
    QTest::mouseClick(w.btnTransmitir, Qt::LeftButton);
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u) << caminhosPedidos().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/ADESAO_REG_PREC/5/2019");
    EXPECT_TRUE(docs[0].corpo.contains(R"("dataPublicacaoAvisoIntencao":"2019-04-20")"));
    EXPECT_TRUE(docs[0].corpo.contains(R"("dataValidade":"2019-11-20")"));
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("77|AD|2019-07-15"));
    EXPECT_EQ(linhaDe(w, QStringLiteral("1011")), -1);
}

// The principal entity offers a document of every kind, and each goes out
// without a validation message; what stops a send is the health fund's
// ("(DADOS COM ERROS)"), listed when the user chooses that entity.
TEST_F(Envio, EntidadePrincipalComTodosOsTiposProntosEOsCasosComErrosNoFundo)
{
    // Kind numbers are looked up by layout name, and the check below ties them to the button
    // order. Kinds 4 and 8 are not among them.
    const int Licitacao1 = IndiceDoLeiaute(QStringLiteral("LICITACAOFASE1")),
              Licitacao2 = IndiceDoLeiaute(QStringLiteral("LICITACAOFASE2")),
              Adesao = IndiceDoLeiaute(QStringLiteral("ADESAO_REG_PREC")),
              Dispensa = IndiceDoLeiaute(QStringLiteral("DISPENSA_INEXIG")),
              ContratoInicial = IndiceDoLeiaute(QStringLiteral("CONTRATO_INI")),
              ContratoAditivo = IndiceDoLeiaute(QStringLiteral("CONTRATO_ADT")),
              ContratoRescisao = IndiceDoLeiaute(QStringLiteral("CONTRATO_RESC"));
    EXPECT_EQ((std::vector<int>{Licitacao1, Licitacao2, Adesao, Dispensa, ContratoInicial, ContratoAditivo,
                                ContratoRescisao}),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
    TFrmEnvioColare& w = janela();
    ASSERT_EQ(w.cbxEmpresa->currentData().toInt(), 1);
    // One row for each kind, with the keys expected for entity 1 (principal) and entity 3 (fundo),
    // in the order the list shows them. Contract kinds are given by contract number.
    struct Esperado {
        int tipo;
        QStringList principal, fundo;
    };
    const std::vector<Esperado> esperados = {
        {Licitacao1, {"1001", "1002"}, {"1003"}},
        {Licitacao2, {"1006"}, {"1010"}},
        {Adesao, {"1011"}, {"1012"}},
        {Dispensa, {"1004", "1008"}, {"1007"}},
        {ContratoInicial, {"0001/2019", "0002/2019"}, {"0003/2019"}},
        {ContratoRescisao, {"0004/2019"}, {"0011/2018"}},
    };
    for (const Esperado& e : esperados) {
        // A disabled button ignores clicks, so chaves() would read the list of the previous kind;
        // the test stops here instead.
        ASSERT_TRUE(w.botaoTipo(e.tipo)->isEnabled()) << e.tipo;
        EXPECT_EQ(chaves(w, e.tipo), e.principal) << e.tipo;
    }
    // Amendments: the year's contract and one of 2017, whatever their year.
    EXPECT_EQ(chaves(w, ContratoAditivo).size(), 2);

    escolherEntidade(w, QStringLiteral("3"));
    ASSERT_EQ(w.cbxEmpresa->currentData().toInt(), 3);
    for (const Esperado& e : esperados)
        EXPECT_EQ(chaves(w, e.tipo), e.fundo) << e.tipo;
    EXPECT_TRUE(chaves(w, ContratoAditivo).isEmpty());

    // Back on the principal entity, every row of every kind is sent: the
    // processes first, then their contracts and terms.
    escolherEntidade(w, QStringLiteral("1"));
    ASSERT_EQ(w.cbxEmpresa->currentData().toInt(), 1);
    std::size_t enviados = 0;
    for (int tipo : {Licitacao1, Licitacao2, Adesao, Dispensa, ContratoInicial, ContratoAditivo, ContratoRescisao}) {
        const QStringList antes = chaves(w, tipo);
        ASSERT_FALSE(antes.isEmpty()) << tipo;
        // Marking does not remove rows, so the row numbers taken from the list read above stay
        // good through the loop.
        for (int l = 0; l < antes.size(); ++l)
            clicarNaGrade(w, l, TFrmEnvioColare::ColunaGerar);
        m_gravador.mensagens.clear();
        QTest::mouseClick(w.btnTransmitir, Qt::LeftButton);
        // Warnings may be logged (a rescission without annulment commitment), errors not.
        for (int r = 0; r < w.grdLog->model()->rowCount(); ++r)
            EXPECT_TRUE(w.grdLog->model()->index(r, 1).data().toString().startsWith(QStringLiteral("Aviso")))
                << tipo << ": " << w.grdLog->model()->index(r, 1).data().toString().toStdString();
        EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")))
            << tipo << ": " << mensagens().toStdString();
        // Posted documents add up over the kinds, so each check compares with a running total.
        // With the keys listed above, kinds 0 to 3 bring it to 2, 3, 4 and 6, and the contracts,
        // amendments and rescission to 8, 10 and 11.
        enviados += std::size_t(antes.size());
        EXPECT_EQ(documentosPostados().size(), enviados) << tipo << ": " << caminhosPedidos().join(u' ').toStdString();
        // What was sent must no longer be offered when the kind is chosen again.
        EXPECT_TRUE(chaves(w, tipo).isEmpty()) << tipo;
    }
}

}  // namespace
