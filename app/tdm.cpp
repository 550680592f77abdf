/*
 * Sets up the data module: two database connections, the datasets that use them and the readers of
 * the client record. The constructor only wires things together; a connection finds its path and
 * login in its before-connect hook, at the moment it is opened. conectar opens the main base and
 * enriches the engine's errors, while conectarPCASP reports failure as false. criarRegrasPCASP
 * reads the client record, so it needs the main base within reach.
 */
#include "app/tdm.h"

#include "app/apperror.h"
#include "app/inifile.h"
#include "app/pastassuite.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <utility>

using namespace quarv;
using namespace quarv::db;

// The module that the error translation reconnects. The destructor clears it, so it doesn't
// outlive its object.
TDM* DM = nullptr;

// Balance of one QUARV_DIC record, whose coddic is the single parameter. Types 01 and 02 lower the
// previous balance, 03 and 04 raise it: 100 before, with 10, 5, 20 and 2 in that order, gives 100
// - 15 + 22 = 107. The coalesce calls matter because a sum over no rows is null and would make the
// whole result null.
const QString TDM::SqlDicSaldo = QStringLiteral(
    "select d.coddic, d.vlsaldoant as saldoant, "
    "coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe = '01'), 0) as vlamortizacao, "
    "coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe = '02'), 0) as vlcancelamento, "
    "coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe = '03'), 0) as vlencampacao, "
    "coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe = '04'), 0) as vlatualizacao, "
    "coalesce(d.vlsaldoant, 0) "
    "- coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe in ('01','02')), 0) "
    "+ coalesce((select sum(x.vlrdetalhe) from quarv_dic_detalhe x where x.coddic = d.coddic and x.tpdetalhe in ('03','04')), 0) as saldoatual "
    "from quarv_dic d where d.coddic = ?");

namespace {

constexpr long kIscLogin = 335544472;  // user name or password not accepted

QString kwenIni() { return camIniUsuario(QStringLiteral("KWEN.INI"), false) + QStringLiteral("KWEN.INI"); }

// Where KWEN.INI is looked for: the folder of KWEN_INI_DIR, then the
// program's folder (the per-user copy exists only beside one there).
QString mensagemKwenIniAusente() {
    // The variable's folder is listed just when the variable is set, so the message names one or
    // two places, joined by " e ".
    QStringList pastas;
    const QString dirEnv = GetEnvVarValue(QStringLiteral("KWEN_INI_DIR")).trimmed();
    if (!dirEnv.isEmpty())
        pastas << QStringLiteral("\"%1\" (KWEN_INI_DIR)").arg(QDir::toNativeSeparators(dirEnv));
    pastas << QStringLiteral("\"%1\" (pasta do programa)").arg(QDir::toNativeSeparators(PastaExecutavel()));
    return QStringLiteral("O arquivo de configuração KWEN.INI não foi encontrado. Procurado em: %1.\n"
                          "Informe a pasta do KWEN.INI na variável de ambiente KWEN_INI_DIR ou copie-o para a "
                          "pasta do programa.")
        .arg(pastas.join(QStringLiteral(" e ")));
}

}  // namespace

QString quarv::cnpjFonteAntiga() {
    // The environment variable wins over the INI key; when neither is filled in, the result is
    // empty.
    const QString env = GetEnvVarValue(QStringLiteral("QUARV_CNPJ_FONTE_ANTIGA")).trimmed();
    if (!env.isEmpty())
        return env;
    const IniFile ini(kwenIni());
    return ini.readString(QStringLiteral("QUARV"), QStringLiteral("CnpjFonteAntiga")).trimmed();
}

void TDM::criarRegrasPCASP() {
    // The first two arguments open qrCliente if it is still closed and move it to its first row.
    PCASP_OBJ = std::make_shared<TPCASP>(qrClienteEST(), qrClienteMEXER(),
                                         std::make_shared<TPCASPDataKWEN>(Conexao, ConexaoPCASP), cnpjFonteAntiga());
}

TDM::TDM() {
    // The error translation reconnects the global data module's connection.
    definirReconexaoPrincipal([] {
        // Reads DM when the reconnection is asked for and captures no object, so it does nothing
        // once the module is gone. Going through conectar makes the hook read the INI file again
        // and gives a failure the fuller message.
        if (DM) {
            DM->Conexao.close();
            DM->conectar();
        }
    });
    // Both connections start closed; each resolves its path before connecting.
    Conexao.setBeforeConnect([this](Connection&) { ConexaoBeforeConnect(); });
    // The hook has no return value, so a false has to become an exception to stop the connection
    // from opening; conectarPCASP catches it as a DbError.
    ConexaoPCASP.setBeforeConnect([this](Connection&) {
        if (!ConexaoPCASPBeforeConnect())
            throw DbError(DbError::Kind::Usage,
                          QStringLiteral("Base de Dados do PCASP (TCE_PCASP.FDB) não encontrada na pasta TABDEF!!!"));
    });

    // CdsMunTce is left out of this list and of the PCASP one: its columns are declared by hand at
    // the end of the constructor and it has no query here.
    for (ClientDataSet* ds : {&qrCliente, &CdsAux, &CdsAux2, &QrAux, &qrAtualiza, &CdsDCL, &CdsDic, &CdsDicDetalhe,
                              &CdsDicSaldo, &qrLogo, &cdsLogo, &cdsDocumentos, &cdsEmpenhoPdf, &cdsAtualizaEmpenhoPdf})
        ds->setConnection(&Conexao);
    CdsPCasp.setConnection(&ConexaoPCASP);
    // Errors about a field name the dataset (the structure message names it as the table).
    const std::pair<quarv::db::DataSet*, const char*> nomes[] = {
        {&qrCliente, "qrCliente"},   {&CdsAux, "CdsAux"},
        {&CdsAux2, "CdsAux2"},       {&QrAux, "QrAux"},
        {&CdsPCasp, "CdsPCasp"},     {&qrAtualiza, "qrAtualiza"},
        {&CdsMunTce, "CdsMunTce"},   {&CdsDCL, "CdsDCL"},
        {&CdsDic, "CdsDic"},         {&CdsDicDetalhe, "CdsDicDetalhe"},
        {&CdsDicSaldo, "CdsDicSaldo"}, {&qrLogo, "qrLogo"},
        {&cdsLogo, "cdsLogo"},       {&cdsDocumentos, "cdsDocumentos"},
        {&cdsEmpenhoPdf, "cdsEmpenhoPdf"}, {&cdsAtualizaEmpenhoPdf, "cdsAtualizaEmpenhoPdf"}};
    for (const auto& [ds, nome] : nomes)
        ds->setName(QString::fromLatin1(nome));

    qrCliente.setCommandText(QStringLiteral("select * from cadcli"));
    CdsDCL.setCommandText(QStringLiteral("select * from QUARV_DCL order by mesref"));
    // Names the table that receives the changes, spelled apart from the select that reads them.
    CdsDCL.setUpdateTable(QStringLiteral("QUARV_DCL"));
    CdsDic.setCommandText(QStringLiteral("select * from QUARV_dic order by coddic desc"));
    CdsDic.setUpdateTable(QStringLiteral("QUARV_DIC"));
    // The join adds the description of the parent record to each detail row; a detail without a
    // parent doesn't appear, because the join is an inner one.
    CdsDicDetalhe.setCommandText(QStringLiteral(
        "select a.*, b.descricao from QUARV_dic_detalhe a inner join QUARV_dic b on b.coddic = a.coddic "
        "order by a.coddic, a.mesref"));
    CdsDicDetalhe.setUpdateTable(QStringLiteral("QUARV_DIC_DETALHE"));
    // DESCRICAO belongs to QUARV_dic, not to the table updated here, so it must stay out of the
    // statements that write the detail.
    CdsDicDetalhe.setFieldWritable(u"DESCRICAO", false);
    CdsDicSaldo.setCommandText(SqlDicSaldo);
    // The text is set in the before-open hook, so a command assigned earlier is replaced when the
    // dataset opens.
    qrLogo.setBeforeOpen([](ClientDataSet& ds) { ds.setCommandText(QStringLiteral("select * from logo ")); });
    cdsLogo.setBeforeOpen([](ClientDataSet& ds) { ds.setCommandText(QStringLiteral("SELECT * FROM LOGO")); });
    cdsLogo.setUpdateTable(QStringLiteral("LOGO"));
    cdsDocumentos.setCommandText(QStringLiteral("select * from documentos_rtf"));

    // These four are the datasets given an update table above; errors on applying their changes go
    // to the common handler.
    for (ClientDataSet* ds : {&CdsDCL, &CdsDic, &CdsDicDetalhe, &cdsLogo})
        reconcileToTratarErro(*ds);

    // Columns of the in-memory list, all text of up to 250 characters.
    for (const char* name : {"CodMunicipio", "Municipio", "codOrgao", "Orgao", "Tipo", "CodTipoOrgao"})
        CdsMunTce.addField(QString::fromLatin1(name), FieldType::String, 250);
}

TDM::~TDM() {
    // Another module may have become the global one meanwhile; its pointer must survive this
    // destructor.
    if (DM == this)
        DM = nullptr;
}

void TDM::reconcileToTratarErro(ClientDataSet& ds) {
    // The rejected change itself isn't used; the handler works from the error alone.
    ds.setReconcileHook([](const PendingChange&, const DbError& e) { Tratar_Erro(e); });
}

// Checks the configuration step by step before building the path, from the file down to the single
// key, so that the message names the first thing missing. Each failed check throws AppError, which
// conectar doesn't catch, so it reaches the caller with its text unchanged.
void TDM::ConexaoBeforeConnect() {
    const QString caminhoIni = kwenIni();
    const IniFile ini(caminhoIni);
    // Without the file, the section, the year or the folder the path would be
    // a relative "ARQ/KWEN.FDB": whatever stray database lies in the current
    // folder would be opened instead of the installation's.
    if (!ini.loaded())
        throw AppError(mensagemKwenIniAusente());
    const QString arquivo = QDir::toNativeSeparators(caminhoIni);
    const QString secao = QStringLiteral("KWEN");
    if (!ini.sectionExists(secao))
        throw AppError(QStringLiteral("O arquivo de configuração \"%1\" não tem a seção [KWEN]. Informe nela o "
                                      "exercício (Ano) e a pasta das bases de dados (Caminho_Base_Dados).")
                           .arg(trechoDeMensagem(arquivo)));
    const QString anoLido = ini.readString(secao, QStringLiteral("ANO")).trimmed();
    if (anoLido.isEmpty())
        throw AppError(QStringLiteral("O arquivo de configuração \"%1\" não informa o exercício: falta a chave Ano "
                                      "da seção [KWEN] (por exemplo, Ano=2019).")
                           .arg(trechoDeMensagem(arquivo)));
    // Exactly four digits: the year names the exercise's folder and database.
    static const QRegularExpression quatroDigitos(QStringLiteral("^\\d{4}$"));
    // "19" and "2019a" are refused here, before the text becomes part of a path.
    if (!quatroDigitos.match(anoLido).hasMatch())
        throw AppError(QStringLiteral("A chave Ano da seção [KWEN] do arquivo de configuração \"%1\" não é um ano: "
                                      "\"%2\".")
                           .arg(trechoDeMensagem(arquivo), trechoDeMensagem(anoLido)));
    if (ini.readString(secao, QStringLiteral("Caminho_Base_Dados")).trimmed().isEmpty())
        throw AppError(QStringLiteral("O arquivo de configuração \"%1\" não informa a pasta das bases de dados: falta "
                                      "a chave Caminho_Base_Dados da seção [KWEN].")
                           .arg(trechoDeMensagem(arquivo)));
    const QString& ano = anoLido;
    const DbLogin login = DbLogin::fromSettings();
    ConnectionParams p;
    // The year appears twice, in the folder and in the file name: without a server,
    // "/dados/KWEN_8/" and 2019 give "/dados/KWEN_8/ARQ2019/KWEN2019.FDB".
    p.database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("KWEN") + ano + QStringLiteral(".FDB");
    p.user = login.user;
    p.password = login.password;
    p.role = login.role;
    // Texts travel in the Windows Western code page, on this connection and on the PCASP one.
    p.charset = QStringLiteral("WIN1252");
    Conexao.setParams(p);  // closes nothing here: it runs while the connection is closed
}

// Tries the PCASP base on a separate connection before setting the real one's parameters. On
// failure it tells the user, asks the program to end and returns false, which the hook in the
// constructor turns into an exception.
bool TDM::ConexaoPCASPBeforeConnect() {
    ConexaoPCASP.close();
    QString motivo;
    // StatusConexao changes "TD" into "TB", so the trial opens the same path that is set below.
    if (!StatusConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD"), &motivo)) {
        // The engine's reason follows the message: a refused login is not a missing file.
        QString texto = QStringLiteral("Base de Dados do PCASP (TCE_PCASP.FDB) não encontrada na pasta TABDEF!!! "
                                       "O Sistema será finalizado.");
        if (!motivo.isEmpty())
            texto += QStringLiteral("\n\nMotivo: ") + motivo;
        ui().showMessage(MessageKind::Error, QStringLiteral("Erro na Base de Dados"), texto);
        ui().terminate(1);
        // Still needed after terminate: should that call come back, the connection must not go on
        // with unset parameters.
        return false;
    }
    const DbLogin login = DbLogin::fromSettings();
    ConnectionParams p;
    p.database = CaminhoDB(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
    p.user = login.user;
    p.password = login.password;
    p.role = login.role;
    p.charset = QStringLiteral("WIN1252");
    ConexaoPCASP.setParams(p);
    return true;
}

// Opens the main base. An engine error is thrown again with the database's path in front, keeping
// kind, codes and statement so that callers can still tell the cause.
void TDM::conectar() {
    try {
        Conexao.open();
    } catch (const DbError& e) {
        // Errors that don't come from the engine pass unchanged.
        if (e.kind() != DbError::Kind::Engine)
            throw;
        // The engine's text alone ("I/O error during open ...") does not say
        // which database the module wanted: name it first, the reason after.
        const QString base = trechoDeMensagem(QDir::toNativeSeparators(Conexao.params().database));
        // A refused login gets its own text, because the remedy lies in the settings and not in
        // the file.
        if (e.iscCode() == kIscLogin) {
            DbError recusa(e.kind(),
                          QStringLiteral("Não foi possível abrir a base de dados \"%1\": o servidor recusou o usuário "
                                         "\"%2\" ou a senha.\n\nInforme a senha do banco de dados na variável de "
                                         "ambiente QUARV_DB_SENHA (e o usuário em QUARV_DB_USUARIO ou na chave "
                                         "DB_USUARIO da seção [QUARV] do KWEN.INI) antes de iniciar o módulo.\n\n"
                                         "Motivo: %3")
                              .arg(base, trechoDeMensagem(Conexao.params().user), e.message()),
                          e.iscCode(), e.sqlCode(), e.statement());
            // The constructor takes one engine code; the full list has to be copied separately or
            // it would be lost in the new error.
            recusa.setCodes(e.codes());
            throw recusa;
        }
        // A damaged file: the corruption message with the support contact.
        const QString corrupcao =
            baseDanificada(e) ? mensagemCorrupcao().replace(QLatin1Char('\r'), QLatin1Char('\n')) + QStringLiteral("\n\n")
                              : QString();
        // The three texts go into a single arg call, which fills the places in one pass, so a "%1"
        // inside a path or an engine message isn't taken for a place to fill.
        DbError falha(e.kind(),
                      QStringLiteral("Não foi possível abrir a base de dados \"%1\".\n\n%2Motivo: %3")
                          .arg(base, corrupcao, e.message()),
                      e.iscCode(), e.sqlCode(), e.statement());
        falha.setCodes(e.codes());
        throw falha;
    }
}

bool TDM::conectarPCASP() {
    try {
        ConexaoPCASP.open();
        return true;
    } catch (const DbError&) {
        // The reason is dropped here; when the trial connection failed, the user has already seen
        // it in the dialog. Exceptions other than DbError pass through.
        return false;
    }
}

void TDM::abrirCliente() {
    // The client record is read once and then reused; a change in the table shows up after the
    // dataset is closed and opened again.
    if (!qrCliente.isActive())
        qrCliente.open();
}

QString TDM::qrClienteMEXER() {
    abrirCliente();
    // Moves the shared dataset to its first row, as the two readers below do, so code that walks
    // through qrCliente loses its position.
    qrCliente.first();
    // Just the first four characters count; a shorter value comes back whole.
    return qrCliente.fieldByName(u"MEXER").asString().left(4);
}

int TDM::qrClienteCOD_MUNIC() {
    abrirCliente();
    qrCliente.first();
    return int(qrCliente.fieldByName(u"COD_MUNIC").asInteger());
}

QString TDM::qrClienteEST() {
    abrirCliente();
    qrCliente.first();
    // Trimmed, since a fixed-width column is padded with blanks.
    return qrCliente.fieldByName(u"EST").asString().trimmed();
}

// Runs on the main connection; statements for the PCASP base don't go through here.
int TDM::execute(const QString& sql, const Params& params) { return Conexao.execute(sql, params); }

QString TDM::CaptionForm() { return QStringLiteral("DRUMO GO (%1)").arg(QStringLiteral(QUARV_VERSION)); }
