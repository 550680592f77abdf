// AMP: the actions of the multi-year plan, one record per program, organ,
// unit, function, subfunction and action, with the physical goals and the
// amounts of the plan's four years summed (AMP + YYYY + ".txt", 608
// characters, trailer of 600 blanks).

#include "app/funcoes.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/decimal.h"

#include <array>
#include <map>
#include <tuple>

using namespace quarv::gen;
using quarv::db::Decimal;

namespace {

// Advice texts passed last to LogLinha: this one goes with L.0018, the next with L.0017 and
// L.0042, the third with L.0019, L.0041 and the reading of the nature for the key.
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
    // Kept as text because the key holds organ, unit and nature only as numbers: an organ "02" is
    // 2 in the key but still reaches the record as "02".
    QString programa, codorgao, codunidade, codfuncao, codsubfuncao, naturezaacao, nroprojativ, esfera;
    QString publicoalvo, produto, descacaoreduzida, descacaodetalhada, unidademedida;
    std::array<Decimal, 8> valores{};  // meta1..meta4, ano1..ano4
};

// The order is a contract: index i here fills valores[i], which becomes value 13 + i of kAMP10, so
// ano1 (i = 4) is value 17.
const char* const kValores[8] = {"meta1", "meta2", "meta3", "meta4", "ano1", "ano2", "ano3", "ano4"};

// Every value is the summary's (values 0 to 21).
constexpr auto kAMP10 = campos(
    fixo("tipoRegistro", N, 2, "10"), arg("codPrograma", N, 4, 0), arg("codOrgao", N, 2, 1), arg("codUnidade", N, 2, 2),
    arg("codFuncao", N, 2, 3), arg("codSubFuncao", N, 3, 4), arg("naturezaAcao", N, 1, 5), arg("nroProjAtiv", N, 3, 6),
    arg("esfera", N, 1, 7), arg("descAcaoDetalhada", S, 200, 8), arg("publicoAlvo", S, 100, 9),
    arg("produto", S, 100, 10), arg("descAcaoReduzida", S, 60, 11), arg("unidadeMedida", N, 2, 12),
    arg("meta1", V, 15, 13), arg("meta2", V, 15, 14), arg("meta3", V, 15, 15), arg("meta4", V, 15, 16),
    arg("ano1", V, 15, 17), arg("ano2", V, 15, 18), arg("ano3", V, 15, 19), arg("ano4", V, 15, 20));
// The fields add up to 602 characters, 482 up to the unit of measure and 8 x 15 for the amounts;
// with the 6 counted apart they make the line of 608.
static_assert(largura(kAMP10) + 6 == linhaLoa2019("AMP"));

}  // namespace

// Works in two passes: the query's rows are checked and added into a map by action, then the map
// is written. Nothing can be written during the first pass, because a later row may still add to
// an action already seen.
void quarv::gen::escreverAMP_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "AMP");
    // The descriptions, sphere, product and unit of measure are grouping columns too, so one
    // action may come back in several rows, which the map then joins. The left joins keep an
    // action whose program or indicator is not registered; its empty fields are logged by
    // VerificaAcaoAmp. Any sphere other than 20, null included, becomes 1.
    Consulta q(
        "select a.programa, c.codaudesp as codorgao, d.codaudesp as codunidade, a.funcao as codfuncao, "
        "a.subfuncao as codsubfuncao, substring(a.projativ from 1 for 1) as naturezaAcao, substring(a.projativ "
        "from 2 for 4) as nroProjativ, case  when a.esfera = 20 then 2  else 1 end as esfera, a.nomeprojativ as "
        "descAcaoDetalhada, a.nomeprojativ as descAcaoReduzida, b.publico as publicoalvo, e.indicador as produto, "
        "e.codcadunimedida as unidademedida, sum(a.meta1_final) as meta1, sum(a.meta2_final) as meta2, "
        "sum(a.meta3_final) as meta3, sum(a.meta4_final) as meta4, sum(a.ano1_final) as ano1, sum(a.ano2_final) as "
        "ano2, sum(a.ano3_final) as ano3, sum(a.ano4_final) as ano4 from ppa_lista_acoes('A', ");
    q << valor(g.contexto().inicioExercicio())
      << ") a left join tabprograma b on b.programa = a.programa left join tabempresa c on c.empresa = a.empresa "
         "left join tabunidade d on d.poder = a.poder and d.orgao = a.orgao and d.unidade = a.unidade left join "
         "tabprojativ e on e.projativ = a.projativ group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 order by 1, 2, "
         "3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13";
    const auto ds = g.Abrir(q);
    int posValores[8];
    for (int i = 0; i < 8; ++i)
        posValores[i] = posicaoColuna(ds, kValores[i]);

    // Being ordered, the map also sets the order of the records: by program, then organ and unit
    // as numbers, so organ 2 comes before organ 10.
    std::map<ChaveAcao, AcaoResumo> resumo;
    for (const auto& linha : Linhas{ds}) {
        auto col = [&](const char* nome) { return textoColuna(ds, linha, nome); };
        // A null counts as 0, and so does text that toLongLong cannot convert; such rows share the
        // key part 0.
        auto inteiro = [&](const char* nome) {
            const quarv::db::Value& v = linha[std::size_t(posicaoColuna(ds, nome))];
            if (const auto* i = std::get_if<std::int64_t>(&v))
                return *i;
            return quarv::db::isNull(v) ? std::int64_t(0) : std::int64_t(col(nome).toLongLong());
        };
        const QString programa = col("programa");
        const QString natureza = col("naturezaAcao");
        // The summary keeps three characters of the action number.
        const QString acao = col("nroProjativ").left(3);
        // Runs before the rows are joined, with the action number still uncut, so an action spread
        // over several rows can be logged more than once. A problem is only logged; the row still
        // enters the summary.
        VerificaAcaoAmp(g, programa, natureza + col("nroProjativ"), col("esfera"), col("publicoalvo"),
                        col("produto"), col("unidademedida"));
        // A nature that gives no number takes 0 in the key only; the record keeps its text. The
        // tuple's order must stay that of ChaveAcao.
        const ChaveAcao chave{programa,
                              inteiro("codorgao"),
                              inteiro("codunidade"),
                              col("codfuncao"),
                              col("codsubfuncao"),
                              LerInteiro(g, kCodigoNaoInteiro, natureza, QStringLiteral("naturezaAcao"),
                                         kSolucaoProjativ)
                                  .value_or(0),
                              acao};
        // Adds an empty summary only when the key is new. Projativ "20011" and "20012" both give
        // nature 2 and action "001", so with the other key parts equal they end in one record.
        auto [it, nova] = resumo.try_emplace(chave);
        AcaoResumo& a = it->second;
        // The first row in the query's order decides the texts; later rows of the same key add
        // only their amounts, even when their descriptions or sphere differ.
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
        // Rounded to two places after every row, not once at the end, which can change the total:
        // two rows of 0.004 leave 0.00, while their sum 0.008 rounded once would be 0.01.
        for (int i = 0; i < 8; ++i)
            a.valores[size_t(i)] = arredonda(a.valores[size_t(i)] + decimalDe(linha[std::size_t(posValores[i])]), 2);
    }

    for (const auto& [chave, a] : resumo) {
        // The position in this list is the value number that kAMP10 refers to: 13 texts (0 to 12),
        // then the 8 amounts (13 to 20). A field inserted here shifts all that follow. The texts
        // are cut to their fields' widths.
        std::vector<quarv::db::Value> valores = {
            a.programa,     a.codorgao,    a.codunidade,
            a.codfuncao,    a.codsubfuncao, a.naturezaacao,
            a.nroprojativ,  a.esfera.left(1), a.descacaodetalhada.left(200),
            a.publicoalvo.left(100), a.produto.left(100), a.descacaoreduzida.left(60),
            a.unidademedida};
        for (const Decimal& v : a.valores)
            valores.push_back(v.rescaled(2));
        g.motor().grava(kAMP10, valores);
    }
    // Reached with an empty summary as well, so a year without actions still creates and closes
    // its file.
    g.Fechar_Arquivo();
}

// Reports through LogLinha only and returns nothing, so the caller cannot tell whether a problem
// was found. The tests are independent: one action may log all five entries. Text made only of
// blanks counts as empty.
void quarv::gen::VerificaAcaoAmp(TDmArqs_2019& g, const QString& programa, const QString& acao, const QString& esfera,
                                 const QString& publicoAlvo, const QString& produto, const QString& unidadeMedida) {
    if (esfera.trimmed().isEmpty())
        g.LogLinha(QStringLiteral("L.0017"), QStringLiteral("Esfera da Ação Inválida"), QStringLiteral("E"),
                   QStringLiteral("O campo \"Esfera\" da Ação ") + acao + QStringLiteral(" do Programa ") + programa +
                       QStringLiteral(" não pode ser vazio"),
                   kSolucaoProgramasPpa);
    // Kept in variables because the same finding is logged twice, as L.0018 here and as L.0042 at
    // the end.
    const bool semPublico = publicoAlvo.trimmed().isEmpty();
    const QString problemaPublico =
        QStringLiteral("O campo \"Público Alvo\" do Programa ") + programa + QStringLiteral(" não pode ser vazio");
    if (semPublico)
        g.LogLinha(QStringLiteral("L.0018"), QStringLiteral("Público Alvo do Programa Inválido"), QStringLiteral("E"),
                   problemaPublico, kSolucaoProgramas);
    if (produto.trimmed().isEmpty())
        g.LogLinha(QStringLiteral("L.0019"), QStringLiteral("Indicador da Ação Inválido"), QStringLiteral("E"),
                   QStringLiteral("O campo \"Indicador da Ação (Produto)\" do Programa ") + programa +
                       QStringLiteral(" nroProjativ ") + acao + QStringLiteral(" não pode ser vazio"),
                   kSolucaoProjativ);
    if (unidadeMedida.trimmed().isEmpty())
        g.LogLinha(QStringLiteral("L.0041"), QStringLiteral("Unidade de Medida do Indicador da Ação Inválido"),
                   QStringLiteral("E"),
                   QStringLiteral("O campo \"Unidade de Medida do Indicador da Ação (Produto)\" do Programa ") +
                       programa + QStringLiteral(" nroProjativ ") + acao + QStringLiteral(" não pode ser vazio"),
                   kSolucaoProjativ);
    // Same message as L.0018 but pointing to the PPA menu's programs, the other place to look; it
    // stays last, after the indicator's entries.
    if (semPublico)
        g.LogLinha(QStringLiteral("L.0042"), QStringLiteral("Público Alvo do Programa Inválido"), QStringLiteral("E"),
                   problemaPublico, kSolucaoProgramasPpa);
}
