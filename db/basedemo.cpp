#include "db/basedemo.h"

#include "db/arquivobanco.h"
#include "db/colaredemo.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/municipios.h"
#include "db/pastas.h"
#include "db/sqlscript.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace quarv::demodb {

namespace {

// The folder of the schema scripts: QUARV_SCHEMA_DIR in the environment, else
// the source folder this library was built from.
QString pastaScripts()
{
    const QString env = qEnvironmentVariable("QUARV_SCHEMA_DIR");
    if (!env.isEmpty())
        return env;
#ifdef QUARV_SCHEMA_DIR
    return QStringLiteral(QUARV_SCHEMA_DIR);
#else
    return QStringLiteral("db");
#endif
}

QString script(const QString& nome)
{
    const QString caminho = QDir(pastaScripts()).filePath(nome);
    if (!QFile::exists(caminho))
        throw std::runtime_error(QStringLiteral("Script do banco de dados não encontrado: %1").arg(caminho).toStdString());
    return caminho;
}

// The exercise database's scripts in the order they run: the base schema, the
// fragments of db/esquema/ by name (each area of the module keeps the tables
// it adds in its own fragment), then the grants, which cover them all.
QStringList scriptsExercicio()
{
    QStringList nomes{QStringLiteral("schema.sql")};
    const QDir fragmentos(QDir(pastaScripts()).filePath(QStringLiteral("esquema")));
    for (const QString& f : fragmentos.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        nomes << QStringLiteral("esquema/") + f;
    nomes << QStringLiteral("grants.sql");
    return nomes;
}

void avisar(const Options& o, const QString& etapa)
{
    if (o.progresso)
        o.progresso(etapa);
}

void prepararArquivo(const QString& caminho, bool substituir)
{
    if (!QFile::exists(caminho))
        return;
    if (!substituir)
        throw std::runtime_error(
            QStringLiteral("A base de dados já existe: %1\nApague-a ou peça a substituição (quarv-demodb --substituir).").arg(caminho).toStdString());
    if (!QFile::remove(caminho))
        throw std::runtime_error(QStringLiteral("Não foi possível apagar a base de dados existente: %1").arg(caminho).toStdString());
}

void criarBanco(const QString& caminho, const QStringList& scripts)
{
    db::ConnectionParams p;
    p.database = caminho;
    criarArquivoBanco(caminho);
    db::Connection banco(p);
    banco.open();
    for (const QString& s : scripts)
        SqlScript::runFile(banco, script(s));
    banco.close();
}

// The selectivity of every index, as the suite's maintenance keeps it on a
// real database: the indexes are created empty, before the rows are loaded.
void calcularEstatisticas(db::Connection& banco)
{
    banco.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE N VARCHAR(63); BEGIN "
        "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
        "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || :N || '\"'; END"));
}

}  // namespace

Result criarBaseDemo(const Options& opcoes)
{
    if (opcoes.pasta.trimmed().isEmpty())
        throw std::runtime_error("Informe a pasta onde criar as bases de demonstração.");
    if (opcoes.escala < 1)
        throw std::runtime_error("A escala deve ser um número inteiro maior que zero.");
    if (opcoes.exercicio < 2000 || opcoes.exercicio > 2099)
        throw std::runtime_error("O exercício deve ser um ano entre 2000 e 2099.");
    // The suite finds its table folder by the first "KWEN_8" of the path.
    if (QDir::cleanPath(opcoes.pasta).contains(QStringLiteral("KWEN_8"), Qt::CaseInsensitive))
        throw std::runtime_error("A pasta das bases de demonstração não pode conter \"KWEN_8\" no caminho.");

    Result r = caminhosBaseDemo(opcoes.pasta, opcoes.exercicio);
    avisar(opcoes, QStringLiteral("pastas"));
    criarPastas(r);
    prepararArquivo(r.bancoPrincipal, opcoes.substituir);
    prepararArquivo(r.bancoReferencia, opcoes.substituir);

    avisar(opcoes, QStringLiteral("estrutura da base do exercício"));
    criarBanco(r.bancoPrincipal, scriptsExercicio());
    {
        db::ConnectionParams p;
        p.database = r.bancoPrincipal;
        db::Connection banco(p);
        banco.open();
        Contexto ctx(opcoes, r, banco);
        for (const Etapa& etapa : etapasDeGeracao()) {
            avisar(opcoes, etapa.nome);
            etapa.executar(ctx);
        }
        r.linhasDiario = ctx.cadastro().linhasDiario;
        if (opcoes.estatisticasIndices) {
            avisar(opcoes, QStringLiteral("estatísticas dos índices"));
            calcularEstatisticas(banco);
        }
        avisar(opcoes, QStringLiteral("municípios e órgãos"));
        gravarArquivo(r.arquivoMunicipios, xmlMunicipios(ctx.cadastro()));
        banco.close();
    }

    avisar(opcoes, QStringLiteral("base de referência"));
    criarBanco(r.bancoReferencia, {QStringLiteral("tce_pcasp.sql"), QStringLiteral("grants.sql")});

    avisar(opcoes, QStringLiteral("KWEN.INI"));
    escreverKwenIni(r, opcoes.exercicio, opcoes.acesso);
    avisar(opcoes, QStringLiteral("certificados do COLARE"));
    r.pastaColare = escreverColareDemo(r, opcoes.portaColare).pasta;
    return r;
}

}  // namespace quarv::demodb
