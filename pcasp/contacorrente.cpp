/*
 * Answers one text of a current-account row: its column names, its select or group list, or the
 * court variants of these lists. Procurar takes the first table that fits the state and exercise,
 * finds the row of the kind and hands it to Valor. Valor returns the text the row gives or builds
 * one: itens maps each column to its SQL expression, then juntar or textoTce joins the results. An
 * invalid QVariant means no entry and differs from an empty text.
 */
#include "pcasp/contacorrente.h"

#include "pcasp/exercicio.h"

#include <QStringList>

namespace pcasp::cc {

namespace {

// CONDIA_TCE.ISF wins and the CONPLA_TCE column fills in when it is null, so a query using this
// text needs both names in scope.
const QString kIsf = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
// COALESCE guards the concatenation: a null SUBDESDOBRO would otherwise make the whole key null
// instead of ending it in .00.
const QString kCatecSubitem = QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')");

struct Item {
    QString coluna;
    QString expressao;
    QString alias;  // empty: the item has no alias
    QString comAlias() const { return alias.isEmpty() ? expressao : expressao + QLatin1String(" AS ") + alias; }
};

bool em(int tipo, std::initializer_list<int> tipos)
{
    for (int t : tipos)
        if (t == tipo)
            return true;
    return false;
}

// The select item of one column under the conventions of the state's table.
Item item(const QString& col, const QString& uf, int tipo, int ano)
{
    const QString simples = QStringLiteral("CONDIA_TCE.") + col;
    if (col == QLatin1String("ISF"))
        return {col, kIsf, col};
    if (col == QLatin1String("FONGRUPO")) {
        // NULLIF turns empty texts into null, so COALESCE moves on to the next candidate and ends
        // at 0 before the cast.
        if (uf == QLatin1String("RR"))
            return {col,
                    QStringLiteral("CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) "
                                   "AS INTEGER)"),
                    col};
        if (uf == QLatin1String("PI"))
            return {col, QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"), col};
    }
    if (col == QLatin1String("CDCATEC")) {
        if (uf == QLatin1String("MT")) {
            // 2015 has a shorter list: kind 10 gets the category with its sub-item in 2014 or 2016
            // but the plain column in 2015, while kind 11 gets it in either case. Kind 24 is
            // tested first because its expression carries no alias.
            const bool de2015 = ano == 2015;
            if (tipo == 24)
                return {col, kCatecSubitem, QString()};
            if ((!de2015 && em(tipo, {10, 11, 25, 26, 30, 31, 32, 34, 40})) || (de2015 && em(tipo, {11, 25, 26})))
                return {col, kCatecSubitem, col};
        }
        if (uf == QLatin1String("PA") && em(tipo, {4, 13}))
            return {col, kCatecSubitem, col};
    }
    if (col == QLatin1String("FONINDUSO") && uf == QLatin1String("MT") && em(tipo, {47, 48, 49, 57}))
        return {col, QStringLiteral("COALESCE(CONDIA_TCE.FONINDUSO, 0)"), col};
    return {col, simples, QString()};
}

std::vector<Item> itens(const Catalogo& c, const Linha& l, const QString& uf, int ano)
{
    std::vector<Item> r;
    for (const QString& col : QString::fromLatin1(l.colunas).split(QLatin1Char(','))) {
        // A row such as "UG,,ISF" yields two items here, while code "A" still returns all three
        // names, the empty one included.
        if (col.isEmpty())
            continue;
        if (c.estilo == Estilo::SemBalco && col == QLatin1String("BALCO"))
            continue;
        if (c.estilo == Estilo::SemUgBalco && (col == QLatin1String("UG") || col == QLatin1String("BALCO")))
            continue;
        r.push_back(item(col, uf, l.tipo, ano));
    }
    return r;
}

QString juntar(const std::vector<Item>& itens, bool comAlias, const QString& separador)
{
    QStringList partes;
    for (const Item& i : itens)
        partes << (comAlias ? i.comAlias() : i.expressao);
    return partes.join(separador);
}

bool colunaDeFonte(const QString& col)
{
    return col == QLatin1String("FONCODIGO") || col == QLatin1String("VINGRUPO") || col == QLatin1String("VINCODIGO");
}

// The court items: the unit's court code for the budget unit and one fund-source
// expression in place of the fund-source columns.
QString textoTce(const std::vector<Item>& itens, bool select, const QString& fonte)
{
    // Items are split around the first fund-source column, so one expression replaces all such
    // columns: CODLO,FONCODIGO,VINGRUPO,CDCATEC in select form becomes TABUNIDADE.CODTCE, then
    // fonte AS FONTERECURSO, then CONDIA_TCE.CDCATEC.
    QStringList antes;
    QStringList depois;
    bool temFonte = false;
    for (const Item& i : itens) {
        if (colunaDeFonte(i.coluna)) {
            temFonte = true;
            continue;
        }
        const QString t = i.coluna == QLatin1String("CODLO") ? QStringLiteral("TABUNIDADE.CODTCE")
                                                             : (select ? i.comAlias() : i.expressao);
        (temFonte ? depois : antes) << t;
    }
    if (!temFonte)
        return juntar(itens, select, QStringLiteral(", "));
    QString s = antes.join(QLatin1String(", "));
    if (!s.isEmpty())
        s += QLatin1String(", ");
    s += fonte;
    if (select)
        s += QLatin1String(" AS FONTERECURSO ");
    if (!depois.isEmpty())
        s += QLatin1String(", ") + depois.join(QLatin1String(", "));
    return s;
}

QVariant texto(const char* dado)
{
    // By content: the literal's address may differ between translation units.
    if (ehSemValor(dado))
        return QVariant();
    return QString::fromLatin1(dado);
}

bool noIntervalo(const Catalogo& c, int ano)
{
    return (c.anoDe == 0 || ano >= c.anoDe) && (c.anoAte == 0 || ano <= c.anoAte);
}

}  // namespace

QVariant Valor(const Catalogo& c, const Linha& l, const QString& codigo, const QString& uf, int ano,
               const QString& fonte)
{
    if (codigo == QLatin1String("A")) {
        QStringList nomes = QString::fromLatin1(l.colunas).split(QLatin1Char(','));
        return nomes;
    }
    const std::vector<Item> its = itens(c, l, uf, ano);
    const bool cercado = c.estilo == Estilo::SemBalco;
    auto lista = [&](bool comAlias) {
        const QString s = juntar(its, comAlias, QStringLiteral(", "));
        return cercado ? u' ' + s + u' ' : s;
    };
    if (codigo == QLatin1String("S"))
        return l.s ? texto(l.s) : QVariant(lista(true));
    if (codigo == QLatin1String("G")) {
        if (!c.temG)
            return QVariant();
        if (l.g)
            return texto(l.g);
        if (c.estilo == Estilo::Concatenado)
            return juntar(its, false, QStringLiteral("||"));
        return lista(false);
    }
    if (!c.temTce)
        return QVariant();
    auto comFonte = [&](const char* dado) {
        QVariant v = texto(dado);
        // The validity test must come first: toString on an invalid value gives an empty text,
        // which would then be returned as an entry.
        if (v.isValid())
            v = v.toString().replace(QLatin1String("{FONTE}"), fonte);
        return v;
    };
    if (codigo == QLatin1String("TCES"))
        return l.tces ? comFonte(l.tces) : QVariant(textoTce(its, true, fonte));
    if (codigo == QLatin1String("TCEG"))
        return l.tceg ? comFonte(l.tceg) : QVariant(textoTce(its, false, fonte));
    return QVariant();
}

QVariant Procurar(const QString& uf, const QString& exercicio, int tipo, const QString& codigo, const QString& fonte)
{
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    bool temTabela = false;
    for (const Catalogo& c : Catalogos()) {
        if (uf != QLatin1String(c.uf))
            continue;
        temTabela = true;
        // A non-numeric exercise leaves ano at 0, which a table without limits accepts; only a
        // table with a year limit makes it an error.
        const bool limitada = c.anoDe != 0 || c.anoAte != 0;
        if (limitada && !ok)
            AnoExercicio(exercicio);  // throws: the exercise is not a number
        if (!noIntervalo(c, ano))
            continue;
        for (const Linha& l : c.linhas)
            if (l.tipo == tipo)
                return Valor(c, l, codigo, uf, ano, fonte);
        // The first table in range settles the answer, so a missing kind does not fall through to
        // later tables or to the default row.
        return QVariant();
    }
    // A state that has tables but none for this year gets no entry; the default row is kept for
    // states without a table.
    if (temTabela)
        return QVariant();
    static const Catalogo padrao{"", 0, 0, Estilo::Lista, true, false, {}};
    return Valor(padrao, LinhaPadrao(), codigo, uf, ano, fonte);
}

}  // namespace pcasp::cc
