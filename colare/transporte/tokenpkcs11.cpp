/*
 * Reaches certificates on PKCS#11 tokens through libp11, as plain list rows or as one certificate
 * with a usable key. The constructor loads the module and enumerates its slots once; both lookups
 * then walk that stored array. A row's token label and id are what the static lookup needs,
 * together with the PIN, and its result holds the shared token so that the module outlives the
 * key. A failing library call clears the OpenSSL error queue and, where it ends the operation,
 * becomes an exception with a message for the user.
 */
#include "colare/transporte/tokenpkcs11.h"

#include <QFile>
#include <QFileInfo>

#include <libp11.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace quarv::colare {

// Owns what the library handed out, so a constructor that throws half-way
// frees what it had already taken (the token's destructor does not run then).
struct TokenPkcs11::Dados {
    PKCS11_CTX* ctx = nullptr;
    PKCS11_SLOT* listaSlots = nullptr;
    unsigned int nListaSlots = 0;
    // Set only after PKCS11_CTX_load succeeds, so the destructor does not unload a module that was
    // never loaded.
    bool carregado = false;

    Dados() = default;
    Dados(const Dados&) = delete;
    Dados& operator=(const Dados&) = delete;
    ~Dados()
    {
        if (!ctx)
            return;
        // The slots go first because releasing them still needs the loaded module; the context is
        // freed last.
        if (listaSlots)
            PKCS11_release_all_slots(ctx, listaSlots, nListaSlots);
        if (carregado)
            PKCS11_CTX_unload(ctx);
        PKCS11_CTX_free(ctx);
    }
};

QString idHex(const QByteArray& id) { return QString::fromLatin1(id.toHex().toUpper()); }

TokenPkcs11::TokenPkcs11(const QString& modulo) : d(std::make_unique<Dados>()), m_modulo(modulo)
{
    const QString chave =
        QStringLiteral("Verifique a chave MODULO da seção [PKCS11] do COLARE.ini e se o programa do token (driver) "
                       "está instalado.");
    // Checked before loading so that a wrong path gets its own message. The setting must name an
    // existing file, not a bare library name left to the system's search path.
    if (!QFileInfo(modulo).isFile())
        throw AppError(QStringLiteral("O módulo PKCS#11 do token \"%1\" não foi encontrado. %2").arg(modulo, chave));
    d->ctx = PKCS11_CTX_new();
    if (!d->ctx || PKCS11_CTX_load(d->ctx, QFile::encodeName(modulo).constData()) != 0) {
        // OpenSSL keeps errors in a queue per thread; an entry left here could be taken by a later
        // TLS call for its own failure.
        ERR_clear_error();
        throw AppError(QStringLiteral("Não foi possível carregar o módulo PKCS#11 do token \"%1\". %2").arg(modulo, chave));
    }
    d->carregado = true;
    if (PKCS11_enumerate_slots(d->ctx, &d->listaSlots, &d->nListaSlots) != 0) {
        ERR_clear_error();
        throw AppError(QStringLiteral("O módulo PKCS#11 \"%1\" não respondeu à consulta dos leitores. Verifique se o "
                                      "token está conectado e se o programa do token está instalado.")
                           .arg(modulo));
    }
}

TokenPkcs11::~TokenPkcs11() = default;

namespace {

// PKCS#11 pads token labels with blanks to a fixed width, so trimming is what lets them equal the
// configured name. Both lookups compare through this function.
QString texto(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

}  // namespace

std::vector<CertificadoToken> TokenPkcs11::certificados(const QString& rotuloToken)
{
    std::vector<CertificadoToken> lista;
    // Tells "no matching token" from "token without certificates", which get different messages
    // below.
    bool algumToken = false;
    for (unsigned int i = 0; i < d->nListaSlots; ++i) {
        PKCS11_SLOT* slot = &d->listaSlots[i];
        if (!slot->token || !slot->token->initialized)
            continue;
        const QString rotulo = texto(slot->token->label);
        if (!rotuloToken.isEmpty() && rotulo != rotuloToken)
            continue;
        algumToken = true;
        PKCS11_CERT* certs = nullptr;
        unsigned int ncerts = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &ncerts) != 0) {
            ERR_clear_error();
            continue;
        }
        for (unsigned int j = 0; j < ncerts; ++j) {
            CertificadoToken c;
            c.token = rotulo;
            c.rotulo = texto(certs[j].label);
            c.id = QByteArray(reinterpret_cast<const char*>(certs[j].id), qsizetype(certs[j].id_len));
            // An entry without a parsed certificate is still listed, with holder and expiry left
            // empty.
            if (certs[j].x509) {
                // The added reference is for the temporary object, so the library's own one
                // survives when tmp is destroyed.
                X509_up_ref(certs[j].x509);
                CertificadoCliente tmp = CertificadoCliente::deObjetos(certs[j].x509, nullptr, nullptr);
                c.titular = tmp.titular();
                c.validoAte = tmp.validoAte();
            }
            lista.push_back(c);
        }
    }
    if (!algumToken)
        throw AppError(rotuloToken.isEmpty()
                           ? QStringLiteral("Nenhum token ou cartão foi encontrado pelo módulo \"%1\". Verifique se o "
                                            "token está conectado.")
                                 .arg(m_modulo)
                           : QStringLiteral("O token \"%1\" não foi encontrado. Verifique se o token está conectado e "
                                            "a chave TOKEN da seção [PKCS11] do COLARE.ini.")
                                 .arg(rotuloToken));
    if (lista.empty())
        throw AppError(QStringLiteral("O token não contém nenhum certificado digital. Verifique se o token conectado é "
                                      "o do certificado A3."));
    return lista;
}

CertificadoCliente TokenPkcs11::certificado(const std::shared_ptr<TokenPkcs11>& token, const QString& rotuloToken,
                                            const QByteArray& id, const QByteArray& pin)
{
    Dados* d = token->d.get();
    for (unsigned int i = 0; i < d->nListaSlots; ++i) {
        PKCS11_SLOT* slot = &d->listaSlots[i];
        // The label must match exactly here: a blank one does not stand for every token as it does
        // in certificados(), so the label of a listed row is expected.
        if (!slot->token || texto(slot->token->label) != rotuloToken)
            continue;
        QByteArray p = pin;
        // append() gives p its own buffer, ended by the zero the C call needs. The cleanse after
        // the login therefore wipes this copy, on success and failure alike, and leaves the
        // caller's bytes unchanged.
        p.append('\0');
        const int rc = PKCS11_login(slot, 0, p.constData());
        OPENSSL_cleanse(p.data(), size_t(p.size()));
        if (rc != 0) {
            ERR_clear_error();
            throw ErroSenhaCertificado(QStringLiteral("O PIN informado não foi aceito pelo token \"%1\". Verifique o "
                                                      "PIN (tentativas erradas em excesso bloqueiam o token).")
                                           .arg(rotuloToken));
        }
        PKCS11_CERT* certs = nullptr;
        unsigned int ncerts = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &ncerts) != 0)
            break;
        for (unsigned int j = 0; j < ncerts; ++j) {
            if (QByteArray(reinterpret_cast<const char*>(certs[j].id), qsizetype(certs[j].id_len)) != id)
                continue;
            PKCS11_KEY* chave = PKCS11_find_key(&certs[j]);
            EVP_PKEY* pkey = chave ? PKCS11_get_private_key(chave) : nullptr;
            if (!pkey) {
                ERR_clear_error();
                throw AppError(QStringLiteral("A chave privada do certificado não foi encontrada no token \"%1\". "
                                              "Verifique se o certificado escolhido é o do titular.")
                                   .arg(rotuloToken));
            }
            X509_up_ref(certs[j].x509);
            // The key's operations run on the token, so the result also takes the shared pointer
            // that keeps the slots and the module loaded.
            return CertificadoCliente::deObjetos(certs[j].x509, pkey, nullptr, token);
        }
        // The search ends at the first slot with this label, so one call makes at most one login
        // and a wrong PIN costs a single attempt.
        break;
    }
    ERR_clear_error();
    throw AppError(QStringLiteral("O certificado escolhido não foi encontrado no token \"%1\". Verifique se o token "
                                  "está conectado.")
                       .arg(rotuloToken));
}

}  // namespace quarv::colare
