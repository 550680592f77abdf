/*
 * Grows the SQL text and the parameter list in step, so that the n-th "?" of the text takes the
 * n-th parameter. Literals and checked names add text only, and a literal must bring no marker of
 * its own or the count shifts.
 */
#include "generation/consulta.h"

#include "generation/errogeracao.h"

namespace quarv::gen {

ListaSql emLista(const std::vector<int>& codigos) {
    ListaSql l;
    l.valores.reserve(codigos.size());
    for (int c : codigos)
        l.valores.push_back(db::val(c));
    return l;
}

NomeSql nomeSql(const QString& nome) {
    // An empty name is refused too; "a.empresa" passes, "a b" throws.
    bool ok = !nome.isEmpty();
    for (QChar c : nome)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'.'))
            ok = false;
    if (!ok)
        throw ErroGeracao(QStringLiteral("Nome \"%1\" inválido numa consulta SQL.").arg(nome));
    return NomeSql{nome};
}

Consulta& Consulta::operator<<(LiteralSql texto) {
    m_sql += QString::fromUtf8(texto.texto);
    return *this;
}

Consulta& Consulta::operator<<(const Consulta& fragmento) {
    m_sql += fragmento.m_sql;
    // Appended at the end like the fragment's text; another order would bind its values to the
    // wrong markers.
    m_params.insert(m_params.end(), fragmento.m_params.begin(), fragmento.m_params.end());
    return *this;
}

Consulta& Consulta::operator<<(const ValorSql& v) {
    m_sql += QLatin1Char('?');
    m_params.push_back(v.valor);
    return *this;
}

Consulta& Consulta::operator<<(const ListaSql& lista) {
    if (lista.valores.empty()) {
        // Standard SQL has no empty "in ()"; NULL needs no marker, hence no parameter.
        m_sql += QStringLiteral("in (NULL)");
        return *this;
    }
    m_sql += QStringLiteral("in (");
    for (std::size_t i = 0; i < lista.valores.size(); ++i) {
        m_sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        m_params.push_back(lista.valores[i]);
    }
    m_sql += QLatin1Char(')');
    return *this;
}

Consulta& Consulta::operator<<(const NomeSql& nome) {
    m_sql += nome.nome;
    return *this;
}

}  // namespace quarv::gen
