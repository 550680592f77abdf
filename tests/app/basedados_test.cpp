// Shared services that reach the suite's database: reachability of a database
// file, the look-ups of the error rules, the entity lock dates and the routines
// that read the client record or the rules object.
#include "tests/app/printqstring.h"
#include "tests/support/demodb_fixture.h"
#include "app/apperror.h"
#include "app/funcoes.h"
#include "app/inifile.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/traducaoerros.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class BaseDados : public ::testing::Test {
protected:
    // Declared first because members are built in order: direta takes its parameters from demo,
    // and the TDM made in SetUp needs KWEN_INI_DIR already set. Destruction runs the other way, so
    // the connection goes before the database it uses.
    quarv::test::DemoDb demo;  // sets KWEN_INI_DIR
    std::unique_ptr<TDM> dm;
    quarv::db::Connection direta{demo.parametros()};  // checks done beside the code under test

    void SetUp() override {
        // The routines under test reach the data module through the global DM, so it must point to
        // a live TDM before any of them runs. TearDown clears it before destroying the object.
        dm = std::make_unique<TDM>();
        DM = dm.get();
    }
    void TearDown() override {
        DM = nullptr;
        dm.reset();
    }
    // First column of the first row, read through the separate connection. No row gives a null
    // QString, which compares equal to "", so the caller cannot tell a missing row from an empty
    // value.
    QString umValor(const QString& sql, const quarv::db::Params& params = {}) {
        quarv::db::DataSet ds = direta.query(sql, params);
        return ds.isEmpty() ? QString() : ds.field(0).asString();
    }
};

QStringList textos(const quarv::ErroTraduzido& t) {
    QStringList r;
    for (const auto& c : t.caixas) r << c.text;
    return r;
}

}  // namespace

TEST_F(BaseDados, StatusConexao) {
    EXPECT_TRUE(StatusConexao("TCE_PCASP.FDB", "TD"));  // TD looks in the TB folder
    EXPECT_TRUE(StatusConexao("KWEN2019.FDB", "D"));

    QString motivo;
    EXPECT_FALSE(StatusConexao("NAO_EXISTE.FDB", "TD", &motivo));
    EXPECT_FALSE(motivo.isEmpty());

    // A file that is not a database: the reason says so, it is not "not found".
    const QString falso = demo.caminhos().pastaTabdef + "FALSO.FDB";
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    // Cleared so that the reason left by the missing file cannot be mistaken for this call's
    // answer.
    motivo.clear();
    EXPECT_FALSE(StatusConexao("FALSO.FDB", "TD", &motivo));
    // The "not found" reason is obtained from a real call and compared with the other, so the test
    // does not depend on the wording of either.
    QString naoEncontrado;
    StatusConexao("NAO_EXISTE.FDB", "TD", &naoEncontrado);
    EXPECT_NE(motivo, naoEncontrado);
    QFile::remove(falso);
}

TEST_F(BaseDados, TratarErroRulesOnASeparateConnection) {
    const QString regra1 = "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" "
                           "(FK_RECEIT_DESCON_DETALHE _DESCSUB _SUBORD)";
    // Both parameters are deleted and inserted again, so each call leaves exactly one row of each
    // and nothing remains from the previous setting.
    auto config = [&](const char* receita, const char* cta) {
        direta.execute("DELETE FROM CONFIG_KWEN WHERE MODULO = 'RERIVI'");
        direta.execute("INSERT INTO CONFIG_KWEN (MODULO, PARAMETRO, VALOR) VALUES ('RERIVI', 'RECEITA_DETALHE', ?)",
                       {quarv::db::val(receita)});
        direta.execute("INSERT INTO CONFIG_KWEN (MODULO, PARAMETRO, VALOR) VALUES ('RERIVI', 'CTA_PAG_DESCO', ?)",
                       {quarv::db::val(cta)});
    };
    // The same database message is translated twice and only RECEITA_DETALHE changes: with N the
    // detail text must not appear, with S the first box must be the unique key one.
    config("N", "N");
    EXPECT_FALSE(textos(quarv::traduzirTratarErro(regra1)).join("|").contains("Detalhamento"));
    config("S", "N");
    EXPECT_TRUE(textos(quarv::traduzirTratarErro(regra1)).first().startsWith(QString::fromUtf8("Violação de Chave Única")));

    const QString regra8 = QString::fromUtf8("Operação não permitida, banco de dados bloqueado!");
    // No WHERE, so the lock is set on every client row and whichever one the rule reads carries
    // the name and the message.
    direta.execute("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'JOSE', BLOQMSG = 'Backup'");
    const QStringList t8 = textos(quarv::traduzirTratarErro(regra8));
    ASSERT_EQ(t8.size(), 1);
    EXPECT_TRUE(t8[0].contains(QString::fromUtf8("Usuário responsável pelo bloqueio: JOSE\rMensagem do usuário: Backup")));

    // The separate connection fails (no database for that year): rules 1 and 8 count as not shown.
    QTemporaryDir outra;
    // Only the copy of the INI gets the year 1990. The demo's own file stays intact, and pointing
    // KWEN_INI_DIR at the copy is enough to make the rule's connection fail.
    QFile::copy(demo.caminhos().arquivoIni, outra.filePath("KWEN.INI"));
    {
        quarv::IniFile ini(outra.filePath("KWEN.INI"));
        ini.writeString("KWEN", "Ano", "1990");
        ASSERT_TRUE(ini.save());
    }
    qputenv("KWEN_INI_DIR", outra.path().toLocal8Bit());
    // The message then comes back in the general box, unchanged after its heading. The variable is
    // restored next, so that later look-ups read the demo's INI again.
    EXPECT_EQ(textos(quarv::traduzirTratarErro(regra8)), QStringList{"Ocorreram Problemas...\r" + regra8});
    qputenv("KWEN_INI_DIR", demo.caminhos().raiz.toLocal8Bit());
}

TEST_F(BaseDados, EntityLockDates) {
    const QString entidade = umValor("SELECT FIRST 1 EMPRESA FROM TABEMPRESA ORDER BY EMPRESA");
    ASSERT_FALSE(entidade.isEmpty());
    const quarv::db::Params chave{quarv::db::val(entidade.toInt())};
    // Both dates start as NULL because a lock only moves forward: a later date left in the demo
    // would make the first call below do nothing.
    direta.execute("UPDATE TABEMPRESA SET TRAVA = NULL, TRAVADIARIO = NULL WHERE EMPRESA = ?", chave);

    POE_TRAVA_ENTIDADE("TRA", entidade, "31/03/2019");
    EXPECT_EQ(umValor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?", chave), "31/03/2019");
    EXPECT_TRUE(DM->CdsAux.isActive());  // left open on the row read
    POE_TRAVA_ENTIDADE("TRA", entidade, "28/02/2019");  // earlier: unchanged
    EXPECT_EQ(umValor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?", chave), "31/03/2019");
    POE_TRAVA_ENTIDADE("TRA", entidade, "30/04/2019");  // later: moves
    EXPECT_EQ(umValor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?", chave), "30/04/2019");
    // TDO writes TRAVADIARIO and TRA writes TRAVA. The two are independent, which the removals
    // further down check again.
    POE_TRAVA_ENTIDADE("TDO", entidade, "15/01/2019");
    EXPECT_EQ(umValor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", chave), "15/01/2019");
    POE_TRAVA_ENTIDADE("XXX", entidade, "31/12/2019");  // other kind: nothing
    POE_TRAVA_ENTIDADE("TRA", entidade, "");            // empty date: nothing
    EXPECT_EQ(umValor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?", chave), "30/04/2019");
    // 31 February has the right format but does not exist, so the conversion throws instead of the
    // call being passed over like the empty date.
    EXPECT_THROW(POE_TRAVA_ENTIDADE("TRA", entidade, "31/02/2019"), quarv::ConversionError);
    // The entity is a bound value: a crafted text is refused, nothing runs.
    EXPECT_THROW(POE_TRAVA_ENTIDADE("TRA", entidade + " OR 1=1", "31/12/2019"), quarv::ConversionError);

    TIRA_TRAVA_ENTIDADE("TRA", entidade);
    EXPECT_EQ(umValor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?", chave), "");
    EXPECT_EQ(umValor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", chave), "15/01/2019");
    TIRA_TRAVA_ENTIDADE("TDO", entidade);
    EXPECT_EQ(umValor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", chave), "");
}

TEST_F(BaseDados, RoutinesThatReadTheClientRecordAndTheRules) {
    // The number is padded to six digits and followed by the two-digit year of the exercise. In
    // "12/2019" the slash is dropped, which leaves 122019, already six digits long, so nothing is
    // padded.
    EXPECT_EQ(CompletaLicitacaoComZeros("12"), "000012/19");
    EXPECT_EQ(CompletaLicitacaoComZeros("12/2019"), "122019/19");
    EXPECT_THROW(CompletaLicitacaoComZeros("12a"), quarv::ConversionError);

    // The rules object does not exist yet at this point, and the routine throws instead of
    // answering false.
    EXPECT_THROW(_NovoEmentario(), quarv::AppError);
    DM->PCASP_OBJ = std::make_shared<TPCASP>(DM->qrClienteEST(), DM->qrClienteMEXER(),
                                             std::make_shared<TPCASPDataKWEN>(DM->Conexao, DM->ConexaoPCASP));
    EXPECT_TRUE(_NovoEmentario());  // GO, 2019
    DM->PCASP_OBJ = std::make_shared<TPCASP>("TO", "2018", std::make_shared<TPCASPDataKWEN>(DM->Conexao, DM->ConexaoPCASP));
    EXPECT_FALSE(_NovoEmentario());
}

// The setting CnpjFonteAntiga: the environment over KWEN.INI, and the value
// reaches the rules object the data module makes (Minas Gerais, up to 2017).
TEST_F(BaseDados, CnpjFonteAntigaIsASettingThatReachesTheRules) {
    const QString ini = demo.caminhos().arquivoIni;
    {
        quarv::IniFile f(ini);
        ASSERT_TRUE(f.writeString("QUARV", "CnpjFonteAntiga", " 11.222.333/0001-44 "));
        ASSERT_TRUE(f.save());
    }
    // A value inherited from the environment would win over the file just written, so it is
    // removed before the INI is read. The blanks around the INI value must not come back.
    qunsetenv("QUARV_CNPJ_FONTE_ANTIGA");
    EXPECT_EQ(quarv::cnpjFonteAntiga(), "11.222.333/0001-44");
    qputenv("QUARV_CNPJ_FONTE_ANTIGA", "55.666.777/0001-88");
    EXPECT_EQ(quarv::cnpjFonteAntiga(), "55.666.777/0001-88");
    // Removed again so that the cases below work with the client number from the INI, not the one
    // from the environment.
    qunsetenv("QUARV_CNPJ_FONTE_ANTIGA");

    // Expressions written out from the rules: the older one for that client up to 2017.
    const QString antiga = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
    const QString nova = " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ";
    // Each case after the first changes one thing: first the year, then the client. The older
    // expression must need both the client of the setting and a year up to 2017.
    const struct {
        const char* nome;
        const char* cgc;
        const char* mexer;
        QString esperada;
    } casos[] = {
        {"the client of the setting in 2017", "11.222.333/0001-44", "2017", antiga},
        {"the client of the setting in 2018", "11.222.333/0001-44", "2018", nova},
        {"another client in 2017", "99.888.777/0001-66", "2017", nova},
    };
    for (const auto& c : casos) {
        direta.execute("update cadcli set est = 'MG', mexer = ?, cgc = ?",
                       {quarv::db::val(QString::fromLatin1(c.mexer)), quarv::db::val(QString::fromLatin1(c.cgc))});
        // An open query would keep the client row read earlier; closing it makes the new rules
        // object start from the values just updated.
        dm->qrCliente.close();
        dm->criarRegrasPCASP();
        // PCASP_OBJ is cast down to TPCASP to reach FiltroFonte, and a null result ends the test
        // before it is used.
        const auto* regras = dynamic_cast<const TPCASP*>(dm->PCASP_OBJ.get());
        ASSERT_NE(regras, nullptr) << c.nome;
        EXPECT_EQ(regras->FiltroFonte(), c.esperada) << c.nome;
    }
}
