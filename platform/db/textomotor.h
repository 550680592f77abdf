#pragma once
// Texts the engine sends, turned into QString in one place: the messages of
// its status vectors (errors, and the exceptions that triggers and procedures
// raise, whose texts are the suite's own, in Portuguese) and the names of
// columns. Their bytes are in the connection's character set (WIN1252 on the
// suite's databases). The exception is what the machine itself says inside a
// message (the text of an operating-system error, in the language of the
// user's locale, which is UTF-8): bytes that are valid UTF-8 are read as
// UTF-8, which is also the same text for plain ASCII. A WIN1252 text is
// almost never valid UTF-8: that takes a capital accented letter followed by
// a symbol such as "º" or "”" ("Ãº").

#include <QByteArrayView>
#include <QString>

namespace Firebird {
class IStatus;
}

namespace quarv::db {

// The text of `bytes` from the engine on a connection of character set
// `charset` ("WIN1252", "UTF8", ...).
QString textoDoMotor(QByteArrayView bytes, const QString& charset);

// The engine's message of a status vector, every line of it ("\n" between
// them), decoded as textoDoMotor does.
QString mensagemDoMotor(Firebird::IStatus* status, const QString& charset);

}  // namespace quarv::db
