/*
 * Loads the court configuration's lists and writes back the few columns it owns. The constructor
 * gives each dataset its connection and query, and the opening methods close and reopen it to read
 * fresh rows. A single edit goes through alterar, which checks column and code, posts, and hands
 * over to aplicar; responsible persons instead stay pending until gravarResponsaveis.
 * configurarAutomatico fills many rows in memory first and then writes both account lists in one
 * transaction. m_empresaUniExec ties the unit list to its duplicate check, so units must be opened
 * through abrirUniExec.
 */
#include "registrations/tdmconfig.h"

#include "app/mensagens.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

using quarv::db::ClientDataSet;
using quarv::db::DataSet;
using quarv::db::Value;

namespace {

// Accounts that have a revenue posting or an expense commitment.
const QString kComLancamentos = QStringLiteral(
    "(EXISTS (SELECT 1 FROM RECEIT R JOIN RECDIS RD ON RD.FICHA = R.FICHA WHERE RD.FICHA_EXTRA = E.EXTRA) "
    "OR EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS DD ON DD.FICHA = P.FICHA WHERE DD.FICHA_EXTRA = E.EXTRA))");

// Units that the entity uses in at least one of five places: budget items, plan actions, restos a
// pagar, revenue items or DESCON. Each EXISTS has its own placeholder for the same entity, so
// adding or removing a branch means changing the parameter list in abrirUniExec as well. EXISTS
// rather than joins keeps a unit with many matches to a single row.
const QString kSqlUniExec = QStringLiteral(
    "SELECT U.PODER, U.ORGAO, U.UNIDADE, U.CODLO, U.NOME, U.CODAUDESP, U.CODTCE FROM TABUNIDADE U "
    "WHERE U.PODER <> '99' AND ("
    "EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE "
    "AND D.EXTRA = 'N' AND D.EMPRESA = ?) "
    "OR EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.PODER = U.PODER AND A.ORGAO = U.ORGAO AND A.UNIDADE = U.UNIDADE "
    "AND A.EMPRESA = ?) "
    "OR EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.CODLO_ANT = U.CODLO "
    "AND D.BALCO STARTING WITH '3211' AND D.EMPRESA = ?) "
    "OR EXISTS (SELECT 1 FROM RECDIS R WHERE R.PODERREC = U.PODER AND R.ORGAOREC = U.ORGAO "
    "AND R.UNIDADEREC = U.UNIDADE AND R.EXTRA = 'N' AND R.EMPRESA = ?) "
    "OR EXISTS (SELECT 1 FROM DESCON C WHERE C.PODERCC = U.PODER AND C.ORGAOCC = U.ORGAO "
    "AND C.UNIDADECC = U.UNIDADE AND C.EMPRESA = ?)) "
    "ORDER BY U.PODER, U.ORGAO, U.UNIDADE, U.CODLO");

bool comeca(DataSet& ds, const char* campo, const char* prefixo)
{
    return ds.fieldByName(campo).asString().startsWith(QLatin1String(prefixo));
}

}  // namespace

// An explicit connection wins over the global data module's. With neither, construction fails at
// once instead of leaving datasets that cannot open.
TDMConfig::TDMConfig(quarv::db::Connection* conexao) : m_conexao(conexao ? conexao : (DM ? &DM->Conexao : nullptr))
{
    if (!m_conexao)
        throw quarv::db::DbError(quarv::db::DbError::Kind::Usage, QStringLiteral("Módulo de dados não criado"));
    for (ClientDataSet* ds : {&CdsUg, &CdsUniExec, &CdsDed, &CdsCliente, &CdsExtra, &CdsExtraRepasse, &CdsResp,
                              &CdsListaEmpresa, &CdsResto, &CdsLiq})
        ds->setConnection(m_conexao);
    configurarAtualizacao();
}

void TDMConfig::configurarAtualizacao()
{
    // Sends each refused change to the error translation. configurarAutomatico swaps this hook out
    // for its run and puts an equal one back, so a change here must be repeated there.
    auto reconciliar = [](const quarv::db::PendingChange&, const quarv::db::DbError& e) { Tratar_Erro(e); };

    CdsUg.setCommandText(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, COD_UNID FROM TABEMPRESA ORDER BY NOME"));
    CdsUg.setUpdateTable(QStringLiteral("TABEMPRESA"));
    CdsUg.setKeyFields({QStringLiteral("EMPRESA")});

    CdsUniExec.setCommandText(kSqlUniExec);
    CdsUniExec.setUpdateTable(QStringLiteral("TABUNIDADE"));
    CdsUniExec.setKeyFields({QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                             QStringLiteral("CODLO")});

    // The left join keeps a deduction whose revenue code has no RECTAB row, with an empty name.
    // The name is cut to 60 characters and is for display only.
    CdsDed.setCommandText(QStringLiteral(
        "SELECT D.FICHA, D.CODRE, D.CODRE_REF, CAST(SUBSTRING(R.NOMRE FROM 1 FOR 60) AS VARCHAR(60)) AS NOMRE, "
        "D.VALOR, D.COD_TCE FROM RECORC_DEDUCOES D LEFT JOIN RECTAB R ON R.CODRE = D.CODRE "
        "ORDER BY D.CODRE_REF, D.FICHA"));
    CdsDed.setUpdateTable(QStringLiteral("RECORC_DEDUCOES"));
    CdsDed.setKeyFields({QStringLiteral("CODRE"), QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")});

    CdsCliente.setCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    CdsCliente.setUpdateTable(QStringLiteral("CADCLI"));
    CdsCliente.setRowIdentity(DataSet::RowIdentity::ValuesRead);

    // COALESCE keeps accounts whose BALCO is null, since a bare NOT STARTING WITH on null is not
    // true and would drop them. Accounts under "3237" go to CdsExtraRepasse and those under "3211"
    // to neither list, so no EXTRA row is in both and the two never write the same row.
    CdsExtra.setCommandText(QStringLiteral(
        "SELECT E.* FROM EXTRA E WHERE COALESCE(E.BALCO, '') NOT STARTING WITH '3237' "
        "AND COALESCE(E.BALCO, '') NOT STARTING WITH '3211' AND ") + kComLancamentos
        + QStringLiteral(" ORDER BY E.EXTRA, E.EMPRESA"));
    CdsExtra.setUpdateTable(QStringLiteral("EXTRA"));
    CdsExtra.setRowIdentity(DataSet::RowIdentity::ValuesRead);

    CdsExtraRepasse.setCommandText(QStringLiteral(
        "SELECT E.*, T.TIPO AS TIPOEMPRESA FROM EXTRA E JOIN TABEMPRESA T ON T.EMPRESA = E.EMPRESA "
        "WHERE E.BALCO STARTING WITH '3237' AND ") + kComLancamentos + QStringLiteral(" ORDER BY E.EXTRA, E.EMPRESA"));
    CdsExtraRepasse.setUpdateTable(QStringLiteral("EXTRA"));
    CdsExtraRepasse.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    // Comes from the joined TABEMPRESA and does not belong to the EXTRA row being updated;
    // configurarAutomatico only reads it to choose the codes.
    CdsExtraRepasse.setFieldWritable(u"TIPOEMPRESA", false);

    CdsResp.setCommandText(QStringLiteral("SELECT * FROM RESPONSAVEIS WHERE EMPRESA = ? ORDER BY CODIGO"));
    CdsResp.setUpdateTable(QStringLiteral("RESPONSAVEIS"));
    CdsResp.setRowIdentity(DataSet::RowIdentity::ValuesRead);

    // Given no update table and left out of the hook loop below, because nothing is written
    // through it.
    CdsListaEmpresa.setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME"));

    CdsResto.setCommandText(QStringLiteral(
        "SELECT D.EMPRESA, P.PKEMP, P.NEMPG, P.ANO_RESTO, P.CODLO_ANT, P.CFPRO_ANT, P.CATEC_ANT, P.CATEC_ANT2, "
        "P.FICHA, P.VADEM, P.VAORIGINAL FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.BALCO STARTING WITH '3211' AND P.VADEM > 0 ORDER BY D.EMPRESA, P.ANO_RESTO, P.NEMPG, P.PKEMP"));
    CdsResto.setUpdateTable(QStringLiteral("DESPES"));
    CdsResto.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    // The entity is taken from the joined DESDIS, while updates go to DESPES.
    CdsResto.setFieldWritable(u"EMPRESA", false);

    // Only liquidations dated before the client's exercise: with MEXER 2024, those up to the end
    // of 2023. If CADCLI has no row the year comparison is null and the list is empty.
    CdsLiq.setCommandText(QStringLiteral(
        "SELECT L.PKEMP, D.EMPRESA, P.NEMPG, P.ANO_RESTO, L.NUMSUB, L.DATAE, L.VENCI, P.CODLO_ANT, P.CFPRO_ANT, "
        "P.CATEC_ANT, L.VADEM, L.VAORIGINAL, CAST(COALESCE(L.NUMSUB_TCE, L.NUMSUB) AS VARCHAR(11)) AS NUMSUB_TCE "
        "FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE UPPER(D.EXTRA) = 'S' AND D.BALCO STARTING WITH '3211' "
        "AND EXTRACT(YEAR FROM L.DATAE) < (SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI) "
        "ORDER BY D.EMPRESA, P.NEMPG, P.ANO_RESTO, L.NUMSUB"));
    CdsLiq.setUpdateTable(QStringLiteral("VIEWLIQ"));
    CdsLiq.setRowIdentity(DataSet::RowIdentity::ValuesRead);
    // When no court number is stored, the value read is NUMSUB. Comparing it with the null in the
    // view would find no row and the update would fail.
    CdsLiq.setFieldCompared(u"NUMSUB_TCE", false);

    for (ClientDataSet* ds : {&CdsUg, &CdsUniExec, &CdsDed, &CdsCliente, &CdsExtra, &CdsExtraRepasse, &CdsResp,
                              &CdsResto, &CdsLiq})
        ds->setReconcileHook(reconciliar);
}

// ---------------------------------------------------------------- opening

void TDMConfig::abrirUg()
{
    CdsUg.close();
    CdsUg.open();
    CdsUg.first();
    // With no entity at all, the units are opened for entity 0, so a list left from an earlier
    // opening does not remain.
    abrirUniExec(CdsUg.isEmpty() ? 0 : CdsUg.fieldByName("EMPRESA").asInt());
}

void TDMConfig::abrirUniExec(int empresa)
{
    // Remembered for codigoRepetido, which looks for duplicates only among the units of this
    // entity.
    m_empresaUniExec = empresa;
    CdsUniExec.close();
    // One value for each of the five placeholders of kSqlUniExec.
    CdsUniExec.setParams({empresa, empresa, empresa, empresa, empresa});
    CdsUniExec.open();
}

void TDMConfig::selecionarUg(int empresa)
{
    // An executing unit still being edited is stored before the list changes.
    if (CdsUniExec.isActive() && CdsUniExec.state() != DataSet::State::Browse) {
        // This must come before abrirUniExec, which closes the dataset.
        CdsUniExec.post();
        aplicar(CdsUniExec);
    }
    if (!CdsUg.isActive())
        CdsUg.open();
    // Stops with the cursor on the matching row. The units below are loaded for `empresa` itself,
    // not for the row where the search ended.
    for (CdsUg.first(); !CdsUg.eof(); CdsUg.next())
        if (CdsUg.fieldByName("EMPRESA").asInt() == empresa)
            break;
    abrirUniExec(empresa);
}

void TDMConfig::abrirDed()
{
    CdsDed.close();
    CdsDed.open();
}

void TDMConfig::abrirCliente()
{
    CdsCliente.close();
    CdsCliente.open();
}

void TDMConfig::abrirExtra()
{
    CdsExtra.close();
    CdsExtra.open();
}

void TDMConfig::abrirExtraRepasse()
{
    CdsExtraRepasse.close();
    CdsExtraRepasse.open();
}

void TDMConfig::abrirResp(int empresa)
{
    CdsResp.close();
    // Bound before the open, because the query filters on the entity.
    CdsResp.setParams({empresa});
    CdsResp.open();
}

void TDMConfig::abrirListaEmpresa()
{
    CdsListaEmpresa.close();
    CdsListaEmpresa.open();
}

TDMConfig::DadosCliente TDMConfig::dadosCliente() const
{
    DadosCliente r;
    // Read by a query of its own, so it works whether or not CdsCliente is open and leaves its
    // cursor alone. Fields are taken by position, so the column order of the SELECT matters.
    quarv::db::DataSet c = conexao().query(QStringLiteral("SELECT CGC, MEXER, EMPRESA FROM CADCLI"));
    if (!c.isEmpty()) {
        r.cgc = c.field(0).asString();
        r.mexer = c.field(1).asString();
        r.empresa = c.field(2).asInt();
    }
    return r;
}

void TDMConfig::abrirResto()
{
    CdsResto.close();
    CdsResto.open();
}

void TDMConfig::abrirLiq()
{
    CdsLiq.close();
    CdsLiq.open();
    // The court number shown is the suite's number until one is typed: it is
    // written to VIEWLIQ.NUMSUB_TCE, never compared.
    const int i = CdsLiq.fieldIndex("NUMSUB_TCE");
    // NUMSUB_TCE is an expression in the query, so its target table and column are named by hand.
    // This follows the open, as the column is looked up in the opened dataset.
    if (i >= 0) {
        CdsLiq.fieldDef(i).relation = QStringLiteral("VIEWLIQ");
        CdsLiq.fieldDef(i).origin = QStringLiteral("NUMSUB_TCE");
    }
}

// ---------------------------------------------------------------- rules

QStringList TDMConfig::colunasGravadas(const DataSet& ds) const
{
    // Datasets are told apart by address, so `ds` must be one of this object's own members; a
    // copy, or CdsListaEmpresa, gets an empty list and alterar then refuses every column.
    if (&ds == &CdsUg)
        return {QStringLiteral("CODAUDESP"), QStringLiteral("COD_UNID")};
    if (&ds == &CdsUniExec)
        return {QStringLiteral("CODAUDESP"), QStringLiteral("CODTCE")};
    if (&ds == &CdsDed)
        return {QStringLiteral("COD_TCE")};
    if (&ds == &CdsCliente)
        return {QStringLiteral("COD_MUNIC")};
    if (&ds == &CdsExtra || &ds == &CdsExtraRepasse)
        return {QStringLiteral("TIPO_TCE"), QStringLiteral("SUBTIPO_TCE"), QStringLiteral("SEQ_TCE")};
    if (&ds == &CdsResto)
        return {QStringLiteral("VAORIGINAL"), QStringLiteral("CATEC_ANT2")};
    if (&ds == &CdsLiq)
        return {QStringLiteral("NUMSUB_TCE"), QStringLiteral("VAORIGINAL")};
    // Responsible persons are edited whole, so the list is built from the fields of the dataset
    // and not fixed here.
    if (&ds == &CdsResp) {
        QStringList todas;
        for (int i = 0; i < ds.fieldCount(); ++i)
            todas << ds.fieldDef(i).name.toUpper();
        return todas;
    }
    return {};
}

// Asks the database whether another row already has this code, and warns with the first one found.
// The current row is excluded by its own key, so entering its existing code again is accepted.
// Datasets other than the entities and the units have no such rule and give false.
bool TDMConfig::codigoRepetido(ClientDataSet& ds, const Value& valor)
{
    if (&ds == &CdsUg) {
        quarv::db::DataSet outro = m_conexao->query(
            QStringLiteral("SELECT FIRST 1 EMPRESA, NOME FROM TABEMPRESA WHERE CODAUDESP = ? AND EMPRESA <> ? "
                           "ORDER BY EMPRESA"),
            {valor, ds.fieldByName("EMPRESA").asInteger()});
        if (outro.isEmpty())
            return false;
        TMensagensFactory::Warning(QStringLiteral("Código do TCM ja informado para a Unidade Gestora \"%1-%2\"!")
                                       .arg(outro.field(0).asString(), outro.field(1).asString()));
        return true;
    }
    if (&ds == &CdsUniExec) {
        // A code may repeat across entities: only units with a DESDIS row for the open entity
        // count. The unit being edited is left out by its CODLO.
        quarv::db::DataSet outro = m_conexao->query(
            QStringLiteral("SELECT FIRST 1 U.CODLO, U.NOME FROM TABUNIDADE U WHERE U.CODAUDESP = ? AND U.CODLO <> ? "
                           "AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = U.PODER AND D.ORGAO = U.ORGAO "
                           "AND D.UNIDADE = U.UNIDADE AND D.EMPRESA = ?) ORDER BY U.CODLO"),
            {valor, ds.fieldByName("CODLO").asString(), m_empresaUniExec});
        if (outro.isEmpty())
            return false;
        TMensagensFactory::Warning(QStringLiteral("Código do TCM ja informado para a Unidade Executora \"%1-%2\"!")
                                       .arg(outro.field(0).asString(), outro.field(1).asString()));
        return true;
    }
    return false;
}

bool TDMConfig::alterar(ClientDataSet& ds, const QString& campo, const Value& valor)
{
    if (!ds.isActive() || ds.isEmpty() || ds.recordNo() < 1)
        return false;
    // Compared in upper case, so `campo` may come in any case. This is what keeps joined and
    // display columns from being edited.
    if (!colunasGravadas(ds).contains(campo.toUpper()))
        return false;
    // An empty code skips the check, so a code can be cleared on several rows.
    if (campo.compare(QLatin1String("CODAUDESP"), Qt::CaseInsensitive) == 0 && !quarv::db::isNull(valor)
        && codigoRepetido(ds, valor))
        return false;  // the row keeps its stored code
    ds.edit();
    ds.fieldByName(QStringView(campo)).setValue(valor);
    ds.post();
    // Responsible persons stay pending until gravarResponsaveis, so a half-filled person is not
    // sent. For the two account lists, a failure raised as an exception shows no message.
    if (&ds != &CdsResp)
        aplicar(ds, !(&ds == &CdsExtra || &ds == &CdsExtraRepasse));
    return true;
}

int TDMConfig::aplicar(ClientDataSet& ds, bool avisar)
{
    // An edit still open is posted first; otherwise it would not be among the changes counted
    // below.
    if (ds.state() != DataSet::State::Browse)
        ds.post();
    if (ds.changeCount() == 0)
        return 0;
    try {
        return ds.applyUpdates();
    } catch (const std::exception& e) {
        // The apply's transaction is gone with the exception: nothing stored.
        if (avisar)
            TMensagensFactory::Erro(QStringLiteral("Erro ao Gravar: ") + quarv::textoErro(e));
        // The exception gives no count, so 1 stands for failed; callers can rely only on zero or
        // not zero.
        return 1;
    }
}

// ---------------------------------------------------------------- automatic configuration

int TDMConfig::primeiroSubtipoLivre()
{
    // Covers the accounts of every entity, whatever CdsExtra currently shows, and counts stored
    // rows only, not pending ones.
    quarv::db::DataSet m = m_conexao->query(QStringLiteral(
        "SELECT MAX(SUBTIPO_TCE) FROM EXTRA WHERE BALCO_TCE STARTING WITH '218810' AND SUBTIPO_TCE IS NOT NULL"));
    const std::int64_t maior = m.isEmpty() ? 0 : m.field(0).asInteger(0);
    // MAX over no rows is null and read as 0. A greatest value of 3 gives 5, and 7 gives 8.
    // Starting at 5 keeps clear of 1 to 4, which configurarAutomatico gives to its listed
    // accounts.
    return int(std::max<std::int64_t>(5, maior + 1));
}

// Works in two stages. First both open lists are filled in memory, where a refusal costs only a
// cancel; then all changes go to the database together. The lists are walked from first to last,
// so a filter in force limits which rows are classified.
TDMConfig::ResultadoAutomatico TDMConfig::configurarAutomatico()
{
    ResultadoAutomatico r;
    // Read once and then counted up locally, because the numbers handed out in this run are not in
    // the database yet.
    int n = primeiroSubtipoLivre();

    // Drops the pending changes of both lists, so that they show stored values again after a
    // refusal or a failed save.
    auto desfazer = [this] {
        CdsExtra.cancelUpdates();
        if (CdsExtraRepasse.isActive())
            CdsExtraRepasse.cancelUpdates();
    };

    if (CdsExtra.isActive()) {
        for (CdsExtra.first(); !CdsExtra.eof(); CdsExtra.next()) {
            // A row with even one of the three codes filled is left as it is, so running again
            // does not overwrite manual choices.
            if (!CdsExtra.fieldByName("TIPO_TCE").isNull() || !CdsExtra.fieldByName("SUBTIPO_TCE").isNull()
                || !CdsExtra.fieldByName("SEQ_TCE").isNull() || !comeca(CdsExtra, "BALCO_TCE", "218810"))
                continue;
            // Trimmed so that trailing blanks do not break the exact comparisons below.
            const QString balco = CdsExtra.fieldByName("BALCO_TCE").asString().trimmed();
            int subtipo = 0;
            QString seq = QStringLiteral("001");
            if (balco == QLatin1String("218810101"))
                subtipo = 2;
            else if (balco == QLatin1String("218810102"))
                subtipo = 1;
            else if (balco == QLatin1String("218810104"))
                subtipo = 3;
            else if (balco == QLatin1String("218810108"))
                subtipo = 4;
            else {
                // Each unlisted account takes the next free number: starting from 5, two of them
                // get 5 and 6, both with sequence "000". Listed accounts use a fixed number and
                // "001", and do not move the counter.
                subtipo = n++;
                seq = QStringLiteral("000");
            }
            CdsExtra.edit();
            CdsExtra.fieldByName("TIPO_TCE").setValue(std::int64_t(1));
            CdsExtra.fieldByName("SUBTIPO_TCE").setValue(std::int64_t(subtipo));
            CdsExtra.fieldByName("SEQ_TCE").setValue(seq);
            CdsExtra.post();
            ++r.extras;
        }
    }

    if (CdsExtraRepasse.isActive()) {
        for (CdsExtraRepasse.first(); !CdsExtraRepasse.eof(); CdsExtraRepasse.next()) {
            const int tipoEmpresa = CdsExtraRepasse.fieldByName("TIPOEMPRESA").asInt();
            const int empresa = CdsExtraRepasse.fieldByName("EMPRESA").asInt();
            // The row is put in edit before it is known whether anything is missing, so this flag,
            // not the post, decides whether it counts as changed.
            bool mudou = false;
            CdsExtraRepasse.edit();
            // Unlike the accounts above, each of the three codes is filled on its own: one already
            // present stays while the empty ones beside it are completed.
            if (CdsExtraRepasse.fieldByName("TIPO_TCE").isNull()) {
                CdsExtraRepasse.fieldByName("TIPO_TCE").setValue(std::int64_t(4));
                mudou = true;
            }
            if (CdsExtraRepasse.fieldByName("SUBTIPO_TCE").isNull()) {
                // Entity kinds 2, 4 and 12 have fixed numbers. Any other gets a 9 followed by the
                // entity code padded to two digits: entity 7 gives 907 and entity 45 gives 945.
                const std::int64_t subtipo =
                    tipoEmpresa == 2    ? 1
                    : tipoEmpresa == 4  ? 2
                    : tipoEmpresa == 12 ? 3
                                        : QStringLiteral("9%1").arg(empresa, 2, 10, QLatin1Char('0')).toLongLong();
                // Reached when the entity code has three digits or more: entity 100 gives 9100.
                // Nothing has gone to the database yet, so closing the row's edit and dropping the
                // pending changes undoes the run.
                if (subtipo > 999) {
                    const QString extra = CdsExtraRepasse.fieldByName("EXTRA").asString();
                    CdsExtraRepasse.cancel();
                    desfazer();
                    r.mensagem = QStringLiteral("Configuração Automática não efetuada: a ficha extra %1 da entidade %2 "
                                                "receberia o SubTipo %3, acima do máximo de 999. Nenhuma ficha foi "
                                                "alterada.")
                                     .arg(extra)
                                     .arg(empresa)
                                     .arg(subtipo);
                    return r;
                }
                CdsExtraRepasse.fieldByName("SUBTIPO_TCE").setValue(subtipo);
                mudou = true;
            }
            if (CdsExtraRepasse.fieldByName("SEQ_TCE").isNull()) {
                // Kind 2 gets "001" and kind 12 gets "002"; all others, kind 4 included, get
                // "000".
                CdsExtraRepasse.fieldByName("SEQ_TCE")
                    .setValue(tipoEmpresa == 2 ? QStringLiteral("001")
                                               : tipoEmpresa == 12 ? QStringLiteral("002") : QStringLiteral("000"));
                mudou = true;
            }
            CdsExtraRepasse.post();
            if (mudou)
                ++r.repasses;
        }
    }

    // One transaction for the whole run; the failing account is named.
    QString conta;
    // Replaces the usual hook during the save, so a refusal is not shown at once but its account
    // is noted for the final message.
    auto capturar = [&conta](ClientDataSet& ds) {
        ds.setReconcileHook([&conta, &ds](const quarv::db::PendingChange& c, const quarv::db::DbError&) {
            const int ie = ds.fieldIndex("EXTRA"), iemp = ds.fieldIndex("EMPRESA");
            // Falls back to the original values when the change carries no current ones, so the
            // account can still be named.
            const auto& v = c.current.empty() ? c.original : c.current;
            if (ie >= 0 && iemp >= 0 && std::size_t(ie) < v.size())
                conta = QStringLiteral("a ficha extra %1 da entidade %2")
                            .arg(quarv::db::valueToText(v[std::size_t(ie)]), quarv::db::valueToText(v[std::size_t(iemp)]));
        });
    };
    // The temporary hooks hold a reference to the local `conta`, so they must be gone before this
    // method returns, on success and on failure alike.
    auto restaurar = [](ClientDataSet& ds) {
        ds.setReconcileHook([](const quarv::db::PendingChange&, const quarv::db::DbError& e) { Tratar_Erro(e); });
    };
    capturar(CdsExtra);
    capturar(CdsExtraRepasse);
    try {
        quarv::db::Transaction tr(*m_conexao);
        if (CdsExtra.isActive())
            CdsExtra.applyUpdatesIn(tr);
        if (CdsExtraRepasse.isActive())
            CdsExtraRepasse.applyUpdatesIn(tr);
        tr.commit();
        // Only after the database commit are the changes marked as stored in the lists. Doing it
        // earlier would lose them from the pending set if the commit failed.
        if (CdsExtra.isActive())
            CdsExtra.commitUpdates();
        if (CdsExtraRepasse.isActive())
            CdsExtraRepasse.commitUpdates();
        r.ok = true;
    } catch (const std::exception& e) {
        desfazer();
        r.mensagem = QStringLiteral("Configuração Automática não efetuada%1. Nenhuma ficha foi alterada.\n%2")
                         .arg(conta.isEmpty() ? QString() : QStringLiteral(": falha ao gravar ") + conta,
                              quarv::textoErro(e));
    }
    restaurar(CdsExtra);
    restaurar(CdsExtraRepasse);
    // Puts both lists back on their first row, since the walk above left them at the end.
    if (CdsExtra.isActive())
        CdsExtra.first();
    if (CdsExtraRepasse.isActive())
        CdsExtraRepasse.first();
    return r;
}

// ---------------------------------------------------------------- responsible persons

int TDMConfig::proximoCodigoResponsavel()
{
    quarv::db::DataSet m = m_conexao->query(QStringLiteral("SELECT MAX(CODIGO) FROM RESPONSAVEIS"));
    // MAX without grouping returns one row even for an empty table, so field 0 can be read
    // directly. A greatest code of 41 gives 42.
    return int(m.field(0).asInteger(0)) + 1;
}

bool TDMConfig::gravarResponsaveis(QString* erro)
{
    if (CdsResp.state() != DataSet::State::Browse)
        CdsResp.post();
    // Nothing to store counts as success, so confirming an unchanged person does not fail.
    if (CdsResp.changeCount() == 0)
        return true;
    try {
        // Refusals counted here return false and leave `erro` untouched, so the caller should pass
        // in an empty string. Only an exception fills it.
        return CdsResp.applyUpdates() == 0;
    } catch (const std::exception& e) {
        if (erro)
            *erro = quarv::textoErro(e);
        return false;
    }
}
