// DIC: the consolidated debts of the entity with their movements of the month
// and their balances (DIC + MM + YY + ".txt", 216 characters, trailer of 208
// blanks).

#include "generation/tdmarqs_2019.h"

namespace {

// The movements of the debt `a.coddic` of the given kinds in the months that
// `condicaoMes` selects (a condition on z.mesref), 0 when there is none.
QString movimentos(const QString& tipos, const QString& condicaoMes) {
    return QStringLiteral("coalesce((select sum(z.vlrdetalhe) from quarv_dic_detalhe z where z.coddic = a.coddic "
                          "and z.tpdetalhe in (%1) and %2), 0)")
        .arg(tipos, condicaoMes);
}

}  // namespace

void TDmArqs_2019::DIC(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("DIC"), Mes), 208);
    const QString mes = QLatin1Char('\'') + Mes + QLatin1Char('\'');
    const QString doMes = QStringLiteral("z.mesref = ") + mes;
    const QString antes = QStringLiteral("z.mesref < ") + mes;
    const QString ateOMes = QStringLiteral("z.mesref <= ") + mes;
    // Balances: kinds 01 and 02 lower a debt, 03 and 04 raise it.
    const QString saldoAnterior =
        Mes == QLatin1String("01")
            ? QStringLiteral("a.vlsaldoant")
            : QStringLiteral("a.vlsaldoant - ") + movimentos(QStringLiteral("'01','02'"), antes) + QStringLiteral(" + ") +
                  movimentos(QStringLiteral("'03','04'"), antes);
    const QString saldoAtual = QStringLiteral("a.vlsaldoant - ") + movimentos(QStringLiteral("'01','02'"), ateOMes) +
                               QStringLiteral(" + ") + movimentos(QStringLiteral("'03','04'"), ateOMes);

    SQL(QStringLiteral("select c.codaudesp as CodOrgao, b.codaudesp as CodUnidade, a.tplancamento as tpLancamento, "
                       "a.lei, extract(year from a.dtlei) as anolei, a.dtlei as dtleiAutorizacao, d.nome as NomeCredor, "
                       "case when d.estrangeiro = 'S' then '3' when d.codtip = '01' then '2' when d.codtip = '02' then "
                       "'1' end as TipoPessoa, case when d.estrangeiro = 'S' then d.estrangeiro_doc else d.insmf end "
                       "as docCredor, ") +
        saldoAnterior + QStringLiteral(" as saldoanterior, a.vlcontrato, ") +
        movimentos(QStringLiteral("'01'"), doMes) + QStringLiteral(" as vlamortizacao, ") +
        movimentos(QStringLiteral("'02'"), doMes) + QStringLiteral(" as vlcancelamento, ") +
        movimentos(QStringLiteral("'03'"), doMes) + QStringLiteral(" as vlencampacao, ") +
        movimentos(QStringLiteral("'04'"), doMes) + QStringLiteral(" as vlAtualizacao, ") + saldoAtual +
        QStringLiteral(" as SaldoAtual from quarv_dic a left join tabunidade b on b.poder = a.poder and b.orgao = "
                       "a.orgao and b.unidade = a.unidade left join tabempresa c on c.empresa = a.empresa left join "
                       "desfor d on d.codif = a.codif where a.empresa in (") +
        TodasEntidades + QStringLiteral(") order by a.coddic"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto col = [this](const char* nome) { return CdsSql[nome].asString(); };
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, col("CodOrgao")},
            {"codUnidade", "N", 2, col("CodUnidade")},
            {"tpLancamento", "N", 2, col("tpLancamento")},
            // The law's number followed by the law's year.
            {"nroLeiAutorizacao", "N", 8, col("lei") + col("anolei")},
            {"dtLeiAutorizacao", "DSBarra", 8, col("dtleiAutorizacao")},
            {"nomeCredor", "S", 80, col("NomeCredor")},
            {"tipoPessoa", "N", 1, col("TipoPessoa")},
            {"docCredor", "N", 14, col("docCredor")},
            {"saldoAnterior", "V", 13, col("saldoanterior")},
            {"vlContrato", "V", 13, col("vlcontrato")},
            {"vlAmortizacao", "V", 13, col("vlamortizacao")},
            {"vlCancelamento", "V", 13, col("vlcancelamento")},
            {"vlEncampacao", "V", 13, col("vlencampacao")},
            {"vlAtualizacao", "V", 13, col("vlAtualizacao")},
            {"saldoAtual", "V", 13, col("SaldoAtual")},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
