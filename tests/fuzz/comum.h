#pragma once
// What the fuzz targets share: a broken invariant aborts with its reason (the
// fuzzer keeps the input; the corpus replay fails), and the input is read as a
// stream of small choices.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quarv::fuzz {

[[noreturn]] inline void falha(const char* onde, const QString& detalhe)
{
    std::fprintf(stderr, "invariante violada: %s\n%s\n", onde, detalhe.toUtf8().constData());
    std::abort();
}

#define QUARV_FUZZ_EXIGE(condicao, detalhe)                            \
    do {                                                               \
        if (!(condicao))                                               \
            ::quarv::fuzz::falha(#condicao, (detalhe));                \
    } while (false)

// Reads the input front to back; past its end every read gives zeros.
class Leitor {
public:
    Leitor(const std::uint8_t* dados, std::size_t tamanho) : m_dados(dados), m_resto(tamanho) {}
    bool fim() const { return m_resto == 0; }
    std::size_t resto() const { return m_resto; }
    std::uint8_t byte()
    {
        if (m_resto == 0)
            return 0;
        --m_resto;
        return *m_dados++;
    }
    // A number in [0, n).
    int ate(int n) { return n <= 0 ? 0 : byte() % n; }
    // At most n bytes.
    QByteArray bytes(std::size_t n)
    {
        n = n < m_resto ? n : m_resto;
        QByteArray b(reinterpret_cast<const char*>(m_dados), qsizetype(n));
        m_dados += n;
        m_resto -= n;
        return b;
    }
    QByteArray tudo() { return bytes(m_resto); }

private:
    const std::uint8_t* m_dados;
    std::size_t m_resto;
};

}  // namespace quarv::fuzz
