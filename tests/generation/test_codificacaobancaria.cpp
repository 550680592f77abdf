// The court's bank-account and transfer-subtype coding, evaluated by the
// database itself over a small table of accounts.

#include "generation/2019/codificacaobancaria.h"
#include "generation/errogeracao.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using namespace quarv::gen;

namespace {

// balco is the input and the fields after it are the codes expected for it; nome only labels a
// failure.
struct Caso {
    const char* nome;
    const char* balco;  // nullptr: NULL
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digito;
    const char* tipo;
};

// The register behind every case is the same (001, 1234, 000000045678, X), so a row that expects
// those values shows them passing through, and any other shows them replaced. For 114110904 the
// bank becomes 777, the agency 7777 and the number the accounting account itself. The outra_ rows
// probe what is left of a prefix once the exact accounts are taken: 114110999 gives type 02 where
// 114110904 gives 05, and 111115099 keeps the register's values but still has type 02.
const Caso kCasos[] = {
    {"caixa", "111110101", "999", "9999", "999999999999", "9", "03"},
    {"aplicacao_114110901", "114110901", "888", "8888", "114110901", "8", "04"},
    {"aplicacao_114110902", "114110902", "888", "8888", "114110902", "8", "04"},
    {"aplicacao_114111201", "114111201", "888", "8888", "114111201", "8", "04"},
    {"aplicacao_114111301", "114111301", "888", "8888", "114111301", "8", "04"},
    {"aplicacao_111115001", "111115001", "888", "8888", "111115001", "8", "04"},
    {"fundo_114110904", "114110904", "777", "7777", "114110904", "7", "05"},
    {"fundo_114110908", "114110908", "777", "7777", "114110908", "7", "05"},
    {"outra_1141109", "114110999", "777", "7777", "114110999", "7", "02"},
    {"conta_1141110", "114111001", "777", "7777", "114111001", "7", "05"},
    {"conta_114111101", "114111101", "777", "7777", "114111101", "7", "05"},
    {"conta_114111401", "114111401", "777", "7777", "114111401", "7", "02"},
    {"outra_114", "114200000", "777", "7777", "114200000", "7", "01"},
    {"conta_111115003", "111115003", "777", "7777", "111115003", "7", "05"},
    {"outra_1111150", "111115099", "001", "1234", "000000045678", "X", "02"},
    {"banco_comum", "111110201", "001", "1234", "000000045678", "X", "01"},
    {"sem_conta_contabil", nullptr, "001", "1234", "000000045678", "X", "01"},
};

// One database for the whole table: every case is a bank-account detail of its own.
TEST(CodificacaoBancaria, CodigosDoTribunalPelaContaContabil) {
    ScratchDb db;
    db.conn.execute(
        "create table descon (conta integer, banco varchar(3), agencia_xml varchar(4), conta_xml varchar(12), "
        "dv_conta_xml varchar(1))");
    db.conn.execute("create table descon_detalhe (conta integer, contad integer, balco_tce varchar(20))");
    db.conn.execute("insert into descon values (1, '001', '1234', '000000045678', 'X')");
    // Numbers the details 1, 2, 3 in table order, so that ordering by contad brings the rows back
    // in step with kCasos.
    int contad = 0;
    for (const Caso& c : kCasos)
        db.conn.execute("insert into descon_detalhe values (1, ?, ?)",
                        {quarv::db::val(++contad),
                         c.balco ? quarv::db::val(QString::fromLatin1(c.balco)) : quarv::db::Value()});
    // The generated expressions are joined as fragments that carry their own parameters, hence
    // q.params() beside q.sql() below. The last literal starts with "from" and no blank, because
    // each fragment already ends in one.
    Consulta q(LiteralSql("select "));
    q << GetCaseBancoCTB("H", "G", "BANCO") << LiteralSql(", ") << GetCaseAgenciaCTB("H", "G", "AGENCIA")
      << LiteralSql(", ") << GetCaseContaCTB("H", "G", "CONTA") << LiteralSql(", ")
      << GetCaseDigitoContaCTB("H", "G", "DVCONTA") << LiteralSql(", ") << GetCaseTipoContaCTB("G", "TIPOCONTA")
      << LiteralSql("from descon h join descon_detalhe g on g.conta = h.conta order by g.contad");
    auto ds = db.conn.query(q.sql(), q.params());
    // Walks the table and the result together; the ASSERT stops the test before a missing row is
    // read.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(ds.eof());
        EXPECT_EQ(ds["BANCO"].asString(), QString::fromLatin1(c.banco));
        EXPECT_EQ(ds["AGENCIA"].asString(), QString::fromLatin1(c.agencia));
        EXPECT_EQ(ds["CONTA"].asString(), QString::fromLatin1(c.conta));
        EXPECT_EQ(ds["DVCONTA"].asString(), QString::fromLatin1(c.digito));
        EXPECT_EQ(ds["TIPOCONTA"].asString(), QString::fromLatin1(c.tipo));
        ds.next();
    }
    // A row left over would mean the join had repeated a detail.
    EXPECT_TRUE(ds.eof());
}

// The same table worked out without the database, from the detail's
// accounting account and the register's columns.
TEST(CodificacaoBancaria, CodificarContaTCEDaOMesmoQueAsExpressoes) {
    // A null pointer becomes a default Value, the database NULL, just as in the insert of the test
    // above.
    const auto texto = [](const char* t) { return t ? quarv::db::val(QString::fromLatin1(t)) : quarv::db::Value(); };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // These literals must match the descon row inserted above, since both tests share the
        // expected columns of kCasos.
        const ContaCodificada r =
            codificarContaTCE(texto(c.balco), texto("001"), texto("1234"), texto("000000045678"), texto("X"));
        EXPECT_EQ(r.banco, texto(c.banco));
        EXPECT_EQ(r.agencia, texto(c.agencia));
        EXPECT_EQ(r.conta, texto(c.conta));
        EXPECT_EQ(r.digito, texto(c.digito));
        EXPECT_EQ(r.tipo, texto(c.tipo));
    }
}

// A register without its values: the bank stays empty, the agency and number
// become "0" and the digit "-1"; no detail at all gives the same. An
// investment account with a trailing blank is still one of the five.
TEST(CodificacaoBancaria, CodificarContaTCESemValoresDoCadastro) {
    const quarv::db::Value nulo;
    const auto texto = [](const char* t) { return quarv::db::val(QString::fromLatin1(t)); };
    // An ordinary bank account and a missing accounting account must both end in the same
    // defaults, with type 01.
    for (const quarv::db::Value& balco : {texto("111110201"), nulo}) {
        const ContaCodificada r = codificarContaTCE(balco, nulo, nulo, nulo, nulo);
        EXPECT_TRUE(quarv::db::isNull(r.banco));
        EXPECT_EQ(r.agencia, texto("0"));
        EXPECT_EQ(r.conta, texto("0"));
        EXPECT_EQ(r.digito, texto("-1"));
        EXPECT_EQ(r.tipo, texto("01"));
    }
    // The blank is ignored when the account is recognised, giving 888 and type 04, but it is kept
    // in the number, which is copied as it came.
    const ContaCodificada aplicacao = codificarContaTCE(texto("114110901 "), nulo, nulo, nulo, nulo);
    EXPECT_EQ(aplicacao.banco, texto("888"));
    EXPECT_EQ(aplicacao.conta, texto("114110901 "));
    EXPECT_EQ(aplicacao.tipo, texto("04"));
}

// An expression without its AS part can be repeated in a GROUP BY, where an alias is not allowed.
// A null alias and one of blanks only both count as none, so the text stops at "END ".
TEST(CodificacaoBancariaTexto, AliasEmBrancoServeAoGroupBy) {
    const QString comAlias = GetCaseBancoCTB("H", "G", "BANCO").sql();
    EXPECT_TRUE(comAlias.contains("ELSE H.BANCO"));
    EXPECT_TRUE(comAlias.endsWith(" AS BANCO "));
    for (const QString& alias : {QString(), QStringLiteral("   ")}) {
        const QString sem = GetCaseBancoCTB("H", "G", alias).sql();
        EXPECT_TRUE(sem.endsWith("END ")) << sem.toStdString();
        EXPECT_FALSE(sem.contains(" AS "));
        EXPECT_TRUE(GetCaseTipoContaCTB("G", alias).sql().endsWith("END "));
    }
    EXPECT_TRUE(GetCaseSubTipoTransferenciaEXT("K", "C", "J.ENTIDADEDESTINO", "SUBTIPO").sql().endsWith(" AS SUBTIPO "));
}

// The alternative goes second in the COALESCE, so it is used only where H.BANCO is NULL. One made
// of blanks counts as absent; otherwise it would leave a COALESCE with an empty argument.
TEST(CodificacaoBancariaTexto, CampoCoalesceSoQuandoPreenchido) {
    Consulta alternativa(LiteralSql("E.BANCO_ALT"));
    EXPECT_TRUE(GetCaseBancoCTB("H", "G", "BANCO", alternativa).sql().contains("COALESCE(H.BANCO, E.BANCO_ALT)"));
    Consulta espacos(LiteralSql("   "));
    EXPECT_FALSE(GetCaseBancoCTB("H", "G", "BANCO", espacos).sql().contains("COALESCE"));
}

// Aliases and column names become part of the SQL text and cannot be bound as parameters, so
// anything but a plain or dotted name must throw. A blank inside an alias is refused, although an
// alias of blanks only is accepted as none.
TEST(CodificacaoBancariaTexto, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    EXPECT_THROW(GetCaseBancoCTB("H; drop table x", "G", "BANCO"), ErroGeracao);
    EXPECT_THROW(GetCaseTipoContaCTB("G", "TIPO CONTA"), ErroGeracao);
    EXPECT_THROW(GetCaseSubTipoTransferenciaEXT("K", "C", "J.ENTIDADE'", "SUBTIPO"), ErroGeracao);
}

// The extra account's own codes win, and the type of the destination entity decides only when they
// are NULL. Extra 1 has none and extra 2 has both, so the same entity can be tried each way.
TEST(CodificacaoBancariaTransferencia, SubtipoDaContaExtraOuPeloTipoDaEntidade) {
    ScratchDb db;
    db.conn.execute("create table tabempresa (empresa integer, tipo integer)");
    db.conn.execute("create table extra (extra integer, subtipo_tce varchar(3), seq_tce varchar(3))");
    db.conn.execute("create table transf (id integer, extra integer, entidadedestino integer)");
    // entity 7 of type 2, 8 of type 4, 9 of type 12, 5 of type 3
    db.conn.execute("insert into tabempresa values (7, 2)");
    db.conn.execute("insert into tabempresa values (8, 4)");
    db.conn.execute("insert into tabempresa values (9, 12)");
    db.conn.execute("insert into tabempresa values (5, 3)");
    db.conn.execute("insert into extra values (1, null, null)");
    db.conn.execute("insert into extra values (2, '045', '006')");
    struct Linha {
        int id, extra, destino;
        const char* subtipo;
        const char* desdobro;
    };
    // Rows 2 and 5 both go to entity 8, of type 4: with extra 1 the type gives 002 and 000, with
    // extra 2 the stored 045 and 006 come out instead. Row 4 goes to entity 5, whose type 3 gives
    // 905 with 000.
    const Linha linhas[] = {
        {1, 1, 7, "001", "001"}, {2, 1, 8, "002", "000"}, {3, 1, 9, "003", "002"},
        {4, 1, 5, "905", "000"}, {5, 2, 8, "045", "006"},
    };
    for (const Linha& l : linhas)
        db.conn.execute("insert into transf values (?, ?, ?)",
                        {quarv::db::val(l.id), quarv::db::val(l.extra), quarv::db::val(l.destino)});
    Consulta q(LiteralSql("select j.id, "));
    // The aliases passed here must agree with the joins below: K is the entity table, C the extra
    // account and J the transfer.
    q << GetCaseSubTipoTransferenciaEXT("K", "C", "J.ENTIDADEDESTINO", "SUBTIPO") << LiteralSql(", ")
      << GetCaseDesdobroSubTipoTransferenciaEXT("K", "C", "DESDOBRASUBTIPO")
      << LiteralSql("from transf j join extra c on c.extra = j.extra join tabempresa k on k.empresa = "
                    "j.entidadedestino order by j.id");
    auto ds = db.conn.query(q.sql(), q.params());
    // The rows come back ordered by id, and the ids in linhas rise, so both lists advance
    // together.
    for (const Linha& l : linhas) {
        ASSERT_FALSE(ds.eof());
        EXPECT_EQ(ds["SUBTIPO"].asString(), QString::fromLatin1(l.subtipo)) << l.id;
        EXPECT_EQ(ds["DESDOBRASUBTIPO"].asString(), QString::fromLatin1(l.desdobro)) << l.id;
        ds.next();
    }
}

}  // namespace
