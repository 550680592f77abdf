#pragma once
// Records shared by several COLARE documents. Dates are texts "yyyy-MM-dd"
// made by the builders (FormataDataColare).

#include "colare/documentos/documentoregistro.h"

namespace quarv::colare {

// A publication of an act.
struct TPublicacao {
    QString idDocumentoPDF;
    QString dataPublicacao;
    int codVeiculoPublicacao = 0;
    QString descricao;  // meant for outlet 9999

    template <class V>
    void campos(V& v) const
    {
        v("idDocumentoPDF", idDocumentoPDF);
        v("dataPublicacao", dataPublicacao);
        v("codVeiculoPublicacao", codVeiculoPublicacao);
        v("descricao", descricao);
    }
};

// A person responsible for a phase of the act.
struct TResponsavel {
    QString numeroCpf;
    int codTipoResponsabilidade = 0;

    template <class V>
    void campos(V& v) const
    {
        v("numeroCpf", numeroCpf);
        v("codTipoResponsabilidade", codTipoResponsabilidade);
    }
};

// A technical or legal opinion.
struct TParecer {
    QString dataParecer;
    int codTipoParecer = 0;
    QString numeroCpf;
    QString numeroRegistroOrgaoDeClasse;
    int codUfRegistroOrgaoDeClasse = 0;

    template <class V>
    void campos(V& v) const
    {
        v("dataParecer", dataParecer);
        v("codTipoParecer", codTipoParecer);
        v("numeroCpf", numeroCpf);
        v("numeroRegistroOrgaoDeClasse", numeroRegistroOrgaoDeClasse);
        v("codUfRegistroOrgaoDeClasse", codUfRegistroOrgaoDeClasse);
    }
};

// One budget allocation.
struct TDotacao {
    int codOrgao = 0;
    int codUnidadeOrcamentaria = 0;
    int codFuncao = 0;
    int codSubFuncao = 0;
    int codPrograma = 0;
    int naturezaAcao = 0;
    int nroProjAtiv = 0;
    int naturezaDespesa = 0;
    int subelemento = 0;
    int codFonteRecursos = 0;
    db::Decimal saldoAtualDaDotacao;
    db::Decimal valorASerUtilizado;

    template <class V>
    void campos(V& v) const
    {
        v("codOrgao", codOrgao);
        v("codUnidadeOrcamentaria", codUnidadeOrcamentaria);
        v("codFuncao", codFuncao);
        v("codSubFuncao", codSubFuncao);
        v("codPrograma", codPrograma);
        v("naturezaAcao", naturezaAcao);
        v("nroProjAtiv", nroProjAtiv);
        v("naturezaDespesa", naturezaDespesa);
        v("subelemento", subelemento);
        v("codFonteRecursos", codFonteRecursos);
        v("saldoAtualDaDotacao", saldoAtualDaDotacao);
        v("valorASerUtilizado", valorASerUtilizado);
    }
};

// The budget resource of a process.
struct TRecursoOrcamentario {
    int codOrigemRecurso = 0;
    Lista<TDotacao> dotacao;

    template <class V>
    void campos(V& v) const
    {
        v("codOrigemRecurso", codOrigemRecurso);
        v("dotacao", dotacao);
    }
};

// A partner of a company.
struct TQuadroSocietario {
    int codTipoDocumento = 0;
    QString numeroDocumento;
    int codTipoParticipacao = 0;

    template <class V>
    void campos(V& v) const
    {
        v("codTipoDocumento", codTipoDocumento);
        v("numeroDocumento", numeroDocumento);
        v("codTipoParticipacao", codTipoParticipacao);
    }
};

// A lote of a process and its items (the item record differs by document).
template <class Item>
struct TLoteDe {
    int numeroLote = 0;
    QString descricaoLote;
    Lista<Item> item;

    template <class V>
    void campos(V& v) const
    {
        v("numeroLote", numeroLote);
        v("descricaoLote", descricaoLote);
        v("item", item);
    }
};

// The unit price of an item of a lote (lote 0: a process without lotes).
struct TPrecoItemLote {
    int numeroLote = 0;
    int numeroItem = 0;
    db::Decimal valorUnitario;

    template <class V>
    void campos(V& v) const
    {
        v("numeroLote", numeroLote);
        v("numeroItem", numeroItem);
        v("valorUnitario", valorUnitario);
    }
};

// A commitment of expense.
struct TEmpenho {
    int numeroEmpenho = 0;
    QString dataEmpenho;
    QString idDocumentoPDF;

    template <class V>
    void campos(V& v) const
    {
        v("numeroEmpenho", numeroEmpenho);
        v("dataEmpenho", dataEmpenho);
        v("idDocumentoPDF", idDocumentoPDF);
    }
};

}  // namespace quarv::colare
