#pragma once
// Pieces that several SICOM layout writers share: the court's organ-type code
// of an entity, the selection of responsible persons by their term of office,
// the month's period fields, numbers that a layout reads as integers, sources
// of funds and the responsible person's address block of the records.

#include "generation/consulta.h"
#include "generation/registro.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TDmArqs_2019;

namespace quarv::gen {

// ---- organ type ----

// The court's organ-type code of the entity row `alias` of TABEMPRESA, as an
// SQL CASE expression (without alias of its own): a name containing "FUNDEB"
// or "FUNDEF" gives '03'; otherwise TIPO 1 '01', 2 '02', 4 '04', 5 '05',
// 6 '06', 7 '07', 9 '08', 8 '09', 12 '10', 13 '11', 14 '12', 15 '13', 16 '14';
// any other type gives NULL (written "00").
Consulta CaseTipoOrgao(const QString& alias);

// ---- responsible persons ----

// Responsible persons (RESPONSAVEIS row `alias`) whose term of office overlaps
// the period: started on or before its last day and not ended before its first
// day (an open term has no end date). An invalid period selects nobody.
Consulta CondicaoMandato(const QString& alias, const QDate& inicio, const QDate& fim);

// The rows of `consulta` with two columns added at the end, `colunas` of the
// responsible person of each row's entity (its number in column
// `colunaEmpresa`): the first by code of the entities' persons marked 'S' in
// `marca` whose term overlaps the run's month, as a subquery "first 1 ...
// order by z.codigo" per row would give, or NULLs when the entity has none.
// The persons (RESPONSAVEIS z) are read once, not looked up for every row.
//   ComResponsavelDoMes(g, q, "EmpresaFicha", "z.resp_liq", "z.cpf as CPFRESPLiq, z.nome as NOMERESPLiq")
db::DataSet ComResponsavelDoMes(TDmArqs_2019& g, const Consulta& consulta, const char* colunaEmpresa, LiteralSql marca,
                                LiteralSql colunas);

// The responsible kind of a RESPONSAVEIS row: the first character of TIPO_RESP,
// compared as text ("1" ... "6"), so that a kind written with letters never
// ends a query with a conversion error.
Consulta TipoResponsavel(const QString& alias);

// A RESPONSAVEIS street and number as the layouts write them: "street,number"
// with "0" for a missing number (SQL expression).
Consulta EnderecoResponsavel(const QString& alias);
// The telephone with its area code (SQL expression).
Consulta FoneResponsavel(const QString& alias);

// The address block of a responsible person in the identification records:
// street, district, city, state, postcode, telephone (columns LograResGestor,
// SetorLograGestor, cidadeLograGestor, UgCidadeLograGestor, CEPLograGestor,
// FoneGestor).
inline constexpr auto kEnderecoGestor = campos(col("lograResGestor", S, 50, "LograResGestor"),
                                               col("setorLograGestor", S, 20, "SetorLograGestor"),
                                               col("cidadeLograGestor", S, 20, "cidadeLograGestor"),
                                               col("ufCidadeLograGestor", S, 2, "UgCidadeLograGestor"),
                                               col("cepLograGestor", N, 8, "CEPLograGestor"),
                                               col("foneGestor", N, 10, "FoneGestor"));

// "01" + month + exercise and the last day + month + exercise (DDMMYYYY), the
// start and end of the month as the identification layouts write them.
QString InicioDoMes(const QDate& inicio);
QString FimDoMes(const QDate& fim);

// ---- values read as integers ----

// An SQL expression of a text column (`coluna`, "alias.COLUMN") as an integer
// where it holds only digits, NULL otherwise, so that a text that is not a
// number never ends a query.
Consulta InteiroOuNulo(const QString& coluna);
// The text column where it is not a number (and not blank), NULL otherwise:
// what the writer reports next to InteiroOuNulo.
Consulta TextoNaoInteiro(const QString& coluna);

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
Consulta ColunasFonteRecurso(const QString& alias);
// Positions of those four columns in a result.
struct PosicoesFonte {
    int grupo, codigo, grupoTexto, codigoTexto;
    explicit PosicoesFonte(const db::DataSet& ds);
};
// The source of funds of a row (columns of ColunasFonteRecurso): the group
// followed by the code in two digits ("00" when missing). A group or code that
// is not a whole number is logged with `codigo` and `solucao` and written as it is.
QString FonteRecurso(TDmArqs_2019& g, const std::vector<db::Value>& linha, const PosicoesFonte& p,
                     const QString& codigo, const QString& solucao);

// A law number as the planning layouts write it: the number in four digits
// ("0000"); an empty number, or one that is not a whole number (logged by
// LerInteiro), gives "0000".
QString NumeroLei(TDmArqs_2019& g, const QString& codigo, const QString& lei, const QString& campo,
                  const QString& solucao);

// The first row of a result, or a row of NULLs when it has none.
std::vector<db::Value> primeiraLinha(const db::DataSet& ds);
// The text of column `coluna` of a row of `ds` ("" for NULL).
QString textoColuna(const db::DataSet& ds, const std::vector<db::Value>& linha, const char* coluna);

// An amount column as a decimal: integers as whole amounts, a double through
// its explicit conversion, NULL (or anything else) as zero.
db::Decimal decimalDe(const db::Value& v);

// The element of expense of a commitment of an earlier exercise (alias EMP)
// as the 2018 layouts read it: characters 1, 3, 5-6, 8-9 and 11-12 of its
// earlier nature CATEC_ANT ("3.3.90.39.00" gives "33903900"); NULL without one.
inline constexpr LiteralSql kElementoAnterior2018 =
    "SUBSTRING(EMP.CATEC_ANT FROM 1 FOR 1) || SUBSTRING(EMP.CATEC_ANT FROM 3 FOR 1) || SUBSTRING(EMP.CATEC_ANT FROM "
    "5 FOR 2) || SUBSTRING(EMP.CATEC_ANT FROM 8 FOR 2) || SUBSTRING(EMP.CATEC_ANT FROM 11 FOR 2)";

// The text form of a value (NULL as "").
inline QString texto(const db::Value& v) { return db::valueToText(v); }
// The text form of a value, nothing for NULL.
inline std::optional<QString> textoOuNada(const db::Value& v) {
    if (db::isNull(v))
        return std::nullopt;
    return db::valueToText(v);
}

}  // namespace quarv::gen
