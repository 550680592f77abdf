// The supplier's name reaches the ISI file in Windows-1252, at its columns,
// also when KWEN.INI was saved as UTF-8 by a text editor.

#include "app/inifile.h"
#include "generation/catalogo_2019.h"
#include "tests/layouts/baseleiautes.h"

#include <gtest/gtest.h>

TEST(FornecedorUtf8, RazaoSocialComAcentosNoIsiEmWindows1252) {
    BaseLeiautes base;
    const QString ini = base.demo().caminhos().arquivoIni;
    {
        // The demo's KWEN.INI (its supplier has accents) as an editor re-saves it: UTF-8, no byte order mark.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = quarv::db::fromCp1252(f.readAll());
        f.close();
        ASSERT_TRUE(texto.contains(QString::fromUtf8("RAZAO_SOCIAL=KWEN Sistemas de Gestão Pública Ltda")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    ASSERT_EQ(quarv::IniFile(ini).encoding(), quarv::IniFile::Encoding::Utf8);

    quarv::gen::escreverISI(base.gerador(QStringLiteral("1"), 5));
    QFile isi(base.saida() + QStringLiteral("ISI0519.txt"));
    ASSERT_TRUE(isi.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = isi.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    const QByteArray registro = linhas.value(0);
    // "10", the supplier's CNPJ (14) and kind (1), then its name in 100 columns.
    EXPECT_EQ(registro.mid(0, 17), QByteArray("10416273850001092"));
    EXPECT_EQ(registro.mid(17, 100),
              QByteArray("KWEN Sistemas de Gest\xE3o P\xFA" "blica Ltda").leftJustified(100, ' '));
    // The city, after the address (50) and the district (20), in its 20 columns.
    EXPECT_EQ(registro.mid(187, 20), QByteArray("Goi\xE2nia").leftJustified(20, ' '));
    // One byte per character: the record keeps the trailer's width.
    EXPECT_EQ(registro.size(), linhas.value(1).size());
}
