#pragma once
// An empty WIN1252 database in a temporary folder, for the data-layer tests.

#include "platform/db/connection.h"

#include <QTemporaryDir>

struct ScratchDb {
    QTemporaryDir dir;
    quarv::db::Connection conn;
    ScratchDb() {
        quarv::db::ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("TESTE.FDB"));
        quarv::db::Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
        conn.setParams(p);
        conn.open();
    }
};
