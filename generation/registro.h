#pragma once
// A SICOM record declared as data: its fields in the layout's order, each
// with its kind, its width and where its value comes from (a column of the
// query, a fixed text, or a value the writer hands over when it writes).
//
//   constexpr auto kDCL10 = campos(
//       fixo("tipoRegistro", N, 2, "10"),
//       col("codOrgao", N, 2, "CodOrgao"),      // reads column CODORGAO
//       col("vlSldGarantia", V, 13),            // reads the column of its own name
//       arg("dataInicio", S, 8, 0));            // the writer's first value
//   static_assert(largura(kDCL10) + 6 == linhaDe("DCL"));
//
// The line number is not declared: the file engine adds it with the file's
// width. Shared pieces (a responsible person's address) are declared once and
// joined into records with juntar().

#include "generation/tipocampo.h"

#include <array>
#include <cstddef>

namespace quarv::gen {

enum class OrigemCampo : unsigned char { Coluna, Fixo, Argumento };

struct DefCampo {
    const char* nome = "";  // field name of the layout (shown in validation records)
    TipoCampo tipo = TipoCampo::S;
    int tamanho = 0;
    OrigemCampo origem = OrigemCampo::Fixo;
    const char* texto = "";  // the column read (nullptr: the field's own name) or the fixed text
    int argumento = 0;       // index of the writer's value (OrigemCampo::Argumento)

    constexpr const char* coluna() const { return texto ? texto : nome; }
};

// Kind names as the layouts spell them, for the declarations.
inline constexpr TipoCampo N = TipoCampo::N;
inline constexpr TipoCampo S = TipoCampo::S;
inline constexpr TipoCampo ND = TipoCampo::ND;
inline constexpr TipoCampo V = TipoCampo::V;
inline constexpr TipoCampo D = TipoCampo::D;
inline constexpr TipoCampo DSBarra = TipoCampo::DSBarra;
inline constexpr TipoCampo CPFSemPontos = TipoCampo::CPFSemPontos;

// A field read from the query's column `coluna` (by default the column named as the field).
constexpr DefCampo col(const char* nome, TipoCampo tipo, int tamanho, const char* coluna = nullptr) {
    return DefCampo{nome, tipo, tamanho, OrigemCampo::Coluna, coluna, 0};
}
// A field with a fixed text (the record type, a constant code).
constexpr DefCampo fixo(const char* nome, TipoCampo tipo, int tamanho, const char* valor) {
    return DefCampo{nome, tipo, tamanho, OrigemCampo::Fixo, valor, 0};
}
// A field whose value the writer computes and hands over (index `i` of its values).
constexpr DefCampo arg(const char* nome, TipoCampo tipo, int tamanho, int i) {
    return DefCampo{nome, tipo, tamanho, OrigemCampo::Argumento, "", i};
}
// Blanks that fill a record to the layout's length.
constexpr DefCampo brancos(int tamanho) {
    return DefCampo{"brancos", TipoCampo::S, tamanho, OrigemCampo::Fixo, "", 0};
}

template <std::size_t Qtd>
using Campos = std::array<DefCampo, Qtd>;

template <class... C>
constexpr auto campos(const C&... c) {
    return Campos<sizeof...(C)>{c...};
}

// The pieces in order, as one record.
template <std::size_t... Qtd>
constexpr auto juntar(const Campos<Qtd>&... partes) {
    Campos<(Qtd + ... + 0)> r{};
    std::size_t i = 0;
    ((
         [&] {
             for (const DefCampo& c : partes)
                 r[i++] = c;
         }()),
     ...);
    return r;
}

// Width of the declared fields (the line number not included).
template <std::size_t Qtd>
constexpr int largura(const Campos<Qtd>& c) {
    int total = 0;
    for (const DefCampo& f : c)
        total += f.tamanho;
    return total;
}

// A record as the engine sees it: the fields and their count.
struct Registro {
    const DefCampo* campos = nullptr;
    std::size_t quantidade = 0;

    constexpr Registro() = default;
    constexpr Registro(const DefCampo* c, std::size_t n) : campos(c), quantidade(n) {}
    template <std::size_t Qtd>
    constexpr Registro(const Campos<Qtd>& c) : campos(c.data()), quantidade(Qtd) {}
    constexpr const DefCampo* begin() const { return campos; }
    constexpr const DefCampo* end() const { return campos + quantidade; }
};

}  // namespace quarv::gen
