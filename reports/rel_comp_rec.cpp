/*
 * Prints the revenue comparison in two steps that share one in-memory table. montarDados runs the
 * RECEITA_NIVEL query for the month and copies each row into that table. definicao then describes
 * a Letter landscape page whose nested groups, totals and summary read the table by column name.
 * The amount columns come from colunasValor in both steps, so table, headings and sums stay in the
 * same order.
 */
#include "reports/rel_comp_rec.h"

using namespace quarv;
using namespace quarv::report;

// The order here is a contract: montarDados fills the table in it, and definicao pairs name i with
// heading and position i + 3.
QStringList TdmRel_Comp_Rec_GO::colunasValor()
{
    return {QStringLiteral("ORCADA_INICIAL"), QStringLiteral("ORCADA_ATUAL"), QStringLiteral("MES"),
            QStringLiteral("ATUAL"), QStringLiteral("DIF_MAIS"), QStringLiteral("DIF_MENOS")};
}

PageSetup TdmRel_Comp_Rec_GO::pagina() const
{
    PageSetup p;
    p.paper = QPageSize::Letter;
    p.orientation = QPageLayout::Landscape;
    return p;
}

// RECDIS is joined for the entity filter and for the parts of FONTE. The ORDER BY follows the
// group levels of definicao from N1 to N7, because groups that break on a change of value would
// otherwise print the same level more than once.
void TdmRel_Comp_Rec_GO::montarDados()
{
    // The month's bounds go to the procedure as dates, whatever the
    // system's date format.
    db::DataSet ds = consultar(
        QStringLiteral("SELECT N.FICHA, N.N1, N.N2, N.N3, N.N4, N.N5, N.N7, N.NOME1, N.NOME2, N.NOME3, N.NOME5, "
                       "N.NOME7, N.ORCADA_INICIAL, N.ORCADA_ATUAL, N.ANTERIOR, N.MES, N.ATUAL, N.DIF_MAIS, "
                       "N.DIF_MENOS, R.EMPRESA, "
                       "COALESCE(R.FONGRUPO, '') || COALESCE(R.FONCODIGO, '') || '.' || COALESCE(R.VINCODIGO, '') "
                       "AS FONTE FROM RECEITA_NIVEL(?, ?) N JOIN RECDIS R ON R.FICHA = N.FICHA "
                       "WHERE N.FICHA > 0 AND R.EMPRESA = ? "
                       "ORDER BY N.N1, N.N2, N.N3, N.N4, N.N5, N.N7, N.FICHA"),
        {db::val(dataIni()), db::val(dataFim()), db::val(empresa())});
    auto& l = linhasEdicao();
    const QStringList textos = {QStringLiteral("FICHA"), QStringLiteral("N1"),    QStringLiteral("N2"),
                                QStringLiteral("N3"),    QStringLiteral("N4"),    QStringLiteral("N5"),
                                QStringLiteral("N7"),    QStringLiteral("NOME1"), QStringLiteral("NOME2"),
                                QStringLiteral("NOME3"), QStringLiteral("NOME5"), QStringLiteral("NOME7"),
                                QStringLiteral("EMPRESA"), QStringLiteral("FONTE")};
    // The cells of each row are pushed by position, so the loops below must follow this order:
    // texts, amounts, then ANTERIOR. ANTERIOR stays outside colunasValor, which keeps it from
    // getting a printed column.
    l.setColumns(textos + colunasValor() + QStringList{QStringLiteral("ANTERIOR")});
    for (ds.first(); !ds.eof(); ds.next()) {
        std::vector<db::Value> row;
        for (const QString& c : textos)
            row.push_back(ds[c.toLatin1().constData()].value());
        for (const QString& c : colunasValor())
            row.push_back(db::val(valor(ds, c.toLatin1().constData())));
        row.push_back(db::val(valor(ds, "ANTERIOR")));
        l.addRow(std::move(row));
    }
}

ReportDefinition TdmRel_Comp_Rec_GO::definicao() const
{
    ReportDefinition def;
    def.title = titulo().trimmed();
    def.page = pagina();
    const double largura = def.page.contentWidth();
    def.pageHeader = cabecalhoPagina(largura);

    // CODIGO, FONTE, ESPECIFICAÇÃO, then the six amounts, in mm of the
    // page's 266,7: an amount column holds "-999.999.999,99" in bold.
    const auto pos = posicoes({22, 12, 88.7, 24, 24, 24, 24, 24, 24}, largura);
    // Entry i belongs to pos[i]: three text headings, then the six amounts in colunasValor order.
    const QStringList titulos = {QStringLiteral("CODIGO"),    QStringLiteral("FONTE"),     QStringLiteral("ESPECIFICAÇÃO"),
                                 QStringLiteral("ORÇADO"),    QStringLiteral("ATUALIZADO"), QStringLiteral("NO MÊS"),
                                 QStringLiteral("ACUMULADA"), QStringLiteral("PARA MAIS"), QStringLiteral("PARA MENOS")};
    const QStringList valores = colunasValor();
    const FontSpec normal = FontSpec::of(7), negrito = FontSpec::of(7, true);
    const QString formato = QString::fromLatin1(kFormatoValor);
    auto rect = [&](int i) { return QRectF(pos[i].first, 0, pos[i].second, 4.5); };

    Band cabCol(6);
    cabCol.add(Element::frame(QRectF(0, 0, largura, 6), 0.3).filled(QColor(225, 228, 232)));
    for (int i = 0; i < titulos.size(); ++i)
        cabCol.add(Element::label(QRectF(pos[i].first, 0, pos[i].second, 6), titulos[i], FontSpec::of(6.5, true),
                                  (i < 3 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));

    // Builds a level's heading line. With somas it also carries the group's sums, shifted by the
    // three text columns: MES is amount 2 and lands in pos[5], under "NO MÊS".
    auto cabecalho = [&](const QString& nivel, const QString& nome, const FontSpec& f, bool somas) {
        Band b(4.5);
        b.add(Element::field(rect(0), nivel, f));
        b.add(Element::field(rect(1), QStringLiteral("FONTE"), f));
        b.add(Element::field(rect(2), nome, f));
        if (somas)
            for (int i = 0; i < valores.size(); ++i)
                b.add(Element::sum(rect(i + 3), valores[i], formato, f));
        return b;
    };
    // The label spans the three text columns, up to where the first amount starts. The inner
    // lambda captures nome by value because it is called while the report is rendered, after this
    // function has returned.
    auto totalDe = [&](const QString& nome) {
        Band b(5);
        b.add(Element::expr(QRectF(0, 0, pos[3].first, 5),
                            [nome](const BandContext& c) { return QStringLiteral("TOTAL - ") + c.text(nome); }, negrito));
        for (int i = 0; i < valores.size(); ++i)
            b.add(Element::sum(QRectF(pos[i + 3].first, 0, pos[i + 3].second, 5), valores[i], formato, negrito));
        return b;
    };

    Section s;
    s.source = std::make_shared<MemoryRowSource>(linhas());
    s.columnHeader = cabCol;
    // N4 matches none of the branches, so it gets no heading or total, and the query brings no
    // NOME4 to print. It still takes its place in the nesting, between N3 and N5.
    for (int n : {1, 2, 3, 4, 5, 7}) {
        Group g;
        g.column = QStringLiteral("N%1").arg(n);
        const QString nome = QStringLiteral("NOME%1").arg(n);
        if (n <= 3) {
            g.header = cabecalho(g.column, nome, negrito, false);
            g.footer = totalDe(nome);
        } else if (n == 5) {
            g.header = cabecalho(g.column, nome, normal, false);
            g.footer = Band(2);
        } else if (n == 7) {
            g.header = cabecalho(g.column, nome, normal, true);
        }
        s.groups.push_back(g);
    }
    // The allocations get a band of no height: they print no line of their own and appear through
    // the sums of the N7 heading and the totals.
    s.detail = Band(0);

    Band sum(0);
    sum.add(Element::hline(0, largura, 0.2, 0.3));
    sum.add(Element::label(QRectF(0, 0.5, pos[3].first, 5), QStringLiteral("TOTAL GERAL DA RECEITA "),
                           FontSpec::of(8, true)));
    for (int i = 0; i < valores.size(); ++i)
        sum.add(Element::sum(QRectF(pos[i + 3].first, 0.5, pos[i + 3].second, 5), valores[i], formato, negrito));
    // The signature block is drawn into the band from 6 mm down and returns a height, which has to
    // be added before the band is copied into s.summary.
    sum.height = 6 + blocoAssinaturas(sum, 6, largura) + 1;
    s.summary = sum;
    s.noData = bandaSemDados(largura);
    // Asks for the grand total and the signatures even when the month brings no rows, besides the
    // no-data band.
    s.summaryWithoutRows = true;
    def.sections.push_back(std::move(s));
    return def;
}
