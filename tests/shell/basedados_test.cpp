/*
 * Tests the typed parameter list and the way TDMBaseDBExpress saves client datasets. The save
 * tests each build a scratch database, queue changes in ClientDataSet objects and hand these to
 * ApplyUpdates or RoolBack. They then compare two sides: the rows counted in the database and the
 * changes still pending in memory. A failed save has to leave the first untouched and keep the
 * second, so that the user can mend the data and save again.
 */
#include "app/dmbasedbexpress.h"
#include "app/parametros.h"
#include "platform/db/clientdataset.h"
#include "tests/support/scratchdb.h"

#include <gtest/gtest.h>

using namespace quarv::db;

TEST(Parametros, ChavesSemCaixaEValoresTipados)
{
    TParametros p;
    // The spaces and the lower case in " s " are deliberate: GetAsBoolean still has to read it as
    // true.
    p.Add(QStringLiteral("Modo"), 1).Add(QStringLiteral("Ativo"), QStringLiteral(" s ")).Add(QStringLiteral("Valor"),
                                                                                             Decimal(123456, 2));
    EXPECT_EQ(p.GetAsInteger(QStringLiteral("MODO")), 1);
    EXPECT_TRUE(p.GetAsBoolean(QStringLiteral("ativo")));
    EXPECT_EQ(p.GetAsCurrency(QStringLiteral("valor")), Decimal(123456, 2));
    // Decimal(123456, 2) is 1234.56. As text it takes a decimal comma and four places, hence
    // 1234,5600.
    EXPECT_EQ(p.GetAsString(QStringLiteral("VALOR")), QStringLiteral("1234,5600"));
    EXPECT_EQ(p.Count(), 3);

    // Absent keys and non-numbers.
    EXPECT_EQ(p.GetAsInteger(QStringLiteral("falta")), -1);
    // -1 is the answer for an absent key as well as for text that is no number, so a caller cannot
    // tell either from a stored -1.
    EXPECT_EQ(p.GetAsCurrency(QStringLiteral("falta")), Decimal::fromInt(-1));
    p.Add(QStringLiteral("texto"), QStringLiteral("abc"));
    EXPECT_EQ(p.GetAsInteger(QStringLiteral("texto")), -1);
    EXPECT_EQ(p.GetAsCurrency(QStringLiteral("texto")), Decimal::fromInt(-1));
    EXPECT_TRUE(p.GetAsString(QStringLiteral("falta")).isEmpty());

    // SetValue only changes keys that exist, and still returns the list.
    IParametros& r = p.SetValue(QStringLiteral("nova"), 5);
    EXPECT_EQ(&r, &p);
    EXPECT_EQ(p.GetAsInteger(QStringLiteral("nova")), -1);
    p.SetValue(QStringLiteral("MODO"), 7).SetValue(QStringLiteral("ATIVO"), false);
    EXPECT_EQ(p.GetAsInteger(QStringLiteral("modo")), 7);
    // A boolean is kept in a form that reads back as the letter N for false, matching the "s"
    // accepted above for true.
    EXPECT_EQ(p.GetAsString(QStringLiteral("ativo")), QStringLiteral("N"));

    TParametros copia;
    copia.Add(QStringLiteral("outra"), 1);
    // Copy replaces the contents instead of merging them: the key "outra", added just before, is
    // gone afterwards.
    copia.Copy(p);
    EXPECT_EQ(copia.GetParametros(), p.GetParametros());
    EXPECT_EQ(copia.GetAsInteger(QStringLiteral("outra")), -1);
}

namespace {

// Scratch database with an empty DIVIDA and a MOVIMENTO that already holds the row with ID 1. That
// row makes a second insert of ID 1 break the primary key, and it is the 1 in the MOVIMENTO counts
// below.
struct DuasTabelas : ScratchDb {
    DuasTabelas()
    {
        conn.execute(QStringLiteral("create table DIVIDA (ID integer not null primary key, NOME varchar(20))"));
        conn.execute(QStringLiteral("create table MOVIMENTO (ID integer not null primary key, VALOR integer)"));
        conn.execute(QStringLiteral("insert into MOVIMENTO (ID, VALOR) values (1, 10)"));
    }
    // Counts the rows through the connection, not through a client dataset, so pending changes do
    // not show. The table name is put into the SQL text as it stands, since a parameter cannot
    // replace an identifier.
    int contar(const char* tabela)
    {
        DataSet d = conn.query(QStringLiteral("select count(*) as N from %1").arg(QLatin1String(tabela)));
        return d.fieldByName(u"N").asInt();
    }
};

// Leaves the dataset in insert state. The caller decides whether to post, because some tests need
// a row that is still being inserted.
void inserir(ClientDataSet& ds, int id, const Value& outro, const char* campo)
{
    ds.append();
    ds.fieldByName(u"ID").setValue(std::int64_t(id));
    ds.fieldByName(QString::fromLatin1(campo)).setValue(outro);
}

}  // namespace

TEST(BaseDBExpress, FalhaDesfazTudoSemPerderAlteracoes)
{
    DuasTabelas db;
    ClientDataSet dividas(&db.conn, QStringLiteral("select * from DIVIDA"));
    ClientDataSet movimentos(&db.conn, QStringLiteral("select * from MOVIMENTO"));
    dividas.open();
    movimentos.open();
    inserir(dividas, 1, val("EMPRESTIMO"), "NOME");
    dividas.post();
    inserir(movimentos, 1, val(20), "VALOR");  // key already taken: fails
    // left in insert state: ApplyUpdates posts it

    TDMBaseDBExpress dm(&db.conn);
    // Starts at a value that neither outcome gives, so the 1 or 0 checked later must come from
    // ApplyUpdates.
    int erros = -1;
    QString mensagem;
    // The DIVIDA row is valid by itself. Its count of 0 below therefore shows that one failing
    // dataset undoes the other's work too.
    dm.ApplyUpdates(erros, mensagem, {&dividas, &movimentos});
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(mensagem, QStringLiteral("Falha ao salvar o(s) registro(s)."));
    EXPECT_FALSE(dm.transacaoAberta());
    // Nothing reached the database, and nothing was lost.
    EXPECT_EQ(db.contar("DIVIDA"), 0);
    EXPECT_EQ(db.contar("MOVIMENTO"), 1);
    EXPECT_EQ(dividas.changeCount(), 1);
    EXPECT_EQ(movimentos.changeCount(), 1);

    // Once mended, the same changes are saved together.
    movimentos.last();
    // The cursor is on the rejected row, the last one. Giving it ID 2 removes the clash with the
    // seeded row, so the same pending insert can now go through.
    movimentos.edit();
    movimentos.fieldByName(u"ID").setValue(std::int64_t(2));
    movimentos.post();
    dm.ApplyUpdates(erros, mensagem, {&dividas, &movimentos});
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(mensagem, QStringLiteral("Registro(s) salvo(s) com sucesso."));
    EXPECT_EQ(db.contar("DIVIDA"), 1);
    EXPECT_EQ(db.contar("MOVIMENTO"), 2);
    EXPECT_EQ(dividas.changeCount(), 0);
    EXPECT_EQ(movimentos.changeCount(), 0);
}

TEST(BaseDBExpress, RoolBackDescartaAsAlteracoes)
{
    DuasTabelas db;
    ClientDataSet dividas(&db.conn, QStringLiteral("select * from DIVIDA"));
    dividas.open();
    inserir(dividas, 1, val("A"), "NOME");
    dividas.post();
    inserir(dividas, 2, val("B"), "NOME");  // still being inserted

    TDMBaseDBExpress dm(&db.conn);
    // One row is posted to the change log and one is still in insert state. Both have to go, which
    // leaves no records because the table was empty when opened.
    dm.RoolBack({&dividas});
    EXPECT_EQ(dividas.state(), DataSet::State::Browse);
    EXPECT_EQ(dividas.changeCount(), 0);
    EXPECT_EQ(dividas.recordCount(), 0);
    EXPECT_EQ(db.contar("DIVIDA"), 0);
}

TEST(BaseDBExpress, CommitRecusadoDesfazEMantemAsAlteracoes)
{
    DuasTabelas db;
    // The engine refuses the commit of a transaction that leaves a "RECUSADO" debt.
    db.conn.execute(QStringLiteral("create exception E_RECUSA 'commit recusado pela regra da base'"));
    // The insert itself succeeds and the error comes only at commit, so this reaches a different
    // failure path from the duplicate key above.
    db.conn.execute(QStringLiteral("create trigger T_RECUSA on transaction commit as begin "
                                   "if (exists(select 1 from DIVIDA where NOME = 'RECUSADO')) then "
                                   "exception E_RECUSA; end"));
    ClientDataSet dividas(&db.conn, QStringLiteral("select * from DIVIDA"));
    dividas.open();
    inserir(dividas, 1, val("RECUSADO"), "NOME");
    dividas.post();

    TDMBaseDBExpress dm(&db.conn);
    int erros = -1;
    QString mensagem;
    dm.ApplyUpdates(erros, mensagem, {&dividas});
    EXPECT_EQ(erros, 1);
    // Here the engine's own text follows the fixed sentence after a carriage return, whereas the
    // duplicate key gave the sentence alone.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha ao salvar o(s) registro(s).\r"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("commit recusado pela regra da base"))) << mensagem.toStdString();
    EXPECT_FALSE(dm.transacaoAberta());
    EXPECT_EQ(db.contar("DIVIDA"), 0);
    EXPECT_EQ(dividas.changeCount(), 1);

    // The next save starts a transaction of its own and keeps the mended change.
    dividas.edit();
    // Edits the row whose insert was refused. Since the trigger looks only for RECUSADO, the new
    // name lets the commit pass.
    dividas.fieldByName(u"NOME").setValue(val("ACEITO"));
    dividas.post();
    dm.ApplyUpdates(erros, mensagem, {&dividas});
    EXPECT_EQ(erros, 0) << mensagem.toStdString();
    EXPECT_EQ(db.contar("DIVIDA"), 1);
    EXPECT_EQ(dividas.changeCount(), 0);
}
