#pragma once
// The suite's entities (TABEMPRESA) for the COLARE windows: the lists that
// fill combo boxes and the client's principal entity. Callers hold the
// interface from the factory and never the data-access class.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quarv::db {
class DataSet;
}

// Formats an entity code for a list.
using TFuncGenerica = std::function<QString(const QString&)>;

// One column per field of TABEMPRESA; only the code and the name are loaded here.
class TTabEmpresaTabela {
public:
    virtual ~TTabEmpresaTabela() = default;
    int EMPRESA() const { return FEMPRESA; }
    const QString& NOME() const { return FNOME; }

protected:
    int FEMPRESA = 0;
    QString FNOME;
};

class TEntidadeKWEN : public TTabEmpresaTabela {
public:
    // From the current row of a TABEMPRESA dataset. Any failure is raised again
    // as quarv::AppError "Falha ao carregar os dados a partir de um DataSet na
    // classe TEntidadeKWEN.\nErro: <message>".
    void CarregarDeDataSet(quarv::db::DataSet& dataSet);
};

using TEntidadeKWENPtr = std::shared_ptr<TEntidadeKWEN>;

class IEntidadeKWENRepositorio {
public:
    virtual ~IEntidadeKWENRepositorio() = default;
    // Empties `Entidades` and adds "<code> - <name>" per entity, ordered by code;
    // without `IncluirIncorporadas` only the entities whose upper-cased
    // INCORPORADO is "N" or null. A null list raises std::invalid_argument.
    virtual void GetListagemEntidades(QStringList* Entidades, bool IncluirIncorporadas,
                                      const TFuncGenerica& FuncFormataCodigo = {}) = 0;
    // The same, and the bare code of each entity in `Values`.
    virtual void GetListagemEntidadesComValues(QStringList* Entidades, QStringList* Values, bool IncluirIncorporadas,
                                               const TFuncGenerica& FuncFormataCodigo = {}) = 0;
    // The entity of CADCLI.EMPRESA, loaded into `EntidadeKWEN` (created when
    // null). No such entity raises quarv::AppError "Entidade principal não foi definida.".
    virtual void GetEntidadePrincipal(TEntidadeKWENPtr& EntidadeKWEN) = 0;
};

using IEntidadeKWENRepositorioPtr = std::shared_ptr<IEntidadeKWENRepositorio>;

// Reads through query objects on the suite's database of the open exercise.
class TEntidadeKWENDAO final : public IEntidadeKWENRepositorio {
public:
    void GetListagemEntidades(QStringList* Entidades, bool IncluirIncorporadas,
                              const TFuncGenerica& FuncFormataCodigo = {}) override;
    void GetListagemEntidadesComValues(QStringList* Entidades, QStringList* Values, bool IncluirIncorporadas,
                                       const TFuncGenerica& FuncFormataCodigo = {}) override;
    void GetEntidadePrincipal(TEntidadeKWENPtr& EntidadeKWEN) override;

private:
    void listar(QStringList& Entidades, QStringList* Values, bool IncluirIncorporadas,
                const TFuncGenerica& FuncFormataCodigo);
};

class TRepositoriosFactory {
public:
    static IEntidadeKWENRepositorioPtr EntidadeKWENRepositorio();
};
