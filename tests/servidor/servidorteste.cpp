/*
 * Runs the file generator for tests, either in this process or as the separate driver program, and
 * returns both kinds of run as a Resultado whose files can be compared. In both, the output folder
 * is created first and read back after the run, even a failed one. A driver run is split into
 * start and finish, so that several can overlap. The one server object is created on demand and
 * started again if a test stopped it.
 */
#include "servidorteste.h"

#include "app/traducaoerros.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace servidorteste {

namespace {

// Stops the program's server after the last test (the kernel stops it anyway
// should the program die).
std::unique_ptr<quarv::test::ServidorFirebird>& unico() {
    static std::unique_ptr<quarv::test::ServidorFirebird> s;
    return s;
}

class FimDoPrograma : public ::testing::Environment {
public:
    void TearDown() override { unico().reset(); }
};
// The variable exists only to make the registration run before main; googletest takes ownership of
// the object.
const auto* const g_fim = ::testing::AddGlobalTestEnvironment(new FimDoPrograma);

}  // namespace

// The returned pointer is borrowed and is valid until the environment's TearDown.
quarv::test::ServidorFirebird* servidor(QString* motivo) {
    if (!quarv::test::ServidorFirebird::disponivel(motivo))
        return nullptr;
    if (!unico())
        unico() = std::make_unique<quarv::test::ServidorFirebird>();
    unico()->iniciar();  // a test may have left it stopped
    return unico().get();
}

std::map<QString, QByteArray> arquivosDe(const QString& pasta) {
    std::map<QString, QByteArray> r;
    for (const QFileInfo& fi : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
        QFile f(fi.absoluteFilePath());
        // An unreadable file stays in the map with a placeholder text, so it is not mistaken for a
        // missing one.
        r[fi.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
    }
    return r;
}

// Expected {a, b} against obtained {b, c} gives "falta a; sobra c" when b has the same bytes in
// both.
QString diferencas(const std::map<QString, QByteArray>& esperado, const std::map<QString, QByteArray>& obtido) {
    QStringList d;
    for (const auto& [nome, bytes] : esperado) {
        const auto it = obtido.find(nome);
        if (it == obtido.end())
            d << QStringLiteral("falta %1").arg(nome);
        else if (it->second != bytes)
            d << QStringLiteral("%1 difere (%2 e %3 bytes)").arg(nome).arg(bytes.size()).arg(it->second.size());
    }
    for (const auto& [nome, bytes] : obtido)
        if (!esperado.count(nome))
            d << QStringLiteral("sobra %1").arg(nome);
    return d.join(QStringLiteral("; "));
}

quarv::gen::ContextoExecucao contextoDe(const Pedido& p, const QString& pasta, bool zip) {
    using quarv::gen::TipoExecucao;
    quarv::gen::ContextoExecucao c;
    // A type text other than the three named here becomes Balanco.
    c.tipo = p.tipo == QLatin1String("LOA")     ? TipoExecucao::Loa
             : p.tipo == QLatin1String("FOLHA") ? TipoExecucao::Folha
             : p.tipo == QLatin1String("MENSAL") ? TipoExecucao::Mensal
                                                 : TipoExecucao::Balanco;
    c.origem = quarv::gen::OrigemExecucao::Janela;
    for (const QString& e : p.entidades.split(QLatin1Char(',')))
        c.entidades.push_back(e.trimmed().toInt());
    // "02 - FEVEREIRO" gives 2; an empty month gives 0.
    c.mes = p.mes.left(2).toInt();
    c.pasta = pasta;
    c.zipar = zip;
    return c;
}

Resultado rodaNoProcesso(quarv::test::DemoDb& demo, const Pedido& p, const QString& pasta, ObservadorGravador* obs) {
    Q_UNUSED(demo);  // its KWEN.INI (KWEN_INI_DIR) leads the data module to the databases
    QDir().mkpath(pasta);
    ObservadorGravador proprio;
    ObservadorGravador& o = obs ? *obs : proprio;
    Resultado r;
    {
        TDM dm;
        DM = &dm;
        // Declared after dm, so destroyed before it: DM is null again by the time the module goes,
        // also when an exception leaves the block.
        struct Solta {
            ~Solta() { DM = nullptr; }
        } solta;
        try {
            dm.conectar();
            TDmArqs_2019 g;
            g.setObserver(&o);
            r.ok = g.Gera_arquivos(contextoDe(p, pasta, p.zip));
            r.mensagem = o.ultimaMensagem();
        } catch (const std::exception& e) {
            r.ok = false;
            // The last of the translated boxes becomes the message; an exception without a
            // translation keeps its own text.
            const quarv::ErroTraduzido t = quarv::traduzirExcecao(e);
            r.mensagem = t.vazio() ? QString::fromUtf8(e.what()) : t.caixas.back().text;
        }
    }
    r.arquivos = arquivosDe(pasta);
    return r;
}

QString programaDriver() {
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(QUARV_TEST_BUILD_DIR);
    const QString programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
    return QFileInfo::exists(programa) ? programa : QString();
}

// Keep the returned process alive until terminaDriver has run: destroying a running QProcess kills
// it. KWEN_INI_DIR is set only in the child's environment, so this process keeps its own value.
std::unique_ptr<QProcess> iniciaDriver(const quarv::test::DemoDb& demo, const Pedido& p, const QString& pasta) {
    QDir().mkpath(pasta);
    auto processo = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KWEN_INI_DIR"), demo.caminhos().raiz);
    processo->setProcessEnvironment(env);
    processo->setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--tipo"), p.tipo, QStringLiteral("--entidade"), p.entidades,
                     QStringLiteral("--pasta"), pasta};
    if (!p.mes.isEmpty())
        args << QStringLiteral("--mes") << p.mes.left(2);
    if (p.zip)
        args << QStringLiteral("--zip");
    processo->start(programaDriver(), args);
    return processo;
}

Resultado terminaDriver(QProcess& processo, const QString& pasta) {
    Resultado r;
    const bool terminou = processo.waitForFinished(180000);
    r.saida = QString::fromUtf8(processo.readAll());
    // Success needs all three: finished within 180 seconds, no crash, and exit code 0.
    r.ok = terminou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    // The output is trimmed first because a final line break would make the last section empty.
    r.mensagem = r.saida.trimmed().section(QLatin1Char('\n'), -1);
    r.arquivos = arquivosDe(pasta);
    return r;
}

}  // namespace servidorteste
