#pragma once
// Rows of a fetched result found by the value of key fields, built once: the
// detail rows of a master row without a filter text and without a scan per
// master. Values compare as the client filters compare them (numbers by value
// across integer and decimal columns, text without trailing blanks).

#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <vector>

namespace quarv::db {

class IndiceChave {
public:
    // How a NULL key value is matched: never (as SQL compares), with NULL
    // (as a filter "FIELD IS NULL" written for a NULL master value), or as an
    // empty text, with NULL and with an empty or blank text (a text column
    // that the suite leaves NULL or empty for the same "none").
    enum class Nulos { NuncaIguais, IguaisEntreSi, ComoTextoVazio };

    // Throws DbError(Usage) when a field is unknown.
    IndiceChave(const DataSet& resultado, const QStringList& campos, Nulos nulos = Nulos::NuncaIguais);

    // Physical rows (in fetch order) whose key fields equal `chave`.
    const std::vector<int>& linhas(const std::vector<Value>& chave) const;
    const std::vector<int>& linhas(std::initializer_list<Value> chave) const {
        return linhas(std::vector<Value>(chave));
    }
    const DataSet& resultado() const { return m_resultado; }

private:
    bool chaveDe(const Value* const* valores, int n, QString& chave) const;

    const DataSet& m_resultado;
    std::vector<int> m_campos;
    Nulos m_nulos;
    QHash<QString, std::vector<int>> m_linhas;
    std::vector<int> m_vazio;
};

}  // namespace quarv::db
