#include "tests/support/demodb_fixture.h"

#include "db/pastas.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace quarv::test {

namespace {

// Templates are kept on disk and shared by the test processes of one test
// program (CTest runs each test in a process of its own): in the build folder
// when CTest names it, else in the temporary folder. A template is known by
// the test program's file (any change of the generator relinks it), the
// schema scripts, the exercise and the seed; the first process to need one
// generates it under a lock, the others wait and copy.
QString pastaModelos()
{
    const QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    return QDir(build.isEmpty() ? QDir::tempPath() : build).filePath(QStringLiteral("demodb-modelos"));
}

QString chaveModelo(int exercicio, std::uint64_t semente, QString* prefixo)
{
    QCryptographicHash programa(QCryptographicHash::Sha1);
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString alvo = exe.symLinkTarget().isEmpty() ? exe.absoluteFilePath() : exe.symLinkTarget();
    programa.addData(alvo.toUtf8());
    *prefixo = QString::fromLatin1(programa.result().toHex().left(12));

    QCryptographicHash h(QCryptographicHash::Sha1);
    const QFileInfo info(alvo);
    h.addData(QByteArray::number(info.size()));
    h.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    const QString scripts = qEnvironmentVariable("QUARV_SCHEMA_DIR", QStringLiteral(QUARV_SCHEMA_DIR));
    QStringList nomes{QStringLiteral("schema.sql"), QStringLiteral("grants.sql"), QStringLiteral("tce_pcasp.sql")};
    const QDir fragmentos(QDir(scripts).filePath(QStringLiteral("esquema")));
    for (const QString& f : fragmentos.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        nomes << QStringLiteral("esquema/") + f;
    for (const QString& nome : nomes) {
        QFile f(QDir(scripts).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    // Program and scripts first, so that the templates of one build (every
    // exercise and seed) share the beginning of their names.
    return *prefixo + u'-' + QString::fromLatin1(h.result().toHex().left(16)) + u'-' + QString::number(exercicio) +
           u'-' + QString::number(qulonglong(semente));
}

// The template's paths, generating it when this program has none yet.
demodb::Result modelo(int exercicio, std::uint64_t semente)
{
    static std::mutex mutex;
    static std::map<std::pair<int, std::uint64_t>, demodb::Result> conhecidos;
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = conhecidos.find({exercicio, semente});
    if (it != conhecidos.end())
        return it->second;

    QString prefixo;
    const QString chave = chaveModelo(exercicio, semente, &prefixo);
    const QDir base(pastaModelos());
    if (!base.mkpath(QStringLiteral(".")))
        throw std::runtime_error(QStringLiteral("Não foi possível criar %1").arg(base.path()).toStdString());
    QLockFile trava(base.filePath(prefixo + QStringLiteral(".lock")));
    trava.setStaleLockTime(0);
    if (!trava.lock())
        throw std::runtime_error("Não foi possível travar a pasta dos modelos de base de demonstração.");

    const QString pasta = base.filePath(chave);
    const demodb::Result r = demodb::caminhosBaseDemo(pasta, exercicio);
    const QString pronto = base.filePath(chave + QStringLiteral(".pronto"));
    if (!QFile::exists(pronto)) {
        // Templates of earlier builds of this program are of no further use;
        // those of this build (other exercises and seeds) may be being copied
        // by other processes and stay.
        const QString desteBuild = chave.section(u'-', 0, 1) + u'-';
        for (const QFileInfo& antigo : base.entryInfoList({prefixo + QStringLiteral("-*")}, QDir::Dirs | QDir::Files))
            if (antigo.fileName().startsWith(desteBuild))
                continue;
            else if (antigo.isDir())
                QDir(antigo.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(antigo.absoluteFilePath());
        demodb::Options o;
        o.pasta = pasta;
        o.exercicio = exercicio;
        o.semente = semente;
        o.substituir = true;
        o.estatisticasIndices = true;  // the indexes' selectivity, as on a maintained database
        const demodb::Result gerado = demodb::criarBaseDemo(o);
        QFile marca(pronto);
        if (!marca.open(QIODevice::WriteOnly) || marca.write(QByteArray::number(qlonglong(gerado.linhasDiario))) <= 0)
            throw std::runtime_error("Não foi possível marcar o modelo de base de demonstração como pronto.");
    }
    QFile marca(pronto);
    demodb::Result comLinhas = r;
    if (marca.open(QIODevice::ReadOnly))
        comLinhas.linhasDiario = marca.readAll().toLongLong();
    conhecidos[{exercicio, semente}] = comLinhas;
    return comLinhas;
}

void copiar(const QString& de, const QString& para)
{
    QFile::remove(para);
    if (!QFile::copy(de, para))
        throw std::runtime_error(QStringLiteral("Não foi possível copiar %1 para %2").arg(de, para).toStdString());
    QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup);
}

}  // namespace

DemoDb::DemoDb(int exercicio, std::uint64_t semente) : DemoDb(exercicio, semente, QString()) {}

DemoDb::DemoDb(int exercicio, std::uint64_t semente, const QString& servidor) : m_servidor(servidor)
{
    if (!m_dir.isValid())
        throw std::runtime_error("Não foi possível criar a pasta temporária da base de demonstração.");
    const demodb::Result mod = modelo(exercicio, semente);
    m_caminhos = demodb::caminhosBaseDemo(m_dir.path(), exercicio);
    m_caminhos.linhasDiario = mod.linhasDiario;
    demodb::criarPastas(m_caminhos);
    copiar(mod.bancoPrincipal, m_caminhos.bancoPrincipal);
    copiar(mod.bancoReferencia, m_caminhos.bancoReferencia);
    copiar(mod.arquivoMunicipios, m_caminhos.arquivoMunicipios);
    demodb::AcessoServidor acesso;
    acesso.servidor = m_servidor;
    demodb::escreverKwenIni(m_caminhos, exercicio, acesso);
    qputenv("KWEN_INI_DIR", QDir::toNativeSeparators(m_caminhos.raiz).toLocal8Bit());
}

DemoDb::~DemoDb()
{
    if (qEnvironmentVariable("KWEN_INI_DIR") == QDir::toNativeSeparators(m_caminhos.raiz))
        qunsetenv("KWEN_INI_DIR");
}

db::ConnectionParams DemoDb::parametrosDe(const QString& caminho, const QString& usuario) const
{
    db::ConnectionParams p;
    p.user = usuario;
    if (m_servidor.isEmpty()) {
        p.database = caminho;
    } else {
        p.database = m_servidor + u':' + caminho;
        p.password = qEnvironmentVariable("QUARV_DB_SENHA");
    }
    return p;
}

db::ConnectionParams DemoDb::parametros(const QString& usuario) const
{
    return parametrosDe(m_caminhos.bancoPrincipal, usuario);
}

db::ConnectionParams DemoDb::parametrosReferencia(const QString& usuario) const
{
    return parametrosDe(m_caminhos.bancoReferencia, usuario);
}

}  // namespace quarv::test
