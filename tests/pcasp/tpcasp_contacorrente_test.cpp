// The current-account column catalogue of the chart state.

#include "tests/pcasp/pcasp_fixture.h"

#include "pcasp/contacorrente.h"

#include <map>

using namespace pcasp_teste;

namespace {

// Fixture for the catalogue checks. Lookups pass through campo, which takes the service from a
// cache; texto and colunas convert the answer. GoogleTest builds a new fixture for each test, so
// cached services are not shared between tests.
class ContaCorrente : public PCASPBase {
protected:
    // Returns the raw answer, because an invalid QVariant is how the catalogue says it has no
    // entry for that state, year, kind and code. The negative checks rely on this.
    QVariant campo(const char* uf, const char* ex, int tipo, const char* codigo)
    {
        auto& s = servicoDe(uf, ex);
        return s.GetCampos_ContaCorrente(tipo, codigo);
    }
    // Reports an absent entry with its state, year, kind and code, then carries on with an empty
    // string. A valid but empty text passes, which the AC checks need.
    QString texto(const char* uf, const char* ex, int tipo, const char* codigo)
    {
        const QVariant v = campo(uf, ex, tipo, codigo);
        EXPECT_TRUE(v.isValid()) << uf << ex << " kind " << tipo << " " << codigo;
        return v.toString();
    }
    // Code "A" asks for the column names. Unlike texto, this reports nothing for an absent entry
    // and just gives an empty list.
    QStringList colunas(const char* uf, const char* ex, int tipo) { return campo(uf, ex, tipo, "A").toStringList(); }

    // Builds a service on first use and keeps it. The reference stays valid when more services are
    // added, since the map owns each one through a pointer.
    TPCASP& servicoDe(const char* uf, const char* ex)
    {
        // State and year together form the key, for example "GO2019", so the same state in two
        // years gets two services.
        const QString chave = QString::fromLatin1(uf) + ex;
        auto it = m_servicos.find(chave);
        if (it == m_servicos.end())
            it = m_servicos.emplace(chave, servico(uf, ex)).first;
        return *it->second;
    }

private:
    // As a member of the derived class, this is destroyed before the connections and the demo
    // database held by the base.
    std::map<QString, std::unique_ptr<TPCASP>> m_servicos;
};

const char* const kIsf = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

}  // namespace

TEST_F(ContaCorrente, EntradaPadraoParaQualquerTipo)
{
    // Kinds far apart, one of them 1000, show that the answer for GO does not depend on the kind.
    for (int tipo : {0, 57, 1000}) {
        EXPECT_EQ(colunas("GO", "2019", tipo), QStringList({"UG", "BALCO", "ISF"}));
        // Code "S" gives select items with aliases, while "G" gives the same values joined with ||
        // into a single key.
        EXPECT_EQ(texto("GO", "2019", tipo, "S"),
                  "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
        EXPECT_EQ(texto("GO", "2019", tipo, "G"),
                  "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
        EXPECT_FALSE(campo("GO", "2019", tipo, "TCES").isValid());
    }
    // A state on the national chart uses the national catalogue.
    EXPECT_EQ(colunas("AP", "2019", 1), QStringList({"UG", "BALCO", "ISF"}));
    // GO answers whatever the kind, so an invalid answer for kind 36 shows that AP really uses
    // another catalogue.
    EXPECT_FALSE(campo("AP", "2019", 36, "S").isValid());
    // Codes are case-sensitive, and an unknown or empty code gives an invalid answer instead of
    // falling back to a default.
    for (const char* c : {"a", "s", "g", "X", ""})
        EXPECT_FALSE(campo("GO", "2019", 0, c).isValid()) << c;
}

TEST_F(ContaCorrente, MinasGeraisFonteDoTribunal)
{
    // The expected source expression is taken from the service itself, so these checks test where
    // the catalogue places it and not its wording.
    const QString fonte = servicoDe("MG", "2019").FiltroFonte();
    EXPECT_FALSE(campo("MG", "2019", 5, "S").isValid());
    EXPECT_FALSE(campo("MG", "2019", 0, "G").isValid());
    EXPECT_EQ(colunas("MG", "2019", 11), QStringList({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO",
                                                     "CDPROGRAMA", "CDPROJATIV", "CDACAO", "FONCODIGO", "VINGRUPO",
                                                     "VINCODIGO"}));
    // The "TCES" text is shorter than the column list: twelve columns become ten items. CODLO is
    // replaced by TABUNIDADE.CODTCE, and FONCODIGO, VINGRUPO and VINCODIGO give way to the one
    // source expression.
    EXPECT_EQ(texto("MG", "2019", 11, "TCES"),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, " +
                  fonte + " AS FONTERECURSO ");
    EXPECT_EQ(texto("MG", "2019", 11, "TCEG"),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, " +
                  fonte);
    // These kinds carry no court-specific source, so both court codes must repeat the plain texts.
    // Together with the next loop, the two lists cover kinds 11 to 28 without overlap.
    for (int k : {13, 15, 19, 22, 23, 24, 25, 26}) {
        EXPECT_EQ(texto("MG", "2019", k, "TCES"), texto("MG", "2019", k, "S")) << k;
        EXPECT_EQ(texto("MG", "2019", k, "TCEG"), texto("MG", "2019", k, "G")) << k;
    }
    for (int k : {11, 12, 14, 16, 17, 18, 20, 21, 27, 28}) {
        EXPECT_TRUE(texto("MG", "2019", k, "TCES").contains(fonte + " AS FONTERECURSO")) << k;
        EXPECT_FALSE(texto("MG", "2019", k, "TCEG").contains("VINCODIGO")) << k;
    }
    const QString t20 = texto("MG", "2019", 20, "TCES");
    // A blank ANO_DOC becomes null through NULLIF and counts as the current year. With MEXER at
    // 2019, ANO_DOC 2019 or blank gives '10000', and 2018 gives '2'||'2018', that is '22018'.
    EXPECT_TRUE(t20.endsWith("CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR "
                             "(NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END "
                             "AS  TIPORECURSO "))
        << t20.toStdString();
    // The grouping text ends with the plain year column, not with the CASE derived from it.
    EXPECT_TRUE(texto("MG", "2019", 20, "TCEG").endsWith(", CONDIA_TCE.ANO_DOC"));
}

TEST_F(ContaCorrente, TabelasQueMudamComOExercicio)
{
    // RO
    EXPECT_FALSE(campo("RO", "2016", 9, "S").isValid());
    // Kind 9 has no entry for RO in 2016 and gains one in 2017.
    EXPECT_EQ(colunas("RO", "2017", 9),
              QStringList({"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"}));
    const QString roFonte =
        "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00')AS "
        "FONCODIGO,COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
        "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ";
    EXPECT_EQ(texto("RO", "2016", 1, "S"), roFonte);
    // The same text sits under kind 1 in 2016 and kind 3 in 2017, so the kind number alone does
    // not identify a layout; the year has to go with it.
    EXPECT_EQ(texto("RO", "2017", 3, "S"), roFonte);
    EXPECT_EQ(colunas("RO", "2017", 1), QStringList({"UG", "BALCO", "ISF"}));
    EXPECT_FALSE(campo("RO", "2017", 5, "S").isValid());
    EXPECT_FALSE(campo("RO", "2019", 1, "G").isValid());
    // BA
    EXPECT_FALSE(campo("BA", "2015", 14, "S").isValid());
    EXPECT_TRUE(campo("BA", "2016", 14, "S").isValid());
    // Kind 99 is the reverse of kind 14: BA answers it in 2015 and no longer in 2016.
    EXPECT_EQ(texto("BA", "2015", 99, "S"), "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES");
    EXPECT_EQ(colunas("BA", "2015", 99), QStringList({"UG", "BALCO", "FICHA_DES"}));
    EXPECT_FALSE(campo("BA", "2016", 99, "S").isValid());
    EXPECT_FALSE(campo("BA", "2016", 0, "A").isValid());
    EXPECT_EQ(colunas("BA", "2013", 8), colunas("SP", "2013", 8)) << "BA repeats the national rows";
    // SP
    EXPECT_TRUE(colunas("SP", "2013", 8).endsWith("DATA_XML"));
    // Taking the list from DATA_XML onwards checks just what 2014 appends to the 2013 layout,
    // whatever columns come before.
    EXPECT_EQ(colunas("SP", "2014", 8).mid(colunas("SP", "2014", 8).indexOf("DATA_XML")),
              QStringList({"DATA_XML", "NUMEROATO", "TIPOATO"}));
    EXPECT_TRUE(colunas("SP", "2017", 2).endsWith("DVCONTA_XML"));
    EXPECT_EQ(colunas("SP", "2018", 2).mid(colunas("SP", "2018", 2).indexOf("DVCONTA_XML")),
              QStringList({"DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO"}));
    // Kinds 35 and 36 mark the upper edge of the SP table for 2019.
    EXPECT_TRUE(campo("SP", "2019", 35, "S").isValid());
    EXPECT_FALSE(campo("SP", "2019", 36, "S").isValid());
    EXPECT_FALSE(campo("SP", "2019", 1, "G").isValid());
    // RR
    EXPECT_EQ(texto("RR", "2019", 1, "S"),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), "
              "NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO, CONDIA_TCE.FONRO, COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    // For these kinds the 2019 layout puts FONINDUSO, FONGRUPO and FONRO next to each other in
    // that order. An absent FONGRUPO or FONRO gives index -1, which no index plus one can equal,
    // so the comparisons also prove presence.
    for (int k : {1, 4, 5, 6, 7, 8, 12}) {
        const QStringList a = colunas("RR", "2019", k);
        EXPECT_EQ(a.indexOf("FONINDUSO") + 1, a.indexOf("FONGRUPO")) << k;
        EXPECT_EQ(a.indexOf("FONGRUPO") + 1, a.indexOf("FONRO")) << k;
        EXPECT_FALSE(colunas("RR", "2018", k).contains("FONINDUSO")) << k;
    }
    EXPECT_TRUE(colunas("RR", "2019", 12).endsWith("FORN_IDENT"));
    EXPECT_FALSE(campo("RR", "2019", 0, "G").isValid());
    EXPECT_FALSE(campo("RR", "2019", 22, "A").isValid());
    // AM
    EXPECT_FALSE(campo("AM", "2019", 0, "G").isValid());
    EXPECT_EQ(colunas("AM", "2019", 6), QStringList({"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF"}));
    // The select items need not mirror the column list. For AM kind 6 they leave out BALCO and
    // CODLO and add the name from DESFOR, so the FROM clause must join that table.
    EXPECT_EQ(texto("AM", "2019", 6, "S"),
              " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, "
              "CONDIA_TCE.CODIF ");
    EXPECT_FALSE(texto("AM", "2019", 1, "S").contains("BALCO"));
    EXPECT_FALSE(campo("AM", "2019", 34, "S").isValid());
}

TEST_F(ContaCorrente, ChavesDaParaiba)
{
    EXPECT_EQ(texto("PB", "2019", 0, "S"), "CONDIA_TCE.UG,CONDIA_TCE.BALCO ");
    // Kind 0 of PB groups by a constant, so all its rows share one key.
    EXPECT_EQ(texto("PB", "2019", 0, "G"), "'Sem conta corrente'");
    EXPECT_EQ(texto("PB", "2016", 4, "G"), "REPLACE(CONDIA_TCE.CODRE,'.','') ");
    EXPECT_TRUE(texto("PB", "2017", 4, "G").contains("RECORC_DEDUCOES"));
    // Prefixing thirteen zeros and taking the last thirteen characters pads the account: 123 with
    // indicator F becomes '0000000000123F'. From 2017 the key starts with the bank and agency from
    // DESCON instead.
    EXPECT_EQ(texto("PB", "2016", 5, "G"),
              "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
    EXPECT_TRUE(texto("PB", "2017", 5, "G").startsWith("DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA"));
    EXPECT_TRUE(texto("PB", "2016", 6, "G").endsWith("||CONDIA_TCE.CDCATEC,'.','') "));
    // From 2017 the key keeps just the first nine characters of CDCATEC and appends the code from
    // VINCODIGO, so that join is needed as well.
    EXPECT_TRUE(texto("PB", "2017", 6, "G").endsWith("LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE "));
    EXPECT_EQ(texto("PB", "2019", 1, "G"), QString("CONDIA_TCE.UG||CONDIA_TCE.BALCO||") + kIsf);
    EXPECT_FALSE(campo("PB", "2019", 11, "S").isValid());
    // AC leaves out the unit and the account.
    EXPECT_EQ(colunas("AC", "2019", 0), QStringList({"UG", "BALCO"}));
    // Once unit and account are left out, kind 0 has nothing to select. The entry still exists, so
    // the answer is a valid empty text, not an invalid one.
    EXPECT_EQ(texto("AC", "2019", 0, "S"), "");
    EXPECT_EQ(texto("AC", "2019", 0, "G"), "");
    EXPECT_EQ(texto("AC", "2019", 1, "S"), "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    EXPECT_FALSE(texto("AC", "2019", 3, "S").contains("CONDIA_TCE.UG"));
    EXPECT_FALSE(campo("AC", "2019", 10, "S").isValid());
    // PR
    EXPECT_EQ(texto("PR", "2019", 0, "S"),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    // The column list omits VINGRUPO and VINCODIGO although the select text above returns them.
    EXPECT_EQ(colunas("PR", "2019", 0), QStringList({"UG", "BALCO", "ISF"}));
    EXPECT_TRUE(campo("PR", "2019", 3, "G").isValid());
    EXPECT_FALSE(campo("PR", "2019", 2, "G").isValid());
    EXPECT_FALSE(campo("PR", "2019", 1, "S").isValid());
    // PA
    EXPECT_TRUE(texto("PA", "2019", 4, "S").contains("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, "
                                                     "'00') AS CDCATEC"));
    // The two empty names at the end are part of the expected list, so code that walks it must
    // cope with blank entries. The select text below has three items against six entries here.
    EXPECT_EQ(colunas("PA", "2019", 7), QStringList({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""}));
    EXPECT_EQ(texto("PA", "2019", 7, "S"), "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT");
    EXPECT_FALSE(campo("PA", "2019", 16, "S").isValid());
}

TEST_F(ContaCorrente, PiauiPernambucoMatoGrosso)
{
    // PI
    EXPECT_EQ(texto("PI", "2019", 0, "S"), "CONDIA_TCE.UG,CONDIA_TCE.BALCO ");
    EXPECT_FALSE(campo("PI", "2019", 0, "G").isValid());
    EXPECT_EQ(colunas("PI", "2019", 2), QStringList({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                                                    "DVCONTA_XML", "CONTA_TIPO", "ISF", "FONGRUPO", "TIPO_MOV"}));
    // Accounts whose BALCO starts with 111110100 get account type '0' whatever the ledger holds;
    // the others keep their stored CONTA_TIPO.
    EXPECT_TRUE(texto("PI", "2019", 2, "S").contains("CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = "
                                                     "'111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS "
                                                     "CONTA_TIPO"));
    // Kind 21 is answered and kind 22 is not, in both the older and the newer PI table.
    for (const char* ex : {"2015", "2019"})
        EXPECT_TRUE(campo("PI", ex, 21, "S").isValid() && !campo("PI", ex, 22, "S").isValid()) << ex;
    EXPECT_FALSE(colunas("PI", "2015", 11).contains("NUMLIQ"));
    EXPECT_TRUE(colunas("PI", "2016", 11).contains("NUMLIQ"));
    EXPECT_TRUE(texto("PI", "2016", 16, "S").contains("CONDIA_TCE.ATO_DATA"));
    EXPECT_TRUE(texto("PI", "2019", 5, "S").contains("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"));
    // PE
    EXPECT_EQ(texto("PE", "2019", 0, "S"),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    // The indicator is turned into a number inside the key: F gives '1', P gives '2', and anything
    // else, null included, gives '99'.
    EXPECT_EQ(texto("PE", "2019", 0, "G"),
              "CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF ");
    // The three PE generations differ in this key. In 2014 it ends with the code from VINCODIGO,
    // and in 2016 with VINGRUPO and VINCODIGO from the ledger.
    EXPECT_EQ(texto("PE", "2014", 3, "G"),
              "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')");
    EXPECT_EQ(texto("PE", "2016", 3, "G"),
              "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')");
    // In 2019 CODRE is first cut to eight characters. Eight plus the three added zeros make
    // exactly eleven, so RIGHT drops nothing from a code of that length; the dots are removed
    // afterwards.
    EXPECT_EQ(texto("PE", "2019", 3, "G"),
              "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE."
              "VINCODIGO)), '.', '')");
    EXPECT_EQ(texto("PE", "2016", 2, "G"),
              "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
              "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ");
    // The columns and select items are the same in every generation.
    EXPECT_EQ(colunas("PE", "2014", 6), colunas("PE", "2019", 6));
    EXPECT_EQ(texto("PE", "2014", 4, "S"), texto("PE", "2019", 4, "S"));
    // Between generations the grouping key is what changes, so code that builds groups must go by
    // the year even though columns and select items agree.
    EXPECT_NE(texto("PE", "2014", 4, "G"), texto("PE", "2019", 4, "G"));
    // Before 2014 PE keeps the national chart, and so the national catalogue.
    EXPECT_EQ(colunas("PE", "2013", 1), QStringList({"UG", "BALCO", "ISF"}));
    EXPECT_FALSE(campo("PE", "2013", 1, "G").isValid());
    EXPECT_FALSE(campo("PE", "2019", 8, "S").isValid());
    // The PE method checks the state itself, so calling it directly on a GO service gives an
    // invalid answer.
    EXPECT_FALSE(servicoDe("GO", "2019").GetCampos_ContaCorrentePE(0, "S").isValid()) << "PE answers for PE only";
    EXPECT_TRUE(servicoDe("PE", "2019").GetCampos_ContaCorrentePE(0, "S").isValid());
    // MT
    EXPECT_EQ(texto("MT", "2019", 0, "S"),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    EXPECT_EQ(texto("MT", "2019", 6, "S"),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
              "CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    // The 2015 text stops here, while the 2019 text above goes on with FORN_TIPO and FORN_IDENT.
    EXPECT_TRUE(texto("MT", "2015", 6, "S").endsWith("ORGAORECEBEDOR, ORGAOCONCESSOR"));
    EXPECT_FALSE(campo("MT", "2015", 28, "S").isValid());
    EXPECT_TRUE(campo("MT", "2016", 28, "S").isValid());
    // These numbers are gaps inside the MT range, unanswered in all three years tried, so a loop
    // over kinds must accept invalid answers in the middle.
    for (int k : {35, 36, 38, 39, 45, 46, 51, 52, 53, 54})
        for (const char* ex : {"2015", "2016", "2019"})
            EXPECT_FALSE(campo("MT", ex, k, "A").isValid()) << ex << " " << k;
    // MT offers no grouping text for any kind from 0 to 61.
    for (int k = 0; k <= 61; ++k)
        EXPECT_FALSE(campo("MT", "2019", k, "G").isValid()) << k;
    EXPECT_TRUE(texto("MT", "2019", 10, "S").contains("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, "
                                                      "'00') AS CDCATEC"));
    EXPECT_TRUE(texto("MT", "2019", 24, "S").contains("COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), "));
    EXPECT_TRUE(texto("MT", "2019", 47, "S").contains("COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO"));
    EXPECT_FALSE(colunas("MT", "2015", 3).contains("FORN_TIPO"));
    EXPECT_FALSE(colunas("MT", "2015", 14).contains("MES"));
}

TEST_F(ContaCorrente, CadaTextoExecutaSobreORazao)
{
    // The added tables and columns must exist before the first fragment runs, or Firebird would
    // reject the names.
    completarBasePrincipal();
    const QString de = QString::fromLatin1(kDeCondiaTce);
    // States whose layouts change with the year appear more than once, so that more than one
    // generation of their texts is executed.
    struct Tabela {
        const char* uf;
        const char* exercicio;
    } tabelas[] = {
        {"GO", "2019"}, {"AM", "2019"}, {"MG", "2017"}, {"MG", "2019"}, {"RO", "2016"}, {"RO", "2019"},
        {"PA", "2019"}, {"PB", "2016"}, {"PB", "2019"}, {"AC", "2019"}, {"RR", "2018"}, {"RR", "2019"},
        {"SP", "2013"}, {"SP", "2019"}, {"BA", "2015"}, {"BA", "2019"}, {"PR", "2019"}, {"PI", "2015"},
        {"PI", "2019"}, {"PE", "2014"}, {"PE", "2016"}, {"PE", "2019"}, {"MT", "2015"}, {"MT", "2019"},
    };
    // Stores in CADCLI the same value that is passed to each service below as its third argument,
    // so the two agree.
    kwen.execute("UPDATE CADCLI SET CGC = '18.000.001/0001-01'");
    for (const Tabela& t : tabelas) {
        // A new service is built here because servicoDe has no way to pass that third argument.
        const auto s = servico(t.uf, t.exercicio, "18.000.001/0001-01");
        int textos = 0;
        // The default entry is the same for every kind.
        const int ultimo = QLatin1String(t.uf) == QLatin1String("GO") ? 1 : 100;
        // Running to 100 goes past the table ends checked above and includes kind 99 of BA. It
        // makes 101 kinds with four codes each, or 404 lookups per pair.
        for (int k = 0; k <= ultimo; ++k) {
            for (const char* codigo : {"S", "G", "TCES", "TCEG"}) {
                // Reads the answer directly instead of through texto, because absent entries are
                // expected here and must not count as failures.
                const QString v = s->GetCampos_ContaCorrente(k, codigo).toString();
                // Skips both absent entries and valid empty texts such as kind 0 of AC, since a
                // SELECT without items is not valid SQL.
                if (v.trimmed().isEmpty())
                    continue;
                ++textos;
                // A fragment that throws is reported with its state, year, kind, code and text,
                // and the loop goes on to the next one.
                EXPECT_NO_THROW(executar(v, de)) << t.uf << t.exercicio << " kind " << k << " " << codigo << ": "
                                                 << v.toStdString();
            }
        }
        // Without this count, a state that answered nothing would pass with no statement executed.
        EXPECT_GT(textos, 0) << t.uf << t.exercicio;
    }
}
