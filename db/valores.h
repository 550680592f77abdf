#pragma once
// Short helpers to build statement parameters in the generation steps.

#include "platform/db/value.h"

namespace quarv::demodb {

inline db::Value nulo() { return db::Null{}; }
// An empty text becomes NULL.
inline db::Value textoOuNulo(const QString& s) { return s.isEmpty() ? db::Value(db::Null{}) : db::Value(s); }
inline db::Value centavos(std::int64_t c) { return db::Decimal(c, 2); }

}  // namespace quarv::demodb
