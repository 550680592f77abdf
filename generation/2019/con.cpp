// CON: the contracts signed and the amendments opened in the month, with the
// contracts' works (11), prorogation terms (21) and cancellations (23) (CON +
// MM + YY + ".txt", 939 characters, trailer of 931 blanks).

#include "app/funcoes.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/contratos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/licitacao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// The 29 characters that follow the record type in all four records. The column names are those of
// kColunasContrato, which every query below selects first.
constexpr auto kContrato = campos(col("CodOrgao", N, 2), col("CodUnidade", N, 2), col("nrocontrato", N, 20),
                                  col("anocontrato", N, 4), fixo("TipoAjuste", N, 1, "1"));
// Values 0 to 5: modality, legal-basis code, its text twice, process number and year.
constexpr auto kCON10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kContrato,
    campos(col("CPFCNPJ", N, 14), col("DataFirmaturaContrato", DSBarra, 8), col("dtpubl", DSBarra, 8),
           col("datainicio", DSBarra, 8), col("datafinal", DSBarra, 8), col("TipoContrato", N, 1),
           col("objeto", S, 255), col("vlrContrato", V, 13), col("NomeCredor", S, 50), col("TipoPessoa", N, 1),
           arg("ModalidadeLicitacao", N, 2, 0), arg("FundamentoLegal", N, 2, 1), arg("TextoFundamento1", S, 250, 2),
           arg("TextoFundamento2", S, 245, 3), arg("nroProcLicitacao", N, 8, 4), arg("anoProcLicitacao", N, 4, 5),
           col("ProcAdm", N, 20), col("nroInstrContrato", N, 3), col("assunto", N, 2)));
// The blanks fill the record up to 933 characters: 2 + 29 + 2 + 4 + 4 + 200 + 692.
constexpr auto kCON11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kContrato,
                               campos(col("subassunto", N, 2), col("CodObra", N, 4), col("anoObra", N, 4),
                                      col("detalhamentosubassunto", S, 200), brancos(692)));
constexpr auto kCON21 = juntar(campos(fixo("tipoRegistro", N, 2, "21")), kContrato,
                               campos(col("Termo", N, 4), col("dtFirmatura", DSBarra, 8), col("Prazo", N, 4),
                                      brancos(886)));
// The second date and the first amount are constants, sent empty and as 0; of the two amounts only
// VrlCancelamento comes from the query.
constexpr auto kCON23 = juntar(campos(fixo("tipoRegistro", N, 2, "23")), kContrato,
                               campos(col("Termo", N, 4), col("dtanula", DSBarra, 8), fixo("data", DSBarra, 8, ""),
                                      fixo("valor", V, 13, "0"), col("VrlCancelamento", V, 13), brancos(856)));
// The fields of each record add up to 933, and the 6 added here brings them to the file's 939. A
// changed width has to be made up elsewhere in the same record, in most of them in brancos(), or
// the build stops here.
static_assert(largura(kCON10) + 6 == linhaMensal2019("CON"));
static_assert(largura(kCON11) + 6 == linhaMensal2019("CON"));
static_assert(largura(kCON21) + 6 == linhaMensal2019("CON"));
static_assert(largura(kCON23) + 6 == linhaMensal2019("CON"));

// The columns of a contract `a` of the records (entity b, unit c).
constexpr LiteralSql kColunasContrato = "a.codigo as contrato, b.codaudesp as CodOrgao, c.codaudesp as CodUnidade, "
                                        "coalesce(a.contratonum, substring(a.codigo from 1 for 4)) as nrocontrato, "
                                        "a.ano as anocontrato";

// One select of the master: `origem` gives the rows, `colunas` the fields
// that differ between a contract and an amendment, `data` the date that puts
// the row in the month.
Consulta contratosOuAditamentos(const ContextoExecucao& ctx, LiteralSql colunas, LiteralSql origem,
                                LiteralSql data, bool instrumentoSeqTce) {
    // The result feeds a UNION ALL that pairs columns by position, so both calls must pass
    // `colunas` with the same six fields in the same order. The joins decide which contracts
    // appear: without an entity or a creditor row a contract is left out, while a missing unit or
    // procurement record only leaves NULLs.
    Consulta q("select ");
    // The process number and year come from `proclic` when it is filled: "000045/18" gives
    // '000045' and '2018'. Otherwise a dispensation or inexigibility takes `nproli` with the
    // contract's year, and the rest get '0'. For the creditor, the foreign flag is tested first,
    // so a foreigner is sent as person type 3 with the foreign document whatever its `codtip`.
    q << kColunasContrato
      << ", case when upper(d.estrangeiro) = 'S' then d.estrangeiro_doc else d.insmf end as CPFCNPJ, "
         "coalesce(a.dtpubl, (select min(p.dtpub) from contratos_publicacoes p where p.contrato = a.codigo)) as "
         "dtpubl, "
      << colunas
      << ", d.nome as NomeCredor, case when upper(d.estrangeiro) = 'S' then '3' when d.codtip = '01' then '2' when "
         "d.codtip = '02' then '1' end as TipoPessoa, "
      << CaseModalidadeLicitacao(Consulta("upper(a.modali)"), Consulta("upper(h.obra)"))
      << " as ModalidadeLicitacao, a.modali, a.inciso, g.licit as licit_processo, g.artigo_inciso, case when "
         "a.proclic is not null then substring(a.proclic from 1 for 6) when upper(a.modali) like '%INEXIG%' or "
         "upper(a.modali) like '%DISPENSA%' then a.nproli else '0' end as nroProcLicitacao, case when a.proclic is "
         "not null then '20' || substring(a.proclic from 8 for 2) when (upper(a.modali) like '%INEXIG%' or "
         "upper(a.modali) like '%DISPENSA%') and a.nproli is not null then cast(a.ano as varchar(4)) else '0' end "
         "as anoProcLicitacao, coalesce(a.nproli, a.proclic) as ProcAdm, "
      << (instrumentoSeqTce ? LiteralSql("coalesce(a.seqtce, '0')") : LiteralSql("0"))
      << " as nroInstrContrato, a.assunto from "
      << origem
      << " inner join tabempresa b on b.empresa = a.empresa left join tabunidade c on c.codlo = a.codloco inner "
         "join desfor d on d.codif = a.codif left join cadlicitacao h on h.nlicitacao = a.numlic left join cadlic g "
         "on g.numlic = h.numlic where "
      << data << " between " << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and a.empresa "
      << emLista(ctx.entidades);
    return q;
}

// A text made only of zeros ends up empty.
QString semZerosAEsquerda(QString digitos) {
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos;
}

// A process number's digits (leading zeros dropped) without the year `ano`
// written before or after the number: "2018/45", "45/2018" and "452018" are
// process 45. A year that only stands inside the digits (120185) is part of
// the number.
QString semAnoNasPontas(const QString& numero, QLatin1String ano) {
    // Zeros go first because the caller pads the number to eight digits, which would hide a
    // leading year: "00201845" becomes "201845" and then "45". Zeros that stand behind the year
    // are kept.
    QString digitos = semZerosAEsquerda(numero);
    // `ano` must not be empty: every text starts with an empty one, and the loop would never end.
    while (digitos.startsWith(ano))
        digitos.remove(0, ano.size());
    while (digitos.endsWith(ano))
        digitos.chop(ano.size());
    return digitos;
}

bool temAnoNasPontas(const QString& numero, QLatin1String ano) {
    // Drops the zeros just as semAnoNasPontas does, so that the test and the removal look at the
    // same digits.
    const QString digitos = semZerosAEsquerda(numero);
    return digitos.startsWith(ano) || digitos.endsWith(ano);
}

// The year of the process number: 2018, else 2017, else 2016.
QString semAnoDoProcesso(const QString& digitos) {
    // Only the first year that matches is removed: "201745" has no 2018 at its ends, matches 2017
    // and gives "45".
    for (const char* ano : {"2018", "2017"})
        if (temAnoNasPontas(digitos, QLatin1String(ano)))
            return semAnoNasPontas(digitos, QLatin1String(ano));
    // Needs no test, since a number without 2016 at its ends only loses its leading zeros:
    // "00000120" gives "120".
    return semAnoNasPontas(digitos, QLatin1String("2016"));
}

// An empty text counts as zeros too.
bool zeros(const QString& digitos) {
    for (QChar c : digitos)
        if (c != u'0')
            return false;
    return true;
}

// The legal-basis code of a contract as the 2018 files give it: the
// contract's own inciso for a dispensation or inexigibility (the modality as
// stored), else the procurement record's, where inciso XVI of a dispensation
// is sent as 15.
QString fundamento2018(const QString& modali, const std::optional<QString>& inciso, const QString& licit,
                       const QString& artigoInciso) {
    // A missing inciso becomes an empty code, which the writer reports as M.CON.0004 when the
    // modality requires a legal basis.
    if (modali.contains(QLatin1String("INEXIG")) || modali.contains(QLatin1String("DISPENSA")))
        return inciso.value_or(QString());
    // The modality and the inciso are passed empty, so that the code is taken from the procurement
    // record alone.
    const QString c = FundamentoLegalLicitacao(QString(), std::nullopt, licit, artigoInciso, false);
    return c == QLatin1String("16") && licit.contains(QLatin1String("DISPENSA")) ? QStringLiteral("15") : c;
}

}  // namespace

void quarv::gen::escreverCON(TDmArqs_2019& g) {
    // The shared body reads three switches from the variant: where the instrument number comes
    // from, which contracts count as works, and which rule gives the legal-basis code.
    quarv::gen::escreverContratos(g, VarianteContratos::exercicio2019());
}

// Loads the whole month with four queries, then walks the contracts and amendments once. Each row
// is checked, written as a record 10 and followed by the works, prorogations and cancellations
// found under its key in the in-memory indexes. The checks only log: an incomplete contract is
// still written.
void quarv::gen::escreverContratos(TDmArqs_2019& g, const VarianteContratos& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "CON");
    Consulta q;
    // Contracts enter by the start of their term, amendments by their opening date. An amendment's
    // signing date is `dtlan`, a different column, so it may fall outside the month. The final
    // ORDER BY goes by position: contract type (11), organ, contract number, year and signing
    // date. All contracts therefore come before the amendments, and inserting a column in the
    // select shifts these numbers.
    q << contratosOuAditamentos(g.contexto(),
                                "a.vigeni as DataFirmaturaContrato, a.vigeni as datainicio, a.vigenf as datafinal, "
                                "'1' as TipoContrato, a.objeto, a.valcon as vlrContrato",
                                "contratos a", "a.vigeni", v.instrumentoSeqTce)
      << " union all "
      << contratosOuAditamentos(g.contexto(),
                                "ca.dtlan as DataFirmaturaContrato, ca.dtlan as datainicio, ca.dataencerramento "
                                "as datafinal, '2' as TipoContrato, coalesce(ca.justif, a.objeto) as objeto, "
                                "ca.valor as vlrContrato",
                                "contratosaditamento ca inner join contratos a on a.codigo = ca.contrato",
                                "ca.dataabertura", v.instrumentoSeqTce)
      << " order by 11, 2, 4, 5, 8";
    const auto ds = g.Abrir(q);

    // Works are picked by the start of the contract's own term, not by an amendment's date. The
    // creditor join supplies no column, but it leaves out contracts without a creditor just as the
    // master query does.
    Consulta o("select ");
    // The detail text is filled only for subject 99 and is NULL for the others. In the variant
    // without obrasTipo03, a contract whose `balco_debito` is NULL is left out as well, because <>
    // is not true for NULL.
    o << kColunasContrato
      << ", a.tipocoobra as subassunto, e.numero as CodObra, e.ano as anoObra, case when a.tipocoobra = '99' then "
         "a.objeti end as detalhamentosubassunto from contratos_obra co inner join contratos a on a.codigo = "
         "co.contrato inner join tabempresa b on b.empresa = a.empresa left join tabunidade c on c.codlo = a.codloco "
         "inner join desfor d on d.codif = a.codif inner join cadobra e on e.sequencial = co.codobra where a.vigeni "
         "between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and a.empresa "
      << emLista(g.contexto().entidades)
      << (v.obrasTipo03 ? LiteralSql(" and a.tipoco = '03'")
                        : LiteralSql(" and a.balco_debito <> '712310900' and a.tipoco = '01'"))
      << " order by e.ano, e.numero";
    const auto obras = g.Abrir(o);

    Consulta p("select ");
    // The term number drops the first of its five digits: "00012/18" gives "0012". Prazo is the
    // difference between two dates in days, so moving the end from 31 March to 30 June gives 91.
    // Term '00000/00' is excluded here because the next query uses it to recognise cancellations.
    p << kColunasContrato
      << ", substring(t.termo from 2 for 4) as Termo, t.dtlan as dtFirmatura, t.dataencerramento - a.vigenf as "
         "Prazo from contratosaditamento t inner join contratos a on a.codigo = t.contrato inner join tabempresa b "
         "on b.empresa = a.empresa left join tabunidade c on c.codlo = a.codloco where upper(coalesce(t.tipohist, "
         "'')) like '%PRORROG%' and t.dataabertura between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and a.empresa "
      << emLista(g.contexto().entidades)
      << (v.obrasTipo03 ? LiteralSql("") : LiteralSql(" and a.balco_debito <> '712310900'"))
      << " and t.termo <> '00000/00' order by t.dataabertura, t.termo";
    const auto prorrogacoes = g.Abrir(p);

    Consulta c("select ");
    // A cancellation is an amendment with term '00000/00' and a negative amount. The sign is
    // turned, so -1500.00 is sent as 1500.00, and the term number is the contract's `numanu`, not
    // the amendment's.
    c << kColunasContrato
      << ", a.numanu as Termo, a.dtanula, t.valor * -1 as VrlCancelamento from contratosaditamento t inner join "
         "contratos a on a.codigo = t.contrato inner join tabempresa b on b.empresa = a.empresa left join tabunidade "
         "c on c.codlo = a.codloco where t.valor < 0 and t.termo = '00000/00' and t.dataabertura between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and a.empresa "
      << emLista(g.contexto().entidades) << " order by t.dataabertura";
    const auto cancelamentos = g.Abrir(c);

    // The details of a record 10 are those of its organ, unit, contract number
    // and year.
    const QStringList chave = {QStringLiteral("CodOrgao"), QStringLiteral("CodUnidade"), QStringLiteral("nrocontrato"),
                               QStringLiteral("anocontrato")};
    // The order of `chave` is also the order of the values in doContratoChave below; change both
    // together.
    const quarv::db::IndiceChave obrasDo(obras, chave), prorrogacoesDo(prorrogacoes, chave),
        cancelamentosDo(cancelamentos, chave);
    // Each layout is tied to the result it is read from, so r11 takes rows of `obras` only, r21
    // rows of `prorrogacoes` and r23 rows of `cancelamentos`.
    const RegistroVinculado r10(kCON10, ds), r11(kCON11, obras), r21(kCON21, prorrogacoes),
        r23(kCON23, cancelamentos);
    // Positions are resolved once, before the loop, and hold for rows of `ds` only.
    const int orgao = posicaoColuna(ds, "CodOrgao");
    const int unidade = posicaoColuna(ds, "CodUnidade");
    const int numero = posicaoColuna(ds, "nrocontrato");
    const int ano = posicaoColuna(ds, "anocontrato");
    const int objeto = posicaoColuna(ds, "objeto");
    const int modalidade = posicaoColuna(ds, "ModalidadeLicitacao");
    const int modali = posicaoColuna(ds, "modali");
    const int inciso = posicaoColuna(ds, "inciso");
    const int licitProcesso = posicaoColuna(ds, "licit_processo");
    const int artigoInciso = posicaoColuna(ds, "artigo_inciso");
    const int processo = posicaoColuna(ds, "nroProcLicitacao");
    const int anoProcesso = posicaoColuna(ds, "anoProcLicitacao");
    const int procAdm = posicaoColuna(ds, "ProcAdm");
    const int assunto = posicaoColuna(ds, "assunto");
    // `obras` has its own column order, so positions taken from `ds` cannot be used on its rows.
    const int numeroObra = posicaoColuna(obras, "nrocontrato");
    const int anoObra = posicaoColuna(obras, "anocontrato");
    const int subassunto = posicaoColuna(obras, "subassunto");

    const QString solucao = QStringLiteral("Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 11 - Contratos e informe");
    // NULL reads as an empty text, so NULL, empty and blank all count as missing.
    auto vazio = [](const quarv::db::Value& v) { return texto(v).trimmed().isEmpty(); };
    for (const auto& linha : Linhas{ds}) {
        const QString doContrato = texto(linha[numero]) + QLatin1Char('/') + texto(linha[ano]);
        // The contract is appended directly to `problema`, so each message must end with a space:
        // "... para o Contrato " becomes "... para o Contrato 0012/2019".
        auto log = [&](const char* codigo, const char* descricao, const char* problema) {
            g.LogLinha(QString::fromLatin1(codigo), QString::fromUtf8(descricao), QStringLiteral("E"),
                       QString::fromUtf8(problema) + doContrato, solucao);
        };
        const QString m = Peganumero(texto(linha[modalidade]));
        // Decides which field is required below, the inciso or the process number, and whether the
        // legal text is filled.
        const bool comFundamento = ModalidadeComFundamento(m);
        // Both rules take the same four values; the 2018 one differs in using the contract's
        // inciso only for a dispensation or inexigibility.
        const QString codigoFundamento =
            v.fundamento2018 ? fundamento2018(texto(linha[modali]), textoOuNada(linha[inciso]),
                                              texto(linha[licitProcesso]), texto(linha[artigoInciso]))
                             : FundamentoLegalLicitacao(texto(linha[modali]), textoOuNada(linha[inciso]),
                                                        texto(linha[licitProcesso]), texto(linha[artigoInciso]), true);
        if (vazio(linha[unidade]))
            log("M.CON.0001", "Campo \"Unidade\" Inválido", "Unidade Orçamentária não informada para o Contrato ");
        if (vazio(linha[objeto])) {
            log("M.CON.0002", "Campo \"objeto\" Inválido", "Campo Objeto não informado para o Contrato ");
            log("M.CON.0003", "Campo \"Objeto\" Inválido", "Campo Objeto não informado para o Contrato ");
        }
        // With a legal basis a missing process number is not an error, because it is filled from
        // the administrative process further down.
        if (comFundamento) {
            if (codigoFundamento.trimmed().isEmpty())
                log("M.CON.0004", "Campo \"Inciso\" Inválido", "Campo Inciso não informado para o Contrato ");
        } else if (vazio(linha[processo])) {
            log("M.CON.0005", "Campo \"N.Processo Licitatório\" Inválido",
                "Campo \"N.Processo Licitatório não informado para o Contrato ");
        }
        if (vazio(linha[procAdm]))
            log("M.CON.0006", "Campo \"Processo Administrativo\" Inválido",
                "Campo Processo Administrativo não informado para o Contrato ");
        if (vazio(linha[assunto]))
            log("M.CON.0007", "Campo \"Assunto\" Inválido", "Campo Assunto não informado para o Contrato ");

        const QString fundamento = CodigoFundamentoLegal(codigoFundamento);
        // Other modalities send the text fields empty, even when a code was found.
        const QString textoFundamento = comFundamento ? Retorna_fundamento_legal(fundamento) : QString();

        // Process number and year: a dispensation or inexigibility without a
        // number takes the administrative process's and the contract's year;
        // the year written with the number is not part of it.
        QString p = Peganumero(texto(linha[processo])).rightJustified(8, QLatin1Char('0'));
        // Kept as the query gave it, unless the number has to be replaced below; then both change
        // together, so that number and year belong to the same process.
        QString y = texto(linha[anoProcesso]);
        // Padding has turned a missing number into "00000000", so one test covers both missing and
        // zero. With administrative process "45/2018" on a contract of 2018, the record gets
        // process 45 and year 2018.
        if (comFundamento && zeros(p)) {
            p = semAnoNasPontas(Peganumero(texto(linha[procAdm])), QLatin1String("2018"));
            y = texto(linha[ano]);
        }
        // Runs for every contract and also removes the padding added above: "00000045" goes out as
        // "45", and a number of zeros only as an empty value.
        p = semAnoDoProcesso(p);
        // The list is positional: its order is that of the indexes 0 to 5 in kCON10. The same
        // legal text goes into both text fields.
        g.motor().grava(r10, linha, {m, fundamento.left(2), textoFundamento, textoFundamento, p, y});

        // The details of the contract's key, under each of its records 10 (the
        // contract and its amendments of the month). A contract without organ
        // or unit is looked up as "00": its details, which carry no unit, are
        // not found.
        auto ouZero = [&](const quarv::db::Value& v) {
            return vazio(v) ? quarv::db::Value(std::int64_t(0)) : v;
        };
        // Number and year are passed as they are; only organ and unit get the zero. The values
        // follow the order of `chave`.
        const std::vector<quarv::db::Value> doContratoChave = {ouZero(linha[orgao]), ouZero(linha[unidade]),
                                                                linha[numero], linha[ano]};
        // A work is written only under a record 10 with its key; one whose contract has no such
        // row in the month's result is not sent.
        for (int i : obrasDo.linhas(doContratoChave)) {
            const auto& obra = obras.physicalRow(i);
            // The missing subject is logged with the number and year of the contract as read from
            // the work's own row, and the record is written all the same.
            if (vazio(obra[subassunto]))
                g.LogLinha(QStringLiteral("M.CON.0008"), QStringLiteral("Campo \"SubAssunto\" Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("Campo SubAssunto não informado para o Contrato ") + texto(obra[numeroObra]) +
                               QLatin1Char('/') + texto(obra[anoObra]),
                           solucao);
            g.motor().grava(r11, obra);
        }
        // These rows are written without checks of their own, after the works and before the
        // cancellations, so the details of a contract go out in the order 11, 21, 23.
        for (int i : prorrogacoesDo.linhas(doContratoChave))
            g.motor().grava(r21, prorrogacoes.physicalRow(i));
        for (int i : cancelamentosDo.linhas(doContratoChave))
            g.motor().grava(r23, cancelamentos.physicalRow(i));
    }
    // Also reached when the month has no contracts, so the file opened at the top is closed in
    // that case too.
    g.Fechar_Arquivo();
}
