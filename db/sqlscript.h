#pragma once
// Runs schema scripts written for the Firebird command-line tool: statements
// end with the current terminator (";" until a SET TERM changes it), which is
// ignored inside string literals, quoted names and comments. Tool commands
// that make no sense on an open connection (SET SQL DIALECT, SET NAMES,
// SET AUTODDL, COMMIT) are skipped; CREATE DATABASE and CONNECT are refused.
// Each statement runs and is committed in a transaction of its own.

#include <QString>
#include <vector>

namespace quarv::db {
class Connection;
}

namespace quarv::demodb {

struct ScriptStatement {
    QString text;  // without the terminator
    int line = 0;  // 1-based line of the statement's first character
};

class SqlScript {
public:
    // Splits a script into the statements to run (SET TERM and the skipped
    // tool commands are consumed here). Throws DbError(Usage) for an
    // unterminated literal or comment, naming the line.
    static std::vector<ScriptStatement> split(const QString& script);

    // Runs every statement; returns how many ran. An engine error is rethrown
    // as a DbError whose message names the script and the statement's line;
    // the statements before it stay committed.
    static int run(db::Connection& connection, const QString& script,
                   const QString& scriptName = QStringLiteral("script"));
    // Reads the file as UTF-8 and runs it.
    static int runFile(db::Connection& connection, const QString& path);
};

}  // namespace quarv::demodb
