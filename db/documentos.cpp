/*
 * Builds random registration numbers whose check digits satisfy the modulo 11 rule. Each check
 * digit is appended before the next is computed, because the second one also covers the first.
 */
#include "db/documentos.h"

#include "db/aleatorio.h"

namespace quarv::demodb {

namespace {

// Weights fall from the length plus 1 down to 2, so one function serves both digits: 111444777
// sums to 162, remainder 8, digit 3; with that 3 appended, 204 leaves 6, digit 5.
int digitoCpf(const QString& base)
{
    int soma = 0;
    const int peso0 = int(base.size()) + 1;
    for (int i = 0; i < base.size(); ++i)
        soma += base.at(i).digitValue() * (peso0 - i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Twelve digits start at weight 5, thirteen at 6; a longer base would index before the table.
int digitoCnpj(const QString& base)
{
    static const int pesos13[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int deslocamento = 13 - int(base.size());
    int soma = 0;
    for (int i = 0; i < base.size(); ++i)
        soma += base.at(i).digitValue() * pesos13[i + deslocamento];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString gerarCpf(Aleatorio& a)
{
    QString base = a.digitos(9);
    base += QString::number(digitoCpf(base));
    base += QString::number(digitoCpf(base));
    return base.left(3) + u'.' + base.mid(3, 3) + u'.' + base.mid(6, 3) + u'-' + base.mid(9, 2);
}

QString gerarCnpj(Aleatorio& a)
{
    QString base = a.digitos(8) + QStringLiteral("0001");
    base += QString::number(digitoCnpj(base));
    base += QString::number(digitoCnpj(base));
    return base.left(2) + u'.' + base.mid(2, 3) + u'.' + base.mid(5, 3) + u'/' + base.mid(8, 4) + u'-' + base.mid(12, 2);
}

QString soDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

}  // namespace quarv::demodb
