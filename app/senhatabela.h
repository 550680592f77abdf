/*
 * Holds one record in protected fields and has no methods, so outside code reaches the values
 * through a derived class.
 */
#pragma once
// One row of the suite's table SENHA.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TSenhaTabela {
protected:
    QString FCodigo;
    QString FNome;
    QString FCargo;
    QString FHabilitacoes;
    // A new object starts at 2, not at 0.
    int FNivel = 2;
    QString FPermissao;
    QString FLogin;
    QString FSenha;
    QString FConfirma_Login;
    QString FGrupo;
    QString FCodigo_Grupo;
    QString FNome_Grupo;
    QString FMudar_Senha;
    QString FBloqueado;
    QString FMotivo_Bloq;
    QDateTime FData_Senha;
    QString FMonitor;
    // Starts at -1, as FCodiF does, so a field not yet filled can be told from a stored 0.
    int FLogin_Numero = -1;
    QString FCPF;
    int FCodiF = -1;
    QString FTema;
    QByteArray FFoto;
    QString FSipReg;
    QString FHorai;
    QString FHoraf;
    QString FDiaSeg, FDiaTer, FDiaQua, FDiaQui, FDiaSex, FDiaSab, FDiaDom;
};
