#pragma once
// Text rules of the date edits: normalising what was typed, reading and
// completing a day/month/year text. Texts are "dd/mm/yyyy" (or "dd/mm/yy"
// without the century) with the locale's date separator.

#include <QChar>
#include <QDate>
#include <QString>

namespace evdate {

struct Opcoes {
    QChar separador = QLatin1Char('/');
    bool century = true;   // four-digit years
    int overCentury = 0;   // 0..99: two-digit years above it belong to the previous century
};

// Keeps the digits and separators, pads day and month to two digits and
// completes the year with the leading digits of the current year ("19" in
// 2026 gives 2019; with overCentury 50, "75" gives 1975). An empty year is "0000".
QString FormatStrDate(const QString& texto, const Opcoes& o, const QDate& hoje = QDate::currentDate());

struct Partes {
    int dia = 0, mes = 0, ano = 0;
};
// Day, month and year from characters 1-2, 4-5 and 7-10 (blanks ignored, empty is 0).
Partes DecodeStrDate(const QString& texto);
bool IsLeapYear(int ano);
int DaysInMonth(int ano, int mes);
bool IsValidDate(const Partes& p);
// True when the text holds none of the digits 1-9.
bool IsEmptyDate(const QString& texto);
// The date of a normalised text; an invalid QDate when empty or not valid.
QDate GetDateInStr(const QString& texto);
// Completion: a missing year, month or day becomes today's; a month above 12
// becomes 12; a day past the month's end becomes its last day.
QDate AssumeDefaultDate(const QString& texto, const QDate& hoje = QDate::currentDate());
// "dd/MM/yyyy" (or "dd/MM/yy"); an invalid date gives "00/00/0000" ("00/00/00").
QString FormatDate(const QDate& data, const Opcoes& o);
// Display format and input mask for the options.
QString formatoExibicao(const Opcoes& o);
QString mascara(const Opcoes& o, QChar baseChar);

// The month shown after one step of the calendar's arrows: one month, one
// year with Shift, ten years with Ctrl; the day is cut to the month's length.
QDate passoCalendario(const QDate& data, int direcao, bool shift, bool ctrl);
// The first day shown by the calendar grid: the Sunday on or before the first
// of the month.
QDate primeiroDiaGrade(const QDate& data);
// Where the calendar opens for a control at `controle` (screen coordinates):
// under it, or right-aligned with it / above it near the desktop's edges.
QPoint posicaoCalendario(const QRect& controle, const QSize& calendario, const QRect& desktop);

}  // namespace evdate
