#pragma once
// Pieces that several SICOM layout writers share: the court's organ-type code
// of an entity, the selection of responsible persons by their term of office,
// the month's period fields, numbers that a layout reads as integers, and the
// client filters of the detail datasets.

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

class TDmArqs_2019;

namespace quarv::db {
class DataSet;
class Field;
}

namespace quarv::gen {

// ---- organ type ----

// The court's organ-type code of the entity row `alias` of TABEMPRESA, as an
// SQL CASE expression (without alias of its own): a name containing "FUNDEB"
// or "FUNDEF" gives '03'; otherwise TIPO 1 '01', 2 '02', 4 '04', 5 '05',
// 6 '06', 7 '07', 9 '08', 8 '09', 12 '10', 13 '11', 14 '12', 15 '13', 16 '14';
// any other type gives NULL (written "00").
QString CaseTipoOrgao(const QString& alias);

// ---- reference period and responsible persons ----

// The period a record refers to: a month of the exercise or the whole exercise.
struct PeriodoReferencia {
    QDate inicio;
    QDate fim;

    // Month "MM" of exercise "YYYY"; invalid dates when either is not a number.
    static PeriodoReferencia mes(const QString& Mes, const QString& Exerc);
    static PeriodoReferencia exercicio(const QString& Exerc);
    bool valido() const { return inicio.isValid() && fim.isValid(); }
};

// Responsible persons (RESPONSAVEIS row `alias`) whose term of office overlaps
// the period: started on or before its last day and not ended before its first
// day (an open term has no end date). An invalid period selects nobody.
QString CondicaoMandato(const QString& alias, const PeriodoReferencia& periodo);
// The same with SQL expressions for the period's first and last day (a period
// that depends on the row, such as the month of a payment).
QString CondicaoMandato(const QString& alias, const QString& exprPrimeiroDia, const QString& exprUltimoDia);

// The responsible kind of a RESPONSAVEIS row: the first character of TIPO_RESP,
// compared as text ("1" ... "6"), so that a kind written with letters never
// ends a query with a conversion error.
QString TipoResponsavel(const QString& alias);

// "01" + month + exercise and the last day + month + exercise (DDMMYYYY), the
// start and end of the month as the identification layouts write them.
QString InicioDoMes(const QString& Mes, const QString& Exerc);
QString FimDoMes(const QString& Mes, const QString& Exerc);

// A RESPONSAVEIS street and number as the layouts write them: "street,number"
// with "0" for a missing number (SQL expression).
QString EnderecoResponsavel(const QString& alias);
// The telephone with its area code (SQL expression).
QString FoneResponsavel(const QString& alias);

// ---- values read as integers ----

// An SQL expression of a text column as an integer where it holds only digits,
// NULL otherwise, so that a text that is not a number never ends a query.
QString InteiroOuNulo(const QString& expr);
// The text column where it is not a number (and not blank), NULL otherwise:
// what the writer reports next to InteiroOuNulo.
QString TextoNaoInteiro(const QString& expr);

// Reads `valor` as a whole number. An empty (or blank) text is nothing. A text
// that is not a whole number is logged as an error of the current file and
// line (code `codigo`), naming the field, and gives nothing; the run goes on.
std::optional<std::int64_t> LerInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor,
                                       const QString& campo, const QString& solucao);
// Logs that `valor` of field `campo` is not a whole number (see LerInteiro).
void LogNaoInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor, const QString& campo,
                   const QString& solucao);

// The source of funds of the row `alias` (its FONGRUPO and FONCODIGO) as the
// select columns FONGRUPO and FONCODIGO (whole numbers, NULL where the text is
// not a number) and FONGRUPO_TEXTO and FONCODIGO_TEXTO (the texts that are not).
QString ColunasFonteRecurso(const QString& alias);
// The source of funds of the current row of `ds` (columns of
// ColunasFonteRecurso): the group followed by the code in two digits ("00"
// when missing). A group or code that is not a whole number is logged with
// `codigo` and `solucao` and written as it is.
QString FonteRecurso(TDmArqs_2019& g, quarv::db::DataSet& ds, const QString& codigo, const QString& solucao);

// A law number as the planning layouts write it: the number in four digits
// ("0000"); an empty number, or one that is not a whole number (logged by
// LerInteiro), gives "0000".
QString NumeroLei(TDmArqs_2019& g, const QString& codigo, const QString& lei, const QString& campo,
                  const QString& solucao);

// ---- client filters of the detail datasets ----

// A quoted literal of a client filter ('' for an apostrophe inside).
QString LiteralFiltro(const QString& valor);
// "campo = 'value'" for the field's current value, or "campo IS NULL".
QString IgualFiltro(const QString& campo, const quarv::db::Field& valor);

}  // namespace quarv::gen
