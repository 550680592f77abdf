/*
 * Holds the two procurement documents as plain trees of public fields, which a visitor can read
 * without knowing the structs. Calling code fills in the members and then calls campos, which
 * hands the visitor one pair of name and value per field, in the order of the lines. TLicitacao
 * and TLicitacao2 are the roots; the other structs hang below them in lists or records, and a
 * visitor must go down into those by calling their own campos. Nothing is checked or left out on
 * the way: a field nobody set is passed on with its initial value.
 */
#pragma once
// The two documents of an ordinary procurement: phase 1 (the call notice, its
// lotes and items, committees, responsible persons, opinions, budget) and
// phase 2 (minutes, bidders, result).

#include "colare/documentos/documentoscomuns.h"

namespace quarv::colare {

namespace ULicitacaoFase1 {

// Kept in a namespace of its own so that the short name TItem stays free for the items of other
// documents; TLicitacao reaches it through the TLote alias below.
struct TItem {
    int numeroItem = 0;
    QString descricao;
    int codigoUnicoMercadoriaOuServico = 0;
    int codUnidadeMedida = 0;
    db::Decimal quantidade;
    db::Decimal valorDeReferencia;
    bool precoMaximo = false;
    int codOrigemValorReferencia = 0;

    // The name is a literal, not derived from the member: renaming the C++ field leaves the
    // document's key as it was. A new field needs its own line here too, or visitors will not see
    // it. V has to accept int, QString, bool and db::Decimal.
    template <class V>
    void campos(V& v) const
    {
        v("numeroItem", numeroItem);
        v("descricao", descricao);
        v("codigoUnicoMercadoriaOuServico", codigoUnicoMercadoriaOuServico);
        v("codUnidadeMedida", codUnidadeMedida);
        v("quantidade", quantidade);
        v("valorDeReferencia", valorDeReferencia);
        v("precoMaximo", precoMaximo);
        v("codOrigemValorReferencia", codOrigemValorReferencia);
    }
};

using TLote = TLoteDe<TItem>;

}  // namespace ULicitacaoFase1

// The CPF is text because it has eleven digits, too many for a 32-bit int, and may start with
// zeros that a number would lose.
struct TMembro {
    QString numeroCpf;
    int codAtribuicao = 0;
    // Starts at 0, which is not what the lookup codNaturezaCargo gives for an unknown label (6),
    // so a field left unset can be told from a failed lookup.
    int codNaturezaCargo = 0;

    template <class V>
    void campos(V& v) const
    {
        v("numeroCpf", numeroCpf);
        v("codAtribuicao", codAtribuicao);
        v("codNaturezaCargo", codNaturezaCargo);
    }
};

struct TComissao {
    int codTipoComissao = 0;
    int codTipoAtoNomeacao = 0;
    QString numeroAtoNomeacao;
    // The act's date and the two ends of the term are kept as text and passed on unchanged:
    // whoever fills them in decides their format.
    QString dataAtoNomeacao;
    QString inicioVigencia;
    QString fimVigencia;
    Lista<TMembro> membro;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoComissao", codTipoComissao);
        v("codTipoAtoNomeacao", codTipoAtoNomeacao);
        v("numeroAtoNomeacao", numeroAtoNomeacao);
        v("dataAtoNomeacao", dataAtoNomeacao);
        v("inicioVigencia", inicioVigencia);
        v("fimVigencia", fimVigencia);
        // The list goes to the visitor whole, in a single call. The visitor walks it and calls
        // campos on the members, so the nesting of the tree is in its hands.
        v("membro", membro);
    }
};

// Phase 1 (layout "LICITACAOFASE1").
struct TLicitacao {
    // Belongs to the type and not to an object, so campos does not pass it and it is no field of
    // the document. Generic code can read it as T::Leiaute from either root.
    static constexpr const char* Leiaute = "LICITACAOFASE1";

    int idUnidadeGestora = 0;
    int exercicioLicitacao = 0;
    QString numeroProcessoAdministrativo;
    int codModalidadeLicitacao = 0;
    int numeroLicitacao = 0;
    // Starts at -1, the value codCriterioJulgamento gives for a label outside its table: a
    // criterion left unset and one not recognised look the same here.
    int codTipoLicitacaoCriterioJulgamento = -1;
    int codNaturezaProcedimento = 0;
    int codNaturezaObjeto = 0;
    QString descricaoNaturezaObjetoOutros;
    QString objeto;
    bool servicoContinuo = false;
    // -1 as well, matching the unknown result of codRegimeExecucao, whose real codes start at 1.
    int codRegimeExecucao = -1;
    QString dataPrevistaAberturaSessao;
    int numeroDeConvidados = 0;
    QString descricaoPremioOuRemuneracaoConcurso;
    // Independent of the lote list below: campos passes the list whatever this flag says, so the
    // code filling the document has to keep the two in step.
    bool processoPorLote = false;
    bool criterioDesempateMEEPP = false;
    bool destinacaoExclusivaMEEPP = false;
    bool subcontratacaoMEEPP = false;
    bool limitePercObjetoContratacaoMEEPP = false;
    QString idDocumentoPDF;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;
    Lista<TPublicacao> publicacao;
    Lista<ULicitacaoFase1::TLote> lote;
    Lista<TComissao> comissao;
    Lista<TResponsavel> responsaveis;
    Lista<TParecer> parecer;
    Lista<TRecursoOrcamentario> recursoOrcamentario;

    // Plain values come first and the nested lists last. The fields go out unconditionally, a
    // criterion still at -1 or an empty list included, so leaving something out is a decision for
    // the visitor.
    template <class V>
    void campos(V& v) const
    {
        v("idUnidadeGestora", idUnidadeGestora);
        v("exercicioLicitacao", exercicioLicitacao);
        v("numeroProcessoAdministrativo", numeroProcessoAdministrativo);
        v("codModalidadeLicitacao", codModalidadeLicitacao);
        v("numeroLicitacao", numeroLicitacao);
        v("codTipoLicitacaoCriterioJulgamento", codTipoLicitacaoCriterioJulgamento);
        v("codNaturezaProcedimento", codNaturezaProcedimento);
        v("codNaturezaObjeto", codNaturezaObjeto);
        v("descricaoNaturezaObjetoOutros", descricaoNaturezaObjetoOutros);
        v("objeto", objeto);
        v("servicoContinuo", servicoContinuo);
        v("codRegimeExecucao", codRegimeExecucao);
        v("dataPrevistaAberturaSessao", dataPrevistaAberturaSessao);
        v("numeroDeConvidados", numeroDeConvidados);
        v("descricaoPremioOuRemuneracaoConcurso", descricaoPremioOuRemuneracaoConcurso);
        v("processoPorLote", processoPorLote);
        v("criterioDesempateMEEPP", criterioDesempateMEEPP);
        v("destinacaoExclusivaMEEPP", destinacaoExclusivaMEEPP);
        v("subcontratacaoMEEPP", subcontratacaoMEEPP);
        v("limitePercObjetoContratacaoMEEPP", limitePercObjetoContratacaoMEEPP);
        v("idDocumentoPDF", idDocumentoPDF);
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("publicacao", publicacao);
        v("lote", lote);
        v("comissao", comissao);
        v("responsaveis", responsaveis);
        v("parecer", parecer);
        v("recursoOrcamentario", recursoOrcamentario);
    }
};

struct TAta {
    int codTipoAta = 0;
    QString data;
    QString idDocumentoPDF;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoAta", codTipoAta);
        v("data", data);
        v("idDocumentoPDF", idDocumentoPDF);
    }
};

struct THabilitacao {
    bool registrouEmAtaPresencaPrepostoDoLicitante = false;
    bool renunciaPrazoRecursal = false;
    int statusHabilitacao = 0;
    // Passed on whatever statusHabilitacao holds; it is a null string until somebody sets it.
    QString motivoDaInabilitacao;

    template <class V>
    void campos(V& v) const
    {
        v("registrouEmAtaPresencaPrepostoDoLicitante", registrouEmAtaPresencaPrepostoDoLicitante);
        v("renunciaPrazoRecursal", renunciaPrazoRecursal);
        v("statusHabilitacao", statusHabilitacao);
        v("motivoDaInabilitacao", motivoDaInabilitacao);
    }
};

// Has the same two flag names as THabilitacao. They do not collide, because TLicitante passes the
// two records under separate names.
struct TJulgamento {
    bool registrouEmAtaPresencaPrepostoDoLicitante = false;
    bool renunciaPrazoRecursal = false;

    template <class V>
    void campos(V& v) const
    {
        v("registrouEmAtaPresencaPrepostoDoLicitante", registrouEmAtaPresencaPrepostoDoLicitante);
        v("renunciaPrazoRecursal", renunciaPrazoRecursal);
    }
};

// A bidder's price of an item.
using TMapaDePrecos = TPrecoItemLote;

struct TLicitante {
    int codTipoDocumento = 0;
    QString numeroDocumento;
    QString numeroInscricaoEstadual;
    QString codIbgeInscricaoEstadual;
    QString numeroInscricaoMunicipal;
    bool empresaDeCapitalAbertoCVM = false;
    // A Registro holds this struct as a single nested record, where the Lista fields below hold a
    // series.
    Registro<THabilitacao> habilitacao;
    Registro<TJulgamento> julgamento;
    Lista<TMapaDePrecos> mapaDePrecos;
    Lista<TQuadroSocietario> quadroSocietario;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("numeroInscricaoEstadual", numeroInscricaoEstadual);
        v("codIbgeInscricaoEstadual", codIbgeInscricaoEstadual);
        v("numeroInscricaoMunicipal", numeroInscricaoMunicipal);
        v("empresaDeCapitalAbertoCVM", empresaDeCapitalAbertoCVM);
        v("habilitacao", habilitacao);
        v("julgamento", julgamento);
        v("mapaDePrecos", mapaDePrecos);
        v("quadroSocietario", quadroSocietario);
    }
};

// The final price of an item, or the item deserted or failed.
struct TPrecoFinal : TPrecoItemLote {
    bool itemDeserto = false;
    bool itemFracassado = false;

    template <class V>
    void campos(V& v) const
    {
        // This campos hides the one of the base, so the inherited fields go out only through this
        // call, and ahead of the two flags. The qualifier is needed: a bare campos(v) would call
        // itself without end.
        TPrecoItemLote::campos(v);
        v("itemDeserto", itemDeserto);
        v("itemFracassado", itemFracassado);
    }
};

struct TResultado {
    QString dataAdjudicacao;
    QString dataHomologacao;
    // The same pair of fields as in TLicitante. A result holds no pointer to a bidder, so these
    // values are what the two have in common.
    int codTipoDocumento = 0;
    QString numeroDocumento;
    Lista<TPrecoFinal> precoFinal;

    template <class V>
    void campos(V& v) const
    {
        v("dataAdjudicacao", dataAdjudicacao);
        v("dataHomologacao", dataHomologacao);
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("precoFinal", precoFinal);
    }
};

// Phase 2 (layout "LICITACAOFASE2").
struct TLicitacao2 {
    static constexpr const char* Leiaute = "LICITACAOFASE2";

    // The link to phase 1 is this number alone; no TLicitacao is held here. It stays 0 until set.
    int idLicitacaoFase1 = 0;
    int codTipoEnvio = 0;
    QString motivoAtualizacaoCorrecao;
    Lista<TAta> atasLicitacao;
    Lista<TLicitante> licitantes;
    Lista<TResultado> resultado;
    // Same element type as the list in TLicitacao, but another key: there it is "responsaveis".
    // Lines copied from one campos to the other would carry the wrong name.
    Lista<TResponsavel> responsaveisPelaLicitacao;
    Lista<TParecer> parecer;

    template <class V>
    void campos(V& v) const
    {
        v("idLicitacaoFase1", idLicitacaoFase1);
        v("codTipoEnvio", codTipoEnvio);
        v("motivoAtualizacaoCorrecao", motivoAtualizacaoCorrecao);
        v("atasLicitacao", atasLicitacao);
        v("licitantes", licitantes);
        v("resultado", resultado);
        v("responsaveisPelaLicitacao", responsaveisPelaLicitacao);
        v("parecer", parecer);
    }
};

}  // namespace quarv::colare
