/*
 * Turns short codes into folders or database paths, using the INI file's [KWEN] section. CaminhoDB
 * reads that section into a KwenIni, then goes to caminhoServidor when a server is named and to
 * caminhoLocal otherwise; some codes also create their folder on the way. camIniUsuario decides
 * which copy of the INI file counts, starting from PastaExecutavel, and both the paths and the
 * login depend on that choice. StatusConexao joins the two by opening a trial connection on the
 * resulting path.
 */
#include "app/pastassuite.h"

#include "app/apperror.h"
#include "app/inifile.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSep = QStringLiteral("/");  // local separator
const QString kMarca = QStringLiteral("KWEN_8");

// Folder set through definirPastaExecutavel; while empty, PastaExecutavel works out the real one.
QString g_pastaExecutavel;

QString comBarra(const QString& folder) {
    // An empty folder stays empty; adding the separator would turn it into the file system's root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + kSep;
}

// The characters of x up to and including the first "KWEN_8". Windows-style
// paths get the marker in upper case; on a POSIX path (case-sensitive file
// system) the spelling found is kept.
QString raiz(const QString& x) {
    // "C:\kwen_8\dados\" gives "C:\KWEN_8" and "/srv/kwen_8/dados/" gives "/srv/kwen_8". The
    // result has no separator at its end, which is why callers pass it through comSeparador. A
    // path without the marker comes back whole.
    const int i = int(x.indexOf(kMarca, 0, Qt::CaseInsensitive));
    if (i < 0) return x;
    return x.left(i) + (x.startsWith(QLatin1Char('/')) ? x.mid(i, kMarca.size()) : kMarca);
}

QString comSeparador(const QString& path, const QString& sep) {
    // Unlike comBarra, this adds the separator to an empty path too.
    return path.endsWith(sep) ? path : path + sep;
}

bool terminaEmFdb(const QString& path) {
    return path.trimmed().endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive);
}

// How much of a missing folder criarPasta may make: nothing, the whole chain of parents, or the
// last level alone, which fails when the parent doesn't exist.
enum class Criar { Nada, TodosNiveis, UltimoNivel };

void criarPasta(const QString& folder, Criar modo) {
    // An existing folder is accepted as it is, so codes that create folders can be asked for
    // repeatedly.
    if (modo == Criar::Nada || QDir(folder).exists()) return;
    const bool ok = modo == Criar::TodosNiveis ? QDir().mkpath(folder) : QDir().mkdir(folder);
    if (!ok) throw quarv::AppError(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

// The [KWEN] section with its fallbacks applied. CaminhoDB builds a new one on each call and keeps
// nothing between calls.
struct KwenIni {
    QString ano, servidor, servidorFotos, servidorTabdef, soServidor, caminhoBaseDados, caminhoBaseFotos,
        diretorioServidor, caminhoBaseDadosTabdef, diretorioServidorTabdef, diretorioServidorFotos, dll;
    QString raizCaminhoBaseDados, raizDiretorioServidor, raizDiretorioServidorTabdef;

    static KwenIni ler() {
        const quarv::IniFile ini(caminhoKwenIni());
        const QString s = QStringLiteral("KWEN");
        KwenIni k;
        k.ano = ini.readString(s, QStringLiteral("Ano"));
        k.servidor = ini.readString(s, QStringLiteral("Servidor"));
        k.servidorFotos = ini.readString(s, QStringLiteral("ServidorFOTOS"));
        k.servidorTabdef = ini.readString(s, QStringLiteral("ServidorTABDEF"));
        // Decides the separator in paths meant for the database server: "/" for the exact text
        // LINUX, "\" for any other value.
        k.soServidor = ini.readString(s, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
        k.caminhoBaseDados = ini.readString(s, QStringLiteral("Caminho_Base_Dados"));
        k.caminhoBaseFotos = ini.readString(s, QStringLiteral("Caminho_Base_Fotos"));
        k.diretorioServidor = ini.readString(s, QStringLiteral("Diretorio_Servidor"));
        k.caminhoBaseDadosTabdef = ini.readString(s, QStringLiteral("Caminho_Base_Dados_TABDEF"));
        k.diretorioServidorTabdef = ini.readString(s, QStringLiteral("Diretorio_Servidor_TABDEF"));
        k.diretorioServidorFotos = ini.readString(s, QStringLiteral("Diretorio_Servidor_FOTOS"));
        k.dll = ini.readString(s, QStringLiteral("DLL"));

        // These fallbacks must come before the raiz calls, otherwise the TABDEF root would be cut
        // from an empty path.
        if (k.diretorioServidorTabdef.trimmed().isEmpty()) k.diretorioServidorTabdef = k.diretorioServidor;
        if (k.diretorioServidorFotos.trimmed().isEmpty()) k.diretorioServidorFotos = k.diretorioServidor;
        k.raizCaminhoBaseDados = raiz(k.caminhoBaseDados);
        k.raizDiretorioServidor = raiz(k.diretorioServidor);
        k.raizDiretorioServidorTabdef = raiz(k.diretorioServidorTabdef);
        // Needs the root computed above: with "C:\KWEN_8\" as the database path, TABDEF is then
        // looked for beside the year folders, in "C:\KWEN_8\TABDEF\".
        if (k.caminhoBaseDadosTabdef.isEmpty()) k.caminhoBaseDadosTabdef = k.raizCaminhoBaseDados;
        if (k.servidorTabdef.isEmpty()) k.servidorTabdef = k.servidor;
        if (k.dll.isEmpty()) k.dll = QStringLiteral("fbclient.dll");
        return k;
    }
};

// The offset written after the first two characters of DA, DS, BA and BS codes (1 without one).
int deslocamento(const QString& code) {
    // "DA" has nothing after its two letters and means 1; "DA3" means 3; "DAX" throws in
    // toIntOrThrow.
    const QString rest = code.mid(2);
    return rest.isEmpty() ? 1 : quarv::toIntOrThrow(rest);
}

// Paths for an installation with a database server. The same disk is seen in two ways:
// diretorioServidor is how this machine reaches the files, caminhoBaseDados is how the server
// itself names them. Codes for databases put the server's name and a colon before the second form.
// The code arrives in upper case from CaminhoDB.
QString caminhoServidor(const QString& c, const KwenIni& k) {
    const QString L = kSep;
    const QString s = k.soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    // Nothing is inserted before "ARQ", so Caminho_Base_Dados has to end with its own separator.
    // Server "srv", path "C:\KWEN_8\" and year 2019 give "srv:C:\KWEN_8\ARQ2019\" for code B.
    const QString base = k.servidor + QLatin1Char(':') + k.caminhoBaseDados + QLatin1String("ARQ");
    // A lambda, so that a year that isn't a number throws just for codes that calculate with it;
    // the others use the text as it stands.
    auto Y = [&] { return quarv::toIntOrThrow(k.ano); };
    auto fotos = [&](const QString& prefixo) {
        // A setting that already ends in .FDB names the photo database itself; otherwise the usual
        // folder and file name are added to it.
        if (terminaEmFdb(k.caminhoBaseFotos)) return prefixo + k.caminhoBaseFotos;
        return prefixo + k.caminhoBaseFotos + QLatin1String("FOTOS") + s + QLatin1String("KWENFOTOS.FDB");
    };
    const QString arqAnoL = k.diretorioServidor + QLatin1String("ARQ") + k.ano + L;

    if (c == QLatin1String("D")) return arqAnoL;
    if (c == QLatin1String("DF")) return k.diretorioServidorFotos + QLatin1String("FOTOS") + L;
    if (c == QLatin1String("B")) return base + k.ano + s;
    if (c == QLatin1String("BF")) return fotos(k.servidorFotos + QLatin1Char(':'));
    // Prefix match, because an offset may follow: in 2019, "DA" leads to ARQ2018 and "DA3" to
    // ARQ2016. DS, BA and BS work likewise, with DS and BS counting forward.
    if (c.startsWith(QLatin1String("DA")))
        return k.diretorioServidor + QLatin1String("ARQ") + QString::number(Y() - deslocamento(c)) + L;
    if (c.startsWith(QLatin1String("DS")))
        return k.diretorioServidor + QLatin1String("ARQ") + QString::number(Y() + deslocamento(c)) + L;
    if (c.startsWith(QLatin1String("BA"))) return base + QString::number(Y() - deslocamento(c)) + s;
    if (c.startsWith(QLatin1String("BS"))) return base + QString::number(Y() + deslocamento(c)) + s;
    // Here the number of years is part of the code, and text after the "A" is ignored.
    if (c.startsWith(QLatin1String("B2A"))) return base + QString::number(Y() - 2) + s;
    if (c.startsWith(QLatin1String("B3A"))) return base + QString::number(Y() - 3) + s;
    if (c.startsWith(QLatin1String("B4A"))) return base + QString::number(Y() - 4) + s;
    if (c == QLatin1String("TD")) {
        // TD is the TABDEF folder as this machine reaches it, and can be created from here; TB is
        // the same kind of folder as the server names it, and is returned without being created.
        const QString r = comSeparador(k.raizDiretorioServidorTabdef, L) + QLatin1String("TABDEF") + L;
        criarPasta(r, Criar::TodosNiveis);
        return r;
    }
    if (c == QLatin1String("TB"))
        return k.servidorTabdef + QLatin1Char(':') + comSeparador(k.caminhoBaseDadosTabdef, s) + QLatin1String("TABDEF") + s;
    // The BK codes are the server's own paths without the server name and colon, unlike their B
    // counterparts.
    if (c == QLatin1String("BK")) return k.caminhoBaseDados + QLatin1String("ARQ") + k.ano + s;
    if (c == QLatin1String("BKF")) return fotos(QString());
    if (c == QLatin1String("BKA")) return k.caminhoBaseDados + QLatin1String("ARQ") + QString::number(Y() - 1) + s;
    if (c == QLatin1String("BKT"))
        return k.caminhoBaseDados + QLatin1String("ARQ") + k.ano + s + QLatin1String("TEMP") + s;
    // Composed ahead of the tests because BKAD and BKAB both need it.
    const QString bkad = arqAnoL + QLatin1String("BCK") + L;
    if (c == QLatin1String("BKAD")) {
        criarPasta(bkad, Criar::TodosNiveis);
        return bkad;
    }
    if (c == QLatin1String("BKAB")) {
        // The folder is created through the path this machine can reach, while the returned text
        // is the path by which the server knows it.
        criarPasta(bkad, Criar::TodosNiveis);
        return k.caminhoBaseDados + QLatin1String("ARQ") + k.ano + L + QLatin1String("BCK") + L;
    }
    if (c == QLatin1String("AP")) return k.diretorioServidor;
    const QString tpd = arqAnoL + QLatin1String("TEMP") + L;
    if (c == QLatin1String("TPD")) {
        // Makes just the TEMP level: if the year's folder is missing, this throws instead of
        // creating a new year folder.
        criarPasta(tpd, Criar::UltimoNivel);
        return tpd;
    }
    if (c == QLatin1String("TPB")) {
        criarPasta(tpd, Criar::UltimoNivel);
        return k.caminhoBaseDados + QLatin1String("ARQ") + k.ano + L + QLatin1String("TEMP") + L;
    }
    if (c == QLatin1String("DE") || c == QLatin1String("DI")) {
        const QString r = arqAnoL + (c == QLatin1String("DE") ? QLatin1String("EXPORTA") : QLatin1String("IMPORTA")) + L;
        criarPasta(r, Criar::TodosNiveis);
        return r;
    }
    if (c == QLatin1String("RTM")) {
        const QString r = k.diretorioServidor + QLatin1String("RTM") + L;
        criarPasta(r, Criar::UltimoNivel);
        return r;
    }
    if (c == QLatin1String("EXE")) return comSeparador(k.raizDiretorioServidor, L);
    // An unknown code gives an empty path here, whereas caminhoLocal answers with the TABDEF
    // folder.
    return {};
}

// Paths for an installation without a server. Files and databases lie under the same
// caminhoBaseDados, so pairs such as B and D or TPB and TPD share one result and just the local
// separator is used.
QString caminhoLocal(const QString& c, const KwenIni& k) {
    const QString L = kSep;
    const QString arq = k.caminhoBaseDados + QLatin1String("ARQ");
    const QString arqAno = arq + k.ano + L;
    auto Y = [&] { return quarv::toIntOrThrow(k.ano); };

    if (c == QLatin1String("B") || c == QLatin1String("D") || c == QLatin1String("BK")) return arqAno;
    if (c.startsWith(QLatin1String("BA")) || c.startsWith(QLatin1String("DA")))
        return arq + QString::number(Y() - deslocamento(c)) + L;
    if (c.startsWith(QLatin1String("B2A"))) return arq + QString::number(Y() - 2) + L;
    if (c.startsWith(QLatin1String("B3A"))) return arq + QString::number(Y() - 3) + L;
    if (c.startsWith(QLatin1String("B4A"))) return arq + QString::number(Y() - 4) + L;
    if (c == QLatin1String("AP")) return k.caminhoBaseDados;
    if (c == QLatin1String("BKAD") || c == QLatin1String("BKAB")) {
        const QString r = arqAno + QLatin1String("BCK") + L;
        criarPasta(r, Criar::TodosNiveis);
        return r;
    }
    if (c == QLatin1String("TPB") || c == QLatin1String("TPD")) {
        const QString r = arqAno + QLatin1String("TEMP") + L;
        criarPasta(r, Criar::UltimoNivel);
        return r;
    }
    if (c == QLatin1String("DE") || c == QLatin1String("DI")) {
        const QString r = arqAno + (c == QLatin1String("DE") ? QLatin1String("EXPORTA") : QLatin1String("IMPORTA")) + L;
        criarPasta(r, Criar::TodosNiveis);
        return r;
    }
    if (c == QLatin1String("RTM")) {
        const QString r = k.caminhoBaseDados + QLatin1String("RTM") + L;
        criarPasta(r, Criar::UltimoNivel);
        return r;
    }
    if (c == QLatin1String("EXE")) return comSeparador(k.raizCaminhoBaseDados, L);
    // Reached by TB and TD, and by any other code not matched above; the folder isn't created.
    return comSeparador(k.raizCaminhoBaseDados, L) + QLatin1String("TABDEF") + L;
}

}  // namespace

QString GetEnvVarValue(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString PastaExecutavel() {
    // A folder set by definirPastaExecutavel wins over the real one.
    if (!g_pastaExecutavel.isEmpty()) return g_pastaExecutavel;
    // applicationDirPath needs an application object; before one exists, the link under /proc
    // below gives the program's path on Linux.
    if (QCoreApplication::instance()) return comBarra(QCoreApplication::applicationDirPath());
    return comBarra(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

void definirPastaExecutavel(const QString& folder) { g_pastaExecutavel = comBarra(folder); }

QString camIniUsuario(const QString& fileName, bool forceCopy) {
    // The variable's folder counts just when the file is really in it; it then wins over the
    // per-user copy, and TERMINAL_SERVICES isn't consulted.
    const QString dirEnv = GetEnvVarValue(QStringLiteral("KWEN_INI_DIR")).trimmed();
    if (!dirEnv.isEmpty() && QFileInfo::exists(comBarra(dirEnv) + fileName)) return comBarra(dirEnv);

    const QString exe = PastaExecutavel();

    // Per-user folder: <XDG config>/Vantrell/<installation folder name>/KWEN_8/
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a configuration folder there is no place for a per-user copy.
    if (config.trimmed().isEmpty()) return exe;
    QString usuario = comBarra(config) + QStringLiteral("Vantrell") + kSep;
    {
        // The path ends in "/", so split leaves an empty last part and the third from the end is
        // the parent of the program's folder: "/opt/Cidade Nova/KWEN_8/" contributes
        // "Cidade_Nova". This keeps the copies of several installations apart for one user. A
        // program too near the root contributes nothing.
        QString semBrancos = exe;
        semBrancos.replace(QLatin1Char(' '), QLatin1Char('_'));
        const QStringList partes = semBrancos.split(kSep);
        if (partes.size() >= 3) {
            const QString nome = partes.at(partes.size() - 3).trimmed();
            if (!nome.isEmpty()) usuario += nome + kSep;
        }
    }
    usuario += kMarca + kSep;

    // The switch is read from the copy beside the program, not from the user's, so one setting
    // governs all users of the installation.
    const quarv::IniFile iniExe(exe + fileName);
    if (iniExe.readString(QStringLiteral("KWEN"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() !=
        QLatin1String("S"))
        return exe;

    if (!QFileInfo::exists(usuario + fileName) || forceCopy) {
        // A folder or copy that can't be made isn't an error: the caller gets the program's folder
        // and works with the shared file.
        if (!QDir().mkpath(usuario)) return exe;
        if (!QFileInfo::exists(usuario + fileName) && !QFile::copy(exe + fileName, usuario + fileName)) return exe;
    }
    return QFileInfo::exists(usuario + fileName) ? usuario : exe;
}

QString caminhoKwenIni() { return camIniUsuario(QStringLiteral("KWEN.INI"), false) + QStringLiteral("KWEN.INI"); }

QString CaminhoDB(const QString& code) {
    const KwenIni k = KwenIni::ler();
    // The comparisons further on are case-sensitive, so "td" has to become "TD" first.
    const QString c = code.toUpper();
    return k.servidor.isEmpty() ? caminhoLocal(c, k) : caminhoServidor(c, k);
}

bool StatusConexao(const QString& fileName, const QString& code) { return StatusConexao(fileName, code, nullptr); }

bool StatusConexao(const QString& fileName, const QString& code, QString* motivo) {
    // Anything thrown inside the block, from reading settings to opening the database, ends as
    // false, with its text in *motivo when the caller passed a pointer.
    try {
        QString c = code;
        // Turns a folder code into its database code by replacing the first D: "TD" becomes "TB"
        // and "DA2" becomes "BA2". A code without a D goes through unchanged.
        const int d = int(c.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive));
        if (d >= 0) c[d] = QLatin1Char('B');
        const quarv::DbLogin login = quarv::DbLogin::fromSettings();
        quarv::db::ConnectionParams p;
        p.database = CaminhoDB(c) + fileName;
        p.user = login.user;
        p.password = login.password;
        p.role = login.role;
        // A connection of its own, so the trial leaves the program's other connections alone.
        quarv::db::Connection conexao(p);
        conexao.open();
        conexao.close();
        return true;
    } catch (const quarv::db::DbError& e) {
        if (motivo) *motivo = e.message();
    } catch (const quarv::AppError& e) {
        if (motivo) *motivo = e.message();
    } catch (const std::exception& e) {
        if (motivo) *motivo = QString::fromUtf8(e.what());
    } catch (...) {
        if (motivo) *motivo = QStringLiteral("erro desconhecido");
    }
    return false;
}

quarv::DbLogin quarv::DbLogin::fromSettings() {
    DbLogin l;
    const IniFile ini(caminhoKwenIni());
    // qEnvironmentVariable gives an empty text for an unset variable, so a variable set to nothing
    // also falls through to the INI file, and for the user to the built-in default.
    l.user = qEnvironmentVariable("QUARV_DB_USUARIO");
    if (l.user.isEmpty())
        l.user = ini.readString(QStringLiteral("QUARV"), QStringLiteral("DB_USUARIO"), QStringLiteral("VNXKWEN8"));
    l.password = qEnvironmentVariable("QUARV_DB_SENHA");
    l.role = qEnvironmentVariable("QUARV_DB_PAPEL");
    if (l.role.isEmpty())
        l.role = ini.readString(QStringLiteral("QUARV"), QStringLiteral("DB_PAPEL"));
    return l;
}
