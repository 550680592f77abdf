#pragma once
// Common routines every part of the module calls: text, number and date
// helpers, message boxes, form state and the entity lock dates.

#include "app/uiservices.h"
#include "platform/db/decimal.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <functional>

class QObject;

// ---- text and numbers ----

// The digits of the text, "0"-padded on the left to the width; longer numbers
// keep their rightmost digits.
QString StrZero(const QString& valor, int tamanho);
// The characters "0" to "9" of the text, in order.
QString Peganumero(const QString& texto);
// Empty or only blanks (character 32); a tab is content.
bool Empty(const QString& texto);
// Whether the text occurs inside "0123456789" (the empty text is false).
bool IsDigit(const QString& texto);
QString Replic(int quantidade, QChar caractere);
// The last `quantidade` characters, or the whole text when it is not longer.
QString Right(const QString& texto, int quantidade);
// Lines after the first line of a text file (callers add 1 for the total).
// Throws quarv::AppError when the file cannot be read.
int QuantasLin(const QString& arquivo);
// Every CR and LF replaced by the substitute, trimming what was gathered before each one.
QString TIRAENTER(const QString& texto, const QString& substituto);
// Accented letters of the Windows ANSI code page to plain letters, and the
// listed symbols to blanks ("&" to "E", "‡" to "c", "º" "°" to "o", "ª" to "a").
QString SemAcentos(const QString& texto);
// Accented letters to their base letters; other non-ASCII characters to "?".
QString RemoveAcento(const QString& texto);
// Rounds the value's 18-significant-digit decimal expansion to `decimais`
// decimals, halves away from zero.
double arredonda(double valor, int decimais);
// Amounts: exact rounding, halves away from zero.
quarv::db::Decimal arredonda(const quarv::db::Decimal& valor, int decimais);
// Search condition over a column for ";"-separated words: the first word is a
// prefix, the others anywhere. The words are bound parameters (one "?" each);
// `coluna` must be a column name written by the program, never user input.
struct FiltroPesquisa {
    QString sql;               // " (Upper(COL) like ?) AND  (Upper(COL) like ?)"
    quarv::db::Params params;  // "JOAO%", "%SILVA%"
};
FiltroPesquisa PESQUISA(const QString& coluna, const QString& texto);
QString DEVOLVECOMTRACO(const QString& texto);
// "12" -> "000012/19" for exercise 2019 (reads DM's client record). Throws
// quarv::ConversionError when the number is not an integer.
QString CompletaLicitacaoComZeros(const QString& numero);
// The program's version "a.b.c.d"; with a non-blank prefix: "prefix (a.b.c.d)".
QString GetBuildInfo(const QString& prefixo = {});

// ---- dates ----

// Last day of the month of "MMYYYY" ("31", "30", "29", "28"); February by the
// Gregorian leap-year rule. Throws quarv::ConversionError for a non-numeric
// year in February.
QString UltimoDiaDoMes(const QString& mesAno);
// "Janeiro" ... "Dezembro" for 1 to 12, empty for other numbers; throws
// quarv::ConversionError for a text that is not a number.
QString RETORNA_MES(const QString& mes);
// "yyyy-MM-dd"; an empty date gives "1899-12-30".
QString FormataDataColare(const QDate& data);

// ---- messages ----

// A standard message box of that kind (a question is asked; its answer is not returned).
void uniMENSAGEM(const QString& texto, quarv::MessageKind tipo = quarv::MessageKind::Info);
void uniShowMessage(const QString& texto, quarv::MessageKind tipo = quarv::MessageKind::Info);

// ---- services ----

// Whether the exercise uses the new revenue-code scheme (asks DM->PCASP_OBJ).
// Throws quarv::AppError when the rules object has not been created.
bool _NovoEmentario();
// A special folder of the user (0: desktop, 5: documents, 26: configuration;
// anything else: home), without a trailing separator.
QString PegaCaminhosEspeciais(int pasta);
// Resource-link group codes 500 and above, 0, 2-17, 19-21, 23-25, 27-29, 31,
// 32, 36, 37, 49-53, 56-59, 61 and 71-74.
bool verifica_vingrupo(int grupo);

// Browse state (desabilita) and edit state (abilita) of a registration window.
// The window layer registers the routine that visits the controls; without
// one these do nothing.
using EstadoFormulario = std::function<void(QObject* form, bool edicao)>;
void registrarEstadoFormulario(EstadoFormulario rotina);
void desabilita(QObject* form);
void abilita(QObject* form);

// ---- entity lock dates (TABEMPRESA.TRAVA / TRAVADIARIO) ----

// Kind "TRA" moves TRAVA, "TDO" TRAVADIARIO, forward to the date ("dd/MM/yyyy");
// never backward. Other kinds or an empty date: nothing. Reads the row into
// DM->CdsAux and leaves it open; database errors propagate; a date or entity
// that is not valid throws quarv::ConversionError.
void POE_TRAVA_ENTIDADE(const QString& tipo, const QString& entidade, const QString& data);
// Kind "TRA" clears TRAVA, "TDO" TRAVADIARIO, when set.
void TIRA_TRAVA_ENTIDADE(const QString& tipo, const QString& entidade);
