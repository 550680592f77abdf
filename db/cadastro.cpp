/*
 * Lookups over the generated register: entidade throws when no entity has the number, while
 * unidadesDa returns an empty list.
 */
#include "db/cadastro.h"

#include <stdexcept>

namespace quarv::demodb {

QString Dotacao::catec() const
{
    return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento + QStringLiteral(".00");
}

const Entidade& Cadastro::entidade(int empresa) const
{
    for (const Entidade& e : entidades)
        if (e.empresa == empresa)
            return e;
    throw std::runtime_error("entidade inexistente no cadastro gerado");
}

// Dotations, revenues and bank accounts store these same positions, so unidades must not be
// reordered once they exist.
std::vector<int> Cadastro::unidadesDa(int empresa) const
{
    std::vector<int> r;
    for (int i = 0; i < int(unidades.size()); ++i)
        if (unidades[std::size_t(i)].empresa == empresa)
            r.push_back(i);
    return r;
}

}  // namespace quarv::demodb
