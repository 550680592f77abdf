/*
 * Checks an INI reader and writer, down to the exact bytes on disk. Tests work in a temporary
 * directory: they load a file through the constructor, read or change values and, where they save,
 * compare the whole file. Loading settles the encoding from the content, and that choice affects
 * how values are read, which ones writeString() accepts and which bytes save() produces. Two
 * parameterised suites cover encodings and the preservation of untouched lines; their tables hold
 * the input file next to the file expected after a write.
 */
#include "tests/app/printqstring.h"
#include "app/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quarv::IniFile;

namespace {

// The local QFile closes when the function returns, which flushes the bytes before the caller
// opens the path. There is no Text flag, so line ends stay as given.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Also without the Text flag, which would turn CR LF into LF and hide differences in line ends.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The suite's INI file as it comes from Windows: CR LF, WIN1252, mixed case.
const QByteArray kKwenIni =
    "; comment line\r\n"
    "[KWEN]\r\n"
    "Ano=2019\r\n"
    "  Servidor =  srv01  \r\n"
    "Caminho_Base_Dados=C:\\KWEN_8\\Dados\\\r\n"
    "Lista=a,b,c\r\n"
    "Inline=valor ; not a comment\r\n"
    "Quoted=\"C:\\Program Files\\\"\r\n"
    "Cidade=S\xe3o Jo\xe3o\r\n"
    "ano=1999\r\n"
    "Numero=42\r\n"
    "Hexa=0x1F\r\n"
    "Ruim=12a\r\n"
    "SemValor=\r\n"
    "\r\n"
    "[Login]\r\n"
    "login=@admin\r\n"
    "[kwen]\r\n"
    "Extra=second section with the same name is not read\r\n";

}  // namespace

// One file holds the awkward cases: a key and a section repeated in other case, blanks, quotes,
// backslashes and a semicolon in a value. The table passes "dflt" as default throughout, so a row
// shows whether the key was found: an empty value comes back empty, a missing key as "dflt".
TEST(IniFile, ReadsLikeTheWindowsProfileFunctions) {
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, "KWEN.INI", kKwenIni));
    // Stops here if the file was not read, since the rows below would then fail with defaults and
    // hide the cause.
    ASSERT_TRUE(ini.loaded());

    struct Case {
        const char* name;
        QString section, key, expected;
    } cases[] = {
        {"exact", "KWEN", "Ano", "2019"},
        {"section and key in other case", "kwen", "ANO", "2019"},
        {"first occurrence of a repeated key wins", "Kwen", "ano", "2019"},
        {"blanks around key and value dropped", "KWEN", "servidor", "srv01"},
        {"backslashes are literal", "KWEN", "Caminho_Base_Dados", "C:\\KWEN_8\\Dados\\"},
        {"commas are literal", "KWEN", "Lista", "a,b,c"},
        {"semicolon inside a value is literal", "KWEN", "Inline", "valor ; not a comment"},
        {"surrounding quotes dropped", "KWEN", "Quoted", "C:\\Program Files\\"},
        {"WIN1252 text", "KWEN", "Cidade", QString::fromUtf8("São João")},
        {"empty value is empty, not the default", "KWEN", "SemValor", ""},
        {"other section", "LOGIN", "LOGIN", "@admin"},
        {"missing key gives the default", "KWEN", "Nada", "dflt"},
        {"missing section gives the default", "OUTRA", "Ano", "dflt"},
        {"first of two sections with the same name", "KWEN", "Extra", "dflt"},
        {"comment line is no key", "KWEN", "; comment line", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "dflt"), c.expected) << c.name;

    EXPECT_EQ(ini.readInteger("KWEN", "Numero", -1), 42);
    // The 0x prefix is read as hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.readInteger("KWEN", "Hexa", -1), 31);
    // Not 12: a value that is not a number as a whole gives the default.
    EXPECT_EQ(ini.readInteger("KWEN", "Ruim", -1), -1);
    // An empty value is no number, so the default applies here, although readString() returns the
    // same value as empty.
    EXPECT_EQ(ini.readInteger("KWEN", "SemValor", 7), 7);
    EXPECT_EQ(ini.readInteger("KWEN", "Nada", 7), 7);

    EXPECT_TRUE(ini.sectionExists("login"));
    EXPECT_FALSE(ini.sectionExists("QUARV"));
    EXPECT_TRUE(ini.valueExists("KWEN", "SEMVALOR"));
    EXPECT_FALSE(ini.valueExists("KWEN", "Nada"));
    // The second [kwen] is not listed, and the names keep the spelling of the file.
    EXPECT_EQ(ini.sections(), (QStringList{"KWEN", "Login"}));
}

TEST(IniFile, MissingFileGivesDefaultsAndSaveCreatesIt) {
    QTemporaryDir dir;
    // The directory sub does not exist yet either, so save() has to create it along with the file.
    const QString path = dir.filePath("sub/QUARVPARAMS.ini");
    IniFile ini(path);
    // A missing file is no error: the object stays usable and answers with the defaults until
    // something is written.
    EXPECT_FALSE(ini.loaded());
    EXPECT_EQ(ini.readString("QUARV", "Mes", "01"), "01");
    EXPECT_EQ(ini.readInteger("QUARV", "Tipo", 3), 3);

    ini.writeString("QUARV", "Caminho", "C:\\Saida\\");
    ini.writeInteger("QUARV", "Mes", 5);
    ini.writeString("QUARV", "Nome", QString::fromUtf8("Câmara"));
    ASSERT_TRUE(ini.save());
    // A new file gets CR LF and Windows-1252, where the accented letter of the name is the single
    // byte E2. Keys stand in the order they were written, and no blank line precedes the first
    // section.
    EXPECT_EQ(readAll(path), QByteArray("[QUARV]\r\nCaminho=C:\\Saida\\\r\nMes=5\r\nNome=C\xe2mara\r\n"));

    const IniFile again(path);
    EXPECT_EQ(again.readString("quarv", "caminho"), "C:\\Saida\\");
    EXPECT_EQ(again.readInteger("QUARV", "MES"), 5);
    EXPECT_EQ(again.readString("QUARV", "Nome"), QString::fromUtf8("Câmara"));
}

TEST(IniFile, WritingKeepsTheRestOfTheFile) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.ini",
                                   "; keep me\r\n[A]\r\nx=1\r\nY = 2\r\n\r\n[B]\r\nz=3\r\n");
    IniFile ini(path);
    ini.writeString("a", "y", "20");        // replaced in place, key spelling kept
    ini.writeString("A", "novo", "n");      // added at the end of its section
    ini.writeString("C", "w", "line1\nline2");  // new section; no line break in the file
    ini.deleteKey("B", "Z");
    ASSERT_TRUE(ini.save());
    // "Y = 2" loses its blanks on being rewritten, novo goes before the blank line that closes
    // [A], [B] stays although it has no key left, and a blank line is put ahead of the new [C].
    EXPECT_EQ(readAll(path), QByteArray("; keep me\r\n[A]\r\nx=1\r\nY=20\r\nnovo=n\r\n\r\n[B]\r\n\r\n[C]\r\nw=line1 line2\r\n"));

    ini.eraseSection("b");
    EXPECT_FALSE(ini.sectionExists("B"));
    // Keys come back in file order with the file's spelling, the added one last.
    EXPECT_EQ(ini.keys("A"), (QStringList{"x", "Y", "novo"}));
}

TEST(IniFile, LoneLineFeedsAndUtf8MarkAreRead) {
    QTemporaryDir dir;
    const IniFile lf(writeFile(dir, "lf.ini", "[S]\nk=v\n"));
    EXPECT_EQ(lf.readString("S", "k"), "v");
    // The three mark bytes must not count as part of the first line, or [S] would not be
    // recognised as a section.
    const IniFile utf8(writeFile(dir, "u.ini", "\xEF\xBB\xBF[S]\r\nk=S\xC3\xA3o\r\n"));
    EXPECT_EQ(utf8.readString("S", "k"), QString::fromUtf8("São"));
}

namespace {

struct CasoCodificacao {
    // Also becomes part of the test's name, so it may hold letters, digits and underscores alone.
    const char* nome;
    QByteArray arquivo;          // the file as an editor left it
    IniFile::Encoding codificacao;
    QString lido;                // [S] k
    QString gravar;              // written to [S] novo
    // Expected result of writeString(): false when the file's encoding has no character for part
    // of the value.
    bool aceito;
    QByteArray salvo;            // the file after save()
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the type. Failures then show the row's name instead of a dump of its bytes.
void PrintTo(const CasoCodificacao& c, std::ostream* os) { *os << c.nome; }

class IniCodificacao : public ::testing::TestWithParam<CasoCodificacao> {};

}  // namespace

TEST_P(IniCodificacao, LidoEGravadoNaCodificacaoDoArquivo) {
    const CasoCodificacao& c = GetParam();
    QTemporaryDir dir;
    const QString path = writeFile(dir, "KWEN.INI", c.arquivo);
    IniFile ini(path);
    EXPECT_EQ(ini.encoding(), c.codificacao);
    EXPECT_EQ(ini.readString("S", "k"), c.lido);
    EXPECT_EQ(ini.writeString("S", "novo", c.gravar), c.aceito);
    // A refused write must leave no trace: no key in memory, and a save() below that still
    // succeeds and reproduces the input bytes. The message has to name the encoding and the file.
    if (!c.aceito) {
        EXPECT_FALSE(ini.valueExists("S", "novo"));
        const QString msg = ini.refusedMessage("novo", c.gravar);
        EXPECT_TRUE(msg.contains("Windows-1252") && msg.contains(path)) << msg.toStdString();
    }
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(path), c.salvo);
    // '?' is the usual substitute for a character an encoding lacks. No row contains one, so
    // finding it would mean that saving damaged a value.
    EXPECT_FALSE(readAll(path).contains('?'));
}

// A mark gives Utf8Bom. Without one, accented text that is valid UTF-8 throughout gives Utf8,
// while one bad sequence makes the whole file Windows-1252, as does plain ASCII. The same euro
// sign is therefore saved as E2 82 AC in one row and as 80 in another. Some literals are split, as
// before "blica", because b and d are hexadecimal digits and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    IniFile, IniCodificacao,
    ::testing::Values(
        CasoCodificacao{"utf8_de_editor", "[S]\nk=Gest\xC3\xA3o P\xC3\xBA" "blica\n", IniFile::Encoding::Utf8,
                        QString::fromUtf8("Gestão Pública"), QString::fromUtf8("Łódź €"), true,
                        "[S]\nk=Gest\xC3\xA3o P\xC3\xBA" "blica\nnovo=\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC\n"},
        CasoCodificacao{"utf8_com_marca", "\xEF\xBB\xBF[S]\r\nk=S\xC3\xA3o\r\n", IniFile::Encoding::Utf8Bom,
                        QString::fromUtf8("São"), QString::fromUtf8("Ação"), true,
                        "\xEF\xBB\xBF[S]\r\nk=S\xC3\xA3o\r\nnovo=A\xC3\xA7\xC3\xA3o\r\n"},
        CasoCodificacao{"windows1252", "[S]\r\nk=Gest\xE3o\r\n", IniFile::Encoding::Windows1252,
                        QString::fromUtf8("Gestão"), QString::fromUtf8("Ação €"), true,
                        "[S]\r\nk=Gest\xE3o\r\nnovo=A\xE7\xE3o \x80\r\n"},
        // Bytes that happen to form UTF-8 sequences, followed by one that does not.
        CasoCodificacao{"windows1252_parecido_com_utf8", "[S]\r\nk=\xC3\xA3 e \xE3\r\n",
                        IniFile::Encoding::Windows1252, QString::fromUtf8("Ã£ e ã"), QStringLiteral("x"), true,
                        "[S]\r\nk=\xC3\xA3 e \xE3\r\nnovo=x\r\n"},
        CasoCodificacao{"somente_ascii", "[S]\r\nk=v\r\n", IniFile::Encoding::Windows1252, QStringLiteral("v"),
                        QString::fromUtf8("Goiânia"), true, "[S]\r\nk=v\r\nnovo=Goi\xE2nia\r\n"},
        CasoCodificacao{"valor_fora_do_windows1252_recusado", "[S]\r\nk=Gest\xE3o\r\n",
                        IniFile::Encoding::Windows1252, QString::fromUtf8("Gestão"), QString::fromUtf8("Łódź"), false,
                        "[S]\r\nk=Gest\xE3o\r\n"}),
    [](const ::testing::TestParamInfo<CasoCodificacao>& i) { return std::string(i.param.nome); });

namespace {

// A file as some editor or tool left it, and the file after [Q] K=V is written.
struct CasoIda {
    const char* nome;
    QByteArray arquivo;
    // Differs from arquivo by the written key alone, plus what it needs around it: a section
    // header, a blank line, or an end for an unfinished last line.
    QByteArray depois;
};

void PrintTo(const CasoIda& c, std::ostream* os) { *os << c.nome; }

class IniIdaEVolta : public ::testing::TestWithParam<CasoIda> {};

}  // namespace

// Saving keeps every byte of the lines nobody changed: their line ends, bytes
// the encoding has no character for, a last line without line end.
TEST_P(IniIdaEVolta, LinhasNaoAlteradasVoltamByteAByte) {
    const CasoIda& c = GetParam();
    QTemporaryDir dir;
    const QString semMudanca = writeFile(dir, "a.ini", c.arquivo);
    // Loads and saves with no change in between; the result must equal the input even where its
    // bytes have no character.
    ASSERT_TRUE(IniFile(semMudanca).save());
    EXPECT_EQ(readAll(semMudanca), c.arquivo);

    const QString comMudanca = writeFile(dir, "b.ini", c.arquivo);
    IniFile ini(comMudanca);
    ASSERT_TRUE(ini.writeString("Q", "K", "V"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(comMudanca), c.depois);
    // A fresh load proves that the new line is not just present but read back as a key, whatever
    // line ends the file uses.
    EXPECT_EQ(IniFile(comMudanca).readString("Q", "K"), "V");
}

// A new section follows a blank line, except in an empty file, and takes over the file's line end:
// LF, CR or CR LF; the mixed file gets CR LF. A last line without an end receives one first, so
// the new text does not join it. The binary row states its lengths because the 00 byte would end
// the string: 5 + 2 + 5 + 2 = 14 bytes, then 12 more for the blank line and [Q].
INSTANTIATE_TEST_SUITE_P(
    IniFile, IniIdaEVolta,
    ::testing::Values(
        CasoIda{"windows1252_bytes_sem_caractere", "[S]\r\nk=\x81\x8D\x8F\x90\x9D\x80\r\n",
                "[S]\r\nk=\x81\x8D\x8F\x90\x9D\x80\r\n\r\n[Q]\r\nK=V\r\n"},
        CasoIda{"marca_utf8_com_acento_windows1252", "\xEF\xBB\xBF[S]\r\nCidade=Goi\xE2nia\r\nk=S\xC3\xA3o\r\n",
                "\xEF\xBB\xBF[S]\r\nCidade=Goi\xE2nia\r\nk=S\xC3\xA3o\r\n\r\n[Q]\r\nK=V\r\n"},
        CasoIda{"somente_lf", "[S]\nk=v\n", "[S]\nk=v\n\n[Q]\nK=V\n"},
        CasoIda{"somente_cr", "[S]\rk=v\r", "[S]\rk=v\r\r[Q]\rK=V\r"},
        CasoIda{"finais_misturados", "[S]\r\nk=v\na=b\rc=d\r\n", "[S]\r\nk=v\na=b\rc=d\r\n\r\n[Q]\r\nK=V\r\n"},
        CasoIda{"ultima_linha_sem_fim", "[S]\r\nk=v", "[S]\r\nk=v\r\n\r\n[Q]\r\nK=V\r\n"},
        CasoIda{"bytes_binarios", QByteArray("[S]\r\nk=\x00\x01\xFF\xFE\x7F\r\n", 14),
                QByteArray("[S]\r\nk=\x00\x01\xFF\xFE\x7F\r\n\r\n[Q]\r\nK=V\r\n", 26)},
        CasoIda{"vazio", "", "[Q]\r\nK=V\r\n"},
        CasoIda{"brancos_tabs_e_comentario", "  [S]  \r\n\tk =  v  \r\n; coment\xE1rio\x8F\r\n\r\n",
                "  [S]  \r\n\tk =  v  \r\n; coment\xE1rio\x8F\r\n\r\n[Q]\r\nK=V\r\n"},
        CasoIda{"secao_existente_no_meio", "[Q]\nA=1\n\n[S]\nk=\x81\n", "[Q]\nA=1\nK=V\n\n[S]\nk=\x81\n"},
        CasoIda{"chave_trocada_no_lugar", "[Q]\r\nK=antigo\r\nz=\x90\x9D\r\n", "[Q]\r\nK=V\r\nz=\x90\x9D\r\n"}),
    [](const ::testing::TestParamInfo<CasoIda>& i) { return std::string(i.param.nome); });

TEST(IniFile, BytesSemCaractereEAcentoForaDoUtf8SaoLidos) {
    QTemporaryDir dir;
    const IniFile w(writeFile(dir, "w.ini", "[S]\r\nk=\x81\x8D\x8F\x90\x9D\x80\r\n"));
    // Five of these bytes have no Windows-1252 character and come back as the code point of the
    // same number, 81 as U+0081, so they stay distinct; 80 is the euro sign.
    EXPECT_EQ(w.readString("S", "k"), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u20AC"));
    const IniFile u(writeFile(dir, "u.ini", "\xEF\xBB\xBF[S]\r\nCidade=Goi\xE2nia\r\nk=S\xC3\xA3o\r\n"));
    EXPECT_EQ(u.encoding(), IniFile::Encoding::Utf8Bom);
    // E2 followed by 'n' is no UTF-8 sequence, so it is read as its Windows-1252 character. The
    // mark still decides encoding(), and the valid C3 A3 on the next line is still read as UTF-8.
    EXPECT_EQ(u.readString("S", "Cidade"), QString::fromUtf8("Goiânia"));
    EXPECT_EQ(u.readString("S", "k"), QString::fromUtf8("São"));
}
