// COB: the public works that had a contract signed or a commitment made in
// the month, with their inspector (COB + MM + YY + ".txt", 324 characters,
// trailer of 316 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// The column names are looked up among the aliases of the query in escreverCOB, so an alias
// renamed there must be renamed here too.
constexpr auto kCOB10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CodOrgao", N, 2), col("CodUnidade", N, 2), col("CodObra", N, 4),
    col("AnoObra", N, 4), col("Especificacao", S, 100), col("Latitude", N, 8), col("Longitude", N, 8),
    col("unidade", N, 2), col("quant", N, 5), col("localizacao", S, 100), col("bairro", S, 20),
    col("NomeFiscalObra", S, 50), col("CPFFiscalObra", N, 11));
// The widths above add up to 318, and 6 more characters make the 324 of the line; a width changed
// by mistake stops the build here.
static_assert(largura(kCOB10) + 6 == linhaMensal2019("COB"));

// The units of measure the court accepts.
bool unidadeAceita(const QString& u) {
    static const QStringList aceitas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("21"), QStringLiteral("22"),
                                        QStringLiteral("23"), QStringLiteral("31"), QStringLiteral("32"),
                                        QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("51"),
                                        QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54")};
    // Only the first two characters count: "21 abc" is accepted as 21, while "1" without its
    // leading zero is refused.
    return aceitas.contains(u.left(2).trimmed());
}

// One check on a work: the log code, the column that must not be blank, and the two texts of the
// log entry. A null coluna marks the one check that tests the unit against the accepted list
// instead of testing for blanks.
struct Verificacao {
    const char* codigo;
    const char* coluna;
    const char* descricao;
    const char* problema;
};

// The fields of a work that must be filled, in the order of their codes.
const Verificacao kObrigatorios[] = {
    {"M.COB.0001", "Especificacao", "Campo Descrição da Obra Inválido", "Campo \"Descrição da Obra\" não pode ser vazio"},
    {"M.COB.0002", "Latitude", "Campo Latitude da Obra Inválido", "Campo \"Latitude da Obra\" não pode ser vazio"},
    {"M.COB.0003", "Longitude", "Campo Longitude da Obra Inválido", "Campo \"Longitude da Obra\" não pode ser vazio"},
    {"M.COB.0004", "unidade", "Campo Unidade de Medida da Obra Inválido",
     "Campo \"Unidade de Medida da Obra\" não pode ser vazio"},
    {"M.COB.0005", nullptr, "Campo Unidade de Medida da Obra Inválido",
     "Campo \"Unidade de Medida da Obra\" com informação inválida (Valores Aceitos: "
     "01,11,12,21,22,23,31,32,41,42,51,52,53,54)"},
    {"M.COB.0006", "quant", "Campo Quantidade da Unidade de Medida da Obra Inválido",
     "Campo \"Quantidade da Unidade de Medida da Obra\" não pode ser vazio"},
    {"M.COB.0007", "localizacao", "Campo Localização da Obra Inválido",
     "Campo \"Localização da Obra\" não pode ser vazio"},
    {"M.COB.0008", "bairro", "Campo Bairro da Obra Inválido", "Campo \"Bairro da Obra\" não pode ser vazio"},
    {"M.COB.0009", "NomeFiscalObra", "Nome do Fiscal Obra Inválido", "Campo \"Nome do Fiscal da Obra\" não pode ser vazio"},
    {"M.COB.0010", "CPFFiscalObra", "CPF do Fiscal Obra Inválido", "Campo \"CPF do Fiscal da Obra\" não pode ser vazio"},
};

}  // namespace

// Reads all the works of the selected entities, keeps those with a contract or a commitment in the
// month, logs an error for each field that fails a check and writes one record 10 per work kept.
void quarv::gen::escreverCOB(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "COB");
    // The inspector of a work is the one with the lowest number whose
    // assignment ends on or after the month's last day.
    Consulta q("select b.codaudesp as CodOrgao, c.codaudesp as CodUnidade, a.numero as CodObra, a.ano as AnoObra, "
               "a.descricao as Especificacao, a.lat_inicial as Latitude, a.long_inicial as Longitude, "
               "substring(a.unidade from 1 for 2) as unidade, a.unidade as unidade_texto, a.quant, a.localizacao, "
               "a.bairro, y.nome as NomeFiscalObra, y.cpf as CPFFiscalObra, case when exists (select 1 from "
               "contratos_obra z inner join contratos y on y.codigo = z.contrato where z.codobra = a.sequencial and "
               "y.dtassi between ");
    // The contract test is a column and not a filter, because a work without a contract may still
    // qualify through a commitment. The left join likewise keeps a work without a current
    // inspector, so that the checks below can report it.
    q << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes())
      << ") then 1 else 0 end as ContratoNoMes from cadobra a inner join tabempresa b on b.empresa = a.empresa "
         "inner join tabunidade c on c.codlo = a.codlo left join cadfiscal y on y.codigo = (select first 1 "
         "z.numfiscal from cadobrafiscal z inner join cadfiscal x on x.codigo = z.numfiscal where z.numobra = "
         "a.numero and z.dtfim >= "
      << valor(g.contexto().fimMes()) << " order by z.numfiscal) where a.empresa " << emLista(g.contexto().entidades)
      << " order by a.empresa, a.ano, a.numero";
    const auto ds = g.Abrir(q);
    // The works with a commitment in the month (of any entity), read once
    // through the date index: not the month's commitments once per work.
    Consulta e("select distinct z.codobra from despes z where z.datae between ");
    // A commitment without a work is left out, so the index holds only real work codes.
    e << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and z.codobra is not null";
    const auto empenhadas = g.Abrir(e);
    const quarv::db::IndiceChave obraEmpenhada(empenhadas, {QStringLiteral("codobra")});
    const RegistroVinculado r10(kCOB10, ds);
    const int obra = posicaoColuna(ds, "CodObra");
    const int contratoNoMes = posicaoColuna(ds, "ContratoNoMes");
    const int ano = posicaoColuna(ds, "AnoObra");
    const int unidade = posicaoColuna(ds, "unidade_texto");
    // Runs parallel to kObrigatorios: entry i is the position of the column that check i reads, or
    // -1 for the check of the unit's value. Resolving the names once here saves a search for every
    // row.
    std::vector<int> colunas;
    for (const Verificacao& v : kObrigatorios)
        colunas.push_back(v.coluna ? posicaoColuna(ds, v.coluna) : -1);

    // A work is reported in a month where it has a contract signed or a commitment.
    for (const auto& linha : Linhas{ds}) {
        // A work is skipped only when both tests fail; the index is consulted only if the contract
        // flag is not 1.
        if (texto(linha[contratoNoMes]) != QLatin1String("1") && obraEmpenhada.linhas({linha[obra]}).empty())
            continue;
        // Names the work as number/year, for example 12/2019, and serves every message about this
        // work.
        const QString solucao = QStringLiteral(
                                    "Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 15 - Cadastro de "
                                    "Obras e informe (CodObra: ") +
                                texto(linha[obra]) + QLatin1Char('/') + texto(linha[ano]) + QLatin1Char(')');
        for (std::size_t i = 0; i < std::size(kObrigatorios); ++i) {
            const Verificacao& v = kObrigatorios[i];
            bool falta;
            if (colunas[i] < 0) {
                const QString u = texto(linha[unidade]);
                // A blank unit is left to M.COB.0004, so one mistake is not logged twice: a blank
                // gives only 0004, and "99" gives only 0005.
                falta = !u.trimmed().isEmpty() && !unidadeAceita(u);
            } else {
                // A field holding nothing but blanks counts as not filled.
                falta = texto(linha[colunas[i]]).trimmed().isEmpty();
            }
            if (falta)
                g.LogLinha(QString::fromLatin1(v.codigo), QString::fromUtf8(v.descricao), QStringLiteral("E"),
                           QString::fromUtf8(v.problema), solucao);
        }
        // The record is written even when checks failed; the log entries do not hold the work
        // back.
        g.motor().grava(r10, linha);
    }
    g.Fechar_Arquivo();
}
