// What the budget comparatives, the disbursement schedule and the financial
// balance sheet read besides the movement: the names of the budget
// classification (powers, organs, functions, subfunctions, elements,
// categories and groups of expense), the revenue titles of every level of
// the codes in use (but one: the title of group 17 is left out, as a
// municipality may forget it), each revenue allocation's link code, and the
// plan's cash and bank groups with the group of each bank detail, and the
// monthly expense schedule.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "platform/db/connection.h"

#include <QHash>
#include <QSet>

namespace quarv::demodb {

namespace {

// Turns a two-digit function code into its name by table look-up. The caller writes the result in
// capitals, so the mixed case here is only for reading.
QString nomeFuncao(const QString& f)
{
    // Built once, on the first call. Keys are compared as text, so the leading zero matters: "04"
    // is found, "4" is not.
    static const QHash<QString, QString> nomes = {
        {"01", "Legislativa"},        {"02", "Judiciária"},      {"04", "Administração"},
        {"06", "Segurança Pública"},  {"08", "Assistência Social"}, {"09", "Previdência Social"},
        {"10", "Saúde"},              {"12", "Educação"},        {"13", "Cultura"},
        {"15", "Urbanismo"},          {"17", "Saneamento"},      {"18", "Gestão Ambiental"},
        {"20", "Agricultura"},        {"26", "Transporte"},      {"27", "Desporto e Lazer"},
        {"28", "Encargos Especiais"}};
    // A code outside the table still gets a usable name, for example "99" gives "Função 99", so
    // each function found in the budget gets a row.
    return nomes.value(f, QStringLiteral("Função ") + f);
}

// Same look-up as nomeFuncao, but for three-digit codes. An unlisted "999" comes back as
// "Subfunção 999".
QString nomeSubfuncao(const QString& s)
{
    static const QHash<QString, QString> nomes = {
        {"031", "Ação Legislativa"},          {"122", "Administração Geral"},
        {"123", "Administração Financeira"},  {"244", "Assistência Comunitária"},
        {"272", "Previdência do Regime Estatutário"}, {"301", "Atenção Básica"},
        {"302", "Assistência Hospitalar e Ambulatorial"}, {"361", "Ensino Fundamental"},
        {"365", "Educação Infantil"},         {"451", "Infraestrutura Urbana"},
        {"452", "Serviços Urbanos"},          {"782", "Transporte Rodoviário"},
        {"846", "Outros Encargos Especiais"}};
    return nomes.value(s, QStringLiteral("Subfunção ") + s);
}

// Expects a level with its trailing zeros already removed, such as "1" or "11", not "1000" or
// "1100". The title loop in gerarComparativos does that trimming.
QString tituloReceita(const QString& nivel)
{
    static const QHash<QString, QString> nomes = {
        {"1", "Receitas Correntes"},
        {"2", "Receitas de Capital"},
        {"7", "Receitas Correntes Intra-Orçamentárias"},
        {"9", "Deduções da Receita"},
        {"11", "Impostos, Taxas e Contribuições de Melhoria"},
        {"12", "Contribuições"},
        {"13", "Receita Patrimonial"},
        {"16", "Receita de Serviços"},
        {"17", "Transferências Correntes"},
        {"19", "Outras Receitas Correntes"},
        {"21", "Operações de Crédito"},
        {"22", "Alienação de Bens"},
        {"24", "Transferências de Capital"},
        {"95", "Deduções da Receita Corrente"}};
    // The table stops at two digits, so a deeper level always lands here: "111" gives "Receita
    // 111".
    return nomes.value(nivel, QStringLiteral("Receita ") + nivel);
}

// The title codes of a revenue code's levels ("1118.01.1.1.00": 1000.00.0.0.00,
// 1100.00.0.0.00, 1110.00.0.0.00, 1118.00.0.0.00, 1118.01.0.0.00, 1118.01.1.0.00).
QStringList niveisReceita(const QString& c)
{
    // Each entry keeps a longer prefix of the code and fills the rest with zeros, so all come out
    // 14 characters long. The prefix lengths count the dots: left(7) of "1118.01.1.1.00" is
    // "1118.01" and left(9) is "1118.01.1". A shorter code would give malformed titles, so the
    // caller filters by length. A code with zeros inside repeats levels: for "1100.00.0.0.00" the
    // second, third and later entries are identical.
    return {c.left(1) + QStringLiteral("000.00.0.0.00"), c.left(2) + QStringLiteral("00.00.0.0.00"),
            c.left(3) + QStringLiteral("0.00.0.0.00"),   c.left(4) + QStringLiteral(".00.0.0.00"),
            c.left(7) + QStringLiteral(".0.0.00"),       c.left(9) + QStringLiteral(".0.00")};
}

}  // namespace

// Needs the budget rows (DESDIS), revenue rows (RECDIS), units and bank details to be filled in
// first, since the names and groups are derived from them. Most inserts do not check for existing
// rows, so a second run on the same database would repeat them or fail on a key. In the monthly
// schedule, 1000.00 gives 83.33 for each of eleven months and 1000.00 - 916.63 = 83.37 for
// December, so the year still adds up to the appropriation.
void gerarComparativos(Contexto& ctx)
{
    db::Connection& b = ctx.banco();
    db::Transaction t(b);
    // Reads the first column of a query into a list, inside the same transaction. The whole result
    // is in memory before the caller's loop starts, so the loop can insert into the table it has
    // just read, as happens with RECTAB.
    auto distintos = [&](const QString& sql) {
        QStringList out;
        db::DataSet ds = t.query(sql);
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field(0).asString();
        return out;
    };

    // Only "01" is the legislative power; any other code is named as the executive.
    for (const QString& p : distintos(QStringLiteral("SELECT DISTINCT PODER FROM DESDIS WHERE PODER IS NOT NULL")))
        t.execute(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (?, ?)"),
                  {db::val(p), db::val(p == u"01" ? QStringLiteral("PODER LEGISLATIVO") : QStringLiteral("PODER EXECUTIVO"))});
    {
        // An organ can have several units, so MIN picks one name and the grouping keeps one row
        // per organ. The left join keeps organs that have no unit.
        db::DataSet ds = t.query(QStringLiteral(
            "SELECT D.PODER, D.ORGAO, MIN(U.NOME) FROM DESDIS D LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER "
            "AND U.ORGAO = D.ORGAO GROUP BY D.PODER, D.ORGAO"));
        // The name is cut to 60 characters after the prefix is added, so a long unit name loses
        // its end and never the organ number.
        for (ds.first(); !ds.eof(); ds.next())
            t.execute(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (?, ?, ?)"),
                      {ds.value(0), ds.value(1),
                       db::val((QStringLiteral("ÓRGÃO ") + ds.field(1).asString() + QStringLiteral(" - ") +
                                ds.field(2).asString())
                                   .left(60))});
    }
    for (const QString& f : distintos(QStringLiteral("SELECT DISTINCT FUNCAO FROM DESDIS WHERE FUNCAO IS NOT NULL")))
        t.execute(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (?, ?)"),
                  {db::val(f), db::val(nomeFuncao(f).toUpper())});
    for (const QString& s :
         distintos(QStringLiteral("SELECT DISTINCT SUBFUNCAO FROM DESDIS WHERE SUBFUNCAO IS NOT NULL")))
        t.execute(QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"),
                  {db::val(s), db::val(nomeSubfuncao(s).toUpper())});
    {
        QHash<QString, QString> nomes;
        // The model list can hold an element more than once; the first name found is kept.
        for (const ModeloElemento& e : elementosModelo())
            if (!nomes.contains(QString::fromLatin1(e.elemento)))
                nomes.insert(QString::fromLatin1(e.elemento), QString::fromUtf8(e.nome));
        // Elements used in the budget but absent from the model get "ELEMENTO" and their code.
        for (const QString& e :
             distintos(QStringLiteral("SELECT DISTINCT ELEMENTO FROM DESDIS WHERE ELEMENTO IS NOT NULL")))
            t.execute(QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"),
                      {db::val(e), db::val(nomes.value(e, QStringLiteral("Elemento ") + e).toUpper())});
    }
    t.execute(QStringLiteral("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('3', 'DESPESAS CORRENTES')"));
    t.execute(QStringLiteral("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('4', 'DESPESAS DE CAPITAL')"));
    const char* const grupos[][2] = {{"1", "PESSOAL E ENCARGOS SOCIAIS"}, {"2", "JUROS E ENCARGOS DA DÍVIDA"},
                                     {"3", "OUTRAS DESPESAS CORRENTES"},  {"4", "INVESTIMENTOS"},
                                     {"5", "INVERSÕES FINANCEIRAS"},      {"6", "AMORTIZAÇÃO DA DÍVIDA"}};
    for (const auto& g : grupos)
        t.execute(QStringLiteral("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES (?, ?)"),
                  {db::val(g[0]), db::val(QString::fromUtf8(g[1]))});

    // Revenue: link codes and the titles of every level.
    t.execute(QStringLiteral("UPDATE RECDIS SET VINCODIGO = COALESCE(VINGRUPO, '0000') WHERE VINCODIGO IS NULL"));
    // Codes that already have a title, plus those added below. Seeding it from RECTAB keeps
    // existing titles untouched.
    QSet<QString> titulos;
    for (const QString& c : distintos(QStringLiteral("SELECT CODRE FROM RECTAB")))
        titulos.insert(c);
    // Extra-budget revenue is left out, and a null EXTRA counts as budget revenue. The length test
    // also drops null codes.
    for (const QString& c : distintos(QStringLiteral(
             "SELECT DISTINCT CODRE FROM RECDIS WHERE COALESCE(EXTRA, 'N') = 'N' AND CHAR_LENGTH(CODRE) >= 14"))) {
        for (const QString& n : niveisReceita(c)) {
            // Many codes share their upper levels: "1118.01.1.1.00" and "1112.50.0.1.00" both
            // yield 1000, 1100 and 1110, which must be inserted once.
            if (titulos.contains(n))
                continue;
            titulos.insert(n);
            QString nivel = n.left(4);
            // "1100" becomes "11" and "1000" becomes "1". The size test keeps at least one digit.
            while (nivel.size() > 1 && nivel.endsWith(u'0'))
                nivel.chop(1);
            // Only levels within the first four digits use the title table. A deeper one, such as
            // "1118.01.0.0.00", is named by its full code.
            const QString nome = n.mid(4) == u".00.0.0.00" ? tituloReceita(nivel) : QStringLiteral("Receita ") + n;
            t.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES (?, ?, ?)"),
                      {db::val(n), db::val(nome), db::val(n)});
        }
    }


    // The balance sheet's cash and bank groups: the plan's accounts and the
    // group of each bank detail (investments apart from current accounts).
    const char* const plano[][2] = {{"31110000", "DISPONÍVEL"},
                                    {"31110100", "CAIXA"},
                                    {"31120100", "BANCOS CONTA MOVIMENTO"},
                                    {"31140100", "APLICAÇÕES FINANCEIRAS"}};
    for (const auto& c : plano)
        t.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"),
                  {db::val(c[0]), db::val(QString::fromUtf8(c[1]))});
    // Positions count from 1: "111115000" has "50" at positions 6 and 7 and goes to investments,
    // while "111110100" goes to current accounts. A null BALCO_TCE also falls to current accounts,
    // and groups already set are kept. Both targets are among the accounts inserted just above.
    t.execute(QStringLiteral(
        "UPDATE DESCON_DETALHE SET BALCO_KWEN = IIF(BALCO_TCE STARTING WITH '11111' AND "
        "SUBSTRING(BALCO_TCE FROM 6 FOR 2) = '50', '31140100', '31120100') WHERE BALCO_KWEN IS NULL"));

    // The monthly expense schedule: each category and group's appropriation
    // spread over the twelve months (December takes the rounding).
    t.execute(QStringLiteral(
        "INSERT INTO CRODES (EMPRESA, CATEGORIA, GRUPO, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, "
        "VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) SELECT EMPRESA, CATEGORIA, GRUPO, "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)), "
        "SUM(DOTAC) - 11 * CAST(SUM(DOTAC) / 12 AS NUMERIC(15,2)) "
        "FROM DESDIS WHERE EXTRA = 'N' AND CATEGORIA IS NOT NULL AND GRUPO IS NOT NULL GROUP BY 1, 2, 3"));
    t.commit();
}

}  // namespace quarv::demodb
