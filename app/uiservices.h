#pragma once
// What the non-window layers need of the user interface: message boxes, the
// preview of a report and ending the program. The shell installs the window
// implementation; tests install a recorder. Without one, messages go to stderr.

#include <QString>

namespace quarv {

namespace report {
struct LayoutDocument;
}

enum class MessageKind { Info, Warning, Error, Question };

class IUiServices {
public:
    virtual ~IUiServices() = default;
    virtual void showMessage(MessageKind kind, const QString& caption, const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool ask(const QString& caption, const QString& text) = 0;
    // Shows a laid-out report in the preview (print, save as PDF), modal.
    // Without windows the report cannot be shown: the default says so on
    // stderr.
    virtual void previewReport(const report::LayoutDocument& document);
    // Ends the program after the current message (the shell quits its event loop).
    virtual void terminate(int exitCode) = 0;
};

IUiServices& ui();
// Installs the implementation (not owned); nullptr restores the stderr default.
void setUiServices(IUiServices* services);

}  // namespace quarv
