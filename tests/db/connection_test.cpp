/*
 * Runs the connection layer against a real engine: what goes in through bound parameters must come
 * back unchanged, and errors, locks, cancellations and rollbacks must leave the connection fit for
 * further use. The tests that need a database each build their own ScratchDb and create their
 * tables through its conn, so none relies on the rows of another or on their order. Reads take two
 * paths, query for a whole DataSet and forEachRow for one row at a time, and two tests compare the
 * paths on the same SELECT. The lock test opens a second connection on the same parameters, and
 * the cancel test calls cancelOperation from another thread while query is still blocked. The ICU
 * test is apart from these: it only asks the dynamic loader for libraries by name.
 */
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/support/icucarregada.h"
#include "tests/support/scratchdb.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <link.h>
#endif

using namespace quarv::db;

TEST(Connection, EveryColumnTypeRoundTrips) {
    ScratchDb db;
    db.conn.execute(
        "create table tipos (id integer not null primary key, texto varchar(60), fixo char(6), "
        "v152 numeric(15,2), v184 numeric(18,4), pequeno smallint, grande bigint, d date, ts timestamp, "
        "t time, memo blob sub_type text, bin blob sub_type 0, dbl double precision, b boolean)");
    // The dash, the angle quotes and the euro sign all exist in WIN1252, but the dash and the euro
    // are not in Latin-1, so a conversion that took one for the other would show here.
    const QString accented = QString::fromUtf8("Ação São João — «Goiás» ç€");
    // The length is given because the data begins with a zero byte: without it QByteArray would
    // stop there and be empty.
    const QByteArray bytes("\x00\x01\xff\x80zz", 6);
    // The values follow the column order of the table and sit at the edge of what their types
    // hold. 1234567890123,45 uses all 15 digits of V152 and the V184 value all 18 of its own.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would return ...992. 0.25 is exact in binary, which allows a plain equality check on DBL.
    // The memo is 26 characters repeated 500 times, 13000 in all.
    db.conn.execute("insert into tipos values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {std::int64_t(1), accented, QString("AB"), *Decimal::parse(u"1234567890123,45"),
                     *Decimal::parse(u"-12345678901234,5678"), std::int64_t(-7), std::int64_t(9007199254740993LL),
                     QDate(2019, 2, 28), QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58)), QTime(8, 30, 0),
                     QString(accented.repeated(500)), bytes, 0.25, true});
    // Leaves every column but the key NULL, for the second half of the test.
    db.conn.execute("insert into tipos (id) values (2)");

    DataSet ds = db.conn.query("select * from tipos order by id");
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds["TEXTO"].asString(), accented);
    EXPECT_EQ(ds["fixo"].asString(), "AB    ");  // CHAR keeps its blanks
    EXPECT_EQ(ds["V152"].asDecimal(), *Decimal::parse(u"1234567890123,45"));
    EXPECT_EQ(ds["V152"].def().type, FieldType::Decimal);
    EXPECT_EQ(ds["V152"].def().scale, 2);
    EXPECT_EQ(ds["V184"].asDecimal().toString(), "-12345678901234,5678");
    EXPECT_EQ(ds["PEQUENO"].asInteger(), -7);
    EXPECT_EQ(ds["GRANDE"].asInteger(), 9007199254740993LL);
    EXPECT_EQ(ds["D"].asDate(), QDate(2019, 2, 28));
    EXPECT_EQ(ds["D"].asString(), "28/02/2019");
    EXPECT_EQ(ds["TS"].asDateTime(), QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(ds["T"].asString(), "08:30:00");
    EXPECT_EQ(ds["MEMO"].asString(), accented.repeated(500));
    EXPECT_EQ(ds["BIN"].asBytes(), bytes);
    EXPECT_EQ(ds["DBL"].asDouble(), 0.25);
    EXPECT_TRUE(ds["B"].asBool());
    ds.next();
    // Starts at 1 because column 0 is the key, the one column with a value in this row.
    for (int i = 1; i < ds.fieldCount(); ++i)
        EXPECT_TRUE(ds.field(i).isNull()) << ds.fieldDef(i).name.toStdString();
    // A NULL read through a typed accessor gives an empty text or an invalid date and does not
    // throw, so only isNull tells a NULL from an empty string.
    EXPECT_EQ(ds["V152"].asString(), "");
    EXPECT_FALSE(ds["D"].asDate().isValid());
}

// A column's text repeated from row to row, changed in the same length, then
// empty and NULL: each row reads its own value, in both ways of fetching.
TEST(Connection, EachRowReadsItsOwnTextWhenValuesRepeat) {
    ScratchDb db;
    db.conn.execute("create table textos (id integer not null primary key, v varchar(10), c char(3))");
    // Each change is between neighbours: abc to abd keeps the length and differs in the last
    // letter, then come empty, NULL and accented text. A reader that kept the previous row's text
    // for equal lengths, or for NULL, would give the wrong value in one of these rows. The last
    // row returns to a value seen at the start.
    const std::vector<std::pair<Value, Value>> linhas = {
        {QString("abc"), QString("X")},  {QString("abc"), QString("X")},  {QString("abd"), QString("Y")},
        {QString("abd"), QString("Y")},  {QString(""), QString("")},      {Null{}, Null{}},
        {QString("São"), QString("ç")}, {QString("São"), QString("ç")}, {QString("abc"), QString("X")}};
    for (std::size_t i = 0; i < linhas.size(); ++i)
        db.conn.execute("insert into textos values (?, ?, ?)",
                        {std::int64_t(i), linhas[i].first, linhas[i].second});
    // CHAR(3) pads with blanks.
    auto fixo = [](const Value& v) -> Value {
        // NULL must pass through unpadded, and std::get<QString> would throw on it.
        if (isNull(v))
            return v;
        // Pads by characters, not bytes: "ç" becomes "ç" and two blanks, and the empty text three
        // blanks, still distinct from NULL.
        return std::get<QString>(v).leftJustified(3, QLatin1Char(' '));
    };
    const DataSet ds = db.conn.query("select v, c from textos order by id");
    ASSERT_EQ(ds.physicalRowCount(), int(linhas.size()));
    std::vector<std::vector<Value>> lidas;
    RowSink sink;
    // Keeps a copy of each row, so the comparison below does not depend on the reference after the
    // callback returns.
    sink.row = [&lidas](const std::vector<Value>& r) { lidas.push_back(r); };
    db.conn.forEachRow("select v, c from textos order by id", {}, sink);
    ASSERT_EQ(lidas.size(), linhas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(ds.physicalRow(int(i))[0], linhas[i].first) << i;
        EXPECT_EQ(ds.physicalRow(int(i))[1], fixo(linhas[i].second)) << i;
        EXPECT_EQ(lidas[i][0], linhas[i].first) << i;
        EXPECT_EQ(lidas[i][1], fixo(linhas[i].second)) << i;
    }
}

// Dates across the engine's whole range, around its day zero (17 November
// 1858) and a leap day.
TEST(Connection, DatesReadBackAcrossTheRange) {
    ScratchDb db;
    db.conn.execute("create table datas (id integer not null primary key, d date)");
    // Days -1, 0 and +1 around day zero catch a wrong sign or an offset by one. 1900 is divisible
    // by 4 but is no leap year, while 2000 is one. The first and last entries are the ends of the
    // range.
    const std::vector<QDate> datas = {QDate(1, 1, 1),     QDate(1858, 11, 16), QDate(1858, 11, 17),
                                      QDate(1858, 11, 18), QDate(1900, 2, 28),  QDate(2000, 2, 29),
                                      QDate(2019, 5, 31),  QDate(9999, 12, 31)};
    for (std::size_t i = 0; i < datas.size(); ++i)
        db.conn.execute("insert into datas values (?, ?)", {std::int64_t(i), datas[i]});
    // Reading d back alone would not reveal an error made equally in both directions, since it
    // would cancel out. The year, month and day extracted by the engine show which day was really
    // stored.
    const DataSet ds = db.conn.query("select d, extract(year from d), extract(month from d), extract(day from d) "
                                     "from datas order by id");
    ASSERT_EQ(ds.physicalRowCount(), int(datas.size()));
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const auto& r = ds.physicalRow(int(i));
        EXPECT_EQ(r[0], Value(datas[i])) << i;
        // The engine's own reading of the stored day.
        EXPECT_EQ(QDate(int(std::get<std::int64_t>(r[1])), int(std::get<std::int64_t>(r[2])),
                        int(std::get<std::int64_t>(r[3]))),
                  datas[i])
            << i;
    }
    // Literals involve no parameter, so these check the reading side by itself.
    const DataSet literal = db.conn.query("select date '1858-11-17', date '0001-01-01', date '2019-05-31' "
                                          "from rdb$database");
    EXPECT_EQ(literal.physicalRow(0)[0], Value(QDate(1858, 11, 17)));
    EXPECT_EQ(literal.physicalRow(0)[1], Value(QDate(1, 1, 1)));
    EXPECT_EQ(literal.physicalRow(0)[2], Value(QDate(2019, 5, 31)));
}

TEST(Connection, BoundParameterKeepsQuotesAndLookupIsCaseInsensitive) {
    ScratchDb db;
    db.conn.execute("create table pessoa (login varchar(30), nome varchar(40))");
    // Pasted into the SQL text, the quote would close the literal and the rest would run as a
    // statement. Bound as a parameter it is plain data, both in the insert and in the WHERE.
    const QString evil = QStringLiteral("O'Brien'); delete from pessoa; --");
    db.conn.execute("insert into pessoa values (?, ?)", {QString("a"), evil});
    DataSet ds = db.conn.query("select nome from pessoa where nome = ?", {evil});
    // One row means that the table was not emptied and that the comparison matched the whole text.
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds["Nome"].asString(), evil);
    // A union takes its column names from its first member.
    DataSet u = db.conn.query("select login as PRIMEIRO from pessoa union all select nome as SEGUNDO from pessoa");
    // The name was written unquoted, so the engine holds it in upper case; the lower case lookup
    // must still find it.
    EXPECT_TRUE(u.hasField(u"primeiro"));
    EXPECT_FALSE(u.hasField(u"SEGUNDO"));
}

TEST(Connection, EngineErrorsKeepTheirCodes) {
    ScratchDb db;
    db.conn.execute("create table u (id integer not null primary key)");
    db.conn.execute("insert into u values (1)");
    try {
        // The second insert of key 1 must fail. FAIL below returns from the test, so it is not
        // mistaken for the DbError being awaited.
        db.conn.execute("insert into u values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Engine);
        EXPECT_EQ(e.iscCode(), 335544665L);  // unique key violation
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.message().contains("PRIMARY")) << e.message().toStdString();
        EXPECT_EQ(e.statement(), "insert into u values (1)");
    }
    try {
        db.conn.query("select * from nao_existe");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.iscCode(), 335544569L);
        EXPECT_EQ(e.sqlCode(), -204);
    }
    ConnectionParams absent;
    // A path inside the scratch directory where no database was created.
    absent.database = db.dir.filePath("NAO.FDB");
    Connection missing(absent);
    // The constructor above stands outside the check: building a Connection on a missing database
    // must not throw, only opening it.
    EXPECT_THROW(missing.open(), DbError);
}

TEST(Connection, TransactionRollsBackUnlessCommitted) {
    ScratchDb db;
    db.conn.execute("create table t (n integer)");
    {
        // Leaves the block without a commit, so the destructor has to undo the row.
        Transaction tr(db.conn);
        tr.execute("insert into t values (1)");
    }
    {
        Transaction tr(db.conn);
        // Prepared once and run 100 times with a new value each time, all in one transaction.
        // Being declared after tr, the statement is destroyed before it.
        Statement st = tr.prepare("insert into t values (?)");
        for (int i = 0; i < 100; ++i)
            st.execute({std::int64_t(i)});
        tr.commit();
    }
    // 101 would mean that the abandoned insert survived, fewer than 100 that the commit lost rows.
    EXPECT_EQ(db.conn.query("select count(*) from t").field(0).asInteger(), 100);
}

// A single pass hands over the same rows and values as the fetched dataset,
// the columns before the first row, and stops cleanly when the consumer throws.
TEST(Connection, ForEachRowGivesTheRowsOfTheQueryOneByOne) {
    ScratchDb db;
    db.conn.execute("create table diario (id integer, texto varchar(900), valor numeric(15,2), d date)");
    // Every seventh text is empty. The day is 1 + i % 31 % 28, between 1 and 28 and so valid in
    // May: for i = 30 the remainders are 30 and then 2, giving May 3.
    for (int i = 1; i <= 300; ++i)
        db.conn.execute("insert into diario values (?, ?, ?, ?)",
                        {std::int64_t(i), i % 7 ? QString("linha %1 ").arg(i).repeated(20) : QString(""),
                         Decimal(i * 101, 2), QDate(2019, 5, 1 + i % 31 % 28)});
    // Every eleventh text becomes NULL, so the pass meets both empty and missing texts. Row 77, a
    // multiple of both, ends as NULL.
    db.conn.execute("update diario set texto = null where mod(id, 11) = 0");
    const QString sql = "select id, texto, valor, d from diario where id between ? and ? order by id";
    // Both ends are included: 246 rows of the 300.
    const Params faixa{std::int64_t(5), std::int64_t(250)};
    const DataSet inteiro = db.conn.query(sql, faixa);

    int posTexto = -1, chamadasInicio = 0;
    std::vector<std::vector<Value>> recebidas;
    // The first callback gets the columns and the second each row. Finding recebidas still empty
    // in the first proves the order, and a column's position taken there can serve for all the
    // rows that follow.
    db.conn.forEachRow(sql, faixa,
                       {[&](const DataSet& colunas) {
                            ++chamadasInicio;
                            EXPECT_TRUE(recebidas.empty());
                            posTexto = colunas.fieldIndex("TEXTO");
                        },
                        [&](const std::vector<Value>& linha) { recebidas.push_back(linha); }});
    EXPECT_EQ(chamadasInicio, 1);
    // Positions count from 0 in the order of the SELECT, where texto comes second.
    EXPECT_EQ(posTexto, 1);
    ASSERT_EQ(int(recebidas.size()), inteiro.physicalRowCount());
    for (int i = 0; i < inteiro.physicalRowCount(); ++i)
        EXPECT_EQ(recebidas[i], inteiro.physicalRow(i)) << "row " << i;

    // No rows: the columns still come, no row does.
    int linhas = 0;
    chamadasInicio = 0;
    // The ids stop at 300, so this range matches nothing.
    db.conn.forEachRow(sql, {std::int64_t(1000), std::int64_t(2000)},
                       {[&](const DataSet&) { ++chamadasInicio; }, [&](const std::vector<Value>&) { ++linhas; }});
    EXPECT_EQ(chamadasInicio, 1);
    EXPECT_EQ(linhas, 0);

    // The consumer's exception stops the pass and reaches the caller; the
    // connection goes on working.
    linhas = 0;
    // The columns callback may be left null when the consumer has no use for it.
    EXPECT_THROW(db.conn.forEachRow(sql, faixa,
                                    {nullptr,
                                     [&](const std::vector<Value>&) {
                                         if (++linhas == 10)
                                             throw std::runtime_error("parou");
                                     }}),
                 std::runtime_error);
    // Exactly 10 of the 246: no further row was delivered after the throw.
    EXPECT_EQ(linhas, 10);
    EXPECT_EQ(db.conn.query("select count(*) from diario").physicalRow(0).at(0), Value(std::int64_t(300)));
}

TEST(Connection, ALockTimeoutStopsTheWaitForARowHeldElsewhere) {
    ScratchDb db;
    db.conn.execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    db.conn.execute(QStringLiteral("INSERT INTO T VALUES (1, 10)"));
    // The lock has to belong to another connection. Its update stays uncommitted and holds row 1
    // until edicao ends.
    quarv::db::Connection outra(db.conn.params());
    quarv::db::Transaction edicao(outra);
    // An assertion, because without the row held the rest of the test would prove nothing.
    ASSERT_EQ(edicao.execute(QStringLiteral("UPDATE T SET V = 11 WHERE ID = 1")), 1);

    QElapsedTimer t;
    t.start();
    // The second argument limits the wait for a lock. A wait without limit would hang here for
    // good, as edicao is ended further down by this same thread.
    quarv::db::Transaction espera(db.conn, 1);
    try {
        espera.query(QStringLiteral("SELECT V FROM T WHERE ID = 1 WITH LOCK"));
        FAIL() << "the locked row was read with lock";
    } catch (const quarv::db::DbError& e) {
        EXPECT_TRUE(quarv::db::isLockConflict(e)) << e.iscCode() << " " << e.message().toStdString();
    }
    // Much looser than the limit asked for, to allow for a slow machine, yet enough to tell a
    // bounded wait from an endless one.
    EXPECT_LT(t.elapsed(), 4000);
    espera.rollback();

    // Once the other transaction ends, the row is there to lock.
    edicao.rollback();
    quarv::db::Transaction depois(db.conn, 1);
    const quarv::db::DataSet d = depois.query(QStringLiteral("SELECT V FROM T WHERE ID = 1 WITH LOCK"));
    EXPECT_EQ(d.recordCount(), 1);
}

// A statement that runs for 30 seconds (a loop on the clock), stopped from
// another thread: it ends at once with the engine's cancellation, and the
// same connection runs the next statement.
TEST(Connection, CancelOperationStopsARunningStatementAndTheConnectionStaysUsable) {
    ScratchDb db;
    // The loop casts 'NOW' anew on each turn because CURRENT_TIMESTAMP keeps one value while a
    // statement runs, and the loop would never see its end.
    const QString longa = QStringLiteral(
        "execute block returns (n integer) as declare variable fim timestamp; begin n = 0; "
        "fim = dateadd(30 second to cast('NOW' as timestamp)); "
        "while (cast('NOW' as timestamp) < fim) do n = n + 1; suspend; end");
    std::atomic<bool> terminou{false};
    std::thread cancelador([&] {
        // Gives the statement time to start. A cancellation that arrives before it finds nothing
        // to stop, and the loop would then run its full 30 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        db.conn.cancelOperation();
    });
    QElapsedTimer t;
    t.start();
    try {
        db.conn.query(longa);
        // Not FAIL, which would return before the join: destroying a thread that is still joinable
        // ends the whole program.
        ADD_FAILURE() << "the statement was not cancelled";
    } catch (const DbError& e) {
        EXPECT_TRUE(Connection::isCancelamento(e)) << e.message().toStdString();
        terminou = true;
    }
    // Joined before the connection is used again, so cancelOperation has returned by the time the
    // next statement starts.
    cancelador.join();
    EXPECT_TRUE(terminou);
    // Includes the half second of delay and stays far below the 30 seconds of an uncancelled run.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(db.conn.query("select 7 from rdb$database").physicalRow(0).at(0), Value(std::int64_t(7)));
}

// A cancellation that finds nothing running ("Cancelar" pressed between two
// runs) stops no later statement of the connection; clearing it changes nothing.
TEST(Connection, ACancelWithNothingRunningStopsNoLaterStatement) {
    ScratchDb db;
    // A statement that has already finished leaves the connection open and idle when the
    // cancellation comes.
    db.conn.query("select 1 from rdb$database");
    db.conn.cancelOperation();
    EXPECT_EQ(db.conn.query("select 8 from rdb$database").physicalRow(0).at(0), Value(std::int64_t(8)));
    db.conn.cancelOperation();
    db.conn.clearCancel();
    EXPECT_EQ(db.conn.query("select 9 from rdb$database").physicalRow(0).at(0), Value(std::int64_t(9)));
}

// UPPER and CONTAINING on WIN1252 text go through the engine's ICU: accented
// letters change case as in Portuguese.
TEST(Connection, UpperAndContainingChangeTheCaseOfAccentedWin1252Text) {
    ScratchDb db;
    db.conn.execute("create table nomes (id integer, nome varchar(40) character set win1252)");
    db.conn.execute("insert into nomes values (1, ?)", {QString::fromUtf8("ação são joão, ç é ü")});
    db.conn.execute("insert into nomes values (2, ?)", {QString::fromUtf8("Goiânia")});
    // CONTAINING ignores case, so the upper case pattern must find the lower case "são joão" of
    // row 1. Row 2 lacks it and gives 0, which shows that the match is not simply true for every
    // row.
    DataSet ds = db.conn.query(
        "select upper(nome), case when nome containing 'SÃO JOÃO' then 1 else 0 end from nomes order by id");
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.field(0).asString(), QString::fromUtf8("AÇÃO SÃO JOÃO, Ç É Ü"));
    EXPECT_EQ(ds.field(1).asInteger(), 1);
    ds.next();
    EXPECT_EQ(ds.field(0).asString(), QString::fromUtf8("GOIÂNIA"));
    EXPECT_EQ(ds.field(1).asInteger(), 0);
}

#ifdef Q_OS_LINUX
// The engine's search for ICU: a name of another ICU version than the one the
// process holds fails at once, with the usual error text; the one it holds
// still loads; any other name is the C library's business.
TEST(Connection, AnIcuNameOfAnotherVersionFailsAsUsualAndTheLoadedOneLoads) {
    const std::string carregada = quarv::test::icuCarregada();
    // With no ICU in the process there is no loaded version to compare the names with.
    if (carregada.empty())
        GTEST_SKIP() << "this Qt holds no ICU";

    // The version stands after .so in two names and before a second .so in the other, and two
    // different ICU libraries are asked for.
    for (const char* nome : {"libicuuc.so.4_19", "libicuuc.so.419.so", "libicui18n.so.5_2"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(dlopen(nome, RTLD_NOW), nullptr);
        // Read once and kept: dlerror clears the pending error, so a second call would return
        // null.
        const char* erro = dlerror();
        ASSERT_NE(erro, nullptr);
        EXPECT_NE(std::string(erro).find(nome), std::string::npos);
    }
    void* icu = dlopen(carregada.c_str(), RTLD_NOW);
    EXPECT_NE(icu, nullptr);
    // Closing gives back only the reference taken by this dlopen; the library stays loaded for
    // those who already held it.
    if (icu)
        dlclose(icu);
    void* libm = dlopen("libm.so.6", RTLD_NOW);
    EXPECT_NE(libm, nullptr);
    if (libm)
        dlclose(libm);
}
#endif

// A trigger's or a procedure's exception with a Portuguese text: the error's
// message holds the text exactly as written (the connection's WIN1252),
// whichever statement raised it; so do the engine's own messages that name
// an object with accents.
TEST(Connection, AnExceptionRaisedByATriggerOrAProcedureKeepsItsAccentedText) {
    struct Caso {
        const char* nome;
        const char* texto;  // UTF-8 here; written to the engine in WIN1252
    };
    // The euro sign and the curly quotes are in WIN1252 but not in Latin-1, and the plain ASCII
    // case is the baseline. The texts are pasted between single quotes below, so none may contain
    // an apostrophe.
    const Caso casos[] = {
        {"cedilha e til", "Alteração do código do TCE não permitida"},
        {"agudo", "Período já encerrado: é preciso reabri-lo"},
        {"ordinal", "Lançamento nº 12 travado pelo diário"},
        {"euro e aspas", "Preço “€ 1.234,56” acima do limite"},
        {"só ASCII", "Registro em uso"},
    };
    ScratchDb db;
    db.conn.execute("create table travas (id integer, valor integer)");
    // The trigger fires once per updated row, so without this row the update would raise nothing.
    db.conn.execute("insert into travas values (1, 0)");
    // The 'x' is only the default text: each raise below supplies its own, which must appear in
    // its place.
    db.conn.execute("create exception e_trava 'x'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString texto = QString::fromUtf8(c.texto);
        // Trigger and procedure are replaced in each round. The text goes into the source itself,
        // as DDL takes no parameters, so it is converted on the way in as well as in the error on
        // the way out.
        db.conn.execute(QStringLiteral("create or alter trigger travas_bu for travas before update as begin "
                                       "exception e_trava '%1'; end")
                            .arg(texto));
        db.conn.execute(QStringLiteral("create or alter procedure verifica_trava as begin "
                                       "exception e_trava '%1'; end")
                            .arg(texto));
        for (const char* comando : {"update travas set valor = valor + 1", "execute procedure verifica_trava"}) {
            SCOPED_TRACE(comando);
            try {
                db.conn.execute(QString::fromLatin1(comando));
                ADD_FAILURE() << "no exception";
            } catch (const DbError& e) {
                // The text must fill a whole line of the message, from the dash to the line break,
                // so a cut text or stray bytes after it fail too.
                EXPECT_TRUE(e.message().contains(QStringLiteral("\n-") + texto + QLatin1Char('\n')))
                    << e.message().toStdString();
                // The replacement character is what a decoder puts in place of bytes it cannot
                // read, the sign of WIN1252 text taken for UTF-8.
                EXPECT_FALSE(e.message().contains(QChar::ReplacementCharacter)) << e.message().toStdString();
            }
        }
    }
    // The engine's message naming a table whose name has accents.
    try {
        // The quotes keep the name as written, accents included. No such table was created, so the
        // engine has to name it in its error.
        db.conn.query(QStringLiteral("select * from \"PREÇOS_Nº\""));
        ADD_FAILURE() << "no exception";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PREÇOS_Nº"))) << e.message().toStdString();
    }
}
