#pragma once
// The JSON tree of a COLARE document and its writer. Members keep the order in
// which they were added (the court reads the documents in the order of its
// tables), and the text is written compact and in ASCII only, with the escapes
// the court's reader expects. Qt's JSON classes sort object keys, so they are
// not used for writing.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace quarv::colare {

struct JsonMembro;

class JsonValor {
public:
    enum class Tipo { Nulo, Booleano, Inteiro, Real, Decimal, Texto, Lista, Objeto };

    // Defined where JsonMembro is complete: a vector of an incomplete type may
    // be declared here but not built inline.
    JsonValor();  // null
    static JsonValor nulo();
    static JsonValor booleano(bool v);
    static JsonValor inteiro(std::int64_t v);
    static JsonValor real(double v);
    // An exact amount, written in plain decimal (numeroJson).
    static JsonValor decimal(const db::Decimal& v);
    static JsonValor texto(const QString& v);
    static JsonValor lista();
    static JsonValor objeto();

    JsonValor(const JsonValor&);
    JsonValor(JsonValor&&) noexcept;
    JsonValor& operator=(const JsonValor&);
    JsonValor& operator=(JsonValor&&) noexcept;
    ~JsonValor();

    Tipo tipo() const { return m_tipo; }
    bool ehNulo() const { return m_tipo == Tipo::Nulo; }
    bool comoBooleano() const { return m_booleano; }
    std::int64_t comoInteiro() const { return m_inteiro; }
    double comoReal() const { return m_real; }
    const db::Decimal& comoDecimal() const { return m_decimal; }
    const QString& comoTexto() const { return m_texto; }

    // Arrays.
    void acrescentarItem(JsonValor v);
    const std::vector<JsonValor>& itens() const { return m_itens; }
    std::vector<JsonValor>& itens() { return m_itens; }

    // Objects: members in insertion order.
    void acrescentar(const QString& chave, JsonValor v);
    const std::vector<JsonMembro>& membros() const { return m_membros; }
    std::vector<JsonMembro>& membros() { return m_membros; }
    bool contem(const QString& chave) const;
    // nullptr when the object has no such member.
    const JsonValor* membro(const QString& chave) const;
    JsonValor* membro(const QString& chave);
    // Removes the member; false when there was none.
    bool remover(const QString& chave);
    // Removes the member and gives its value (null when there was none).
    JsonValor retirar(const QString& chave);
    QStringList chaves() const;

    // An integer member holding this value.
    bool membroInteiroIgual(const QString& chave, std::int64_t valor) const;

    bool operator==(const JsonValor& outro) const;

private:
    Tipo m_tipo = Tipo::Nulo;
    bool m_booleano = false;
    std::int64_t m_inteiro = 0;
    double m_real = 0;
    db::Decimal m_decimal;
    QString m_texto;
    std::vector<JsonValor> m_itens;
    std::vector<JsonMembro> m_membros;
};

struct JsonMembro {
    QString chave;
    JsonValor valor;
    bool operator==(const JsonMembro& o) const { return chave == o.chave && valor == o.valor; }
};

// The compact ASCII text of a tree.
QString escreverJson(const JsonValor& valor);
// A string literal with its quotes: `"` `\` `/` and the control characters
// escaped, every other character below 32 or above 127 as \uXXXX (upper-case
// hexadecimal of its UTF-16 unit, so characters beyond the first plane give
// their surrogate pair).
QString textoJson(const QString& texto);
// A real in plain decimal: a point, at most 15 significant digits, no exponent
// and no trailing zeros (10, 1234.5, 0.5, -1); next to the largest double,
// fewer digits, so that the text stays within the range of a double. Not-a-number and the infinities
// have no JSON form and throw std::domain_error.
QString numeroJson(double valor);
// An exact amount by the same rule: rounded half away from zero to 15
// significant digits, then plain decimal without trailing zeros (at most 19
// digits, the room of its 64-bit units).
QString numeroJson(const db::Decimal& valor);

}  // namespace quarv::colare
