/*
 * Answers questions about one user from inherited fields that a load by code or by login is meant
 * to fill. A concrete kind implements representante() and its type code, and its constructor can
 * put the fields at that kind's defaults through ResetarVariaveis. The getters only read the
 * fields, so before a load they return whatever the reset left there. Yes/no values stay as text,
 * and their boolean getters go through flag().
 */
#pragma once
// The loading code and getters shared by both user kinds; they differ in
// their type code and in four defaults (level, monitor flag, weekday flags).

#include "app/iusuariokwen.h"
#include "app/senhatabela.h"

namespace quarv::db {
class Connection;
}

// What TSenhaTabela declares is open to this class and to derived kinds, but not to outside code,
// which goes through the public getters.
class TUsuarioKWENInterfacedObject : public IUsuarioKWEN, protected TSenhaTabela {
public:
    // Reads go through that connection; nullptr: DM->Conexao.
    explicit TUsuarioKWENInterfacedObject(quarv::db::Connection* conexao = nullptr) : m_conexao(conexao) {}

    QString GetCodigo() const override { return FCodigo; }
    QString GetNome() const override { return FNome; }
    QString GetCargo() const override { return FCargo; }
    QString GetHabilitacoes() const override { return FHabilitacoes; }
    int GetNivel() const override { return FNivel; }
    // Keeps only the low eight bits: level 5 stays 5, but 257 becomes 1, so larger levels need
    // GetNivel.
    std::uint8_t GetNivelUsuario() const override { return std::uint8_t(FNivel & 0xFF); }
    QString GetPermissao() const override { return FPermissao; }
    QString GetLogin() const override { return FLogin; }
    QString GetSenha() const override { return FSenha; }
    QString GetConfirmaLogin() const override { return FConfirma_Login; }
    bool GetConfirmaLoginAsBoolean() const override { return flag(FConfirma_Login); }
    QString GetGrupo() const override { return FGrupo; }
    bool GetGrupoAsBoolean() const override { return flag(FGrupo); }
    QString GetCodigoGrupo() const override { return FCodigo_Grupo; }
    QString GetNomeGrupo() const override { return FNome_Grupo; }
    QString GetMudarSenha() const override { return FMudar_Senha; }
    bool GetMudarSenhaAsBoolean() const override { return flag(FMudar_Senha); }
    QString GetBloqueado() const override { return FBloqueado; }
    bool GetBloqueadoAsBoolean() const override { return flag(FBloqueado); }
    QString GetMotivoBloqueio() const override { return FMotivo_Bloq; }
    QDateTime GetDataSenha() const override { return FData_Senha; }
    QString GetMonitor() const override { return FMonitor; }
    // A monitor value of "T" gives false here, since flag() accepts only "S" or "s".
    bool GetMonitorAsBoolean() const override { return flag(FMonitor); }
    int GetLoginNumero() const override { return FLogin_Numero; }
    QString GetCPF() const override { return FCPF; }
    int GetCodiF() const override { return FCodiF; }
    QString GetTema() const override { return FTema; }
    // Returned by reference, unlike the text getters: it is valid no longer than this object, and
    // a later change to FFoto shows through it.
    const QByteArray& GetFoto() const override { return FFoto; }
    QString GetSipReg() const override { return FSipReg; }
    QString GetHoraI() const override { return FHorai; }
    QString GetHoraF() const override { return FHoraf; }
    QString GetDiaSeg() const override { return FDiaSeg; }
    QString GetDiaTer() const override { return FDiaTer; }
    QString GetDiaQua() const override { return FDiaQua; }
    QString GetDiaQui() const override { return FDiaQui; }
    QString GetDiaSex() const override { return FDiaSex; }
    QString GetDiaSab() const override { return FDiaSab; }
    QString GetDiaDom() const override { return FDiaDom; }

    void CarregarUsuario(const QString& Codigo) override;
    void CarregarUsuarioPorLogin(const QString& Login) override;

protected:
    // Every field to its default; `representante` picks the four that differ.
    void ResetarVariaveis(bool representante);
    // Pure virtual, so this class's constructor cannot call it; a derived constructor passes its
    // kind to ResetarVariaveis itself.
    virtual bool representante() const = 0;

private:
    // True exactly when the value upper-cased (not trimmed) is "S".
    static bool flag(const QString& v) { return v.toUpper() == QLatin1String("S"); }
    quarv::db::Connection* conexao() const;

    // No destructor here releases it; a connection passed in must outlive its use by this object.
    quarv::db::Connection* m_conexao;
};
