// EMP: the month's budget commitments, each with its source of funds (11),
// its work (12) and its contract (13) (EMP + MM + YY + ".txt", 979
// characters, trailer of 971 blanks). The 2018 layout has no record 13: a
// commitment with a contract is written with its own procurement and its
// contract's court sequence.

#include "app/funcoes.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/licitacao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// The procurement of a commitment without contract (values 0 to 4: modality,
// legal-basis code, the legal basis's text twice).
constexpr auto kLicitacao = campos(
    arg("ModalidadeLicitacao", N, 2, 0), arg("FundamentoLegal", N, 2, 1), arg("TextoFundamento1", S, 213, 2),
    arg("TextoFundamento2", S, 282, 3), col("nroProcLicit", N, 8), col("anoProcLicit", N, 4),
    col("nroProcAdm", N, 20), col("nroContratoSeq", N, 3), col("Assunto", N, 2));
// A commitment with a contract: the procurement is the contract's.
constexpr auto kLicitacaoContrato =
    campos(fixo("ModalidadeLicitacao", N, 2, "00"), fixo("FundamentoLegal", N, 2, "00"),
           fixo("TextoFundamento1", S, 213, ""), fixo("TextoFundamento2", S, 282, ""), fixo("nroProcLicit", N, 8, ""),
           fixo("anoProcLicit", N, 4, ""), fixo("nroProcAdm", S, 20, ""), fixo("nroContratoSeq", N, 3, ""),
           fixo("Assunto", N, 2, "99"));
// The last two columns do not come from the main select list: ComResponsavelDoMes supplies
// CPFRESPEempenho and NOMERESPempenho. Each name here has to match a column alias of the result
// that the record is bound to.
constexpr auto kEmpenho = campos(col("TpEmpenho", N, 2), col("DtEmpenho", DSBarra, 8), col("VlBruto", V, 13),
                                 col("NomeCredor", S, 50), col("TipoCredor", N, 1), col("CPFCNPJ", N, 14),
                                 col("Especificacao", S, 255), col("CPFRESPEempenho", N, 11),
                                 col("NOMERESPempenho", S, 50));
// Type and classification take 2 + 31 = 33 positions, so what follows starts at position 34 in
// both forms of record 10.
constexpr auto kInicio10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kClassificacaoEmpenho);
constexpr auto kEMP10 = juntar(kInicio10, kLicitacao, kEmpenho);
// Differs from kEMP10 only in the procurement block. Both blocks add up to 536 positions, so the
// commitment fields start at position 570 in either form.
constexpr auto kEMP10Contrato = juntar(kInicio10, kLicitacaoContrato, kEmpenho);
// The blanks fill the record up to the width of record 10: 2 + 31 + 6 + 13 + 921 = 973. A field
// added or widened here must take its positions from brancos.
constexpr auto kEMP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacaoEmpenho,
                               campos(col("FonteRecurso", N, 6), col("vlremp", V, 13), brancos(921)));
constexpr auto kEMP12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kClassificacaoEmpenho,
                               campos(col("CodUniObra", N, 2), col("codobra", N, 4), col("anoobra", N, 4),
                                      col("vlrempenho", V, 13), brancos(917)));
// TipoAjuste is the constant 1 and the associated amount is the full value of the commitment
// (a.vadem), not a share of it.
constexpr auto kEMP13 = juntar(campos(fixo("tipoRegistro", N, 2, "13")), kClassificacaoEmpenho,
                               campos(col("codUnidadeContrato", N, 2), col("nroContrato", N, 20),
                                      col("anoContrato", N, 4), fixo("TipoAjuste", N, 1, "1"),
                                      col("vlrAssociadoContrato", V, 13), brancos(900)));
// The layouts leave out six positions of the line, hence the + 6. For record 10 the sum is 2 + 31
// + 536 + 404 = 973, and 979 with them. A wrong width in any field stops the build here instead of
// shifting the columns of the file.
static_assert(largura(kEMP10) + 6 == linhaMensal2019("EMP"));
static_assert(largura(kEMP10Contrato) + 6 == linhaMensal2019("EMP"));
static_assert(largura(kEMP11) + 6 == linhaMensal2019("EMP"));
static_assert(largura(kEMP12) + 6 == linhaMensal2019("EMP"));
static_assert(largura(kEMP13) + 6 == linhaMensal2019("EMP"));

// Builds the hint of a log message. The number is appended directly, so informe must end in a
// space: "a Modalidade para o Empenho " with 123 ends in "Empenho 123". Its bytes are read as
// UTF-8 because the texts carry accents.
QString solucaoEmpenho(const char* informe, const QString& empenho) {
    return QStringLiteral("Entre no Módulo Rerivi > Despesa > 1 - Empenho e informe ") + QString::fromUtf8(informe) +
           empenho;
}

// The commitments of the month (budget line b, entity c, unit d) that the
// records of every kind report.
Consulta empenhosDoMes() {
    // The inner joins drop a commitment whose budget line, entity or unit is not registered, from
    // the main query and from the works query alike. The closing space matters, since callers
    // append their own joins directly.
    return Consulta(" from despes a inner join desdis b on b.ficha = a.ficha inner join tabempresa c on c.empresa = "
                    "b.empresa inner join tabunidade d on d.codlo = b.codlo ");
}

// A process number that is missing or made of zeros.
bool semNumero(const QString& digitos) {
    // An empty text never enters the loop and so counts as missing, like "0" or "000"; "010" stops
    // at the 1 and counts as a number.
    for (QChar c : digitos)
        if (c != u'0')
            return false;
    return true;
}

}  // namespace

void quarv::gen::escreverEMP(TDmArqs_2019& g) { escreverEmpenhos(g, VarianteEmpenhos::exercicio2019()); }

// Reads the commitments and their works in two queries up front, then writes each commitment's
// records together, in the order 10, 11, 12, 13. The checks only log a message: a commitment that
// fails one is still written. The variant decides whether a contract changes record 10 and adds
// record 13.
void quarv::gen::escreverEmpenhos(TDmArqs_2019& g, const VarianteEmpenhos& v) {
    // Opens the file before the queries run, so a month without commitments still goes through
    // creation and closing, with no record written by the loop.
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "EMP");
    Consulta q("select a.pkemp, ");
    // Number and year of the process are cut from proclic by position: "001234/19" gives "001234"
    // and "2019". Without a proclic, INEXIG and DISPENSA commitments use proc and the year of the
    // commitment's date; the rest get '0', which the check on modality 11 treats as missing.
    q << ColunasClassificacaoEmpenho("a") << ", "
      << CaseModalidadeLicitacao(Consulta("upper(a.licit)"), Consulta("h.obra"))
      << " as ModalidadeLicitacao, a.licit, a.tipo_fundmt, g.licit as licit_processo, g.artigo_inciso, "
         "case when a.proclic is not null and substring(a.proclic from 1 for 1) <> '' then substring(a.proclic "
         "from 1 for 6) when a.licit like '%INEXIG%' or a.licit like '%DISPENSA%' then a.proc else '0' end as "
         "nroProcLicit, case when a.proclic is not null and substring(a.proclic from 1 for 1) <> '' then '20' || "
         "substring(a.proclic from 8 for 2) when a.licit like '%INEXIG%' or a.licit like '%DISPENSA%' then "
         "cast(extract(year from a.datae) as varchar(4)) else '0' end as anoProcLicit, coalesce(a.proc, a.proclic) "
         "as nroProcAdm, "
      << (v.instrumentoSeqTce ? LiteralSql("coalesce(e.seqtce, '0')") : LiteralSql("0"))
      << " as nroContratoSeq, case when a.licit like '%OUTRO%' then '99' else coalesce(e.assunto, "
         "'99') end as Assunto, case when a.elemento in ('21', '22', '71') then '2' else '1' end as TpEmpenho, "
         "a.datae as DtEmpenho, a.vadem as VlBruto, f.nome as NomeCredor, "
      << CaseTipoCredor() << " as TipoCredor, " << DocumentoCredor()
      << " as CPFCNPJ, a.produ as Especificacao, "
         // the source of funds and the contract: one of each per commitment
         "b.fongrupo || b.foncodigo || a.vingrupo as FonteRecurso, a.vingrupo, a.vadem as vlremp, e.codigo as contrato, "
         "uc.codaudesp as codUnidadeContrato, coalesce(e.contratonum, substring(e.codigo from 1 for 4)) as "
         "nroContrato, e.ano as anoContrato, a.vadem as vlrAssociadoContrato, "
         "b.empresa as EmpresaFicha"
      << empenhosDoMes()
      // The contract's unit and the process of the procurement are looked up
      // inside their contract and procurement: a commitment without either
      // looks up one table, with the same rows.
      << "left join (contratos e left join tabunidade uc on uc.codlo = e.codloco) on e.codigo = a.contrato "
         "left join (cadlicitacao h left join cadlic g on g.numlic = h.numlic) on h.nlicitacao = a.numlic "
         "left join desfor f on f.codif = a.codif"
      << CondicaoEmpenhosDoMes(g.contexto()) << " order by a.pkemp";
    // The first person responsible for commitments of the entity in office in the month.
    const auto ds =
        ComResponsavelDoMes(g, q, "EmpresaFicha", "z.resp_emp", "z.cpf as CPFRESPEempenho, z.nome as NOMERESPempenho");

    // One row per matching work, so a codobra that matches several rows of cadobra yields several
    // records 12. The inner join leaves out commitments without a registered work, while the left
    // join keeps a work whose unit is not found. The month's condition must stay the same as in
    // the main query.
    Consulta o("select a.pkemp, ");
    o << ColunasClassificacaoEmpenho("a")
      << ", h.codaudesp as CodUniObra, a.codobra, g.ano as anoobra, a.vadem as vlrempenho"
      << empenhosDoMes()
      // The works by a hash of the works register: never the month's
      // commitments looked up again once per work ("+ 0" keeps the
      // commitments' works index out of the join).
      << "inner join cadobra g on g.numero = a.codobra + 0 left join tabunidade h on h.codlo = g.codlo"
      << CondicaoEmpenhosDoMes(g.contexto()) << " order by a.pkemp, g.ano";
    const auto obras = g.Abrir(o);
    // Groups the works by commitment key, so the loop finds them without another query per
    // commitment.
    const quarv::db::IndiceChave obrasDo(obras, {QStringLiteral("pkemp")});

    // Each record is bound to the result it reads. Records 10, 11 and 13 take rows of ds, and r12
    // takes rows of obras; passing a row of the other result would read the wrong columns.
    const RegistroVinculado r10(kEMP10, ds), r10c(kEMP10Contrato, ds), r11(kEMP11, ds), r12(kEMP12, obras),
        r13(kEMP13, ds);
    // Column positions are looked up once here, not for each row in the loop.
    const int pkemp = posicaoColuna(ds, "pkemp");
    const int modalidade = posicaoColuna(ds, "ModalidadeLicitacao");
    const int licit = posicaoColuna(ds, "licit");
    const int tipoFundmt = posicaoColuna(ds, "tipo_fundmt");
    const int licitProcesso = posicaoColuna(ds, "licit_processo");
    const int artigoInciso = posicaoColuna(ds, "artigo_inciso");
    const int processo = posicaoColuna(ds, "nroProcLicit");
    const int numero = posicaoColuna(ds, "nroEmpenho");
    const int elemento = posicaoColuna(ds, "ElementoDespesa");
    const int vingrupo = posicaoColuna(ds, "vingrupo");
    const int contrato = posicaoColuna(ds, "contrato");
    const int unidadeContrato = posicaoColuna(ds, "codUnidadeContrato");
    const int nroContrato = posicaoColuna(ds, "nroContrato");

    for (const auto& linha : Linhas{ds}) {
        const QString empenho = texto(linha[numero]);
        // Procurement checks and the legal basis.
        const QString m = Peganumero(texto(linha[modalidade]));
        // Worked out before the modality is checked, because the write of record 10 uses it even
        // when the modality is empty.
        const QString fundamento = CodigoFundamentoLegal(
            FundamentoLegalLicitacao(texto(linha[licit]), textoOuNada(linha[tipoFundmt]), texto(linha[licitProcesso]),
                                     texto(linha[artigoInciso]), false));
        QString textoFundamento;
        // With an empty modality the other procurement checks are skipped, since they depend on
        // it, and the text of the legal basis stays blank.
        if (m.isEmpty()) {
            g.LogLinha(QStringLiteral("M.EMP.0001"),
                       QStringLiteral("Modalidade de Licitação Inválida"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Modalidade de Licitação\" não pode ser vazio"),
                       solucaoEmpenho("a Modalidade para o Empenho ", empenho));
        } else {
            const bool comFundamento = ModalidadeComFundamento(m);
            if (comFundamento)
                textoFundamento = Retorna_fundamento_legal(fundamento);
            const QString proc = Peganumero(texto(linha[processo]));
            // Only modality 11 demands a process number here. The '0' that the query supplies as a
            // fallback is caught too, because semNumero treats zeros as missing.
            if (m == u"11" && semNumero(proc))
                g.LogLinha(QStringLiteral("M.EMP.0002"),
                           QStringLiteral("Número do Processo Licitatóro Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("O número do Processo Licitatório deve ser informado quando a modalidade for "
                                          "inexigibilidade"),
                           solucaoEmpenho("o Processo Licitatório para o Empenho ", empenho));
            // A basis of "0" or "00" counts as not informed, just like an empty one.
            if (comFundamento && (fundamento.isEmpty() || fundamento == u"0" || fundamento == u"00"))
                g.LogLinha(QStringLiteral("M.EMP.0003"),
                           QStringLiteral("Fundamento Legal Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("O Fundamento Legal deve ser informado quando a modalidade for "
                                          "Dispensa/Inexigibilidade"),
                           solucaoEmpenho("o Fundamento Legal para o Empenho ", empenho));
        }

        // The test is on the code from the joined contracts table, not on a.contrato: a commitment
        // that points to an unregistered contract is handled as having none. With
        // procedimentoMesmoComContrato this is false for every row, so neither r10c nor record 13
        // is written.
        const bool comContrato = !v.procedimentoMesmoComContrato && !quarv::db::isNull(linha[contrato]);
        // r10c has only fixed procurement values and needs no arguments. For r10 the list order
        // must follow the indexes in kLicitacao: modality, basis code cut to its two positions,
        // then the same text for both text fields. The procurement checks above have run in either
        // case.
        if (comContrato)
            g.motor().grava(r10c, linha);
        else
            g.motor().grava(r10, linha, {m, fundamento.left(2), textoFundamento, textoFundamento});

        // Source of funds: its detail code must be one of the court's groups.
        const QString grupo = texto(linha[vingrupo]);
        // n may hold no value when the group cannot be read as a number, so it is tested before
        // use below.
        const auto n = LerInteiro(g,
                                  QStringLiteral("M.EMP.0004"),
                                  grupo,
                                  QStringLiteral("Vingrupo"),
                                  solucaoEmpenho("um Grupo do Código de Aplicação válido  para o Empenho ", empenho));
        // A blank group gets its own message. Otherwise the range is checked before the cast to
        // int and the table lookup, so 1000000 is rejected without reaching verifica_vingrupo.
        if (grupo.trimmed().isEmpty())
            LogNaoInteiro(g,
                          QStringLiteral("M.EMP.0004"),
                          grupo,
                          QStringLiteral("Vingrupo"),
                          solucaoEmpenho("um Grupo do Código de Aplicação válido  para o Empenho ", empenho));
        else if (n && (*n < 0 || *n > 999999 || !verifica_vingrupo(int(*n))))
            g.LogLinha(
                QStringLiteral("M.EMP.0004"),
                QStringLiteral("Destinação da Fonte de Recurso (Grupo Código de Aplicação) Inválido"),
                QStringLiteral("E"),
                QStringLiteral("O Código da Destinação da Fonte de Recurso (Vingrupo) não existe na tabela do TCM"),
                solucaoEmpenho("um Grupo do Código de Aplicação válido  para o Empenho ", empenho));
        g.motor().grava(r11, linha);

        const auto& obrasDoEmpenho = obrasDo.linhas({linha[pkemp]});
        // The element is the fifth and sixth characters of the expense code: "44905100" gives
        // "51". The message appears only if the works query returned no row for this commitment,
        // which includes a codobra that cadobra does not hold.
        if (texto(linha[elemento]).mid(4, 2) == u"51" && obrasDoEmpenho.empty())
            g.LogLinha(QStringLiteral("M.EMP.0005"),
                       QStringLiteral("Obra Inválida"),
                       QStringLiteral("E"),
                       QStringLiteral("Não foi informado o código da Obra quando o Elemento de despesa é igual a 51"),
                       solucaoEmpenho("o n.º da Obra para o Empenho ", empenho));
        // The index yields row numbers of obras; physicalRow turns each into the row that r12
        // reads.
        for (int i : obrasDoEmpenho)
            g.motor().grava(r12, obras.physicalRow(i));

        if (comContrato) {
            // The unit comes through a left join, so a contract without a matching unit arrives
            // here with an empty value. Record 13 is written all the same.
            if (texto(linha[unidadeContrato]).trimmed().isEmpty())
                g.LogLinha(QStringLiteral("M.EMP.0006"),
                           QStringLiteral("Campo Unidade do Contrato Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("Campo \"Unidade do Contrato\" não pode ser vazio"),
                           QStringLiteral("Entre no Módulo Rerivi > Cadastros Auxiliares > 11 - Contratos e informe a "
                                          "Unidade para o contrato ") +
                               texto(linha[nroContrato]));
            g.motor().grava(r13, linha);
        }
    }
    g.Fechar_Arquivo();
}
