/*
 * Holds the initial contract, the amendment and the rescission as plain records that a builder
 * fills and campos hands, key by key, to a visitor. With Serializador as the visitor, nested
 * records become objects, lists become arrays and an absent record or slot becomes null. The order
 * of the calls in campos is the order of the text, and a field left at its default is still
 * written. The parties of the first two documents share a name but not their fields, hence the
 * separate namespaces.
 */
#pragma once
// The contract documents: initial contract, amendment and rescission.

#include "colare/documentos/documentoscomuns.h"

namespace quarv::colare {

namespace UContratoInicial {

// The contracted price and quantity of an item.
struct TPrecoContratado : TPrecoItemLote {
    db::Decimal quantidade;

    template <class V>
    void campos(V& v) const
    {
        // The base writes lote, item and unit price first, so quantidade comes fourth. The
        // qualified name is required: this campos hides the base one, and a plain campos(v) would
        // call itself without end.
        TPrecoItemLote::campos(v);
        v("quantidade", quantidade);
    }
};

// The contracted party, with its registrations, certificates, prices and partners. The IBGE codes
// are QString and so are written as JSON text, while codTipoDocumento is written as a number.
struct TContratado {
    int codTipoDocumento = 0;
    QString numeroDocumento;
    QString numeroInscricaoEstadual;
    QString codIbgeInscricaoEstadual;
    QString numeroCertidaoRegularidadeINSS;
    QString numeroCertidaoRegularidadeFGTS;
    QString numeroCNDT;
    QString idDocumentoPDF;  // removed from the text when blank
    QString numeroInscricaoCREA_CAU;
    QString codIbgeUFInscricaoCREA_CAU;
    Lista<TPrecoContratado> precoContratado;
    Lista<TQuadroSocietario> quadroSocietario;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("numeroInscricaoEstadual", numeroInscricaoEstadual);
        v("codIbgeInscricaoEstadual", codIbgeInscricaoEstadual);
        v("numeroCertidaoRegularidadeINSS", numeroCertidaoRegularidadeINSS);
        v("numeroCertidaoRegularidadeFGTS", numeroCertidaoRegularidadeFGTS);
        v("numeroCNDT", numeroCNDT);
        v("idDocumentoPDF", idDocumentoPDF);
        v("numeroInscricaoCREA_CAU", numeroInscricaoCREA_CAU);
        v("codIbgeUFInscricaoCREA_CAU", codIbgeUFInscricaoCREA_CAU);
        v("precoContratado", precoContratado);
        v("quadroSocietario", quadroSocietario);
    }
};

}  // namespace UContratoInicial

// Initial contract (layout "CONTRATO_INI").
struct TContratoInicial {
    static constexpr const char* Leiaute = "CONTRATO_INI";

    // Zero is the starting value and is written as 0. The adjustment of this document touches only
    // the party, so a -1 in codNaturezaObjeto would also reach the text, unlike in phase 1.
    int codTipoProcedimento = 0;
    int idProcedimento = 0;
    QString numeroContrato;
    int anoContrato = 0;
    QString dataFirmatura;
    QString inicioVigencia;
    QString fimVigencia;
    int codNaturezaObjeto = 0;
    QString objeto;
    QString idDocumentoPDF;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;
    int codTipoFormalizacaoContrato = 0;
    QString formaPagamento;
    int codUnidadeMedidaPrazoExecucao = 0;
    int prazoExecucao = 0;
    QString descricaoNaturezaObjetoOutros;
    // A list with no elements is written as an empty array, not as null.
    Lista<TPublicacao> publicacao;
    // Always present: a new contract holds an empty party.
    Registro<UContratoInicial::TContratado> contratado = UContratoInicial::TContratado{};
    Lista<TResponsavel> responsaveis;
    Lista<TEmpenho> empenho;

    // A member left out of this list compiles but never reaches the text, so a new field needs
    // both its declaration and a line here, at the place the court's table gives it.
    template <class V>
    void campos(V& v) const
    {
        v("codTipoProcedimento", codTipoProcedimento);
        v("idProcedimento", idProcedimento);
        v("numeroContrato", numeroContrato);
        v("anoContrato", anoContrato);
        v("dataFirmatura", dataFirmatura);
        v("inicioVigencia", inicioVigencia);
        v("fimVigencia", fimVigencia);
        v("codNaturezaObjeto", codNaturezaObjeto);
        v("objeto", objeto);
        v("idDocumentoPDF", idDocumentoPDF);
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("codTipoFormalizacaoContrato", codTipoFormalizacaoContrato);
        v("formaPagamento", formaPagamento);
        v("codUnidadeMedidaPrazoExecucao", codUnidadeMedidaPrazoExecucao);
        v("prazoExecucao", prazoExecucao);
        v("descricaoNaturezaObjetoOutros", descricaoNaturezaObjetoOutros);
        v("publicacao", publicacao);
        // This is the position in the unadjusted text. When the party's idDocumentoPDF is blank,
        // ajustarContratoInicial moves it behind empenho.
        v("contratado", contratado);
        v("responsaveis", responsaveis);
        v("empenho", empenho);
    }
};

// An amended item: increases as positive numbers, decreases as negative ones.
struct TItemAditivado {
    // A quantity cut from 100 to 80 is quantidadeDecrescida -20 with quantidadeAcrescida 0. The
    // sign comes from whoever fills the record, as campos passes the value on unchanged.
    int numeroLote = 0;
    int numeroItem = 0;
    db::Decimal valorUnitarioAcrescido;
    db::Decimal valorUnitarioDecrescido;
    db::Decimal quantidadeAcrescida;
    db::Decimal quantidadeDecrescida;

    template <class V>
    void campos(V& v) const
    {
        v("numeroLote", numeroLote);
        v("numeroItem", numeroItem);
        v("valorUnitarioAcrescido", valorUnitarioAcrescido);
        v("valorUnitarioDecrescido", valorUnitarioDecrescido);
        v("quantidadeAcrescida", quantidadeAcrescida);
        v("quantidadeDecrescida", quantidadeDecrescida);
    }
};

namespace UContratoAditivo {

// Carries no document type or number, unlike the party of the initial contract. It holds renewed
// certificates, the amended items and the partners.
struct TContratado {
    QString numeroCertidaoRegularidadeINSS;
    QString numeroCertidaoRegularidadeFGTS;
    QString numeroCNDT;
    Lista<TItemAditivado> itemAditivado;
    Lista<TQuadroSocietario> quadroSocietario;

    template <class V>
    void campos(V& v) const
    {
        v("numeroCertidaoRegularidadeINSS", numeroCertidaoRegularidadeINSS);
        v("numeroCertidaoRegularidadeFGTS", numeroCertidaoRegularidadeFGTS);
        v("numeroCNDT", numeroCNDT);
        v("itemAditivado", itemAditivado);
        v("quadroSocietario", quadroSocietario);
    }
};

}  // namespace UContratoAditivo

// Contract amendment (layout "CONTRATO_ADT").
struct TContratoAditivo {
    static constexpr const char* Leiaute = "CONTRATO_ADT";

    // Ties the amendment to its contract; numeroContrato and anoContrato are written beside it as
    // separate fields.
    int idContratoOriginal = 0;
    QString numeroContrato;
    int anoContrato = 0;
    int codTipoAditivo = 0;
    int codUnidadeMedidaPrazoExecucao = 0;
    int prazoAdicional = 0;
    QString dataFirmatura;
    QString idDocumentoPDF;
    Lista<TPublicacao> publicacao;
    // Starts absent, unlike in TContratoInicial, so a new amendment writes "contratado": null
    // until a builder assigns a party. The builder must create the record before filling its
    // lists.
    Registro<UContratoAditivo::TContratado> contratado;
    Lista<TEmpenho> empenho;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;

    template <class V>
    void campos(V& v) const
    {
        v("idContratoOriginal", idContratoOriginal);
        v("numeroContrato", numeroContrato);
        v("anoContrato", anoContrato);
        v("codTipoAditivo", codTipoAditivo);
        v("codUnidadeMedidaPrazoExecucao", codUnidadeMedidaPrazoExecucao);
        v("prazoAdicional", prazoAdicional);
        v("dataFirmatura", dataFirmatura);
        v("idDocumentoPDF", idDocumentoPDF);
        v("publicacao", publicacao);
        v("contratado", contratado);
        v("empenho", empenho);
        // The kind of sending and its reason close this document, whereas the initial contract
        // writes them before the publications. The order cannot be copied from one campos to the
        // other.
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
    }
};

// A commitment annulment caused by a rescission.
struct TEmpenhoAnulacaoRescisaoColare {
    // Holds two dates, the commitment's own and that of its annulment, both as text already
    // formatted by the builder.
    int numeroEmpenho = 0;
    QString dataEmpenho;
    QString dataAnulacaoEmpenho;
    db::Decimal valorAnulacaoEmpenho;
    QString idDocumentoPDF;

    template <class V>
    void campos(V& v) const
    {
        v("numeroEmpenho", numeroEmpenho);
        v("dataEmpenho", dataEmpenho);
        v("dataAnulacaoEmpenho", dataAnulacaoEmpenho);
        v("valorAnulacaoEmpenho", valorAnulacaoEmpenho);
        v("idDocumentoPDF", idDocumentoPDF);
    }
};

// Contract rescission (layout "CONTRATO_RESC").
struct TContratoRescisaoColare {
    static constexpr const char* Leiaute = "CONTRATO_RESC";

    int idContratoOriginal = 0;
    int codMotivoRescisao = 0;
    int codTipoRescisao = 0;
    QString data;
    // db::Decimal selects the decimal overload of Serializador, so the amount does not pass
    // through a double on its way to the tree.
    db::Decimal saldoFinalExecutadoContrato;
    QString idDocumentoPDF;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;
    Lista<TPublicacao> publicacao;
    // One slot per annulled commitment; with none, the text carries an empty array.
    Lista<TEmpenhoAnulacaoRescisaoColare> empenhoAnulacao;

    template <class V>
    void campos(V& v) const
    {
        v("idContratoOriginal", idContratoOriginal);
        v("codMotivoRescisao", codMotivoRescisao);
        v("codTipoRescisao", codTipoRescisao);
        v("data", data);
        v("saldoFinalExecutadoContrato", saldoFinalExecutadoContrato);
        v("idDocumentoPDF", idDocumentoPDF);
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("publicacao", publicacao);
        v("empenhoAnulacao", empenhoAnulacao);
    }
};

}  // namespace quarv::colare
