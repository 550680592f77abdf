#include "generation/2019/leis_2019.h"

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

namespace quarv::gen {

void VerificaLei(TDmArqs_2019& g, std::initializer_list<VerificacaoLei> verificacoes) {
    for (const VerificacaoLei& v : verificacoes)
        if (g.CdsSql.isEmpty() || g.CdsSql[v.coluna].isNull() || g.CdsSql[v.coluna].asString().isEmpty())
            g.Log(QString::fromLatin1(v.codigo), v.descricao, QStringLiteral("E"), g.Arq, v.problema, v.solucao, g.Seq);
}

void GravaLei(TDmArqs_2019& g, const char* tipoLei, const char* tipoPublicacao, const QString& codigoNaoInteiro,
              const QString& solucao) {
    auto coluna = [&g](const char* nome) { return g.CdsSql.isEmpty() ? QString() : g.CdsSql[nome].asString(); };
    // The number in four digits followed by the last two digits of the law's year.
    const QString numero = NumeroLei(g, codigoNaoInteiro, coluna("LEI"), QStringLiteral("LEI"), solucao);
    g.GravaRegistro({
        {"tipoRegistro", "N", 2, QString::fromLatin1(tipoLei)},
        {"nroLei", "N", 6, numero + coluna("ANOLEI")},
        {"dataLei", "DSBarra", 8, coluna("DTLEI")},
        {"brancos", "S", 296, QString()},
        g.Sequencial(),
    });
    g.GravaRegistro({
        {"tipoRegistro", "N", 2, QString::fromLatin1(tipoPublicacao)},
        {"tipoPublicacao", "N", 2, coluna("TIPOPUB")},
        {"veiculoPublicacao", "S", 300, coluna("VEICPUBL")},
        {"dataPublicacao", "DSBarra", 8, coluna("DTPUBL")},
        g.Sequencial(),
    });
}

}  // namespace quarv::gen
