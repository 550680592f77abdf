/*
 * Cuts a Firebird script into statements and executes them one after another on an open
 * connection. runFile reads the text and passes it to run, which has split cut up the whole script
 * before the first statement executes. An unterminated literal or a refused command therefore
 * stops the run while the database is still untouched. An engine error comes later, when the
 * preceding statements are already committed.
 */
#include "db/sqlscript.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quarv::demodb {

namespace {

// The statement's text with comments removed and blanks collapsed, upper-cased:
// enough to recognise the tool commands.
QString normalised(const QString& text)
{
    // A comment counts as a blank, and blanks are written only between two kept characters, so the
    // result has none at either end and never two together. Quotes get no special treatment and
    // literals are upper-cased too, so this text must not be executed.
    QString out;
    out.reserve(text.size());
    const int n = int(text.size());
    int i = 0;
    bool blank = false;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            while (i < n && text.at(i) != u'\n')
                ++i;
            blank = true;
            continue;
        }
        if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const int end = int(text.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            blank = true;
            continue;
        }
        if (c.isSpace()) {
            blank = true;
            ++i;
            continue;
        }
        if (blank && !out.isEmpty())
            out += u' ';
        blank = false;
        out += c.toUpper();
        ++i;
    }
    return out;
}

bool isSkippedCommand(const QString& norm)
{
    // The pattern is anchored at both ends and expects single blanks, which normalised guarantees.
    // A SET command outside the list, such as SET GENERATOR, is passed on to the engine.
    static const QRegularExpression re(
        QStringLiteral("^(SET (SQL DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|STATS|PLAN|COUNT|WARNINGS)\\b.*"
                       "|COMMIT( WORK)?|COMMIT RETAIN)$"));
    return re.match(norm).hasMatch();
}

int lineAt(const QString& text, int pos)
{
    int line = 1;
    for (int i = 0; i < pos && i < text.size(); ++i)
        if (text.at(i) == u'\n')
            ++line;
    return line;
}

}  // namespace

std::vector<ScriptStatement> SqlScript::split(const QString& script)
{
    std::vector<ScriptStatement> result;
    QString terminator = QStringLiteral(";");
    const int n = int(script.size());
    int start = 0;  // start of the current statement
    int i = 0;

    // Handles the text from start up to end, terminator excluded. It reads start and may change
    // terminator through the captured references, so the main loop moves start only after the
    // call.
    auto finish = [&](int end) {
        const QString text = script.mid(start, end - start);
        const QString norm = normalised(text);
        // Text made up of blanks and comments alone, such as what follows the last terminator,
        // yields no statement.
        if (!norm.isEmpty()) {
            // Line of the first character that is not blank or comment.
            int first = start;
            while (first < end) {
                const QChar c = script.at(first);
                if (c.isSpace()) {
                    ++first;
                } else if (c == u'-' && first + 1 < end && script.at(first + 1) == u'-') {
                    while (first < end && script.at(first) != u'\n')
                        ++first;
                } else if (c == u'/' && first + 1 < end && script.at(first + 1) == u'*') {
                    const int e = int(script.indexOf(QStringLiteral("*/"), first + 2));
                    first = e < 0 || e >= end ? end : e + 2;
                } else {
                    break;
                }
            }
            const int line = lineAt(script, first);
            if (norm.startsWith(QStringLiteral("SET TERM "))) {
                // "SET TERM ^" (its own terminator already consumed): the rest is the new one.
                const QString rest = normalised(text).mid(9).trimmed();
                if (rest.isEmpty() || rest.contains(u' '))
                    throw db::DbError(db::DbError::Kind::Usage,
                                      QStringLiteral("SET TERM inválido na linha %1").arg(line));
                terminator = rest;
            } else if (norm.startsWith(QStringLiteral("CREATE DATABASE")) ||
                       norm.startsWith(QStringLiteral("CONNECT "))) {
                throw db::DbError(db::DbError::Kind::Usage,
                                  QStringLiteral("Comando não aceito num script executado sobre uma conexão "
                                                 "(linha %1): %2")
                                      .arg(line)
                                      .arg(norm.left(40)));
            } else if (!isSkippedCommand(norm)) {
                result.push_back({text.mid(first - start).trimmed(), line});
            }
        }
    };

    // Comments and quoted text are consumed whole before the terminator is tested, which is why a
    // terminator inside them does not end a statement.
    while (i < n) {
        const QChar c = script.at(i);
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const int end = int(script.indexOf(QStringLiteral("*/"), i + 2));
            if (end < 0)
                throw db::DbError(db::DbError::Kind::Usage,
                                  QStringLiteral("Comentário sem fim a partir da linha %1").arg(lineAt(script, i)));
            i = end + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int open = i;
            ++i;
            for (;;) {
                if (i >= n)
                    throw db::DbError(db::DbError::Kind::Usage,
                                      QStringLiteral("Texto entre aspas sem fim a partir da linha %1")
                                          .arg(lineAt(script, open)));
                if (script.at(i) == c) {
                    // In 'a'';b' the doubled quote is skipped as a pair, so the semicolon still
                    // belongs to the literal and only the last quote closes it.
                    if (i + 1 < n && script.at(i + 1) == c) {  // doubled quote inside
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            const int comprimento = int(terminator.size());  // SET TERM changes it in finish()
            finish(i);
            i += comprimento;
            start = i;
            continue;
        }
        ++i;
    }
    // A last statement without terminator still runs (as the tool does).
    if (start < n)
        finish(n);
    return result;
}

int SqlScript::run(db::Connection& connection, const QString& script, const QString& scriptName)
{
    const std::vector<ScriptStatement> statements = split(script);
    for (const ScriptStatement& st : statements) {
        try {
            // Firebird makes a schema change usable once it is committed, so a later statement can
            // rely on a table created by an earlier one.
            db::Transaction tr(connection);
            tr.execute(st.text);
            tr.commit();
        } catch (const db::DbError& e) {
            // Kind and engine codes are carried over, so a caller can still tell errors apart by
            // them; the message gains the place and the exception the statement text.
            throw db::DbError(e.kind(),
                              QStringLiteral("Erro em %1, linha %2: %3").arg(scriptName).arg(st.line).arg(e.message()),
                              e.iscCode(), e.sqlCode(), st.text);
        }
    }
    // Reached only when no statement failed, so the size equals the number executed.
    return int(statements.size());
}

int SqlScript::runFile(db::Connection& connection, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Usage,
                          QStringLiteral("Não foi possível ler o script %1: %2").arg(path, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    // Only the file name, without its folder, appears in error messages.
    return run(connection, text, QFileInfo(path).fileName());
}

}  // namespace quarv::demodb
