#pragma once
// Failures injected into the database for the tests: an exception and the
// trigger that raises it, created by the owner (the module's user may not
// change the metadata); the main connection is reopened to see them.

#include "app/tdm.h"
#include "platform/db/connection.h"
#include "tests/layouts/baseleiautes.h"

#include <QStringList>

inline void ddlDoDono(const BaseLeiautes& base, const QStringList& comandos)
{
    quarv::db::Connection dono(base.demo().parametros());
    for (const QString& c : comandos)
        dono.execute(c);
    dono.close();
    DM->Conexao.close();
}

// The exception `nome` with its text, usable by every user, and the trigger
// that raises it.
inline void injetarFalha(const BaseLeiautes& base, const QString& nome, const QString& texto, const QString& gatilho)
{
    ddlDoDono(base, {QStringLiteral("CREATE EXCEPTION %1 '%2'").arg(nome, texto),
                     QStringLiteral("GRANT USAGE ON EXCEPTION %1 TO PUBLIC").arg(nome), gatilho});
}
