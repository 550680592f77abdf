// The client certificate of the transport, as COLARE.ini names it.

#include "colare/transporte/certificadosessao.h"
#include "colare/transporte/janelascolare.h"
#include "colare/transporte/tdmcolare.h"
#include "colare/transporte/tokenpkcs11.h"
#include "app/uiservices.h"

#include <QFileInfo>
#include <set>

using namespace quarv;
using namespace quarv::colare;

namespace {

// Warnings about key files are shown once per run.
void avisar(const QStringList& avisos)
{
    // Static, so the set lasts until the program ends; insert().second is true only the first time
    // a given text arrives, and a warning that differs by one character is shown again.
    static std::set<QString> mostrados;
    for (const QString& a : avisos)
        if (mostrados.insert(a).second)
            quarv::ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"), a);
}

// The PFX setting wins: when PFXFILE is filled, the PEM settings are not looked at, even if the
// PFX fails to load. The PEM path needs both the certificate and the key file.
CertificadoCliente certificadoA1(const ColareIni& ini)
{
    const PedidoSenha& pedido = janelasColare().pedirSenha;
    if (!ini.pfxFile.trimmed().isEmpty()) {
        // The absolute path also serves as the session key for the password, so a relative and a
        // full spelling of the same path share one entry.
        const QString arquivo = QFileInfo(ini.pfxFile.trimmed()).absoluteFilePath();
        if (!QFileInfo::exists(arquivo))
            throw AppError(QStringLiteral("Não foi possível localizar o certificado digital \"%1\". Verifique a chave "
                                          "PFXFILE do COLARE.ini na janela de configuração do certificado.")
                               .arg(arquivo));
        const std::optional<QByteArray> senha = CertificadoSessao::senha(
            arquivo, QStringLiteral("Senha do certificado digital \"%1\":").arg(QFileInfo(arquivo).fileName()), pedido);
        if (!senha)
            throw AppError(QStringLiteral("A senha do certificado digital não foi informada."));
        // Only a password error drops the remembered password, so that the next attempt asks
        // again; other failures keep it.
        try {
            return CertificadoCliente::dePfx(arquivo, *senha);
        } catch (const ErroSenhaCertificado&) {
            CertificadoSessao::esquecer(arquivo);
            throw;
        }
    }
    if (ini.certFile.trimmed().isEmpty() || ini.keyFile.trimmed().isEmpty())
        throw AppError(QStringLiteral("O certificado digital A1 não está configurado. Informe o arquivo PFX (ou os "
                                      "arquivos PEM) na janela de configuração do certificado digital."));
    const QString chave = QFileInfo(ini.keyFile.trimmed()).absoluteFilePath();
    QStringList avisos;
    // The key's password, asked once per run and kept like the PFX's.
    bool pediu = false;
    // Wraps the session lookup to note whether a password was requested at all; the catch below
    // forgets the entry only in that case. It captures locals by reference, so it must not be kept
    // beyond this call.
    const PedidoSenha pedidoChave = [&](const QString& pergunta) {
        pediu = true;
        return CertificadoSessao::senha(chave, pergunta, pedido);
    };
    try {
        CertificadoCliente c = CertificadoCliente::dePem(ini.certFile.trimmed(), ini.keyFile.trimmed(),
                                                         ini.rootCertFile.trimmed(), pedidoChave, &avisos);
        // Reached only when the load succeeded; if dePem throws, the warnings it collected are
        // dropped.
        avisar(avisos);
        return c;
    } catch (const ErroSenhaCertificado&) {
        if (pediu)
            CertificadoSessao::esquecer(chave);
        throw;
    }
}

// Picks the certificate in this order: the configured id, the sole certificate found, the user's
// choice. The PIN is requested only after that, because it belongs to the chosen token.
CertificadoCliente certificadoA3(const ColareIni& ini)
{
    const QString modulo = ini.moduloPkcs11.trimmed();
    if (modulo.isEmpty())
        throw AppError(QStringLiteral("O módulo PKCS#11 do token (certificado A3) não está configurado. Informe a "
                                      "chave MODULO da seção [PKCS11] do COLARE.ini na janela de configuração do "
                                      "certificado digital."));
    auto token = std::make_shared<TokenPkcs11>(modulo);
    const std::vector<CertificadoToken> lista = token->certificados(ini.tokenPkcs11.trimmed());
    // Points into lista, which must stay alive and unchanged until the function returns.
    const CertificadoToken* escolhido = nullptr;
    const QString idConfigurado = ini.idChavePkcs11.trimmed().toUpper();
    if (!idConfigurado.isEmpty()) {
        // The loop doesn't stop at a match, so if two entries carry the same id the last one is
        // used.
        for (const CertificadoToken& c : lista)
            if (idHex(c.id) == idConfigurado)
                escolhido = &c;
        if (!escolhido)
            throw AppError(QStringLiteral("O certificado de id %1 não foi encontrado no token. Verifique se o token "
                                          "correto está conectado e a chave ID_CHAVE da seção [PKCS11] do COLARE.ini.")
                               .arg(idConfigurado));
    } else if (lista.size() == 1) {
        escolhido = &lista.front();
    } else {
        std::optional<int> i;
        if (janelasColare().selecionarCertificadoToken)
            i = janelasColare().selecionarCertificadoToken(lista);
        // Covers a missing window, a cancelled choice and an index out of range. An empty list
        // also ends here: index 0 fails because 0 >= 0. The negative test comes before the cast,
        // which would turn -1 into a huge number.
        if (!i || *i < 0 || size_t(*i) >= lista.size())
            throw AppError(QStringLiteral("Nenhum certificado do token foi selecionado."));
        escolhido = &lista[size_t(*i)];
    }
    // Module and token name together form the key, so PINs of different tokens are kept apart.
    const QString chaveSessao = QStringLiteral("pkcs11:") + modulo + QLatin1Char(':') + escolhido->token;
    const std::optional<QByteArray> pin = CertificadoSessao::senha(
        chaveSessao, QStringLiteral("PIN do token \"%1\":").arg(escolhido->token), janelasColare().pedirSenha);
    if (!pin)
        throw AppError(QStringLiteral("O PIN do token não foi informado."));
    try {
        return TokenPkcs11::certificado(token, escolhido->token, escolhido->id, *pin);
    } catch (const ErroSenhaCertificado&) {
        // A wrong PIN must not be presented again from memory, since tokens commonly block after a
        // few failed tries.
        CertificadoSessao::esquecer(chaveSessao);
        throw;
    }
}

}  // namespace

void TDmColare::GetCertificadoCadastrado()
{
    const ColareIni ini = ColareIni::ler(m_caminhoIni.isEmpty() ? ColareIni::caminhoPadrao() : m_caminhoIni);
    // Cleared after the settings were read but before loading: an unreadable COLARE.ini leaves the
    // previous certificate in place, while a failed load leaves none.
    m_certificado.reset();
    m_certificado = std::make_shared<const CertificadoCliente>(ini.ehA3() ? certificadoA3(ini) : certificadoA1(ini));
}
