// Information complements of the balance matrix.

#include "tests/pcasp/pcasp_fixture.h"

using namespace pcasp_teste;

namespace {

class Matriz : public PCASPBase {
protected:
    // An unassigned answer turns into an empty string in toString(), just like the valid empty
    // texts of kind 0. The check on isValid() keeps the two apart; it reports a failure but still
    // returns the text.
    static QString texto(const IPCASP& s, int tipo, const char* codigo)
    {
        const QVariant v = s.GetCampos_Matriz(tipo, codigo);
        EXPECT_TRUE(v.isValid()) << tipo << codigo;
        return v.toString();
    }
};

// Brings in C, the table behind C.CONTA_MATRIZ AS PO in the select items. It ends with a space and
// the joins that follow it begin with one, hence the double spaces in the expected texts.
const char* const kOrgao = " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";

}  // namespace

TEST_F(Matriz, TextosDosTiposComuns)
{
    // These kinds must give the same text in both years; those that differ are in
    // TiposQueMudamEm2018.
    for (const char* ex : {"2018", "2019"}) {
        const auto s = servico("GO", ex);
        EXPECT_EQ(texto(*s, 0, "S"), "");
        EXPECT_EQ(texto(*s, 0, "L"), "");
        EXPECT_EQ(texto(*s, 0, "G"), "");
        // The three codes ask for pieces of one query: S for select items, L for joins and G for
        // group items. The S text ends with a comma because another column follows it, and the G
        // text begins with one because it continues a GROUP BY list.
        EXPECT_EQ(texto(*s, 1, "S"), " C.CONTA_MATRIZ AS PO, ");
        EXPECT_EQ(texto(*s, 1, "G"), " ,C.CONTA_MATRIZ ");
        // Kinds 2, 3 and 4 also read X.IDENTIFICADOR_SUP_FINAN, but their joins do not bring in X,
        // so the surrounding query has to supply it.
        for (int k : {1, 2, 3, 4, 5, 8})
            EXPECT_EQ(texto(*s, k, "L"), kOrgao) << ex << k;
        // FP is filled only for accounts that begin with 1 or 2. The row's own isf comes first and
        // the value from X is used when it is NULL; F gives 1 and any other value gives 2.
        EXPECT_EQ(texto(*s, 2, "S"),
                  " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                  "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP,  ");
        EXPECT_EQ(texto(*s, 3, "S"),
                  " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                  "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP, '0' DC, ");
        // Kind 3 adds only the constant '0' DC to kind 2, and a constant needs no place in GROUP
        // BY.
        EXPECT_EQ(texto(*s, 3, "G"), texto(*s, 2, "G"));
        EXPECT_EQ(texto(*s, 4, "G"),
                  " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                  "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN ");
        EXPECT_EQ(texto(*s, 5, "S"), " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ");
        EXPECT_EQ(texto(*s, 5, "G"), " ,C.CONTA_MATRIZ, A.FONTE_STN ");
        EXPECT_EQ(texto(*s, 6, "S"), " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, ");
        EXPECT_EQ(texto(*s, 6, "G"), " ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ");
    }
}

TEST_F(Matriz, TiposQueMudamEm2018)
{
    const auto a2018 = servico("GO", "2018");
    const auto a2019 = servico("GO", "2019");
    // In 2018 the nature comes from D.CONTA_MATRIZ, so TABCATEC is joined. In 2019 it is read from
    // A.CDCATEC_STN and that join disappears.
    EXPECT_EQ(texto(*a2018, 7, "L"), " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = "
                                     "A.CDCATEC  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND "
                                     "E.SUBFUNCAO = A.CDSUBFUNCAO ");
    EXPECT_EQ(texto(*a2019, 7, "L"), " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON "
                                     "E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ");
    EXPECT_EQ(texto(*a2019, 9, "L"), texto(*a2019, 7, "L"));
    EXPECT_EQ(texto(*a2018, 7, "S"), " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, "
                                     "SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND, ");
    EXPECT_EQ(texto(*a2019, 7, "S"), " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN "
                                     "AS ND, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END "
                                     "AS ES, ");
    // DC before FR in 2018, after it otherwise.
    const QString s8a = texto(*a2018, 8, "S");
    const QString s8b = texto(*a2019, 8, "S");
    EXPECT_LT(s8a.indexOf(" DC,"), s8a.indexOf(" FR,"));
    EXPECT_GT(s8b.indexOf(" DC,"), s8b.indexOf(" FR,"));
    // indexOf gives -1 for a text that is absent, which would also pass the order check for 2018;
    // this line shows that both columns are really there.
    EXPECT_TRUE(s8a.contains("'0' AS DC, A.FONTE_STN AS FR,  "));
    EXPECT_TRUE(s8b.contains("case when B.CONTA_MATRIZ like '21%' THEN '1'"));
    EXPECT_EQ(texto(*a2018, 8, "G"), texto(*a2018, 4, "G"));
    EXPECT_EQ(texto(*a2019, 9, "S"), " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN "
                                     "AS ND, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END "
                                     "AS ES, A.ANO_DOC AS AI, ");
    // GROUP BY repeats the whole CASE expression without its alias, so a change to the ES item has
    // to be made in both texts.
    EXPECT_EQ(texto(*a2019, 9, "G"), " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN "
                                     "A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END, A.ANO_DOC ");
}

TEST_F(Matriz, SemEntradaDevolveNaoAtribuido)
{
    const auto a2018 = servico("GO", "2018");
    const auto a2019 = servico("GO", "2019");
    for (const char* c : {"S", "L", "G"}) {
        // Kind 9 exists in 2019 but not in 2018, so the year decides which kinds are assigned.
        EXPECT_FALSE(a2018->GetCampos_Matriz(9, c).isValid());
        EXPECT_FALSE(a2019->GetCampos_Matriz(10, c).isValid());
        EXPECT_FALSE(a2019->GetCampos_Matriz(-1, c).isValid());
        // The same kind with the same codes is valid in 2019, which shows that the codes in this
        // loop are not the cause of the unassigned answers.
        EXPECT_TRUE(a2019->GetCampos_Matriz(9, c).isValid());
    }
    // The code must be exactly one of the capital letters S, L or G; lower case, empty and longer
    // texts are not matched.
    for (const char* c : {"A", "s", "", "SL"})
        EXPECT_FALSE(a2019->GetCampos_Matriz(1, c).isValid()) << c;
    // Kind 0 has empty texts for its valid codes, but a wrong code must still be unassigned and
    // not empty.
    EXPECT_FALSE(a2019->GetCampos_Matriz(0, "g").isValid());
}

TEST_F(Matriz, ReceitaPorNivel)
{
    // The revenue level sets how much of A.CODRE is compared, always followed by zeros: in 2018, 8
    // characters plus 00 at level 8, 10 at level 9, 12 at level 10 and 14 at level 11. Level 8
    // joins D directly; the higher ones find F first and reach D through F.CODRE_ORIGEM. In the
    // other years a code that begins with 9 is read from its second character, and the row must
    // have VALIDO = 'S'. RO in 2017 shows that 2018 is the exception, not the start of a new form.
    struct Caso {
        const char* uf;
        const char* exercicio;
        int nivel;
        const char* juncoes;  // after the organ join; null: unassigned
    } casos[] = {
        {"GO", "2018", 8, " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00' "},
        {"GO", "2019", 8,
         " LEFT JOIN RECTAB D ON D.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 8) "
         "||'00' ELSE substring(A.CODRE from 1 for 8)||'00' END AND D.VALIDO = 'S' "},
        {"AC", "2018", 9,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 10)||'00'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"AC", "2019", 9,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 8) "
         "||'0000' ELSE substring(A.CODRE from 1 for 8)||'0000' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"BA", "2018", 10,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 12)||'00'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"BA", "2019", 10,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 12) "
         "||'00' ELSE substring(A.CODRE from 1 for 12)||'00' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"RS", "2018", 11,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 14)||'00'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"RS", "2019", 11,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 14) "
         "||'00' ELSE substring(A.CODRE from 1 for 14)||'00' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        {"RO", "2017", 10,
         " LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' THEN substring(A.CODRE from 2 for 12) "
         "||'00' ELSE substring(A.CODRE from 1 for 12)||'00' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON "
         "D.CODRE = F.CODRE_ORIGEM "},
        // Revenue level 7 has no revenue joins: the kind names D in its
        // select and group items, so all three are unassigned.
        {"GO", "2017", 7, nullptr},
        {"SP", "2016", 7, nullptr},
    };
    for (const auto& c : casos) {
        const auto s = servico(c.uf, c.exercicio);
        // The expected joins hold only for this level, so a wrong level ends the test here instead
        // of giving a misleading text difference.
        ASSERT_EQ(s->GetNivelReceita(), c.nivel) << c.uf << c.exercicio;
        if (!c.juncoes) {
            for (const char* codigo : {"S", "L", "G"})
                EXPECT_FALSE(s->GetCampos_Matriz(6, codigo).isValid()) << c.uf << c.exercicio << codigo;
            // Kind 5 does not use the revenue table, so it stays available at level 7.
            EXPECT_TRUE(s->GetCampos_Matriz(5, "L").isValid());
            // Has to skip the comparison below, which would otherwise add a null pointer to a
            // string.
            continue;
        }
        EXPECT_EQ(texto(*s, 6, "L"), QString::fromLatin1(kOrgao) + c.juncoes) << c.uf << c.exercicio;
    }
    // The whole text written out once, so that this check does not depend on kOrgao.
    EXPECT_EQ(texto(*servico("GO", "2018"), 6, "L"),
              " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE "
              "FROM 1 FOR 8)||'00' ");
}

TEST_F(Matriz, CadaTipoExecutaNaBaseDeDemonstracao)
{
    completarBasePrincipal();
    // These four states cover the revenue levels 8, 9, 10 and 11, in the same years as in
    // ReceitaPorNivel.
    for (const char* uf : {"GO", "AC", "BA", "RS"}) {
        for (const char* ex : {"2018", "2019"}) {
            const auto s = servico(uf, ex);
            for (int k = 0; k <= 9; ++k) {
                const QVariant sel = s->GetCampos_Matriz(k, "S");
                // Passes over kind 9 in 2018, which has no entry.
                if (!sel.isValid())
                    continue;
                // SUM makes the query an aggregate, so running it also shows that the select items
                // are covered by the group items of the same kind.
                const QString sql = QStringLiteral("A.UG, %1 SUM(A.VALOR)").arg(sel.toString());
                // The pieces refer to A, X and B without joining them, so the query has to use
                // these aliases. The two-argument form of arg puts in the joins and the group
                // items in one pass, so percent signs in the first text are not taken for
                // placeholders.
                const QString de = QStringLiteral("LANC_MSC A LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO "
                                                  "LEFT JOIN MATRIZ_MSC B ON B.BALCO = A.BALCO %1 GROUP BY A.UG %2")
                                       .arg(s->GetCampos_Matriz(k, "L").toString(),
                                            s->GetCampos_Matriz(k, "G").toString());
                EXPECT_NO_THROW(executar(sql, de)) << uf << ex << " kind " << k;
            }
        }
    }
}
