#pragma once
// The field formatter of the SICOM line format: one value of one kind made
// into exactly `tamanho` characters.
//
// Kinds: "S" text left-aligned and blank-padded; "N" the digits right-aligned
// and zero-padded; "ND" the digits zero-padded on the right; "V" an amount
// with two decimals and a decimal comma, zero-padded, a leading "-" for a
// negative one; "D" a date dd/MM/yyyy; "DSBARRA" (any case) a date ddMMyyyy;
// "CPFSemPontos" the value without ".", "-", "/", "," zero-padded.
//
// A value that does not fit its width is cut to the width (so the fields after
// it keep their places) and reported; so is a negative amount whose digits
// fill the whole width (it is written without sign). An amount made of blanks
// is written as zeros and reported as not a number. A kind outside the list
// gives the prepared text, blank-padded to the width and reported.

#include "generation/regrasmotor.h"
#include "generation/tipocampo.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

namespace quarv::gen {

enum class ProblemaCampo {
    Nenhum,
    TamanhoDiferente,  // the value had more (or, for an unknown kind, fewer) characters than the width
    NegativoSemSinal,  // a negative amount whose digits fill the width: no room for "-"
    NaoNumerico        // an amount made of blanks: written as zeros
};

struct CampoFormatado {
    QString texto;          // always exactly the width
    ProblemaCampo problema = ProblemaCampo::Nenhum;
    int tamanhoOriginal = 0;  // characters the formatted value had before it was cut or padded
};

// Throws ErroGeracao when a "V" value is not a number or a "D"/"DSBARRA" value
// is not a date (the message names the value; the caller adds file, line and field).
CampoFormatado formatarCampo(const QString& tipo, const QString& valor, int tamanho,
                             const RegrasMotor& regras = {});
CampoFormatado formatarCampo(QLatin1StringView tipo, const QString& valor, int tamanho,
                             const RegrasMotor& regras = {});
CampoFormatado formatarCampo(TipoCampo tipo, const QString& valor, int tamanho, const RegrasMotor& regras = {});
// A typed value: amounts ("V") and dates ("D", "DSBARRA") are formatted from
// their Decimal and date without passing through text; any other combination
// uses the value's text form. NULL is the empty text.
CampoFormatado formatarCampo(TipoCampo tipo, const db::Value& valor, int tamanho, const RegrasMotor& regras = {});

// The digits of a field as the formatter writes it, appended to `saida`: a
// detail area that keeps only the digits of its fields. The common cases (a
// number whose digits fit, a date of four-digit year, a text without line
// breaks when texts are not trimmed) are put together without building the
// field; any other goes through formatarCampo.
void acrescentarDigitos(QString& saida, TipoCampo tipo, const db::Value& valor, int tamanho,
                        const RegrasMotor& regras = {});

// Text preparation of "S" values: every CR and LF removed; trimmed when the
// rules ask for it.
QString prepararTexto(const QString& valor, const RegrasMotor& regras);

// "dd/MM/yyyy" (optionally followed by a time) or "yyyy-MM-dd"; invalid date when neither.
QDate lerData(const QString& valor);

}  // namespace quarv::gen
