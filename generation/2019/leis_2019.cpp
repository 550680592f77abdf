/*
 * Checks a planning-law row for missing values and writes it as two fixed-width records, the law
 * first and its publication second. The checks only log and return no result, so writing does not
 * depend on them. Columns are found by name in the row's data set, so the row must come from that
 * same data set.
 */
#include "generation/2019/leis_2019.h"

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

namespace quarv::gen {

namespace {

// The 296 blanks bring 2 + 6 + 8 up to 312 characters, the publication's 2 + 2 + 300 + 8.
constexpr auto kLei = campos(arg("tipoRegistro", N, 2, 0), arg("nroLei", N, 6, 1), col("dataLei", DSBarra, 8, "DTLEI"),
                             brancos(296));
constexpr auto kPublicacao = campos(arg("tipoRegistro", N, 2, 0), col("tipoPublicacao", N, 2, "TIPOPUB"),
                                    col("veiculoPublicacao", S, 300, "VEICPUBL"),
                                    col("dataPublicacao", DSBarra, 8, "DTPUBL"));
static_assert(largura(kLei) == largura(kPublicacao));

}  // namespace

void VerificaLei(TDmArqs_2019& g, const db::DataSet& ds, const std::vector<db::Value>& linha,
                 std::initializer_list<VerificacaoLei> verificacoes) {
    for (const VerificacaoLei& v : verificacoes) {
        const db::Value& valor = linha[std::size_t(posicaoColuna(ds, v.coluna))];
        if (db::isNull(valor) || texto(valor).isEmpty())
            g.LogLinha(QString::fromLatin1(v.codigo), v.descricao, QStringLiteral("E"), v.problema, v.solucao);
    }
}

void GravaLei(TDmArqs_2019& g, const db::DataSet& ds, const std::vector<db::Value>& linha, const char* tipoLei,
              const char* tipoPublicacao, const QString& codigoNaoInteiro, const QString& solucao) {
    // The number in four digits followed by the last two digits of the law's year.
    const QString numero = NumeroLei(g, codigoNaoInteiro, textoColuna(ds, linha, "LEI"), QStringLiteral("LEI"), solucao);
    // With "0123" and an ANOLEI of "19", nroLei receives "012319".
    g.motor().grava(RegistroVinculado(kLei, ds), linha,
                    {QString::fromLatin1(tipoLei), numero + textoColuna(ds, linha, "ANOLEI")});
    g.motor().grava(RegistroVinculado(kPublicacao, ds), linha, {QString::fromLatin1(tipoPublicacao)});
}

}  // namespace quarv::gen
