/*
 * Lists the budget allocations of one entity with their budget, changes, commitments and balance,
 * and prints them summed by unit, project and nature of expense. montarDados runs one query,
 * derives the amounts in code and stores one row per allocation. definicao then groups those rows,
 * so it depends on the query's sort order matching its group list. Single allocations have no line
 * of their own; they only feed the sums.
 */
#include "reports/rel_comp_desp.h"

using namespace quarv;
using namespace quarv::report;

namespace {

// montarDados fills rows by position in this order: nineteen fields copied from the query, then
// VINGRUPO, then the eight amounts. A column added here needs its value at the same place there.
const QStringList kColunas = {
    QStringLiteral("EMPRESA"),   QStringLiteral("NOMEEMPRESA"),  QStringLiteral("PODER"),
    QStringLiteral("NOMEPODER"), QStringLiteral("ORGAO"),        QStringLiteral("NOMEORGAO"),
    QStringLiteral("UNIDADE"),   QStringLiteral("NOMEUNIDADE"),  QStringLiteral("FUNCAO"),
    QStringLiteral("NOMEFUNCAO"), QStringLiteral("SUBFUNCAO"),   QStringLiteral("NOMESUBFUNCAO"),
    QStringLiteral("PROGRAMA"),  QStringLiteral("NOMEPROGRAMA"), QStringLiteral("PROJATIV"),
    QStringLiteral("NOMEPROJATIV"), QStringLiteral("FICHA"),     QStringLiteral("CODIGO"),
    QStringLiteral("NOMECATEC"), QStringLiteral("VINGRUPO"),     QStringLiteral("ORCADO"),
    QStringLiteral("SUPL_TRANSP"), QStringLiteral("CRED_ESPECIAL"), QStringLiteral("REDUCOES"),
    QStringLiteral("TOTAL"),     QStringLiteral("MES"),          QStringLiteral("ACUMULADO"),
    QStringLiteral("SALDO")};

}  // namespace

QStringList TdmRel_Comp_Desp_GO::colunasValor()
{
    // The same order as the last eight stored columns and as the amount titles in definicao, which
    // pairs titles, positions and sums by index.
    return {QStringLiteral("ORCADO"), QStringLiteral("SUPL_TRANSP"), QStringLiteral("CRED_ESPECIAL"),
            QStringLiteral("REDUCOES"), QStringLiteral("TOTAL"), QStringLiteral("MES"),
            QStringLiteral("ACUMULADO"), QStringLiteral("SALDO")};
}

PageSetup TdmRel_Comp_Desp_GO::pagina() const
{
    PageSetup p;
    p.paper = QPageSize::Letter;
    p.orientation = QPageLayout::Landscape;
    return p;
}

void TdmRel_Comp_Desp_GO::montarDados()
{
    // Names by outer joins: an allocation missing from a name table is still
    // listed. The unit is matched with its location code as well, so that a
    // unit with several locations does not repeat the allocation.
    const QString sql = QStringLiteral(
        "SELECT D.EMPRESA, E.NOME AS NOMEEMPRESA, D.PODER, P.NOME AS NOMEPODER, D.ORGAO, O.NOME AS NOMEORGAO, "
        "D.UNIDADE, U.NOME AS NOMEUNIDADE, D.FUNCAO, F.NOME AS NOMEFUNCAO, D.SUBFUNCAO, S.NOME AS NOMESUBFUNCAO, "
        "D.PROGRAMA, G.NOME AS NOMEPROGRAMA, D.PROJATIV, A.NOME AS NOMEPROJATIV, D.FICHA, "
        "COALESCE(D.CATEC, '') || ' ' || COALESCE(D.VINGRUPO, '') AS CODIGO, L.NOME AS NOMECATEC, D.VINGRUPO, "
        "COALESCE(D.DOTAC, 0) AS ORCADO, D.CREDITO, "
        "(SELECT SUM(X.VALOR) FROM DESALD X WHERE X.FICHA = D.FICHA AND X.VALOR > 0 "
        "   AND EXTRACT(MONTH FROM X.DTLAN) <= ?) AS POSITIVAS, "
        "(SELECT SUM(X.VALOR) FROM DESALD X WHERE X.FICHA = D.FICHA AND X.VALOR < 0 "
        "   AND EXTRACT(MONTH FROM X.DTLAN) <= ?) AS NEGATIVAS, "
        "(SELECT SUM(B.VADEM) FROM DESPES B WHERE B.FICHA = D.FICHA AND EXTRACT(MONTH FROM B.DATAE) = ?) AS MES, "
        "(SELECT SUM(B.VADEM) FROM DESPES B WHERE B.FICHA = D.FICHA AND EXTRACT(MONTH FROM B.DATAE) <= ?) AS ACUMULADO "
        "FROM DESDIS D "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "LEFT JOIN TABPODER P ON P.PODER = D.PODER "
        "LEFT JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO "
        "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE "
        "   AND U.CODLO = D.CODLO "
        "LEFT JOIN TABFUNCAO F ON F.FUNCAO = D.FUNCAO "
        "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
        "LEFT JOIN TABPROGRAMA G ON G.PROGRAMA = D.PROGRAMA "
        "LEFT JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
        "LEFT JOIN TABELEMENTO L ON L.ELEMENTO = D.ELEMENTO "
        "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
        "ORDER BY D.EMPRESA, D.PODER, D.ORGAO, D.UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, 18, D.FICHA");
    // The month is bound four times, for increases, reductions, the month's commitments and the
    // accumulated ones, and the entity comes last. The 18 in the ORDER BY is the CODIGO
    // expression; a field inserted before it in the SELECT would change the sort and split the
    // nature groups.
    const db::Value m = db::val(mes());
    db::DataSet ds = consultar(sql, {m, m, m, m, db::val(empresa())});
    auto& l = linhasEdicao();
    l.setColumns(kColunas);
    const db::Decimal zero(0, 2);
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::Decimal orcado = valor(ds, "ORCADO");
        const db::Decimal positivas = valor(ds, "POSITIVAS"), negativas = valor(ds, "NEGATIVAS");
        const QString credito = ds["CREDITO"].asString().trimmed().toUpper();
        // Decides the column for increases. A positive original budget makes the allocation
        // ordinary even when its credit type is ES or EX, so its increases count as supplements;
        // only one without a budget shows them as special credit.
        const bool ordinario = credito == u"OR" || orcado > zero;
        const bool especial = credito == u"ES" || credito == u"EX";
        // Reductions are stored negative, so they are added. A budget of 1,000.00 with increases
        // of 200.00 and reductions of -50.00 gives 1,150.00; with 900.00 committed so far, the
        // balance is 250.00.
        const db::Decimal total = orcado + positivas + negativas;
        const db::Decimal acumulado = valor(ds, "ACUMULADO");
        QString vingrupo = ds["VINGRUPO"].asString();
        // Only this separate column changes. CODIGO was put together in the query and keeps the
        // stored value.
        if (vingrupo == u"999")
            vingrupo = QStringLiteral("000");
        std::vector<db::Value> row;
        for (const char* c : {"EMPRESA", "NOMEEMPRESA", "PODER", "NOMEPODER", "ORGAO", "NOMEORGAO", "UNIDADE",
                              "NOMEUNIDADE", "FUNCAO", "NOMEFUNCAO", "SUBFUNCAO", "NOMESUBFUNCAO", "PROGRAMA",
                              "NOMEPROGRAMA", "PROJATIV", "NOMEPROJATIV", "FICHA", "CODIGO", "NOMECATEC"})
            row.push_back(ds[c].value());
        row.push_back(db::val(vingrupo));
        // Same order as colunasValor. Reductions change sign here so that they print as a positive
        // amount.
        for (const db::Decimal& d :
             {orcado, ordinario ? positivas : zero, especial && !ordinario ? positivas : zero, -negativas, total,
              valor(ds, "MES"), acumulado, total - acumulado})
            row.push_back(db::val(d));
        l.addRow(std::move(row));
    }
}

// Turns the stored rows into a single section of nested groups, with the signatures in the closing
// summary instead of on each page.
ReportDefinition TdmRel_Comp_Desp_GO::definicao() const
{
    ReportDefinition def;
    def.title = titulo().trimmed();
    def.page = pagina();
    const double largura = def.page.contentWidth();
    def.pageHeader = cabecalhoPagina(largura);

    // CODIGO, DESCRIÇÃO, then the eight amounts, in mm of the page's 266,7:
    // an amount column holds "999.999.999,99" at the lines' size.
    const auto pos = posicoes({26, 64.7, 22, 22, 22, 22, 22, 22, 22, 22}, largura);
    const QStringList titulos = {QStringLiteral("CODIGO"),    QStringLiteral("DESCRIÇÃO"),   QStringLiteral("ORÇADO"),
                                 QStringLiteral("SUPL/TRANSP"), QStringLiteral("CRÉD.ESPEC."), QStringLiteral("REDUÇÕES"),
                                 QStringLiteral("TOTAL"),     QStringLiteral("NO MÊS"),      QStringLiteral("ACUMULADO"),
                                 QStringLiteral("SALDO")};
    const QStringList valores = colunasValor();
    const FontSpec normal = FontSpec::of(7), negrito = FontSpec::of(7, true);
    const QString formato = QString::fromLatin1(kFormatoValor);
    // Rectangle of a column by index: 0 and 1 are the texts, and the amounts start at 2.
    auto rect = [&](int i, double h = 4.5) { return QRectF(pos[i].first, 0, pos[i].second, h); };
    // Adds the eight sums to a band. The offset of 2 skips the text columns, so ORCADO, the first
    // amount, lands at position 2. Bands whose amounts start lower down place their sums
    // themselves, as these rectangles begin at the top.
    auto somas = [&](Band& b, const FontSpec& f) {
        for (int i = 0; i < valores.size(); ++i)
            b.add(Element::sum(rect(i + 2), valores[i], formato, f));
    };

    Band cabCol(6);
    cabCol.add(Element::frame(QRectF(0, 0, largura, 6), 0.3).filled(QColor(225, 228, 232)));
    for (int i = 0; i < titulos.size(); ++i)
        cabCol.add(Element::label(QRectF(pos[i].first, 0, pos[i].second, 6), titulos[i], FontSpec::of(6.5, true),
                                  (i < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));

    // Group headings carry no amounts, so the name may run from the second column to the right
    // edge.
    auto cabecalho = [&](const char* codigo, const char* nome, bool negritoNome = true) {
        Band b(4.5);
        b.add(Element::field(rect(0), QString::fromLatin1(codigo), negrito));
        b.add(Element::field(QRectF(pos[1].first, 0, largura - pos[1].first, 4.5), QString::fromLatin1(nome),
                             negritoNome ? negrito : normal));
        return b;
    };
    auto vazio = [] { return Band(2); };
    auto grupo = [](const char* coluna) {
        Group g;
        g.column = QString::fromLatin1(coluna);
        return g;
    };

    Section s;
    s.source = std::make_shared<MemoryRowSource>(linhas());
    s.columnHeader = cabCol;
    Group empresa = grupo("EMPRESA");
    empresa.header = cabecalho("EMPRESA", "NOMEEMPRESA");
    Group poder = grupo("PODER");
    // Power and body print no heading or total, only a small gap when they end. They still have to
    // be groups, because a unit's code is matched in the query together with both of them.
    poder.footer = vazio();
    Group orgao = grupo("ORGAO");
    orgao.footer = vazio();
    Group unidade = grupo("UNIDADE");
    unidade.header = cabecalho("UNIDADE", "NOMEUNIDADE");
    {
        // The band is 5.5 high so that the amounts, 4.5 high, can start at 0.5 and clear the line
        // above them.
        Band f(5.5);
        f.add(Element::hline(0, largura, 0.2, 0.2));
        f.add(Element::expr(QRectF(0, 0.5, pos[2].first, 4.5),
                            [](const BandContext& c) { return QStringLiteral("TOTAL - ") + c.text(u"NOMEUNIDADE"); },
                            negrito));
        for (int i = 0; i < valores.size(); ++i)
            f.add(Element::sum(QRectF(pos[i + 2].first, 0.5, pos[i + 2].second, 4.5), valores[i], formato, negrito));
        unidade.footer = f;
    }
    Group funcao = grupo("FUNCAO");
    funcao.header = cabecalho("FUNCAO", "NOMEFUNCAO");
    Group subfuncao = grupo("SUBFUNCAO");
    subfuncao.header = cabecalho("SUBFUNCAO", "NOMESUBFUNCAO");
    Group programa = grupo("PROGRAMA");
    programa.header = cabecalho("PROGRAMA", "NOMEPROGRAMA");
    Group projativ = grupo("PROJATIV");
    projativ.header = cabecalho("PROJATIV", "NOMEPROJATIV");
    {
        Band f(4.5);
        f.add(Element::expr(QRectF(0, 0, pos[2].first, 4.5),
                            [](const BandContext& c) { return QStringLiteral("SOMA - ") + c.text(u"NOMEPROJATIV"); },
                            negrito));
        somas(f, negrito);
        projativ.footer = f;
    }
    // One line per nature and link group: the first allocation's number and
    // the sums of the group's allocations, ahead of its rows.
    Group codigo = grupo("CODIGO");
    {
        // The first column is shared: 9 of its 26 go to the allocation number and the other 17 to
        // the code.
        Band h(4.5);
        Element ficha = Element::field(QRectF(pos[0].first, 0, 9, 4.5), QStringLiteral("FICHA"), normal,
                                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0000"));
        h.add(ficha);
        h.add(Element::field(QRectF(pos[0].first + 9, 0, pos[0].second - 9, 4.5), QStringLiteral("CODIGO"), normal));
        h.add(Element::field(rect(1), QStringLiteral("NOMECATEC"), normal));
        somas(h, normal);
        codigo.header = h;
    }
    // Must follow the ORDER BY of the query. A level out of step with the sort would make a group
    // end and start again, with its total split over several lines.
    s.groups = {empresa, poder, orgao, unidade, funcao, subfuncao, programa, projativ, codigo};
    // A band of no height: the rows print nothing themselves, as the header of the CODIGO group
    // already shows their sums.
    s.detail = Band(0);

    Band sum(0);
    sum.add(Element::hline(0, largura, 0.2, 0.3));
    sum.add(Element::label(QRectF(0, 0.5, pos[2].first, 5), QStringLiteral("TOTAL GERAL"), FontSpec::of(8, true)));
    for (int i = 0; i < valores.size(); ++i)
        sum.add(Element::sum(QRectF(pos[i + 2].first, 0.5, pos[i + 2].second, 5), valores[i], formato, negrito));
    // The height is known only once the signatures are placed: 6 for the total line, then what the
    // block takes up from there, and 1 to spare.
    sum.height = 6 + blocoAssinaturas(sum, 6, largura) + 1;
    s.summary = sum;
    s.noData = bandaSemDados(largura);
    // With no allocations found, the notice is printed and the total line and signatures still
    // follow it.
    s.summaryWithoutRows = true;
    def.sections.push_back(std::move(s));
    return def;
}
