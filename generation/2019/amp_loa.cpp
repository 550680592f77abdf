// AMP: the actions of the multi-year plan, one record per program, organ,
// unit, function, subfunction and action, with the physical goals and the
// amounts of the plan's four years summed (AMP + YYYY + ".txt", 608
// characters, trailer of 600 blanks).

#include "app/funcoes.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/decimal.h"

#include <array>
#include <map>
#include <tuple>

using namespace quarv::gen;
using quarv::db::Decimal;

namespace {

const QString kSolucaoProgramas =
    QStringLiteral("Entre no \"Módulo PPA e clique no menu Tabelas Auxiliares > 05 - Programas\" e informe");
const QString kSolucaoProgramasPpa =
    QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 03 - Programas\" e informe");
const QString kSolucaoProjativ = QStringLiteral(
    "Entre no \"Módulo PPA e clique no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial\" e informe");
// A nature of action that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9003");

// The key of the summary: program, organ, unit, function, subfunction, nature
// and number of the action. Organ, unit and nature are compared as numbers.
using ChaveAcao = std::tuple<QString, std::int64_t, std::int64_t, QString, QString, std::int64_t, QString>;

// One action of the summary: the first row's descriptions, the sums of the rows.
struct AcaoResumo {
    QString programa, codorgao, codunidade, codfuncao, codsubfuncao, naturezaacao, nroprojativ, esfera;
    QString publicoalvo, produto, descacaoreduzida, descacaodetalhada, unidademedida;
    std::array<Decimal, 8> valores{};  // meta1..meta4, ano1..ano4
};

const char* const kValores[8] = {"meta1", "meta2", "meta3", "meta4", "ano1", "ano2", "ano3", "ano4"};

}  // namespace

void TDmArqs_2019::AMPAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("AMP")), 600);
    SQL(QStringLiteral(
            "select a.programa, c.codaudesp as codorgao, d.codaudesp as codunidade, a.funcao as codfuncao, "
            "a.subfuncao as codsubfuncao, substring(a.projativ from 1 for 1) as naturezaAcao, substring(a.projativ "
            "from 2 for 4) as nroProjativ, case  when a.esfera = 20 then 2  else 1 end as esfera, a.nomeprojativ as "
            "descAcaoDetalhada, a.nomeprojativ as descAcaoReduzida, b.publico as publicoalvo, e.indicador as produto, "
            "e.codcadunimedida as unidademedida, sum(a.meta1_final) as meta1, sum(a.meta2_final) as meta2, "
            "sum(a.meta3_final) as meta3, sum(a.meta4_final) as meta4, sum(a.ano1_final) as ano1, sum(a.ano2_final) as "
            "ano2, sum(a.ano3_final) as ano3, sum(a.ano4_final) as ano4 from ppa_lista_acoes('A', ?) a left join "
            "tabprograma b on b.programa = a.programa left join tabempresa c on c.empresa = a.empresa left join "
            "tabunidade d on d.poder = a.poder and d.orgao = a.orgao and d.unidade = a.unidade left join tabprojativ e "
            "on e.projativ = a.projativ group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 order by 1, 2, 3, 4, 5, 6, 7, 8, "
            "9, 10, 11, 12, 13"),
        {quarv::db::val(PeriodoReferencia::exercicio(Exerc).inicio)});

    std::map<ChaveAcao, AcaoResumo> resumo;
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto col = [this](const char* nome) { return CdsSql[nome].asString(); };
        const QString programa = col("programa");
        const QString natureza = col("naturezaAcao");
        // The summary keeps three characters of the action number.
        const QString acao = col("nroProjativ").left(3);
        if (col("esfera").trimmed().isEmpty())
            Log(QStringLiteral("L.0017"), QStringLiteral("Esfera da Ação Inválida"), QStringLiteral("E"), Arq,
                QStringLiteral("O campo \"Esfera\" da Ação ") + natureza + col("nroProjativ") +
                    QStringLiteral(" do Programa ") + programa + QStringLiteral(" não pode ser vazio"),
                kSolucaoProgramasPpa, Seq);
        const bool semPublico = col("publicoalvo").trimmed().isEmpty();
        const QString problemaPublico =
            QStringLiteral("O campo \"Público Alvo\" do Programa ") + programa + QStringLiteral(" não pode ser vazio");
        if (semPublico)
            Log(QStringLiteral("L.0018"), QStringLiteral("Público Alvo do Programa Inválido"), QStringLiteral("E"), Arq,
                problemaPublico, kSolucaoProgramas, Seq);
        if (col("produto").trimmed().isEmpty())
            Log(QStringLiteral("L.0019"), QStringLiteral("Indicador da Ação Inválido"), QStringLiteral("E"), Arq,
                QStringLiteral("O campo \"Indicador da Ação (Produto)\" do Programa ") + programa +
                    QStringLiteral(" nroProjativ ") + natureza + col("nroProjativ") +
                    QStringLiteral(" não pode ser vazio"),
                kSolucaoProjativ, Seq);
        if (col("unidademedida").trimmed().isEmpty())
            Log(QStringLiteral("L.0041"), QStringLiteral("Unidade de Medida do Indicador da Ação Inválido"),
                QStringLiteral("E"), Arq,
                QStringLiteral("O campo \"Unidade de Medida do Indicador da Ação (Produto)\" do Programa ") + programa +
                    QStringLiteral(" nroProjativ ") + natureza + col("nroProjativ") +
                    QStringLiteral(" não pode ser vazio"),
                kSolucaoProjativ, Seq);
        if (semPublico)
            Log(QStringLiteral("L.0042"), QStringLiteral("Público Alvo do Programa Inválido"), QStringLiteral("E"), Arq,
                problemaPublico, kSolucaoProgramasPpa, Seq);

        const ChaveAcao chave{programa,
                              CdsSql["codorgao"].asInteger(),
                              CdsSql["codunidade"].asInteger(),
                              col("codfuncao"),
                              col("codsubfuncao"),
                              LerInteiro(*this, kCodigoNaoInteiro, natureza, QStringLiteral("naturezaAcao"),
                                         kSolucaoProjativ)
                                  .value_or(0),
                              acao};
        auto [it, nova] = resumo.try_emplace(chave);
        AcaoResumo& a = it->second;
        if (nova) {
            a.programa = programa;
            a.codorgao = col("codorgao");
            a.codunidade = col("codunidade");
            a.codfuncao = col("codfuncao");
            a.codsubfuncao = col("codsubfuncao");
            a.naturezaacao = natureza;
            a.nroprojativ = acao;
            a.esfera = col("esfera");
            a.publicoalvo = col("publicoalvo").left(255);
            a.produto = col("produto").left(255);
            a.descacaoreduzida = col("descAcaoReduzida").left(255);
            a.descacaodetalhada = col("descAcaoDetalhada").left(255);
            a.unidademedida = col("unidademedida");
        }
        for (int i = 0; i < 8; ++i)
            a.valores[size_t(i)] = arredonda(a.valores[size_t(i)] + CdsSql[kValores[i]].asDecimal(), 2);
    }

    for (const auto& [chave, a] : resumo) {
        auto valor = [&a](int i) { return a.valores[size_t(i)].toFixed(2); };
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codPrograma", "N", 4, a.programa},
            {"codOrgao", "N", 2, a.codorgao},
            {"codUnidade", "N", 2, a.codunidade},
            {"codFuncao", "N", 2, a.codfuncao},
            {"codSubFuncao", "N", 3, a.codsubfuncao},
            {"naturezaAcao", "N", 1, a.naturezaacao},
            {"nroProjAtiv", "N", 3, a.nroprojativ},
            {"esfera", "N", 1, a.esfera.left(1)},
            {"descAcaoDetalhada", "S", 200, a.descacaodetalhada.left(200)},
            {"publicoAlvo", "S", 100, a.publicoalvo.left(100)},
            {"produto", "S", 100, a.produto.left(100)},
            {"descAcaoReduzida", "S", 60, a.descacaoreduzida.left(60)},
            {"unidadeMedida", "N", 2, a.unidademedida},
            {"meta1", "V", 15, valor(0)},
            {"meta2", "V", 15, valor(1)},
            {"meta3", "V", 15, valor(2)},
            {"meta4", "V", 15, valor(3)},
            {"ano1", "V", 15, valor(4)},
            {"ano2", "V", 15, valor(5)},
            {"ano3", "V", 15, valor(6)},
            {"ano4", "V", 15, valor(7)},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
