// Whole runs of the 2019 generator on generated databases: the checks before a
// run and their stops, the files of each run in the court's order with their
// names and line lengths, the archive, a run with an error record, the
// cancellation and the headless driver.

#include "basedemoteste.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"
#include "generation/tdmgeracaofactory.h"
#include "app/zip.h"
#include "observadorgravador.h"
#include "platform/db/cp1252.h"
#include "tests/support/contextoteste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include "generation/catalogo_2019.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// A tamanhoLinha of 0 stands for a file that must be empty. For other files it is the length
// without CR LF, counting the six digits of the line number at the end of the line. A file whose
// trailer is false may have no lines.
struct ArquivoEsperado {
    QString nome;
    int tamanhoLinha;  // every line of the file
    bool trailer;
};

// The files of a 2019 run in the catalogue's order (May 2019 for the monthly run).
std::vector<ArquivoEsperado> esperado(quarv::gen::ExecucaoLeiaute execucao, const QString& codMun) {
    using namespace quarv::gen;
    // The list comes from the catalogue itself, in its own order, so a layout added there is
    // expected here without any change. The month in the names is fixed at 05: a test of another
    // month has to write its expected name itself.
    std::vector<ArquivoEsperado> r;
    for (const auto& l : kLeiautes2019) {
        if (l.execucao != execucao)
            continue;
        // The length is passed with the pointer, so the conversion does not depend on a zero after
        // the text.
        const QString codigo = QString::fromLatin1(l.codigo.data(), qsizetype(l.codigo.size()));
        QString nome;
        // With the code UOC, Mensal gives UOC0519.txt, Anual UOC2019.txt and AnualCurto UOC19.txt.
        // Fixo ignores the code and takes the name from the catalogue, and Documento puts the
        // municipality code between the code and the year. A rule without a case here would leave
        // the name empty, and the comparison of names would fail.
        switch (l.regra) {
        case RegraNome::Fixo: nome = QString::fromLatin1(l.nome.data(), qsizetype(l.nome.size())); break;
        case RegraNome::Mensal: nome = codigo + QStringLiteral("0519.txt"); break;
        case RegraNome::Anual: nome = codigo + QStringLiteral("2019.txt"); break;
        case RegraNome::AnualCurto: nome = codigo + QStringLiteral("19.txt"); break;
        case RegraNome::Documento: nome = codigo + codMun + QStringLiteral("19.doc"); break;
        }
        r.push_back({nome, l.tamanhoLinha, l.trailer > 0});
    }
    return r;
}

// A list built from the catalogue follows any change made to it, a wrong one too. The literal
// values below pin the number of files, and some names and lengths, independently of the
// catalogue.
std::vector<ArquivoEsperado> mensalEsperado() {
    auto r = esperado(quarv::gen::ExecucaoLeiaute::Mensal, QString());
    // The court's order and lengths of the monthly run, as the layouts give them.
    EXPECT_EQ(r.size(), 40u);
    // If the count above failed, the function still goes on; at() then throws on a list that is
    // too short instead of reading past its end.
    EXPECT_EQ(r.at(0).nome, QStringLiteral("IDE.TXT"));
    EXPECT_EQ(r.at(0).tamanhoLinha, 28);
    EXPECT_EQ(r.at(3).nome, QStringLiteral("UOC0519.txt"));
    EXPECT_EQ(r.at(31).nome, QStringLiteral("LNC0519.txt"));
    EXPECT_EQ(r.at(31).tamanhoLinha, 1042);
    return r;
}

// codMun only enters the names of layouts under the Documento rule. The counts and lengths checked
// here do not depend on it.
std::vector<ArquivoEsperado> loaEsperado(const QString& codMun) {
    auto r = esperado(quarv::gen::ExecucaoLeiaute::Loa, codMun);
    EXPECT_EQ(r.size(), 14u);
    EXPECT_EQ(r.at(1).tamanhoLinha, 23);
    return r;
}

// Reduces the list to its names so that one comparison catches a missing, an extra or a misplaced
// file.
QStringList nomes(const std::vector<ArquivoEsperado>& l) {
    QStringList r;
    for (const auto& a : l)
        r.append(a.nome);
    return r;
}

// Gives the names in the order they have inside the archive. An archive that cannot be opened
// gives an empty list, which then fails against the expected names.
QStringList entradasZip(const QString& caminho) {
    QStringList r;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        r.append(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
    // Closed only after the loop, because the text zip_get_name returns belongs to the open
    // archive; by now each name has been copied into a QString.
    zip_close(z);
    return r;
}

// Every line of the file has the length, ends in CR LF, is numbered; the
// trailer closes it with the number of its own line.
void verificaArquivo(const QString& caminho, const ArquivoEsperado& e) {
    // Names the file in each failure below. An ASSERT in this function ends only this function, so
    // a caller that loops over the files goes on to the next one.
    SCOPED_TRACE(e.nome.toStdString());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Two kinds of file end here: one of length 0, which must be empty, and one without trailer
    // that has no lines. An empty file that should have a trailer goes on and fails at the CR LF
    // check.
    if (e.tamanhoLinha == 0 || (!e.trailer && bytes.isEmpty())) {
        if (e.tamanhoLinha == 0)
            EXPECT_TRUE(bytes.isEmpty());
        return;
    }
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The text ends in a line feed, so split gives one empty piece after the last line, which is
    // dropped: "a\r\nb\r\n" becomes "a\r", "b\r" and an empty piece.
    QList<QByteArray> linhas = bytes.split('\n');
    linhas.removeLast();
    // One carriage return for each line; together with the check in the loop, this finds a stray
    // one in the middle of a line.
    EXPECT_EQ(bytes.count('\r'), linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray l = linhas[i];
        ASSERT_TRUE(l.endsWith('\r')) << "line " << i + 1;
        l.chop(1);
        EXPECT_EQ(l.size(), e.tamanhoLinha) << "line " << i + 1;
        // The number starts at 1 and is filled with zeros to six positions: 000001 on the first
        // line, 000012 on the twelfth.
        EXPECT_EQ(l.right(6), QByteArray::number(i + 1).rightJustified(6, '0')) << "line " << i + 1;
    }
    if (e.trailer) {
        // The loop chopped copies, so this line still has its carriage return. The trailer is
        // "99", blanks and the line number, which leaves the length less 8 for the blanks: 52 in a
        // line of 60. The number itself was checked in the loop.
        QByteArray ultima = linhas.last();
        ultima.chop(1);
        EXPECT_EQ(ultima.left(2), QByteArray("99"));
        EXPECT_EQ(ultima.mid(2, e.tamanhoLinha - 8), QByteArray(e.tamanhoLinha - 8, ' '));
    }
}

// Each test gets its own demo database and generator, so it may change the data freely. The
// generator reports to obs, and the tests compare what obs recorded with the files in the output
// folder and with the generator's log.
class Execucao : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<BaseDemoTeste>();
        // Takes an entity that has a court code, a type and budget allocations, so that a run for
        // it gets past the checks that other tests make fail on purpose. The order by keeps the
        // choice the same for the same data.
        entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        g = std::make_unique<TDmArqs_2019>();
        g->setObserver(&obs);
    }
    // The generator goes first, while the observer it was given still exists. By the order of the
    // members alone, obs would be destroyed before g.
    void TearDown() override {
        g.reset();
        base.reset();
    }
    // An empty ent means the entity of the fixture, so a run without any entity cannot be asked
    // for through this helper. obs is not cleared here: a test that wants the messages of one run
    // alone clears them before it.
    bool roda(quarv::gen::TipoExecucao tipo, int mes, bool zip = true, std::vector<int> ent = {}) {
        return g->Gera_arquivos(
            contextoTeste(tipo, ent.empty() ? std::vector<int>{entidade.toInt()} : std::move(ent), mes, base->saida(), zip));
    }
    // Walks the generator's own log and leaves it at its end. A test that reads fields afterwards
    // has to call first() again.
    QStringList codigosLog() {
        QStringList r;
        auto& log = g->GetDataSourceLog();
        for (log.first(); !log.eof(); log.next())
            r.append(log[u"erro"].asString());
        return r;
    }
    QStringList arquivosDaLista() const {
        QStringList r;
        for (const auto& a : obs.arquivos)
            r.append(a.arquivo);
        return r;
    }
    // A stop before the writers: its message, and no file at all.
    void esperaParadaSemArquivo(const QString& mensagem) {
        // Guards the calls to back() below, which need at least one message. Looking at the last
        // message lets a test call this after several refused runs, provided none of them wrote a
        // file.
        ASSERT_FALSE(obs.mensagens.empty());
        EXPECT_EQ(obs.mensagens.back().texto, mensagem);
        EXPECT_EQ(int(obs.mensagens.back().tipo), int(TipoMensagem::Advertencia));
        EXPECT_TRUE(base->arquivosSaida().isEmpty()) << base->arquivosSaida().join(' ').toStdString();
        EXPECT_TRUE(obs.arquivos.empty());
    }

    std::unique_ptr<BaseDemoTeste> base;
    std::unique_ptr<TDmArqs_2019> g;
    ObservadorGravador obs;
    // Kept as text because it goes into SQL and archive names as it stands; roda turns it into a
    // number for the run.
    QString entidade;
};

// The layouts of the monthly run this version does not generate yet.
int pendentesMensal() {
    // Read from the catalogue, so the error counts expected by the tests follow when a layout
    // changes its state.
    int n = 0;
    for (const auto& l : quarv::gen::kLeiautes2019)
        if (l.execucao == quarv::gen::ExecucaoLeiaute::Mensal && l.situacao == quarv::gen::SituacaoLeiaute::Pendente)
            ++n;
    return n;
}

TEST_F(Execucao, AMonthlyRunWritesItsFortyFilesInOrderAndPacksThemWhenClean) {
    // Every layout of the month is written; the demo entity's month is clean,
    // so the run ends in success and packs its forty files.
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Mensal, 5)) << codigosLog().join(' ').toStdString();
    const auto esperado = mensalEsperado();
    EXPECT_EQ(obs.progTotal, 40);
    EXPECT_EQ(arquivosDaLista(), nomes(esperado));
    // Repeats no run: the files just written are read back one by one against the length and
    // trailer of their layout.
    for (const auto& e : esperado)
        verificaArquivo(base->saida() + e.nome, e);
    // The nine procurement files: one trailer line each.
    for (const char* c : {"DMR", "ABL", "RPL", "HBL", "JGL", "HML", "PRL", "ARP", "DSI"}) {
        QFile f(base->saida() + QString::fromLatin1(c) + QStringLiteral("0519.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // One line feed, and 000001 just before the end: the file has a single line.
        EXPECT_EQ(b.count('\n'), 1) << c;
        EXPECT_TRUE(b.endsWith("000001\r\n")) << c;
    }
    // Accented text in Windows-1252 bytes (the entity's name in ORGAO).
    const QString nome = base->umValor(QStringLiteral("select nome from tabempresa where empresa = ") + entidade);
    QFile orgao(base->saida() + QStringLiteral("ORGAO.TXT"));
    ASSERT_TRUE(orgao.open(QIODevice::ReadOnly));
    const QByteArray bytesOrgao = orgao.readAll();
    // A name in plain ASCII has the same bytes in both encodings, and the two checks below could
    // not tell them apart.
    ASSERT_NE(quarv::db::toCp1252(nome), nome.toUtf8()) << "the demo entity's name should hold an accented letter";
    // Looks for the first 50 characters only, so a name longer than that still matches by its
    // beginning.
    EXPECT_TRUE(bytesOrgao.contains(quarv::db::toCp1252(nome.left(50))));
    EXPECT_FALSE(bytesOrgao.contains(nome.toUtf8()));
    EXPECT_EQ(pendentesMensal(), 0);
    EXPECT_EQ(g->GetQuantidadeErros(), 0);
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    // The archive name is made of the run type, the entity and the month in two digits. The
    // entries must follow the order in which the files were generated, not the alphabetical one.
    EXPECT_EQ(entradasZip(base->saida() + QStringLiteral("QUARV_MENSAL_") + entidade + QStringLiteral("_05.zip")),
              nomes(esperado));
    // The wait window shows while the archive is packed, and closes.
    EXPECT_EQ(obs.aguarde, (QStringList{QStringLiteral("mostrar:Aguarde...\nCompactando arquivos"),
                                        QStringLiteral("fechar")}));
    // SendoPreenchido is the state in which a cancelled run leaves its current file, so a run that
    // ended well may not leave any file in it.
    for (const auto& a : obs.arquivos)
        EXPECT_NE(int(a.estado), int(EstadoArquivo::SendoPreenchido)) << a.arquivo.toStdString();
}

TEST_F(Execucao, AMonthlyRunWithoutArchiveWritesNoArchive) {
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Mensal, 5, false));
    // Exactly forty, so neither an archive nor any other extra file is in the folder.
    EXPECT_EQ(base->arquivosSaida().size(), 40);
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
}

TEST_F(Execucao, APlanningRunWritesFourteenFilesAndNamesItsArchiveWithMonth00) {
    // The month item is ignored by the planning run.
    ASSERT_TRUE(roda(quarv::gen::TipoExecucao::Loa, 5));
    // The code goes into the names of the document files, so it is read from the same database the
    // run used.
    const QString codMun = base->umValor(QStringLiteral("select cod_munic from cadcli"));
    const auto esperado = loaEsperado(codMun);
    EXPECT_EQ(obs.progTotal, 11);
    EXPECT_EQ(obs.progTotalFeito, 14);
    EXPECT_EQ(arquivosDaLista(), nomes(esperado));
    for (const auto& e : esperado)
        verificaArquivo(base->saida() + e.nome, e);
    // Month 5 was asked for above, yet the name ends in 00.
    EXPECT_EQ(entradasZip(base->saida() + QStringLiteral("QUARV_LOA_") + entidade + QStringLiteral("_00.zip")),
              nomes(esperado));
}

TEST_F(Execucao, APayrollRunWritesEfp) {
    ASSERT_TRUE(roda(quarv::gen::TipoExecucao::Folha, 3));
    EXPECT_EQ(arquivosDaLista(), QStringList{QStringLiteral("EFP0319.txt")});
    EXPECT_EQ(obs.progTotal, 1);
    // The expected entry is written by hand because esperado() names files for month 05 and this
    // run is for month 03.
    verificaArquivo(base->saida() + QStringLiteral("EFP0319.txt"), {QStringLiteral("EFP0319.txt"), 60, true});
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_FOLHA_") + entidade + QStringLiteral("_03.zip")));
}

TEST_F(Execucao, AnArchiveThatCannotBeWrittenIsAnErrorNotASuccess) {
    // A folder in the archive's place: the archive cannot be written.
    ASSERT_TRUE(QDir().mkpath(base->saida() + QStringLiteral("QUARV_FOLHA_") + entidade + QStringLiteral("_04.zip")));
    // The failure comes after the data files are done: the run returns false, logs G.0005 as its
    // one error and shows the log, but EFP0419.txt stays in the folder.
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Folha, 4));
    for (const auto& m : obs.mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(int(obs.mensagens.back().tipo), int(TipoMensagem::Erro));
    EXPECT_TRUE(obs.ultimaMensagem().contains(QStringLiteral("QUARV_FOLHA_")));
    EXPECT_TRUE(codigosLog().contains(QStringLiteral("G.0005")));
    EXPECT_EQ(g->GetQuantidadeErros(), 1);
    EXPECT_EQ(obs.logMostrado, 1);
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("EFP0419.txt")));
}

namespace {

// The replacement functions receive only the arguments of the call they stand in for, so the error
// they report reaches them through this variable. It must be set before the run starts.
int g_erroPacote = 0;
// Behaves like an open() that fails: it returns -1 and leaves the reason in errno.
int aberturaSemPermissao(const char*, int, mode_t) {
    errno = g_erroPacote;
    return -1;
}
// Behaves like a write() that fails on its first call, so not one byte of the archive is written.
ssize_t gravacaoDiscoCheio(int, const void*, size_t) {
    errno = g_erroPacote;
    return -1;
}
// Null except during the test that sets it; the function below then does nothing.
TDmArqs_2019* g_cancelar = nullptr;
void cancelarAntesDoNome() {
    if (g_cancelar)
        g_cancelar->Cancelar();
}

}  // namespace

// Packing that fails for the system's reasons: the run reports the failure
// naming the reason in its message and in G.0005, leaves no archive (not the
// older one of the same name either) and the next run packs.
TEST_F(Execucao, APackingFailureNamesItsReasonLeavesNoArchiveAndTheNextRunPacks) {
    // naAbertura chooses which call fails, the opening of the archive or the writing to it, and
    // motivo is the text both the message and the log must give for erro.
    struct Caso {
        const char* nome;
        bool naAbertura;
        int erro;
        const char* motivo;
    };
    // A full disk, an exhausted quota and a device error appear while writing; a missing
    // permission and a read-only file system appear already when the file is opened.
    const Caso casos[] = {
        {"disco cheio", false, ENOSPC, "não há espaço livre no disco (disco cheio)"},
        {"cota", false, EDQUOT, "a cota de disco do usuário se esgotou"},
        {"erro de disco", false, EIO, "erro de leitura e gravação no disco"},
        {"sem permissão", true, EACCES, "sem permissão de gravação na pasta ou no arquivo"},
        {"somente leitura", true, EROFS, "a pasta está num sistema de arquivos somente para leitura"},
    };
    const QString arquivo = base->saida() + QStringLiteral("QUARV_FOLHA_") + entidade + QStringLiteral("_04.zip");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        obs.mensagens.clear();
        // The older archive of the same run, from an earlier month's packing.
        {
            // The block ends the life of the QFile, which closes it, so the old content is on disk
            // before the run begins.
            QFile anterior(arquivo);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("PK arquivo anterior");
        }
        g_erroPacote = c.erro;
        if (c.naAbertura)
            definirAberturaZip(aberturaSemPermissao);
        else
            definirGravacaoZip(gravacaoDiscoCheio);
        // The result is kept and both replacements are removed before anything is checked. Left in
        // place, they would also break the packing of the next run and of later tests in this
        // process.
        const bool ok = roda(quarv::gen::TipoExecucao::Folha, 4);
        definirAberturaZip(nullptr);
        definirGravacaoZip(nullptr);
        EXPECT_FALSE(ok);
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(obs.ultimaMensagem(),
                  QStringLiteral("Arquivos gerados, mas não foi possível gravar o arquivo compactado \"%1\": %2!!!")
                      .arg(QDir::toNativeSeparators(arquivo), motivo));
        EXPECT_EQ(int(obs.mensagens.back().tipo), int(TipoMensagem::Erro));
        auto& log = g->GetDataSourceLog();
        bool achou = false;
        for (log.first(); !log.eof(); log.next())
            if (log[u"erro"].asString() == QLatin1String("G.0005")) {
                achou = true;
                // The log gives the same reason as the message with other punctuation: after a
                // colon and a blank, and closed by a full stop where the message has three
                // exclamation marks.
                EXPECT_TRUE(log[u"problema"].asString().endsWith(QStringLiteral(": ") + motivo + QLatin1Char('.')))
                    << log[u"problema"].asString().toStdString();
            }
        // Without this, a log that has no G.0005 record would pass, since the check inside the
        // loop would never run.
        EXPECT_TRUE(achou);
        // The list is exact: the data file stays, and the older archive written above must be gone
        // too.
        EXPECT_EQ(base->arquivosSaida(), QStringList{QStringLiteral("EFP0419.txt")});
        // QDir::Hidden is needed because entryList leaves out names that begin with a dot unless
        // it is asked for them.
        EXPECT_TRUE(QDir(base->saida()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")).isEmpty());

        obs.mensagens.clear();
        // With the replacements gone, the same generator must pack again. The next case overwrites
        // this good archive with its own older content.
        EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Folha, 4));
        EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
        EXPECT_EQ(entradasZip(arquivo), QStringList{QStringLiteral("EFP0419.txt")});
    }
}

// A cancellation that comes when the archive is complete, just before it
// takes its name: the run ends as cancelled, silent, without the archive.
TEST_F(Execucao, ACancellationJustBeforeTheArchiveTakesItsNameLeavesNoArchive) {
    // Set before the run, because the function called just before the naming reads it. Both are
    // put back right after the run, before the checks, so that no later packing is cancelled.
    g_cancelar = g.get();
    definirAntesDeNomearZip(cancelarAntesDoNome);
    const bool ok = roda(quarv::gen::TipoExecucao::Folha, 4);
    definirAntesDeNomearZip(nullptr);
    g_cancelar = nullptr;
    EXPECT_FALSE(ok);
    for (const auto& m : obs.mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Arquivos gerados com Sucesso!!!"));
    // The cancellation takes away the archive only; the data file was complete before the packing
    // and stays.
    EXPECT_EQ(base->arquivosSaida(), QStringList{QStringLiteral("EFP0419.txt")});
    EXPECT_TRUE(QDir(base->saida()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")).isEmpty());
    // The next run of the same generator packs.
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Folha, 4));
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_FOLHA_") + entidade + QStringLiteral("_04.zip")));
}

// The record is logged from the callback that obs runs when a file is created, so it arrives in
// the middle of a run whose data is clean. That single record is enough to withhold the archive,
// but it does not stop the files that follow.
TEST_F(Execucao, ARunWithAnErrorRecordWritesItsFilesAndNoArchive) {
    // A writer finding a problem in the data logs an error record for its file.
    obs.aoCriarArquivo = [this](const QString& arquivo) {
        if (arquivo == QLatin1String("COB0519.txt"))
            g->LogLinha(QStringLiteral("M.COB.0001"), QStringLiteral("teste"), QStringLiteral("E"),
                        QStringLiteral("p"), QStringLiteral("s"));
    };
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5));
    EXPECT_EQ(base->arquivosSaida().size(), 40);
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Erro!!!"));
    EXPECT_EQ(int(obs.mensagens.back().tipo), int(TipoMensagem::Erro));
    EXPECT_EQ(g->GetQuantidadeErros(), pendentesMensal() + 1);
    // The label changes with the number: with no pending layout it is "1 Erro Encontrado.", with
    // two pending ones it would be "3 Erros Encontrados.".
    EXPECT_EQ(obs.labContaErros, pendentesMensal() ? QString::number(pendentesMensal() + 1) + QStringLiteral(" Erros Encontrados.")
                                                   : QStringLiteral("1 Erro Encontrado."));
    // The writer's error, and G.0001 while the layout is still pending.
    const bool pendente = quarv::gen::leiaute2019(quarv::gen::ExecucaoLeiaute::Mensal, "COB").situacao ==
                          quarv::gen::SituacaoLeiaute::Pendente;
    // COB is the eighth file of the run, hence index 7. Its own status counts the errors of that
    // file alone and keeps the plural even for one.
    EXPECT_EQ(obs.arquivos[7].status, pendente ? QStringLiteral("2 ERROS!") : QStringLiteral("1 ERROS!"));
}

TEST_F(Execucao, CancellationLeavesTheCurrentFileWithoutTrailerAndNoArchive) {
    obs.aoCriarArquivo = [this](const QString& arquivo) {
        if (arquivo == QLatin1String("COB0519.txt"))
            g->Cancelar();
    };
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5));
    EXPECT_TRUE(obs.mensagens.empty());  // silent
    // The eight names up to and including COB, whose creation triggers the cancellation; nothing
    // after it may have been started.
    const QStringList esperado = nomes(mensalEsperado()).mid(0, 8);
    EXPECT_EQ(arquivosDaLista(), esperado);
    QFile cob(base->saida() + QStringLiteral("COB0519.txt"));
    ASSERT_TRUE(cob.open(QIODevice::ReadOnly));
    // The cancellation comes when the file is created, before its first line, so the file exists
    // but is empty.
    EXPECT_EQ(cob.readAll(), QByteArray());  // no trailer
    EXPECT_EQ(int(obs.arquivos.back().estado), int(EstadoArquivo::SendoPreenchido));
    EXPECT_FALSE(QFile::exists(base->saida() + QStringLiteral("EMP0519.txt")));
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
    // The next run of the same generator starts uncancelled.
    obs.aoCriarArquivo = nullptr;
    // Nothing here undoes Cancelar(), so the new run has to clear the cancellation itself.
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Folha, 5));
}

TEST_F(Execucao, PreCheckRecordsStopTheRunBeforeAnyFile) {
    // A second entity, different from the one the run is for: the checks before a run look at the
    // whole database, so a gap in another entity stops this run too.
    const QString outra = base->umValor(QStringLiteral(
        "select first 1 e.empresa from tabempresa e where e.empresa <> ") + entidade +
        QStringLiteral(" and exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N')"));
    ASSERT_FALSE(outra.isEmpty()) << "the demo database needs two entities with budget allocations";
    base->executa(QStringLiteral("update tabempresa set codaudesp = null, tipo = null where empresa = ") + outra);
    // This may change more than one unit, which is why I.0003 is expected at least once while the
    // other codes are expected exactly once.
    base->executa(QStringLiteral("update tabunidade set codaudesp = null where codlo = (select first 1 d.codlo from "
                                 "desdis d where d.extra = 'N' and d.empresa = ") + entidade + QStringLiteral(")"));
    // Emptied first, so that the two rows inserted next are the only deductions the check can
    // find.
    base->executa(QStringLiteral("delete from recorc_deducoes"));
    base->executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, cod_tce) values (1, '1', '1', null)"));
    base->executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, cod_tce) values (2, '2', '2', '')"));

    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5));
    const QStringList codigos = codigosLog();
    EXPECT_EQ(codigos.count(QStringLiteral("I.0001")), 1);
    EXPECT_EQ(codigos.count(QStringLiteral("I.0002")), 1);
    EXPECT_GE(codigos.count(QStringLiteral("I.0003")), 1);
    EXPECT_EQ(codigos.count(QStringLiteral("I.0004")), 1);  // two deductions, one record
    auto& log = g->GetDataSourceLog();
    // codigosLog left the log at its end, so it has to go back to the first record before the
    // fields are read.
    log.first();
    EXPECT_EQ(log[u"tipo"].asString(), QStringLiteral("I"));
    EXPECT_EQ(log[u"Arquivo"].asString(), QString());
    EXPECT_EQ(log[u"linha"].asInt(), 0);
    EXPECT_TRUE(log[u"problema"].asString().startsWith(
        QStringLiteral("Código do TCM não informado para a Unidade Gestora ") + outra + QStringLiteral("-")));
    EXPECT_EQ(log[u"solucao"].asString(), QStringLiteral("Clique no botão Configurações e informe"));
    EXPECT_EQ(obs.logMostrado, 1);
    esperaParadaSemArquivo(QStringLiteral("Existem inconsistências a serem corrigidas!!!"));
    EXPECT_EQ(g->GetQuantidadeErros(), codigos.size());
}

// 9998 and 9999 have four digits, so they pass the check of the values, which refuses codes from
// 10000 on, and the refusal comes from the search in the database.
TEST_F(Execucao, AnEntityWithoutCourtCodeOrTypeStopsTheRun) {
    // Not found at all: named as missing, not as lacking its court code.
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5, true, {9999}));
    esperaParadaSemArquivo(QStringLiteral("Entidade 9999 não cadastrada na base de dados!!!\n"
                                          "Informe o código de uma entidade cadastrada."));
    // Without allocations (so the checks of the whole database pass), with a court code and no type.
    base->executa(QStringLiteral("insert into tabempresa (empresa, nome, codaudesp, tipo) values (9998, 'SEM TIPO', 77, null)"));
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5, true, {9998}));
    esperaParadaSemArquivo(QStringLiteral("Tipo da Unidade Gestora não informado!!!\n"
                                          "Clique no botão Configurações e informe!!!"));
    // A list with one bad entity.
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Loa, 0, true, {entidade.toInt(), 9999}));
    // The first entity of the list is good, but none of its files may be written either: the whole
    // list is checked before the first file.
    esperaParadaSemArquivo(QStringLiteral("Entidade 9999 não cadastrada na base de dados!!!\n"
                                          "Informe o código de uma entidade cadastrada."));
}

// Uses the planning run because it takes no month, so the 0 passed here is accepted and the
// missing code is what stops the run.
TEST_F(Execucao, AClientWithoutMunicipalityCodeStopsTheRun) {
    base->executa(QStringLiteral("update cadcli set cod_munic = null"));
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Loa, 0));
    esperaParadaSemArquivo(QStringLiteral("Código do Município não informado!!!\n"
                                          "Clique no botão Configurações e informe!!!"));
}

TEST_F(Execucao, AnEntryOfTheMonthWithoutCourtSequenceStopsOnlyTheMonthlyRun) {
    // Clears the sequence of a single entry code of February for this entity; executa gives back
    // the number of rows changed.
    const int n = base->executa(
        QStringLiteral("update condia_tce set seq_sagres = null where codigo = (select first 1 codigo from condia_tce "
                       "where extract(month from datae) = 2 and ug = ") + entidade + QStringLiteral(")"));
    // If no row changed, the run would have nothing to refuse, and the failure below would point
    // at the wrong cause.
    ASSERT_GE(n, 1) << "the demo database needs an entry of February";
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 2));
    esperaParadaSemArquivo(QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\n"
                                          "Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!"));
    // Other months and other run types pass.
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Folha, 2));
    EXPECT_TRUE(roda(quarv::gen::TipoExecucao::Loa, 0));
}

TEST_F(Execucao, ABalanceRunOrABadArgumentIsRefusedWithAMessage) {
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Balanco, 0));
    EXPECT_TRUE(obs.ultimaMensagem().contains(QStringLiteral("BALANÇO")));
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    // A code of five digits is refused by the check of the values, with a message that begins with
    // the entity, before the database is asked about it.
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 5, true, {12345}));
    EXPECT_TRUE(obs.ultimaMensagem().startsWith(QStringLiteral("Entidade")));
    EXPECT_FALSE(roda(quarv::gen::TipoExecucao::Mensal, 0));
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Informe o \"Mês de Referência\"!!!"));
    // Calls the generator directly because roda passes the output folder of the fixture, and this
    // case needs a folder that was never created.
    EXPECT_FALSE(g->Gera_arquivos(
        contextoTeste(quarv::gen::TipoExecucao::Loa, {entidade.toInt()}, 0, base->saida() + QStringLiteral("nada/"))));
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Caminho selecionado não é válido!!!\nA pasta \"%1\" não existe.")
                                        .arg(base->saida() + QStringLiteral("nada/")));
    // One check for all four refusals, since none of them may leave a file behind.
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
}

TEST_F(Execucao, TheHeadlessDriverExitsZeroOnlyForACleanRun) {
    // The driver beside the tests in the build tree: <build>/tests/test_generation.
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    // Without the variable, the folder is found through the link Linux keeps to the running
    // program: build/tests/test_generation gives build/tests/.., which is the build folder.
    if (build.isEmpty())
        build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + QStringLiteral("/..");
    const QString programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
    if (!QFile::exists(programa))
        GTEST_SKIP() << "quarv-gerar not built";
    // The driver is another process with its own connection, so the generator and the connection
    // of the fixture are released first. TearDown may reset g again, as it is then empty.
    g.reset();
    base->dm().Conexao.close();
    QProcess p;
    p.start(programa, {QStringLiteral("--tipo"), QStringLiteral("FOLHA"), QStringLiteral("--mes"), QStringLiteral("04"),
                       QStringLiteral("--entidade"), entidade, QStringLiteral("--pasta"), base->saida(),
                       QStringLiteral("--zip")});
    // Waits at most two minutes. It is also false when the program could not be started, so the
    // exit code is read only after a real end.
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("EFP0419.txt")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));

    base->executa(QStringLiteral("update cadcli set cod_munic = null"));
    base->dm().Conexao.close();
    // The process has finished, so the same object can be started again. Only the municipality
    // code has changed in the database, and --zip is left out.
    p.start(programa, {QStringLiteral("--tipo"), QStringLiteral("FOLHA"), QStringLiteral("--mes"), QStringLiteral("04"),
                       QStringLiteral("--entidade"), entidade, QStringLiteral("--pasta"), base->saida()});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_NE(p.exitCode(), 0);
    // On the terminal the text says where to set the code and what to run, not which button to click.
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    // The window says the same in two lines and points to a button; here the text stands on one
    // line and its second sentence is replaced.
    EXPECT_TRUE(erro.contains(QStringLiteral("ATENÇÃO: Código do Município não informado!!! Informe-o nas "
                                             "Configurações do módulo QUARV e execute o quarv-gerar novamente.")))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("Clique"))) << erro.toStdString();
}

// An entity code the database does not have is named as such, on the
// terminal too, and nothing is written.
TEST_F(Execucao, TheHeadlessDriverNamesAnEntityTheDatabaseLacks) {
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + QStringLiteral("/..");
    const QString programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
    if (!QFile::exists(programa))
        GTEST_SKIP() << "quarv-gerar not built";
    // The test rests on this code being absent, so a demo database that had it must fail here and
    // not at the driver's message.
    ASSERT_TRUE(base->umValor(QStringLiteral("select empresa from tabempresa where empresa = 9999")).isEmpty());
    g.reset();
    base->dm().Conexao.close();
    QProcess p;
    p.start(programa, {QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"), QStringLiteral("05"),
                       QStringLiteral("--entidade"), QStringLiteral("9999"), QStringLiteral("--pasta"), base->saida(),
                       QStringLiteral("--zip")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Entidade 9999 não cadastrada na base de dados!!! Informe o código de "
                                             "uma entidade cadastrada.")))
        << erro.toStdString();
    // The absent entity also has no court code to be found; this makes sure the driver does not
    // report that instead.
    EXPECT_FALSE(erro.contains(QStringLiteral("Código do TCM"))) << erro.toStdString();
    EXPECT_TRUE(base->arquivosSaida().isEmpty()) << base->arquivosSaida().join(' ').toStdString();
}

TEST_F(Execucao, TheHeadlessDriverRunsWhileAnotherProcessHoldsTheDatabaseOpen) {
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + QStringLiteral("/..");
    const QString programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
    if (!QFile::exists(programa))
        GTEST_SKIP() << "quarv-gerar not built";
    // This process keeps the database open, with a transaction running, as
    // the module's window does while quarv-gerar runs beside it.
    quarv::db::Connection aberta(base->dm().Conexao.params());
    aberta.open();
    quarv::db::Transaction emCurso(aberta);
    const quarv::db::DataSet antes = emCurso.query(QStringLiteral("select count(*) from tabempresa"));
    ASSERT_EQ(antes.recordCount(), 1);

    // Unlike the other driver tests, neither the generator nor any connection is released before
    // the start: the driver must cope with a database in use.
    QProcess p;
    p.start(programa, {QStringLiteral("--tipo"), QStringLiteral("FOLHA"), QStringLiteral("--mes"), QStringLiteral("04"),
                       QStringLiteral("--entidade"), entidade, QStringLiteral("--pasta"), base->saida()});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("incompatible"))) << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos gerados com Sucesso!!!"))) << saida.toStdString();
    // And this process goes on using it.
    EXPECT_EQ(emCurso.query(QStringLiteral("select count(*) from tabempresa")).recordCount(), 1);
    emCurso.commit();
}

// The filter is never switched off by hand. If close() kept its text, the reopened dataset would
// again show the one row of the entity instead of all of them.
TEST_F(Execucao, ClosingADetailDatasetClearsItsFilter) {
    quarv::db::ClientDataSet detalhe;
    detalhe.setConnection(&base->dm().Conexao);
    for (quarv::db::ClientDataSet* ds : {&detalhe}) {
        ds->setCommandText(QStringLiteral("select empresa from tabempresa"));
        ds->open();
        const int todos = ds->recordCount();
        ds->setFilter(QStringLiteral("empresa = ") + entidade);
        ds->setFiltered(true);
        EXPECT_EQ(ds->recordCount(), 1);
        ds->close();
        ds->open();
        EXPECT_EQ(ds->recordCount(), todos);
        EXPECT_TRUE(ds->filter().isEmpty());
        ds->close();
    }
}

TEST(Fabrica, GivesTheGeneratorsOfExercises2018And2019Only) {
    std::unique_ptr<IDmGeracao> g2018(TDmGeracaoFactory::GetInstanciaDmGeracao(2018, nullptr));
    // The cast checks which class was really built, which a pointer that is merely not null would
    // not show.
    EXPECT_NE(dynamic_cast<TDMArqs_2018*>(g2018.get()), nullptr);
    EXPECT_EQ(TDmGeracaoFactory::GetInstanciaDmGeracao(2017, nullptr), nullptr);
    EXPECT_EQ(TDmGeracaoFactory::GetInstanciaDmGeracao(2020, nullptr), nullptr);
    // With an owner given, the generator is deleted by it and is held here as a plain pointer; a
    // unique_ptr would delete it a second time. The 2018 one above has no owner, so there the test
    // frees it.
    auto* dono = new QObject;
    IDmGeracao* g = TDmGeracaoFactory::GetInstanciaDmGeracao(2019, dono);
    ASSERT_NE(g, nullptr);
    // A QPointer turns null when its object is destroyed, so the last check can see the deletion
    // without touching freed memory.
    QPointer<QObject> vivo(dynamic_cast<QObject*>(g));
    EXPECT_EQ(g->GetQuantidadeErros(), 0);
    EXPECT_EQ(g->GetDataSourceLog().recordCount(), 0);
    g->Cancelar();  // not running: no visible effect
    delete dono;    // frees the generator it owns
    EXPECT_TRUE(vivo.isNull());
}

}  // namespace
