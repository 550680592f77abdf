#pragma once
// What the generation window tests share: a Qt application on the offscreen
// platform, a recorder of the message boxes, a demo database copied for each
// test, and a way to wait for a run on the window's event loop.

#include "app/uiservices.h"
#include "generation/ui/tfrmgerasicom.h"
#include "platform/report/layoutdocument.h"
#include "tests/generation/basedemoteste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline QApplication* aplicacaoTeste() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "test_generation_ui";
    static char* argv[] = {nome, nullptr};
    return new QApplication(argc, argv);
}

// Records the boxes and the report previews instead of showing them; a hook
// sees each box as it is shown.
struct GravadorMensagens final : quarv::IUiServices {
    struct Mensagem {
        quarv::MessageKind tipo;
        QString texto;
    };
    std::vector<Mensagem> mensagens;
    std::vector<quarv::report::LayoutDocument> relatorios;
    std::function<void(const QString&)> aoMostrar;

    GravadorMensagens() { quarv::setUiServices(this); }
    ~GravadorMensagens() override { quarv::setUiServices(nullptr); }
    void showMessage(quarv::MessageKind tipo, const QString&, const QString& texto) override {
        mensagens.push_back({tipo, texto});
        if (aoMostrar)
            aoMostrar(texto);
    }
    bool ask(const QString&, const QString&) override { return false; }
    void previewReport(const quarv::report::LayoutDocument& doc) override { relatorios.push_back(doc); }
    void terminate(int) override {}

    QStringList textos() const {
        QStringList r;
        for (const auto& m : mensagens)
            r << m.texto;
        return r;
    }
    QString ultima() const { return mensagens.empty() ? QString() : mensagens.back().texto; }
};

// Runs the event loop until the condition holds or the time is up.
inline bool esperar(const std::function<bool()>& condicao, int ms = 180000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
    return true;
}

class JanelaGeracaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacaoTeste();
        base = std::make_unique<BaseDemoTeste>();
    }
    void TearDown() override {
        janela.reset();
        base.reset();
    }

    // A new window, shown (its entity list and remembered choices filled).
    TFrmGeraSicom& abrir() {
        janela = std::make_unique<TFrmGeraSicom>();
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        QCoreApplication::processEvents();
        return *janela;
    }

    // Confirms and waits for the end of the run (if one starts).
    void confirmarEEsperar() {
        janela->BtnOkClick();
        ASSERT_TRUE(esperar([this] { return !janela->emExecucao(); })) << "the run did not end";
    }

    std::unique_ptr<BaseDemoTeste> base;
    std::unique_ptr<TFrmGeraSicom> janela;
    GravadorMensagens ui;
};
