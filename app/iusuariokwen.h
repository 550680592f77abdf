#pragma once
// The logged-in user: one row of the suite's table SENHA, held as
// std::shared_ptr<IUsuarioKWEN> for the whole run.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

class IUsuarioKWEN {
public:
    virtual ~IUsuarioKWEN() = default;

    // 0 for a regular user (TUsuarioKWEN), 1 for a representative (TUsuarioRepresentante).
    virtual std::uint8_t GetTipoUsuarioKWEN() const = 0;
    virtual QString GetCodigo() const = 0;
    virtual QString GetNome() const = 0;
    virtual QString GetCargo() const = 0;
    virtual QString GetHabilitacoes() const = 0;
    virtual int GetNivel() const = 0;
    virtual std::uint8_t GetNivelUsuario() const = 0;  // low byte of the level
    virtual QString GetPermissao() const = 0;
    virtual QString GetLogin() const = 0;
    virtual QString GetSenha() const = 0;
    virtual QString GetConfirmaLogin() const = 0;
    virtual bool GetConfirmaLoginAsBoolean() const = 0;
    virtual QString GetGrupo() const = 0;
    virtual bool GetGrupoAsBoolean() const = 0;
    virtual QString GetCodigoGrupo() const = 0;
    virtual QString GetNomeGrupo() const = 0;
    virtual QString GetMudarSenha() const = 0;
    virtual bool GetMudarSenhaAsBoolean() const = 0;
    virtual QString GetBloqueado() const = 0;
    virtual bool GetBloqueadoAsBoolean() const = 0;
    virtual QString GetMotivoBloqueio() const = 0;
    virtual QDateTime GetDataSenha() const = 0;  // invalid: no date
    virtual QString GetMonitor() const = 0;
    virtual bool GetMonitorAsBoolean() const = 0;
    virtual int GetLoginNumero() const = 0;
    virtual QString GetCPF() const = 0;
    virtual int GetCodiF() const = 0;
    virtual QString GetTema() const = 0;
    virtual const QByteArray& GetFoto() const = 0;
    virtual QString GetSipReg() const = 0;
    virtual QString GetHoraI() const = 0;
    virtual QString GetHoraF() const = 0;
    virtual QString GetDiaSeg() const = 0;
    virtual QString GetDiaTer() const = 0;
    virtual QString GetDiaQua() const = 0;
    virtual QString GetDiaQui() const = 0;
    virtual QString GetDiaSex() const = 0;
    virtual QString GetDiaSab() const = 0;
    virtual QString GetDiaDom() const = 0;

    // Loads the row with that code; without a row every field keeps its default.
    // Database errors propagate.
    virtual void CarregarUsuario(const QString& Codigo) = 0;
    // Loads the row whose LOGIN equals the login without regard to case.
    virtual void CarregarUsuarioPorLogin(const QString& Login) = 0;
};

using IUsuarioKWENPtr = std::shared_ptr<IUsuarioKWEN>;
