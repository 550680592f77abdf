/*
 * Answers accounting rules for one state and exercise, mixing built-in tables with rows read
 * through the data access object. The constructor validates the state, reads the client's settings
 * and then settles which state's rows serve revenue, expense and plan. The later lookups depend on
 * those choices, and pair them with the object's own state when shaping a code. Whether the state
 * uses PCASP is queried on first demand and then remembered.
 */
#include "pcasp/tpcasp.h"

#include "pcasp/exercicio.h"
#include "pcasp/tabelaspcasp.h"
#include "pcasp/tcatec.h"
#include "pcasp/tcodre.h"
#include "platform/db/dataset.h"

#include <stdexcept>

using quarv::db::val;

namespace {

const QString kPlaceholderConta = QStringLiteral("/*CONTA*/");

QString comBalco(QString filtro)
{
    return filtro.replace(kPlaceholderConta, QLatin1String("BALCO"));
}

// An empty result set reads as empty text, so callers can fill a result without first checking for
// a row.
QString campo(quarv::db::DataSet& ds, const char* nome)
{
    return ds.isEmpty() ? QString() : ds.fieldByName(nome).asString();
}

// The returned value is used as an index into the per-state tables, so a text that matches no
// state must stop here.
TPCASPUF ufValida(const QString& estado)
{
    const std::optional<TPCASPUF> uf = StringToUF(estado);
    if (!uf)
        throw std::invalid_argument(
            QStringLiteral("Estado \"%1\" inválido: informe a sigla de uma das 27 unidades da federação.")
                .arg(estado)
                .toStdString());
    return *uf;
}

}  // namespace

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               const QString& CnpjFonteAntiga)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio.trimmed()), FEstado(Estado.trimmed().toUpper())
{
    // Tests the member, not the parameter, which has already been moved from.
    if (!FDataAccess)
        throw std::invalid_argument("Acesso aos dados do plano de contas não informado.");
    // Runs before the first query, so an invalid state fails without touching the database.
    FUF = ufValida(FEstado);
    {
        quarv::db::DataSet ds = FDataAccess->getDataKWEN(QStringLiteral("SELECT PCASP FROM CADCLI"));
        FPCASPAtivo = !ds.isEmpty() && ds.field(0).asString() == QLatin1String("S");
    }
    if (FEstado == QLatin1String("MG")) {
        quarv::db::DataSet ds = FDataAccess->getDataKWEN(QStringLiteral("SELECT CGC FROM CADCLI"));
        if (!ds.isEmpty())
            FCnpjCliente = ds.field(0).asString();
        const QString antiga = CnpjFonteAntiga.trimmed();
        // The year is the last test, so it is worked out only for the matching client. For that
        // client 2017 takes the older expression and 2018 the newer one.
        if (!antiga.isEmpty() && FCnpjCliente == antiga && ano() <= 2017)
            FFiltroFonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        else
            FFiltroFonte = QStringLiteral(
                " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
    }
    // Needs FEstado and FExercicio to be set already.
    _getEstadoPadrao();
}

int TPCASP::ano() const { return pcasp::AnoExercicio(FExercicio); }

// A missing ESTADOS_PCASP row leaves the three flags false, so the state then uses its own rows
// unless the year rule below applies.
void TPCASP::_getEstadoPadrao()
{
    quarv::db::DataSet ds = FDataAccess->getData(
        QStringLiteral("SELECT UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO "
                       "FROM ESTADOS_PCASP WHERE UF = ?"),
        {val(FEstado)});
    const bool receitaPadrao = campo(ds, "UTILIZA_RECEITA_PADRAO") == QLatin1String("S");
    const bool despesaPadrao = campo(ds, "UTILIZA_DESPESA_PADRAO") == QLatin1String("S");
    const bool planoPadrao = campo(ds, "UTILIZA_PLANO_PADRAO") == QLatin1String("S");
    const QString sp = QStringLiteral("SP");

    // Before 2014 these states kept the national tables whatever the table says.
    const bool antigoRPP = (FEstado == QLatin1String("RR") || FEstado == QLatin1String("PI") ||
                            FEstado == QLatin1String("PB")) && ano() < 2014;
    // The plan rule also covers PE: in 2013 PE takes its plan from SP, while its revenue and
    // expense sources still follow the table flags.
    const bool antigoPlano = (antigoRPP || FEstado == QLatin1String("PE")) && ano() < 2014;

    F_UF_RECEITA = (antigoRPP || receitaPadrao) ? sp : FEstado;
    F_UF_DESPESA = (antigoRPP || despesaPadrao) ? sp : FEstado;
    FUtilizaPlanoPadrao = antigoPlano || planoPadrao;
    F_UF_PLANO = FUtilizaPlanoPadrao ? sp : FEstado;
}

// The first successful call stores the answer. If the query throws, FCunsultaUtilizaPcasp stays
// true and the next call tries again.
bool TPCASP::GetEstadoUtilizaPcasp()
{
    if (!FCunsultaUtilizaPcasp)
        return FUtilizaPcasp;
    bool resposta = false;
    // For PA in 2014 the client's own flag is enough to answer yes. Without it, PA goes through
    // the table like the others.
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) {
        resposta = true;
    } else {
        quarv::db::DataSet ds =
            FDataAccess->getData(QStringLiteral("SELECT EXERC_INICIAL FROM ESTADOS_PCASP WHERE UF = ?"), {val(FEstado)});
        // Compared as texts: an absent or empty first exercise is below every exercise.
        resposta = QString::compare(campo(ds, "EXERC_INICIAL"), FExercicio) <= 0;
    }
    FUtilizaPcasp = resposta;
    FCunsultaUtilizaPcasp = false;
    return FUtilizaPcasp;
}

bool TPCASP::GetNovoEmentarioReceita() const
{
    const int a = ano();
    if (a < 2018)
        return false;
    // TO moves a year later than the rest: false for 2018, true for 2019.
    if (FEstado == QLatin1String("TO") && a == 2018)
        return false;
    return true;
}

// A nonzero entry in the level table wins, and zero means the general rule. With a zero entry, a
// state reading SP's revenue rows gets 8 levels in 2018 and 9 from 2019, and the older structure
// gives 7.
int TPCASP::GetNivelReceita() const
{
    const pcasp::NiveisReceita& n = pcasp::TPCASPNiveisReceita.at(std::size_t(FUF));
    if (GetNovoEmentarioReceita()) {
        if (n.novo != 0)
            return n.novo;
        return (F_UF_RECEITA == QLatin1String("SP") && ano() >= 2019) ? 9 : 8;
    }
    return n.antigo != 0 ? n.antigo : 7;
}

QString TPCASP::GetMascaraReceita() const
{
    const bool novo = GetNovoEmentarioReceita();
    const int niveis = GetNivelReceita();
    // The first match wins and a row with zero levels matches any level, so a general row placed
    // before a specific one would hide it.
    for (const pcasp::MascaraReceita& m : pcasp::TPCASPMascarasReceita)
        if (m.novo == novo && (m.niveis == niveis || m.niveis == 0))
            return QString::fromLatin1(m.mascara);
    return QString();
}

// The code is cut to the length of the object's own state, but the row is sought under
// F_UF_RECEITA, which may be SP. When no row exists the result is still an object, with empty
// texts.
std::unique_ptr<IPCASPReceitaResult> TPCASP::GetFiltroReceita(const QString& Codre)
{
    const TCodre codre(Codre);
    quarv::db::DataSet ds =
        FDataAccess->getData(QStringLiteral("SELECT * FROM TABRECEITA WHERE CODRE = ? AND UF = ? AND ANO = ?"),
                             {val(codre.ToString(FUF, FExercicio)), val(F_UF_RECEITA), val(FExercicio)});
    auto r = std::make_unique<TPCASPReceitaResult>();
    r->SetFiltroBALCO_PATRIM_V(comBalco(campo(ds, "FILTRO_VARIACAO")));
    r->SetFiltroBALCO_PATRIM_C(comBalco(campo(ds, "FILTRO_COMPETEN")));
    r->SetContaBALCO_PATRIM_V(campo(ds, "CONTA_VARIACAO"));
    r->SetContaBALCO_PATRIM_C(campo(ds, "CONTA_COMPETEN"));
    return r;
}

std::unique_ptr<IPCASPDespesaResult> TPCASP::GetFiltroDespesa(const QString& Catec)
{
    const TCatec catec(Catec);
    quarv::db::DataSet ds =
        FDataAccess->getData(QStringLiteral("SELECT * FROM TABCATEC WHERE CATEC = ? AND UF = ? AND ANO = ?"),
                             {val(catec.ToString(FUF)), val(F_UF_DESPESA), val(FExercicio)});
    // This fallback searches by the code exactly as the caller gave it, not by the undotted,
    // padded form used above.
    if (ds.isEmpty() && FEstado == QLatin1String("RS")) {
        // The suite's own sub-item natures of RS, kept in the main database.
        quarv::db::DataSet sub = FDataAccess->getDataKWEN(
            QStringLiteral("SELECT * FROM TABCATEC_SUB WHERE CATECSUB = ? AND VALIDO = 'S' AND IMPORTADO = 'N'"),
            {val(Catec)});
        if (sub.isEmpty())
            return std::make_unique<TPCASPDespesaResult>();
        // The replacement rows take over ds, so the same field reads below serve both sources.
        ds = std::move(sub);
    }
    auto r = std::make_unique<TPCASPDespesaResult>();
    r->SetFiltroDebito(comBalco(campo(ds, "EMPENHO_DEBITO")));
    r->SetFiltroCredito(comBalco(campo(ds, "EMPENHO_CREDITO")));
    r->SetContaDebito(campo(ds, "CONTA_VARIACAO"));
    r->SetContaCredito(campo(ds, "CONTA_COMPETEN"));
    return r;
}

// The PCASP check comes first and may run a query on its first use.
bool TPCASP::GetEstadoUtilizaSubdesdobro()
{
    static const char* const estados[] = {"PR", "TO", "RO", "MT", "AL", "RS", "PA"};
    if (!GetEstadoUtilizaPcasp())
        return false;
    for (const char* e : estados)
        if (FEstado == QLatin1String(e))
            return true;
    return false;
}

// Measures the zeros that TCatec appends for the given state, which need not be the object's own.
int TPCASP::GetSubdesdobroLength(const QString& Uf) const
{
    return int(qstrlen(pcasp::TPCASPSubdesdobroDespesa.at(std::size_t(ufValida(Uf.trimmed())))));
}
