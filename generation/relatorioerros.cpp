/*
 * Lays out the validation log of a run as an A4 portrait list and shows it in the preview or
 * writes it to PDF. One set of column positions, computed from the page width, places the header
 * titles, the row fields and the vertical rules, so they line up. The rows come from the log
 * through a row source. Preview and export both build the definition anew from the log they are
 * given, so they share one layout.
 */
#include "generation/relatorioerros.h"

#include "app/uiservices.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"

using namespace quarv::report;

namespace {

// Columns of the list (mm from the left margin): code, description and
// solution in the proportions 25 : 71 : 84 over the width of the page.
struct Colunas {
    double codigoX, codigoW, descricaoX, descricaoW, solucaoX, solucaoW, total;
    explicit Colunas(double largura) {
        // Scale from the proportions to mm: a width of 180 gives k = 1, so the columns start at 0,
        // 25 and 96 and are 25, 71 and 84 wide.
        const double k = largura / (25.0 + 71.0 + 84.0);
        codigoX = 0;
        codigoW = 25 * k;
        descricaoX = codigoX + codigoW;
        descricaoW = 71 * k;
        solucaoX = descricaoX + descricaoW;
        // Takes what is left rather than 84 * k, so the last column ends exactly at the page width
        // whatever the rounding of the others.
        solucaoW = largura - solucaoX;
        total = largura;
    }
};

const QColor kCinzaCabecalho(225, 228, 232);

}  // namespace

ReportDefinition relatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                                const QString& fornecedor) {
    ReportDefinition def;
    def.title = QStringLiteral("Relatório de Erros");
    def.page.paper = QPageSize::A4;
    def.page.orientation = QPageLayout::Portrait;
    def.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // Read after paper, orientation and margins are set, because the usable width follows from
    // them.
    const double largura = def.page.contentWidth();
    const Colunas c(largura);

    const FontSpec titulo = FontSpec::of(10, true);
    const FontSpec pequeno = FontSpec::of(8);
    const FontSpec rotulo = FontSpec::of(8, true);

    // The 27 mm hold the title frame from 0 to 19, a gap of 2 and the column titles from 21 to 27;
    // moving one part means adjusting the others and this height.
    Band cabecalho(27);
    cabecalho.add(Element::frame(QRectF(0, 0, largura, 19), 0.3));
    cabecalho.add(Element::label(QRectF(1, 1, largura - 50, 7),
                                 QStringLiteral("RELATÓRIOS DE ERROS PARA GERAÇÃO DOS ARQUIVOS "), titulo));
    cabecalho.add(Element::pageNumber(QRectF(largura - 46, 1, 45, 7), pequeno));
    cabecalho.add(Element::label(QRectF(1, 8.5, 18, 5), QStringLiteral("Entidade:"), rotulo));
    cabecalho.add(Element::label(QRectF(19, 8.5, largura - 20, 5), entidade, pequeno));
    cabecalho.add(Element::label(QRectF(1, 13, 18, 5), QStringLiteral("Mes:"), rotulo));
    cabecalho.add(Element::label(QRectF(19, 13, largura - 20, 5), mes, pequeno));
    cabecalho.add(Element::frame(QRectF(c.codigoX, 21, c.total, 6), 0.3).filled(kCinzaCabecalho));
    cabecalho.add(Element::label(QRectF(c.codigoX, 21, c.codigoW, 6), QStringLiteral("Código"), rotulo));
    cabecalho.add(Element::label(QRectF(c.descricaoX, 21, c.descricaoW, 6), QStringLiteral("Descrição"), rotulo));
    cabecalho.add(Element::label(QRectF(c.solucaoX, 21, c.solucaoW, 6), QStringLiteral("Solução"), rotulo));
    cabecalho.add(Element::vline(c.descricaoX, 21, 27, 0.3));
    cabecalho.add(Element::vline(c.solucaoX, 21, 27, 0.3));
    def.pageHeader = cabecalho;

    Band detalhe(5);
    // The field names must match the log's columns. Each text wraps inside its own column, so a
    // long solution takes more lines instead of running into its neighbour.
    detalhe.add(Element::field(QRectF(c.codigoX, 0, c.codigoW, 5), QStringLiteral("erro"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    detalhe.add(Element::field(QRectF(c.descricaoX, 0, c.descricaoW, 5), QStringLiteral("descricao"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    detalhe.add(Element::field(QRectF(c.solucaoX, 0, c.solucaoW, 5), QStringLiteral("solucao"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    // The vertical rules and the separator are stretched because a wrapped text can need more than
    // the band's 5 mm.
    detalhe.add(Element::vline(c.codigoX, 0, 5).stretched());
    detalhe.add(Element::vline(c.descricaoX, 0, 5).stretched());
    detalhe.add(Element::vline(c.solucaoX, 0, 5).stretched());
    detalhe.add(Element::vline(c.total, 0, 5).stretched());
    Element separador = Element::hline(c.codigoX, c.total, 5, 0.1);
    separador.color = QColor(160, 160, 160);
    detalhe.add(separador.stretched());

    Section secao;
    secao.source = std::make_shared<DataSetRowSource>(log);
    secao.detail = detalhe;
    // Closes the table after the last row with a line as thick as the header's frame; between rows
    // the line is thinner.
    Band fimTabela(1);
    fimTabela.add(Element::hline(c.codigoX, c.total, 0, 0.3));
    secao.summary = fimTabela;
    def.sections.push_back(std::move(secao));

    Band rodape(7);
    rodape.add(Element::hline(0, largura, 1, 0.3));
    rodape.add(Element::label(QRectF(0, 1.5, largura, 5), fornecedor, pequeno));
    def.pageFooter = rodape;
    return def;
}

void imprimirRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor) {
    quarv::ui().previewReport(Report(relatorioErros(log, entidade, mes, fornecedor)).layout());
}

bool exportarRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor, const QString& arquivoPdf, QString* erro) {
    // The result and the reason in `erro` are those of the PDF export, passed on unchanged.
    return Report(relatorioErros(log, entidade, mes, fornecedor)).exportPdf(arquivoPdf, erro);
}
