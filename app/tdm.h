#pragma once
// The application-wide data module: the connection to the suite's database of
// the open exercise, the connection to the chart-of-accounts reference
// database, the client record and the shared datasets.

#include "app/pastassuite.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"

#include <QString>
#include <memory>

class IPCASP;

namespace quarv {

// The client CNPJ for which Minas Gerais' older fund-source expression applies
// up to 2017 (the chart-of-accounts rules): environment variable
// QUARV_CNPJ_FONTE_ANTIGA, else key CnpjFonteAntiga of section [QUARV] of
// KWEN.INI; empty when unset.
QString cnpjFonteAntiga();

}  // namespace quarv

class TDM {
public:
    TDM();  // creation handler: both connections closed
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    quarv::db::Connection Conexao;       // the suite's database of the open exercise
    quarv::db::Connection ConexaoPCASP;  // TCE_PCASP.FDB in the table folder

    // Path resolution, run before every connection. Without KWEN.INI it
    // throws AppError saying so and where it was looked for.
    void ConexaoBeforeConnect();
    // False when TCE_PCASP.FDB does not open: the message is shown and the
    // program is ended through the UI services.
    bool ConexaoPCASPBeforeConnect();
    // Opens Conexao (resolving its path) when it is closed. An engine error
    // is rethrown naming the database file first, the engine's text after.
    void conectar();
    bool conectarPCASP();

    // Client record (CADCLI): opened on first use.
    quarv::db::ClientDataSet qrCliente;
    void abrirCliente();
    QString qrClienteMEXER();       // exercise year, four characters
    int qrClienteCOD_MUNIC();
    QString qrClienteEST();

    // Scratch datasets: callers close, set the command text, open, read, close.
    quarv::db::ClientDataSet CdsAux;
    quarv::db::ClientDataSet CdsAux2;
    quarv::db::ClientDataSet QrAux;
    quarv::db::ClientDataSet CdsPCasp;   // on ConexaoPCASP
    quarv::db::ClientDataSet qrAtualiza; // updates: use execute()
    int execute(const QString& sql, const quarv::db::Params& params = {});

    // In-memory list of municipalities and organs (GO_MUNICIPIO_ORGAO.XML).
    quarv::db::DataSet CdsMunTce;

    // Registrations of the module's own tables.
    quarv::db::ClientDataSet CdsDCL;
    quarv::db::ClientDataSet CdsDic;
    quarv::db::ClientDataSet CdsDicDetalhe;  // DESCRICAO joined, never written back
    quarv::db::ClientDataSet CdsDicSaldo;    // balance of one debt: setParams({coddic})
    quarv::db::ClientDataSet qrLogo;
    quarv::db::ClientDataSet cdsLogo;
    quarv::db::ClientDataSet cdsDocumentos;
    quarv::db::ClientDataSet cdsEmpenhoPdf;
    quarv::db::ClientDataSet cdsAtualizaEmpenhoPdf;

    // The chart-of-accounts rules object of the client's state and exercise.
    std::shared_ptr<IPCASP> PCASP_OBJ;
    // Makes PCASP_OBJ from the client record, both connections and the setting
    // cnpjFonteAntiga(); errors propagate.
    void criarRegrasPCASP();

    // "DRUMO GO (<version>)" as the window caption.
    static QString CaptionForm();

    static const QString SqlDicSaldo;

private:
    void reconcileToTratarErro(quarv::db::ClientDataSet& ds);
};

// The global data module, created by the program entry (and by tests).
extern TDM* DM;
