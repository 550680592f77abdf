#pragma once
// The text of a PDF file as pdftotext lays it out (empty when the program
// does not answer).

#include <QProcess>
#include <QString>

namespace quarv::test {

inline QString textoPdf(const QString& caminho) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace quarv::test
