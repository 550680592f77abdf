/*
 * Loads, edits and saves the single row that holds the report signatures, and formats CPF numbers.
 * For editing, editar opens the row, then salvar stores it or cancelar drops the changes. For
 * printing, lerAssinaturas copies the stored row into a plain structure, through the module's
 * dataset or on a connection given by the caller.
 */
#include "reports/dmparamassgo.h"

#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

using namespace quarv;

TDMParamAssGO* DMParamAssGO = nullptr;

// DM must already exist, as the dataset takes its connection. The constructor does not set
// DMParamAssGO; whoever creates the module does.
TDMParamAssGO::TDMParamAssGO()
    : cdsPARAM(&DM->Conexao, QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 1"))
{
    cdsPARAM.setUpdateTable(QStringLiteral("PARAMRELATORIO"));
    cdsPARAM.setKeyFields({QStringLiteral("ID")});
}

TDMParamAssGO::~TDMParamAssGO()
{
    // Cleared just when it points to this object, so destroying one module leaves the pointer to
    // another intact.
    if (DMParamAssGO == this)
        DMParamAssGO = nullptr;
}

void TDMParamAssGO::reabrir()
{
    cdsPARAM.close();
    cdsPARAM.open();
}

void TDMParamAssGO::editar()
{
    reabrir();
    if (cdsPARAM.isEmpty()) {
        // The row is created here, where saving a row without its key would fail.
        cdsPARAM.append();
        cdsPARAM["ID"].setValue(db::val(1));
    } else {
        cdsPARAM.edit();
    }
}

bool TDMParamAssGO::salvar()
{
    using State = db::DataSet::State;
    try {
        if (cdsPARAM.state() == State::Insert && cdsPARAM["ID"].isNull())
            cdsPARAM["ID"].setValue(db::val(1));
        if (cdsPARAM.state() != State::Browse)
            cdsPARAM.post();
        // commitUpdates comes after the database commit: if applying or committing throws, the
        // changes are still pending and the next salvar can send them again.
        if (cdsPARAM.changeCount() > 0) {
            db::Transaction tr(DM->Conexao);
            cdsPARAM.applyUpdatesIn(tr);
            tr.commit();
            cdsPARAM.commitUpdates();
        }
    } catch (const db::DbError& e) {
        // The transaction rolled back with its destructor; the typed values
        // go back into the edit buffer for another try.
        mostrarErro(traduzirTratarErro(e));
        // A post that succeeded has already left the edit state, so the row is put back into it
        // for the user to go on typing.
        if (cdsPARAM.state() == State::Browse && !cdsPARAM.isEmpty())
            cdsPARAM.edit();
        return false;
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
        if (cdsPARAM.state() == State::Browse && !cdsPARAM.isEmpty())
            cdsPARAM.edit();
        return false;
    }
    editar();
    return true;
}

void TDMParamAssGO::cancelar()
{
    // The open edit is cancelled first, then the changes already posted in memory but not yet
    // saved.
    if (cdsPARAM.state() != db::DataSet::State::Browse)
        cdsPARAM.cancel();
    cdsPARAM.cancelUpdates();
}

AssinaturasRelatorio TDMParamAssGO::lerAssinaturas()
{
    reabrir();
    AssinaturasRelatorio a;
    // Without the row the defaults stand: assinar false and empty texts.
    if (cdsPARAM.isEmpty())
        return a;
    cdsPARAM.first();
    a.assinar = cdsPARAM["ASSINAR577"].asString() == QLatin1String("S");
    const char* nomes[3] = {"NOME1", "NOME2", "NOME3"};
    const char* cpfs[3] = {"CPF1", "CPF2", "CPF13"};
    const char* cargos[3] = {"CARGO1", "CARGO2", "CARGO3"};
    for (int i = 0; i < 3; ++i) {
        a.nome[i] = cdsPARAM[nomes[i]].asString();
        a.cpf[i] = cdsPARAM[cpfs[i]].asString();
        a.cargo[i] = cdsPARAM[cargos[i]].asString();
    }
    return a;
}

// Uses neither DM nor cdsPARAM, so a report thread can call it with its own connection.
AssinaturasRelatorio TDMParamAssGO::lerAssinaturas(db::Connection& conexao)
{
    db::DataSet ds = conexao.query(QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 1"));
    AssinaturasRelatorio a;
    if (ds.isEmpty())
        return a;
    ds.first();
    a.assinar = ds["ASSINAR577"].asString() == QLatin1String("S");
    const char* nomes[3] = {"NOME1", "NOME2", "NOME3"};
    const char* cpfs[3] = {"CPF1", "CPF2", "CPF13"};
    const char* cargos[3] = {"CARGO1", "CARGO2", "CARGO3"};
    for (int i = 0; i < 3; ++i) {
        a.nome[i] = ds[nomes[i]].asString();
        a.cpf[i] = ds[cpfs[i]].asString();
        a.cargo[i] = ds[cargos[i]].asString();
    }
    return a;
}

// Punctuation is ignored when counting, so a CPF already formatted comes out the same.
// "1234567890" has ten digits, not eleven, and is returned as typed apart from outer blanks.
QString formatarCpf(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return {};
    if (digitos.size() != 11)
        return texto.trimmed();
    return digitos.left(3) + u'.' + digitos.mid(3, 3) + u'.' + digitos.mid(6, 3) + u'-' + digitos.mid(9);
}
