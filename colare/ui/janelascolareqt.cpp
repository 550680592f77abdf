/*
 * Connects the transport's questions and error report to Qt dialogs. InstalarJanelasColare()
 * stores the callbacks in the object that janelasColare() returns. They look up the owner window
 * when they run, not when they are installed, so an owner set later still takes effect. That owner
 * is one value shared by the whole process.
 */
#include "colare/ui/janelascolareqt.h"

#include "colare/transporte/janelascolare.h"
#include "colare/transporte/tokenpkcs11.h"
#include "colare/ui/frmerros.h"
#include "colare/ui/frmselecionarrepresentacaocolare.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

using namespace quarv::colare;

namespace {

// A QPointer turns null when its widget is destroyed, so an owner that has gone makes dono() fall
// back to the active window instead of leaving a dangling pointer.
QPointer<QWidget>& donoDefinido()
{
    static QPointer<QWidget> dono;
    return dono;
}

// The owner of the next dialog.
QWidget* dono()
{
    if (QWidget* d = donoDefinido().data())
        return d;
    return QApplication::activeWindow();
}

}  // namespace

void DefinirDonoJanelasColare(QWidget* dono) { donoDefinido() = dono; }

QWidget* DonoJanelasColare() { return donoDefinido().data(); }

void InstalarJanelasColare()
{
    JanelasColare& j = janelasColare();
    j.selecionarRepresentacao = [](const TRepresentacoesUsuarioColare& r) {
        return TSelecionarRepresentacaoColare(r).GetRepresentacao(dono());
    };
    j.pedirSenha = [](const QString& pergunta) -> std::optional<QByteArray> {
        bool ok = false;
        QString s = QInputDialog::getText(dono(), QStringLiteral("Certificado digital"), pergunta,
                                          QLineEdit::Password, QString(), &ok);
        // ok tells Cancel from an accepted empty text: the first gives nullopt, the second an
        // empty array.
        if (!ok)
            return std::nullopt;
        // The bytes must be taken before the fill, which replaces the text in s with spaces.
        QByteArray r = s.toUtf8();
        s.fill(QLatin1Char(' '));
        return r;
    };
    // Passes the set owner alone, possibly null, without the active-window fallback the questions
    // use.
    j.mostrarErros = [](const QStringList& linhas) { MostrarErrosColare(linhas, DonoJanelasColare()); };
    j.selecionarCertificadoToken = [](const std::vector<CertificadoToken>& lista) -> std::optional<int> {
        QStringList itens;
        for (const CertificadoToken& c : lista)
            itens << QStringLiteral("%1 - válido até %2 (token %3, id %4)")
                         .arg(c.titular.isEmpty() ? c.rotulo : c.titular, c.validoAte, c.token, idHex(c.id));
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(dono(), QStringLiteral("Certificado digital A3"),
                                                        QStringLiteral("Selecione o certificado do token:"), itens, 0,
                                                        false, &ok);
        if (!ok)
            return std::nullopt;
        // itens was filled in the order of lista, so a position in one is an index into the other.
        const int i = int(itens.indexOf(escolhido));
        return i < 0 ? std::nullopt : std::optional<int>(i);
    };
}
