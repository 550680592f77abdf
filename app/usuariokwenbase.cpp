/*
 * Holds one user's record in memory and fills it from the SENHA table. Loading by login only finds
 * the code and hands over to loading by code, which reads the whole row. Both reset the fields
 * first, so nothing of a previously loaded user remains when no row is found or the query throws.
 */
#include "app/usuariokwenbase.h"

#include "app/tdm.h"
#include "app/tvantrellquerydbexpress.h"
#include "platform/db/dberror.h"

namespace {

// Text converted to an integer, -1 when it is not a number.
int inteiroOuMenosUm(const QString& s) {
    // Surrounding spaces are accepted: " 42 " gives 42, while an empty text, "4x" or a number too
    // large for int gives -1.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : -1;
}

}  // namespace

// A connection given at construction wins over the data module's shared one. With neither, it
// throws instead of returning null, so callers can use the result unchecked.
quarv::db::Connection* TUsuarioKWENInterfacedObject::conexao() const {
    if (m_conexao) return m_conexao;
    if (!DM) throw quarv::db::DbError(quarv::db::DbError::Kind::Usage, QStringLiteral("Módulo de dados não criado"));
    return &DM->Conexao;
}

void TUsuarioKWENInterfacedObject::ResetarVariaveis(bool rep) {
    // Representatives start with every weekday at "S", level 1 and monitor "T"; others start with
    // "N", 2 and "F".
    const QString padraoDia = rep ? QStringLiteral("S") : QStringLiteral("N");
    FCodigo.clear();
    FNome.clear();
    FCargo.clear();
    FHabilitacoes.clear();
    FNivel = rep ? 1 : 2;
    FPermissao.clear();
    FLogin.clear();
    FSenha.clear();
    FConfirma_Login = QStringLiteral("S");
    FGrupo = QStringLiteral("N");
    FCodigo_Grupo.clear();
    FNome_Grupo.clear();
    FMudar_Senha = QStringLiteral("N");
    FBloqueado = QStringLiteral("N");
    FMotivo_Bloq.clear();
    FData_Senha = QDateTime();
    FMonitor = rep ? QStringLiteral("T") : QStringLiteral("F");
    FLogin_Numero = -1;
    FCPF.clear();
    FCodiF = -1;
    FTema.clear();
    FFoto.clear();
    FSipReg.clear();
    FHorai = QStringLiteral("00:00");
    FHoraf = QStringLiteral("00:00");
    FDiaSeg = FDiaTer = FDiaQua = FDiaQui = FDiaSex = FDiaSab = FDiaDom = padraoDia;
}

void TUsuarioKWENInterfacedObject::CarregarUsuarioPorLogin(const QString& Login) {
    ResetarVariaveis(representante());
    IVantrellQueryPtr q = TVantrellQueryFactory::QueryConexao(conexao());
    // Both sides are lowered, so "ANA" finds a login stored as "Ana". Binding the login as a
    // parameter keeps quotes in it from changing the statement.
    q->setSQL(QStringLiteral("SELECT CODIGO FROM SENHA WHERE LOWER(LOGIN) = :LOGIN"));
    q->ParamByName(QStringLiteral("LOGIN")) = Login.toLower();
    q->Open();
    // An unknown login leaves the defaults in place, with an empty FCodigo. If several rows match,
    // the first one returned is used.
    if (!q->getIsEmpty()) CarregarUsuario(q->FieldByName(QStringLiteral("CODIGO")).asString());
}

void TUsuarioKWENInterfacedObject::CarregarUsuario(const QString& Codigo) {
    ResetarVariaveis(representante());
    IVantrellQueryPtr q = TVantrellQueryFactory::QueryConexao(conexao());
    q->setSQL(QStringLiteral("SELECT * FROM SENHA WHERE CODIGO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")) = Codigo;
    q->Open();
    // Without a row the defaults stand. With one, every field that ResetarVariaveis set is
    // overwritten below, so a field added there needs its column read here too.
    if (q->getIsEmpty()) return;
    auto texto = [&](const char* campo) { return q->FieldByName(QString::fromLatin1(campo)).asString(); };
    FCodigo = texto("Codigo");
    FNome = texto("Nome");
    FCargo = texto("Cargo");
    FHabilitacoes = texto("Habilitacoes");
    FNivel = q->FieldByName(QStringLiteral("Nivel")).asInt(0);
    FPermissao = texto("Permissao");
    FLogin = texto("Login");
    FSenha = texto("Senha");
    FConfirma_Login = texto("Confirma_Login");
    FGrupo = texto("Grupo");
    FCodigo_Grupo = texto("Codigo_Grupo");
    FNome_Grupo = texto("Nome_Grupo");
    FMudar_Senha = texto("Mudar_Senha");
    FBloqueado = texto("Bloqueado");
    FMotivo_Bloq = texto("Motivo_Bloq");
    FData_Senha = q->FieldByName(QStringLiteral("Data_Senha")).asDateTime();
    FMonitor = texto("Monitor");
    // These two columns are read as text so that content that is not a number becomes -1, the same
    // value the reset gives.
    FLogin_Numero = inteiroOuMenosUm(texto("Login_Numero"));
    FCPF = texto("CPF");
    FCodiF = inteiroOuMenosUm(texto("CodIf"));
    FTema = texto("Tema");
    FFoto = q->FieldByName(QStringLiteral("Foto")).asBytes();
    FSipReg = texto("SipReg");
    FHorai = texto("HoraI");
    FHoraf = texto("HoraF");
    FDiaSeg = texto("DiaSeg");
    FDiaTer = texto("DiaTer");
    FDiaQua = texto("DiaQua");
    FDiaQui = texto("DiaQui");
    FDiaSex = texto("DiaSex");
    FDiaSab = texto("DiaSab");
    FDiaDom = texto("DiaDom");
}
