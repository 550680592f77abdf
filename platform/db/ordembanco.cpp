#include "platform/db/ordembanco.h"

#include "platform/db/cp1252.h"

#include <algorithm>

namespace {

// A character's byte in WIN1252: ASCII as it is, the rest through the code page.
int byteDe(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    return static_cast<unsigned char>(quarv::db::toCp1252(QStringView(&c, 1)).at(0));
}

}  // namespace

int quarv::db::compararComoBanco(const Value& a, const Value& b) {
    const auto* x = std::get_if<QString>(&a);
    const auto* y = std::get_if<QString>(&b);
    if (!x || !y)
        return compareValues(a, b);
    for (qsizetype i = 0, n = std::max(x->size(), y->size()); i < n; ++i) {
        const int p = i < x->size() ? byteDe(x->at(i)) : ' ';
        const int q = i < y->size() ? byteDe(y->at(i)) : ' ';
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}
