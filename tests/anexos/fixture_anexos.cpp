/*
 * Loads the demo's rows into memory and sets up each annex test. SetUp builds the data module,
 * publishes it through the global DM and then opens a separate connection for the tests' own SQL.
 * DadosDemo is filled independently of that, from whichever connection carregar receives.
 */
#include "tests/anexos/fixture_anexos.h"

using namespace quarv;

// Appends to the vectors without clearing them, so a second call on the same object would double
// the commitments, liquidations and payments.
void DadosDemo::carregar(db::Connection& c)
{
    db::DataSet d = c.query(QStringLiteral(
        "SELECT PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, REFORCO, TPEM, FOLHA_CTRL_ID, SUBEM, HISTORICO FROM DESPES"));
    // The braces fill Empenho by position, so SUBEM comes before DATAE here, unlike in the SELECT.
    for (d.first(); !d.eof(); d.next())
        empenhos.push_back({d["PKEMP"].asInteger(), d["PKEMPA"].asInteger(), d["FICHA"].asInt(), d["NEMPG"].asInt(),
                            d["SUBEM"].asInt(), d["DATAE"].asDate(), d["VADEM"].asDecimal(), d["REFORCO"].asString() == u"S",
                            d["TPEM"].asString() == u"DA", !d["FOLHA_CTRL_ID"].isNull(), d["HISTORICO"].asString()});
    db::DataSet f = c.query(QStringLiteral("SELECT FICHA, EMPRESA, EXTRA, BALCO, CATEC, RPROC, FICHA_EXTRA FROM DESDIS"));
    for (f.first(); !f.eof(); f.next())
        fichas[f["FICHA"].asInt()] = {f["EMPRESA"].asInt(), f["EXTRA"].asString() == u"S", f["BALCO"].asString(),
                                      f["CATEC"].asString(), f["RPROC"].asString(), f["FICHA_EXTRA"].asInt()};
    db::DataSet l = c.query(QStringLiteral("SELECT PKEMP, NUMSUB, DATAE, VADEM FROM VIEWLIQ"));
    // Movimento's conta is left out and stays 0 for liquidations.
    for (l.first(); !l.eof(); l.next())
        liquidacoes.push_back({l["PKEMP"].asInteger(), l["NUMSUB"].asInt(), l["DATAE"].asDate(), l["VADEM"].asDecimal()});
    db::DataSet p = c.query(QStringLiteral("SELECT PKEMP, NUMSUB, DTLAN, VALOR, CONTA FROM RATEIO_PAGAMENTO"));
    for (p.first(); !p.eof(); p.next())
        pagamentos.push_back({p["PKEMP"].asInteger(), p["NUMSUB"].asInt(), p["DTLAN"].asDate(), p["VALOR"].asDecimal(),
                              p["CONTA"].asInt()});
    db::DataSet s = c.query(QStringLiteral("SELECT PKEMP, NUMSUB, NUMLIQ FROM DESSUB"));
    for (s.first(); !s.eof(); s.next())
        subempenhos[s["PKEMP"].asInteger()][s["NUMSUB"].asInt()] = s["NUMLIQ"].asInt();
}

// The reference points into empenhos, so a later carregar may invalidate it.
const Empenho& DadosDemo::porHistorico(const QString& h) const
{
    for (const Empenho& e : empenhos)
        if (e.historico == h && !e.reforco && !e.anulacao)
            return e;
    throw std::runtime_error("demo commitment not found: " + h.toStdString());
}

void FixtureAnexos::SetUp()
{
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    DM->conectar();
    DM->PCASP_OBJ = std::make_shared<TPCASP>(DM->qrClienteEST(), DM->qrClienteMEXER(),
                                             std::make_shared<TPCASPDataKWEN>(DM->Conexao, DM->ConexaoPCASP));
    m_banco = std::make_unique<db::Connection>(m_demo.parametros());
    m_banco->open();
}

void FixtureAnexos::TearDown()
{
    // DM is cleared before the module is destroyed, so the global never points to a freed object.
    m_banco.reset();
    DM = nullptr;
    m_dm.reset();
}
