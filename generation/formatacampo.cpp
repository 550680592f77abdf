/*
 * Turns one value into the fixed-width text of one field, and reports a misfit beside the text
 * instead of failing. Kinds given by name are first resolved by lerTipoCampo, and the text path
 * then meets in formatarTexto, which picks the conversion and leaves the width to ajustar or
 * zerosEsquerda. Typed amounts and dates skip the text parsing but share formatarDecimal and
 * textoData with it, so both paths write the same form. acrescentarDigitos is a shortcut over the
 * same rules and has to change whenever they do. No state is kept between calls.
 */
#include "generation/formatacampo.h"

#include "generation/errogeracao.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <optional>

namespace quarv::gen {
namespace {

// QChar::isDigit would also accept the decimal digits of other scripts; this accepts 0 to 9 alone.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Everything but the digits is dropped, the sign and the decimal comma included: "-1.234,56" gives
// "123456".
QString digitos(const QString& valor) {
    QString out;
    out.reserve(valor.size());
    for (QChar c : valor)
        if (isAsciiDigit(c))
            out.append(c);
    return out;
}

// Fits a formatted value into its width: cut when longer, blank-padded when shorter.
// Text ("S") is cut and padded by definition: neither is a problem for it.
enum class Ajuste { Estrito, Texto, MenorPermitido };

// Estrito reports a text of any other length, MenorPermitido reports only a cut one, and Texto
// reports nothing. The original size is taken first, since the text is then changed in place. A
// negative width cuts to an empty text.
CampoFormatado ajustar(QString texto, int tamanho, Ajuste modo = Ajuste::Estrito) {
    CampoFormatado r;
    r.tamanhoOriginal = int(texto.size());
    const bool menorEhProblema = modo == Ajuste::Estrito;
    if (texto.size() > tamanho) {
        texto.truncate(qMax(0, tamanho));
        if (modo != Ajuste::Texto)
            r.problema = ProblemaCampo::TamanhoDiferente;
    } else if (texto.size() < tamanho) {
        if (menorEhProblema)
            r.problema = ProblemaCampo::TamanhoDiferente;
        texto = texto.leftJustified(tamanho, QLatin1Char(' '));
    }
    r.texto = std::move(texto);
    return r;
}

// A shorter value is the normal case and is not reported: "42" in width 5 gives "00042" with an
// original size of 2. A longer one keeps its leading digits, so "12345" in width 3 gives "123" and
// is reported by ajustar.
CampoFormatado zerosEsquerda(const QString& digits, int tamanho) {
    if (digits.size() >= tamanho)
        return ajustar(digits, tamanho);
    CampoFormatado r;
    r.tamanhoOriginal = int(digits.size());
    r.texto = digits.rightJustified(tamanho, QLatin1Char('0'));
    return r;
}

std::optional<db::Decimal> lerNumero(const QString& valor) {
    const QString t = valor.trimmed();
    if (auto d = db::Decimal::parse(t))
        return d;
    // Floating-point texts ("1E5", "1.5e-3") as a last resort.
    bool ok = false;
    // The comma becomes a point because the C locale reads only the point as decimal mark: "1,5e3"
    // is read as 1500.
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = QLocale::c().toDouble(c, &ok);
    if (ok)
        return db::Decimal::fromDouble(v, 6);
    return std::nullopt;
}

// The sign is taken from the rounded amount, so it matches the digits that are written. The minus
// uses one place of the width: -12.5 in width 8 gives "-0012,50".
CampoFormatado formatarDecimal(const db::Decimal& numero, int tamanho) {
    const db::Decimal arredondado = numero.rounded(2);
    const QString texto = arredondado.abs().toFixed(2, QLatin1Char(','));
    if (!arredondado.isNegative())
        return zerosEsquerda(texto, tamanho);
    // Here even the digits do not fit, so the loss is reported as a size difference, and the
    // original size leaves out the sign.
    if (texto.size() > tamanho)
        return ajustar(texto, tamanho);
    CampoFormatado r;
    // The sign counts in the original size even when it cannot be written: -12.5 in width 5 gives
    // "12,50" with an original size of 6.
    r.tamanhoOriginal = int(texto.size()) + 1;
    if (texto.size() == tamanho) {
        r.texto = texto;
        r.problema = ProblemaCampo::NegativoSemSinal;
        return r;
    }
    r.texto = QLatin1Char('-') + texto.rightJustified(tamanho - 1, QLatin1Char('0'));
    return r;
}

CampoFormatado formatarValor(const QString& valor, int tamanho) {
    if (valor.trimmed().isEmpty()) {
        // Width 14 gives ten zeros and "0,00". Below width 4 the "0,00" itself is cut, and that
        // size problem is kept instead of being replaced by the one for blanks.
        CampoFormatado r =
            ajustar(QString(qMax(0, tamanho - 4), QLatin1Char('0')) + QStringLiteral("0,00"), tamanho);
        // Blanks where an amount belongs are not a number: zeros are written
        // and the value is reported. An empty value (NULL) is zero.
        if (!valor.isEmpty() && r.problema == ProblemaCampo::Nenhum)
            r.problema = ProblemaCampo::NaoNumerico;
        return r;
    }
    const auto numero = lerNumero(valor);
    if (!numero)
        throw ErroGeracao(QStringLiteral("\"%1\" não é um valor numérico válido").arg(valor));
    return formatarDecimal(*numero, tamanho);
}

// A date as "dd/MM/yyyy" (with bars) or "ddMMyyyy"; the digits are put
// together here for the years of four digits.
QString textoData(const QDate& data, bool comBarras) {
    const int ano = data.year();
    // The code below writes the year as two pairs of digits, 2019 as 20 and 19, which holds only
    // from 1000 to 9999. Other years are left to Qt.
    if (ano < 1000 || ano > 9999)
        return data.toString(comBarras ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("ddMMyyyy"));
    // Ten places are exactly the longest form, dd/MM/yyyy.
    char16_t buf[10];
    int n = 0;
    auto dois = [&](int v) {
        buf[n++] = char16_t(u'0' + v / 10);
        buf[n++] = char16_t(u'0' + v % 10);
    };
    dois(data.day());
    if (comBarras)
        buf[n++] = u'/';
    dois(data.month());
    if (comBarras)
        buf[n++] = u'/';
    dois(ano / 100);
    dois(ano % 100);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

// Callers deal with blank values first, because lerData gives an invalid date for them and this
// would throw.
QDate dataObrigatoria(const QString& valor) {
    const QDate d = lerData(valor);
    if (!d.isValid())
        throw ErroGeracao(QStringLiteral("\"%1\" não é uma data válida").arg(valor));
    return d;
}

}  // namespace

QDate lerData(const QString& valor) {
    const QString t = valor.trimmed();
    // dd/MM/yyyy, d/M/yyyy, dd/MM/yy, with or without a time after a blank.
    const QString parteData = t.section(QLatin1Char(' '), 0, 0);
    const QStringList p = parteData.split(QLatin1Char('/'));
    if (p.size() == 3) {
        bool okD = false, okM = false, okA = false;
        const int dia = p[0].toInt(&okD);
        const int mes = p[1].toInt(&okM);
        int ano = p[2].toInt(&okA);
        // The lengths are checked as well as the numbers, so a year of three digits is refused
        // rather than taken literally.
        if (okD && okM && okA && p[0].size() <= 2 && p[1].size() <= 2 &&
            (p[2].size() == 2 || p[2].size() == 4)) {
            // Two-digit years always fall in the 2000s: "5/3/19 10:00" gives 5 March 2019, and
            // "99" gives 2099.
            if (p[2].size() == 2)
                ano += 2000;
            // An impossible day such as 31/02/2019 gives an invalid QDate, which callers must test
            // with isValid().
            return QDate(ano, mes, dia);
        }
        // Three parts between bars settle the form, so a bad one is not tried again as ISO.
        return {};
    }
    // yyyy-MM-dd (ISO), with or without a time.
    const QString iso = t.left(10);
    if (iso.size() == 10 && iso[4] == QLatin1Char('-') && iso[7] == QLatin1Char('-'))
        return QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
    return {};
}

QString prepararTexto(const QString& valor, const RegrasMotor& regras) {
    QString t = valor;
    // Breaks are removed, not replaced by a blank, so "A\r\nB" becomes "AB". Left in, they would
    // split the output line in two. Trimming comes afterwards, on the joined text.
    if (t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
    }
    if (regras.aparaTexto)
        t = t.trimmed();
    return t;
}

namespace {

// The width is raised to zero first, so the cases below never work with a negative one.
CampoFormatado formatarTexto(TipoCampo tipo, const QString& valor, int tamanho, const RegrasMotor& regras) {
    tamanho = qMax(0, tamanho);
    switch (tipo) {
    case TipoCampo::S:
        return ajustar(prepararTexto(valor, regras), tamanho, Ajuste::Texto);
    case TipoCampo::N:
        return zerosEsquerda(digitos(valor), tamanho);
    case TipoCampo::ND: {
        const QString d = digitos(valor);
        // The digits are filled on the right, "12" in width 5 giving "12000". Only a value of the
        // full width or more goes through ajustar, since its strict mode would report a short one.
        if (d.size() >= tamanho)
            return ajustar(d, tamanho);
        CampoFormatado r;
        r.tamanhoOriginal = int(d.size());
        r.texto = d.leftJustified(tamanho, QLatin1Char('0'));
        return r;
    }
    case TipoCampo::V:
        return formatarValor(valor, tamanho);
    case TipoCampo::D:
        // An empty date keeps its place in the line: blanks of the field's width.
        if (valor.trimmed().isEmpty())
            return ajustar(QString(), tamanho, Ajuste::MenorPermitido);
        return ajustar(textoData(dataObrigatoria(valor), true), tamanho);
    case TipoCampo::DSBarra:
        // An empty date is eight zeros here, not blanks. It fits without a report only in width 8;
        // a wider field is filled with blanks and reported.
        if (valor.trimmed().isEmpty())
            return ajustar(QStringLiteral("00000000"), tamanho);
        return ajustar(textoData(dataObrigatoria(valor), false), tamanho);
    case TipoCampo::CPFSemPontos: {
        // Only these four marks and the outer blanks go: "123.456.789-09" gives "12345678909".
        // Unlike kind N, letters and inner blanks stay in the field.
        QString t = valor.trimmed();
        t.remove(QLatin1Char('.'));
        t.remove(QLatin1Char('-'));
        t.remove(QLatin1Char('/'));
        t.remove(QLatin1Char(','));
        return zerosEsquerda(t, tamanho);
    }
    }
    return ajustar(prepararTexto(valor, regras), tamanho);
}

CampoFormatado formatarPorNome(QStringView tipo, const QString& valor, int tamanho, const RegrasMotor& regras) {
    if (const auto t = lerTipoCampo(tipo))
        return formatarTexto(*t, valor, tamanho, regras);
    // Any other kind: the prepared text; a shorter text is padded and reported
    // so that the line keeps its length.
    return ajustar(prepararTexto(valor, regras), qMax(0, tamanho));
}

}  // namespace

// Names are matched with their case, except DSBARRA: "s" or "cpfsempontos" gives nullopt, and
// formatarPorNome then treats the value as an unknown kind.
std::optional<TipoCampo> lerTipoCampo(QStringView texto) {
    if (texto == u"S")
        return TipoCampo::S;
    if (texto == u"N")
        return TipoCampo::N;
    if (texto == u"ND")
        return TipoCampo::ND;
    if (texto == u"V")
        return TipoCampo::V;
    if (texto == u"D")
        return TipoCampo::D;
    if (texto.compare(u"DSBARRA", Qt::CaseInsensitive) == 0)
        return TipoCampo::DSBarra;
    if (texto == u"CPFSemPontos")
        return TipoCampo::CPFSemPontos;
    return std::nullopt;
}

// The names returned by the cases are ones lerTipoCampo reads back to the same kind; "?" is not.
const char* nomeTipoCampo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::N: return "N";
    case TipoCampo::S: return "S";
    case TipoCampo::ND: return "ND";
    case TipoCampo::V: return "V";
    case TipoCampo::D: return "D";
    case TipoCampo::DSBarra: return "DSBARRA";
    case TipoCampo::CPFSemPontos: return "CPFSemPontos";
    }
    return "?";
}

CampoFormatado formatarCampo(const QString& tipo, const QString& valor, int tamanho, const RegrasMotor& regras) {
    return formatarPorNome(tipo, valor, tamanho, regras);
}

CampoFormatado formatarCampo(QLatin1StringView tipo, const QString& valor, int tamanho,
                             const RegrasMotor& regras) {
    return formatarPorNome(QString(tipo), valor, tamanho, regras);
}

CampoFormatado formatarCampo(TipoCampo tipo, const QString& valor, int tamanho, const RegrasMotor& regras) {
    return formatarTexto(tipo, valor, tamanho, regras);
}

CampoFormatado formatarCampo(TipoCampo tipo, const db::Value& valor, int tamanho, const RegrasMotor& regras) {
    tamanho = qMax(0, tamanho);
    // An integer amount is in whole units, so 5 is written as "5,00" after its zeros. An amount
    // held as text leaves this branch and is parsed by formatarValor.
    if (tipo == TipoCampo::V) {
        if (const auto* d = std::get_if<db::Decimal>(&valor))
            return formatarDecimal(*d, tamanho);
        if (const auto* i = std::get_if<std::int64_t>(&valor))
            return formatarDecimal(db::Decimal::fromInt(*i), tamanho);
    } else if (tipo == TipoCampo::D || tipo == TipoCampo::DSBarra) {
        QDate data;
        if (const auto* d = std::get_if<QDate>(&valor))
            data = *d;
        else if (const auto* t = std::get_if<QDateTime>(&valor))
            data = t->date();
        // An invalid date is not written here; it falls through to the text path. A date with time
        // keeps only its date.
        if (data.isValid())
            return ajustar(textoData(data, tipo == TipoCampo::D), tamanho);
    }
    if (const auto* s = std::get_if<QString>(&valor))
        return formatarTexto(tipo, *s, tamanho, regras);
    return formatarTexto(tipo, db::valueToText(valor), tamanho, regras);
}

// Each shortcut must append exactly the digits that the loop at the end would take from the
// formatted field, and returns as soon as it has. A case it cannot match breaks out to that loop.
// The problem found by the formatter is not passed on, so a cut value goes unreported here.
void acrescentarDigitos(QString& saida, TipoCampo tipo, const db::Value& valor, int tamanho,
                        const RegrasMotor& regras) {
    if (tamanho >= 0) {
        switch (tipo) {
        case TipoCampo::N:
            if (db::isNull(valor)) {
                saida.resize(saida.size() + tamanho, u'0');
                return;
            }
            if (const auto* s = std::get_if<QString>(&valor)) {
                const qsizetype n = std::count_if(s->begin(), s->end(), isAsciiDigit);
                // The digits are counted before anything is appended, so a number too long for the
                // width reaches the general path with `saida` still untouched.
                if (n <= tamanho) {
                    saida.resize(saida.size() + (tamanho - n), u'0');
                    for (const QChar c : *s)
                        if (isAsciiDigit(c))
                            saida.append(c);
                    return;
                }
            } else if (const auto* i = std::get_if<std::int64_t>(&valor); i && *i >= 0) {
                char buf[24];
                const int n = int(std::to_chars(buf, buf + sizeof buf, *i).ptr - buf);
                if (n <= tamanho) {
                    saida.resize(saida.size() + (tamanho - n), u'0');
                    saida.append(QLatin1StringView(buf, n));
                    return;
                }
            }
            break;
        case TipoCampo::DSBarra:
            // The eight digits equal the field only in width 8; another width needs the cutting or
            // padding of formatarCampo. 5 March 2019 gives "05032019".
            if (tamanho == 8) {
                if (db::isNull(valor)) {
                    saida.append(QLatin1StringView("00000000"));
                    return;
                }
                if (const auto* d = std::get_if<QDate>(&valor); d && d->isValid()) {
                    int ano = 0, mes = 0, dia = 0;
                    d->getDate(&ano, &mes, &dia);
                    if (ano >= 1000 && ano <= 9999) {
                        const char buf[8] = {char('0' + dia / 10),        char('0' + dia % 10),
                                             char('0' + mes / 10),        char('0' + mes % 10),
                                             char('0' + ano / 1000),      char('0' + ano / 100 % 10),
                                             char('0' + ano / 10 % 10),   char('0' + ano % 10)};
                        saida.append(QLatin1StringView(buf, 8));
                        return;
                    }
                }
            }
            break;
        case TipoCampo::S:
            // Trimming or removing breaks would shift which characters fall inside the width, so
            // such texts take the general path.
            if (const auto* s = std::get_if<QString>(&valor);
                s && !regras.aparaTexto && !s->contains(u'\r') && !s->contains(u'\n')) {
                // The width limits the characters looked at, not the digits kept: "A1B2C3" in
                // width 4 gives "12". The padding blanks add no digits and are left out.
                const qsizetype n = std::min<qsizetype>(s->size(), tamanho);
                for (qsizetype k = 0; k < n; ++k)
                    if (s->at(k).isDigit())
                        saida.append(s->at(k));
                return;
            }
            break;
        default:
            break;
        }
    }
    // isDigit drops bars, commas, signs and blanks, so an amount of "0012,50" adds "001250" and
    // keeps its filling zeros.
    for (const QChar c : formatarCampo(tipo, valor, tamanho, regras).texto)
        if (c.isDigit())
            saida.append(c);
}

}  // namespace quarv::gen
