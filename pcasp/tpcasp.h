#pragma once
// The chart-of-accounts rules object of one state and exercise.

#include "pcasp/ipcasp.h"
#include "pcasp/ipcaspdataaccess.h"
#include "pcasp/tpcaspuf.h"

#include <QString>
#include <memory>
#include <vector>

class TPCASP : public IPCASP {
public:
    // Keeps the state (two letters, CADCLI.EST) and the exercise (CADCLI.MEXER),
    // reads the client's chart-of-accounts flag (CADCLI.PCASP) and, for "MG",
    // the client's CNPJ (CADCLI.CGC), then the state's defaults from
    // ESTADOS_PCASP. CnpjFonteAntiga is the installation's setting: the client
    // for which MG's older fund-source expression applies up to 2017.
    // Throws std::invalid_argument for a state that is not one of the 27;
    // database errors propagate.
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
           const QString& CnpjFonteAntiga = QString());

    std::unique_ptr<IPCASPDespesaResult> GetFiltroDespesa(const QString& Catec) override;
    std::unique_ptr<IPCASPReceitaResult> GetFiltroReceita(const QString& Codre) override;
    bool GetEstadoUtilizaPcasp() override;
    bool GetEstadoUtilizaSubdesdobro() override;
    bool GetEstadoUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString GetReceitaUFPadrao() const override { return F_UF_RECEITA; }
    QString GetDespesaUFPadrao() const override { return F_UF_DESPESA; }
    QString GetPlanoUFPadrao() const override { return F_UF_PLANO; }
    // Throws std::invalid_argument when the exercise is not a number.
    bool GetNovoEmentarioReceita() const override;
    int GetNivelReceita() const override;
    QString GetMascaraReceita() const override;
    // Throws std::invalid_argument for a state that is not one of the 27.
    int GetSubdesdobroLength(const QString& Uf) const override;
    QString GetPlanoRP_Virada(const QString& Balco) override;
    QVariant GetCampos_ContaCorrente(int ContaCorrente, const QString& Tipo) const override;
    QVariant GetCampos_Matriz(int ContaCorrente, const QString& Tipo) const override;
    QVariant GetArqAux(const QString& Arquivo) override;
    QString GetFonteOrdinario(const QString& Tabela) const override;
    bool ValidaNaturezaMSC(const QString& N, bool Analitica) override;
    QString FiltroNaturezaMSC(const QString& N) override;
    QString GetFiltrosPadraoDespesa(const QString& TabelaDespesaOrc, const QString& TabelaDespesaRestos,
                                    TypeFiltrosPadrao Retorno, IListaMarcavel* Componente) const override;
    bool GetObrigaMovimentoDiario(TypeMeses _Ref, const QString& _UG) override;

    const QString& Estado() const { return FEstado; }
    const QString& Exercicio() const { return FExercicio; }
    // CADCLI.PCASP equals "S".
    bool PCASPAtivo() const { return FPCASPAtivo; }
    // CADCLI.CGC, read for "MG" only (its fund-source rule depends on it).
    const QString& CnpjCliente() const { return FCnpjCliente; }
    // The fund-source expression of MG's current-account catalogue; empty elsewhere.
    const QString& FiltroFonte() const { return FFiltroFonte; }
    IPCASPDataAccess& DataAccess() const { return *FDataAccess; }

    // The catalogues of the states with their own current-account numbering.
    QVariant GetCampos_ContaCorrentePI(int ContaCorrente, const QString& Tipo) const;
    QVariant GetCampos_ContaCorrentePE(int ContaCorrente, const QString& Tipo) const;
    QVariant GetCampos_ContaCorrenteMT(int ContaCorrente, const QString& Tipo) const;

private:
    // One national nature of the balance matrix.
    struct NaturezaMSC {
        QString c, g, m, e, d, tipo;
    };

    void _getEstadoPadrao();
    void carregarNaturezasMSC();
    int ano() const;

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    bool _CdsNMSCAberto = false;
    std::vector<NaturezaMSC> _CdsNMSC;
    QString FEstado;
    TPCASPUF FUF = TPCASPUF::UfAC;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
    QString FCnpjCliente;
};
