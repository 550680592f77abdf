// The pieces of a document that several builders read alike: the process row
// of a send, its responsible persons, a contract's commitments and a
// supplier's document kind, certificates and partners.

#include "colare/construtores/construtorcolare.h"

#include "app/apperror.h"
#include "app/funcoes.h"

namespace quarv::colare {

// The whole trimmed text must be a 64-bit integer: " 123 " gives 123, while "12/2024" and an empty
// text throw AppError.
std::int64_t TConstrutorColare::chaveProcesso(const QString& Numlic)
{
    bool ok = false;
    const std::int64_t numlic = Numlic.trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("Chave de processo inválida para o COLARE: \"%1\".").arg(Numlic));
    return numlic;
}

// An empty result is logged and gives nullopt, with the output pointers left untouched, so the
// caller must test the return before using them. Each output may be null when not wanted. On
// success the data set stays on its first row for further reading, and the returned PROCLIC may
// itself be blank.
std::optional<QString> TConstrutorColare::abrirProcesso(db::DataSet& row, const QString& Numlic,
                                                        const QString& indisponivel, const QString& solucao,
                                                        const QString& arquivo, QString* proclicSaida,
                                                        QString* mesSaida, QString* anoSaida)
{
    if (row.isEmpty()) {
        log(indisponivel, QStringLiteral("Processo de chave %1").arg(Numlic), solucao, arquivo);
        return std::nullopt;
    }
    row.first();
    const QString proclic = row["PROCLIC"].asString().trimmed();
    if (proclicSaida)
        *proclicSaida = proclic;
    if (mesSaida)
        *mesSaida = QString::number(row["MES"].asInt());
    if (anoSaida)
        *anoSaida = QString::number(row["EXERCICIO"].asInt());
    return proclic;
}

// Goes over the commitments twice: first to have missing PDFs uploaded, then to build the list.
// Without `termo` it takes every commitment of the contract, whatever its term; with one, even an
// empty text, TERMO must equal it.
Lista<TEmpenho> TConstrutorColare::empenhosContrato(const QString& contrato, const std::optional<QString>& termo)
{
    db::Connection& c = conexao();
    const QString onde = termo ? QStringLiteral(" WHERE CONTRATO = ? AND TERMO = ?") : QStringLiteral(" WHERE CONTRATO = ?");
    // The values follow the order of the placeholders in `onde`: contract first, then term. Both
    // queries share them, so they select by the same condition.
    db::Params chave{db::val(contrato)};
    if (termo)
        chave.push_back(db::val(*termo));
    db::DataSet e = c.query(QStringLiteral("SELECT PKEMP FROM DESPES") + onde + QStringLiteral(" ORDER BY PKEMP"), chave);
    for (e.first(); !e.eof(); e.next())
        pdfs().VerificaPDFEmpenho(e["PKEMP"].asString(), contrato, termo ? *termo : QString());
    // Must come after the upload loop. The uploads store their identifiers in the database, and
    // rows read earlier would still show them blank.
    e = c.query(QStringLiteral("SELECT NEMPG, DATAE, CHAVE_DOCUMENTO_PDF FROM DESPES") + onde +
                    QStringLiteral(" ORDER BY PKEMP"),
                chave);
    Lista<TEmpenho> empenhos;
    for (e.first(); !e.eof(); e.next()) {
        TEmpenho emp;
        emp.numeroEmpenho = e["NEMPG"].asInt();
        emp.dataEmpenho = FormataDataColare(e["DATAE"].asDate());
        emp.idDocumentoPDF = e["CHAVE_DOCUMENTO_PDF"].asString().trimmed();
        empenhos.push_back(emp);
    }
    return empenhos;
}

// The two numberings are crossed: "01" gives 2 and "02" gives 1. The comparison is on text, so "1"
// without the zero falls to `outro`, like any other value.
int tipoDocumentoFornecedor(const QString& codtip, int outro)
{
    const QString t = codtip.trimmed();
    return t == QLatin1String("01") ? 2 : t == QLatin1String("02") ? 1 : outro;
}

// `padrao` is a LIKE pattern matched against the upper-cased description, so its letters must be
// capitals to match. When several certificates fit, the lowest SEQ wins; when none does, the
// result is empty.
QString certidaoFornecedor(db::Connection& c, std::int64_t codif, const char* padrao)
{
    db::DataSet d = c.query(QStringLiteral("SELECT FIRST 1 DOCNUMCRC FROM DESFORCRC WHERE CODIF = ? AND "
                                           "UPPER(DESCRICAO) LIKE ? ORDER BY SEQ"),
                            {db::val(codif), db::val(QString::fromUtf8(padrao))});
    d.first();
    return d.isEmpty() ? QString() : d["DOCNUMCRC"].asString().trimmed();
}

// DESFOR is joined through CODIF_SOCIO, so the document type and number are the partner's own and
// not those of the supplier `codif`. The inner join leaves out a partner without a DESFOR row.
Lista<TQuadroSocietario> ListaSocios(db::Connection& c, std::int64_t codif)
{
    db::DataSet s = c.query(QStringLiteral("SELECT P.CODTIP, P.INSMF, S.CARGOSOCIO FROM DESFOR_SOCIOS S "
                                           "JOIN DESFOR P ON P.CODIF = S.CODIF_SOCIO WHERE S.CODIF = ? "
                                           "ORDER BY S.CODIF_SOCIO"),
                            {db::val(codif)});
    Lista<TQuadroSocietario> socios;
    for (s.first(); !s.eof(); s.next()) {
        TQuadroSocietario q;
        q.codTipoDocumento = tipoDocumentoFornecedor(s["CODTIP"].asString());
        q.numeroDocumento = s["INSMF"].asString().trimmed();
        q.codTipoParticipacao = s["CARGOSOCIO"].asInt();
        socios.push_back(q);
    }
    return socios;
}

// Gives one entry per phase row, so a person responsible for two phases appears twice. `codigo`
// turns the phase into the responsibility code; a result of 0 drops the row unless `semCodigoFica`
// is set.
Lista<TResponsavel> ListaResponsaveisProcesso(db::Connection& c, std::int64_t numlic, const QString& prefixoFase,
                                              const std::function<int(const QString&)>& codigo, bool semCodigoFica)
{
    db::Params params{db::val(numlic)};
    QString sql = QStringLiteral("SELECT F.INSMF, R.FASE FROM RESPFASELIC R JOIN DESFOR F ON F.CODIF = R.CODIF "
                                 "WHERE R.NUMLIC = ? AND TRIM(F.CODTIP) IN ('2', '02') ");
    // The phase is upper-cased before the comparison, so the prefix must come in capitals. Its
    // value is added after numlic to match the order of the placeholders.
    if (!prefixoFase.isEmpty()) {
        sql += QStringLiteral("AND UPPER(R.FASE) STARTING WITH ? ");
        params.push_back(db::val(prefixoFase));
    }
    sql += QStringLiteral("ORDER BY R.FASE, F.INSMF");
    db::DataSet r = c.query(sql, params);
    Lista<TResponsavel> responsaveis;
    for (r.first(); !r.eof(); r.next()) {
        const int cod = codigo(r["FASE"].asString());
        if (cod == 0 && !semCodigoFica)
            continue;
        TResponsavel p;
        p.numeroCpf = r["INSMF"].asString().trimmed();
        p.codTipoResponsabilidade = cod;
        responsaveis.push_back(p);
    }
    return responsaveis;
}

}  // namespace quarv::colare
