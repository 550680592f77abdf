// The demo's COLARE files with the stand-in's certificates: linked as an
// object library, it registers itself as the writer of escreverColareDemo.

#include "db/colaredemo.h"

#include "colare/configuracao/colareini.h"
#include "db/pastas.h"
#include "platform/db/cp1252.h"
#include "tools/colare-substituto/pki.h"

#include <QFile>
#include <stdexcept>

namespace quarv::demodb {

namespace {

// Works in three steps: certificates, COLARE.ini, then the section in KWEN.INI. The port is
// checked before anything is written, but a later failure leaves the files of the earlier steps in
// place.
ColareDemo escreverArquivosColare(const Result& caminhos, int porta)
{
    if (porta < 1 || porta > 65535)
        throw std::runtime_error(QStringLiteral("Porta do substituto do COLARE inválida: %1").arg(porta).toStdString());
    ColareDemo d;
    // The names are simply appended, so raiz and pastaExercicio must end in a slash.
    d.pasta = caminhos.raiz + QStringLiteral("COLARE/");
    const substituto::PkiDemo pki = substituto::PkiDemo::criar(d.pasta, substituto::senhaDemo());
    d.ca = pki.ca;
    d.servidorCert = pki.servidorCert;
    d.servidorChave = pki.servidorChave;
    d.clientePfx = pki.clientePfx;

    d.colareIni = caminhos.pastaExercicio + QStringLiteral("COLARE.ini");
    QFile::remove(d.colareIni);
    colare::ColareIni ini;
    ini.tipo = QStringLiteral("A1");
    ini.pfxFile = d.clientePfx;
    if (!ini.gravar(d.colareIni))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(d.colareIni).toStdString());

    QFile kwen(caminhos.arquivoIni);
    if (!kwen.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminhos.arquivoIni).toStdString());
    // Edited as raw bytes, so the other sections are never decoded; only the new section is
    // converted to CP1252.
    QByteArray texto = kwen.readAll();
    kwen.close();
    // Written again (a new port, another folder): the old section goes.
    const qsizetype inicio = texto.startsWith("[COLARE]") ? 0 : texto.indexOf("\n[COLARE]");
    if (inicio >= 0) {
        // Starts one past inicio so that the section does not find its own header again. The cut
        // stops before the newline of the next header, which therefore still begins a line; with
        // no next header it runs to the end of the text.
        const qsizetype proxima = texto.indexOf("\n[", inicio + 1);
        texto.remove(inicio, (proxima < 0 ? texto.size() : proxima) - inicio);
        while (texto.endsWith("\r\n\r\n"))
            texto.chop(2);
        if (!texto.isEmpty() && !texto.endsWith('\n'))
            texto += "\r\n";
    }
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(porta);
    // Both values go into a single arg call, so a percent sign in the CA path cannot be taken for
    // a placeholder.
    texto += db::toCp1252(QStringLiteral("\r\n"
                                         "[COLARE]\r\n"
                                         "URL_PASSAPORTE=%1\r\n"
                                         "URL_RECEPCAO=%1\r\n"
                                         "URL_PASSAPORTE_TESTE=%1/teste\r\n"
                                         "URL_RECEPCAO_TESTE=%1/teste\r\n"
                                         "CA_BUNDLE=%2\r\n")
                              .arg(base, d.ca));
    gravarArquivo(caminhos.arquivoIni, texto);
    return d;
}

// Registers the writer during static initialisation; the comma expression gives the constant a
// value, since the call returns none. Nothing refers to this constant, so from an ordinary static
// library the linker could leave the object out, and the registration with it.
[[maybe_unused]] const bool registrado = (registrarEscritorColareDemo(&escreverArquivosColare), true);

}  // namespace

}  // namespace quarv::demodb
