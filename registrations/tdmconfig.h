#pragma once
// The court configuration's data: the court codes of the entities and their
// executing units, the FUNDEB deduction codes, the municipality code, the
// court classification of extra-budget and transfer accounts, the restos a
// pagar corrections and the entities' responsible persons.
//
// Rows belong to the suite: the module only classifies them. Each dataset
// writes only its own columns (joined columns never), refuses inserts and
// deletes (responsible persons aside), and saves every change through the
// dataset layer's apply: one transaction, committed when every change
// succeeded, rolled back otherwise with the change kept pending and the
// database's message shown through the error translation. No transaction
// stays open between two calls.

#include "platform/db/clientdataset.h"

#include <QString>
#include <optional>

namespace quarv::db {
class Connection;
}

class TDMConfig {
public:
    // `conexao` null: the suite's connection of the global data module.
    explicit TDMConfig(quarv::db::Connection* conexao = nullptr);
    TDMConfig(const TDMConfig&) = delete;
    TDMConfig& operator=(const TDMConfig&) = delete;

    quarv::db::ClientDataSet CdsUg;            // TABEMPRESA, by key EMPRESA
    quarv::db::ClientDataSet CdsUniExec;       // TABUNIDADE of one entity, by key
    quarv::db::ClientDataSet CdsDed;           // RECORC_DEDUCOES, by key
    quarv::db::ClientDataSet CdsCliente;       // CADCLI, by values read
    quarv::db::ClientDataSet CdsExtra;         // EXTRA with postings, by values read
    quarv::db::ClientDataSet CdsExtraRepasse;  // EXTRA "3237" with postings, by values read
    quarv::db::ClientDataSet CdsResp;          // RESPONSAVEIS of one entity, by values read
    quarv::db::ClientDataSet CdsListaEmpresa;  // read only
    quarv::db::ClientDataSet CdsResto;         // DESPES of restos a pagar, by values read
    quarv::db::ClientDataSet CdsLiq;           // VIEWLIQ of earlier years, by values read

    quarv::db::Connection& conexao() const { return *m_conexao; }

    // ---- opening ----
    // CdsUg, then the executing units of its first entity.
    void abrirUg();
    // Posts nothing: the caller posts an edit before changing the entity.
    void abrirUniExec(int empresa);
    // Moves CdsUg to `empresa` and reloads its executing units.
    void selecionarUg(int empresa);
    void abrirDed();
    void abrirCliente();
    void abrirExtra();
    void abrirExtraRepasse();
    void abrirResp(int empresa);
    void abrirListaEmpresa();
    void abrirResto();
    void abrirLiq();

    // The client record's CNPJ, exercise and own entity (empty and 0 when
    // the client record has no row).
    struct DadosCliente {
        QString cgc;
        QString mexer;
        int empresa = 0;
    };
    DadosCliente dadosCliente() const;

    // ---- the per-dataset rules ----
    // Writes one column of the current row of `ds` (edit, set, post) and saves
    // it at once. False, with the row as stored, when the dataset holds no row,
    // the column is not one it writes, or the code is another row's (warning
    // naming that row). True when the change was posted; whether it was also
    // saved is `salvo()`.
    bool alterar(quarv::db::ClientDataSet& ds, const QString& campo, const quarv::db::Value& valor);
    // Inserts and deletes: refused without a message except on CdsResp.
    bool podeInserir(const quarv::db::DataSet& ds) const { return &ds == &CdsResp; }
    bool podeExcluir(const quarv::db::DataSet& ds) const { return &ds == &CdsResp; }
    // Applies the pending changes of `ds`: 0 saved, else the number of
    // failures (shown through the error translation, the changes kept). A
    // failure that is no database refusal shows "Erro ao Gravar: " and its text
    // when `avisar`.
    int aplicar(quarv::db::ClientDataSet& ds, bool avisar = true);

    // Columns a dataset writes (upper case).
    QStringList colunasGravadas(const quarv::db::DataSet& ds) const;

    // ---- automatic configuration ----
    struct ResultadoAutomatico {
        bool ok = false;
        QString mensagem;   // the refusal (naming the account) when not ok
        int extras = 0;     // extra-budget rows classified
        int repasses = 0;   // transfer rows that changed
    };
    // Classifies, in one transaction, the unclassified "218810" accounts of
    // CdsExtra and the transfer accounts of CdsExtraRepasse (when open), as
    // currently filtered. Either every row is stored or none: a refused row
    // rolls the whole run back and the lists return to their stored values.
    ResultadoAutomatico configurarAutomatico();
    // The first sub-kind given to an unlisted "218810" account: above the
    // greatest one already given to such an account, and never below 5.
    int primeiroSubtipoLivre();

    // ---- responsible persons ----
    // The next code of RESPONSAVEIS, over every entity (1 when empty).
    int proximoCodigoResponsavel();
    // Applies CdsResp's pending changes (the insert or edit being confirmed,
    // or a delete): true when stored. On failure nothing is stored, the
    // change stays pending and `erro` holds the failure's text (empty when
    // the database's message was already shown by the error translation).
    bool gravarResponsaveis(QString* erro = nullptr);

private:
    void configurarAtualizacao();
    bool codigoRepetido(quarv::db::ClientDataSet& ds, const quarv::db::Value& valor);

    quarv::db::Connection* m_conexao;
    int m_empresaUniExec = 0;
};
