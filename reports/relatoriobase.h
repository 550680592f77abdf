#pragma once
// What every annex report shares, in one base class that each report data
// module builds on:
//
//   - Conf_Relatorio(Entidade, Mes): the entry the launcher calls with the
//     two list texts ("0001-PREFEITURA ...", "03 - MARÇO"). It derives the
//     filters, asks the report for its rows (montarDados), rereads the
//     signatures and the logo (RelatorioBeforePrint) and shows the preview.
//     With no rows it first says so through the dialog service, then shows
//     a page with the no-data band, its totals and its signatures.
//     Database errors propagate.
//   - preparar(Entidade, Mes): the same steps without the preview, giving
//     the finished report (tests export it to PDF).
//   - filters: filtroEntidade (four-digit entity code), filtroMes ("01" to
//     "12"), and derived from them the month's first and last day and the
//     exercise year, for queries with bound parameters.
//   - page header on every page: the logo, "ESTADO DE GOIÁS ", the title,
//     "Página N de M", "Entidade:" and "Mês:" ("Março de 2019").
//   - a column table: a report describes its columns once (title, field,
//     relative width, alignment, format, wrapped, summed, a heading over
//     several columns) and the base lays out the column header, the detail
//     line and the summary with the sums of the summed columns.
//   - after the totals: the report's own closing lines, then the signature
//     block (left, centre and right: name, CPF, post), printed when
//     ASSINAR577 is "S".
//   - amounts printed "#,0.00;-#,0.00" from exact decimals, so a printed
//     total is the sum of the printed lines.
//
// A new report: derive, give titulo(), pagina(), colunas(), fill linhas()
// in montarDados() (amounts as two-decimal Decimal values), and add closing
// lines with linhasFinais() when the report has them.

#include "platform/db/dataset.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

struct AssinaturasRelatorio;

// Amounts of the annex reports.
inline const char* const kFormatoValor = "#,0.00;-#,0.00";
// The "no data" message of the annex reports.
inline const char* const kMensagemSemDados = "Não há dados para os filtros selecionados.";

struct ColunaRelatorio {
    QString titulo;
    QString campo;
    double largura = 10;  // relative to the other columns
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString formato;      // display format ("0000", kFormatoValor, "dd/MM/yyyy")
    bool quebra = false;  // wrapped over as many lines as needed
    bool soma = false;    // summed in the summary line
    QString grupo;        // heading over this and the neighbouring columns of the same group

    static ColunaRelatorio valor(const QString& titulo, const QString& campo, double largura)
    {
        return {titulo, campo, largura, Qt::AlignRight, QString::fromLatin1(kFormatoValor), false, true, {}};
    }
};

// Thrown by the queries of a run whose preparation was cancelled.
struct RelatorioCancelado : std::exception {
    const char* what() const noexcept override { return "Relatório cancelado."; }
};

class TDMRelatorioAnexo {
public:
    virtual ~TDMRelatorioAnexo() = default;

    // Runs the report and shows its preview (returns when the preview closes).
    void Conf_Relatorio(const QString& Entidade, const QString& Mes);
    // The same steps without the preview.
    quarv::report::Report preparar(const QString& Entidade, const QString& Mes);

    // preparar in three steps, so that the queries can run away from the
    // window's thread:
    //   iniciar   (window thread) the filters, the header texts, the exercise
    //             and the revenue-code scheme;
    //   montar    (any one thread) the queries, then the signatures and the
    //             logo as saved now (the before-print handler), on the
    //             connection given, which no other thread uses meanwhile;
    //             with `cancelado` set the next query throws
    //             RelatorioCancelado;
    //   concluir  (any thread, after montar) the report.
    void iniciar(const QString& Entidade, const QString& Mes);
    void montar(quarv::db::Connection& conexao, const std::atomic_bool* cancelado = nullptr);
    quarv::report::Report concluir() const;
    // What the last run has to tell the user before its preview (shown by
    // the window's thread).
    virtual QStringList avisos() const { return {}; }

    QString filtroEntidade;  // "0001"
    QString filtroMes;       // "03"
    QString ppEntidade;      // the entity text as chosen
    QString ppMes;           // "Março de 2019"

    // The rows of the last run.
    const quarv::report::MemoryRowSource& linhas() const { return *m_linhas; }

    // The printed title ("QUADRO RENDAS LOCAIS ").
    virtual QString titulo() const = 0;
    // The wide comparisons, the balance sheet and the extra-budget list are
    // previewed maximised.
    virtual bool previaMaximizada() const { return false; }

protected:
    TDMRelatorioAnexo();

    virtual quarv::report::PageSetup pagina() const = 0;
    virtual std::vector<ColunaRelatorio> colunas() const = 0;
    // Queries the database and fills linhas(); the filters are set.
    virtual void montarDados() = 0;
    // Lines printed after the totals, before the signatures.
    virtual QStringList linhasFinais() const { return {}; }
    // Rereads the signature row and the logo (before-print handler), on
    // the run's connection.
    virtual void RelatorioBeforePrint();
    // Whether the summary line is labelled "TOTAL" or otherwise.
    virtual QString rotuloTotal() const { return QStringLiteral("TOTAL"); }
    // The report's layout: by default the page header, the column table, the
    // totals, the closing lines and the signatures. Reports with groups or
    // regions of their own build it from the pieces below.
    virtual quarv::report::ReportDefinition definicao() const;
    // The page header of every report (logo, state line, title, page
    // number, "Entidade:", "Mês:"), 27 mm high.
    quarv::report::Band cabecalhoPagina(double largura, const QString& linhaEstado = {}) const;
    // Adds the signature block to a band from y (three columns over the
    // width from x); returns the height used, 0 when the signatures are not
    // printed.
    double blocoAssinaturas(quarv::report::Band& banda, double y, double largura, double x = 0) const;
    // The band printed in place of the rows when there are none: the
    // "no data" message over the width.
    static quarv::report::Band bandaSemDados(double largura);
    // The column positions (mm) of relative widths over a width.
    static std::vector<std::pair<double, double>> posicoes(const std::vector<double>& larguras, double largura);

    // A query on the suite's database (values only as parameters), on the
    // run's connection.
    quarv::db::DataSet consultar(const QString& sql, const quarv::db::Params& params);
    // Whether the exercise uses the new revenue-code scheme (asked by iniciar).
    bool novoEmentario() const { return m_novoEmentario; }
    // An amount column of the current row, NULL as zero, two decimals.
    static quarv::db::Decimal valor(quarv::db::DataSet& ds, const char* campo);
    quarv::report::MemoryRowSource& linhasEdicao() { return *m_linhas; }
    // Entity code, month and year as numbers, and the month's bounds.
    int empresa() const { return filtroEntidade.toInt(); }
    int mes() const { return filtroMes.toInt(); }
    int ano() const { return m_ano; }
    QDate dataIni() const { return QDate(m_ano, mes(), 1); }
    QDate dataFim() const;  // the day UltimoDiaDoMes gives

private:
    std::shared_ptr<quarv::report::MemoryRowSource> m_linhas;
    std::shared_ptr<AssinaturasRelatorio> m_assinaturas;
    QImage m_logo;
    int m_ano = 0;
    bool m_novoEmentario = false;
    quarv::db::Connection* m_conexao = nullptr;      // during montar
    const std::atomic_bool* m_cancelado = nullptr;  // during montar
};
