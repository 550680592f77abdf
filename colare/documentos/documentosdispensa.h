/*
 * Holds direct contracting and the adhesion to a price register as records whose campos lists keys
 * and members in the order of the text. A builder fills the root record and its nested lists, and
 * Serializador then walks them down to the last item. The two documents part after that:
 * ajustarDispensa edits the dispensation's tree, reading its kind, its unit codes and -1 as a mark
 * for "none", while the adhesion is sent just as serialised. Item records of the same name sit in
 * separate namespaces because their fields differ.
 */
#pragma once
// The direct-contracting document (dispensation or non-requirement of
// bidding) and the adhesion to another body's price register.

#include "colare/documentos/documentoscomuns.h"

namespace quarv::colare {

namespace uDispensaColare {

// An item of a dispensation, held directly by the document with no lote in between.
struct TItem {
    int numeroItem = 0;
    QString descricaoItem;
    // Starts at 0, which is written as a code. The builder has to store -1 for the member to be
    // dropped.
    int codigoUnicoMercadoriaOuServico = 0;  // -1: none (the member is then removed)
    int codUnidadeMedida = 0;
    db::Decimal quantidade;
    QString dataCotacao;
    // The -1 default lets ajustarDispensa drop a value nobody set. Unit 16 is the exception: there
    // the member stays, even as -1.
    db::Decimal quantidadeDesdobraUnidade{-1, 0};  // -1: not given
    db::Decimal valorDeReferencia;
    int codOrigemValorReferencia = 0;
    QString descricaoOrigemValorReferencia;

    // The type of each member picks the overload of the visitor. Text must be held as QString: a
    // const char* member would convert to bool and be written as a boolean.
    template <class V>
    void campos(V& v) const
    {
        v("numeroItem", numeroItem);
        v("descricaoItem", descricaoItem);
        v("codigoUnicoMercadoriaOuServico", codigoUnicoMercadoriaOuServico);
        v("codUnidadeMedida", codUnidadeMedida);
        v("quantidade", quantidade);
        v("dataCotacao", dataCotacao);
        v("quantidadeDesdobraUnidade", quantidadeDesdobraUnidade);
        v("valorDeReferencia", valorDeReferencia);
        v("codOrigemValorReferencia", codOrigemValorReferencia);
        v("descricaoOrigemValorReferencia", descricaoOrigemValorReferencia);
    }
};

// Has no numeroLote, as the items of a dispensation are not grouped; numeroItem alone tells which
// item the price is for.
struct TPrecoContratado {
    int numeroItem = 0;
    db::Decimal valorUnitario;
    db::Decimal quantidade;

    template <class V>
    void campos(V& v) const
    {
        v("numeroItem", numeroItem);
        v("valorUnitario", valorUnitario);
        v("quantidade", quantidade);
    }
};

}  // namespace uDispensaColare

// A partner of a contracted supplier.
using TQuadroSocioFornecedor = TQuadroSocietario;

// A contracted supplier.
struct TFornecedor {
    int codTipoDocumento = 0;
    QString numeroDocumento;
    QString numeroInscricaoEstadual;
    QString numeroCertidaoRegularidadeINSS;
    QString numeroCertidaoRegularidadeFGTS;
    QString numeroCNDT;
    QString codIbgeInscricaoEstadual;
    // Written as a JSON boolean, so a supplier whose flag was never set states false.
    bool empresaDeCapitalAbertoCVM = false;
    Lista<uDispensaColare::TPrecoContratado> precoContratado;
    Lista<TQuadroSocioFornecedor> quadroSocietario;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("numeroInscricaoEstadual", numeroInscricaoEstadual);
        v("numeroCertidaoRegularidadeINSS", numeroCertidaoRegularidadeINSS);
        v("numeroCertidaoRegularidadeFGTS", numeroCertidaoRegularidadeFGTS);
        v("numeroCNDT", numeroCNDT);
        // Comes after the certificates here, while the party of the initial contract writes it
        // right after numeroInscricaoEstadual. Keep each order as it stands.
        v("codIbgeInscricaoEstadual", codIbgeInscricaoEstadual);
        v("empresaDeCapitalAbertoCVM", empresaDeCapitalAbertoCVM);
        v("precoContratado", precoContratado);
        v("quadroSocietario", quadroSocietario);
    }
};

// Dispensation or non-requirement (layout "DISPENSA_INEXIG").
struct TDispensaColare {
    static constexpr const char* Leiaute = "DISPENSA_INEXIG";

    int exercicioProcesso = 0;
    QString numeroProcessoAdministrativo;
    // Starts at -1, which equals none of the kinds 1, 3 and 9 tested by the adjustment. A record
    // whose kind was never set therefore loses both idDocumentoPDF and idFase2DesertaFracassada.
    int codTipoProcesso = -1;
    // A -1 here is not removed; only the phase 1 adjustment does that for this key.
    int codNaturezaObjeto = 0;
    int codTipoEnvio = 0;
    QString idDocumentoPDF;          // kept only for kinds 1 and 3
    int idUnidadeGestora = 0;
    // For kind 9 the member is kept whatever it holds, so a 0 is sent as 0.
    int idFase2DesertaFracassada = 0;  // kept only for kind 9
    QString dataInicioProcessoDispensa;
    QString descricaoNaturezaObjetoOutros;
    bool servicoContinuo = false;
    QString motivoAtualizacaoCorrecao;
    Lista<TPublicacao> publicacao;
    Lista<uDispensaColare::TItem> item;  // moved to the end by the adjustment
    Lista<TResponsavel> responsaveis;
    Lista<TParecer> parecer;
    // A list inside a list: each resource carries its own array of allocations.
    Lista<TRecursoOrcamentario> recursoOrcamentario;
    Lista<TFornecedor> fornecedorContratado;

    template <class V>
    void campos(V& v) const
    {
        v("exercicioProcesso", exercicioProcesso);
        v("numeroProcessoAdministrativo", numeroProcessoAdministrativo);
        v("codTipoProcesso", codTipoProcesso);
        v("codNaturezaObjeto", codNaturezaObjeto);
        v("codTipoEnvio", codTipoEnvio);
        v("idDocumentoPDF", idDocumentoPDF);
        v("idUnidadeGestora", idUnidadeGestora);
        v("idFase2DesertaFracassada", idFase2DesertaFracassada);
        v("dataInicioProcessoDispensa", dataInicioProcessoDispensa);
        v("descricaoNaturezaObjetoOutros", descricaoNaturezaObjetoOutros);
        v("servicoContinuo", servicoContinuo);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("publicacao", publicacao);
        // The place in the unadjusted text. In the text sent, fornecedorContratado is followed by
        // item.
        v("item", item);
        v("responsaveis", responsaveis);
        v("parecer", parecer);
        v("recursoOrcamentario", recursoOrcamentario);
        v("fornecedorContratado", fornecedorContratado);
    }
};

// An attached document of an adhesion.
struct TDocumento {
    // An adhesion may carry several PDFs, each with its type, where the dispensation has a single
    // idDocumentoPDF at the root.
    int codTipoDocumentoAnexadoAdesao = 0;
    QString idDocumentoPDF;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumentoAnexadoAdesao", codTipoDocumentoAnexadoAdesao);
        v("idDocumentoPDF", idDocumentoPDF);
    }
};

// A price quotation held by an item of an adhesion, with the document number of its source, its
// date, value and quantity. An item may hold several, or none, which is written as an empty array.
struct TCotacaoPropria {
    int codTipoDocumento = 0;
    QString numeroDocumento;
    QString dataCotacao;
    db::Decimal valorCotado;
    db::Decimal quantidade;
    int codOrigemValorReferencia = 0;
    QString descricaoOrigemValorReferencia;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("dataCotacao", dataCotacao);
        v("valorCotado", valorCotado);
        v("quantidade", quantidade);
        v("codOrigemValorReferencia", codOrigemValorReferencia);
        v("descricaoOrigemValorReferencia", descricaoOrigemValorReferencia);
    }
};

namespace UAdesaoRegistroPreco {

// An item of the price register as the adhering body takes it up. The tendered and the adhered
// quantities are separate fields: taking 200 of 1000 is quantidadeLicitada 1000 and
// quantidadeAderida 200.
struct TItem {
    int numeroItem = 0;
    QString descricao;
    // No adjustment runs on an adhesion, so a -1 stored here is sent as -1, unlike in the
    // dispensation's item.
    int codigoUnicoMercadoriaOuServico = 0;
    int codUnidadeMedida = 0;
    db::Decimal quantidadeLicitada;
    // Does not start at -1 as its namesake in the dispensation does, and is written for every unit
    // code.
    db::Decimal quantidadeDesdobraUnidade;
    db::Decimal valorUnitario;
    db::Decimal quantidadeAderida;
    int codTipoDocumento = 0;
    QString numeroDocumento;
    Lista<TCotacaoPropria> cotacaoPropria;

    template <class V>
    void campos(V& v) const
    {
        v("numeroItem", numeroItem);
        v("descricao", descricao);
        v("codigoUnicoMercadoriaOuServico", codigoUnicoMercadoriaOuServico);
        v("codUnidadeMedida", codUnidadeMedida);
        v("quantidadeLicitada", quantidadeLicitada);
        v("quantidadeDesdobraUnidade", quantidadeDesdobraUnidade);
        v("valorUnitario", valorUnitario);
        v("quantidadeAderida", quantidadeAderida);
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("cotacaoPropria", cotacaoPropria);
    }
};

using TLote = TLoteDe<TItem>;

}  // namespace UAdesaoRegistroPreco

// The body that manages the price register.
struct TOrgaoGerenciadorAdesao {
    int codEsferaOrgaoGerenciador = 0;
    QString numeroDocumento;
    QString codIBGEEnteGerenciador;
    int exercicioLicitacao = 0;
    QString numeroProcessoAdministrativo;
    int codModalidadeLicitacao = 0;
    int numeroModalidade = 0;
    int codTipoLicitacaoCriterioJulgamento = 0;
    QString dataAtaRegistroPreco;
    QString dataValidade;
    // The root record has a flag of the same name. They are separate members, and setting one
    // leaves the other as it was.
    bool processoPorLote = false;
    // Items are reached only through a lote, so even a process without lotes needs one TLote to
    // hold them.
    Lista<UAdesaoRegistroPreco::TLote> lote;

    template <class V>
    void campos(V& v) const
    {
        v("codEsferaOrgaoGerenciador", codEsferaOrgaoGerenciador);
        v("numeroDocumento", numeroDocumento);
        v("codIBGEEnteGerenciador", codIBGEEnteGerenciador);
        v("exercicioLicitacao", exercicioLicitacao);
        v("numeroProcessoAdministrativo", numeroProcessoAdministrativo);
        v("codModalidadeLicitacao", codModalidadeLicitacao);
        v("numeroModalidade", numeroModalidade);
        v("codTipoLicitacaoCriterioJulgamento", codTipoLicitacaoCriterioJulgamento);
        v("dataAtaRegistroPreco", dataAtaRegistroPreco);
        v("dataValidade", dataValidade);
        v("processoPorLote", processoPorLote);
        v("lote", lote);
    }
};

// Adhesion to a price register (layout "ADESAO_REG_PREC"). The court's key of
// the publications is spelled "pubicacao".
struct TAdesaoRegistro {
    static constexpr const char* Leiaute = "ADESAO_REG_PREC";

    int exercicioAdesao = 0;
    QString numeroProcessoAdministrativo;
    bool processoPorLote = false;
    int codTipoAdesao = 0;
    QString dataPublicacaoAvisoIntencao;
    QString objeto;
    int codNaturezaObjeto = 0;
    QString descricaoNaturezaObjetoOutros;
    Lista<TDocumento> documentos;
    int codUnidadeMedidaPrazoExecucao = 0;
    int prazoExecucao = 0;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;
    // Absent until a builder assigns it, and then written as null. The lotes and items hang below
    // it, so without it the document has no items at all.
    Registro<TOrgaoGerenciadorAdesao> orgaoGerenciadorAdesao;
    Lista<TPublicacao> pubicacao;
    Lista<TResponsavel> responsavel;
    Lista<TParecer> parecer;
    Lista<TRecursoOrcamentario> recursoOrcamentario;

    template <class V>
    void campos(V& v) const
    {
        v("exercicioAdesao", exercicioAdesao);
        v("numeroProcessoAdministrativo", numeroProcessoAdministrativo);
        v("processoPorLote", processoPorLote);
        v("codTipoAdesao", codTipoAdesao);
        v("dataPublicacaoAvisoIntencao", dataPublicacaoAvisoIntencao);
        v("objeto", objeto);
        v("codNaturezaObjeto", codNaturezaObjeto);
        v("descricaoNaturezaObjetoOutros", descricaoNaturezaObjetoOutros);
        v("documentos", documentos);
        v("codUnidadeMedidaPrazoExecucao", codUnidadeMedidaPrazoExecucao);
        v("prazoExecucao", prazoExecucao);
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("orgaoGerenciadorAdesao", orgaoGerenciadorAdesao);
        // Only the literal reaches the text. Renaming the member is harmless, but changing the key
        // changes what the court receives.
        v("pubicacao", pubicacao);
        // The key is singular here and "responsaveis" in the dispensation, although both lists
        // hold TResponsavel.
        v("responsavel", responsavel);
        v("parecer", parecer);
        v("recursoOrcamentario", recursoOrcamentario);
    }
};

}  // namespace quarv::colare
