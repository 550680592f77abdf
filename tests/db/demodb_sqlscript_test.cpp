/*
 * Checks the SQL script splitter without a database, then runs scripts on a scratch one.
 * SqlScript::split turns text into statements, each with its starting line, and SqlScript::run
 * executes a script on a connection and returns how many statements it ran. The line numbers
 * matter because a failing run names the script and line in its error.
 */
#include "db/sqlscript.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using quarv::db::DbError;
using quarv::demodb::ScriptStatement;
using quarv::demodb::SqlScript;

namespace {

// Drops the line numbers, so that the table of cases compares statement text alone.
QStringList textos(const std::vector<ScriptStatement>& sts)
{
    QStringList r;
    for (const ScriptStatement& s : sts)
        r << s.text;
    return r;
}

}  // namespace

TEST(DemoDbSqlScript, SplitsOnTheTerminatorOutsideLiteralsAndComments)
{
    struct Caso {
        const char* nome;
        const char* script;
        QStringList esperado;
    };
    // Expected texts lack the terminator and the surrounding comments, but keep literals exactly
    // as written, doubled quotes included. In SET TERM the new terminator comes first and the
    // current one ends the command.
    const Caso casos[] = {
        {"two statements", "CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);",
         {"CREATE TABLE A (X INTEGER)", "CREATE TABLE B (Y INTEGER)"}},
        {"semicolon in a literal", "INSERT INTO A VALUES ('a;b');", {"INSERT INTO A VALUES ('a;b')"}},
        {"doubled quote in a literal", "INSERT INTO A VALUES ('d''x;y');", {"INSERT INTO A VALUES ('d''x;y')"}},
        {"semicolon in a quoted name", "CREATE TABLE \"A;B\" (X INTEGER);", {"CREATE TABLE \"A;B\" (X INTEGER)"}},
        {"semicolon in comments", "/* a; b */ SELECT 1 FROM RDB$DATABASE; -- c; d\n", {"SELECT 1 FROM RDB$DATABASE"}},
        {"last statement without terminator", "SELECT 1 FROM RDB$DATABASE;\nSELECT 2 FROM RDB$DATABASE",
         {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
        {"tool commands skipped", "SET SQL DIALECT 3;\nSET NAMES WIN1252;\nCOMMIT WORK;\ncommit;\nSELECT 1 FROM RDB$DATABASE;",
         {"SELECT 1 FROM RDB$DATABASE"}},
        {"only comments", "/* nothing */\n-- nothing either\n", {}},
        {"set term",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;",
         {"CREATE PROCEDURE P AS BEGIN EXIT; END", "SELECT 1 FROM RDB$DATABASE"}},
        {"multi-character terminator", "set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\n",
         {"EXECUTE BLOCK AS BEGIN END"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textos(SqlScript::split(QString::fromUtf8(c.script))), c.esperado) << c.nome;
}

TEST(DemoDbSqlScript, ReportsTheLineOfEachStatementAndRefusesBrokenScripts)
{
    const auto sts = SqlScript::split(QStringLiteral("/* header\n   two lines */\n\nSELECT 1\n  FROM RDB$DATABASE;\n\n"
                                                     "-- note\nSELECT 2 FROM RDB$DATABASE;"));
    ASSERT_EQ(sts.size(), 2u);
    EXPECT_EQ(sts[0].line, 4);
    EXPECT_EQ(sts[1].line, 8);

    // The open quote takes in the semicolon, so the text ends inside the literal.
    EXPECT_THROW(SqlScript::split(QStringLiteral("INSERT INTO A VALUES ('aberto);")), DbError);
    EXPECT_THROW(SqlScript::split(QStringLiteral("SELECT 1 /* sem fim")), DbError);
    EXPECT_THROW(SqlScript::split(QStringLiteral("CREATE DATABASE 'x.fdb';")), DbError);
}

TEST(DemoDbSqlScript, RunsProceduresAndNamesTheFailingLine)
{
    ScratchDb db;
    const QString script = QStringLiteral(
        "CREATE TABLE T (N INTEGER, S VARCHAR(20));\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS\n"
        "BEGIN\n"
        "  Y = X * 2; -- a comment; with a semicolon\n"
        "  SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO T VALUES (1, 'São João; Goiás');\n");
    // The table, the procedure and the insert make three; the SET TERM commands are not counted.
    // The semicolons inside the procedure do not split it, because "^" is the terminator there.
    EXPECT_EQ(SqlScript::run(db.conn, script, QStringLiteral("teste.sql")), 3);
    EXPECT_EQ(db.conn.query(QStringLiteral("SELECT Y FROM DOBRO(21)")).field(0).asInteger(), 42);
    EXPECT_EQ(db.conn.query(QStringLiteral("SELECT S FROM T")).field(0).asString(), QStringLiteral("São João; Goiás"));

    try {
        SqlScript::run(db.conn, QStringLiteral("INSERT INTO T VALUES (2, 'x');\n\nINSERT INTO NAO_EXISTE VALUES (1);"),
                       QStringLiteral("falha.sql"));
        FAIL() << "an unknown table must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha.sql, linha 3"))) << e.message().toStdString();
        EXPECT_EQ(e.kind(), DbError::Kind::Engine);
    }
    // The statement before the failure stays committed.
    EXPECT_EQ(db.conn.query(QStringLiteral("SELECT COUNT(*) FROM T")).field(0).asInteger(), 2);
}
