#pragma once
// The chart-of-accounts rules service for one state and one exercise, held as
// std::shared_ptr<IPCASP> for the whole run.
//
// Several operations answer SQL fragments for the caller's queries. Values
// inside them are written as quoted literals; table and alias names given by
// the caller must be letters, digits and underscores (std::invalid_argument
// otherwise). The catalogue operations answer a QVariant: a QString, a
// QStringList (column names), or an invalid QVariant where the catalogue has
// no entry (the "unassigned" value).

#include "pcasp/ipcaspresultados.h"
#include "pcasp/kwentypes.h"

#include <QString>
#include <QVariant>
#include <memory>

class IListaMarcavel;

class IPCASP {
public:
    virtual ~IPCASP() = default;
    virtual std::unique_ptr<IPCASPDespesaResult> GetFiltroDespesa(const QString& Catec) = 0;
    virtual std::unique_ptr<IPCASPReceitaResult> GetFiltroReceita(const QString& Codre) = 0;
    virtual bool GetEstadoUtilizaPcasp() = 0;
    virtual bool GetEstadoUtilizaSubdesdobro() = 0;
    virtual bool GetEstadoUtilizaPlanoPadrao() const = 0;
    virtual QString GetReceitaUFPadrao() const = 0;
    virtual QString GetDespesaUFPadrao() const = 0;
    virtual QString GetPlanoUFPadrao() const = 0;
    // Whether the exercise uses the new revenue-code scheme: false before 2018
    // and for "TO" in 2018, true otherwise.
    virtual bool GetNovoEmentarioReceita() const = 0;
    virtual int GetNivelReceita() const = 0;
    virtual QString GetMascaraReceita() const = 0;
    virtual int GetSubdesdobroLength(const QString& Uf) const = 0;
    virtual QString GetPlanoRP_Virada(const QString& Balco) = 0;
    virtual QVariant GetCampos_ContaCorrente(int ContaCorrente, const QString& Tipo) const = 0;
    virtual QVariant GetCampos_Matriz(int ContaCorrente, const QString& Tipo) const = 0;
    // The stored content, or an invalid QVariant when there is no such file.
    virtual QVariant GetArqAux(const QString& Arquivo) = 0;
    virtual QString GetFonteOrdinario(const QString& Tabela) const = 0;
    virtual bool ValidaNaturezaMSC(const QString& N, bool Analitica) = 0;
    virtual QString FiltroNaturezaMSC(const QString& N) = 0;
    // Componente is used by the two list modes only and may be null otherwise.
    virtual QString GetFiltrosPadraoDespesa(const QString& TabelaDespesaOrc, const QString& TabelaDespesaRestos,
                                            TypeFiltrosPadrao Retorno, IListaMarcavel* Componente) const = 0;
    virtual bool GetObrigaMovimentoDiario(TypeMeses _Ref, const QString& _UG) = 0;
};
