#pragma once
// Report 08, "BALANCETE FINANCEIRO": the month's financial balance sheet of
// one entity, receipts on the left and payments on the right, each with a
// budget and an extra-budgetary section, then the opening balances (left)
// and the balances carried to the next month (right); every line with the
// amount of the month ("PERÍODO") and up to its end ("ACUMULADO"). The two
// tables are filled with blank lines so that their sections line up, and
// print side by side on the same pages, the signatures at each page's foot.
//
// Right side, transfers ("3237"): an account's payments and the reversed
// negative postings of its revenue allocations are added together.

#include "reports/relatoriobase.h"

#include <QSet>

class TdmRel_Balancete_GO : public TDMRelatorioAnexo {
public:
    TdmRel_Balancete_GO();
    QString titulo() const override { return QStringLiteral("BALANCETE FINANCEIRO"); }
    bool previaMaximizada() const override { return true; }

    QString DataIni, DataFim, ano;  // "01/03/2019", "31/03/2019", "2019"
    // The right side's lines of the last run (the left side's are linhas()).
    const quarv::report::MemoryRowSource& despesas() const { return *m_des; }
    // The revenue titles found missing in the last run ("1700.00.0.0.00").
    QStringList titulosFaltando;

    // The columns of both tables.
    static QStringList colunasTabela();
    // The warning shown when revenue titles are missing (the codes follow,
    // one a line).
    static QString avisoTitulos();
    // The warning of the last run, when titles were missing.
    QStringList avisos() const override;

protected:
    quarv::report::PageSetup pagina() const override;
    std::vector<ColunaRelatorio> colunas() const override { return {}; }
    void montarDados() override;
    quarv::report::ReportDefinition definicao() const override;

private:
    using Tabela = quarv::report::MemoryRowSource;
    void Incluir_Linha(const QString& grupo, const QString& grupo2, const QString& grupo3, const QString& codigo,
                       const QString& nome, const quarv::db::Decimal& antes, const quarv::db::Decimal& fim,
                       Tabela& t);
    void linhaEmBranco(const QString& grupo2, const QString& grupo3, Tabela& t)
    {
        Incluir_Linha(QStringLiteral("->"), grupo2, grupo3, {}, {}, zero(), zero(), t);
    }
    void alinhar(const QString& grupo2);
    void verificarTitulos();
    void Incluir_Receita();
    void Incluir_Despesa();
    void Incluir_Receita_Extra();
    void Incluir_Despesa_Extra();
    void Incluir_Saldo();
    // Extra-budgetary accounts of the entity with no movement up to the
    // month's end, whose court account begins with the digit.
    QSet<int> contasSemMovimento(const QString& digito);
    static quarv::db::Decimal zero() { return quarv::db::Decimal(0, 2); }

    std::shared_ptr<Tabela> m_des;
    QString m_linhaEstado;
    int m_k = 3;
};
