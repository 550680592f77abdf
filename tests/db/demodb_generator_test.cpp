/*
 * Generates demo databases on disk and reads them back through real connections to check paths,
 * contents, numbering, encoding and refusals. A test takes its database from the DemoDb fixture,
 * or calls demodb::criarBaseDemo in a temporary folder when the seed, scale or another option
 * matters. Query results pass through coluna and contar, which turn them into strings and numbers
 * to compare, and resumo combines both into a fingerprint of one database. The INI tests read the
 * written file back with lerSecaoKwen.
 */
#include "db/basedemo.h"
#include "db/pastas.h"
#include "platform/db/connection.h"
#include "platform/db/cp1252.h"
#include "platform/db/dberror.h"
#include "tests/support/demodb_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace quarv;
using quarv::test::DemoDb;

namespace {

// Key=value pairs of section [KWEN] of a WIN1252 INI file.
std::map<QString, QString> lerSecaoKwen(const QString& arquivo)
{
    QFile f(arquivo);
    // A fatal assertion needs a void function, so a file that does not open is recorded as a
    // failure and reading goes on with empty text. Callers therefore assert that their keys exist
    // before using them.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QString texto = db::fromCp1252(f.readAll());
    std::map<QString, QString> r;
    bool naSecao = false;
    // Lines must end in CR LF, or the header would never equal "[KWEN]" exactly. Each header
    // switches the flag, so keys of later sections are left out. The value is what follows the
    // first equals sign: "A=b=c" gives key A with value "b=c", and a repeated key keeps its last
    // value.
    for (const QString& linha : texto.split(QStringLiteral("\r\n"))) {
        if (linha.startsWith(u'['))
            naSecao = linha == QStringLiteral("[KWEN]");
        else if (naSecao && linha.contains(u'='))
            r[linha.section(u'=', 0, 0)] = linha.section(u'=', 1);
    }
    return r;
}

// Gives one string per row, its fields joined by "|", so that a whole result compares with a
// literal list such as "2019|GO|247|1". Row order counts in that comparison, so a query that can
// return several rows needs an ORDER BY.
QStringList coluna(db::Connection& c, const QString& sql, const db::Params& params = {})
{
    db::DataSet ds = c.query(sql, params);
    QStringList r;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList linha;
        for (int i = 0; i < ds.fieldCount(); ++i)
            linha << ds.field(i).asString();
        r << linha.join(u'|');
    }
    return r;
}

std::int64_t contar(db::Connection& c, const QString& sql, const db::Params& params = {})
{
    // Reads the first field of the row the result stands on, without moving to one. The query must
    // return a row with an integer in its first column, as COUNT, MAX or a length does.
    return c.query(sql, params).field(0).asInteger();
}

// A summary of a generated database that differs whenever the data differs.
QStringList resumo(const QString& banco)
{
    db::ConnectionParams p;
    p.database = banco;
    // The connection lives only as long as this call, so it is gone before a caller generates a
    // new database at the same path.
    db::Connection c(p);
    c.open();
    // The table counts come first, with TABEMPRESA at the head: the seed test takes first() of
    // this list as the number of entities.
    QStringList r;
    for (const char* tabela : {"TABEMPRESA", "TABUNIDADE", "RESPONSAVEIS", "DESDIS", "DESORC", "RECDIS", "RECORC",
                               "PPA_ACOES", "DESFOR", "DESPES", "DESCON_DETALHE", "ORDCAI", "CONDIA_TCE", "QUARV_DIC",
                               "QUARV_DIC_DETALHE", "QUARV_DCL", "SENHA"})
        r << QStringLiteral("%1=%2").arg(QString::fromLatin1(tabela)).arg(contar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))));
    // From here on the lists are ordered by their key columns, so two equal databases give equal
    // text whatever the physical order of their rows.
    r << coluna(c, QStringLiteral("SELECT EMPRESA, CODIGO, NOME, CPF FROM RESPONSAVEIS ORDER BY 1, 2"));
    r << coluna(c, QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR ORDER BY 1"));
    // The sums cover the whole ledger, while the next query shows just its first 40 rows in
    // detail. A changed amount further down can thus still alter the summary.
    r << coluna(c, QStringLiteral("SELECT SUM(DEBIT), SUM(CREDI), MAX(SEQ_SAGRES) FROM CONDIA_TCE"));
    r << coluna(c, QStringLiteral("SELECT FIRST 40 CODIGO, UG, DATAE, SEQ_SAGRES, BALCO, DEBIT, CREDI, DISCRI FROM CONDIA_TCE ORDER BY CODIGO"));
    r << coluna(c, QStringLiteral("SELECT PKEMP, FICHA, NEMPG, DATAE, VADEM FROM DESPES ORDER BY PKEMP"));
    r << coluna(c, QStringLiteral("SELECT CODDIC, VLSALDOANT, VLCONTRATO, DTLEI FROM QUARV_DIC ORDER BY 1"));
    return r;
}

demodb::Options opcoes(const QString& pasta, std::uint64_t semente, int escala = 1)
{
    // Options not set here keep the generator's defaults; a test that needs another one changes
    // the returned copy.
    demodb::Options o;
    o.pasta = pasta;
    o.semente = semente;
    o.escala = escala;
    return o;
}

}  // namespace

TEST(DemoDbGerador, PutsTheFilesWhereTheSuiteFoldersLead)
{
    DemoDb demo;
    const demodb::Result& r = demo.caminhos();

    // KWEN_INI_DIR names the folder that holds KWEN.INI.
    EXPECT_EQ(QDir(qEnvironmentVariable("KWEN_INI_DIR")).filePath(QStringLiteral("KWEN.INI")), r.arquivoIni);
    const auto ini = lerSecaoKwen(r.arquivoIni);
    // at() throws on a missing key, so the presence of the three keys is asserted first.
    ASSERT_TRUE(ini.count(QStringLiteral("Ano")) && ini.count(QStringLiteral("Caminho_Base_Dados")) &&
                ini.count(QStringLiteral("Servidor")));
    EXPECT_EQ(ini.at(QStringLiteral("Ano")), QStringLiteral("2019"));
    EXPECT_TRUE(ini.at(QStringLiteral("Servidor")).isEmpty());  // local databases
    const QString base = ini.at(QStringLiteral("Caminho_Base_Dados"));
    // The trailing slash is part of the value: the paths below are made by plain concatenation and
    // would run together without it.
    EXPECT_EQ(base, QDir(demo.pasta()).absolutePath() + QStringLiteral("/KWEN_8/"));

    // Local mode: "B" is Caminho_Base_Dados + ARQ + Ano, "TB" the TABDEF folder
    // beside the root (the path up to and including KWEN_8).
    const QString b = base + QStringLiteral("ARQ2019/");
    // The 6 is the length of "KWEN_8", so "/tmp/x/KWEN_8/" gives the root "/tmp/x/KWEN_8". The
    // first match wins, so a parent folder with that name would cut the path too early;
    // RefusesBadOptionsWithAMessage checks that such a folder is refused.
    const QString raiz = base.left(base.indexOf(QStringLiteral("KWEN_8")) + 6);
    const QString tb = raiz + QStringLiteral("/TABDEF/");
    EXPECT_EQ(r.bancoPrincipal, b + QStringLiteral("KWEN2019.FDB"));
    EXPECT_EQ(r.bancoReferencia, tb + QStringLiteral("TCE_PCASP.FDB"));
    EXPECT_EQ(r.arquivoMunicipios, tb + QStringLiteral("GO_MUNICIPIO_ORGAO.XML"));
    for (const QString& f : {r.bancoPrincipal, r.bancoReferencia, r.arquivoMunicipios})
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();

    // The municipality list: one row per organ, the demo's organs with the court codes of its entities.
    QFile xml(r.arquivoMunicipios);
    // The reader below needs an open device, so a missing list ends the test here.
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader leitor(&xml);
    QStringList nossos;
    int linhas = 0;
    // atEnd() is also true after a parse error, so a malformed file ends the loop rather than
    // hanging it. The hasError() check afterwards tells the two endings apart.
    while (!leitor.atEnd()) {
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == u"ROW") {
            ++linhas;
            const auto a = leitor.attributes();
            for (const char* campo : {"CodMunicipio", "Municipio", "codOrgao", "Orgao", "Tipo", "CodTipoOrgao"})
                EXPECT_TRUE(a.hasAttribute(QString::fromLatin1(campo))) << campo;
            // The demo's own rows are kept as "code-name" in file order, the form the query below
            // builds from the database.
            if (a.value(QStringLiteral("CodMunicipio")) == u"247")
                nossos << a.value(QStringLiteral("codOrgao")).toString() + u'-' + a.value(QStringLiteral("Orgao")).toString();
        }
    }
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    EXPECT_GT(linhas, 20);
    db::Connection c(demo.parametros());
    c.open();
    // LPAD makes a code 1 read "01", as it is written in the XML. Entities without a code are left
    // out, and the order by EMPRESA means that the file must list the organs in that order too.
    EXPECT_EQ(nossos, coluna(c, QStringLiteral("SELECT LPAD(CODAUDESP, 2, '0') || '-' || NOME FROM TABEMPRESA "
                                               "WHERE CODAUDESP IS NOT NULL ORDER BY EMPRESA")));
}

TEST(DemoDbGerador, OpensAsTheModuleUserAndPassesTheRunPreChecks)
{
    DemoDb demo;
    db::Connection c(demo.parametros(QStringLiteral("VNXKWEN8")));  // not the owner: the grants must hold
    c.open();

    EXPECT_EQ(coluna(c, QStringLiteral("SELECT MEXER, EST, COD_MUNIC, EMPRESA FROM CADCLI")),
              QStringList{QStringLiteral("2019|GO|247|1")});
    // The pre-checks of a generation run find nothing to correct.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA T WHERE (T.CODAUDESP IS NULL OR T.TIPO IS NULL) "
                                       "AND EXISTS (SELECT Z.EMPRESA FROM DESDIS Z WHERE Z.EMPRESA = T.EMPRESA AND Z.EXTRA = 'N')")),
              0);
    // A unit without a court code counts as an error only if a budget line with EXTRA = 'N' or an
    // action of the plan refers to it. An unused unit may stay without one.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE B WHERE B.CODAUDESP IS NULL AND (EXISTS (SELECT 1 "
                                       "FROM DESDIS A WHERE A.EXTRA = 'N' AND A.PODER = B.PODER AND A.ORGAO = B.ORGAO AND "
                                       "A.UNIDADE = B.UNIDADE) OR EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.PODER = B.PODER "
                                       "AND A.ORGAO = B.ORGAO AND A.UNIDADE = B.UNIDADE))")),
              0);
    // A NULL code and an empty one both count as missing.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM RECORC_DEDUCOES A WHERE (A.COD_TCE IS NULL OR "
                                       "SUBSTRING(A.COD_TCE FROM 1 FOR 1) = '')")),
              0);
    // The zero above would also hold for an empty table, so the deductions must exist.
    EXPECT_GT(contar(c, QStringLiteral("SELECT COUNT(*) FROM RECORC_DEDUCOES")), 0);
    for (int mes = 1; mes <= 12; ++mes) {
        // The month is bound as a parameter and the five entities are counted together. That each
        // of them has entries month by month is left to the court sequence test.
        EXPECT_GT(contar(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG IN (1, 2, 3, 4, 5) AND "
                                           "EXTRACT(MONTH FROM DATAE) = ?"),
                         {db::val(mes)}),
                  0)
            << "month " << mes;
    }
    // Only the error entity's October waits for the court sequence renumbering.
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT DISTINCT UG, EXTRACT(MONTH FROM DATAE) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NULL")),
              QStringList{QStringLiteral("3|10")});

    // The entity list of the generation window, without the incorporated fund.
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME")),
              (QStringList{"2", "3", "4", "5", "1", "7", "8"}));
    // Users: logins matched without regard to case; a representative login begins with "@".
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT CODIGO FROM SENHA WHERE LOWER(LOGIN) = 'admin'")), QStringList{"1"});
    // LOWER is applied to the column alone, so the value passed must already be in lower case.
    // Bound as a parameter, the apostrophe needs no doubling.
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT CODIGO FROM SENHA WHERE LOWER(LOGIN) = ?"), {db::val("ana.d'avila")}),
              QStringList{"4"});
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE LOGIN STARTING WITH '@'")), 1);
    // The planning run's procedure lists every action of the plan.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM PPA_LISTA_ACOES('A', '01.01.2019')")),
              contar(c, QStringLiteral("SELECT COUNT(*) FROM PPA_ACOES")));
    // Two empty results would also be equal, so the plan must hold actions for the comparison
    // above to mean something.
    EXPECT_GT(contar(c, QStringLiteral("SELECT COUNT(*) FROM PPA_ACOES")), 0);
    // The payroll run has commitments of group 1 in every month.
    EXPECT_GT(contar(c, QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                                       "EXTRACT(MONTH FROM A.DATAE) = 7 AND B.GRUPO = 1 AND A.VADEM > 0")),
              0);
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM PARAMRELATORIO WHERE ID = 1")), 1);
    // The number compared here is the size in bytes of the stored picture, not a count of rows.
    EXPECT_GT(contar(c, QStringLiteral("SELECT OCTET_LENGTH(LOGO) FROM LOGO")), 1000);

    // The reference tables are in a database file of their own, so the same user's access is
    // checked there through a second connection.
    db::Connection ref(demo.parametrosReferencia(QStringLiteral("VNXKWEN8")));
    ref.open();
    EXPECT_EQ(contar(ref, QStringLiteral("SELECT COUNT(*) FROM ESTADOS_PCASP")), 27);
    EXPECT_EQ(coluna(ref, QStringLiteral("SELECT UF, NOME FROM ESTADOS_PCASP WHERE UF = 'GO'")),
              QStringList{QStringLiteral("GO|Goiás")});
}

TEST(DemoDbGerador, NumbersTheCourtSequenceAsTheRenumberingDoes)
{
    DemoDb demo;
    db::Connection c(demo.parametros());
    c.open();
    // Per entity and month, the entries in the order of entry kind (0 as 1),
    // date, event and key get consecutive numbers continuing the previous
    // month's last one; all lines of an entry share its number. (Entities 7
    // and 8 carry the renumbering's own cases: tests/registrations. The
    // error entity's October waits for its numbers: November goes on from
    // September.)
    db::DataSet ds = c.query(QStringLiteral(
        "SELECT UG, EXTRACT(MONTH FROM DATAE) AS MES, IIF(IE = 0, 1, IE) AS IE, DATAE, COALESCE(EVENTO, 'NC') AS EVENTO, "
        "COALESCE(CHAVE, 'NC') AS CHAVE, MIN(SEQ_SAGRES) AS MENOR, MAX(SEQ_SAGRES) AS MAIOR FROM CONDIA_TCE "
        "WHERE UG <= 5 AND NOT (UG = 3 AND EXTRACT(MONTH FROM DATAE) = 10) GROUP BY 1, 2, 3, 4, 5, 6 "
        "ORDER BY 1, 2, 3, 4, 5, 6"));
    // A row of this result is one entry, already grouped from its ledger lines. The minimum keeps
    // the loop from passing over next to nothing.
    ASSERT_GT(ds.recordCount(), 100);
    // No entity is numbered -1, so the first row takes the new-entity branch and sets the starting
    // values.
    int ug = -1, mes = 0;
    std::int64_t ultimo = 0;
    int entidades = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        // Equal minimum and maximum mean that the lines of the group share one number. Both
        // functions skip NULLs, so lines still without a number are looked for in the pre-check
        // test instead.
        ASSERT_EQ(ds["MENOR"].asInteger(), ds["MAIOR"].asInteger()) << "one number per entry";
        // The sequence belongs to one entity: a change of UG starts it again from 0, and the first
        // month found must be January.
        if (ds["UG"].asInt() != ug) {
            ug = ds["UG"].asInt();
            ++entidades;
            ultimo = 0;
            mes = ds["MES"].asInt();
            ASSERT_EQ(mes, 1);
        } else if (ds["MES"].asInt() != mes) {
            // Months must follow each other without a gap, with one exception: entity 3 goes from
            // 9 to 11, because the query leaves out its October.
            ASSERT_EQ(ds["MES"].asInt(), ug == 3 && mes == 9 ? 11 : mes + 1) << "every month has entries";
            mes = ds["MES"].asInt();
        }
        // The rows come in numbering order, so each number must be exactly one more than the last.
        // If January ends at 57, February starts at 58, since ultimo is not reset between months.
        // A fatal assertion reports the first break instead of one failure for each row after it.
        ASSERT_EQ(ds["MENOR"].asInteger(), ultimo + 1)
            << "entity " << ug << " month " << mes << " key " << ds["CHAVE"].asString().toStdString();
        ultimo = ds["MENOR"].asInteger();
    }
    // An entity with no entries would simply not appear in the rows, so the entities seen are
    // counted.
    EXPECT_EQ(entidades, 5);
}

TEST(DemoDbGerador, SameSeedGivesTheSameDataAndAnotherSeedOther)
{
    // Two separate folders let both databases exist side by side for the comparison.
    QTemporaryDir a, b;
    ASSERT_TRUE(a.isValid() && b.isValid());
    const demodb::Result ra = demodb::criarBaseDemo(opcoes(a.path(), 7));
    const demodb::Result rb = demodb::criarBaseDemo(opcoes(b.path(), 7));
    EXPECT_EQ(ra.linhasDiario, rb.linhasDiario);
    // Kept in memory because the database in folder a is replaced further down, when its first
    // state is still needed.
    const QStringList resumoA = resumo(ra.bancoPrincipal);
    EXPECT_EQ(resumoA, resumo(rb.bancoPrincipal));
    QFile xa(ra.arquivoMunicipios), xb(rb.arquivoMunicipios);
    ASSERT_TRUE(xa.open(QIODevice::ReadOnly) && xb.open(QIODevice::ReadOnly));
    // The municipality list is compared byte for byte, so element order and formatting must be
    // reproducible as well.
    EXPECT_EQ(xa.readAll(), xb.readAll());

    // A database already there is kept unless its replacement is asked for.
    EXPECT_THROW(demodb::criarBaseDemo(opcoes(a.path(), 8)), std::runtime_error);
    // The refused call must also leave the existing data as it was.
    EXPECT_EQ(resumo(ra.bancoPrincipal), resumoA);
    demodb::Options outra = opcoes(a.path(), 8);
    outra.substituir = true;
    demodb::criarBaseDemo(outra);
    // The path depends on the folder and not on the seed, so ra still leads to the database that
    // has just been replaced.
    const QStringList resumoOutra = resumo(ra.bancoPrincipal);
    EXPECT_NE(resumoOutra, resumoA);
    // Another seed changes names and amounts, not the shape of the municipality.
    EXPECT_EQ(resumoOutra.first(), resumoA.first());  // TABEMPRESA count
}

TEST(DemoDbGerador, AccentedTextRoundTripsInWin1252)
{
    DemoDb demo;
    db::Connection c(demo.parametros(QStringLiteral("VNXKWEN8")));
    c.open();
    // The name has 35 characters, three of them accented. UTF-8 would need 38 bytes, so equal
    // character and byte lengths show one byte per character.
    const QString camara = QStringLiteral("CÂMARA MUNICIPAL DE ÁGUAS DE JATOBÁ");
    // Stored one byte per character: the database holds WIN1252, not UTF-8.
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT NOME, CHAR_LENGTH(NOME), OCTET_LENGTH(NOME) FROM TABEMPRESA WHERE EMPRESA = 2")),
              QStringList{camara + QStringLiteral("|35|35")});
    // Here the accented text travels the other way, as a parameter, and must match the stored
    // bytes to be found.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE NOME = ?"),
                     {db::val(QStringLiteral("SECRETARIA MUNICIPAL DE FINANÇAS"))}),
              1);

    // The long dash, the curly quotes and the euro sign exist in WIN1252 but not in Latin-1, so a
    // conversion through Latin-1 would fail here.
    const QString texto = QStringLiteral("Dívida de ação — Praça São João nº 1, “Goiás” ç€");
    c.execute(QStringLiteral("INSERT INTO QUARV_DIC (CODDIC, DESCRICAO, EMPRESA, PODER, ORGAO, UNIDADE) "
                             "VALUES (0, ?, 1, '02', '003', '01')"),
              {db::val(texto)});
    // Each of these characters takes one UTF-16 unit, so size() is the number of characters and
    // must equal the number of bytes stored. The row is also found by the text itself, which
    // checks the parameter and the result in one query.
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT DESCRICAO, OCTET_LENGTH(DESCRICAO) FROM QUARV_DIC WHERE DESCRICAO = ?"),
                     {db::val(texto)}),
              QStringList{texto + u'|' + QString::number(texto.size())});
}

TEST(DemoDbGerador, QuarvDicTriggerNumbersRowsSentWithZeroOrNull)
{
    DemoDb demo;
    db::Connection c(demo.parametros(QStringLiteral("VNXKWEN8")));
    c.open();
    // The trigger continues from the rows already generated, so the expected keys are worked out
    // from the current maximum.
    const std::int64_t maior = contar(c, QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC"));
    ASSERT_GT(maior, 0);
    const QString ins = QStringLiteral("INSERT INTO QUARV_DIC (CODDIC, DESCRICAO, EMPRESA, PODER, ORGAO, UNIDADE, VLSALDOANT) "
                                       "VALUES (?, ?, 1, '02', '003', '01', 10)");
    // Zero takes the next number, NULL the one after it, and a given key is kept. The expected
    // order holds as long as the generated keys stay below 900.
    c.execute(ins, {db::val(0), db::val("zero")});
    c.execute(ins, {db::Value(db::Null{}), db::val("nulo")});
    c.execute(ins, {db::val(900), db::val("informado")});
    EXPECT_EQ(coluna(c, QStringLiteral("SELECT CODDIC, DESCRICAO FROM QUARV_DIC WHERE CODDIC > ? ORDER BY CODDIC"),
                     {db::val(maior)}),
              (QStringList{QString::number(maior + 1) + QStringLiteral("|zero"),
                           QString::number(maior + 2) + QStringLiteral("|nulo"), QStringLiteral("900|informado")}));
    // A movement needs its debt.
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO QUARV_DIC_DETALHE (CODDIC, MESREF, TPDETALHE, VLRDETALHE) "
                                          "VALUES (99999, '01', '01', 1)")),
                 db::DbError);
}

TEST(DemoDbGerador, ScaleMultipliesTheVolumes)
{
    DemoDb umaVez;
    QTemporaryDir dir;
    const demodb::Result dobro = demodb::criarBaseDemo(opcoes(dir.path(), 1, 2));
    // Both counts are made double first, since an integer division would drop the fraction. The
    // range allows ten percent around 2, because not all rows multiply: the entities, for one,
    // stay the same.
    const double razao = double(dobro.linhasDiario) / double(umaVez.caminhos().linhasDiario);
    EXPECT_GT(razao, 1.8);
    EXPECT_LT(razao, 2.2);
    db::ConnectionParams p;
    p.database = dobro.bancoPrincipal;
    db::Connection c(p);
    c.open();
    // The count the generator reports must be the number of ledger rows really in the database,
    // since the ratio above rests on it.
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")), dobro.linhasDiario);
    EXPECT_EQ(contar(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")), 8);  // the entities stay
}

TEST(DemoDbGerador, RefusesBadOptionsWithAMessage)
{
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        demodb::Options opcoes;
    };
    demodb::Options semPasta = opcoes(QString(), 1);
    demodb::Options escalaZero = opcoes(dir.path(), 1, 0);
    // The name is in lower case, so the refusal must disregard case. The folder lies inside dir,
    // where the last check would notice it if it were created.
    demodb::Options comKwen8 = opcoes(dir.filePath(QStringLiteral("kwen_8/x")), 1);
    demodb::Options exercicio = opcoes(dir.path(), 1);
    exercicio.exercicio = 19;
    for (const Caso& c : {Caso{"no folder", semPasta}, Caso{"scale 0", escalaZero}, Caso{"KWEN_8 in the path", comKwen8},
                          Caso{"two-digit year", exercicio}}) {
        // The exception is caught by hand because its text is checked too. An exception of another
        // type leaves the loop and fails the test.
        try {
            demodb::criarBaseDemo(c.opcoes);
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty()) << c.nome;
        }
    }
    // The cases that name a folder point into dir, so an empty listing shows that the options are
    // refused before anything is written there.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << "nothing created";
}

// Behind a server: the keys that lead the module to the databases through it,
// the folder as the server sees it and as this machine sees it.
TEST(DemoDbGerador, WritesTheServerKeysWhenTheDatabasesAreServed)
{
    QTemporaryDir dir;
    // No database is generated in this test: the paths are worked out, the folders made, and the
    // INI file is the only thing written and read.
    const demodb::Result r = demodb::caminhosBaseDemo(dir.path(), 2019);
    demodb::criarPastas(r);
    struct Caso {
        const char* nome;
        demodb::AcessoServidor acesso;
        QString caminhoNoServidor;
    } casos[] = {
        {"same machine", {QStringLiteral("localhost/3051"), QString()}, r.raiz},
        {"another path on the server", {QStringLiteral("srvcontab"), QStringLiteral("/dados/")},
         QStringLiteral("/dados/KWEN_8/")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases write to the same file, so the second also shows that the values of the first
        // are replaced.
        demodb::escreverKwenIni(r, 2019, c.acesso);
        const auto ini = lerSecaoKwen(r.arquivoIni);
        ASSERT_TRUE(ini.count(QStringLiteral("Servidor")) && ini.count(QStringLiteral("SO_Servidor")) &&
                    ini.count(QStringLiteral("Caminho_Base_Dados")) && ini.count(QStringLiteral("Diretorio_Servidor")));
        EXPECT_EQ(ini.at(QStringLiteral("Servidor")), c.acesso.servidor);
        EXPECT_EQ(ini.at(QStringLiteral("SO_Servidor")), QStringLiteral("LINUX"));
        // With no server folder given, this is the local root; with "/dados/" it becomes
        // "/dados/KWEN_8/". The next key keeps the local root in both cases.
        EXPECT_EQ(ini.at(QStringLiteral("Caminho_Base_Dados")), c.caminhoNoServidor);
        EXPECT_EQ(ini.at(QStringLiteral("Diretorio_Servidor")), r.raiz);
        EXPECT_EQ(ini.at(QStringLiteral("Ano")), QStringLiteral("2019"));
    }
}

// The indexes are created on empty tables; their selectivity is computed once
// the rows are loaded (the test fixture's template is made the same way), so
// the optimizer sees the volumes as on a maintained database.
TEST(DemoDbGerador, IndexesGetTheirStatisticsOnceTheRowsAreLoaded)
{
    // Lists the indexes of three tables whose statistics are NULL or zero, which is how an index
    // created on an empty table and not recomputed appears. TRIM removes the blanks that pad
    // system names, without which contains() below would find nothing.
    const auto semSeletividade = [](const QString& banco) {
        db::ConnectionParams p;
        p.database = banco;
        db::Connection c(p);
        c.open();
        return coluna(c, QStringLiteral(
            "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('DESPES', 'CONDIA_TCE', "
            "'RATEIO_PAGAMENTO') AND COALESCE(RDB$STATISTICS, 0) = 0 ORDER BY 1"));
    };
    const DemoDb modelo;
    EXPECT_EQ(semSeletividade(modelo.caminhos().bancoPrincipal), QStringList());

    QTemporaryDir dir;
    demodb::Options o = opcoes(dir.path(), 1, 1);
    // The same query must find indexes when the computation is turned off. Otherwise the empty
    // list above could come from a query that never matches.
    o.estatisticasIndices = false;
    const demodb::Result sem = demodb::criarBaseDemo(o);
    const QStringList zeradas = semSeletividade(sem.bancoPrincipal);
    EXPECT_TRUE(zeradas.contains(QStringLiteral("IDX_DESPES_DATAE"))) << zeradas.join(u' ').toStdString();
    EXPECT_TRUE(zeradas.contains(QStringLiteral("IDX_CONDIA_TCE_UG_DATAE"))) << zeradas.join(u' ').toStdString();
}
