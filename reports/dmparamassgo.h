#pragma once
// The signatures of the annex reports: the one row ID = 1 of PARAMRELATORIO
// (three names, posts and CPFs, and ASSINAR577, "S" to print the block).
// The launcher creates the module for each report run and for the signature
// window; the reports reread the row just before printing.

#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"

#include <QString>

// What the signature block prints.
struct AssinaturasRelatorio {
    bool assinar = false;  // ASSINAR577 is exactly "S"
    QString nome[3], cpf[3], cargo[3];
};

class TDMParamAssGO {
public:
    TDMParamAssGO();
    ~TDMParamAssGO();
    TDMParamAssGO(const TDMParamAssGO&) = delete;
    TDMParamAssGO& operator=(const TDMParamAssGO&) = delete;

    // "SELECT * FROM PARAMRELATORIO WHERE ID = 1;" on DM->Conexao; changes are
    // written to PARAMRELATORIO by the key ID.
    quarv::db::ClientDataSet cdsPARAM;

    // Closes and reopens the row (the signatures as saved now).
    void reabrir();
    // Reopens and puts the row in edit state; without a row ID = 1, a new
    // row with ID 1 in insert state.
    void editar();
    // Posts the edit and saves it in one transaction: true when stored (or
    // nothing to store); the row is reopened and put back in edit state.
    // On any failure the transaction is rolled back, the explanation is
    // shown (Tratar_Erro) and the typed values stay in the edit buffer.
    bool salvar();
    // Drops the edit and any pending change.
    void cancelar();

    // The row as the reports print it (reread from the database).
    AssinaturasRelatorio lerAssinaturas();
    // The same read on a connection of the caller's (a report prepared on
    // a thread of its own).
    static AssinaturasRelatorio lerAssinaturas(quarv::db::Connection& conexao);
};

// The module of the current report run or signature window (null otherwise).
extern TDMParamAssGO* DMParamAssGO;

// "12345678901" -> "123.456.789-01"; other texts are kept (trimmed); a text
// without digits gives an empty text.
QString formatarCpf(const QString& texto);
