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
// The writer needs the COLARE settings and the stand-in's certificate maker
// (the TLS library): it is in quarv_demodb_colare
// (colaredemo_certificados.cpp), which registers it when linked (quarv-demodb,
// the COLARE tests). A program without it writes no COLARE files and gets an
// empty result: the databases do not depend on them.
ColareDemo escreverColareDemo(const Result& caminhos, int porta);

using EscritorColareDemo = ColareDemo (*)(const Result& caminhos, int porta);
void registrarEscritorColareDemo(EscritorColareDemo escritor);

}  // namespace quarv::demodb
