// Reports 06 and 07 (budget comparatives): on the demo month, exported to
// PDF and read back, every "TOTAL -", "SOMA -" and "TOTAL GERAL" line equals
// the sums computed here from the raw rows; on small fixtures, the edge cases
// (kinds of credit, changes after the month, annulments, one line per nature
// and link group, names missing, several sources, another entity).

#include "platform/report/reportlayout.h"
#include "reports/anexos.h"
#include "reports/rel_comp_desp.h"
#include "reports/rel_comp_rec.h"
#include "tests/anexos/fixture_anexos.h"
#include "tests/support/textopdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

using namespace quarv;
using db::Decimal;

namespace {

const Decimal kZero(0, 2);
const QRegularExpression kValor(QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}"));

QStringList valores(const QString& linha)
{
    QStringList v;
    for (auto it = kValor.globalMatch(linha); it.hasNext();)
        v << it.next().captured();
    return v;
}

// The amounts of every line beginning with the label, in order.
std::vector<QStringList> linhasCom(const QString& texto, const QString& rotulo)
{
    std::vector<QStringList> out;
    for (const QString& l : texto.split(u'\n'))
        if (l.trimmed().startsWith(rotulo))
            out.push_back(valores(l));
    return out;
}

QStringList emTexto(const std::vector<Decimal>& v)
{
    QStringList out;
    for (const Decimal& d : v)
        out << moeda(d);
    return out;
}

void somar(std::vector<Decimal>& a, const std::vector<Decimal>& b)
{
    if (a.empty())
        a.assign(b.size(), kZero);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] += b[i];
}

class Comparativos : public FixtureAnexos {
protected:
    QString pdf(int posicao, const QString& ent = entidade())
    {
        auto rel = criarRelatorioAnexo(posicao);
        const report::Report r = rel->preparar(ent, mes());
        const QString arquivo = m_pasta.filePath(QStringLiteral("r%1.pdf").arg(posicao));
        QString erro;
        EXPECT_TRUE(r.exportPdf(arquivo, &erro)) << erro.toStdString();
        return test::textoPdf(arquivo);
    }
    // The texts of every body band of the report laid out.
    QStringList bandas(int posicao)
    {
        auto rel = criarRelatorioAnexo(posicao);
        const report::LayoutDocument doc = rel->preparar(entidade(), mes()).layout();
        QStringList out;
        for (const report::LayoutPage& p : doc.pages)
            for (const report::PlacedBand& b : p.bands)
                out << b.text();
        return out;
    }
    static QString linhaQueComeca(const QStringList& bandas, const QString& inicio)
    {
        for (const QString& b : bandas)
            if (b.startsWith(inicio))
                return b;
        return {};
    }
    static void paginasNumeradas(const QString& texto)
    {
        QStringList paginas = texto.split(u'\f');
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        ASSERT_FALSE(paginas.isEmpty());
        for (int i = 0; i < paginas.size(); ++i)
            EXPECT_TRUE(paginas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size())))
                << "page " << i + 1;
    }
    QTemporaryDir m_pasta;
};

// Report 06 on the demo: the eight amounts of each allocation computed from
// DESDIS, DESALD and DESPES, summed per unit, per project and overall.
TEST_F(Comparativos, ExpenseComparativeTotalsMatchTheDemoRows)
{
    const QString texto = pdf(5);
    paginasNumeradas(texto);

    std::map<int, std::pair<Decimal, Decimal>> alteracoes;  // ficha -> positive, negative up to March
    {
        db::DataSet ds = banco().query(QStringLiteral("SELECT FICHA, DTLAN, VALOR FROM DESALD"));
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds["DTLAN"].asDate().month() > 3)
                continue;
            const Decimal v = ds["VALOR"].asDecimal(kZero);
            auto& a = alteracoes[ds["FICHA"].asInt()];
            if (v > kZero)
                a.first += v;
            else
                a.second += v;
        }
    }
    std::map<int, std::pair<Decimal, Decimal>> empenhado;  // ficha -> March, up to March
    {
        db::DataSet ds = banco().query(QStringLiteral("SELECT FICHA, DATAE, VADEM FROM DESPES"));
        for (ds.first(); !ds.eof(); ds.next()) {
            const int m = ds["DATAE"].asDate().month();
            auto& e = empenhado[ds["FICHA"].asInt()];
            if (m == 3)
                e.first += ds["VADEM"].asDecimal(kZero);
            if (m <= 3)
                e.second += ds["VADEM"].asDecimal(kZero);
        }
    }
    std::map<QString, std::vector<Decimal>> unidades, projetos;
    std::vector<Decimal> geral;
    db::DataSet ds = banco().query(QStringLiteral(
        "SELECT FICHA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CREDITO FROM DESDIS "
        "WHERE EMPRESA = 1 AND EXTRA = 'N'"));
    for (ds.first(); !ds.eof(); ds.next()) {
        const int f = ds["FICHA"].asInt();
        const Decimal orc = ds["DOTAC"].asDecimal(kZero);
        const auto alt = alteracoes[f];
        const auto emp = empenhado[f];
        const QString cred = ds["CREDITO"].asString();
        const bool ordinario = cred == u"OR" || orc > kZero;
        const Decimal total = orc + alt.first + alt.second;
        const std::vector<Decimal> v = {orc,
                                        ordinario ? alt.first : kZero,
                                        !ordinario && (cred == u"ES" || cred == u"EX") ? alt.first : kZero,
                                        -alt.second,
                                        total,
                                        emp.first,
                                        emp.second,
                                        total - emp.second};
        const QString unidade = ds["PODER"].asString() + u'|' + ds["ORGAO"].asString() + u'|' + ds["UNIDADE"].asString();
        somar(unidades[unidade], v);
        somar(projetos[unidade + u'|' + ds["FUNCAO"].asString() + u'|' + ds["SUBFUNCAO"].asString() + u'|' +
                       ds["PROGRAMA"].asString() + u'|' + ds["PROJATIV"].asString()],
              v);
        somar(geral, v);
    }
    ASSERT_FALSE(geral.empty());
    std::vector<QStringList> esperadoUnidades, esperadoProjetos;
    for (const auto& [k, v] : unidades)
        esperadoUnidades.push_back(emTexto(v));
    for (const auto& [k, v] : projetos)
        esperadoProjetos.push_back(emTexto(v));
    EXPECT_EQ(linhasCom(texto, QStringLiteral("TOTAL -")), esperadoUnidades);
    EXPECT_EQ(linhasCom(texto, QStringLiteral("SOMA -")), esperadoProjetos);
    const auto totalGeral = linhasCom(texto, QStringLiteral("TOTAL GERAL"));
    ASSERT_EQ(totalGeral.size(), 1u);
    EXPECT_EQ(totalGeral[0], emTexto(geral));
}

// Report 07 on the demo: per allocation the forecast, the revenue of March
// and up to March, and the difference above or below the forecast; the
// "TOTAL -" lines of levels 1 to 3 and the general total.
TEST_F(Comparativos, RevenueComparativeTotalsMatchTheDemoRows)
{
    const QString texto = pdf(6);
    paginasNumeradas(texto);

    std::map<int, std::pair<Decimal, Decimal>> receita;  // ficha -> March, up to March
    db::DataSet e = banco().query(QStringLiteral("SELECT FICHA, DTLAN, VAREC FROM RECEIT"));
    for (e.first(); !e.eof(); e.next()) {
        const QDate d = e["DTLAN"].asDate();
        auto& r = receita[e["FICHA"].asInt()];
        if (d.month() == 3)
            r.first += e["VAREC"].asDecimal(kZero);
        if (d.month() <= 3)
            r.second += e["VAREC"].asDecimal(kZero);
    }
    std::map<QString, std::vector<Decimal>> niveis;
    std::vector<Decimal> geral;
    db::DataSet ds = banco().query(QStringLiteral(
        "SELECT FICHA, CODRE, TOTOR FROM RECDIS WHERE EMPRESA = 1 AND COALESCE(EXTRA, 'N') = 'N' AND CODRE IS NOT NULL"));
    for (ds.first(); !ds.eof(); ds.next()) {
        const auto r = receita[ds["FICHA"].asInt()];
        const Decimal orc = ds["TOTOR"].asDecimal(kZero);
        const std::vector<Decimal> v = {orc, orc, r.first, r.second, r.second > orc ? r.second - orc : kZero,
                                        r.second > orc ? kZero : orc - r.second};
        const QString c = ds["CODRE"].asString();
        for (int n = 1; n <= 3; ++n)
            somar(niveis[QString::number(n) + c.left(n)], v);
        somar(geral, v);
    }
    ASSERT_FALSE(geral.empty());
    std::vector<QStringList> esperado, impresso = linhasCom(texto, QStringLiteral("TOTAL -"));
    for (const auto& [k, v] : niveis)
        esperado.push_back(emTexto(v));
    std::sort(esperado.begin(), esperado.end());
    std::sort(impresso.begin(), impresso.end());
    EXPECT_EQ(impresso, esperado);
    const auto totalGeral = linhasCom(texto, QStringLiteral("TOTAL GERAL DA RECEITA"));
    ASSERT_EQ(totalGeral.size(), 1u);
    EXPECT_EQ(totalGeral[0], emTexto(geral));
}

// Report 06 on three allocations of a unit without names: ordinary credit
// (changes before and after March, an annulment in March), special credit,
// and a second allocation of the first one's nature and link group.
TEST_F(Comparativos, ExpenseComparativeCreditKindsChangesAnnulmentsAndOneLinePerNature)
{
    const QString colunas = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, "
        "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, EXTRA, DOTAC, CREDITO) VALUES "
        "(?, 1, '09', '099', '99', '09099990', '0999', '04', '122', '2999', ?, '3', '3', '90', ?, '0100', 'N', ?, ?)");
    executar(colunas, {db::val(90001), db::val("3.3.90.30.00"), db::val("30"), db::val(Decimal(100000, 2)), db::val("OR")});
    executar(colunas, {db::val(90002), db::val("3.3.90.39.00"), db::val("39"), db::val(kZero), db::val("ES")});
    executar(colunas, {db::val(90003), db::val("3.3.90.30.00"), db::val("30"), db::val(Decimal(25000, 2)), db::val("OR")});
    int nlanc = 990000;
    for (auto [f, d, v] : {std::tuple{90001, QDate(2019, 2, 5), 20000}, std::tuple{90001, QDate(2019, 3, 5), -5000},
                           std::tuple{90001, QDate(2019, 4, 5), 99900}, std::tuple{90002, QDate(2019, 2, 5), 50000},
                           std::tuple{90002, QDate(2019, 5, 5), 30000}})
        executar(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE) VALUES (?, ?, ?, ?, 1)"),
                 {db::val(++nlanc), db::val(f), db::val(d), db::val(Decimal(v, 2))});
    int pk = 990000;
    for (auto [d, v] : {std::pair{QDate(2019, 2, 7), 30000}, std::pair{QDate(2019, 3, 7), 10000},
                        std::pair{QDate(2019, 3, 20), -4000}, std::pair{QDate(2019, 4, 7), 77700}})
        executar(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (?, 90001, ?, ?, ?)"),
                 {db::val(++pk), db::val(pk), db::val(d), db::val(Decimal(v, 2))});

    const QStringList b = bandas(5);
    // 90001 and 90003: one line, the first allocation's number, the sums.
    const QString natureza = linhaQueComeca(b, QStringLiteral("90001 "));
    ASSERT_FALSE(natureza.isEmpty()) << b.join(u'\n').toStdString();
    EXPECT_EQ(valores(natureza), (QStringList{"1.250,00", "200,00", "0,00", "50,00", "1.400,00", "60,00", "360,00",
                                             "1.040,00"}));
    EXPECT_TRUE(linhaQueComeca(b, QStringLiteral("90003 ")).isEmpty());
    // Special credit: its changes up to March under CRÉD.ESPEC.
    const QString especial = linhaQueComeca(b, QStringLiteral("90002 "));
    EXPECT_EQ(valores(especial),
              (QStringList{"0,00", "0,00", "500,00", "0,00", "500,00", "0,00", "0,00", "500,00"}));
    // The unit has no name in any table: listed all the same, its total in
    // "TOTAL -" (under an empty name).
    QStringList totais;
    for (const QString& t : b)
        if (t.startsWith(QStringLiteral("TOTAL - ")) &&
            valores(t) == QStringList{"1.250,00", "200,00", "500,00", "50,00", "1.900,00", "60,00", "360,00", "1.540,00"})
            totais << t;
    EXPECT_EQ(totais.size(), 1) << b.join(u'\n').toStdString();
}

// Report 07: one code level with two allocations (two sources) prints one N7
// line with the sums and the first one's source; another entity's
// allocation of the same code is not counted.
TEST_F(Comparativos, RevenueComparativeSumsSourcesOfACodeAndLeavesOtherEntitiesOut)
{
    const QString sql = QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINCODIGO, EXTRA, TOTOR) "
        "VALUES (?, ?, '1999.01.1.1.00', '1', ?, '0000', 'N', ?)");
    executar(sql, {db::val(99001), db::val(1), db::val("500"), db::val(Decimal(100000, 2))});
    executar(sql, {db::val(99002), db::val(1), db::val("600"), db::val(Decimal(50000, 2))});
    executar(sql, {db::val(99003), db::val(2), db::val("500"), db::val(Decimal(70000, 2))});
    for (auto [f, d, v] : {std::tuple{99001, QDate(2019, 3, 2), 10000}, std::tuple{99002, QDate(2019, 3, 2), 5000},
                           std::tuple{99002, QDate(2019, 2, 2), 2000}, std::tuple{99003, QDate(2019, 3, 2), 99900},
                           std::tuple{99001, QDate(2019, 4, 2), 88800}})
        executar(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, ?, ?)"),
                 {db::val(f), db::val(d), db::val(Decimal(v, 2))});
    const QStringList b = bandas(6);
    QStringList linhas;
    for (const QString& t : b)
        if (t.startsWith(QStringLiteral("1999.01.1.1.00 ")))
            linhas << t;
    ASSERT_EQ(linhas.size(), 1) << b.join(u'\n').toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("1999.01.1.1.00 1500.0000 ")));
    EXPECT_EQ(valores(linhas[0]),
              (QStringList{"1.500,00", "1.500,00", "150,00", "170,00", "0,00", "1.330,00"}));
}

}  // namespace
