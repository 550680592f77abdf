/*
 * Turns the filled-in search criteria into one WHERE clause with bound parameters and runs it
 * twice over the same derived table, first for the rows and then for their count and sums, so the
 * totals always describe the listed commitments. The other functions are separate short queries
 * that share nothing but the connection they are given. Only gravarDocumentoEmpenho writes, in a
 * transaction of its own.
 */
#include "colare/empenhoscolare.h"

#include "app/apperror.h"

namespace quarv::colare {

namespace {

// Every commitment with its supplier, allocation, amounts paid, annulled and
// liquidated (annulment rows themselves are not listed).
const char* const kFonte =
    "(SELECT D.PKEMP, D.NEMPG, D.TPEM, S.EMPRESA, D.PROC, D.FICHA, D.DATAE, F.NOME, F.INSMF, D.VADEM, "
    " CAST(COALESCE(P.VAPAG, 0) AS NUMERIC(15,2)) AS VAPAG, CAST(COALESCE(A.ANULA, 0) AS NUMERIC(15,2)) AS ANULA, "
    " CAST(COALESCE(L.VALIQ, 0) AS NUMERIC(15,2)) AS VALIQ, P.DTPAG, "
    " COALESCE(NULLIF(TRIM(D.CODLO_ANT), ''), S.CODLO) AS CODLO, "
    " COALESCE(NULLIF(TRIM(D.CFPRO_ANT), ''), S.CFPRO) AS CFPRO, "
    " COALESCE(NULLIF(TRIM(D.CATEC_ANT), ''), D.CATEC) AS CATEC, D.ORDCRE, S.BALCO, S.EXTRA, D.CODIF, "
    " S.VINGRUPO, S.FONGRUPO, S.FONCODIGO, D.CONTRATO, D.PROCLIC, D.PRODU, "
    " CAST(SUBSTRING(D.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO "
    " FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA LEFT JOIN DESFOR F ON F.CODIF = D.CODIF "
    " LEFT JOIN (SELECT PKEMP, SUM(VAPAG) AS VAPAG, MAX(DTPAG) AS DTPAG FROM VIEWVAPAG GROUP BY PKEMP) P "
    "   ON P.PKEMP = D.PKEMP "
    " LEFT JOIN (SELECT PKEMPA, -SUM(VADEM) AS ANULA FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM < 0 "
    "   GROUP BY PKEMPA) A ON A.PKEMPA = D.PKEMP "
    " LEFT JOIN (SELECT PKEMP, SUM(VADEM) AS VALIQ FROM VIEWLIQ GROUP BY PKEMP) L ON L.PKEMP = D.PKEMP "
    " WHERE COALESCE(D.VADEM, 0) >= 0) E ";

// "Starting with" the typed part of a mask: each blank stands for one
// character, the untyped end for anything.
QString padraoMascara(const QString& texto)
{
    // The untyped end, blanks and separators alike, is cut first; otherwise its blanks would
    // become "_" and demand that many more characters. "12. 1.  " is cut to "12. 1" and gives
    // "12._1%". A mask with nothing typed is cut to nothing and gives "%", which matches every
    // code that is not null.
    QString p = texto;
    while (!p.isEmpty() && !p.back().isLetterOrNumber())
        p.chop(1);
    p.replace(QLatin1Char(' '), QLatin1Char('_'));
    return p + QLatin1Char('%');
}

// SUM over no rows is NULL in SQL, so a search that finds nothing shows totals of 0 through this
// conversion.
double valor(const db::Field& f)
{
    return f.isNull() ? 0.0 : f.asDecimal().toDouble();
}

}  // namespace

// Parameters are bound by position, so each criterion must add its condition to c and its values
// to p together, with as many values as the condition has "?" marks. Conditions without a "?" add
// nothing to p.
ResultadoPesquisaEmpenho pesquisarEmpenhos(db::Connection& conexao, const CriteriosEmpenho& k)
{
    using Situacao = CriteriosEmpenho::Situacao;
    QStringList c;
    db::Params p;
    // Presence is tested, not the value, so a number 0 is still a criterion.
    if (k.numero) {
        c << QStringLiteral("E.NEMPG = ?");
        p.push_back(db::Value(*k.numero));
    }
    // CONTAINING is Firebird's substring test: it ignores letter case and takes the text
    // literally, so neither "%" nor an upper-cased value is needed here.
    if (!k.licitacao.isEmpty()) {
        c << QStringLiteral("E.PROCLIC CONTAINING ?");
        p.push_back(k.licitacao);
    }
    if (!k.contrato.isEmpty()) {
        c << QStringLiteral("E.CONTRATO CONTAINING ?");
        p.push_back(k.contrato);
    }
    // LIKE respects letter case, so both sides are upper-cased. Text made only of blanks leaves
    // the criterion out.
    if (!k.historico.trimmed().isEmpty()) {
        c << QStringLiteral("UPPER(E.PRODU) LIKE ?");
        p.push_back(QStringLiteral("%") + k.historico.trimmed().toUpper() + QStringLiteral("%"));
    }
    if (k.dataInicial.isValid()) {
        c << QStringLiteral("E.DATAE >= ?");
        p.push_back(k.dataInicial);
    }
    if (k.dataFinal.isValid()) {
        c << QStringLiteral("E.DATAE <= ?");
        p.push_back(k.dataFinal);
    }
    if (k.entidade) {
        c << QStringLiteral("E.EMPRESA = ?");
        p.push_back(std::int64_t(*k.entidade));
    }
    if (!k.funcional.isEmpty()) {
        c << QStringLiteral("E.CFPRO LIKE ?");
        p.push_back(padraoMascara(k.funcional));
    }
    if (!k.categoria.isEmpty()) {
        c << QStringLiteral("E.CATEC LIKE ?");
        p.push_back(padraoMascara(k.categoria));
    }
    const QString nome = k.fornecedor.trimmed();
    if (!nome.isEmpty()) {
        // "Silva;Ltda" becomes "SILVA%" and "%LTDA%", two conditions that must both hold, in
        // whatever order the later words stand in the name. Empty parts are skipped before
        // numbering, so with a leading ";" the first real word is still the one that starts the
        // name.
        const QStringList palavras = nome.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < palavras.size(); ++i) {
            c << QStringLiteral("UPPER(E.NOME) LIKE ?");
            p.push_back((i == 0 ? QString() : QStringLiteral("%")) + palavras[i].trimmed() + QStringLiteral("%"));
        }
    }
    if (!k.documento.trimmed().isEmpty()) {
        c << QStringLiteral("E.INSMF = ?");
        p.push_back(k.documento.trimmed());
    }
    // Pending means something is left after payments and annulments: 1000.00 committed, 600.00
    // paid and 100.00 annulled leave 300.00. A partly paid commitment like this one meets both
    // choices, because Feitos asks only for a paid amount other than zero.
    if (k.pagamento != Situacao::Todos)
        c << (k.pagamento == Situacao::Feitos
                  ? QStringLiteral("CAST(E.VAPAG AS NUMERIC(14,2)) <> 0")
                  : QStringLiteral("CAST(E.VADEM AS NUMERIC(14,2)) - (CAST(E.VAPAG AS NUMERIC(14,2)) + "
                                   "CAST(E.ANULA AS NUMERIC(14,2))) > 0.00"));
    // The same scheme with the liquidated amount: 1000.00 committed, 100.00 annulled and 900.00
    // liquidated leave 0.00, so nothing is pending. Partly liquidated commitments again appear
    // under both choices.
    if (k.liquidacao != Situacao::Todos)
        c << (k.liquidacao == Situacao::Feitos
                  ? QStringLiteral("CAST(E.VALIQ AS NUMERIC(14,2)) <> 0.00")
                  : QStringLiteral("CAST(E.VADEM AS NUMERIC(14,2)) - CAST(E.ANULA AS NUMERIC(14,2)) - "
                                   "CAST(E.VALIQ AS NUMERIC(14,2)) > 0.00"));
    // The marked kinds are alternatives, so they are joined with OR. The parentheses around them
    // are needed because AND binds tighter: without them a row of the second kind would pass
    // whatever the other criteria say.
    QStringList tipos;
    if (k.orcamentarios)
        tipos << QStringLiteral("E.EXTRA = 'N'");
    // Rows with EXTRA 'S' are divided by the BALCO prefix 3211: this kind takes those that have
    // it, the next one those that do not.
    if (k.restos)
        tipos << QStringLiteral("(E.BALCO STARTING WITH '3211' AND E.EXTRA = 'S')");
    if (k.extras)
        tipos << QStringLiteral("(NOT (E.BALCO STARTING WITH '3211') AND E.EXTRA = 'S')");
    if (!tipos.isEmpty())
        c << QLatin1Char('(') + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    ResultadoPesquisaEmpenho r;
    // With no criterion there is no WHERE at all and every commitment of kFonte is read.
    const QString onde = c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    r.empenhos = conexao.query(QStringLiteral("SELECT E.* FROM ") + QString::fromLatin1(kFonte) + onde +
                                   QStringLiteral(" ORDER BY E.PKEMP DESC, E.NEMPG"),
                               p);
    // Has to use the same source, conditions and parameters as the list above, or the totals would
    // no longer match it. An aggregate without GROUP BY returns exactly one row even when nothing
    // matches, so the fields can be read without an emptiness check. COUNT passes over rows whose
    // NEMPG is null.
    db::DataSet t = conexao.query(QStringLiteral("SELECT COUNT(E.NEMPG) AS QUANT, SUM(E.VADEM) AS VADEM, "
                                                 "SUM(E.VALIQ) AS VALIQ, SUM(E.VAPAG) AS VAPAG FROM ") +
                                      QString::fromLatin1(kFonte) + onde,
                                  p);
    t.first();
    r.quantidade = t["QUANT"].asInt();
    r.empenhado = valor(t["VADEM"]);
    r.liquidado = valor(t["VALIQ"]);
    r.pago = valor(t["VAPAG"]);
    return r;
}

std::vector<std::pair<int, QString>> entidadesAtivas(db::Connection& conexao)
{
    std::vector<std::pair<int, QString>> r;
    // A null INCORPORADO is read as 'N'. Compared directly, null <> 'S' would be unknown and the
    // entity would drop out of the list.
    db::DataSet d = conexao.query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE UPPER(COALESCE(INCORPORADO, 'N')) <> 'S' ORDER BY EMPRESA"));
    for (d.first(); !d.eof(); d.next())
        r.emplace_back(d["EMPRESA"].asInt(), d["NOME"].asString());
    return r;
}

std::optional<int> entidadeDoCliente(db::Connection& conexao)
{
    // No order is asked for, so if CADCLI holds several rows the answer is whichever one the
    // database returns first.
    db::DataSet c = conexao.query(QStringLiteral("SELECT EMPRESA FROM CADCLI"));
    c.first();
    if (c.isEmpty())
        return std::nullopt;
    return c["EMPRESA"].asInt();
}

// VADEM is not tested here, unlike in the search, so the PKEMP of an annulment row is also
// answered, with its negative value.
std::optional<ResumoEmpenho> lerEmpenho(db::Connection& conexao, int pkemp)
{
    db::DataSet d = conexao.query(QStringLiteral("SELECT NEMPG, VADEM, DATAE, PRODU, PROCLIC FROM DESPES WHERE PKEMP = ?"),
                                  {std::int64_t(pkemp)});
    if (d.recordCount() != 1)
        return std::nullopt;
    d.first();
    ResumoEmpenho r;
    r.valor = d["VADEM"].asDecimal().toDouble();
    r.data = d["DATAE"].asDate();
    r.historico = d["PRODU"].asString();
    r.licitacao = d["PROCLIC"].asString();
    return r;
}

std::vector<int> empenhosDoNumero(db::Connection& conexao, std::int64_t nempg)
{
    std::vector<int> r;
    // A number may belong to several commitments, hence a list, and its order is not defined. A
    // row with a null VADEM fails the comparison and is left out, whereas the search counts null
    // as 0 and lists it.
    db::DataSet d = conexao.query(QStringLiteral("SELECT PKEMP FROM DESPES WHERE NEMPG = ? AND VADEM >= 0"),
                                  {std::int64_t(nempg)});
    for (d.first(); !d.eof(); d.next())
        r.push_back(d["PKEMP"].asInt());
    return r;
}

void gravarDocumentoEmpenho(db::Connection& conexao, int pkemp, const QByteArray& pdf)
{
    db::Transaction tr(conexao);
    // The count of changed rows tells whether the commitment exists: an UPDATE that matches
    // nothing is no error in SQL. The check comes before the commit, so the exception leaves with
    // nothing committed.
    const int linhas = tr.execute(QStringLiteral("UPDATE DESPES SET DOCUMENTO = ? WHERE PKEMP = ?"),
                                  {pdf, std::int64_t(pkemp)});
    if (linhas != 1)
        throw AppError(QStringLiteral("O empenho selecionado não foi encontrado no banco de dados. Nada foi gravado."));
    tr.commit();
}

}  // namespace quarv::colare
