// Records of the logged-in user hand-off and the text cipher under them: the
// bytes come from another process over a local socket. Checked beyond "no
// crash":
//   - a request or reply is refused when short or when a length byte is
//     larger than its field, and otherwise gives texts within their limits;
//   - a request read, written again and read again gives the same values;
//   - a reply written from values (within what a field carries) reads back to
//     the same login, echoed key and status;
//   - the cipher's hexadecimal and randomised forms give back the text.

#include "app/evcriptografa.h"
#include "app/handoffregistros.h"
#include "tests/fuzz/comum.h"

#include <stdexcept>

using namespace quarv::handoff;
using quarv::fuzz::Leitor;

namespace {

// A text of printable Latin-1 characters (what the suite's logins and keys
// hold), at most `maximo` long.
QString texto(Leitor& l, int maximo)
{
    QString t;
    const int n = l.ate(maximo + 1);
    for (int i = 0; i < n; ++i) {
        const int c = 0x20 + l.ate(0x60);  // ASCII 0x20..0x7F
        t += QChar(char16_t(c == 0x7F ? 0xE9 : c));
    }
    return t;
}

bool campoValido(const QByteArray& r, Campo c)
{
    return r.size() >= c.offset + c.tamanho && quint8(r.at(c.offset)) <= c.maximo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QByteArray registro(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const QString chave = Configuracao::padrao().chaveCifra;

    // A request from arbitrary bytes.
    const auto s = lerSolicitacao(registro, chave);
    const bool solicitacaoBoa = campoValido(registro, solicitacao::Handle) &&
                                campoValido(registro, solicitacao::Chave) &&
                                campoValido(registro, solicitacao::Modulo);
    QUARV_FUZZ_EXIGE(s.has_value() == solicitacaoBoa, QString::fromLatin1(registro.left(400).toHex()));
    if (s) {
        QUARV_FUZZ_EXIGE(s->handle.size() <= 100 && s->chave.size() <= 100 && s->modulo.size() <= 100, s->chave);
        const auto de_novo = lerSolicitacao(montarSolicitacao(*s, chave), chave);
        QUARV_FUZZ_EXIGE(de_novo && de_novo->handle == s->handle && de_novo->chave == s->chave &&
                             de_novo->modulo == s->modulo,
                         s->handle + " | " + s->chave + " | " + s->modulo);
    }

    // A reply from arbitrary bytes.
    const RespostaLida r = lerResposta(registro, chave);
    if (r.leitura == Leitura::Ok) {
        QUARV_FUZZ_EXIGE(registro.size() >= TamanhoResposta, QString());
        QUARV_FUZZ_EXIGE(r.login.size() <= 120 && r.chaveEco.size() <= 100 && r.status.size() <= 10, r.login);
    } else {
        QUARV_FUZZ_EXIGE(r.login.isEmpty() && r.chaveEco.isEmpty() && r.status.isEmpty(), r.login);
        QUARV_FUZZ_EXIGE((r.leitura == Leitura::Curto) == (registro.size() < TamanhoResposta), QString());
    }

    // A reply built from values the fields carry: half the field in hex digits.
    Leitor l(dados, tamanho);
    Resposta v;
    v.login = texto(l, resposta::Login.maximo() / 2);
    v.nome = texto(l, resposta::Nome.maximo() / 2);
    v.codigo = texto(l, 10);
    v.versaoServidor = texto(l, 10);
    v.chaveEco = texto(l, resposta::ChaveEco.maximo() / 2);
    v.status = texto(l, resposta::Status.maximo() / 2);
    const RespostaLida lida = lerResposta(montarResposta(v, chave), chave);
    QUARV_FUZZ_EXIGE(lida.leitura == Leitura::Ok && lida.login == v.login && lida.chaveEco == v.chaveEco &&
                         lida.status == v.status,
                     v.login + " | " + v.chaveEco + " | " + v.status + " -> " + lida.login + " | " + lida.chaveEco +
                         " | " + lida.status);

    // The cipher under a key of the input.
    TEvCriptografa c;
    QString k = texto(l, 8);
    if (k.trimmed().isEmpty())
        k = chave;
    c.setKey(k);
    QString claro;
    for (int n = l.ate(200), i = 0; i < n; ++i)
        claro += QChar(char16_t(l.byte()));
    QUARV_FUZZ_EXIGE(c.CriptoHexToText(c.TextToCriptoHex(claro)) == claro, claro);
    QUARV_FUZZ_EXIGE(c.CriptoBinToText(c.TextToCriptoBin(claro)) == claro, claro);
    c.setText(claro);
    QUARV_FUZZ_EXIGE(c.CriptoBinToText(c.CriptoBin()) == claro && c.CriptoHexToText(c.CriptoHex()) == claro, claro);
    // The randomised form chains a byte modulo 255: characters 1 to 254 come back.
    QString semExtremos = claro;
    for (QChar& ch : semExtremos)
        if (ch.unicode() == 0 || ch.unicode() == 255)
            ch = QLatin1Char('x');
    if (!semExtremos.trimmed().isEmpty())
        QUARV_FUZZ_EXIGE(c.Cripto128ToText(c.TextToCripto128(semExtremos)) == semExtremos, semExtremos);
    // Arbitrary text as the randomised form: a text or the documented refusal.
    try {
        c.Cripto128ToText(QString::fromLatin1(registro.left(64)));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
