#pragma once
// A line edit for a file name with a "..." button that opens the file dialog,
// as the certificate windows use it.

#include <QString>

class QLineEdit;
class QWidget;

namespace quarv::colare {

// The row's widget; `edit` receives its line edit, named `nome` (the button is
// `nome` + "Procurar").
QWidget* campoArquivo(QWidget* pai, QLineEdit*& edit, const char* nome, const QString& filtro);

}  // namespace quarv::colare
