// AOP: the annulments of payment orders made in the month (AOP + MM + YY +
// ".txt", 391 characters, trailer of 383 blanks), in both exercises. Per
// annulment (the negative apportionment rows of one order and commitment)
// the annulment itself (record 10), the liquidations it released (11), the
// bank documents it reversed (12) with their sources of funds (13) and the
// reversed retentions (14).
//
// A creditor's return of part of a payment (rows of a commitment of kind DA
// whose document is the word DEVOLVE; in 2018 every row of an addition or a
// return) is reported as an annulment of the order that paid the parent
// commitment.
//
// What the 2018 file does otherwise is chosen by the rules of VarianteAOP
// (anulacoesop_2019.h): an annulment per annulled parcel with its lines
// written liquidation by liquidation, the amounts paid without the amounts
// withheld, an extra-budgetary annulment per commitment, the documents of the
// month's annulments or of the earlier cheque orders, the flags compared as
// written.
//
// The annulments of one earlier order, commitment and date are numbered 1,
// 2, ... in the file's order; the number is stored on the annulment's parcels
// (SUBORD.ORDPGTCE) in one transaction once the file is complete, so a run
// that fails or is cancelled stores nothing.

#include "generation/2019/anulacoesop_2019.h"
#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/rateios_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"
#include "platform/db/ordembanco.h"

#include <algorithm>

using namespace quarv::gen;

namespace {

using namespace quarv::gen::aop;
using quarv::db::IndiceChave;
using quarv::db::Value;
using Linha = std::vector<Value>;
static_assert(kLarguraAOP == linhaMensal2019("AOP"));

// Annulments of budget orders (other than those of the next part), the part
// reported on the parent commitment's earlier order (the returns of an
// addition, or the additions and their returns: VarianteAOP), annulments of
// orders of amounts payable of earlier exercises (account 3211) and of
// extra-budgetary orders.
enum class Parte { Orcamentaria, EmpenhoPai, Restos, Extra };

// The four parts in the order their rows come where they tie.
constexpr auto kTodas = {Parte::Orcamentaria, Parte::EmpenhoPai, Parte::Restos, Parte::Extra};

// ---- the parts read apart ----
//
// A query of several parts is not one statement of its parts joined by UNION
// ALL: each part is read alone, in the query's order, and their rows merged
// in that order. The engine's parser keeps every word of a statement from its
// first qualified name on while it weighs its grammar's alternatives, and it
// grows that store a little at a time, copying it whole: preparing the four
// parts as one statement costs three or four times what they cost apart, and
// the more the longer the statement.

// The columns (counted from 1) of an ORDER BY of column numbers.
std::vector<int> colunasDaOrdem(LiteralSql ordem) {
    std::vector<int> colunas;
    int n = 0;
    bool digito = false;
    for (const char* c = ordem.texto;; ++c) {
        if (*c >= '0' && *c <= '9') {
            n = n * 10 + (*c - '0');
            digito = true;
        } else {
            if (digito)
                colunas.push_back(n);
            n = 0;
            digito = false;
            if (!*c)
                break;
        }
    }
    return colunas;
}

// Reads each query of `consultas` (a part, its columns those of the first)
// in the order `ordem` (" ORDER BY " and column numbers), then merges their
// rows in that order, the earlier query's first where they tie.
quarv::db::DataSet abrirPartes(TDmArqs_2019& g, std::vector<Consulta> consultas, LiteralSql ordem) {
    std::vector<quarv::db::DataSet> lidas;
    for (Consulta& c : consultas) {
        c << ordem;
        lidas.push_back(g.Abrir(c));
    }
    std::vector<int> colunas = colunasDaOrdem(ordem);
    for (int& c : colunas)
        c -= 1;
    std::vector<quarv::db::FieldDef> campos;
    for (int c = 0; c < lidas.front().fieldCount(); ++c)
        campos.push_back(lidas.front().fieldDef(c));
    std::vector<int> proxima(lidas.size(), 0);
    std::vector<Linha> linhas;
    for (;;) {
        int escolhida = -1;
        for (std::size_t i = 0; i < lidas.size(); ++i) {
            if (proxima[i] >= lidas[i].physicalRowCount())
                continue;
            if (escolhida < 0) {
                escolhida = int(i);
                continue;
            }
            const Linha& l = lidas[i].physicalRow(proxima[i]);
            const Linha& e = lidas[std::size_t(escolhida)].physicalRow(proxima[std::size_t(escolhida)]);
            for (int c : colunas) {
                const int r = quarv::db::compararComoBanco(l[std::size_t(c)], e[std::size_t(c)]);
                if (r != 0) {
                    if (r < 0)
                        escolhida = int(i);
                    break;
                }
            }
        }
        if (escolhida < 0)
            break;
        linhas.push_back(lidas[std::size_t(escolhida)].physicalRow(proxima[std::size_t(escolhida)]++));
    }
    return quarv::db::DataSet(std::move(campos), std::move(linhas));
}

// Each part of `ps` made by `parte`.
template <class F>
std::vector<Consulta> cadaParte(std::initializer_list<Parte> ps, F parte) {
    std::vector<Consulta> r;
    for (Parte p : ps)
        r.push_back(parte(p));
    return r;
}

// A flag of the sheet or the creditor (column `coluna`) as the variant
// compares it.
Consulta marca(const VarianteAOP& v, LiteralSql coluna) {
    Consulta q;
    if (v.marcasComoEscritas)
        q << coluna;
    else
        q << "UPPER(" << coluna << ")";
    return q;
}

// The classification columns CODPROGRAMA to DOTORIGP2001.
Consulta classificacao(Parte p, const VarianteAOP& v) {
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::EmpenhoPai:
        return Consulta(
            "FIC.PROGRAMA AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
            "AS CODUNIDADE, FIC.FUNCAO AS CODFUNCAO, FIC.SUBFUNCAO AS CODSUBFUNCAO, FIC.PROJATIV AS NROPROJATIV, "
            "SUBSTRING(EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO FROM 1 FOR 8) AS "
            "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ");
    case Parte::Restos: {
        Consulta q("SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4) AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, "
                   "CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2) AS CODFUNCAO, "
                   "SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3) AS CODSUBFUNCAO, SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4) AS "
                   "NROPROJATIV, ");
        if (v.elementoAnterior == ElementoAnterior::Fatias2018)
            q << kElementoAnterior2018;
        else
            q << "SUBSTRING(REPLACE(COALESCE(EMP.CATEC_ANT2, EMP.CATEC_ANT), '.', '') FROM 1 FOR 8)";
        q << " AS ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ";
        return q;
    }
    case Parte::Extra: break;
    }
    return Consulta("'0000' AS CODPROGRAMA, CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) "
                    "AS CODUNIDADE, '00' AS CODFUNCAO, '000' AS CODSUBFUNCAO, '0000' AS NROPROJATIV, '00000000' AS "
                    "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, ");
}
LiteralSql numeroEmpenho(Parte p) {
    return p == Parte::Extra ? LiteralSql("0 AS NROEMPENHO, ") : LiteralSql("RATPAG.NEMPG AS NROEMPENHO, ");
}

// The part's sheets and commitments (the entities, the month and the
// discounts are the rows' own conditions). A commitment without kind is in
// the budget part.
Consulta condicoes(Parte p, const VarianteAOP& v) {
    Consulta q("WHERE ");
    switch (p) {
    case Parte::Orcamentaria:
        q << marca(v, "FIC.EXTRA") << " = 'N' AND COALESCE(" << marca(v, "EMP.TPEM") << ", '') "
          << (v.aditivosNoEmpenhoPai ? LiteralSql("NOT IN ('AD', 'DA') ") : LiteralSql("<> 'DA' "));
        break;
    case Parte::EmpenhoPai:
        q << marca(v, "FIC.EXTRA") << " = 'N' AND " << marca(v, "EMP.TPEM")
          << (v.aditivosNoEmpenhoPai ? LiteralSql(" IN ('AD', 'DA') ") : LiteralSql(" = 'DA' "));
        break;
    case Parte::Restos: q << "FIC.BALCO LIKE '3211%' "; break;
    case Parte::Extra: q << "FIC.BALCO NOT LIKE '3211%' AND " << marca(v, "FIC.EXTRA") << " = 'S' "; break;
    }
    return q;
}

// The order (ORDPG) a row is reported on and its annulment's sequence: a
// part reported on the parent commitment is reported on the order that paid
// it (PAGORIG), so that its rows of one date are one annulment.
LiteralSql ordemDaLinha(Parte p) {
    return p == Parte::EmpenhoPai ? LiteralSql("PAGORIG.ORDPG") : LiteralSql("RATPAG.ORDPG");
}
LiteralSql anulacaoDaLinha(Parte p) {
    return p == Parte::EmpenhoPai ? LiteralSql("PAGORIG.ORDPGSEQ") : LiteralSql("RATPAG.ORDPGSEQ");
}
// The commitment a master row is reported on.
LiteralSql empenhoDaAnulacao(Parte p, const VarianteAOP& v) {
    if (p == Parte::Extra && !v.extraPorEmpenho)
        return "-19999";
    return p == Parte::EmpenhoPai ? LiteralSql("EMP.PKEMPA") : LiteralSql("RATPAG.PKEMP");
}

// ---- the tables of a row, left-joined and checked by key ----

// What a query reads of the month's apportionment rows.
enum class Leitura {
    Anulacoes,     // the master: every row
    Liquidacoes,   // the negative rows
    Documentos,    // every row, by bank account and document
};

Consulta rateiosDoMes(Parte p, Leitura l, const ContextoExecucao& ctx) {
    const bool porDocumento = l == Leitura::Documentos;
    // The money given back: the document is the word DEVOLVE alone, in any case.
    if (p == Parte::EmpenhoPai)
        return RateiosDoMes(ctx, porDocumento, "AND UPPER(R.CHEQN) LIKE 'DEVOLVE' AND R.VALOR < 0");
    // Only the rows of annulment parcels (those that annul an earlier one) can
    // meet the earlier order below: the others are left out before the month's
    // rows are grouped and joined.
    return RateiosDoMes(ctx, porDocumento,
                        l == Leitura::Liquidacoes
                            ? LiteralSql("AND R.VALOR < 0 AND EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP "
                                         "AND S.NUMSUB = R.NUMSUB AND S.NUMSUBA IS NOT NULL)")
                            : LiteralSql("AND EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND "
                                         "S.NUMSUB = R.NUMSUB AND S.NUMSUBA IS NOT NULL)"));
}

// The annulment rows with their commitment, sheet, entity and unit, and the
// earlier order (PAGORIG): for an annulment, its own order (PAG), its parcel
// and the order of the parcel it annuls; for a return, the order that paid
// the parent commitment's first parcel (PARCORIG).
//
// The commitment, its sheet and the annulment's order, which the part's
// conditions choose by, are inner-joined; the other tables a row must find
// are left-joined, in the order the engine took them, and a row that found
// none in one of them is left out by the key it was found by (ENCONTRADOS,
// added to the part's conditions): a matched row has that key, since it met
// an equality on it, so the rows are those of inner joins, without the
// engine weighing every order of ten tables when it prepares the parts.
Consulta origem(Parte p, Leitura l, const ContextoExecucao& ctx, Consulta& encontrados) {
    Consulta q(" FROM ");
    q << rateiosDoMes(p, l, ctx)
      << "INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA ";
    if (p != Parte::EmpenhoPai)
        q << "INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG ";
    q << "LEFT JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA ";
    encontrados << "AND UNG.EMPRESA IS NOT NULL ";
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::EmpenhoPai:
        q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO ";
        encontrados << "AND UNO.CODLO IS NOT NULL ";
        break;
    case Parte::Restos: q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EMP.CODLO_ANT "; break;
    case Parte::Extra:
        q << "LEFT JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = FIC.EMPRESA "
             "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ";
        encontrados << "AND EXT.EXTRA IS NOT NULL ";
        break;
    }
    if (p == Parte::EmpenhoPai) {
        q << "LEFT JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT MIN(PRI.NUMSUB) "
             "FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
             "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
             "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
        encontrados << "AND PARCORIG.PKEMP IS NOT NULL AND PARCPAGORIG.PKEMP IS NOT NULL AND PAGORIG.ORDPG IS NOT NULL ";
        return q;
    }
    q << "LEFT JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
         "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARC.PKEMP AND PARCPAGORIG.NUMSUB = PARC.NUMSUBA "
         "LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
    encontrados << "AND PARC.PKEMP IS NOT NULL AND PARCPAGORIG.PKEMP IS NOT NULL AND "
                   "PAGORIG.ORDPG IS NOT NULL ";
    return q;
}

// The commitment the detail rows are matched by: a return is reported on the
// parent commitment, an extra-budgetary annulment on the whole order.
LiteralSql empenhoDetalhe(Parte p) {
    switch (p) {
    case Parte::EmpenhoPai: return "EMP.PKEMPA";
    case Parte::Extra: return "-19999";
    default: return "RATPAG.PKEMP";
    }
}

// ---- the tables of a row, inner-joined (per parcel) ----

// The commitment EMP, its sheet FIC, entity UNG and unit UNO of the
// apportionment rows RATPAG. An amount payable whose earlier unit no longer
// exists is still reported (unit 00).
Consulta empenho(Parte p) {
    Consulta q("INNER JOIN DESPES EMP ON EMP.PKEMP = RATPAG.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA "
               "INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA ");
    switch (p) {
    case Parte::Orcamentaria:
    case Parte::EmpenhoPai: q << "INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "; break;
    case Parte::Restos: q << "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EMP.CODLO_ANT "; break;
    case Parte::Extra:
        q << "INNER JOIN EXTRA EXT ON EXT.EXTRA = FIC.FICHA_EXTRA AND EXT.EMPRESA = FIC.EMPRESA "
             "LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = EXT.CODLO_EX ";
        break;
    }
    return q;
}

// The earlier order PAGORIG and its parcel PARCPAGORIG: for an annulment, the
// order that paid the parcel (PARC) it annuls; for an addition or a return,
// the order that paid the parent commitment's first parcel (PARCORIG).
LiteralSql ordemAnterior(Parte p, bool esquerda = false) {
    if (p == Parte::EmpenhoPai)
        return esquerda ? LiteralSql(
                              "LEFT JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT "
                              "MIN(PRI.NUMSUB) FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
                              "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
                              "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = "
                              "PARCPAGORIG.ORDPG ")
                        : LiteralSql(
                              "INNER JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = EMP.PKEMPA AND PARCORIG.NUMSUB = (SELECT "
                              "MIN(PRI.NUMSUB) FROM DESSUB PRI WHERE PRI.PKEMP = EMP.PKEMPA AND PRI.VADEM > 0) "
                              "INNER JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND "
                              "PARCPAGORIG.NUMSUB = PARCORIG.NUMSUB INNER JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = "
                              "PARCPAGORIG.ORDPG ");
    return "INNER JOIN DESSUB PARC ON PARC.PKEMP = RATPAG.PKEMP AND PARC.NUMSUB = RATPAG.NUMSUB "
           "INNER JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARC.PKEMP AND PARCPAGORIG.NUMSUB = PARC.NUMSUBA "
           "INNER JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG ";
}

// A group is kept only when it annuls.
constexpr LiteralSql kSomaNegativa = "HAVING CAST(SUM(RATPAG.VALOR) AS NUMERIC(14,2)) < 0";

// ---- the queries ----

// The master: one row per annulment order, commitment and date (per
// annulled parcel: NUMSUBA, 0 for the part on the parent commitment).
// Without porParcela, TPEM and PKEMPDETALHE are the writer's own: the kind of
// the row's commitment and the commitment its detail lines carry. With
// valoresPagos, VLOP is filled in by the writer.
Consulta anulacoes(Parte p, const ContextoExecucao& ctx, const VarianteAOP& v) {
    const bool pai = p == Parte::EmpenhoPai;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, PAGORIG.ORDPG AS ORDPG_ANT, " << empenhoDaAnulacao(p, v) << " AS PKEMP, ";
    if (v.porParcela)
        q << (pai ? LiteralSql("0") : LiteralSql("PARC.NUMSUBA")) << " AS NUMSUBA, ";
    q << "RATPAG.EMPRESA, " << classificacao(p, v) << numeroEmpenho(p)
      << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, " << anulacaoDaLinha(p) << " AS NRANULACAOOP, "
      << (p == Parte::Extra ? LiteralSql("'9' AS TIPOOP, CAST(NULL AS DATE) AS DTINSCRICAO, ")
                            : LiteralSql("CASE WHEN EMP.ELEMENTO IN ('21', '22', '71') THEN '8' ELSE '2' END AS "
                                         "TIPOOP, CAST(EMP.DATAE AS DATE) AS DTINSCRICAO, "))
      << "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, SUBSTRING("
      << (pai ? LiteralSql("PARCORIG.PRODU") : LiteralSql("PAG.PRODU"))
      << " FROM 1 FOR 1000) AS PRODU, FORN.NOME AS NOMECREDOR, CASE WHEN " << marca(v, "FORN.ESTRANGEIRO")
      << " = 'S' THEN '3' WHEN FORN.CODTIP = '01' THEN '2' WHEN FORN.CODTIP = '02' THEN '1' END AS TIPOCREDOR, "
         "CASE WHEN "
      << marca(v, "FORN.ESTRANGEIRO") << " = 'S' THEN FORN.ESTRANGEIRO_DOC ELSE FORN.INSMF END AS CPFCNPJ, "
      << (p == Parte::Extra ? LiteralSql("CAST(RATPAG.ORDPGSEQ AS INTEGER)") : LiteralSql("CAST(999999 AS INTEGER)"))
      << " AS NREXTRAORCAMENTARIA, ";
    if (!v.porParcela) {
        switch (p) {
        case Parte::Orcamentaria:
        case Parte::Restos:
            // The lines of an addition or of a return are those of its parent commitment.
            q << "UPPER(TRIM(EMP.TPEM)) AS TPEM, CASE WHEN UPPER(TRIM(EMP.TPEM)) IN ('AD', 'DA') THEN "
                 "COALESCE(EMP.PKEMPA, RATPAG.PKEMP) ELSE RATPAG.PKEMP END AS PKEMPDETALHE, ";
            break;
        case Parte::EmpenhoPai: q << "UPPER(TRIM(PAI.TPEM)) AS TPEM, EMP.PKEMPA AS PKEMPDETALHE, "; break;
        case Parte::Extra: q << "CAST(NULL AS VARCHAR(2)) AS TPEM, -19999 AS PKEMPDETALHE, "; break;
        }
    }
    if (v.valoresPagos) {
        q << (p == Parte::Extra ? LiteralSql("SUM(RATPAG.VALOR * -1)") : LiteralSql("SUM(RATPAG.VALOR) * -1"))
          << " AS VLANULADOOP, CAST(NULL AS NUMERIC(15,2)) AS VLOP";
    } else {
        q << "SUM(RATPAG.VALORBRUTO) * -1 AS VLANULADOOP, ";
        // What the earlier order paid to the commitment (to the extra-budgetary
        // sheets for an extra-budgetary order).
        if (p == Parte::Extra)
            q << "COALESCE((SELECT SUM(VLO.VALOR + COALESCE(VLO.DESCO, 0)) FROM RATEIO_PAGAMENTO VLO "
                 "INNER JOIN DESPES VLE ON VLE.PKEMP = VLO.PKEMP INNER JOIN DESDIS VLF ON VLF.FICHA = VLE.FICHA "
                 "WHERE VLO.ORDPG = PAGORIG.ORDPG AND VLO.VALOR > 0 AND UPPER(VLF.EXTRA) = 'S' AND "
                 "VLF.BALCO NOT LIKE '3211%' AND UPPER(VLO.CHEQN) NOT LIKE '%DESCON%'), 0) AS VLOP";
        else
            q << "COALESCE((SELECT SUM(VLO.VALOR + COALESCE(VLO.DESCO, 0)) FROM RATEIO_PAGAMENTO VLO "
                 "WHERE VLO.ORDPG = PAGORIG.ORDPG AND VLO.PKEMP = "
              << (pai ? LiteralSql("EMP.PKEMPA") : LiteralSql("RATPAG.PKEMP"))
              << " AND VLO.VALOR > 0 AND UPPER(VLO.CHEQN) NOT LIKE '%DESCON%'), 0) AS VLOP";
    }
    if (v.porParcela) {
        q << " FROM " << RateiosDoMes(ctx, false, "", FiltroDescontos::Nenhum) << empenho(p);
        if (pai)
            q << ordemAnterior(p) << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF " << condicoes(p, v);
        else
            q << "INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG INNER JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF "
              << ordemAnterior(p) << condicoes(p, v)
              << (p == Parte::Orcamentaria ? LiteralSql("") : LiteralSql("AND PAG.VALOR < 0 "));
        q << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 "
          << kSomaNegativa;
        return q;
    }
    Consulta encontrados;
    q << origem(p, Leitura::Anulacoes, ctx, encontrados);
    if (pai)
        q << "LEFT JOIN DESPES PAI ON PAI.PKEMP = EMP.PKEMPA LEFT JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF "
          << condicoes(p, v) << encontrados << "AND PAI.PKEMP IS NOT NULL AND FORN.CODIF IS NOT NULL ";
    else
        q << "LEFT JOIN DESFOR FORN ON FORN.CODIF = PAG.CODIF " << condicoes(p, v) << "AND PAG.VALOR < 0 "
          << encontrados << "AND FORN.CODIF IS NOT NULL ";
    q << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26";
    return q;
}

// The liquidations each annulment released. Per annulment, a return
// releases its own commitment's liquidation (not for extra-budgetary
// orders); per parcel, the rows of the part on the parent commitment carry
// their own commitment and the liquidation of the parent commitment's first
// parcel.
Consulta liquidacoes(Parte p, const ContextoExecucao& ctx, const VarianteAOP& v) {
    const bool pai = p == Parte::EmpenhoPai;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, RATPAG.EMPRESA, ";
    if (v.porParcela)
        q << "RATPAG.PKEMP";
    else
        q << empenhoDetalhe(p) << " AS PKEMP";
    q << ", RATPAG.NUMSUB, " << classificacao(p, v) << numeroEmpenho(p)
      << "PAGORIG.ORDPGSEQ AS NROOP, RATPAG.DTLAN AS DTANULACAO, " << anulacaoDaLinha(p)
      << " AS NRANULACAOOP, LIQ.NUMSUB AS NRLIQUIDACAO, LIQ.DATAE AS DTLIQUIDACAO, ";
    if (v.valoresPagos)
        q << "SUM(RATPAG.VALOR * -1) AS VLVINCULOADOOP";
    else
        q << (pai ? LiteralSql("LIQ.VADEM") : LiteralSql("PARC.VADEM")) << " * -1 AS VLVINCULOADOOP";
    if (v.porParcela) {
        q << " FROM " << RateiosDoMes(ctx, false, "", FiltroDescontos::Nenhum) << empenho(p) << ordemAnterior(p)
          << (pai ? LiteralSql("INNER JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARCORIG.PKEMP AND LIQ.NUMSUB = PARCORIG.NUMLIQ ")
                  : LiteralSql("INNER JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "))
          << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF " << condicoes(p, v)
          << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 " << kSomaNegativa;
        return q;
    }
    Consulta encontrados;
    q << origem(p, Leitura::Liquidacoes, ctx, encontrados)
      << (pai ? LiteralSql("LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = EMP.PKEMP AND LIQ.NUMSUB = 1 ")
              : LiteralSql("LEFT JOIN VIEWLIQ LIQ ON LIQ.PKEMP = PARC.PKEMP AND LIQ.NUMSUB = PARC.NUMLIQ "))
      << condicoes(p, v) << encontrados
      << "AND LIQ.PKEMP IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19";
    return q;
}

// The coded bank account CTA (detail CTADET, unit UNOCTA), from
// CODUNIDADEFINANCEIRO to TIPOCONTA.
Consulta contaBancaria() {
    Consulta q("CAST(UNOCTA.CODAUDESP AS INTEGER) AS CODUNIDADEFINANCEIRO, ");
    q << GetCaseBancoCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("BANCO")) << ", "
      << GetCaseAgenciaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("AGENCIA")) << ", "
      << GetCaseContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("CONTA")) << ", "
      << GetCaseDigitoContaCTB(QStringLiteral("CTA"), QStringLiteral("CTADET"), QStringLiteral("DVCONTA")) << ", "
      << GetCaseTipoContaCTB(QStringLiteral("CTADET"), QStringLiteral("TIPOCONTA")) << ", ";
    return q;
}
// The kind of document (the order's bank list `bordero`, else the document
// kind TDF).
Consulta tipoDocumento(const Consulta& bordero) {
    Consulta q("CASE WHEN ");
    q << bordero
      << " = 'S' THEN '04' WHEN UPPER(TDF.DESCR) LIKE '%CHEQUE%' THEN '01' WHEN UPPER(TDF.DESCR) LIKE '%DOC%' THEN "
         "'02' WHEN UPPER(TDF.DESCR) LIKE '%TED%' THEN '03' WHEN UPPER(TDF.DESCR) LIKE '%DINHEIRO%' THEN '05' "
         "WHEN UPPER(TDF.DESCR) LIKE '%TRANSFERÊNCIA%' THEN '03' ELSE '99' END AS TIPODOCUMENTO, ";
    return q;
}
// The source's parts, its code and the document's value (filled in by the
// writer) of the documents per parcel.
constexpr LiteralSql kFonteEValores =
    "CTADET.FONGRUPO, CTADET.FONCODIGO, CTADET.VINGRUPO, CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS "
    "FONTERECURSO, CAST(NULL AS NUMERIC(15,2)) AS VLDOCUMENTO, ";
constexpr LiteralSql kAgrupamentoDocumentos =
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, "
    "29 ";

// The number of the part, so that the rows of one document come in the order
// of their parts.
LiteralSql numeroDaParte(Parte p) {
    switch (p) {
    case Parte::Orcamentaria: return "0";
    case Parte::EmpenhoPai: return "1";
    case Parte::Restos: return "2";
    case Parte::Extra: break;
    }
    return "3";
}

// The bank documents each annulment reversed, per source of funds. A return
// reverses the document that paid the parent commitment on the earlier
// order, into the account of the commitment's credit order.
//
// Per annulment (the rows of records 12 and 13 both come from this one
// result): no condition on the amount, the writer keeps what was reversed
// (SOMARATEIOS below zero) per document for record 12 and per source for
// record 13; PARTE numbers the part.
//
// Per parcel: per annulment order, commitment and parcel, bank account,
// document and source of funds, each group that annuls.
Consulta documentos(Parte p, const ContextoExecucao& ctx, const VarianteAOP& v) {
    const bool pai = p == Parte::EmpenhoPai;
    Consulta q("SELECT ");
    q << ordemDaLinha(p) << " AS ORDPG, RATPAG.EMPRESA, ";
    if (v.porParcela)
        q << "RATPAG.PKEMP, RATPAG.NUMSUB, ";
    else
        q << empenhoDetalhe(p) << " AS PKEMP, ";
    q << classificacao(p, v) << numeroEmpenho(p) << "PAGORIG.ORDPGSEQ AS NROOP, "
      << (v.porParcela ? LiteralSql("CAST(RATPAG.DTLAN AS DATE)") : LiteralSql("RATPAG.DTLAN"))
      << " AS DTANULACAO, " << anulacaoDaLinha(p) << " AS NRANULACAOOP, " << contaBancaria();
    if (pai && v.porParcela)
        // (the parent commitment through the grouped RATPAG.PKEMP)
        q << "(SELECT FIRST 1 DOC.CHEQN FROM RATEIO_PAGAMENTO DOC WHERE DOC.ORDPG = PAGORIG.ORDPG AND "
             "DOC.PKEMP = (SELECT PAI.PKEMPA FROM DESPES PAI WHERE PAI.PKEMP = RATPAG.PKEMP) AND DOC.VALOR > 0 AND "
             "DOC.CHEQN NOT LIKE '%DEVOLVE%' AND DOC.CHEQN NOT LIKE '%DESCON%' ORDER BY DOC.ID)";
    else if (pai)
        q << "(SELECT FIRST 1 DOC.CHEQN FROM RATEIO_PAGAMENTO DOC WHERE DOC.ORDPG = PAGORIG.ORDPG AND "
             "DOC.PKEMP = EMP.PKEMPA AND DOC.VALOR > 0 AND DOC.CHEQN NOT LIKE '%DEVOLVE%' AND "
             "DOC.CHEQN NOT LIKE '%DESCON%' ORDER BY DOC.ID)";
    else
        q << "RATPAG.CHEQN";
    q << " AS NRDOCUMENTO, " << tipoDocumento(marca(v, "PAGORIG.BORDERO")) << "CAST(PAGORIG.DTPAG AS DATE) AS DTEMISSAO, ";
    if (v.porParcela) {
        q << kFonteEValores << "SUM(RATPAG.VALOR * -1) AS VLANULADO FROM "
          << RateiosDoMes(ctx, true, "", FiltroDescontos::ComoEscrito) << empenho(p);
        if (pai)
            q << "INNER JOIN ORDCRE ON ORDCRE.ORDCRE = EMP.ORDCRE INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = "
                 "ORDCRE.CONTA AND CTADET.CONTAD = ORDCRE.CONTAD "
              << ordemAnterior(p, true) << "INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF ";
        else
            q << "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND CTADET.CONTAD = RATPAG.CONTAD "
              << ordemAnterior(p)
              << (p == Parte::Orcamentaria ? LiteralSql("INNER JOIN DESFOR FORN ON FORN.CODIF = EMP.CODIF ")
                                           : LiteralSql("INNER JOIN ORDPAG PAG ON PAG.ORDPG = RATPAG.ORDPG INNER JOIN "
                                                        "DESFOR FORN ON FORN.CODIF = PAG.CODIF "));
        q << "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = "
             "CTA.CODLOCC LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN "
          << condicoes(p, v) << kAgrupamentoDocumentos << kSomaNegativa;
        return q;
    }
    q << "CTADET.FONGRUPO || CTADET.FONCODIGO || CTADET.VINGRUPO AS FONTERECURSO, ";
    // The whole document reversed in the month, in the entity (for returns,
    // every return of the month: summed once per entity below).
    if (pai)
        q << "MAX(DEV.VLDOCUMENTO)";  // one row per entity
    else
        q << "(SELECT SUM(VLD.VALOR) * -1 FROM RATEIO_PAGAMENTO VLD WHERE VLD.EMPRESA = RATPAG.EMPRESA AND "
             "VLD.CHEQN = RATPAG.CHEQN AND VLD.VALOR < 0 AND VLD.DTLAN BETWEEN "
          << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << ")";
    Consulta encontrados;
    q << " AS VLDOCUMENTO, SUM(RATPAG.VALOR * -1) AS VLANULADO, SUM(RATPAG.VALOR) AS SOMARATEIOS, " << numeroDaParte(p)
      << " AS PARTE" << origem(p, Leitura::Documentos, ctx, encontrados)
      << (pai ? LiteralSql("LEFT JOIN ORDCRE ON ORDCRE.ORDCRE = EMP.ORDCRE LEFT JOIN DESCON_DETALHE CTADET ON "
                           "CTADET.CONTA = ORDCRE.CONTA AND CTADET.CONTAD = ORDCRE.CONTAD ")
              : LiteralSql("LEFT JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = RATPAG.CONTA AND "
                           "CTADET.CONTAD = RATPAG.CONTAD "))
      << "LEFT JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA LEFT JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = CTA.CODLOCC "
         "LEFT JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = RATPAG.TIPODOCFINAN ";
    if (pai)
        encontrados << "AND ORDCRE.ORDCRE IS NOT NULL ";
    encontrados << "AND CTADET.CONTA IS NOT NULL AND CTA.CONTA IS NOT NULL ";
    // Every return row is itself one of its entity's returns of the month, so
    // the entity always has its sum.
    if (pai)
        q << "INNER JOIN (SELECT VLD.EMPRESA, SUM(VLD.VALOR) * -1 AS VLDOCUMENTO FROM RATEIO_PAGAMENTO VLD WHERE "
             "UPPER(VLD.CHEQN) LIKE '%DEVOLVE%' AND VLD.VALOR < 0 AND VLD.DTLAN BETWEEN "
          << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
          << " GROUP BY VLD.EMPRESA) DEV ON DEV.EMPRESA = RATPAG.EMPRESA ";
    q << condicoes(p, v) << encontrados
      << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25";
    return q;
}

// ---- what the writer reads besides the parts ----

// Per annulment. The columns of a document's row: ORDPG to DTEMISSAO (the document),
// FONTERECURSO, then the amounts and the writer's own columns.
constexpr int kColunasDocumento = 24;

// Records 12 and 13 out of the documents per source of funds (ordered by the
// document's order, its part, the rest of the document and the source):
// record 12 is one row per document, VLANULADO summed over its sources, where
// the document's sum is below zero; record 13 each source whose own sum is
// below zero, by document order then source.
std::pair<quarv::db::DataSet, quarv::db::DataSet> documentosEFontes(const quarv::db::DataSet& porFonte) {
    using quarv::db::compareValues;
    using quarv::db::Value;
    const int vlDocumento = posicaoColuna(porFonte, "VLDOCUMENTO");
    const int vlAnulado = posicaoColuna(porFonte, "VLANULADO");
    const int soma = posicaoColuna(porFonte, "SOMARATEIOS");
    const int parte = posicaoColuna(porFonte, "PARTE");
    const int fonte = posicaoColuna(porFonte, "FONTERECURSO");
    if (fonte != kColunasDocumento || posicaoColuna(porFonte, "DTEMISSAO") != kColunasDocumento - 1)
        throw ErroGeracao(QStringLiteral("AOP: colunas dos documentos fora da ordem esperada."));
    auto negativo = [](const Value& v) { return !quarv::db::isNull(v) && decimalDe(v).isNegative(); };
    // SUM as the database adds: NULLs left out, NULL when all are.
    auto somar = [](Value& total, const Value& v) {
        if (quarv::db::isNull(v))
            return;
        total = quarv::db::isNull(total) ? v : Value(decimalDe(total) + decimalDe(v));
    };
    auto mesmas = [](const std::vector<Value>& a, const std::vector<Value>& b, const std::vector<int>& colunas) {
        for (int c : colunas)
            if (compareValues(a[std::size_t(c)], b[std::size_t(c)]) != 0)
                return false;
        return true;
    };

    std::vector<quarv::db::FieldDef> campos12;
    for (int c = 0; c < kColunasDocumento; ++c)
        campos12.push_back(porFonte.fieldDef(c));
    campos12.push_back(porFonte.fieldDef(vlDocumento));
    campos12.push_back(porFonte.fieldDef(vlAnulado));
    std::vector<quarv::db::FieldDef> campos13;
    for (int c = 0; c < porFonte.fieldCount(); ++c)
        campos13.push_back(porFonte.fieldDef(c));

    std::vector<std::vector<Value>> linhas12, linhas13;
    const int n = porFonte.physicalRowCount();
    for (int i = 0; i < n;) {
        // One document: its sources are adjacent.
        const auto& primeira = porFonte.physicalRow(i);
        Value anulado, total;
        int j = i;
        for (; j < n; ++j) {
            const auto& l = porFonte.physicalRow(j);
            if (j > i) {
                bool igual = compareValues(l[std::size_t(parte)], primeira[std::size_t(parte)]) == 0;
                for (int c = 0; igual && c < kColunasDocumento; ++c)
                    igual = compareValues(l[std::size_t(c)], primeira[std::size_t(c)]) == 0;
                if (!igual)
                    break;
            }
            somar(anulado, l[std::size_t(vlAnulado)]);
            somar(total, l[std::size_t(soma)]);
            if (negativo(l[std::size_t(soma)]))
                linhas13.push_back(l);
        }
        if (negativo(total)) {
            std::vector<Value> l(primeira.begin(), primeira.begin() + kColunasDocumento);
            l.push_back(primeira[std::size_t(vlDocumento)]);
            l.push_back(anulado);
            linhas12.push_back(std::move(l));
        }
        i = j;
    }
    // Record 13 by ORDPG, PKEMP, NRDOCUMENTO, DTEMISSAO, then the source.
    const std::vector<int> ordem{0, 2, 21, 23};
    for (std::size_t i = 0; i < linhas13.size();) {
        std::size_t j = i + 1;
        while (j < linhas13.size() && mesmas(linhas13[j], linhas13[i], ordem))
            ++j;
        std::stable_sort(linhas13.begin() + std::ptrdiff_t(i),
                         linhas13.begin() + std::ptrdiff_t(j),
                         [fonte](const auto& a, const auto& b) {
                             return compareValues(a[std::size_t(fonte)], b[std::size_t(fonte)]) < 0;
                         });
        i = j;
    }
    return {quarv::db::DataSet(std::move(campos12), std::move(linhas12)),
            quarv::db::DataSet(std::move(campos13), std::move(linhas13))};
}

// Per parcel. The documents (records 12 and 13) of the orders annulled
// wholly in withholdings (nothing paid back, a negative amount withheld): the
// cheques CHQ of the annulment order OP, per parcel DE of the order; the
// earlier order N is the one that paid the parcel DE annuls.
Consulta documentosCheque(const ContextoExecucao& ctx, const VarianteAOP& v) {
    Consulta q("SELECT OP.ORDPG, FIC.EMPRESA, EMP.PKEMP, DE.NUMSUB, ");
    q << classificacao(Parte::Orcamentaria, v)
      << "EMP.NEMPG AS NROEMPENHO, N.ORDPGSEQ AS NROOP, CAST(CHQ.DTLAN AS DATE) AS DTANULACAO, OP.ORDPGSEQ AS "
         "NRANULACAOOP, "
      << contaBancaria() << "CHQ.CHEQN AS NRDOCUMENTO, " << tipoDocumento(marca(v, "F.BORDERO"))
      << "CAST(CHQ.DTLAN AS DATE) AS DTEMISSAO, " << kFonteEValores
      << "SUM(CHQ.VALOR * -1) AS VLANULADO FROM CHEQORD CHQ INNER JOIN ORDPAG OP ON OP.ORDPG = CHQ.ORDPG "
         "INNER JOIN SUBORD SU ON SU.ORDPG = OP.ORDPG INNER JOIN DESSUB DE ON DE.PKEMP = SU.PKEMP AND DE.NUMSUB = "
         "SU.NUMSUB INNER JOIN DESPES EMP ON EMP.PKEMP = DE.PKEMP INNER JOIN DESDIS FIC ON FIC.FICHA = EMP.FICHA "
         "INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = FIC.EMPRESA INNER JOIN TABUNIDADE UNO ON UNO.CODLO = FIC.CODLO "
         "INNER JOIN ORDPAG F ON F.ORDPG = OP.ORDPG INNER JOIN DESFOR FORN ON FORN.CODIF = F.CODIF "
         "INNER JOIN DESCON_DETALHE CTADET ON CTADET.CONTA = CHQ.CONTA AND CTADET.CONTAD = CHQ.CONTAD "
         "INNER JOIN DESCON CTA ON CTA.CONTA = CTADET.CONTA INNER JOIN TABUNIDADE UNOCTA ON UNOCTA.CODLO = "
         "CTA.CODLOCC INNER JOIN TIPO_DOC_FINANCEIRO TDF ON TDF.CODIGO = CHQ.TIPODOCFINAN "
         "INNER JOIN SUBORD SA ON SA.PKEMP = DE.PKEMP AND SA.NUMSUB = DE.NUMSUBA INNER JOIN ORDPAG N ON N.ORDPG = "
         "SA.ORDPG WHERE FIC.EXTRA = 'N' AND COALESCE(CHQ.CHEQN, '0') NOT LIKE '%DESCON%' AND FIC.EMPRESA ";
    q << emLista(ctx.entidades) << " AND OP.DTPAG BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << " AND OP.COMP = 'S' AND CAST(DE.VADEM AS NUMERIC(14,2)) < 0 AND CAST(CHQ.VALOR AS NUMERIC(14,2)) = 0 AND "
         "CAST(OP.VALOR AS NUMERIC(14,2)) = 0 AND CAST(OP.DESCO AS NUMERIC(14,2)) < 0 "
      << kAgrupamentoDocumentos;
    return q;
}

// What each earlier order paid to each commitment (its positive rows), for the
// commitments of the month's annulments and their parents.
Consulta valoresAnteriores(const ContextoExecucao& ctx) {
    Consulta q("SELECT Z.PKEMP, Z.ORDPG, SUM(Z.VALOR) AS VALOR FROM (SELECT R.PKEMP FROM RATEIO_PAGAMENTO R WHERE "
               "R.VALOR < 0 AND R.EMPRESA ");
    q << emLista(ctx.entidades) << " AND R.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << " UNION SELECT E.PKEMPA FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE R.VALOR < 0 "
         "AND E.PKEMPA IS NOT NULL AND R.EMPRESA "
      << emLista(ctx.entidades) << " AND R.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << ") K INNER JOIN RATEIO_PAGAMENTO Z ON Z.PKEMP = K.PKEMP WHERE Z.VALOR > 0 GROUP BY 1, 2";
    return q;
}

// The documents of the month's annulments: minus the sum of the month's
// non-positive rows of each document and commitment.
Consulta documentosDoMes(const ContextoExecucao& ctx) {
    Consulta q("SELECT A.CHEQN AS NRDOCUMENTO, A.PKEMP, SUM(A.VALOR) * -1 AS VLRDOCUMENTO FROM RATEIO_PAGAMENTO A "
               "INNER JOIN ORDPAG B ON B.ORDPG = A.ORDPG INNER JOIN DESPES C ON C.PKEMP = A.PKEMP INNER JOIN DESDIS D "
               "ON D.FICHA = C.FICHA WHERE A.VALOR <= 0 AND A.DTLAN BETWEEN ");
    q << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes()) << " AND A.EMPRESA " << emLista(ctx.entidades)
      << " GROUP BY 1, 2";
    return q;
}
// A document that no annulment of the month carries: the cheque orders of
// the exercise's earlier months, per document and commitment of their orders.
Consulta documentosDeChequesAnteriores(const ContextoExecucao& ctx) {
    Consulta q("SELECT A.CHEQN AS NRDOCUMENTO, D.PKEMP, SUM(A.VALOR) * -1 AS VLRDOCUMENTO FROM CHEQORD A "
               "INNER JOIN ORDPAG B ON B.ORDPG = A.ORDPG INNER JOIN SUBORD C ON C.ORDPG = B.ORDPG INNER JOIN DESPES D "
               "ON D.PKEMP = C.PKEMP INNER JOIN DESDIS E ON E.FICHA = D.FICHA WHERE A.VALOR >= 0 AND A.DTLAN BETWEEN ");
    q << valor(ctx.inicioExercicio()) << " AND " << valor(ctx.inicioMes().addDays(-1)) << " AND E.EMPRESA "
      << emLista(ctx.entidades) << " GROUP BY 1, 2";
    return q;
}

QStringList nomes(std::initializer_list<const char*> cs) {
    QStringList r;
    for (const char* c : cs)
        r.append(QString::fromLatin1(c));
    return r;
}

// ---- the lines below each annulment ----
//
// Each form opens its queries when it is made (after the master), stores the
// annulment's number where the form says, gives the master row to write and
// writes the lines below it.

// One annulment per order, commitment and date: its liquidations (11), then
// its documents (12) each with its sources (13), then its retentions (14),
// all found by the annulment's order, its detail commitment and date.
class PorAnulacao {
public:
    PorAnulacao(TDmArqs_2019& g, const VarianteAOP& v, const quarv::db::DataSet& mestre)
        : m_g(g), m_liqs(abrirLiquidacoes(g, v)), m_docsEFontes(documentosEFontes(abrirDocumentos(g, v))),
          m_rets(g.Abrir(RetencoesAnuladas(g.contexto(), v.elementoAnterior))),
          m_liqPorAnulacao(m_liqs, nomes({"ORDPG", "PKEMP", "DTANULACAO"})),
          m_docPorAnulacao(docs(), nomes({"ORDPG", "PKEMP", "DTANULACAO"})),
          m_retPorOrdem(m_rets, nomes({"ORDPG", "PKEMP"})),
          m_fontePorDocumento(fontes(), kPorDocumento, IndiceChave::Nulos::IguaisEntreSi), m_r11(kAOP11, m_liqs),
          m_r12(kAOP12, docs()), m_r13(kAOP13, fontes()), m_r14(kAOP14, m_rets),
          m_ordpg(posicaoColuna(mestre, "ORDPG")), m_pkemp(posicaoColuna(mestre, "PKEMP")),
          m_dtAnulacao(posicaoColuna(mestre, "DTANULACAO")), m_tpem(posicaoColuna(mestre, "TPEM")),
          m_pkempDetalhe(posicaoColuna(mestre, "PKEMPDETALHE")) {
        for (const QString& c : kPorDocumento)
            m_chaveDoc.push_back(posicaoColuna(docs(), c.toLatin1().constData()));
    }

    // Every commitment of an extra-budgetary annulment order on
    // extra-budgetary sheets; the commitment of a budget annulment other than
    // of an addition or a return.
    void numerar(const Linha& anl, int nran, bool extra, std::vector<Consulta>& numeracao) const {
        const QString tipo = texto(anl[m_tpem]);
        const bool aditivo = tipo == QLatin1String("AD") || tipo == QLatin1String("DA");
        if (extra) {
            Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
            u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[m_ordpg])
              << " AND PKEMP IN (SELECT X.PKEMP FROM RATEIO_PAGAMENTO X INNER JOIN DESPES XE ON XE.PKEMP = X.PKEMP "
                 "INNER JOIN DESDIS XF ON XF.FICHA = XE.FICHA WHERE X.ORDPG = "
              << valor(anl[m_ordpg]) << " AND X.DTLAN = " << valor(anl[m_dtAnulacao])
              << " AND X.VALOR < 0 AND UPPER(XF.EXTRA) = 'S' AND XF.BALCO NOT LIKE '3211%')";
            numeracao.push_back(std::move(u));
        } else if (!aditivo) {
            Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
            u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[m_ordpg]) << " AND PKEMP = "
              << valor(anl[m_pkemp]);
            numeracao.push_back(std::move(u));
        }
    }

    const Linha& anulacao(const Linha& anl) { return anl; }

    void gravar(const Linha& anl, const Value& numero, bool extra) {
        MotorArquivos& motor = m_g.motor();
        const Value& chaveEmpenho = anl[m_pkempDetalhe];
        if (!extra)
            for (int i : m_liqPorAnulacao.linhas({anl[m_ordpg], chaveEmpenho, anl[m_dtAnulacao]}))
                motor.grava(m_r11, m_liqs.physicalRow(i), {numero});
        for (int i : m_docPorAnulacao.linhas({anl[m_ordpg], chaveEmpenho, anl[m_dtAnulacao]})) {
            const auto& doc = docs().physicalRow(i);
            motor.grava(m_r12, doc, {numero});
            std::vector<Value> chave;
            for (int c : m_chaveDoc)
                chave.push_back(doc[std::size_t(c)]);
            for (int j : m_fontePorDocumento.linhas(chave))
                motor.grava(m_r13, fontes().physicalRow(j), {numero});
        }
        if (!extra)
            for (int i : m_retPorOrdem.linhas({anl[m_ordpg], chaveEmpenho}))
                motor.grava(m_r14, m_rets.physicalRow(i), {numero});
    }

private:
    static quarv::db::DataSet abrirLiquidacoes(TDmArqs_2019& g, const VarianteAOP& v) {
        return abrirPartes(g, cadaParte(kTodas, [&](Parte p) { return liquidacoes(p, g.contexto(), v); }),
                           " ORDER BY 1, 3, 4, 17");
    }
    static quarv::db::DataSet abrirDocumentos(TDmArqs_2019& g, const VarianteAOP& v) {
        return abrirPartes(g, cadaParte(kTodas, [&](Parte p) { return documentos(p, g.contexto(), v); }),
                           " ORDER BY 1, 3, 22, 24, 29, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
                           "20, 21, 23, 25");
    }
    const quarv::db::DataSet& docs() const { return m_docsEFontes.first; }
    const quarv::db::DataSet& fontes() const { return m_docsEFontes.second; }

    inline static const QStringList kPorDocumento =
        nomes({"ORDPG", "PKEMP", "DTANULACAO", "BANCO", "AGENCIA", "CONTA", "DVCONTA", "TIPOCONTA", "NRDOCUMENTO",
               "DTEMISSAO"});
    TDmArqs_2019& m_g;
    const quarv::db::DataSet m_liqs;
    const std::pair<quarv::db::DataSet, quarv::db::DataSet> m_docsEFontes;
    const quarv::db::DataSet m_rets;
    const IndiceChave m_liqPorAnulacao, m_docPorAnulacao, m_retPorOrdem, m_fontePorDocumento;
    const RegistroVinculado m_r11, m_r12, m_r13, m_r14;
    const int m_ordpg, m_pkemp, m_dtAnulacao, m_tpem, m_pkempDetalhe;
    std::vector<int> m_chaveDoc;
};

// One annulment per annulled parcel: below it, liquidation by liquidation,
// the liquidation (11, none for an extra-budgetary one, whose commitment
// number is 0), then for each bank document it reversed the document (12,
// its number and value those of the month's annulments or of the earlier
// cheque orders) and its source of funds (13), then its reversed retentions
// (14, not for extra-budgetary orders).
class PorParcela {
public:
    PorParcela(TDmArqs_2019& g, const VarianteAOP& v, const quarv::db::DataSet& mestre)
        : m_g(g), m_liqs(abrirLiquidacoes(g, v)), m_docs(abrirDocumentos(g, v)),
          m_rets(g.Abrir(RetencoesAnuladas(g.contexto(), v.elementoAnterior))),
          m_anteriores(g.Abrir(valoresAnteriores(g.contexto()))), m_docsMes(g.Abrir(documentosDoMes(g.contexto()))),
          m_docsCheque(g.Abrir(documentosDeChequesAnteriores(g.contexto()))),
          m_liqPorAnulacao(m_liqs, nomes({"ORDPG", "PKEMP"})),
          m_docPorLiquidacao(m_docs, nomes({"ORDPG", "PKEMP", "NUMSUB"})),
          m_retPorLiquidacao(m_rets, nomes({"ORDPG", "PKEMP", "NUMSUB"})),
          m_valorAnterior(m_anteriores, nomes({"PKEMP", "ORDPG"})),
          m_documentoDoMes(m_docsMes, nomes({"NRDOCUMENTO"})),
          m_documentoDoMesPorEmpenho(m_docsMes, nomes({"NRDOCUMENTO", "PKEMP"})),
          m_documentoDeChequePorEmpenho(m_docsCheque, nomes({"NRDOCUMENTO", "PKEMP"})), m_r11(kAOP11, m_liqs),
          m_r12(kAOP12, m_docs), m_r13(kAOP13, m_docs), m_r14(kAOP14, m_rets),
          m_ordpg(posicaoColuna(mestre, "ORDPG")), m_ordpgAnt(posicaoColuna(mestre, "ORDPG_ANT")),
          m_pkemp(posicaoColuna(mestre, "PKEMP")), m_numsuba(posicaoColuna(mestre, "NUMSUBA")),
          m_vlOp(posicaoColuna(mestre, "VLOP")), m_liqOrdpg(posicaoColuna(m_liqs, "ORDPG")),
          m_liqPkemp(posicaoColuna(m_liqs, "PKEMP")), m_liqNumsub(posicaoColuna(m_liqs, "NUMSUB")),
          m_liqEmpenho(posicaoColuna(m_liqs, "NROEMPENHO")), m_docPkemp(posicaoColuna(m_docs, "PKEMP")),
          m_docNumero(posicaoColuna(m_docs, "NRDOCUMENTO")), m_docValor(posicaoColuna(m_docs, "VLDOCUMENTO")),
          m_valorPago(posicaoColuna(m_anteriores, "VALOR")),
          m_docMesNumero(posicaoColuna(m_docsMes, "NRDOCUMENTO")),
          m_docMesValor(posicaoColuna(m_docsMes, "VLRDOCUMENTO")),
          m_docChequeNumero(posicaoColuna(m_docsCheque, "NRDOCUMENTO")),
          m_docChequeValor(posicaoColuna(m_docsCheque, "VLRDOCUMENTO")) {}

    // An annulment of a parcel (not of the part on the parent commitment)
    // keeps its number.
    void numerar(const Linha& anl, int nran, bool, std::vector<Consulta>& numeracao) const {
        if (texto(anl[m_numsuba]).toLongLong() == 0)
            return;
        Consulta u("UPDATE SUBORD SET ORDPGTCE = ");
        u << valor(QString::number(nran)) << " WHERE ORDPG = " << valor(anl[m_ordpg]) << " AND PKEMP = "
          << valor(anl[m_pkemp]);
        numeracao.push_back(std::move(u));
    }

    // The master row with VLOP: what the earlier order paid to the commitment.
    const Linha& anulacao(const Linha& anl) {
        m_linha10 = anl;
        const auto& pago = m_valorAnterior.linhas({anl[m_pkemp], anl[m_ordpgAnt]});
        m_linha10[std::size_t(m_vlOp)] =
            pago.empty() ? m_nulo : m_anteriores.physicalRow(pago.front())[std::size_t(m_valorPago)];
        return m_linha10;
    }

    void gravar(const Linha& anl, const Value& numero, bool extra) {
        MotorArquivos& motor = m_g.motor();
        for (int i : m_liqPorAnulacao.linhas({anl[m_ordpg], anl[m_pkemp]})) {
            const auto& liq = m_liqs.physicalRow(i);
            if (texto(liq[std::size_t(m_liqEmpenho)]).toLongLong() != 0)
                motor.grava(m_r11, liq, {numero});
            const std::vector<Value> chave{liq[std::size_t(m_liqOrdpg)], liq[std::size_t(m_liqPkemp)],
                                           liq[std::size_t(m_liqNumsub)]};
            for (int j : m_docPorLiquidacao.linhas(chave)) {
                // The document's number and value: of the month's annulments
                // when any carries it, else of the earlier cheque orders; none
                // for another commitment.
                const auto& doc = m_docs.physicalRow(j);
                const Value& numeroDoc = doc[std::size_t(m_docNumero)];
                const Value& empenhoDoc = doc[std::size_t(m_docPkemp)];
                const bool doMes = !m_documentoDoMes.linhas({numeroDoc}).empty();
                const auto& achados = doMes ? m_documentoDoMesPorEmpenho.linhas({numeroDoc, empenhoDoc})
                                            : m_documentoDeChequePorEmpenho.linhas({numeroDoc, empenhoDoc});
                m_linha12 = doc;
                if (achados.empty()) {
                    m_linha12[std::size_t(m_docNumero)] = m_nulo;
                    m_linha12[std::size_t(m_docValor)] = m_nulo;
                } else {
                    const auto& achado = (doMes ? m_docsMes : m_docsCheque).physicalRow(achados.front());
                    m_linha12[std::size_t(m_docNumero)] = achado[std::size_t(doMes ? m_docMesNumero : m_docChequeNumero)];
                    m_linha12[std::size_t(m_docValor)] = achado[std::size_t(doMes ? m_docMesValor : m_docChequeValor)];
                }
                motor.grava(m_r12, m_linha12, {numero});
                motor.grava(m_r13, doc, {numero});
            }
            if (!extra)
                for (int k : m_retPorLiquidacao.linhas(chave))
                    motor.grava(m_r14, m_rets.physicalRow(k), {numero});
        }
    }

private:
    static quarv::db::DataSet abrirLiquidacoes(TDmArqs_2019& g, const VarianteAOP& v) {
        return abrirPartes(g,
                           cadaParte({Parte::Orcamentaria, Parte::Extra, Parte::EmpenhoPai, Parte::Restos},
                                     [&](Parte p) { return liquidacoes(p, g.contexto(), v); }),
                           " ORDER BY 1, 3, 4, 17, 18");
    }
    // The budget part, the documents of the orders annulled wholly in
    // withholdings, then the other parts.
    static quarv::db::DataSet abrirDocumentos(TDmArqs_2019& g, const VarianteAOP& v) {
        std::vector<Consulta> qs;
        qs.push_back(documentos(Parte::Orcamentaria, g.contexto(), v));
        qs.push_back(documentosCheque(g.contexto(), v));
        for (Parte p : {Parte::EmpenhoPai, Parte::Restos, Parte::Extra})
            qs.push_back(documentos(p, g.contexto(), v));
        return abrirPartes(g, std::move(qs), " ORDER BY 1, 3, 4, 18, 19, 20, 21, 22, 23, 25, 29");
    }

    TDmArqs_2019& m_g;
    const quarv::db::DataSet m_liqs, m_docs, m_rets, m_anteriores, m_docsMes, m_docsCheque;
    const IndiceChave m_liqPorAnulacao, m_docPorLiquidacao, m_retPorLiquidacao, m_valorAnterior, m_documentoDoMes,
        m_documentoDoMesPorEmpenho, m_documentoDeChequePorEmpenho;
    const RegistroVinculado m_r11, m_r12, m_r13, m_r14;
    const int m_ordpg, m_ordpgAnt, m_pkemp, m_numsuba, m_vlOp, m_liqOrdpg, m_liqPkemp, m_liqNumsub, m_liqEmpenho,
        m_docPkemp, m_docNumero, m_docValor, m_valorPago, m_docMesNumero, m_docMesValor, m_docChequeNumero,
        m_docChequeValor;
    const Value m_nulo = quarv::db::Null{};
    Linha m_linha10, m_linha12;
};

// Writes each annulment of the master (numbered 1, 2, ... per earlier order,
// commitment and date, in the file's order) and, below it, its lines in the
// form `forma`; returns the statements that store the numbers.
template <class Forma>
std::vector<Consulta> gravarAnulacoes(TDmArqs_2019& g, const quarv::db::DataSet& mestre, Forma& forma) {
    const RegistroVinculado r10(kAOP10, mestre);
    const int nroOp = posicaoColuna(mestre, "NROOP");
    const int nroEmpenho = posicaoColuna(mestre, "NROEMPENHO");
    const int dtAnulacao = posicaoColuna(mestre, "DTANULACAO");
    const int tipoOp = posicaoColuna(mestre, "TIPOOP");
    const int tipoCredor = posicaoColuna(mestre, "TIPOCREDOR");
    const int nomeCredor = posicaoColuna(mestre, "NOMECREDOR");
    std::vector<Consulta> numeracao;
    QString nrop, nremp, dtAnula;
    int nran = 0;
    for (const auto& anl : Linhas{mestre}) {
        const QString op = texto(anl[nroOp]), emp = texto(anl[nroEmpenho]), dia = texto(anl[dtAnulacao]);
        nran = (op == nrop && emp == nremp && dia == dtAnula) ? nran + 1 : 1;
        nrop = op;
        nremp = emp;
        dtAnula = dia;
        const auto numero = quarv::db::val(std::int64_t(nran));
        const bool extra = texto(anl[tipoOp]) == QLatin1String("9");
        forma.numerar(anl, nran, extra, numeracao);
        const QString credor = TipoCredorAnulacao(g, texto(anl[tipoCredor]), texto(anl[nomeCredor]), op);
        g.motor().grava(r10, forma.anulacao(anl), {numero, quarv::db::val(credor)});
        forma.gravar(anl, numero, extra);
    }
    return numeracao;
}

}  // namespace

void quarv::gen::escreverAOP(TDmArqs_2019& g) {
    escreverAOP(g, VarianteAOP::exercicio2019());
}

void quarv::gen::escreverAOP(TDmArqs_2019& g, const VarianteAOP& v) {
    g.motor().verificaCancelamento();
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "AOP");
    // Every query is read once for the month; the lines below an annulment
    // are found by key. The annulments of one earlier order, commitment and
    // date are adjacent.
    const auto mestre =
        abrirPartes(g, cadaParte(kTodas, [&](Parte p) { return anulacoes(p, g.contexto(), v); }),
                    v.porParcela ? LiteralSql(" ORDER BY 15, 14, 13, 16, 5, 17, 1, 3, 4")
                                 : LiteralSql(" ORDER BY 14, 13, 15, 4, 16, 1, 3"));
    std::vector<Consulta> numeracao;
    if (v.porParcela) {
        PorParcela forma(g, v, mestre);
        numeracao = gravarAnulacoes(g, mestre, forma);
    } else {
        PorAnulacao forma(g, v, mestre);
        numeracao = gravarAnulacoes(g, mestre, forma);
    }
    g.Fechar_Arquivo();
    g.Gravar(numeracao);
}
