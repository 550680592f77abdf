/*
 * Turns typed text into dates by pure functions that keep no state. FormatStrDate comes first,
 * because DecodeStrDate reads fixed character positions and depends on its two-digit day and
 * month. GetDateInStr then accepts only complete valid dates, while AssumeDefaultDate fills and
 * limits the parts. The last functions do the calendar's month steps, grid start and placement.
 */
#include "app/ui/evdateutils.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace evdate {

namespace {

// Mask blanks are dropped, so "1_" is 1; text that is empty or no number gives 0, which the
// callers treat as missing.
int valor(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('_'));
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : 0;
}

// "5" gives "05" and "" gives "00"; of longer input the last two digits are kept.
QString doisDigitos(const QString& membro)
{
    const QString p = membro.rightJustified(2, QLatin1Char('0'));
    return p.right(2);
}

}  // namespace

QString FormatStrDate(const QString& texto, const Opcoes& o, const QDate& hoje)
{
    QString limpo;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            limpo += c;
        else if (c == o.separador)
            limpo += c;
    // The added separators guarantee three members: "5" becomes "5//" and ends as "05/00/0000".
    limpo += o.separador;
    limpo += o.separador;

    const QStringList membros = limpo.split(o.separador);
    const QString dia = doisDigitos(membros.value(0));
    const QString mes = doisDigitos(membros.value(1));
    QString ano = membros.value(2).left(4);
    if (ano.isEmpty())
        ano = QStringLiteral("0000");

    // With 2026 and a limit of 50, "75" takes its leading digits from 1926, while "30" takes them
    // from 2026 and gives 2030.
    int anoAtual = hoje.year();
    if (o.overCentury != 0 && ano.size() < 3 && ano.toInt() > o.overCentury)
        anoAtual -= 100;
    // Only the missing leading digits are borrowed: in 2026, "9" gives 2029 and "019" gives 2019.
    const QString base = QString::number(anoAtual).rightJustified(4, QLatin1Char('0'));
    if (ano.size() < 4)
        ano = base.left(4 - ano.size()) + ano;
    if (!o.century)
        ano = ano.right(2);
    return dia + o.separador + mes + o.separador + ano;
}

Partes DecodeStrDate(const QString& texto)
{
    Partes p;
    p.dia = valor(texto.mid(0, 2));
    p.mes = valor(texto.mid(3, 2));
    p.ano = valor(texto.mid(6, 4));
    return p;
}

bool IsLeapYear(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

int DaysInMonth(int ano, int mes)
{
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for an impossible month makes every day too large for it.
    if (mes < 1 || mes > 12)
        return 0;
    return (mes == 2 && IsLeapYear(ano)) ? 29 : dias[mes - 1];
}

bool IsValidDate(const Partes& p)
{
    return p.dia != 0 && p.mes != 0 && p.ano != 0 && p.mes <= 12 && p.dia <= DaysInMonth(p.ano, p.mes);
}

bool IsEmptyDate(const QString& texto)
{
    for (QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

QDate GetDateInStr(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const Partes p = DecodeStrDate(texto);
    if (!IsValidDate(p))
        return {};
    return QDate(p.ano, p.mes, p.dia);
}

QDate AssumeDefaultDate(const QString& texto, const QDate& hoje)
{
    // Year and month are settled before the day, whose limit depends on them. On 31/03/2026,
    // "00/02/0000" takes 2026 and day 31, then is cut to 28/02/2026.
    Partes p = DecodeStrDate(texto);
    if (p.ano == 0)
        p.ano = hoje.year();
    if (p.mes == 0)
        p.mes = hoje.month();
    else if (p.mes > 12)
        p.mes = 12;
    if (p.dia == 0)
        p.dia = hoje.day();
    if (p.dia > DaysInMonth(p.ano, p.mes))
        p.dia = DaysInMonth(p.ano, p.mes);
    return QDate(p.ano, p.mes, p.dia);
}

QString formatoExibicao(const Opcoes& o)
{
    const QString s(o.separador);
    return QStringLiteral("dd") + s + QStringLiteral("MM") + s + (o.century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString mascara(const Opcoes& o, QChar baseChar)
{
    // In a Qt mask "9" requires a digit, and the character after ";" is shown for blanks.
    const QString s(o.separador);
    return QStringLiteral("99") + s + QStringLiteral("99") + s + (o.century ? QStringLiteral("9999") : QStringLiteral("99"))
        + QLatin1Char(';') + baseChar;
}

QString FormatDate(const QDate& data, const Opcoes& o)
{
    if (!data.isValid()) {
        const QString s(o.separador);
        return QStringLiteral("00") + s + QStringLiteral("00") + s + (o.century ? QStringLiteral("0000") : QStringLiteral("00"));
    }
    return data.toString(formatoExibicao(o));
}

QDate passoCalendario(const QDate& data, int direcao, bool shift, bool ctrl)
{
    // Ctrl wins when Shift is held as well.
    const int meses = ctrl ? 120 : shift ? 12 : 1;
    return data.addMonths(direcao < 0 ? -meses : meses);
}

QDate primeiroDiaGrade(const QDate& data)
{
    // The remainder turns Sunday into 0, so a month starting on Sunday starts the grid itself. 1
    // July 2026 is a Wednesday, so the grid goes back 3 days to 28 June.
    const QDate primeiro(data.year(), data.month(), 1);
    // dayOfWeek: Monday 1 .. Sunday 7.
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7));
}

QPoint posicaoCalendario(const QRect& controle, const QSize& calendario, const QRect& desktop)
{
    // QRect's right and bottom are the last pixels inside, hence the +1. For a control at left
    // 900, width 100, a calendar of 200 would end at 1098 on a desktop of 1024, so it moves to
    // 798.
    int x = controle.left() - 2;
    if (x + calendario.width() > desktop.right() + 1)
        x = controle.right() + 1 - calendario.width() - 2;
    int y = controle.bottom() + 1 - 3;
    if (y + calendario.height() > desktop.bottom() + 1)
        y = controle.top() - calendario.height() - 2;
    return QPoint(x, y);
}

}  // namespace evdate
