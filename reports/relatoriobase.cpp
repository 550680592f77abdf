/*
 * Runs a report in three steps and lays out the page they share. iniciar takes over the filters
 * and the exercise, montar reads the data on a given connection, and concluir turns the result
 * into a Report without querying again; they must run in that order. Derived classes supply
 * columns, rows and texts, and montarDados fills m_linhas by the field names that the columns use.
 * preparar runs the three steps on the application's own connection, and Conf_Relatorio adds the
 * preview.
 */
#include "reports/relatoriobase.h"

#include "app/funcoes.h"
#include "app/tdm.h"
#include "app/uiservices.h"
#include "reports/dmparamassgo.h"

#include <QImage>

using namespace quarv;
using namespace quarv::report;

namespace {

const QColor kCinza(225, 228, 232);

// Column positions (mm) from the relative widths over the page's width.
struct Posicoes {
    std::vector<double> x, w;
    Posicoes(const std::vector<ColunaRelatorio>& cols, double largura)
    {
        double total = 0;
        for (const ColunaRelatorio& c : cols)
            total += c.largura;
        double pos = 0;
        for (const ColunaRelatorio& c : cols) {
            // The width is a share of the total: 14 out of 118 on a line of 236 mm gives 28 mm.
            // The columns therefore fill the line whatever unit their widths are given in.
            const double l = c.largura * largura / total;
            x.push_back(pos);
            w.push_back(l);
            pos += l;
        }
    }
};

}  // namespace

TDMRelatorioAnexo::TDMRelatorioAnexo()
    : m_linhas(std::make_shared<MemoryRowSource>()), m_assinaturas(std::make_shared<AssinaturasRelatorio>())
{
}

// Entity and month arrive as display texts whose first four and two characters are the codes; the
// full entity text is kept for the page header. The dates and queries of montar depend on what is
// set here.
void TDMRelatorioAnexo::iniciar(const QString& Entidade, const QString& Mes)
{
    filtroEntidade = Entidade.left(4);
    filtroMes = Mes.left(2);
    ppEntidade = Entidade;
    const QString exercicio = DM->qrClienteMEXER();
    m_ano = exercicio.toInt();
    ppMes = RETORNA_MES(filtroMes) + QStringLiteral(" de ") + exercicio;
    m_novoEmentario = _NovoEmentario();
    m_linhas->clear();
}

void TDMRelatorioAnexo::montar(db::Connection& conexao, const std::atomic_bool* cancelado)
{
    // The destructor clears both pointers on the way out, also when a query or a cancellation
    // throws, so that no later call uses a connection or a flag that belonged to this run.
    struct Restaura {
        TDMRelatorioAnexo* r;
        ~Restaura()
        {
            r->m_conexao = nullptr;
            r->m_cancelado = nullptr;
        }
    } restaura{this};
    m_conexao = &conexao;
    m_cancelado = cancelado;
    // Cleared again because montar may be repeated after one iniciar; the new rows would otherwise
    // follow the old ones.
    m_linhas->clear();
    montarDados();
    // Stays inside the guarded part because it reads through the same connection.
    RelatorioBeforePrint();
}

Report TDMRelatorioAnexo::concluir() const
{
    return Report(definicao());
}

Report TDMRelatorioAnexo::preparar(const QString& Entidade, const QString& Mes)
{
    iniciar(Entidade, Mes);
    montar(DM->Conexao);
    for (const QString& aviso : avisos())
        ui().showMessage(MessageKind::Info, titulo(), aviso);
    return concluir();
}

void TDMRelatorioAnexo::Conf_Relatorio(const QString& Entidade, const QString& Mes)
{
    const Report rep = preparar(Entidade, Mes);
    // The message does not end the run: an empty report is still previewed, with its totals and
    // closing lines.
    if (m_linhas->rowCount() == 0)
        ui().showMessage(MessageKind::Info, titulo().trimmed(), QString::fromUtf8(kMensagemSemDados));
    quarv::report::LayoutDocument documento = rep.layout();
    documento.previewMaximized = previaMaximizada();
    ui().previewReport(documento);
}

QDate TDMRelatorioAnexo::dataFim() const
{
    // The helper receives month and year as one text, "022024" for February 2024, and its answer
    // is read as the day number.
    return QDate(m_ano, mes(), UltimoDiaDoMes(filtroMes + QString::number(m_ano)).toInt());
}

db::DataSet TDMRelatorioAnexo::consultar(const QString& sql, const db::Params& params)
{
    // Cancellation is noticed between queries: a query already running is not interrupted by this
    // test. Outside montar there is no connection set, and the application's own is used.
    if (m_cancelado && m_cancelado->load())
        throw RelatorioCancelado();
    return (m_conexao ? *m_conexao : DM->Conexao).query(sql, params);
}

db::Decimal TDMRelatorioAnexo::valor(db::DataSet& ds, const char* campo)
{
    // Brings amounts to two decimals, with zero as the default, so that rows can add and compare
    // them without testing each field.
    return ds[campo].asDecimal(db::Decimal(0, 2)).rescaled(2);
}

void TDMRelatorioAnexo::RelatorioBeforePrint()
{
    // The signatures as saved at this moment, on the run's connection.
    if (m_cancelado && m_cancelado->load())
        throw RelatorioCancelado();
    *m_assinaturas = TDMParamAssGO::lerAssinaturas(m_conexao ? *m_conexao : DM->Conexao);
    // The entity logo (the suite's LOGO table).
    m_logo = QImage();
    // The logo is reset first so that an earlier run's picture does not stay. Data that cannot be
    // decoded gives a null image, and the loop goes on to the next row; if none can be read, the
    // header is printed without a picture.
    db::DataSet logo = consultar(QStringLiteral("SELECT * FROM LOGO"), {});
    for (logo.first(); !logo.eof() && m_logo.isNull(); logo.next())
        m_logo = QImage::fromData(logo["LOGO"].asBytes());
}

Band TDMRelatorioAnexo::cabecalhoPagina(double largura, const QString& linhaEstado) const
{
    const FontSpec rotulo = FontSpec::of(8, true);
    Band cab(27);
    if (!m_logo.isNull())
        cab.add(Element::picture(QRectF(0, 0, 20, 20), m_logo));
    cab.add(Element::label(QRectF(22, 0, 110, 5), linhaEstado.isEmpty() ? QStringLiteral("ESTADO DE GOIÁS ") : linhaEstado,
                           rotulo));
    cab.add(Element::label(QRectF(22, 6, largura - 70, 7), titulo(), FontSpec::of(11, true), Qt::AlignCenter));
    cab.add(Element::pageNumber(QRectF(largura - 45, 0, 45, 5), FontSpec::of(8)));
    cab.add(Element::label(QRectF(22, 14, 16, 5), QStringLiteral("Entidade:"), rotulo));
    cab.add(Element::label(QRectF(38, 14, largura - 38, 5), ppEntidade, FontSpec::of(8)));
    cab.add(Element::label(QRectF(22, 19, 16, 5), QStringLiteral("Mês:"), rotulo));
    cab.add(Element::label(QRectF(38, 19, largura - 38, 5), ppMes, FontSpec::of(8)));
    cab.add(Element::hline(0, largura, 25.5, 0.3));
    return cab;
}

// Adds three equal signature fields from y downwards and returns the height used, which the caller
// must add to its own position. It returns 0, drawing nothing, when signatures are switched off.
double TDMRelatorioAnexo::blocoAssinaturas(Band& banda, double y, double largura, double x0) const
{
    if (!m_assinaturas->assinar)
        return 0;
    const FontSpec rotulo = FontSpec::of(8, true);
    // The 14 mm leave room to sign above the line. The last text ends 8.5 + 4.5 mm below it, which
    // makes the 27 returned.
    y += 14;
    const double w = largura / 3;
    for (int k = 0; k < 3; ++k) {
        const double x = x0 + k * w;
        banda.add(Element::hline(x + 8, x + w - 8, y, 0.2));
        banda.add(Element::label(QRectF(x, y + 0.5, w, 4.5), m_assinaturas->nome[k], rotulo, Qt::AlignCenter));
        banda.add(Element::label(QRectF(x, y + 4.5, w, 4.5), m_assinaturas->cpf[k], FontSpec::of(8), Qt::AlignCenter));
        banda.add(Element::label(QRectF(x, y + 8.5, w, 4.5), m_assinaturas->cargo[k], FontSpec::of(8), Qt::AlignCenter));
    }
    return 27;
}

Band TDMRelatorioAnexo::bandaSemDados(double largura)
{
    Band semDados(10);
    semDados.add(Element::label(QRectF(0, 2, largura, 6), QString::fromUtf8(kMensagemSemDados), FontSpec::of(9, true),
                                Qt::AlignCenter));
    return semDados;
}

// The same scaling as for the columns, for plain widths: 1 and 3 on 200 mm give (0, 50) and (50,
// 150). The widths must add up to more than zero; an empty list gives an empty result.
std::vector<std::pair<double, double>> TDMRelatorioAnexo::posicoes(const std::vector<double>& larguras, double largura)
{
    double total = 0;
    for (double l : larguras)
        total += l;
    std::vector<std::pair<double, double>> out;
    double pos = 0;
    for (double l : larguras) {
        const double w = l * largura / total;
        out.emplace_back(pos, w);
        pos += w;
    }
    return out;
}

// Reads what iniciar and montar left behind and changes nothing in the object, so it belongs after
// both.
ReportDefinition TDMRelatorioAnexo::definicao() const
{
    ReportDefinition def;
    def.title = titulo().trimmed();
    def.page = pagina();
    const double largura = def.page.contentWidth();
    const std::vector<ColunaRelatorio> cols = colunas();
    const Posicoes p(cols, largura);

    const FontSpec normal = FontSpec::of(7);
    const FontSpec negrito = FontSpec::of(7, true);
    const FontSpec cabecalho = FontSpec::of(6.5, true);
    const FontSpec rotulo = FontSpec::of(8, true);

    const Band cab = cabecalhoPagina(largura);
    def.pageHeader = cab;

    // Column header: a heading over grouped columns takes the upper half.
    bool grupos = false;
    for (const ColunaRelatorio& c : cols)
        grupos = grupos || !c.grupo.isEmpty();
    const double alturaCab = grupos ? 10 : 6;
    Band cabCol(alturaCab);
    cabCol.add(Element::frame(QRectF(0, 0, largura, alturaCab), 0.3).filled(kCinza));
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const ColunaRelatorio& c = cols[i];
        // A grouped column's title moves to the lower half; the others use the full height.
        const double y = c.grupo.isEmpty() ? 0 : alturaCab / 2;
        // Just the horizontal part of the alignment is kept, since Qt::AlignCenter also carries a
        // vertical one that would clash with the one set here and in the detail line.
        Element e = Element::label(QRectF(p.x[i], y, p.w[i], alturaCab - y), c.titulo, cabecalho,
                                   (c.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        e.wordWrap = true;
        cabCol.add(e);
        // The separator runs the full height except between two columns of the same group, where
        // it stops below the shared heading.
        if (i > 0 && (c.grupo.isEmpty() || cols[i - 1].grupo != c.grupo))
            cabCol.add(Element::vline(p.x[i], 0, alturaCab));
        else if (i > 0)
            cabCol.add(Element::vline(p.x[i], alturaCab / 2, alturaCab));
        // Drawn once, at the first column of a run of neighbours with the same text. Three columns
        // of 22 mm under "TOTAL INSCRITO " get one heading of 66 mm; the same text further on,
        // after another column, would start a new one.
        if (!c.grupo.isEmpty() && (i == 0 || cols[i - 1].grupo != c.grupo)) {
            double w = 0;
            for (std::size_t k = i; k < cols.size() && cols[k].grupo == c.grupo; ++k)
                w += p.w[k];
            cabCol.add(Element::label(QRectF(p.x[i], 0, w, alturaCab / 2), c.grupo, cabecalho, Qt::AlignCenter));
            cabCol.add(Element::hline(p.x[i], p.x[i] + w, alturaCab / 2));
        }
    }

    // Detail line.
    Band det(4.5);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const ColunaRelatorio& c = cols[i];
        Element e = Element::field(QRectF(p.x[i], 0, p.w[i], 4.5), c.campo, normal,
                                   (c.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop, c.formato);
        if (c.quebra)
            e.wrap();
        det.add(e);
    }
    Element sep = Element::hline(0, largura, 4.5, 0.1);
    sep.color = QColor(170, 170, 170);
    det.add(sep.stretched());

    // Summary: the totals, the closing lines, the signatures.
    double y = 0;
    Band sum(0);
    sum.add(Element::hline(0, largura, 0, 0.3));
    // The number of columns stands for "no summed column", in which case the totals line is left
    // out and the closing lines start at the top.
    std::size_t primeiraSoma = cols.size();
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].soma) {
            primeiraSoma = i;
            break;
        }
    if (primeiraSoma < cols.size()) {
        // The label fills the space left of the first summed column and is right-aligned, so it
        // ends next to the first total.
        const double wRotulo = primeiraSoma > 0 ? p.x[primeiraSoma] : 30;
        sum.add(Element::label(QRectF(0, 0.5, wRotulo, 5), rotuloTotal(), rotulo, Qt::AlignRight | Qt::AlignVCenter));
        for (std::size_t i = primeiraSoma; i < cols.size(); ++i)
            if (cols[i].soma)
                sum.add(Element::sum(QRectF(p.x[i], 0.5, p.w[i], 5), cols[i].campo, QString::fromLatin1(kFormatoValor),
                                     negrito));
        y = 7;
    }
    for (const QString& linha : linhasFinais()) {
        sum.add(Element::label(QRectF(0, y, largura, 4.5), linha, negrito));
        y += 4.5;
    }
    // The height is known only now. With totals and two closing lines y is 7 + 9 = 16; signatures
    // bring it to 43 and the band to 44, against 17 without them.
    y += blocoAssinaturas(sum, y, largura);
    sum.height = y + 1;

    Section s;
    // The section refers to the live row source, not a copy: a later iniciar or montar on this
    // object clears the rows of a Report made earlier, so lay that one out first.
    s.source = m_linhas;
    s.columnHeader = cabCol;
    s.detail = det;
    s.summary = sum;
    s.noData = bandaSemDados(largura);
    // An empty month still closes with its totals and signatures.
    s.summaryWithoutRows = true;
    def.sections.push_back(std::move(s));
    return def;
}
