/*
 * Creates an empty Firebird database through the engine's object interface: it fills a parameter
 * block, creates the file, detaches at once and releases what it took. Engine errors arrive as
 * FbException through the status wrapper and leave as db::DbError, with the path and the engine's
 * message.
 */
#include "db/arquivobanco.h"

#include "platform/db/dberror.h"
#include "platform/db/fbapi.h"
#include "platform/db/textomotor.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace quarv::demodb {

void criarArquivoBanco(const QString& caminho, int tamanhoPagina)
{
    using namespace Firebird;
    // Through the data layer, which prepares the embedded engine first.
    IMaster* master = quarv::db::fb::master();
    IStatus* status = master->getStatus();
    ThrowStatusWrapper st(status);
    // Both start null so that the handler can tell what was obtained: if getXpbBuilder fails, only
    // status is left to dispose.
    IXpbBuilder* dpb = nullptr;
    IProvider* prov = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        // The character set of this connection; the next entry sets the default of the database
        // itself.
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        dpb->insertInt(&st, isc_dpb_page_size, tamanhoPagina);
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        prov = master->getDispatcher();
        // The temporary from toLocal8Bit lives until the end of this statement, so the pointer
        // stays valid for the whole call.
        IAttachment* att = prov->createDatabase(&st, caminho.toLocal8Bit().constData(), dpb->getBufferLength(&st),
                                                dpb->getBuffer(&st));
        att->detach(&st);
        prov->release();
        dpb->dispose();
        status->dispose();
    } catch (const FbException& e) {
        const QString motivo = db::mensagemDoMotor(e.getStatus(), QStringLiteral("WIN1252"));
        if (prov)
            prov->release();
        if (dpb)
            dpb->dispose();
        status->dispose();
        throw db::DbError(db::DbError::Kind::Engine,
                          QStringLiteral("Não foi possível criar a base %1: %2")
                              .arg(caminho, motivo));
    }
}

}  // namespace quarv::demodb
