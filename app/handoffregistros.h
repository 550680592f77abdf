#pragma once
// Records of the logged-in user hand-off between this module and the suite's
// main module. Both travel over a local socket named after the main module's
// window class. Every field is a short string: one length byte, then that many
// bytes of text (WIN1252), padded with zeros to the field's full size; the
// text is the hexadecimal cipher form of the value.
//
// Request (303 bytes): handle | request key | module number ("19").
// Reply (890 bytes): login | password | user name | user code | (unused) |
// server version | echoed request key | status flag ("F" = not logged in) |
// (unused) | (unused).

#include <QByteArray>
#include <QString>
#include <optional>

namespace quarv::handoff {

constexpr int TamanhoSolicitacao = 303;
constexpr int TamanhoResposta = 890;

// Field layout: offset and full size (length byte included).
struct Campo {
    int offset;
    int tamanho;
    int maximo() const { return tamanho - 1; }
};

namespace solicitacao {
constexpr Campo Handle{0, 101};
constexpr Campo Chave{101, 101};
constexpr Campo Modulo{202, 101};
}  // namespace solicitacao

namespace resposta {
constexpr Campo Login{0, 121};
constexpr Campo Senha{121, 101};
constexpr Campo Nome{222, 121};
constexpr Campo Codigo{343, 101};
constexpr Campo Reservado1{444, 101};
constexpr Campo VersaoServidor{545, 101};
constexpr Campo ChaveEco{646, 101};
constexpr Campo Status{747, 11};
constexpr Campo Reservado2{758, 101};
constexpr Campo Reservado3{859, 31};
}  // namespace resposta

// Settings shared with the suite's main module. Each comes from an environment
// variable, else its default (the same defaults as the main module's):
//   QUARV_MODULO_PRINCIPAL  socket name, the main module's window class name
//   QUARV_HANDOFF_CHAVE     cipher key (4 printable symbols)
//   QUARV_HANDOFF_PREFIXO   first 18 characters of the request key
struct Configuracao {
    QString nomeServidor;
    QString chaveCifra;
    QString prefixoChave;
    int tempoLimiteMs = 5000;  // connecting, and waiting for the reply

    static Configuracao padrao();
    static Configuracao carregar();

    // Where the socket lies: a name holding a "/" is the socket's path; a bare
    // name lies in the user's runtime folder ($XDG_RUNTIME_DIR) when that is
    // set to an existing folder, otherwise in the temporary folder ($TMPDIR or
    // /tmp), shared by every user of the machine.
    QString enderecoSocket() const;
};

// Plain values of a request.
struct Solicitacao {
    QString handle;  // the requesting process, in decimal
    QString chave;   // prefix + handle
    QString modulo;  // "19"
};

// Plain values of a reply as the main module sends them. The password field
// is always sent empty by this code and never read.
struct Resposta {
    QString login;
    QString nome;
    QString codigo;
    QString versaoServidor;
    QString chaveEco;
    QString status;
};

// One field: the enciphered hexadecimal form of `texto`, cut to the field.
void escreverCampo(QByteArray& registro, Campo campo, const QString& texto, const QString& chaveCifra);

enum class Leitura { Ok, Curto, CampoInvalido };

// Reads one field within the record and within the field: a record too short
// to hold the field, or a length byte larger than the field, is refused.
// On success `texto` is the deciphered value converted to WIN1252 and cut to
// `maximoTexto` characters.
Leitura lerCampo(const QByteArray& registro, Campo campo, const QString& chaveCifra, int maximoTexto,
                 QString& texto);

QByteArray montarSolicitacao(const Solicitacao& s, const QString& chaveCifra);
// Empty when the record is not a complete, well-formed request.
std::optional<Solicitacao> lerSolicitacao(const QByteArray& registro, const QString& chaveCifra);

QByteArray montarResposta(const Resposta& r, const QString& chaveCifra);

// What the requesting module reads of a reply: the login, the echoed key and
// the status flag. Anything but Leitura::Ok is a refusal.
struct RespostaLida {
    Leitura leitura = Leitura::Curto;
    QString login;
    QString chaveEco;
    QString status;
};
RespostaLida lerResposta(const QByteArray& registro, const QString& chaveCifra);

}  // namespace quarv::handoff
