// Settings of section [COLARE] with their environment overrides.

#include "colare/configuracao/configuracaocolare.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quarv::colare::ConfiguracaoColare;

TEST(ConfiguracaoColare, IniComVariaveisDeAmbientePorCima)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("KWEN.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[COLARE]\r\nURL_PASSAPORTE=https://passaporte.exemplo/\r\nURL_RECEPCAO=https://recepcao.exemplo\r\n"
            "CA_BUNDLE=/etc/ca.pem\r\nTEMPO_VELOCIDADE_MINIMA=45\r\nVELOCIDADE_MINIMA=2048\r\nTEMPO_CONEXAO=abc\r\n");
    f.close();
    qputenv("QUARV_COLARE_URL_RECEPCAO", "https://outra.exemplo");
    qputenv("QUARV_COLARE_TEMPO_VELOCIDADE_MINIMA", "2");
    const ConfiguracaoColare c = ConfiguracaoColare::carregar(ini);
    qunsetenv("QUARV_COLARE_URL_RECEPCAO");
    qunsetenv("QUARV_COLARE_TEMPO_VELOCIDADE_MINIMA");
    EXPECT_EQ(c.urlPassaporte, QStringLiteral("https://passaporte.exemplo/"));
    EXPECT_EQ(c.urlRecepcao, QStringLiteral("https://outra.exemplo"));
    EXPECT_TRUE(c.urlPassaporteTeste.isEmpty());
    EXPECT_EQ(c.caBundle, QStringLiteral("/etc/ca.pem"));
    EXPECT_EQ(c.tempoVelocidadeMinima, 2);
    EXPECT_EQ(c.velocidadeMinima, 2048);
    EXPECT_EQ(c.tempoConexao, 15);  // not a number: the default

    const ConfiguracaoColare semArquivo = ConfiguracaoColare::carregar(QString());
    EXPECT_TRUE(semArquivo.urlPassaporte.isEmpty());
    EXPECT_EQ(semArquivo.tempoVelocidadeMinima, 30);
    EXPECT_EQ(semArquivo.velocidadeMinima, 1024);
    EXPECT_EQ(semArquivo.tempoBloqueio, 5);
}
