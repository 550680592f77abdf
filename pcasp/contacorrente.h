#pragma once
// The current-account catalogues: per chart state (and for some states per
// exercise band) the rows of each current-account kind. A row names its
// columns; its select and group texts are either given in full or built from
// the columns by the table's conventions (see contacorrente.cpp).

#include <QString>
#include <QVariant>
#include <vector>

namespace pcasp::cc {

// A text the row does not have (asking for it gives the unassigned value).
// Recognised by its content (ehSemValor), never by its address.
inline constexpr const char kSemValor[] = "\x01";
inline bool ehSemValor(const char* dado) { return dado && dado[0] == kSemValor[0] && dado[1] == '\0'; }

struct Linha {
    int tipo;
    const char* colunas;           // the "A" names, comma separated (empty names allowed)
    const char* s = nullptr;       // select items; null: built from the columns
    const char* g = nullptr;       // group items; null: built (where the table has them)
    const char* tces = nullptr;    // court select items (MG); null: built
    const char* tceg = nullptr;    // court group items (MG); null: built
};

// How a table builds the texts a row does not give in full.
enum class Estilo {
    Lista,         // "S": items joined by ", "; "G": the same items without aliases
    SemBalco,      // as Lista, without BALCO, with a blank before and after (AM)
    SemUgBalco,    // as Lista, without UG and BALCO (AC)
    Concatenado,   // "G" is one key: the items joined by "||" (PB)
};

struct Catalogo {
    const char* uf;
    int anoDe;     // first exercise of the table (0: no limit)
    int anoAte;    // last exercise of the table (0: no limit)
    Estilo estilo;
    bool temG;     // the table answers "G"
    bool temTce;   // the table answers "TCES" and "TCEG" (MG)
    std::vector<Linha> linhas;
};

// The catalogues of every state with its own numbering, PI, PE and MT included.
const std::vector<Catalogo>& Catalogos();
// The entry of every other chart state, whatever the kind.
const Linha& LinhaPadrao();

// The value of one code of one row, or an invalid QVariant. uf and ano select
// the state's item conventions; fonte is MG's fund-source expression.
QVariant Valor(const Catalogo& c, const Linha& l, const QString& codigo, const QString& uf, int ano,
               const QString& fonte);
// The whole lookup: chart state, exercise, kind and code.
// Throws std::invalid_argument when the state's tables depend on the
// exercise and it is not a number.
QVariant Procurar(const QString& uf, const QString& exercicio, int tipo, const QString& codigo, const QString& fonte);

}  // namespace pcasp::cc
