/*
 * Turns request and reply values into fixed-size byte records and back, at the offsets given in
 * the header. Writing starts from a zero-filled record and puts each value in place through
 * escreverCampo; reading goes through lerCampo, which checks the bounds before it deciphers. Both
 * directions build the cipher from the key passed in, so the two ends must hold the same key.
 * Configuracao supplies that key and the socket address from defaults and environment variables.
 */
#include "app/handoffregistros.h"

#include "app/evcriptografa.h"
#include "platform/db/cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace quarv::handoff {

namespace {

QString ambiente(const char* nome, const QString& padrao)
{
    // A variable set to an empty text counts as unset, so no setting can be blanked from the
    // environment.
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

TEvCriptografa cifra(const QString& chave)
{
    TEvCriptografa c;
    c.setKey(chave);
    return c;
}

}  // namespace

Configuracao Configuracao::padrao()
{
    Configuracao c;
    c.nomeServidor = QStringLiteral("TFrmPrincipalKWEN8");
    c.chaveCifra = QStringLiteral("#k7@");
    c.prefixoChave = QStringLiteral("KWENMODULOQUARV019");
    return c;
}

Configuracao Configuracao::carregar()
{
    // Starting from the defaults lets each variable override its own setting alone; tempoLimiteMs
    // has no variable and stays at 5000.
    Configuracao c = padrao();
    c.nomeServidor = ambiente("QUARV_MODULO_PRINCIPAL", c.nomeServidor);
    c.chaveCifra = ambiente("QUARV_HANDOFF_CHAVE", c.chaveCifra);
    c.prefixoChave = ambiente("QUARV_HANDOFF_PREFIXO", c.prefixoChave);
    return c;
}

QString Configuracao::enderecoSocket() const
{
    if (nomeServidor.contains(QLatin1Char('/')))
        return nomeServidor;
    // A relative path or a missing folder is passed over. With /run/user/1000 and the default name
    // the result is /run/user/1000/TFrmPrincipalKWEN8.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(QLatin1Char('/')) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(nomeServidor);
    return nomeServidor;  // the toolkit puts it in the temporary folder
}

void escreverCampo(QByteArray& registro, Campo campo, const QString& texto, const QString& chaveCifra)
{
    // The record must already span the field. The cut counts hexadecimal characters, not those of
    // the value: Login has room for 120, so a form of 130 loses its last 10.
    const QString hex = cifra(chaveCifra).TextToCriptoHex(texto);
    const QByteArray bytes = db::toCp1252(hex).left(campo.maximo());
    char* p = registro.data() + campo.offset;
    // The whole field is zeroed first, so a shorter value leaves nothing of a longer one behind
    // it.
    std::fill(p, p + campo.tamanho, '\0');
    p[0] = char(quint8(bytes.size()));
    std::copy(bytes.cbegin(), bytes.cend(), p + 1);
}

Leitura lerCampo(const QByteArray& registro, Campo campo, const QString& chaveCifra, int maximoTexto,
                 QString& texto)
{
    texto.clear();
    if (registro.size() < campo.offset + campo.tamanho)
        return Leitura::Curto;
    // Read as unsigned: as a signed char, a length byte of 200 would be -56 and pass the test
    // below.
    const int n = quint8(registro.at(campo.offset));
    if (n > campo.maximo())
        return Leitura::CampoInvalido;
    const QString hex = db::fromCp1252(QByteArrayView(registro.constData() + campo.offset + 1, n));
    const QString claro = cifra(chaveCifra).CriptoHexToText(hex);
    // Through the 8-bit code page (at most 255 characters), then cut to the field.
    texto = db::fromCp1252(db::toCp1252(claro).left(255)).left(maximoTexto);
    return Leitura::Ok;
}

QByteArray montarSolicitacao(const Solicitacao& s, const QString& chaveCifra)
{
    QByteArray r(TamanhoSolicitacao, '\0');
    escreverCampo(r, solicitacao::Handle, s.handle, chaveCifra);
    escreverCampo(r, solicitacao::Chave, s.chave, chaveCifra);
    escreverCampo(r, solicitacao::Modulo, s.modulo, chaveCifra);
    return r;
}

std::optional<Solicitacao> lerSolicitacao(const QByteArray& registro, const QString& chaveCifra)
{
    if (registro.size() < TamanhoSolicitacao)
        return std::nullopt;
    Solicitacao s;
    if (lerCampo(registro, solicitacao::Handle, chaveCifra, 100, s.handle) != Leitura::Ok
        || lerCampo(registro, solicitacao::Chave, chaveCifra, 100, s.chave) != Leitura::Ok
        || lerCampo(registro, solicitacao::Modulo, chaveCifra, 100, s.modulo) != Leitura::Ok)
        return std::nullopt;
    return s;
}

QByteArray montarResposta(const Resposta& r, const QString& chaveCifra)
{
    // Fields not written keep a length byte of 0, which lerResposta accepts.
    QByteArray reg(TamanhoResposta, '\0');
    escreverCampo(reg, resposta::Login, r.login, chaveCifra);
    // resposta::Senha stays empty: no password ever travels from this code.
    escreverCampo(reg, resposta::Nome, r.nome, chaveCifra);
    escreverCampo(reg, resposta::Codigo, r.codigo, chaveCifra);
    escreverCampo(reg, resposta::VersaoServidor, r.versaoServidor, chaveCifra);
    escreverCampo(reg, resposta::ChaveEco, r.chaveEco, chaveCifra);
    escreverCampo(reg, resposta::Status, r.status, chaveCifra);
    return reg;
}

RespostaLida lerResposta(const QByteArray& registro, const QString& chaveCifra)
{
    RespostaLida r;
    // Must come before the loop, which reads length bytes as far as offset 859.
    if (registro.size() < TamanhoResposta) {
        r.leitura = Leitura::Curto;
        return r;
    }
    // Every field's length byte is checked, also of the fields not read.
    for (Campo c : {resposta::Login, resposta::Senha, resposta::Nome, resposta::Codigo, resposta::Reservado1,
                    resposta::VersaoServidor, resposta::ChaveEco, resposta::Status, resposta::Reservado2,
                    resposta::Reservado3}) {
        // Status takes 11 bytes, so a length of 10 passes and 11 is refused.
        if (quint8(registro.at(c.offset)) > c.maximo()) {
            r.leitura = Leitura::CampoInvalido;
            return r;
        }
    }
    Leitura l = lerCampo(registro, resposta::Login, chaveCifra, 120, r.login);
    if (l == Leitura::Ok)
        l = lerCampo(registro, resposta::ChaveEco, chaveCifra, 100, r.chaveEco);
    if (l == Leitura::Ok)
        l = lerCampo(registro, resposta::Status, chaveCifra, 10, r.status);
    r.leitura = l;
    // A refusal hands out no values, not even those read before it.
    if (l != Leitura::Ok) {
        r.login.clear();
        r.chaveEco.clear();
        r.status.clear();
    }
    return r;
}

}  // namespace quarv::handoff
