#include "generation/relatorioerros.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"

using namespace quarv::report;

namespace {

// Columns of the list (mm from the left margin).
constexpr double kCodigoX = 0;
constexpr double kCodigoW = 25;
constexpr double kDescricaoX = kCodigoX + kCodigoW;
constexpr double kDescricaoW = 71;
constexpr double kSolucaoX = kDescricaoX + kDescricaoW;
constexpr double kSolucaoW = 84;
constexpr double kTabelaW = kSolucaoX + kSolucaoW;

const QColor kCinzaCabecalho(225, 228, 232);

}  // namespace

ReportDefinition relatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                                const QString& fornecedor) {
    ReportDefinition def;
    def.title = QStringLiteral("Relatório de Erros");
    def.page.paper = QPageSize::A4;
    def.page.orientation = QPageLayout::Portrait;
    def.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double largura = def.page.contentWidth();

    const FontSpec titulo = FontSpec::of(10, true);
    const FontSpec pequeno = FontSpec::of(8);
    const FontSpec rotulo = FontSpec::of(8, true);

    Band cabecalho(27);
    cabecalho.add(Element::frame(QRectF(0, 0, largura, 19), 0.3));
    cabecalho.add(Element::label(QRectF(1, 1, largura - 50, 7),
                                 QStringLiteral("RELATÓRIOS DE ERROS PARA GERAÇÃO DOS ARQUIVOS "), titulo));
    cabecalho.add(Element::pageNumber(QRectF(largura - 46, 1, 45, 7), pequeno));
    cabecalho.add(Element::label(QRectF(1, 8.5, 18, 5), QStringLiteral("Entidade:"), rotulo));
    cabecalho.add(Element::label(QRectF(19, 8.5, largura - 20, 5), entidade, pequeno));
    cabecalho.add(Element::label(QRectF(1, 13, 18, 5), QStringLiteral("Mes:"), rotulo));
    cabecalho.add(Element::label(QRectF(19, 13, largura - 20, 5), mes, pequeno));
    cabecalho.add(Element::frame(QRectF(kCodigoX, 21, kTabelaW, 6), 0.3).filled(kCinzaCabecalho));
    cabecalho.add(Element::label(QRectF(kCodigoX, 21, kCodigoW, 6), QStringLiteral("Código"), rotulo));
    cabecalho.add(Element::label(QRectF(kDescricaoX, 21, kDescricaoW, 6), QStringLiteral("Descrição"), rotulo));
    cabecalho.add(Element::label(QRectF(kSolucaoX, 21, kSolucaoW, 6), QStringLiteral("Solução"), rotulo));
    cabecalho.add(Element::vline(kDescricaoX, 21, 27, 0.3));
    cabecalho.add(Element::vline(kSolucaoX, 21, 27, 0.3));
    def.pageHeader = cabecalho;

    Band detalhe(5);
    detalhe.add(Element::field(QRectF(kCodigoX, 0, kCodigoW, 5), QStringLiteral("erro"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    detalhe.add(Element::field(QRectF(kDescricaoX, 0, kDescricaoW, 5), QStringLiteral("descricao"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    detalhe.add(Element::field(QRectF(kSolucaoX, 0, kSolucaoW, 5), QStringLiteral("solucao"), pequeno,
                               Qt::AlignLeft | Qt::AlignTop).wrap());
    detalhe.add(Element::vline(kCodigoX, 0, 5).stretched());
    detalhe.add(Element::vline(kDescricaoX, 0, 5).stretched());
    detalhe.add(Element::vline(kSolucaoX, 0, 5).stretched());
    detalhe.add(Element::vline(kTabelaW, 0, 5).stretched());
    Element separador = Element::hline(kCodigoX, kTabelaW, 5, 0.1);
    separador.color = QColor(160, 160, 160);
    detalhe.add(separador.stretched());

    Section secao;
    secao.source = std::make_shared<DataSetRowSource>(log);
    secao.detail = detalhe;
    def.sections.push_back(std::move(secao));

    Band rodape(7);
    rodape.add(Element::hline(0, largura, 1, 0.3));
    rodape.add(Element::label(QRectF(0, 1.5, largura, 5), fornecedor, pequeno));
    def.pageFooter = rodape;
    return def;
}

void imprimirRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor, QWidget* parent) {
    Report(relatorioErros(log, entidade, mes, fornecedor)).preview(parent);
}

bool exportarRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor, const QString& arquivoPdf, QString* erro) {
    return Report(relatorioErros(log, entidade, mes, fornecedor)).exportPdf(arquivoPdf, erro);
}

void imprimirRelatorioErros(quarv::db::DataSet& log, const QString& fornecedor, QWidget* parent) {
    imprimirRelatorioErros(log, QString(), QString(), fornecedor, parent);
}
