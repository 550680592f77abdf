/*
 * Lays out the demo folder tree and writes its configuration file. caminhosBaseDemo derives the
 * paths as text, without creating anything; the Result it returns is then handed to criarPastas,
 * which makes the folders, and to escreverKwenIni, which writes the settings. The folders must
 * exist before a file is written into them, since gravarArquivo creates none. Failures to make a
 * folder or write a file surface as std::runtime_error.
 */
#include "db/pastas.h"

#include "platform/db/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace quarv::demodb {

namespace {

// Adds the slash only where it is missing: cleanPath strips a trailing one, except for the root
// "/", which would otherwise become "//".
QString comBarra(QString p)
{
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

}  // namespace

Result caminhosBaseDemo(const QString& pasta, int exercicio)
{
    Result r;
    // For "/tmp/demo" and 2018, base is "/tmp/demo/" and the main database becomes
    // "/tmp/demo/KWEN_8/ARQ2018/KWEN2018.FDB". Folder paths keep their trailing slash because the
    // file names are appended directly.
    const QString base = comBarra(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath()));
    const QString ano = QString::number(exercicio);
    r.raiz = base + QStringLiteral("KWEN_8/");
    r.arquivoIni = r.raiz + QStringLiteral("KWEN.INI");
    r.pastaExercicio = r.raiz + QStringLiteral("ARQ") + ano + u'/';
    r.bancoPrincipal = r.pastaExercicio + QStringLiteral("KWEN") + ano + QStringLiteral(".FDB");
    r.pastaTabdef = r.raiz + QStringLiteral("TABDEF/");
    r.bancoReferencia = r.pastaTabdef + QStringLiteral("TCE_PCASP.FDB");
    r.arquivoMunicipios = r.pastaTabdef + QStringLiteral("GO_MUNICIPIO_ORGAO.XML");
    return r;
}

void criarPastas(const Result& caminhos)
{
    // mkpath also creates missing parents and succeeds on a folder that already exists, so a
    // repeated run passes. If a later folder fails, the earlier ones remain.
    for (const QString& p : {caminhos.raiz, caminhos.pastaExercicio, caminhos.pastaTabdef})
        if (!QDir().mkpath(p))
            throw std::runtime_error(QStringLiteral("Não é possível criar o diretório: %1").arg(p).toStdString());
}

void gravarArquivo(const QString& caminho, const QByteArray& conteudo)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
}

void escreverKwenIni(const Result& caminhos, int exercicio, const AcessoServidor& acesso)
{
    QString banco;
    const QString servidor = acesso.servidor.trimmed();
    if (servidor.isEmpty()) {
        banco = QStringLiteral("Servidor=\r\nCaminho_Base_Dados=%1\r\n").arg(caminhos.raiz);
    } else {
        // The KWEN_8 folder as the server sees it: DIR replaced by its path on the server.
        QString noServidor = caminhos.raiz;
        // With a blank server folder the local path is kept. Otherwise "/srv/demo/" is cleaned to
        // "/srv/demo" and becomes "/srv/demo/KWEN_8/".
        if (!acesso.pastaNoServidor.trimmed().isEmpty())
            noServidor = comBarra(QDir::cleanPath(acesso.pastaNoServidor.trimmed())) + QStringLiteral("KWEN_8/");
        banco = QStringLiteral("Servidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                    .arg(servidor, noServidor, caminhos.raiz);
    }
    // The year is filled in before the database block, so a percent sign followed by a digit in a
    // path is not taken for a placeholder by a later arg call.
    const QString texto = QStringLiteral(
                              "[KWEN]\r\n"
                              "Ano=%1\r\n"
                              "%2"
                              "DLL=\r\n"
                              "TERMINAL_SERVICES=N\r\n"
                              // The (fictional) supplier of the accounting software, written by ISI.
                              "\r\n"
                              "[FORNECEDOR]\r\n"
                              "CNPJ=41.627.385/0001-09\r\n"
                              "RAZAO_SOCIAL=KWEN Sistemas de Gestão Pública Ltda\r\n"
                              "ENDERECO=Avenida T-63, 1250\r\n"
                              "BAIRRO=Setor Bueno\r\n"
                              "CIDADE=Goiânia\r\n"
                              "UF=GO\r\n"
                              "CEP=74230100\r\n"
                              "FONE=6232410900\r\n"
                              "EMAIL=contato@kwen.example\r\n"
                              "CPF_RESPONSAVEL=52718364091\r\n"
                              "NOME_RESPONSAVEL=Rogério Antunes Valadares\r\n"
                              "EMAIL_RESPONSAVEL=rogerio.valadares@kwen.example\r\n"
                              "SISTEMA=KWEN Contabilidade Pública\r\n")
                              .arg(exercicio)
                              .arg(banco);
    gravarArquivo(caminhos.arquivoIni, db::toCp1252(texto));
}

}  // namespace quarv::demodb
