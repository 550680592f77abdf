/*
 * Answers the toolkit's requests for its own texts from a fixed Portuguese table, looked up first
 * by context and then by the exact English source text. A miss at either level gives a null
 * string, which makes Qt ask the next installed translator, so texts absent from the table can
 * still come from Qt's own catalogue. InstalarTextosPortugues builds that chain and has to run
 * before windows ask for their texts.
 */
#include "app/ui/msgptbr.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>

// The & marks the mnemonic, so &Sim answers to Alt+S and &Não to Alt+N. The table copies these
// four constants, so they must be initialised before its first use.
const QString TMsgPTBR::SNewMsgDlgYes = QStringLiteral("&Sim");
const QString TMsgPTBR::SNewMsgDlgOK = QStringLiteral("Ok");
const QString TMsgPTBR::SNewMsgDlgCancel = QStringLiteral("Cancelar");
const QString TMsgPTBR::SNewMsgDlgNo = QStringLiteral("&Não");

namespace {

using Tabela = QHash<QString, QString>;

// Rows by context; the key is the toolkit's English text.
const QHash<QString, Tabela>& tabela()
{
    // Built once, on the first lookup, rather than while the program loads. Keys match character
    // for character, mnemonic included: under QPlatformTheme "&Yes" is found and plain "Yes" is
    // not.
    static const QHash<QString, Tabela> t = {
        {QStringLiteral("QPlatformTheme"),
         {
             {QStringLiteral("&Yes"), TMsgPTBR::SNewMsgDlgYes},
             {QStringLiteral("OK"), TMsgPTBR::SNewMsgDlgOK},
             {QStringLiteral("Cancel"), TMsgPTBR::SNewMsgDlgCancel},
             {QStringLiteral("&No"), TMsgPTBR::SNewMsgDlgNo},
             {QStringLiteral("Help"), QStringLiteral("&Ajuda")},
             {QStringLiteral("Abort"), QStringLiteral("&Abortar")},
             {QStringLiteral("Retry"), QStringLiteral("&Repetir")},
             {QStringLiteral("Ignore"), QStringLiteral("&Ignorar")},
             {QStringLiteral("N&o to All"), QStringLiteral("N&ão para Todos")},
             {QStringLiteral("Yes to &All"), QStringLiteral("Sim para &Todos")},
             {QStringLiteral("Close"), QStringLiteral("&Fechar")},
             {QStringLiteral("Open"), QStringLiteral("Abrir")},
             {QStringLiteral("Save"), QStringLiteral("Salvar")},
             {QStringLiteral("Save All"), QStringLiteral("Salvar Todos")},
             {QStringLiteral("Discard"), QStringLiteral("Descartar")},
             {QStringLiteral("Apply"), QStringLiteral("Aplicar")},
             {QStringLiteral("Reset"), QStringLiteral("Restaurar")},
             {QStringLiteral("Restore Defaults"), QStringLiteral("Restaurar Padrões")},
         }},
        {QStringLiteral("QShortcut"),
         {
             {QStringLiteral("Space"), QStringLiteral("Espaço")},
             {QStringLiteral("End"), QStringLiteral("Fim")},
             {QStringLiteral("Home"), QStringLiteral("Início")},
             {QStringLiteral("Left"), QStringLiteral("Esquerda")},
             {QStringLiteral("Up"), QStringLiteral("Cima")},
             {QStringLiteral("Right"), QStringLiteral("Direita")},
             {QStringLiteral("Down"), QStringLiteral("Baixo")},
             // These keep their English names.
             {QStringLiteral("Backspace"), QStringLiteral("BkSp")},
             {QStringLiteral("Tab"), QStringLiteral("Tab")},
             {QStringLiteral("Esc"), QStringLiteral("Esc")},
             {QStringLiteral("Enter"), QStringLiteral("Enter")},
             {QStringLiteral("Return"), QStringLiteral("Enter")},
             {QStringLiteral("PgUp"), QStringLiteral("PgUp")},
             {QStringLiteral("PgDown"), QStringLiteral("PgDn")},
             {QStringLiteral("Ins"), QStringLiteral("Ins")},
             {QStringLiteral("Del"), QStringLiteral("Del")},
             {QStringLiteral("Shift"), QStringLiteral("Shift")},
             {QStringLiteral("Ctrl"), QStringLiteral("Ctrl")},
             {QStringLiteral("Alt"), QStringLiteral("Alt")},
         }},
        {QStringLiteral("QMessageBox"),
         {
             {QStringLiteral("Show Details..."), QStringLiteral("Mostrar Detalhes...")},
             {QStringLiteral("Hide Details..."), QStringLiteral("Ocultar Detalhes...")},
         }},
        {QStringLiteral("QPrintDialog"),
         {
             {QStringLiteral("There is no default printer currently selected"),
              QStringLiteral("Nenhuma impressora padrão selecionada")},
         }},
        {QStringLiteral("QFileDialog"),
         {
             {QStringLiteral("Select Directory"), QStringLiteral("Selecione um diretório")},
             {QStringLiteral("All Files (*)"), QStringLiteral("Todos os arquivos (*)")},
         }},
    };
    return t;
}

}  // namespace

// The disambiguation and the plural count play no part in the lookup. For QShortcut, "Return"
// gives "Enter", while "F5" has no row and gives a null string, so the search passes on.
QString TMsgPTBR::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    const auto& t = tabela();
    const auto c = t.constFind(QLatin1String(context));
    // An unknown context must stop here, because the end iterator cannot be dereferenced.
    if (c == t.cend())
        return {};
    // value() gives a null QString for a missing key, which keeps the fall-through to the next
    // translator.
    return c->value(QString::fromUtf8(sourceText));
}

void InstalarTextosPortugues(QCoreApplication& app)
{
    // A QLocale built without arguments is Brazilian from here on, including the one that writes
    // the long date in TClockStatus.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* catalogo = new QTranslator(&app);
    // load() returns false when the catalogue cannot be found or read; the translator is then
    // freed at once instead of staying with the application until it ends.
    if (catalogo->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogo);
    else
        delete catalogo;
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(new TMsgPTBR(&app));
}
