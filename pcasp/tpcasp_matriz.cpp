// Information complements of the balance matrix: select items, joins and
// group items per kind, one table for exercise 2018 and one for the others.

#include "pcasp/tpcasp.h"

#include <array>
#include <optional>

namespace {

// The kinds from 1 up select C.CONTA_MATRIZ, so their joins start with this one or repeat its
// text. A is expected to be in the caller's query already.
const char* const kJoinOrgao = " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";

// Texts shared by several kinds.
const char* const kS1 = " C.CONTA_MATRIZ AS PO, ";
// Group texts repeat the select expressions without their aliases. They open with a comma and
// select texts end with one, so they fit after and before the caller's own items. A change to a
// select expression must be made in its group text too.
const char* const kG1 = " ,C.CONTA_MATRIZ ";
// FP is filled only for accounts starting with 1 or 2. The row's own isf wins over the value from
// X: with isf null and X holding 'F' the result is '1', while any other value, or null in both,
// gives '2'. None of the joins here supplies X, so the query must.
const char* const kS2 = " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case "
                        "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP,  ";
const char* const kG2 = " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                        "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END ";
// DC is a constant here and needs no grouping, which is why kind 3 shares kG2 with kind 2.
const char* const kS3 = " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case "
                        "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP, "
                        "'0' DC, ";
const char* const kS4 = " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case "
                        "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP, "
                        "A.FONTE_STN FR, ";
const char* const kG4 = " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                        "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN ";
const char* const kS5 = " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ";
const char* const kG5 = " ,C.CONTA_MATRIZ, A.FONTE_STN ";
// D is the revenue row supplied by the level-dependent joins, so this text is unusable without
// them.
const char* const kS6 = " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, ";
const char* const kG6 = " ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ";
// ND is cut to 8 characters, and the group text cuts it the same way, so codes that differ only
// after the eighth character fall into one group.
const char* const kS7_2018 = " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ "
                             "FROM 1 FOR 8) AS ND, ";
const char* const kG7_2018 = " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) ";
// ND comes straight from A, so this form needs no join to TABCATEC. ES is '1' for 'ED', '2' for
// 'SD' and null for the rest.
const char* const kS7 = " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CASE "
                        "WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, ";
const char* const kG7 = " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED' THEN "
                        "'1' WHEN A.TIPO_MSC = 'SD' THEN '2' END ";
// The constant DC again needs no grouping, so this form can use kG4.
const char* const kS8_2018 = " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case "
                             "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null "
                             "end FP, '0' AS DC, A.FONTE_STN AS FR,  ";
// Here DC depends on the row: '1' for accounts under 21, '1' for those under 22 only when the
// indicator is 'F', and null otherwise. It must therefore be grouped, which kG8 does. The query
// must supply B as well as X.
const char* const kS8 = " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case "
                        "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end FP, "
                        "A.FONTE_STN AS FR,  case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like "
                        "'22%' AND coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end DC, ";
const char* const kG8 = " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                        "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN, case "
                        "when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf, "
                        "X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end ";
// Same items as kS7 plus the document year, which kG9 adds to the grouping.
const char* const kS9 = " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CASE "
                        "WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, A.ANO_DOC AS AI, ";
const char* const kG9 = " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED' THEN "
                        "'1' WHEN A.TIPO_MSC = 'SD' THEN '2' END, A.ANO_DOC ";

// One kind: its select items, joins and group items. A null join marks kind 6,
// whose revenue joins depend on the state's revenue level.
struct ComplementoMatriz {
    const char* s;
    const char* l;
    const char* g;
};
// Recognised by comparing the pointer with null, so kind 0, whose join is an empty text, is not
// mistaken for it.
constexpr const char* kJoinsReceita = nullptr;

// The index is the kind number, so entries must stay in order. This table ends at kind 8.
const std::array<ComplementoMatriz, 9> kMatriz2018 = {{
    /* 0 */ {"", "", ""},
    /* 1 */ {kS1, kJoinOrgao, kG1},
    /* 2 */ {kS2, kJoinOrgao, kG2},
    /* 3 */ {kS3, kJoinOrgao, kG2},
    /* 4 */ {kS4, kJoinOrgao, kG4},
    /* 5 */ {kS5, kJoinOrgao, kG5},
    /* 6 */ {kS6, kJoinsReceita, kG6},
    /* 7 */ {kS7_2018, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC "
                        " LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ",
             kG7_2018},
    /* 8 */ {kS8_2018, kJoinOrgao, kG4},
}};

// Kinds 7 and 8 differ from the 2018 table, and kind 9 exists only here.
const std::array<ComplementoMatriz, 10> kMatrizOutros = {{
    /* 0 */ {"", "", ""},
    /* 1 */ {kS1, kJoinOrgao, kG1},
    /* 2 */ {kS2, kJoinOrgao, kG2},
    /* 3 */ {kS3, kJoinOrgao, kG2},
    /* 4 */ {kS4, kJoinOrgao, kG4},
    /* 5 */ {kS5, kJoinOrgao, kG5},
    /* 6 */ {kS6, kJoinsReceita, kG6},
    /* 7 */ {kS7, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = "
                   "A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ",
             kG7},
    /* 8 */ {kS8, kJoinOrgao, kG8},
    /* 9 */ {kS9, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = "
                   "A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ",
             kG9},
}};

// Revenue joins of kind 6 by the revenue code's level.
struct JoinsReceita {
    // Compared for equality with GetNivelReceita(), so a level not listed has no joins.
    int nivel;
    const char* em2018;
    const char* outros;
};
// Each join pads part of the code with zeros to form the key of RECTAB: 10 characters at level 8,
// then 12, 14 and 16. Outside 2018 a leading 9 is skipped first, so at level 8 "9171801211" gives
// "17180121" and then "1718012100". From level 9 on, the row found is F, and its CODRE_ORIGEM
// leads to D, the alias that kS6 and kG6 read.
const std::array<JoinsReceita, 4> kJoinsReceitaPorNivel = {{
    {8,
     " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00' ",
     " LEFT JOIN RECTAB D ON D.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 8) ||'00' "
     "ELSE substring(A.CODRE from 1 for 8)||'00' END AND D.VALIDO = 'S' "},
    {9,
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 10)||'00' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ",
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 8) "
     "||'0000' ELSE substring(A.CODRE from 1 for 8)||'0000' END AND F.VALIDO = 'S' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {10,
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 12)||'00' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ",
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 12) "
     "||'00' ELSE substring(A.CODRE from 1 for 12)||'00' END AND F.VALIDO = 'S' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {11,
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 14)||'00' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ",
     " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 14) "
     "||'00' ELSE substring(A.CODRE from 1 for 14)||'00' END AND F.VALIDO = 'S' "
     " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
}};

}  // namespace

// Tipo picks the text: "S" for select items, "L" for joins, "G" for group items. Kind 0 returns
// empty texts, which are valid values, whereas an unknown kind or Tipo returns an invalid
// QVariant.
QVariant TPCASP::GetCampos_Matriz(int ContaCorrente, const QString& Tipo) const
{
    const bool em2018 = FExercicio == QLatin1String("2018");
    // The limit follows the chosen table, so kind 9 is refused for 2018 and accepted for other
    // exercises.
    const int quantos = em2018 ? int(kMatriz2018.size()) : int(kMatrizOutros.size());
    if (ContaCorrente < 0 || ContaCorrente >= quantos)
        return QVariant();
    const ComplementoMatriz& c =
        em2018 ? kMatriz2018.at(std::size_t(ContaCorrente)) : kMatrizOutros.at(std::size_t(ContaCorrente));

    const char* l = c.l;
    if (l == kJoinsReceita) {
        // Kind 6 names the revenue row D: without joins for the state's level
        // every text of the kind is unassigned, never a select that names an
        // alias the query does not join.
        const int nivel = GetNivelReceita();
        const JoinsReceita* j = nullptr;
        for (const JoinsReceita& r : kJoinsReceitaPorNivel)
            if (r.nivel == nivel)
                j = &r;
        if (!j)
            return QVariant();
        // The organisation join is put in front because the texts of kind 6 also read C. "S" and
        // "G" go on to the common returns below.
        if (Tipo == QLatin1String("L"))
            return QString::fromLatin1(kJoinOrgao) + QString::fromLatin1(em2018 ? j->em2018 : j->outros);
    }
    if (Tipo == QLatin1String("S"))
        return QString::fromLatin1(c.s);
    if (Tipo == QLatin1String("L"))
        return QString::fromLatin1(l);
    if (Tipo == QLatin1String("G"))
        return QString::fromLatin1(c.g);
    return QVariant();
}
