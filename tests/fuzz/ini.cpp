// The suite's INI reader (KWEN.INI, QUARVPARAMS.ini): any bytes are read, in
// Windows-1252 or UTF-8. Checked beyond "no crash":
//   - saving a file nobody changed writes back the very bytes that were read;
//   - a refused write (a value the file's encoding cannot hold) changes nothing;
//   - after one key's value is written, a new read of the saved file gives
//     that value, the same encoding, and every other key its old value.

#include "app/inifile.h"
#include "tests/fuzz/comum.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>

using quarv::IniFile;
using quarv::fuzz::Leitor;

namespace {

QString caminho()
{
    static QTemporaryDir pasta;
    return pasta.filePath(QStringLiteral("KWEN.INI"));
}

void gravar(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

// Every (section, key) the reader sees, with its value (first occurrence counts).
struct Valor {
    QString secao, chave, valor;
};
std::vector<Valor> valores(const IniFile& ini)
{
    std::vector<Valor> out;
    for (const QString& s : ini.sections())
        for (const QString& k : ini.keys(s))
            out.push_back({s, k, ini.readString(s, k)});
    return out;
}

bool utf8ForaDoAscii(const QByteArray& bytes)
{
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && uchar(c) < 0x80;
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)d.decode(bytes);
    return !ascii && !d.hasError();
}

// A value as the module writes one: no blanks at its ends, no quotes around
// it, no line break (each of those is read back otherwise, as Windows does).
QString valorNovo(Leitor& l)
{
    static const char16_t kLetras[] = u"AZaz09_./\\:-,;=#[]éÇãõ€ŠœŸ\u00A0\u0101\u4E2D";
    constexpr int n = int(sizeof kLetras / sizeof kLetras[0]) - 1;
    QString v = QStringLiteral("v");
    const int tamanho = l.ate(12);
    for (int i = 0; i < tamanho; ++i)
        v += QChar(kLetras[l.ate(n)]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    // The first bytes choose the edit; the rest is the file.
    Leitor l(dados, tamanho);
    const int qualSecao = l.byte();
    const int qualChave = l.byte();
    const bool chaveNova = l.byte() & 1;
    Leitor lv(dados, std::min<std::size_t>(tamanho, 16));
    const QString valor = valorNovo(lv);
    const QByteArray arquivo = l.tudo();
    const QString p = caminho();
    gravar(p, arquivo);

    IniFile ini(p);
    QUARV_FUZZ_EXIGE(ini.loaded(), p);
    const auto antes = valores(ini);
    for (const Valor& v : antes) {
        QUARV_FUZZ_EXIGE(ini.valueExists(v.secao, v.chave), v.secao + "/" + v.chave);
        ini.readInteger(v.secao, v.chave, 7);
    }

    // Nothing changed: the same bytes.
    QUARV_FUZZ_EXIGE(ini.save(), p);
    QUARV_FUZZ_EXIGE(ler(p) == arquivo, QString::fromLatin1(arquivo.toHex()));

    // One key written.
    const QStringList secoes = ini.sections();
    const QString secao = secoes.isEmpty() || qualSecao == 255 ? QStringLiteral("QUARV") : secoes.at(qualSecao % secoes.size());
    const QStringList chaves = ini.keys(secao);
    const QString chave = chaves.isEmpty() || chaveNova ? QStringLiteral("NOVA_CHAVE") : chaves.at(qualChave % chaves.size());
    if (!ini.canHold(secao) || !ini.canHold(chave))
        return 0;
    const auto codificacao = ini.encoding();
    if (!ini.writeString(secao, chave, valor)) {
        QUARV_FUZZ_EXIGE(!ini.canHold(valor), valor);
        QUARV_FUZZ_EXIGE(ini.save() && ler(p) == arquivo, "escrita recusada mudou o arquivo");
        return 0;
    }
    QUARV_FUZZ_EXIGE(ini.canHold(valor), valor);
    QUARV_FUZZ_EXIGE(ini.readString(secao, chave) == valor, valor);
    QUARV_FUZZ_EXIGE(ini.save(), p);

    // A Windows-1252 file whose bytes, after the write, happen to form UTF-8
    // ("Ç€" is C7 80) is read as UTF-8 next time: the rule that tells the two
    // apart cannot see the difference, so nothing more is checked then.
    const QByteArray salvo = ler(p);
    if (codificacao == IniFile::Encoding::Windows1252 && utf8ForaDoAscii(salvo))
        return 0;
    IniFile relido(p);
    // A UTF-8 file (without its mark) whose only letters beyond ASCII were in
    // the value replaced is plain ASCII now, which is read as Windows-1252.
    const bool ascii = std::all_of(salvo.cbegin(), salvo.cend(), [](char c) { return uchar(c) < 0x80; });
    const auto esperada = codificacao == IniFile::Encoding::Utf8 && ascii ? IniFile::Encoding::Windows1252 : codificacao;
    QUARV_FUZZ_EXIGE(relido.encoding() == esperada, QString::fromLatin1(salvo.toHex()));
    QUARV_FUZZ_EXIGE(relido.readString(secao, chave) == valor,
                     secao + "/" + chave + " = " + relido.readString(secao, chave) + " em vez de " + valor);
    for (const Valor& v : antes) {
        if (v.secao.compare(secao, Qt::CaseInsensitive) == 0 && v.chave.compare(chave, Qt::CaseInsensitive) == 0)
            continue;
        QUARV_FUZZ_EXIGE(relido.readString(v.secao, v.chave) == v.valor,
                         v.secao + "/" + v.chave + ": " + relido.readString(v.secao, v.chave) + " em vez de " + v.valor);
    }
    return 0;
}
