/*
 * Builds the transport's settings by asking for each key in the environment first and then in one
 * INI section. The carregar without arguments only finds the path; the other one opens the file
 * and hands it, or null, to the helpers. A missing file or an unusable number raises no error
 * here: the setting comes out blank or with its default.
 */
#include "colare/configuracao/configuracaocolare.h"

#include "app/inifile.h"
#include "app/pastassuite.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quarv::colare {

namespace {

const QString kSecao = QStringLiteral("COLARE");

// A variable holding only blanks counts as unset, so it cannot be used to blank out a value of the
// file. A null ini means there is no file, and padrao is returned.
QString valor(const IniFile* ini, const QString& nome, const QString& padrao = {})
{
    const QString env = qEnvironmentVariable(("QUARV_COLARE_" + nome).toLatin1().constData()).trimmed();
    if (!env.isEmpty())
        return env;
    if (ini)
        return ini->readString(kSecao, nome, padrao).trimmed();
    return padrao;
}

// Text that is not a whole number, does not fit an int, or is zero or negative gives padrao: for
// TEMPO_CONEXAO "20" gives 20 and "0" gives 15. It also reads VELOCIDADE_MINIMA, which is not in
// seconds.
int segundos(const IniFile* ini, const QString& nome, int padrao)
{
    bool ok = false;
    const int v = valor(ini, nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

}  // namespace

ConfiguracaoColare ConfiguracaoColare::carregar()
{
    QString caminho;
    // Failing to locate the file counts as having none, so the environment and the defaults still
    // apply.
    try {
        caminho = caminhoKwenIni();
    } catch (...) {
        caminho.clear();
    }
    return carregar(caminho);
}

ConfiguracaoColare ConfiguracaoColare::carregar(const QString& caminhoIni)
{
    std::unique_ptr<IniFile> ini;
    if (!caminhoIni.isEmpty() && QFileInfo::exists(caminhoIni))
        ini = std::make_unique<IniFile>(caminhoIni);
    ConfiguracaoColare c;
    c.urlPassaporte = valor(ini.get(), QStringLiteral("URL_PASSAPORTE"));
    c.urlRecepcao = valor(ini.get(), QStringLiteral("URL_RECEPCAO"));
    c.urlPassaporteTeste = valor(ini.get(), QStringLiteral("URL_PASSAPORTE_TESTE"));
    c.urlRecepcaoTeste = valor(ini.get(), QStringLiteral("URL_RECEPCAO_TESTE"));
    c.caBundle = valor(ini.get(), QStringLiteral("CA_BUNDLE"));
    c.tempoConexao = segundos(ini.get(), QStringLiteral("TEMPO_CONEXAO"), 15);
    c.velocidadeMinima = segundos(ini.get(), QStringLiteral("VELOCIDADE_MINIMA"), 1024);
    c.tempoVelocidadeMinima = segundos(ini.get(), QStringLiteral("TEMPO_VELOCIDADE_MINIMA"), 30);
    c.tempoBloqueio = segundos(ini.get(), QStringLiteral("TEMPO_BLOQUEIO"), 5);
    c.pastaConversao = valor(ini.get(), QStringLiteral("PASTA_CONVERSAO"));
    c.pastaPdf = valor(ini.get(), QStringLiteral("PASTA_PDF"));
    c.pastaDados = valor(ini.get(), QStringLiteral("PASTA_DADOS"));
    return c;
}

QString ConfiguracaoColare::pastaDadosEfetiva() const
{
    if (!pastaDados.trimmed().isEmpty())
        return pastaDados.trimmed();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Colare"));
}

QString ConfiguracaoColare::chave(const QString& nome)
{
    return nome + QStringLiteral(" da seção [COLARE] do KWEN.INI (ou a variável de ambiente QUARV_COLARE_") + nome +
           QLatin1Char(')');
}

}  // namespace quarv::colare
