#pragma once
// Lists the contract rescissions that can be reported (the row "ANULADO" of
// term 00000/00 of an annulled contract) and sends each ticked one as a
// rescission document (layout "CONTRATO_RESC"). Unlike the other builders it
// works on the send window's list itself (TransmitirDados, called by the
// transport's dataset form of Transmitir), uploads the rescission's PDFs
// itself (court codes 23 and 19) and validates each document into lists of
// errors and warnings, which also go to the run's log (kinds "E" and "A").
// An accepted rescission gets the court's identifier, status "CR" and the
// date on its row, so it is not offered again.

#include "colare/construtores/construtorcolare.h"
#include "colare/documentos/documentoscontrato.h"
#include "platform/db/clientdataset.h"

#include <QStringList>

class TDmColare_ContratoRescisao : public quarv::colare::TConstrutorColare,
                                   public quarv::colare::IConstrutorColareDados {
public:
    static constexpr const char* Leiaute = "CONTRATO_RESC";

    TDmColare_ContratoRescisao(TDmColare& transporte, quarv::db::Connection& conexao);

    // The rescissions to show and tick: GERAR ("N"), ENVIOU_TCE, DTENVIO_TCE,
    // EXERCICIO (year of the rescission), CONTRATO, TERMO, DATA_RESCISAO,
    // NUMLIC, MOTIVO_RESCISAO, TIPO_RESCISAO; ordered by date and contract.
    // `exercicio` 0: every year. The send window's only condition on this
    // list is the year (it has no entity nor process number).
    quarv::db::DataSet Lista(int exercicio = 0);
    // The list the send window shows, (re)opened on the suite connection;
    // TransmitirDados reopens it after a run.
    quarv::db::ClientDataSet cdsVisualizaRescisao;
    quarv::db::ClientDataSet& AbrirVisualizaRescisao(int exercicio = 0);

    // Sends every ticked row (GERAR "S") of the list; `ano` is the exercise
    // year posted (empty: the transport's exercise).
    void TransmitirDados(quarv::db::DataSet& DataSet, const QString& ano) override;
    void TransmitirDados(quarv::db::DataSet& DataSet) { TransmitirDados(DataSet, {}); }
    // Sends one rescission by its key "CONTRATO;TERMO;DATA_RESCISAO;" (the
    // transport's dispatch by keys does not call it).
    void MontaJson(const QString& chave, const QString& filtro) override;

    std::optional<quarv::colare::TContratoRescisaoColare> MontarClasseColare(const QString& Contrato,
                                                                             const QString& Termo, const QDate& Data);
    bool TransmitePdfRescisao(const QString& Contrato, const QString& Termo, const QDate& Data,
                              quarv::colare::TContratoRescisaoColare& Documento);
    bool TransmitePdfPublicacoes(const QString& Contrato, const QString& Termo, const QDate& Data,
                                 quarv::colare::TContratoRescisaoColare& Documento);
    bool ValidaContratoRescisao(const QString& Contrato, const QString& Termo, const QDate& Data,
                                const quarv::colare::TContratoRescisaoColare& Documento);
    // Stores a COLARE identifier in a document row that has none; throws
    // AppError when that row does not take it.
    void SalvarIdGEDDocumento(const QString& IdGED, double IdDoc);

    // The errors and warnings of the current transmission.
    QStringList Erros;
    QStringList Avisos;

private:
    // Sends one rescission; the text posted, or empty.
    QString enviarRescisao(const QString& contrato, const QString& termo, const QDate& data, const QString& ano);
    std::vector<quarv::colare::TDocumentoPdfTceSimples> anexos(int codigoTce, const QString& contrato,
                                                               const QString& termo);
    // Uploads one listed PDF that has no identifier yet; its identifier, or
    // empty.
    QString transmitirAnexo(const quarv::colare::TDocumentoPdfTceSimples& anexo, const QString& subpasta);
    void registrarNoLog(int errosAntes, int avisosAntes, const QString& contrato, const QString& termo);
};
