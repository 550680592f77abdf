// The thirteen standard expense filters over the caller's budget-expense table
// (O) and carried-over expense table (R).

#include "pcasp/ilistamarcavel.h"
#include "pcasp/textosql.h"
#include "pcasp/tpcasp.h"

#include <QStringList>
#include <array>
#include <vector>

namespace {

// Each value stands for one SQL condition that termo() writes out. A new value needs a case there,
// because a value without one yields empty text and condicao() would drop it, silently widening
// the filter.
enum class Termo {
    Infantil,       // infant classifications
    Fundamental,    // primary classifications
    Creche,         // TIPO_KWEN IN ('CR')
    PreEscola,      // TIPO_KWEN IN ('PE')
    Funcao12,       // FUNCAO = '12'
    Funcao10,       // FUNCAO = '10'
    FuncaoAlguma,   // FUNCAO IS NOT NULL
    EnsinoProprio,  // own education resources
    Fundeb60,
    Fundeb40,
    EnsinoVinculado,
    SaudePropria,
    SaudeVinculada,
    NaoVinculado,
};

struct FiltroPadrao {
    const char* legenda;
    // The terms are joined with AND, in this order.
    std::vector<Termo> termos;
};

using T = Termo;
// The position in this array is the filter's number. It is matched against both the numeric value
// of TypeFiltrosPadrao and the row of the checklist, so reordering or inserting entries changes
// which filter a caller gets. Entry 3, for example, is "Ensino Vinculado (100%)".
const std::array<FiltroPadrao, 13> kFiltrosPadrao = {{
    {"Ensino Infantil - Creche (R.Próprios-25%)", {T::Infantil, T::Creche, T::EnsinoProprio}},
    {"Ensino Infantil - Pré-Escola (R.Próprios-25%)", {T::Infantil, T::PreEscola, T::EnsinoProprio}},
    {"Ensino Fundamental (R.Próprios-25%)", {T::Fundamental, T::EnsinoProprio}},
    {"Ensino Vinculado (100%)", {T::Funcao12, T::EnsinoVinculado}},
    {"Fundeb Magistério - Infantil - Creche", {T::Infantil, T::Creche, T::Fundeb60}},
    {"Fundeb Magistério - Infantil - Pré-Escola", {T::Infantil, T::PreEscola, T::Fundeb60}},
    {"Fundeb Magistério - Fundamental", {T::Fundamental, T::Fundeb60}},
    {"Fundeb Outros - Infantil - Creche", {T::Infantil, T::Creche, T::Fundeb40}},
    {"Fundeb Outros - Infantil - Pré-Escola", {T::Infantil, T::PreEscola, T::Fundeb40}},
    {"Fundeb Outros - Fundamental", {T::Fundamental, T::Fundeb40}},
    {"Saúde (R.Próprios-15%)", {T::Funcao10, T::SaudePropria}},
    {"Saúde Vínculado(100%)", {T::Funcao10, T::SaudeVinculada}},
    {"Recurso não Vinculado", {T::FuncaoAlguma, T::NaoVinculado}},
}};

// "(X.C LIKE 'p1%' OR X.C LIKE 'p2%' or X.C LIKE 'p3%')"
QString qualquerDe(const QString& coluna, const QStringList& padroes)
{
    // The list needs at least one pattern, since an empty one would produce "()", which is not a
    // condition.
    QString s = QStringLiteral("(");
    for (int i = 0; i < padroes.size(); ++i) {
        if (i == 1)
            s += QLatin1String(" OR ");
        else if (i > 1)
            s += QLatin1String(" or ");
        s += coluna + QLatin1String(" LIKE '") + padroes.at(i) + QLatin1String("%'");
    }
    return s + u')';
}

// Accepts either the dedicated source or the general source 001 marked with the matching TIPO_MSC.
// For O, "111" and "ED", a row with source "1.111" passes, and one with "1.001" passes only when
// TIPO_MSC is 'ED'. The underscore in LIKE stands for exactly one character, so the leading digit
// does not matter.
QString recursoProprio(const QString& x, const char* fonte, const char* tipoMsc)
{
    return QStringLiteral("((%1.FONTE_STN LIKE '_.%2%') OR (%1.FONTE_STN LIKE '_.001%' AND %1.TIPO_MSC = '%3'))")
        .arg(x, QLatin1String(fonte), QLatin1String(tipoMsc));
}

// The text of one term over X; empty where the carried-over table has no counterpart.
QString termo(Termo t, const QString& x, bool restos)
{
    // The carried-over table keeps its classification in a column of another name.
    const QString cfpro = x + (restos ? QLatin1String(".CFPRO_ANT") : QLatin1String(".CFPRO"));
    const QString fonte = x + QLatin1String(".FONTE_STN");
    switch (t) {
    case Termo::Infantil:
        return qualquerDe(cfpro, {"12.365", "12.367", "12.368", "12.122"});
    case Termo::Fundamental:
        // 12.361 and 12.366 count as they are, but 12.367, 12.368 and 12.122 also appear in the
        // infant term, so here they need TIPO_KWEN 'EF' to be told apart.
        return QStringLiteral("(%1 LIKE '12.361%' OR %1 LIKE '12.366%' OR (%2 AND %3.TIPO_KWEN = 'EF'))")
            .arg(cfpro, qualquerDe(cfpro, {"12.367", "12.368", "12.122"}), x);
    case Termo::Creche:
        return QStringLiteral("(%1.TIPO_KWEN IN ('CR'))").arg(x);
    case Termo::PreEscola:
        return QStringLiteral("(%1.TIPO_KWEN IN ('PE'))").arg(x);
    case Termo::Funcao12:
        // For carried-over rows the function is taken from the first two digits of the
        // classification instead of FUNCAO.
        return restos ? QStringLiteral("(%1 LIKE '12%')").arg(cfpro) : QStringLiteral("(%1.FUNCAO = '12')").arg(x);
    case Termo::Funcao10:
        return restos ? QStringLiteral("(%1 LIKE '10%')").arg(cfpro) : QStringLiteral("(%1.FUNCAO = '10')").arg(x);
    case Termo::FuncaoAlguma:
        return restos ? QString() : QStringLiteral("(%1.FUNCAO IS NOT NULL)").arg(x);
    case Termo::EnsinoProprio:
        return recursoProprio(x, "111", "ED");
    case Termo::Fundeb60:
        return qualquerDe(fonte, {"_.112", "_.114", "_.116.0060", "_.117.0060"});
    case Termo::Fundeb40:
        return qualquerDe(fonte, {"_.113", "_.115", "_.116.0040", "_.117.0040"});
    case Termo::EnsinoVinculado:
        return qualquerDe(fonte, {"_.120", "_.121", "_.122", "_.123", "_.124", "_.125", "_.130", "_.140", "_.150",
                                  "_.190"});
    case Termo::SaudePropria:
        return recursoProprio(x, "211", "SD");
    case Termo::SaudeVinculada:
        return qualquerDe(fonte, {"_.212", "_.213", "_.214", "_.215", "_.220", "_.230", "_.240", "_.250", "_.290"});
    case Termo::NaoVinculado:
        // A null TIPO_MSC counts as 'N'. A "1.001" row marked 'ED' is therefore left out here and
        // falls under the own education resources instead.
        return QStringLiteral("(%1 AND COALESCE(%2.TIPO_MSC, 'N') = 'N')")
            .arg(qualquerDe(fonte, {"_.001", "_.090", "_.910"}), x);
    }
    return QString();
}

// Skips empty terms so that no stray AND is left. For entry 12 over the carried-over table, only
// the source condition remains.
QString condicao(const FiltroPadrao& f, const QString& x, bool restos)
{
    QStringList partes;
    for (Termo t : f.termos) {
        const QString s = termo(t, x, restos);
        if (!s.isEmpty())
            partes << s;
    }
    return partes.join(QLatin1String(" AND "));
}

QString filtroDe(int ordinal, const QString& o, const QString& r)
{
    // Numbers outside 0 to 12 give empty text, which the caller treats as no filter.
    if (ordinal < 0 || ordinal >= int(kFiltrosPadrao.size()))
        return QString();
    const FiltroPadrao& f = kFiltrosPadrao.at(std::size_t(ordinal));
    QString orcamento;
    QString restos;
    if (!o.isEmpty())
        orcamento = QStringLiteral(" (") + condicao(f, o, false) + u')';
    if (!r.isEmpty()) {
        // The carried-over rows are told by their own account when no budget
        // table is given.
        const QString balco = o.isEmpty() ? r : o;
        restos = QStringLiteral(" ((%1.BALCO LIKE '3211%') AND ").arg(balco) + condicao(f, r, true) + u')';
    }
    // Each side already has its own parentheses, so the OR cannot regroup the AND conditions
    // inside them.
    if (!orcamento.isEmpty() && !restos.isEmpty())
        return orcamento + QLatin1String(" OR ") + restos;
    return orcamento.isEmpty() ? restos : orcamento;
}

}  // namespace

// Three uses share this method: filling a checklist, combining its marked rows, or returning one
// filter chosen by number. An empty table name leaves that table out, and two empty names give an
// empty filter.
QString TPCASP::GetFiltrosPadraoDespesa(const QString& TabelaDespesaOrc, const QString& TabelaDespesaRestos,
                                        TypeFiltrosPadrao Retorno, IListaMarcavel* Componente) const
{
    const QString o = TabelaDespesaOrc.trimmed();
    const QString r = TabelaDespesaRestos.trimmed();
    // The names are written into the SQL unquoted, so they are checked before any text is built,
    // and a bad one throws even when only the list is wanted.
    if (!o.isEmpty())
        pcasp::ExigirNomeSql(o);
    if (!r.isEmpty())
        pcasp::ExigirNomeSql(r);

    QString filtro;
    // Filling the list leaves filtro empty, so this mode returns an empty text.
    if (Retorno == TypeFiltrosPadrao::TpLista) {
        if (Componente) {
            Componente->limpar();
            for (const FiltroPadrao& f : kFiltrosPadrao)
                Componente->adicionar(QString::fromUtf8(f.legenda));
        }
    } else if (Retorno == TypeFiltrosPadrao::TpIndiceComponente) {
        if (Componente) {
            // The row index is passed on as the filter number, so the list must keep the order in
            // which the TpLista mode filled it.
            for (int i = 0; i < Componente->quantidade(); ++i) {
                if (!Componente->marcado(i))
                    continue;
                const QString parte = filtroDe(i, o, r);
                if (parte.trimmed().isEmpty())
                    continue;  // never a dangling " OR "
                if (filtro.trimmed().isEmpty())
                    filtro = parte;
                else
                    filtro += QLatin1String(" OR ") + parte;
            }
        }
    } else {
        // Any remaining value of Retorno is itself the filter number.
        filtro = filtroDe(int(Retorno), o, r);
    }
    if (filtro.trimmed().isEmpty())
        return QString();
    // The outer parentheses let the caller add further AND conditions without splitting the ORs.
    return u'(' + filtro + u')';
}
