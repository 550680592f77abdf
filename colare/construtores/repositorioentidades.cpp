/*
 * Reads the entities of TABEMPRESA through the KWEN connection, either as display lines for a list
 * or as the single main entity. Both public listing methods check their pointers and hand over to
 * listar(), while GetEntidadePrincipal() fills an object through CarregarDeDataSet(). Each read
 * opens its own query, which a guard object closes on every way out.
 */
#include "colare/construtores/repositorioentidades.h"

#include "app/apperror.h"
#include "app/traducaoerros.h"
#include "app/ivantrellquery.h"
#include "app/tvantrellquerydbexpress.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <stdexcept>

namespace {

// Closes the query object however the reading ends.
class FechaConsulta {
public:
    explicit FechaConsulta(IVantrellQuery& q) : m_q(q) {}
    ~FechaConsulta()
    {
        // An exception leaving a destructor while another is in flight would end the program, so a
        // failure of Close() is dropped and the original error reaches the caller.
        try {
            m_q.Close();
        } catch (...) {
        }
    }
    FechaConsulta(const FechaConsulta&) = delete;
    FechaConsulta& operator=(const FechaConsulta&) = delete;

private:
    IVantrellQuery& m_q;
};

}  // namespace

// Reads the row the data set stands on without moving it. Any failure is rethrown as AppError with
// the cause appended; if NOME fails, FEMPRESA has already been changed.
void TEntidadeKWEN::CarregarDeDataSet(quarv::db::DataSet& dataSet)
{
    try {
        FEMPRESA = dataSet.fieldByName("EMPRESA").asInt();
        FNOME = dataSet.fieldByName("NOME").asString();
    } catch (const std::exception& e) {
        throw quarv::AppError(QStringLiteral("Falha ao carregar os dados a partir de um DataSet na classe TEntidadeKWEN.\n"
                                             "Erro: ")
                              + quarv::textoErro(e));
    }
}

void TEntidadeKWENDAO::GetListagemEntidades(QStringList* Entidades, bool IncluirIncorporadas,
                                            const TFuncGenerica& FuncFormataCodigo)
{
    if (!Entidades)
        throw std::invalid_argument("Lista \"Entidades\" não foi inicializada.");
    listar(*Entidades, nullptr, IncluirIncorporadas, FuncFormataCodigo);
}

void TEntidadeKWENDAO::GetListagemEntidadesComValues(QStringList* Entidades, QStringList* Values,
                                                     bool IncluirIncorporadas, const TFuncGenerica& FuncFormataCodigo)
{
    if (!Entidades || !Values)
        throw std::invalid_argument("Lista \"Entidades\" ou \"Values\" não foi inicializada.");
    listar(*Entidades, Values, IncluirIncorporadas, FuncFormataCodigo);
}

void TEntidadeKWENDAO::listar(QStringList& Entidades, QStringList* Values, bool IncluirIncorporadas,
                              const TFuncGenerica& FuncFormataCodigo)
{
    // Cleared before the query runs, so a failure leaves the caller with empty or partly filled
    // lists, not the old contents.
    Entidades.clear();
    if (Values)
        Values->clear();
    IVantrellQueryPtr q = TVantrellQueryFactory::QueryConexaoKWEN();
    // Declared after `q` so that it is destroyed first, while the query object still exists.
    FechaConsulta fecha(*q);
    QString sql = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA");
    // A null INCORPORADO counts as not incorporated; testing for 'N' alone would leave those rows
    // out.
    if (!IncluirIncorporadas)
        sql += QStringLiteral(" WHERE (UPPER(INCORPORADO) = 'N' OR INCORPORADO IS NULL)");
    sql += QStringLiteral(" ORDER BY EMPRESA");
    q->Open(sql);
    while (!q->getEof()) {
        const QString codigo = q->FieldByName(QStringLiteral("EMPRESA")).asString();
        // Formatting affects only the display text. With a function that pads to three digits,
        // code 7 shows as "007 - " plus the name, while Values receives the raw "7" at the same
        // index.
        const QString texto = FuncFormataCodigo ? FuncFormataCodigo(codigo) : codigo;
        Entidades << texto + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("NOME")).asString();
        if (Values)
            *Values << codigo;
        q->Next();
    }
}

void TEntidadeKWENDAO::GetEntidadePrincipal(TEntidadeKWENPtr& EntidadeKWEN)
{
    IVantrellQueryPtr q = TVantrellQueryFactory::QueryConexaoKWEN();
    FechaConsulta fecha(*q);
    q->Open(QStringLiteral("SELECT T.EMPRESA, T.NOME FROM TABEMPRESA T "
                           "WHERE T.EMPRESA = (SELECT FIRST 1 C.EMPRESA FROM CADCLI C)"));
    if (q->getIsEmpty())
        throw quarv::AppError(QStringLiteral("Entidade principal não foi definida."));
    // An object passed in is filled in place, so others sharing the pointer see the new values.
    // One is created only when the pointer is null, and after the empty check, so a missing main
    // entity leaves it unchanged.
    if (!EntidadeKWEN)
        EntidadeKWEN = std::make_shared<TEntidadeKWEN>();
    EntidadeKWEN->CarregarDeDataSet(q->DataSet());
}

IEntidadeKWENRepositorioPtr TRepositoriosFactory::EntidadeKWENRepositorio()
{
    return std::make_shared<TEntidadeKWENDAO>();
}
