/*
 * Checks the certificate choices, held as named parameters, and then stores them. The caller fills
 * GetParametros(), calls ValidarCampos and, when it returns true, calls Salvar with the same two
 * type numbers. Salvar does not repeat the checks, so calling it alone stores whatever the
 * parameters hold. Both methods branch on the same numbers and read the same parameter names, so a
 * new parameter usually has to be handled in both.
 */
#include "colare/configuracao/dmconfiguracaocertificadodigital.h"

#include "app/apperror.h"
#include "colare/transporte/certificadocliente.h"
#include "colare/transporte/certificadosessao.h"
#include "colare/transporte/tokenpkcs11.h"

#include <QFileInfo>

using namespace quarv;
using namespace quarv::colare;

namespace {

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

TDMConfiguracaoCertificadoDigital::TDMConfiguracaoCertificadoDigital() : FParametros(std::make_shared<TParametros>()) {}

QString TDMConfiguracaoCertificadoDigital::GetErroComNumero(int& Numero, const QString& MensagemErro)
{
    ++Numero;
    return QString::number(Numero) + QStringLiteral(" - ") + MensagemErro;
}

bool TDMConfiguracaoCertificadoDigital::ValidarCampos(int TipoCertificado, int TipoGeracao, QStringList& Erros)
{
    Erros.clear();
    int n = 0;
    const IParametros& p = *FParametros;
    // Numbers the messages without gaps: n starts at 0 and grows only when a message is added, so
    // the first one begins with "1 - ".
    const auto erro = [&](const QString& m) { Erros << GetErroComNumero(n, m); };

    if (TipoCertificado == 1) {
        const QString modulo = p.GetAsString(QStringLiteral("ModuloPkcs11")).trimmed();
        if (modulo.isEmpty()) {
            erro(QStringLiteral("Módulo PKCS#11 do token não pode ser vazio."));
        } else if (!QFileInfo(modulo).isFile()) {
            erro(QStringLiteral("Não foi possível localizar o módulo PKCS#11 informado. Verifique se o arquivo existe e "
                                "as permissões de acesso."));
        } else {
            // Loading the module and listing its certificates is itself the test; the list is not
            // used. An AppError becomes one more message for the user, while other exception types
            // leave the method.
            try {
                TokenPkcs11 token(modulo);
                token.certificados(p.GetAsString(QStringLiteral("TokenPkcs11")).trimmed());
            } catch (const AppError& e) {
                erro(e.message());
            }
        }
        // A token needs neither a PFX nor its password, so the A1 checks below must not be
        // reached.
        return Erros.isEmpty();
    }

    const QString pfx = p.GetAsString(QStringLiteral("CertificadoPfx"));
    const QString senha = p.GetAsString(QStringLiteral("SenhaCertificado"));
    // Becomes true only when the file exists. The opening test below needs this and a password, so
    // a missing file or a blank password does not also produce a message about opening the PFX.
    bool pfxOk = false;
    if (vazio(pfx))
        erro(QStringLiteral("Arquivo PFX do certificado não pode ser vazio."));
    else if (!QFileInfo(pfx.trimmed()).isFile())
        erro(QStringLiteral("Não foi possível localizar o arquivo PFX informado. Verifique se o arquivo existe e as "
                            "permissões de acesso."));
    else
        pfxOk = true;
    // Unlike the paths, the password is not trimmed, since blanks can be part of it.
    if (senha.isEmpty())
        erro(QStringLiteral("Senha do certificado não pode ser vazia."));

    if (TipoGeracao == 0) {
        // The PFX is read in-process: the check is that it opens with the password.
        if (pfxOk && !senha.isEmpty()) {
            // The certificate read here is discarded; only the outcome matters. Handlers are tried
            // in order, so the one for a wrong password has to stay before the general one to keep
            // its own wording.
            try {
                CertificadoCliente::dePfx(pfx.trimmed(), senha.toUtf8());
            } catch (const ErroSenhaCertificado&) {
                erro(QStringLiteral("A senha informada não abre o arquivo PFX do certificado. Verifique a senha."));
            } catch (const AppError& e) {
                erro(e.message());
            }
        }
    } else {
        // Pairs each parameter with the file name shown in its messages; another PEM file to check
        // needs only a new row.
        const struct {
            const char* parametro;
            const char* nome;
        } arquivos[] = {{"ArquivoCertPem", "cert.pem"},
                        {"ArquivoCertNoKeysPem", "cert_nokeys.pem"},
                        {"ArquivoServerKey", "server.key"}};
        for (const auto& a : arquivos) {
            const QString v = p.GetAsString(QLatin1String(a.parametro));
            if (vazio(v))
                erro(QStringLiteral("Arquivo \"%1\" não pde ser vazio.").arg(QLatin1String(a.nome)));
            else if (!QFileInfo(v.trimmed()).isFile())
                erro(QStringLiteral("Não foi possível localizar o arquivo \"%1\" informado. Verifique se o arquivo "
                                    "existe e as permissões de acesso.")
                         .arg(QLatin1String(a.nome)));
        }
    }
    return Erros.isEmpty();
}

ColareIni TDMConfiguracaoCertificadoDigital::Salvar(int TipoCertificado, int TipoGeracao,
                                                    const QString& caminhoColareIni)
{
    const IParametros& p = *FParametros;
    // Starts from what is on disk because gravar writes all the fields: saving an A3 token this
    // way leaves the PFX and PEM paths as they were.
    ColareIni ini = ColareIni::ler(caminhoColareIni);
    if (TipoCertificado == 1) {
        ini.tipo = QStringLiteral("A3");
        ini.moduloPkcs11 = p.GetAsString(QStringLiteral("ModuloPkcs11")).trimmed();
        ini.tokenPkcs11 = p.GetAsString(QStringLiteral("TokenPkcs11")).trimmed();
        ini.idChavePkcs11 = p.GetAsString(QStringLiteral("IdChavePkcs11")).trimmed().toUpper();
    } else {
        ini.tipo = QStringLiteral("A1");
        if (TipoGeracao == 0) {
            // The path is made absolute so that the stored value does not depend on the current
            // folder, and the same text identifies the password in CertificadoSessao.
            const QString pfx = QFileInfo(p.GetAsString(QStringLiteral("CertificadoPfx")).trimmed()).absoluteFilePath();
            ini.pfxFile = pfx;
            // Not asked again in this run.
            CertificadoSessao::esquecer(pfx);
            // The earlier entry is dropped first so that an old password for this file does not
            // prevail over the one just typed. The callback answers with the parameter and asks
            // the user nothing.
            CertificadoSessao::senha(pfx, {}, [&](const QString&) {
                return std::optional<QByteArray>(p.GetAsString(QStringLiteral("SenhaCertificado")).toUtf8());
            });
        } else {
            // A filled PFXFILE keeps the PEM keys from being read, so it has to be blanked when
            // PEM files are chosen.
            ini.pfxFile.clear();
            // The names cross over here: cert.pem goes to ROOTCERTFILE, and cert_nokeys.pem, the
            // certificate without its key, goes to CERTFILE.
            ini.rootCertFile = p.GetAsString(QStringLiteral("ArquivoCertPem")).trimmed();
            ini.certFile = p.GetAsString(QStringLiteral("ArquivoCertNoKeysPem")).trimmed();
            ini.keyFile = p.GetAsString(QStringLiteral("ArquivoServerKey")).trimmed();
        }
    }
    if (!ini.gravar(caminhoColareIni))
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\". Verifique as permissões de acesso.")
                           .arg(caminhoColareIni));
    return ini;
}
