#pragma once
// Errors raised by the application's own routines (not the data layer's).
// message() is the Portuguese text shown to the user; what() is its UTF-8 form.

#include <QString>
#include <stdexcept>

namespace quarv {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A text that should be a number or a date and is not.
class ConversionError : public AppError {
public:
    using AppError::AppError;
    // "'<text>' não é um valor inteiro válido"
    static ConversionError integer(const QString& text);
};

// Strict integer reading (blanks around allowed); throws ConversionError.
int toIntOrThrow(const QString& text);

// A value (a setting, a path, an argument) as a message repeats it: its first
// 120 characters, "…" and its size when it is longer.
QString trechoDeMensagem(const QString& valor);

}  // namespace quarv
