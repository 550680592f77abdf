#pragma once
// The demo's COLARE files, for the local stand-in of the court's services
// (colare-substituto): fictional certificates in DIR/KWEN_8/COLARE/ (CA,
// server certificate and encrypted key, client PFX; password: see
// substituto::senhaDemo), COLARE.ini in the exercise folder (TIPO=A1,
// PFXFILE the client PFX) and section [COLARE] of KWEN.INI: the four base
// addresses on https://127.0.0.1:<porta> (the test ones under /teste) and
// CA_BUNDLE the demo CA.

#include "db/basedemo.h"

namespace quarv::demodb {

struct ColareDemo {
    QString pasta;        // DIR/KWEN_8/COLARE/
    QString ca;           // ca.pem
    QString servidorCert; // servidor.pem
    QString servidorChave;// servidor.key (encrypted)
    QString clientePfx;   // cliente.pfx
    QString colareIni;    // DIR/KWEN_8/ARQ<ano>/COLARE.ini
};

// Writes the files and appends section [COLARE] to KWEN.INI, which must
// already be written; throws std::runtime_error with a Portuguese message.
ColareDemo escreverColareDemo(const Result& caminhos, int porta);

}  // namespace quarv::demodb
