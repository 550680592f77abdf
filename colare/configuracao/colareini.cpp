/*
 * Copies the certificate settings between an INI file and a struct of plain strings, with no check
 * of their content. A caller that wants to change one setting reads the struct with ler first and
 * then calls gravar, because gravar writes all the fields and blank ones replace what the file
 * had.
 */
#include "colare/configuracao/colareini.h"

#include "app/inifile.h"
#include "app/pastassuite.h"

namespace quarv::colare {

namespace {
const QString kConfig = QStringLiteral("CONFIG");
const QString kCert = QStringLiteral("CERTIFICADO");
const QString kPkcs11 = QStringLiteral("PKCS11");
}  // namespace

ColareIni ColareIni::ler(const QString& caminho)
{
    const IniFile ini(caminho);
    ColareIni c;
    c.tipo = ini.readString(kConfig, QStringLiteral("TIPO"));
    c.pfxFile = ini.readString(kCert, QStringLiteral("PFXFILE"));
    c.certFile = ini.readString(kCert, QStringLiteral("CERTFILE"));
    c.keyFile = ini.readString(kCert, QStringLiteral("KEYFILE"));
    c.rootCertFile = ini.readString(kCert, QStringLiteral("ROOTCERTFILE"));
    c.moduloPkcs11 = ini.readString(kPkcs11, QStringLiteral("MODULO"));
    c.tokenPkcs11 = ini.readString(kPkcs11, QStringLiteral("TOKEN"));
    c.idChavePkcs11 = ini.readString(kPkcs11, QStringLiteral("ID_CHAVE"));
    return c;
}

bool ColareIni::gravar(const QString& caminho) const
{
    IniFile ini(caminho);
    // An empty tipo stands for a missing key, so the key is removed and not written blank; ehA3()
    // goes on answering A1 either way.
    if (tipo.isEmpty())
        ini.deleteKey(kConfig, QStringLiteral("TIPO"));
    else
        ini.writeString(kConfig, QStringLiteral("TIPO"), tipo);
    // These seven are written even when empty, which is how a cleared field, such as pfxFile when
    // PEM files are chosen, takes effect in the file.
    ini.writeString(kCert, QStringLiteral("PFXFILE"), pfxFile);
    ini.writeString(kCert, QStringLiteral("CERTFILE"), certFile);
    ini.writeString(kCert, QStringLiteral("KEYFILE"), keyFile);
    ini.writeString(kCert, QStringLiteral("ROOTCERTFILE"), rootCertFile);
    ini.writeString(kPkcs11, QStringLiteral("MODULO"), moduloPkcs11);
    ini.writeString(kPkcs11, QStringLiteral("TOKEN"), tokenPkcs11);
    ini.writeString(kPkcs11, QStringLiteral("ID_CHAVE"), idChavePkcs11);
    return ini.save();
}

QString ColareIni::caminhoPadrao()
{
    return CaminhoDB(QStringLiteral("D")) + QStringLiteral("COLARE.ini");
}

}  // namespace quarv::colare
