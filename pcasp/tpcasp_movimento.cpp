// Whether the ledger must have movement in the opening or in one month.

#include "pcasp/tpcasp.h"
#include "platform/db/dataset.h"

#include <QDate>

using quarv::db::val;

namespace {

// One month's read: the query and the column that names the entity.
struct LeituraMes {
    const char* sql;
    const char* colunaEntidade;
    bool aposPrimeiroDia;  // the first parameter is 1 January (strictly later)
};

// In this order; the first that finds a row answers.
constexpr LeituraMes kLeiturasMes[] = {
    {"SELECT FIRST 1 ORDCAI.CONTA FROM ORDCAI "
     "JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = ORDCAI.CONTA AND DESCON_DETALHE.CONTAD = ORDCAI.CONTAD "
     "JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
     "WHERE ORDCAI.DTLAN > ? AND EXTRACT(MONTH FROM ORDCAI.DTLAN) = ?",
     "DESCON.EMPRESA", true},
    {"SELECT FIRST 1 DESPES.PKEMP FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
     "WHERE DESDIS.EXTRA = 'N' AND EXTRACT(MONTH FROM DESPES.DATAE) = ?",
     "DESDIS.EMPRESA", false},
    {"SELECT FIRST 1 DESALD.NLANC FROM DESALD JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
     "WHERE DESDIS.EXTRA = 'N' AND EXTRACT(MONTH FROM DESALD.DTLAN) = ?",
     "DESDIS.EMPRESA", false},
    {"SELECT FIRST 1 RECALP.NLANC FROM RECALP JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA "
     "WHERE RECDIS.EXTRA = 'N' AND EXTRACT(MONTH FROM RECALP.DTLAN) = ?",
     "RECDIS.EMPRESA", false},
};

// A date column that may hold NULL or an empty text, as a date.
QString comoData(const char* coluna)
{
    return QStringLiteral("CAST(NULLIF(TRIM(CAST(%1 AS VARCHAR(30))), '') AS DATE)").arg(QLatin1String(coluna));
}

}  // namespace

bool TPCASP::GetObrigaMovimentoDiario(TypeMeses _Ref, const QString& _UG)
{
    if (_Ref == TypeMeses::Tp13 || _Ref == TypeMeses::Tp14)
        return false;
    const QString ug = _UG.trimmed();
    const QDate primeiroDia(ano(), 1, 1);

    if (_Ref == TypeMeses::TpAbertura) {
        const QString ext = comoData("TABEMPRESA.DATA_EXT");
        const QString inicio = comoData("TABEMPRESA.DATA_INICIO");
        QString sql = QStringLiteral("SELECT FIRST 1 TABEMPRESA.EMPRESA FROM TABEMPRESA "
                                     "WHERE COALESCE(NULLIF(TABEMPRESA.ABERTURA_DIARIO, ''), 'S') = 'S' "
                                     "AND (%1 IS NULL OR %1 >= ?) AND (%2 IS NULL OR %2 <= ?)")
                          .arg(ext, inicio);
        quarv::db::Params p{val(primeiroDia), val(primeiroDia)};
        if (!ug.isEmpty()) {
            sql += QLatin1String(" AND TABEMPRESA.EMPRESA = ?");
            p.push_back(val(ug));
        }
        return !FDataAccess->getDataKWEN(sql, p).isEmpty();
    }

    const int mes = int(_Ref);  // TpJaneiro is 1 ... TpDezembro 12
    for (const LeituraMes& l : kLeiturasMes) {
        QString sql = QString::fromLatin1(l.sql);
        quarv::db::Params p;
        if (l.aposPrimeiroDia)
            p.push_back(val(primeiroDia));
        p.push_back(val(mes));
        if (!ug.isEmpty()) {
            sql += QLatin1String(" AND ") + QLatin1String(l.colunaEntidade) + QLatin1String(" = ?");
            p.push_back(val(ug));
        }
        if (!FDataAccess->getDataKWEN(sql, p).isEmpty())
            return true;
    }
    return false;
}
