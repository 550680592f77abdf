// The output file: the bytes of its lines, written when the buffer fills or
// at close, and a write error reported wherever it happens.

#include "generation/arquivosaida.h"
#include "generation/errogeracao.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Limits the size of the files this process writes (the system's answer to a
// larger write is EFBIG, the signal ignored) for the lifetime of the object.
class LimiteTamanho {
public:
    explicit LimiteTamanho(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_antes;
        r.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteTamanho() {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

}  // namespace

TEST(ArquivoSaida, WritesWindows1252LinesWithCrLfAtClose) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("SAIDA.TXT");
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("conteúdo antigo que deve sumir\r\n");
    antigo.close();

    ArquivoSaida a;
    a.criar(caminho);
    a.gravarLinha(QStringLiteral("10ação"));
    a.gravarLinha(QString());
    a.gravarLinha(QStringLiteral("99€"));
    // Small files stay in the buffer until the close.
    EXPECT_EQ(QFileInfo(caminho).size(), 0);
    EXPECT_TRUE(a.fechar());
    EXPECT_TRUE(a.erro().isEmpty());
    EXPECT_FALSE(a.aberto());
    EXPECT_EQ(lerArquivo(caminho), QByteArray("10a\xE7\xE3o\r\n\r\n99\x80\r\n"));
    EXPECT_TRUE(a.fechar()) << "closing twice is harmless";
}

// Lines of every length up to 13 with one accented letter or sign of
// Windows-1252 at every position: ASCII as it is, the others by the code page.
TEST(ArquivoSaida, EveryCharacterKeepsItsPlaceWhateverTheLineLength) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("SAIDA.TXT");
    ArquivoSaida a;
    a.criar(caminho);
    struct Especial {
        char16_t letra;
        char byte;
    };
    const Especial especiais[] = {{u'\u00e9', '\xE9'}, {u'\u20ac', '\x80'}, {u'\u0160', '\x8A'}, {u'\u00ff', '\xFF'}};
    QByteArray esperado;
    int k = 0;
    for (int tamanho = 1; tamanho <= 13; ++tamanho) {
        // The line of ASCII only, then one line per position of the sign.
        QString linha;
        QByteArray bytes;
        for (int i = 0; i < tamanho; ++i) {
            linha.append(QLatin1Char(char('a' + i)));
            bytes.append(char('a' + i));
        }
        a.gravarLinha(linha);
        esperado += bytes + "\r\n";
        for (int pos = 0; pos < tamanho; ++pos) {
            const Especial& e = especiais[k++ % 4];
            QString l = linha;
            QByteArray b = bytes;
            l[pos] = QChar(e.letra);
            b[pos] = e.byte;
            a.gravarLinha(l);
            esperado += b + "\r\n";
        }
    }
    ASSERT_TRUE(a.fechar());
    EXPECT_EQ(lerArquivo(caminho), esperado);
}

TEST(ArquivoSaida, LargeFilesKeepEveryLineInOrder) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("GRANDE.TXT");
    ArquivoSaida a;
    a.criar(caminho);
    QByteArray esperado;
    for (int i = 0; i < 60000; ++i) {
        const QString linha = QStringLiteral("%1 linha número %2").arg(i % 100, 2, 10, QLatin1Char('0')).arg(i);
        a.gravarLinha(linha);
        esperado += linha.toLatin1() + "\r\n";
    }
    ASSERT_TRUE(a.fechar());
    EXPECT_EQ(lerArquivo(caminho), esperado);
}

TEST(ArquivoSaida, AWriteErrorAtCloseIsReported) {
    QTemporaryDir dir;
    ArquivoSaida a;
    a.criar(dir.filePath("CHEIO.TXT"));
    for (int i = 0; i < 200; ++i)
        a.gravarLinha(QStringLiteral("linha que não cabe no disco cheio %1").arg(i));
    {
        // The disk "fills up" before the buffer is written.
        LimiteTamanho limite(1000);
        ASSERT_TRUE(limite.ok());
        EXPECT_FALSE(a.fechar());
    }
    EXPECT_FALSE(a.erro().isEmpty());
    EXPECT_FALSE(a.aberto());
}

TEST(ArquivoSaida, AWriteErrorWhenTheBufferFillsThrows) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("CHEIO.TXT");
    ArquivoSaida a;
    a.criar(caminho);
    LimiteTamanho limite(4096);
    ASSERT_TRUE(limite.ok());
    const QString linha(1000, QLatin1Char('x'));
    try {
        for (int i = 0; i < 5000; ++i)
            a.gravarLinha(linha);
        ADD_FAILURE() << "5 MB written past a 4 KB limit";
    } catch (const ErroGeracao& e) {
        EXPECT_TRUE(e.mensagem().contains(caminho)) << e.mensagem().toStdString();
        EXPECT_FALSE(a.erro().isEmpty());
    }
    EXPECT_FALSE(a.fechar());
}

// One object writes the files of a run in turn: each file holds its own lines
// only, whole, and a file that failed leaves no error to the next one.
TEST(ArquivoSaida, FilesWrittenInTurnEachHoldTheirOwnLines) {
    QTemporaryDir dir;
    ArquivoSaida a;
    const QString grande = dir.filePath("GRANDE.TXT"), cheio = dir.filePath("CHEIO.TXT"),
                  pequeno = dir.filePath("PEQUENO.TXT");
    // Larger than one buffer, so both buffers have served when it closes.
    a.criar(grande);
    QByteArray esperadoGrande;
    const QString linha(900, QLatin1Char('g'));
    for (int i = 0; i < 1500; ++i) {
        a.gravarLinha(linha);
        esperadoGrande += linha.toLatin1() + "\r\n";
    }
    ASSERT_TRUE(a.fechar());

    a.criar(cheio);
    a.gravarLinha(QStringLiteral("esta linha não cabe"));
    {
        LimiteTamanho limite(4);
        ASSERT_TRUE(limite.ok());
        EXPECT_FALSE(a.fechar());
    }
    EXPECT_FALSE(a.erro().isEmpty());

    a.criar(pequeno);
    EXPECT_TRUE(a.erro().isEmpty());
    a.gravarLinha(QStringLiteral("IDE çã"));
    a.gravarLinha(QStringLiteral("fim"));
    ASSERT_TRUE(a.fechar()) << a.erro().toStdString();
    EXPECT_TRUE(a.erro().isEmpty());

    EXPECT_EQ(lerArquivo(grande), esperadoGrande);
    EXPECT_EQ(lerArquivo(pequeno), QByteArray("IDE \xE7\xE3\r\nfim\r\n"));
}
