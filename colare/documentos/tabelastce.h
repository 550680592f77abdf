#pragma once
// The court's code tables that the COLARE documents use, as data, with the
// look-up that turns the suite's value into the court's code.

#include "platform/db/decimal.h"

#include <QString>
#include <vector>

namespace quarv::colare {

struct CodigoRotulo {
    int codigo;
    QString rotulo;
};

// ---- publication outlets (codVeiculoPublicacao) ----
// 1 to 9 and 9999 with the suite's label of each outlet.
const std::vector<CodigoRotulo>& veiculosPublicacao();
// Phase 1: the exact label; an unknown label is 9999 ("other").
int codVeiculoPublicacaoPorRotulo(const QString& rotulo);
// Dispensation: the label without regard to letter case; unknown -1.
int codVeiculoPublicacaoPorRotuloSemCaixa(const QString& rotulo);
// Contracts and amendments: the suite's outlet number (VEICPUB); unknown 0.
int codVeiculoPublicacaoPorNumero(int veiculoSuite);

// ---- modalities (codModalidadeLicitacao) ----
struct ModalidadeTce {
    QString modlic;     // the suite's modality code
    QString descricao;  // or the modality's legal description; empty: code alone
    int codigo;
};
const std::vector<ModalidadeTce>& modalidadesTce();
// First match by code or description, in the table's order; 0 when none.
int codModalidadeLicitacao(const QString& modlic, const QString& descricao);

// ---- judgement criteria (codTipoLicitacaoCriterioJulgamento) from CADLIC.DISCR7; -1 none ----
const std::vector<CodigoRotulo>& criteriosJulgamento();
int codCriterioJulgamento(const QString& discr7);

// ---- execution regimes (codRegimeExecucao) from CADLIC.EXECUCAO_OBRA; -1 none ----
const std::vector<CodigoRotulo>& regimesExecucao();
int codRegimeExecucao(const QString& execucaoObra);

// ---- committee roles (codAtribuicao) from MEMBROS.CARGO; 0 other ----
const std::vector<CodigoRotulo>& atribuicoesComissao();
int codAtribuicao(const QString& cargo);

// ---- post natures (codNaturezaCargo) from MEMBROS.CARGOTP; 6 other ----
const std::vector<CodigoRotulo>& naturezasCargo();
int codNaturezaCargo(const QString& cargoTp);

// ---- amendment kinds (codTipoAditivo) ----
// From the suite's court type of the amendment, its history kind and value; 0 otherwise.
int codTipoAditivo(int tipoTce, const QString& tipoHistorico, const db::Decimal& valor);

// ---- contracting kinds (codTipoProcesso) ----
// Items of article 24 of law 8.666/93 that the court codes: item number + 4.
struct IncisoArtigo24 {
    QString romano;  // "I", "II", ...
    int codigo;
};
const std::vector<IncisoArtigo24>& incisosArtigo24();
// "ART. 24, INCISO <item>" (compared upper-cased) to its code; -1 when not listed.
int codIncisoArtigo24(const QString& artigoInciso);
// The whole rule: public call and non-requirement 1; no public call ("N" or
// empty) and non-requirement 2; public call and dispensation 3; a
// dispensation by its article item; else -1.
int codTipoProcessoDispensa(const QString& chamadaPublica, bool inexigibilidade, bool dispensa,
                            const QString& artigoInciso);

// ---- IBGE state codes ----
struct UfIbge {
    QString sigla;
    int codigo;
};
const std::vector<UfIbge>& ufsIbge();
// Two-letter state (blanks and letter case ignored) to its IBGE code; 0 when unknown.
int codIbgeUf(const QString& uf);
// The same as decimal text; empty when unknown.
QString codIbgeUfTexto(const QString& uf);

// ---- units of measure: codes 1 to 16 ----
const std::vector<CodigoRotulo>& unidadesMedidaTce();
// "1 - unidade"
QString textoUnidadeMedidaTce(const CodigoRotulo& u);

// ---- document types: codes 01 to 31 ----
const std::vector<CodigoRotulo>& tiposDocumentoTce();
// "01 - Ata única para sessão de abertura, habilitação e julgamento;"
QString textoTipoDocumentoTce(const CodigoRotulo& t);

}  // namespace quarv::colare
