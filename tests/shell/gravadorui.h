/*
 * Installs itself as the global user interface services while it lives and clears them when
 * destroyed, so only one should exist at a time and it must outlive its callers. Messages and
 * questions are kept in call order, and each question gets the answer set beforehand in resposta.
 */
#pragma once
// Records what the non-window layers show and answers their questions.

#include "app/uiservices.h"

#include <QStringList>

struct GravadorUi final : quarv::IUiServices {
    struct Mensagem {
        quarv::MessageKind kind;
        QString caption;
        QString text;
    };
    std::vector<Mensagem> mensagens;
    QStringList perguntas;
    bool resposta = false;
    bool encerrado = false;
    int codigo = 0;

    GravadorUi() { quarv::setUiServices(this); }
    ~GravadorUi() override { quarv::setUiServices(nullptr); }

    void showMessage(quarv::MessageKind kind, const QString& caption, const QString& text) override
    {
        mensagens.push_back({kind, caption, text});
    }
    bool ask(const QString& caption, const QString& text) override
    {
        perguntas << caption + QStringLiteral(": ") + text;
        return resposta;
    }
    // Only takes note and returns, so code after the call still runs.
    void terminate(int exitCode) override
    {
        encerrado = true;
        codigo = exitCode;
    }
    QString textos() const
    {
        QStringList t;
        for (const auto& m : mensagens)
            t << m.text;
        return t.join(QStringLiteral(" | "));
    }
};
