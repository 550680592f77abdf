/*
 * Builds SQL text in two ways: values become quoted literals, while names, which cannot be quoted
 * that way, are checked against a narrow pattern.
 */
#include "pcasp/textosql.h"

#include <QRegularExpression>
#include <stdexcept>

namespace pcasp {

QString QuotedStr(const QString& valor)
{
    QString s = valor;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool NomeSqlValido(const QString& nome)
{
    // \z, unlike $, does not accept a trailing newline.
    static const QRegularExpression re(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
    return re.match(nome).hasMatch();
}

void ExigirNomeSql(const QString& nome)
{
    if (!NomeSqlValido(nome))
        throw std::invalid_argument(
            QStringLiteral("Nome de tabela inválido: \"%1\". Use apenas letras, dígitos e sublinhado.")
                .arg(nome)
                .toStdString());
}

}  // namespace pcasp
