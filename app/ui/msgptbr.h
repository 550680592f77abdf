#pragma once
// Brazilian Portuguese for every text that the widget toolkit itself shows
// (dialog buttons, key names in shortcuts, its own error texts). Installed
// once, before any window is created.

#include <QTranslator>

class QCoreApplication;

// The module's own table of the toolkit's texts; it takes precedence over the
// toolkit's Portuguese catalogue, which covers the rest when installed.
class TMsgPTBR : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

    static const QString SNewMsgDlgYes;     // "&Sim"
    static const QString SNewMsgDlgOK;      // "Ok"
    static const QString SNewMsgDlgCancel;  // "Cancelar"
    static const QString SNewMsgDlgNo;      // "&Não"
};

// Sets the Brazilian locale as default and installs the toolkit's Portuguese
// catalogue (when present) and the module's table.
void InstalarTextosPortugues(QCoreApplication& app);
