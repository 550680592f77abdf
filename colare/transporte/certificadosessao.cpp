/*
 * Answers password requests from a map that lives as long as the process, asking the user when the
 * key is not in it. An answer is kept before it is known to open anything, so the caller must use
 * esquecer after a failure, or the same wrong password comes back.
 */
#include "colare/transporte/certificadosessao.h"

#include <map>

#include <openssl/crypto.h>

namespace quarv::colare {

namespace {

struct Guarda {
    std::map<QString, QByteArray> senhas;
    ~Guarda() { limpar(); }
    void limpar()
    {
        for (auto& [k, v] : senhas)
            OPENSSL_cleanse(v.data(), size_t(v.size()));
        senhas.clear();
    }
};

Guarda& guarda()
{
    static Guarda g;
    return g;
}

}  // namespace

std::optional<QByteArray> CertificadoSessao::senha(const QString& chave, const QString& pergunta,
                                                   const PedidoSenha& pedido)
{
    auto it = guarda().senhas.find(chave);
    if (it != guarda().senhas.end())
        return it->second;
    if (!pedido)
        return std::nullopt;
    std::optional<QByteArray> s = pedido(pergunta);
    // A cancelled question stores nothing, so the next call asks again.
    if (s)
        guarda().senhas[chave] = *s;
    return s;
}

void CertificadoSessao::esquecer(const QString& chave)
{
    auto it = guarda().senhas.find(chave);
    if (it != guarda().senhas.end()) {
        OPENSSL_cleanse(it->second.data(), size_t(it->second.size()));
        guarda().senhas.erase(it);
    }
}

void CertificadoSessao::esquecerTodas() { guarda().limpar(); }

}  // namespace quarv::colare
