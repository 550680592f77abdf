#pragma once
// Small pieces of the master/detail writers: the key of a master row whose
// key columns come first in its query, and a source of funds written as its
// three parts joined.

#include "platform/db/value.h"

#include <QString>
#include <vector>

namespace quarv::gen {

// The source of funds of a row: the group, code and detail columns that start
// at position `grupo`, joined without separator (NULL as nothing).
inline QString FonteJunta(const std::vector<db::Value>& linha, int grupo) {
    return db::valueToText(linha[grupo]) + db::valueToText(linha[grupo + 1]) + db::valueToText(linha[grupo + 2]);
}

// The first `n` values of a row.
inline std::vector<db::Value> ChaveInicial(const std::vector<db::Value>& linha, int n) {
    return {linha.begin(), linha.begin() + n};
}

}  // namespace quarv::gen
