#pragma once
// A fetched result's rows grouped by some of its fields as GROUP BY groups
// them, in the program: NULLs together (and apart from every value), text
// without trailing blanks, whole numbers and decimals by value, dates by day.
// A field whose values are not all of one kind compares them by the text of
// the key index (IndiceChave): 1 and "1" are then one group. Each group is
// known by its first row; every row's group is found once, as the rows are
// read in.

#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace quarv::db {

class Grupos {
public:
    // Throws DbError(Usage) when a field is unknown.
    Grupos(const DataSet& resultado, const QStringList& campos);

    // The rows of row i's group, in fetch order.
    const std::vector<int>& linhasDe(int i) const { return m_grupos[m_grupoDaLinha[std::size_t(i)]]; }
    // The rows of row i's group when i is its first row; nullptr otherwise.
    const std::vector<int>* sePrimeira(int i) const {
        const auto& g = m_grupos[m_grupoDaLinha[std::size_t(i)]];
        return g.front() == i ? &g : nullptr;
    }
    // Every group, in the order of their first rows.
    const std::vector<std::vector<int>>& grupos() const { return m_grupos; }

private:
    // How a field's values are compared: each kind directly when every value
    // of the field is of that one kind; otherwise through their key text.
    enum class Comparacao { Texto, Inteiro, Decimal, Data, ChaveTexto };

    std::size_t resumo(int i) const;
    bool iguais(int a, int b) const;

    const DataSet& m_ds;
    std::vector<int> m_campos;
    std::vector<Comparacao> m_comparacoes;
    std::vector<std::vector<int>> m_grupos;
    std::vector<std::size_t> m_grupoDaLinha;
};

}  // namespace quarv::db
