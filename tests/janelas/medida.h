#pragma once
// What the window tests measure, and the main window they start from: the
// module's main window on a copy of the demo database, maximised on the
// screen of 1024×768, with every subsystem's windows registered.

#include "app/dmsessao.h"
#include "app/inifile.h"
#include "app/pastassuite.h"
#include "app/tdm.h"
#include "app/ui/registroformularios.h"
#include "colare/ui/frmprincipalcolare.h"
#include "generation/ui/janelasgeracao.h"
#include "programa/frmprincipalrevorur.h"
#include "registrations/ui/frmconfig.h"
#include "registrations/ui/janelasregistros.h"
#include "reports/ui/uanexosgo.h"
#include "tests/shell/gravadorui.h"
#include "tests/support/demodb_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace janelas_teste {

inline const QSize kTela(1024, 768);

// What a window looked like while open.
struct Vista {
    bool aberta = false;
    QSize moldura;            // the frame on screen
    QRect quadro;             // the frame's place on screen (top-level windows)
    QSize espaco;             // the room it had
    QStringList cortados;     // captions shown shorter than their text
    bool fechouComEsc = false;
};

inline void salvarCaptura(QWidget* w, const char* nome)
{
    const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(pasta));
    w->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome) + QStringLiteral(".png")));
}

// Labels and buttons narrower than their text (a caption that does not wrap).
inline QStringList captionsCortados(QWidget* janela)
{
    QStringList r;
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(janela) || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        const int largura = l->contentsRect().width() - 2 * std::max(0, l->margin());
        QString texto = l->text();
        if (l->buddy()) {
            // A label with a buddy shows its mnemonic underlined, without the "&".
            texto.replace(QLatin1String("&&"), QLatin1String("\x01"));
            texto.remove(u'&');
            texto.replace(u'\x01', u'&');
        }
        for (const QString& linha : texto.split(u'\n'))
            if (l->fontMetrics().horizontalAdvance(linha) > largura + 1)
                r << l->text();
    }
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(janela) || b->text().isEmpty())
            continue;
        QString texto = b->text();
        texto.remove(u'&');
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (b->fontMetrics().horizontalAdvance(texto) + icone > b->width())
            r << b->text();
    }
    return r;
}

inline void apertarEsc(QWidget* janela)
{
    QWidget* foco = janela->focusWidget();
    QTest::keyClick(foco ? foco : janela, Qt::Key_Escape);
}

// The main window, maximised on the screen as the program shows it, in
// developer mode (the user comes from KWEN.INI beside the program).
template <class Caso>
class ComPrincipal : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite()
    {
        registrarJanelasGeracao();
        registrarJanelasConfiguracao();
        registrarJanelasRegistros();
        registrarJanelasAnexos();
        registrarJanelasColare();
    }
    static void TearDownTestSuite() { TRegistroFormularios::limpar(); }

    void SetUp() override
    {
        m_demo = std::make_unique<quarv::test::DemoDb>();
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        definirPastaExecutavel(m_exe.path());
        quarv::IniFile ini(m_exe.filePath(QStringLiteral("KWEN.INI")));
        ini.writeString(QStringLiteral("LOGIN"), QStringLiteral("login"), QStringLiteral("@representante"));
        ASSERT_TRUE(ini.save());
        OpcoesPrincipal o;
        o.modoDesenvolvimento = true;
        o.handoff = quarv::handoff::Configuracao::padrao();
        o.handoff.nomeServidor = QStringLiteral("quarv-teste-ninguem");
        m_principal = std::make_unique<TFrmPrincipalREVORUR>(o);
        ASSERT_TRUE(m_principal->FormCreate()) << m_ui.textos().toStdString();
        m_principal->show();
        m_principal->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        m_tamanhoPrincipal = m_principal->size();
        m_principal->atualizarBotoes();
        QApplication::setActiveWindow(m_principal.get());
    }
    void TearDown() override
    {
        m_principal.reset();
        TDMSessao::destruir();
        DM = nullptr;
        m_dm.reset();
        definirPastaExecutavel(QString());
    }

    GravadorUi m_ui;
    std::unique_ptr<quarv::test::DemoDb> m_demo;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_exe;
    std::unique_ptr<TFrmPrincipalREVORUR> m_principal;
    QSize m_tamanhoPrincipal;
};

}  // namespace janelas_teste
