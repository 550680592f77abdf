#include "ambientecolare.h"

namespace quarv::test {

const PkiTeste& pki()
{
    static QTemporaryDir pasta;
    static const PkiTeste p = PkiTeste::criar(pasta.path());
    return p;
}

void ColareTeste::SetUp()
{
    colare::CertificadoSessao::esquecerTodas();
    m_colareIni = m_pasta.filePath(QStringLiteral("COLARE.ini"));
    colare::ColareIni ini;
    ini.pfxFile = pki().clientePfx;
    escreverColareIni(ini);
    auto& j = colare::janelasColare();
    j = {};
    j.pedirSenha = [this](const QString&) {
        ++m_senhasPedidas;
        return std::optional<QByteArray>(m_senha);
    };
    j.mostrarErros = [this](const QStringList& l) { m_errosMostrados.push_back(l); };
}

void ColareTeste::TearDown()
{
    m_dm.reset();
    m_servidor.reset();
    colare::janelasColare() = {};
    colare::CertificadoSessao::esquecerTodas();
}

ServidorTls& ColareTeste::servidor()
{
    if (!m_servidor)
        m_servidor = std::make_unique<ServidorTls>(pki().servidorCert, pki().servidorChave, pki().ca);
    return *m_servidor;
}

colare::ConfiguracaoColare ColareTeste::configuracao() const
{
    colare::ConfiguracaoColare c;
    const QString base = m_servidor ? m_servidor->base() : QStringLiteral("https://127.0.0.1:9");
    c.urlPassaporte = c.urlRecepcao = base;
    c.urlPassaporteTeste = c.urlRecepcaoTeste = base + QStringLiteral("/teste");
    c.caBundle = pki().ca;
    c.tempoConexao = 2;
    c.tempoVelocidadeMinima = 2;
    c.pastaDados = m_pasta.filePath(QStringLiteral("dados"));
    c.tempoBloqueio = 1;
    return c;
}

TDmColare& ColareTeste::dm()
{
    if (!m_dm)
        m_dm = std::make_unique<TDmColare>(m_colareIni, configuracao(), 2024);
    return *m_dm;
}

void ColareTeste::escreverColareIni(const colare::ColareIni& ini)
{
    QFile::remove(m_colareIni);
    ASSERT_TRUE(ini.gravar(m_colareIni));
}

}  // namespace quarv::test
