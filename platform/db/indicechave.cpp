/*
 * Maps a composite key text to the rows that hold it, filled in the constructor and only read
 * afterwards. Both the stored rows and the looked-up values go through chaveDe, so the two sides
 * agree on how values and NULLs are written into the key.
 */
#include "platform/db/indicechave.h"

#include "platform/db/dberror.h"
#include "platform/db/filter.h"

namespace quarv::db {

IndiceChave::IndiceChave(const DataSet& resultado, const QStringList& campos, Nulos nulos)
    : m_resultado(resultado), m_nulos(nulos) {
    for (const QString& c : campos) {
        const int p = resultado.fieldIndex(c);
        if (p < 0)
            throw DbError(DbError::Kind::Usage, QStringLiteral("Campo \"%1\" não encontrado.").arg(c));
        m_campos.push_back(p);
    }
    std::vector<const Value*> valores(m_campos.size());
    QString chave;
    for (int r = 0; r < resultado.physicalRowCount(); ++r) {
        const auto& linha = resultado.physicalRow(r);
        for (std::size_t i = 0; i < m_campos.size(); ++i)
            valores[i] = &linha[std::size_t(m_campos[i])];
        if (chaveDe(valores.data(), int(valores.size()), chave))
            m_linhas[chave].push_back(r);
    }
}

// On false, chave may hold the parts written before the NULL and must not be used; the next call
// clears it.
bool IndiceChave::chaveDe(const Value* const* valores, int n, QString& chave) const {
    chave.clear();
    for (int i = 0; i < n; ++i) {
        if (isNull(*valores[i])) {
            if (m_nulos == Nulos::NuncaIguais)
                return false;
            // An empty QString is a value, not a NULL, so keyPart writes a part for it, the same
            // as for a blank text.
            if (m_nulos == Nulos::ComoTextoVazio)
                keyPart(Value(QString()), chave);
            else
                keyNullPart(chave);
        } else {
            keyPart(*valores[i], chave);
        }
    }
    return true;
}

const std::vector<int>& IndiceChave::linhas(const std::vector<Value>& chave) const {
    if (chave.size() != m_campos.size())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Chave com %1 valores para %2 campos.")
                                                .arg(chave.size())
                                                .arg(m_campos.size()));
    std::vector<const Value*> valores(chave.size());
    for (std::size_t i = 0; i < chave.size(); ++i)
        valores[i] = &chave[i];
    QString k;
    if (!chaveDe(valores.data(), int(valores.size()), k))
        return m_vazio;
    const auto it = m_linhas.constFind(k);
    // The reference points into this index, so it is valid only while the index lives.
    return it == m_linhas.cend() ? m_vazio : *it;
}

}  // namespace quarv::db
