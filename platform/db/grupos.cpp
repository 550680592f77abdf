/*
 * Splits the rows of a result into groups of equal keys, all of it in the constructor. It first
 * resolves the fields and settles one way of comparing for each, then reads the rows in order,
 * using a hash to find candidate groups and a full comparison to confirm one. Hash and comparison
 * rely on the same settled ways and must stay in step. Groups hold physical row numbers and are
 * not rebuilt if the result changes later.
 */
#include "platform/db/grupos.h"

#include "platform/db/dberror.h"
#include "platform/db/filter.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <unordered_map>

namespace quarv::db {

namespace {

// Returns a view into s, so s must outlive it. Only blanks are cut, not tabs; a text of blanks
// alone gives an empty view.
QStringView semBrancosFinais(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return QStringView(s).left(n);
}

QString chaveTexto(const Value& v) {
    QString k;
    keyPart(v, k);
    return k;
}

}  // namespace

Grupos::Grupos(const DataSet& resultado, const QStringList& campos)
    : m_ds(resultado), m_grupoDaLinha(std::size_t(resultado.physicalRowCount())) {
    for (const QString& c : campos) {
        const int p = resultado.fieldIndex(c);
        if (p < 0)
            throw DbError(DbError::Kind::Usage, QStringLiteral("Campo \"%1\" não encontrado.").arg(c));
        m_campos.push_back(p);
    }
    const auto comparacaoDe = [](const Value& v) {
        if (std::holds_alternative<QString>(v))
            return Comparacao::Texto;
        if (std::holds_alternative<std::int64_t>(v))
            return Comparacao::Inteiro;
        if (std::holds_alternative<Decimal>(v))
            return Comparacao::Decimal;
        if (std::holds_alternative<QDate>(v))
            return Comparacao::Data;
        return Comparacao::ChaveTexto;
    };
    // A field gets a direct kind only if all its non-NULL values share it, since resumo and iguais
    // then call std::get for that type, which throws on another. Integer 1 in one row and text "1"
    // in a later one end the scan with ChaveTexto. A field with only NULLs gets ChaveTexto too.
    for (int c : m_campos) {
        std::optional<Comparacao> kind;
        for (int i = 0; i < resultado.physicalRowCount(); ++i) {
            const Value& v = resultado.physicalRow(i)[std::size_t(c)];
            if (isNull(v))
                continue;
            const Comparacao k = comparacaoDe(v);
            if (kind && *kind != k) {
                kind = Comparacao::ChaveTexto;
                break;
            }
            kind = k;
        }
        m_comparacoes.push_back(kind.value_or(Comparacao::ChaveTexto));
    }
    std::unordered_map<std::size_t, std::vector<std::size_t>> gruposDoResumo;
    for (int i = 0; i < resultado.physicalRowCount(); ++i) {
        auto& candidatos = gruposDoResumo[resumo(i)];
        // The group count stands for "no group found yet", and is also the index a new group will
        // get.
        std::size_t g = m_grupos.size();
        // Different keys can share a hash, so candidates are compared in full. The first row is
        // enough, as the rows of a group have equal keys.
        for (std::size_t c : candidatos)
            if (iguais(m_grupos[c].front(), i)) {
                g = c;
                break;
            }
        if (g == m_grupos.size()) {
            m_grupos.emplace_back();
            candidatos.push_back(g);
        }
        m_grupos[g].push_back(i);
        m_grupoDaLinha[std::size_t(i)] = g;
    }
}

// A hash of row i's key, the same for rows of one group.
std::size_t Grupos::resumo(int i) const {
    const auto& linha = m_ds.physicalRow(i);
    std::size_t h = 0;
    for (std::size_t k = 0; k < m_campos.size(); ++k) {
        const Value& v = linha[std::size_t(m_campos[k])];
        // A NULL keeps this fixed hash. A value may happen to hash to the same; iguais still keeps
        // them apart.
        std::size_t p = 0x9e3779b9;
        if (!isNull(v)) {
            switch (m_comparacoes[k]) {
            case Comparacao::Texto: p = qHash(semBrancosFinais(std::get<QString>(v))); break;
            case Comparacao::Inteiro: p = qHash(std::get<std::int64_t>(v)); break;
            case Comparacao::Decimal: {
                // The value without the trailing zeros of its fraction.
                const auto& d = std::get<Decimal>(v);
                std::int64_t unidades = d.units();
                int escala = d.scale();
                // Equal decimals of different scale must hash alike: 2.50 (250 at scale 2) becomes
                // 25 at scale 1, the same as 2.5. Zero ends at scale 0.
                while (escala > 0 && unidades % 10 == 0) {
                    unidades /= 10;
                    --escala;
                }
                p = qHash(unidades) ^ (std::size_t(escala) << 1);
                break;
            }
            case Comparacao::Data: p = qHash(std::get<QDate>(v).toJulianDay()); break;
            case Comparacao::ChaveTexto: p = qHash(chaveTexto(v)); break;
            }
        }
        h = h * 1000003u ^ p;
    }
    return h;
}

// Whether rows a and b have equal keys.
bool Grupos::iguais(int a, int b) const {
    const auto& la = m_ds.physicalRow(a);
    const auto& lb = m_ds.physicalRow(b);
    for (std::size_t k = 0; k < m_campos.size(); ++k) {
        const Value& va = la[std::size_t(m_campos[k])];
        const Value& vb = lb[std::size_t(m_campos[k])];
        const bool nulo = isNull(va);
        if (nulo != isNull(vb))
            return false;
        if (nulo)
            continue;
        bool igual = false;
        switch (m_comparacoes[k]) {
        case Comparacao::Texto:
            igual = semBrancosFinais(std::get<QString>(va)) == semBrancosFinais(std::get<QString>(vb));
            break;
        case Comparacao::Inteiro: igual = std::get<std::int64_t>(va) == std::get<std::int64_t>(vb); break;
        case Comparacao::Decimal: igual = std::get<Decimal>(va).compare(std::get<Decimal>(vb)) == 0; break;
        case Comparacao::Data: igual = std::get<QDate>(va) == std::get<QDate>(vb); break;
        case Comparacao::ChaveTexto: igual = chaveTexto(va) == chaveTexto(vb); break;
        }
        if (!igual)
            return false;
    }
    // With an empty field list the loop does not run, so all rows fall into one group.
    return true;
}

}  // namespace quarv::db
