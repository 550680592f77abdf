/*
 * Checks ZIP(), and at the end a program lookup, on real files in temporary folders. Archives are
 * read back in two ways: through libzip for names, contents and method, and from the raw bytes for
 * the header flags. The destination folder is also searched for leftover temporary files, after
 * success and failure alike. System failures come from two replacement functions for opening and
 * writing, which are installed before the call and must be removed before the test can leave.
 */
#include "app/soutils.h"
#include "app/zip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Creates the folders on the way and returns the path, so that a call can stand directly in a list
// of inputs. A failed open marks the test as failed but does not stop it.
QString escrever(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// linhas("10", 2) gives a line starting with 10000000 and one starting with 10000001, each ending
// in CR LF.
QByteArray linhas(const char* prefixo, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += QByteArray(prefixo) + QByteArray::number(i).rightJustified(6, '0') + "        00000000000000012345\r\n";
    return b;
}

struct Entrada {
    QString nome;
    QByteArray conteudo;
    int metodo;
    quint16 flags;  // general purpose bits of the local header
};

// Returns the entries in the archive's own order. An archive that does not open gives an empty
// list, so the tests that index the result assert its size first.
std::vector<Entrada> entradas(const QString& arquivo)
{
    std::vector<Entrada> r;
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &err);
    if (!za)
        return r;
    const QByteArray bruto = ler(arquivo);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        Entrada e;
        e.nome = QString::fromUtf8(st.name);
        e.metodo = st.comp_method;
        QByteArray dados(qsizetype(st.size), '\0');
        zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(zf, dados.data(), st.size);
        zip_fclose(zf);
        e.conteudo = dados;
        // Local headers follow one another: find this entry's by its name.
        const QByteArray assinatura("PK\x03\x04", 4);
        // The search starts over for each entry. A chance signature inside compressed data is
        // passed over when the name after it does not match.
        qsizetype pos = 0;
        // Stays when no header matches: its bits 1-2 give 3, so the check for 1 fails instead of
        // passing by chance.
        e.flags = 0xFFFF;
        while ((pos = bruto.indexOf(assinatura, pos)) >= 0) {
            // Header numbers are little-endian: the name's length is at offset 26 and the name at
            // 30, so the bytes 07 00 announce the 7 characters of UOC.TXT.
            const quint16 tamNome = quint8(bruto[pos + 26]) | (quint8(bruto[pos + 27]) << 8);
            if (bruto.mid(pos + 30, tamNome) == e.nome.toUtf8()) {
                e.flags = quint8(bruto[pos + 6]) | (quint8(bruto[pos + 7]) << 8);
                break;
            }
            pos += 4;
        }
        r.push_back(e);
    }
    zip_close(za);
    return r;
}

QStringList sobras(const QDir& pasta)
{
    // Hidden is needed because the temporary names begin with a dot; the second pattern catches
    // those with a further suffix. Subfolders are not searched.
    return pasta.entryList(QStringList{QStringLiteral("*.tmp"), QStringLiteral("*.tmp.*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

TEST(Zip, EntradasComNomeSimplesNaOrdemDaListaNivelMaximo)
{
    QTemporaryDir tmp;
    // The inputs lie in different folders and are not in alphabetical order, so a stored path or a
    // sorted list would show.
    const QStringList arquivos = {
        escrever(tmp.filePath(QStringLiteral("a/x/UOC.TXT")), linhas("10", 400)),
        escrever(tmp.filePath(QStringLiteral("b/IDE.TXT")), linhas("99", 3)),
        escrever(tmp.filePath(QStringLiteral("ORGAO.TXT")), linhas("20", 50)),
    };
    const QString arquivo = tmp.filePath(QStringLiteral("saida/SICOM.zip"));
    // ZIP is not expected to create the destination folder: PastaDeDestinoInexistente wants a
    // failure without one.
    QDir().mkpath(tmp.filePath(QStringLiteral("saida")));

    ASSERT_TRUE(ZIP(arquivos, arquivo));

    const auto e = entradas(arquivo);
    ASSERT_EQ(e.size(), 3u);
    const QStringList esperados = {QStringLiteral("UOC.TXT"), QStringLiteral("IDE.TXT"), QStringLiteral("ORGAO.TXT")};
    for (size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(esperados[int(i)].toStdString());
        EXPECT_EQ(e[i].nome, esperados[int(i)]);
        EXPECT_EQ(e[i].conteudo, ler(arquivos[int(i)]));
        EXPECT_EQ(e[i].metodo, ZIP_CM_DEFLATE);
        // Bits 1-2 of the deflate flags: 01 = maximum compression.
        EXPECT_EQ((e[i].flags >> 1) & 3, 1);
    }
    EXPECT_TRUE(sobras(QDir(tmp.filePath(QStringLiteral("saida")))).isEmpty());

    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // The skip comes last, so the checks above have run even without unzip.
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip não instalado";
    QProcess p;
    p.start(unzip, {QStringLiteral("-t"), arquivo});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

TEST(Zip, SubstituiArquivoExistente)
{
    QTemporaryDir tmp;
    // The older file is no archive at all, so a single entry afterwards shows that it was replaced
    // and not added to.
    const QString arquivo = escrever(tmp.filePath(QStringLiteral("SICOM.zip")), "conteudo antigo");
    const QString txt = escrever(tmp.filePath(QStringLiteral("in/EMP.TXT")), linhas("10", 10));

    ASSERT_TRUE(ZIP({txt}, arquivo));
    const auto e = entradas(arquivo);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].nome, QStringLiteral("EMP.TXT"));
    EXPECT_TRUE(sobras(QDir(tmp.path())).isEmpty());
}

// A failure removes the older archive all the same (it would stand beside
// files it does not hold) and leaves no temporary file.
TEST(Zip, FalhaRemoveArquivoAnteriorENaoDeixaSobras)
{
    struct Caso {
        const char* nome;
        // A function and not a ready list, since the paths depend on the temporary folder that
        // each case gets anew.
        std::function<QStringList(const QTemporaryDir&)> arquivos;
    };
    const std::vector<Caso> casos = {
        {"arquivo inexistente",
         [](const QTemporaryDir& t) {
             return QStringList{escrever(t.filePath(QStringLiteral("in/IDE.TXT")), "x"),
                                t.filePath(QStringLiteral("in/FALTA.TXT"))};
         }},
        {"pasta no lugar de arquivo",
         [](const QTemporaryDir& t) {
             QDir().mkpath(t.filePath(QStringLiteral("in/PASTA.TXT")));
             return QStringList{t.filePath(QStringLiteral("in/PASTA.TXT"))};
         }},
        {"dois arquivos com o mesmo nome",
         [](const QTemporaryDir& t) {
             // Entries carry no folder, so both files would be stored as IDE.TXT.
             return QStringList{escrever(t.filePath(QStringLiteral("a/IDE.TXT")), "1"),
                                escrever(t.filePath(QStringLiteral("b/IDE.TXT")), "2")};
         }},
        {"lista vazia", [](const QTemporaryDir&) { return QStringList{}; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString anterior = escrever(tmp.filePath(QStringLiteral("SICOM.zip")), "arquivo anterior");
        EXPECT_FALSE(ZIP(c.arquivos(tmp), anterior));
        EXPECT_FALSE(QFile::exists(anterior));
        EXPECT_TRUE(sobras(QDir(tmp.path())).isEmpty());
    }
}

TEST(Zip, RemoveSobrasDeUmaExecucaoInterrompidaDoMesmoArquivo)
{
    QTemporaryDir tmp;
    const QDir pasta(tmp.path());
    // What a run killed while packing leaves, and look-alikes that are not its own.
    // The zip library's own temporary file beside ours: our name + "." + six characters.
    const QStringList proprias{QStringLiteral(".QUARV_MENSAL_1_05.zip.0a1b2c3d.tmp"),
                               QStringLiteral(".QUARV_MENSAL_1_05.zip.deadbeef.tmp"),
                               QStringLiteral(".QUARV_MENSAL_1_05.zip.0a1b2c3d.tmp.Xq7Zp2"),
                               QStringLiteral(".QUARV_MENSAL_1_05.zip.0a1b2c3d.tmp.ab12cd")};
    // Names that must stay: another archive's, eight characters that are not all hexadecimal, a
    // suffix that is not six characters long, and one without the leading dot.
    const QStringList alheias{QStringLiteral(".QUARV_MENSAL_1_06.zip.0a1b2c3d.tmp"),
                              QStringLiteral(".QUARV_MENSAL_1_06.zip.0a1b2c3d.tmp.Xq7Zp2"),
                              QStringLiteral(".QUARV_MENSAL_1_05.zip.anotacao.tmp"),
                              QStringLiteral(".QUARV_MENSAL_1_05.zip.0a1b2c3d.tmp.notas.txt"),
                              QStringLiteral("QUARV_MENSAL_1_05.zip.0a1b2c3d.tmp")};
    for (const QString& n : proprias + alheias)
        escrever(pasta.filePath(n), "PK parcial");
    const QString txt = escrever(tmp.filePath(QStringLiteral("in/IDE.TXT")), linhas("10", 3));

    ASSERT_TRUE(ZIP({txt}, pasta.filePath(QStringLiteral("QUARV_MENSAL_1_05.zip"))));
    // All nine names match the patterns of sobras, so the equality proves both sides: the four own
    // ones are gone and the five others are still there.
    QStringList restantes = sobras(pasta);
    restantes.sort();
    QStringList esperadas = alheias;
    esperadas.sort();
    EXPECT_EQ(restantes, esperadas);
    EXPECT_EQ(entradas(pasta.filePath(QStringLiteral("QUARV_MENSAL_1_05.zip"))).size(), 1u);
}

TEST(Zip, PastaDeDestinoInexistente)
{
    QTemporaryDir tmp;
    const QString txt = escrever(tmp.filePath(QStringLiteral("IDE.TXT")), "x");
    EXPECT_FALSE(ZIP({txt}, tmp.filePath(QStringLiteral("nao/existe/SICOM.zip"))));
}

namespace {

int g_erroInjetado = 0;
int aberturaQueFalha(const char*, int, mode_t)
{
    errno = g_erroInjetado;
    return -1;
}
// Writes half of what it is given, then fails as the disk does.
ssize_t gravacaoQueFalha(int fd, const void* dados, size_t tamanho)
{
    // The first call turns this false and writes a part, such as 2048 of 4096 bytes; the second
    // turns it true again and fails, which leaves it ready for the next case. A write of one byte
    // or none fails at once.
    static bool metade = true;
    metade = !metade;
    if (!metade && tamanho > 1)
        return ::write(fd, dados, tamanho / 2);
    errno = g_erroInjetado;
    return -1;
}

}  // namespace

// The system's failures while the archive is written, each told by its
// error: no archive (new or older) nor temporary file is left, and the next
// packing of the same folder works.
TEST(Zip, FalhaDoSistemaDizSeuMotivoENaoDeixaArquivo)
{
    struct Caso {
        const char* nome;
        bool naAbertura;  // else while writing
        int erro;
    };
    const Caso casos[] = {
        {"disco cheio", false, ENOSPC},      {"cota esgotada", false, EDQUOT},
        {"erro de disco", false, EIO},       {"sem permissão", true, EACCES},
        {"somente leitura", true, EROFS},    {"disco cheio ao criar", true, ENOSPC},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString txt = escrever(tmp.filePath(QStringLiteral("in/EMP.TXT")), linhas("10", 5000));
        const QString arquivo = escrever(tmp.filePath(QStringLiteral("QUARV_MENSAL_1_01.zip")), "arquivo anterior");
        g_erroInjetado = c.erro;
        if (c.naAbertura)
            definirAberturaZip(aberturaQueFalha);
        else
            definirGravacaoZip(gravacaoQueFalha);
        FalhaZip falha;
        const bool ok = ZIP({txt}, arquivo, &falha);
        // The replacements are removed before any check, since a failed assertion leaves the test
        // at once and the second packing below must succeed.
        definirAberturaZip(nullptr);
        definirGravacaoZip(nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(falha.erro, c.erro);
        // An empty name says that the failure was not in reading a file of the list, unlike in the
        // test after this one.
        EXPECT_TRUE(falha.arquivoLido.isEmpty());
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_TRUE(sobras(QDir(tmp.path())).isEmpty());
        ASSERT_TRUE(ZIP({txt}, arquivo));
        ASSERT_EQ(entradas(arquivo).size(), 1u);
        EXPECT_EQ(entradas(arquivo)[0].conteudo, ler(txt));
    }
}

// A file of the list that cannot be read is named with its error.
TEST(Zip, ArquivoDaListaQueFaltaENomeado)
{
    QTemporaryDir tmp;
    const QString txt = escrever(tmp.filePath(QStringLiteral("in/IDE.TXT")), "x");
    const QString falta = tmp.filePath(QStringLiteral("in/FALTA.TXT"));
    FalhaZip falha;
    EXPECT_FALSE(ZIP({txt, falta}, tmp.filePath(QStringLiteral("SICOM.zip")), &falha));
    EXPECT_EQ(falha.erro, ENOENT);
    EXPECT_EQ(falha.arquivoLido, falta);
}

TEST(SOUtils, ProgramaNoPath)
{
    QTemporaryDir tmp;
    const QString prog = escrever(tmp.filePath(QStringLiteral("openssl-teste")), "#!/bin/sh\n");
    QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(TSOUtils::LocalizarPrograma(QStringLiteral("openssl-teste"), {tmp.path()}), prog);
    // Without the extra folder the name is not found, as the temporary one is not on the PATH; sh,
    // which is, needs no folder.
    EXPECT_TRUE(TSOUtils::LocalizarPrograma(QStringLiteral("openssl-teste")).isEmpty());
    EXPECT_FALSE(TSOUtils::LocalizarPrograma(QStringLiteral("sh")).isEmpty());
    EXPECT_TRUE(TSOUtils::LocalizarPrograma(QStringLiteral("programa-que-nao-existe-quarv")).isEmpty());
}
