/*
 * Exercises the two kinds of user object, first as freshly built without a connection, then as
 * loaded from a demo database. The database tests share a fixture that opens its connection before
 * each test body, and each user is given a pointer to that connection. A lookup by login or by
 * code that finds nothing leaves the object at its defaults, so the values fixed in the first test
 * are also the ones the failed lookups are checked against. The flag test puts its own rows into
 * SENHA and takes each one out again.
 */
#include "tests/app/printqstring.h"
#include "tests/support/demodb_fixture.h"
#include "app/usuariokwen.h"
#include "app/usuariorepresentante.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

namespace {

class UsuarioBanco : public ::testing::Test {
protected:
    quarv::test::DemoDb demo;
    // Members are built in the order they are declared, and the connection takes its parameters
    // from `demo`, so `demo` must stay above it. Destruction runs the other way round, connection
    // first.
    quarv::db::Connection conn{demo.parametros()};
    void SetUp() override { conn.open(); }
};

}  // namespace

TEST(Usuario, DefaultsOfBothKinds) {
    const TUsuarioKWEN u;
    const TUsuarioRepresentante r;
    EXPECT_EQ(u.GetTipoUsuarioKWEN(), 0);
    EXPECT_EQ(r.GetTipoUsuarioKWEN(), 1);
    EXPECT_EQ(u.GetNivel(), 2);
    EXPECT_EQ(r.GetNivel(), 1);
    EXPECT_EQ(u.GetNivelUsuario(), 2);
    EXPECT_EQ(u.GetMonitor(), "F");
    EXPECT_EQ(r.GetMonitor(), "T");
    // The text "T" does not read as true: both kinds give false here, while the "S" of
    // GetConfirmaLogin below gives true.
    EXPECT_FALSE(u.GetMonitorAsBoolean());
    EXPECT_FALSE(r.GetMonitorAsBoolean());
    for (const QString& d : {u.GetDiaSeg(), u.GetDiaTer(), u.GetDiaQua(), u.GetDiaQui(), u.GetDiaSex(), u.GetDiaSab(), u.GetDiaDom()})
        EXPECT_EQ(d, "N");
    for (const QString& d : {r.GetDiaSeg(), r.GetDiaTer(), r.GetDiaQua(), r.GetDiaQui(), r.GetDiaSex(), r.GetDiaSab(), r.GetDiaDom()})
        EXPECT_EQ(d, "S");
    // The casts give both addresses one pointer type, without which the braced list has no element
    // type to deduce.
    for (const IUsuarioKWEN* x : {static_cast<const IUsuarioKWEN*>(&u), static_cast<const IUsuarioKWEN*>(&r)}) {
        EXPECT_TRUE(x->GetCodigo().isEmpty());
        EXPECT_EQ(x->GetConfirmaLogin(), "S");
        EXPECT_TRUE(x->GetConfirmaLoginAsBoolean());
        EXPECT_EQ(x->GetGrupo(), "N");
        EXPECT_EQ(x->GetMudarSenha(), "N");
        EXPECT_EQ(x->GetBloqueado(), "N");
        EXPECT_FALSE(x->GetDataSenha().isValid());
        EXPECT_EQ(x->GetLoginNumero(), -1);
        EXPECT_EQ(x->GetCodiF(), -1);
        EXPECT_TRUE(x->GetFoto().isEmpty());
        EXPECT_EQ(x->GetHoraI(), "00:00");
        EXPECT_EQ(x->GetHoraF(), "00:00");
    }
}

TEST_F(UsuarioBanco, LookUpByLogin) {
    struct Row {
        const char* nome;
        QString login;
        QString codigo;  // empty: not found, defaults kept
        int loginNumero;
    } rows[] = {
        {"lower case finds upper case", "admin", "1", 1},
        {"mixed case", "Contador", "2", 2},
        {"quote in the login", "ana.d'avila", "4", -1},  // blank Login_Numero gives -1
        {"representative", "@representante", "900", 900},
        {"unknown login", "ninguem", "", -1},
        {"injection attempt finds nothing", "x' or '1'='1", "", -1},
    };
    for (const Row& r : rows) {
        TUsuarioKWEN u(&conn);
        u.CarregarUsuarioPorLogin(r.login);
        EXPECT_EQ(u.GetCodigo(), r.codigo) << r.nome;
        EXPECT_EQ(u.GetLoginNumero(), r.loginNumero) << r.nome;
        if (r.codigo.isEmpty()) {
            EXPECT_EQ(u.GetNivel(), 2) << r.nome;
            EXPECT_EQ(u.GetDiaSeg(), "N") << r.nome;
        } else {
            // Compared in lower case because the search ignores case: "admin" finds a login stored
            // in capitals.
            EXPECT_EQ(u.GetLogin().toLower(), r.login.toLower()) << r.nome;
        }
    }
    TUsuarioRepresentante rep(&conn);
    rep.CarregarUsuarioPorLogin("@REPRESENTANTE");
    EXPECT_EQ(rep.GetNome(), "REPRESENTANTE DO SUPORTE");
    EXPECT_EQ(rep.GetNivel(), 1);
    EXPECT_EQ(rep.GetDiaDom(), "S");
    EXPECT_EQ(rep.GetHoraI(), "07:00");
    EXPECT_TRUE(rep.GetDataSenha().isValid());

    TUsuarioKWEN ana(&conn);
    ana.CarregarUsuario("4");
    EXPECT_EQ(ana.GetNome(), QString::fromUtf8("ANA D'ÁVILA"));
    // Loading another code resets first.
    ana.CarregarUsuario("nao existe");
    EXPECT_TRUE(ana.GetNome().isEmpty());
    EXPECT_EQ(ana.GetNivel(), 2);
}

TEST_F(UsuarioBanco, FlagRule) {
    struct Row {
        const char* codigo;
        const char* bloqueado;
        bool esperado;
    } rows[] = {{"T1", "S", true}, {"T2", "s", true}, {"T3", "N", false}, {"T4", "", false}};
    // (" S" does not fit the one-character column; the rule does not trim either way.)
    for (const Row& r : rows) {
        // Cleared first so that the row inserted next is the only one under this code when it is
        // loaded.
        conn.execute("DELETE FROM SENHA WHERE CODIGO = ?", {quarv::db::val(r.codigo)});
        conn.execute("INSERT INTO SENHA (CODIGO, LOGIN, BLOQUEADO, CODIF, LOGIN_NUMERO) VALUES (?, ?, ?, '12', 'x')",
                     {quarv::db::val(r.codigo), quarv::db::val(QStringLiteral("TESTE_") + r.codigo),
                      quarv::db::val(r.bloqueado)});
        TUsuarioKWEN u(&conn);
        u.CarregarUsuario(r.codigo);
        // Upper and lower case "S" both block the user; "N" and an empty text do not.
        EXPECT_EQ(u.GetBloqueadoAsBoolean(), r.esperado) << r.bloqueado;
        EXPECT_EQ(u.GetCodiF(), 12);
        EXPECT_EQ(u.GetLoginNumero(), -1);  // not a number
        conn.execute("DELETE FROM SENHA WHERE CODIGO = ?", {quarv::db::val(r.codigo)});
    }
}
