#pragma once
// The demo data generator: the suite's folder layout with its KWEN.INI, the
// exercise database and the reference database, filled with a fictional
// municipality of Goiás. Deterministic from the seed; the scale multiplies the
// volumes (1: a small fixture for tests; larger: benchmarks).
//
//   DIR/KWEN_8/KWEN.INI                         section KWEN: Ano, Caminho_Base_Dados, Servidor (empty,
//                                               or the server's keys: see AcessoServidor)
//   DIR/KWEN_8/ARQ<ano>/KWEN<ano>.FDB            CaminhoDB("B") + "KWEN" + Ano + ".FDB"
//   DIR/KWEN_8/TABDEF/TCE_PCASP.FDB              CaminhoDB("TB") + "TCE_PCASP.FDB"
//   DIR/KWEN_8/TABDEF/GO_MUNICIPIO_ORGAO.XML
//   DIR/KWEN_8/COLARE/                           fictional certificates of the COLARE stand-in, with
//                                               COLARE.ini in ARQ<ano> and KWEN.INI's [COLARE] (colaredemo.h)

#include <QString>
#include <cstdint>
#include <functional>

namespace quarv::demodb {

// A Firebird server that serves the demo databases: KWEN.INI then reaches
// them through it (Servidor, SO_Servidor=LINUX, Caminho_Base_Dados as the
// server sees the folder, Diretorio_Servidor as this machine sees it). The
// databases are still written by the embedded engine, before the server
// opens them.
struct AcessoServidor {
    QString servidor;        // "host" or "host/port"; empty: the embedded engine, no server
    QString pastaNoServidor; // DIR as the server sees it; empty: the same path (a server on this machine)
};

struct Options {
    QString pasta;                // DIR; created when missing
    int escala = 1;               // 1 or more
    std::uint64_t semente = 1;
    int exercicio = 2019;
    bool substituir = false;      // replace databases already there (else refuse)
    AcessoServidor acesso;        // KWEN.INI through a server (default: embedded engine)
    int portaColare = 18443;      // port of the COLARE stand-in in KWEN.INI's [COLARE]
    bool estatisticasIndices = true;  // index statistics computed after loading (false: selectivity 0)
    // Told the name of each step as it starts (progress of the command line).
    std::function<void(const QString&)> progresso;
};

struct Result {
    QString raiz;               // DIR/KWEN_8/ (holds KWEN.INI: the folder for KWEN_INI_DIR)
    QString arquivoIni;         // DIR/KWEN_8/KWEN.INI
    QString pastaExercicio;     // DIR/KWEN_8/ARQ2019/
    QString bancoPrincipal;     // DIR/KWEN_8/ARQ2019/KWEN2019.FDB
    QString pastaTabdef;        // DIR/KWEN_8/TABDEF/
    QString bancoReferencia;    // DIR/KWEN_8/TABDEF/TCE_PCASP.FDB
    QString arquivoMunicipios;  // DIR/KWEN_8/TABDEF/GO_MUNICIPIO_ORGAO.XML
    QString pastaColare;        // DIR/KWEN_8/COLARE/
    std::int64_t linhasDiario = 0;  // rows of CONDIA_TCE
};

// Creates everything; throws quarv::db::DbError (database) or
// std::runtime_error (folders, files, bad options) with a Portuguese message.
Result criarBaseDemo(const Options& opcoes);

// The paths criarBaseDemo uses for a folder and exercise (nothing is created).
Result caminhosBaseDemo(const QString& pasta, int exercicio);

}  // namespace quarv::demodb
