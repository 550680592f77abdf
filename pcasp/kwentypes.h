#pragma once
// Enumerations shared by the rules service and its callers.

// The standard expense filters (0 to 12) and the two modes that work on a
// check list (13, 14).
enum class TypeFiltrosPadrao {
    TpEnsino25EICreche,
    TpEnsino25EIPreEscola,
    TpEnsino25EF,
    TpEnsino100,
    TpFundeb60EICreche,
    TpFundeb60EIPreEscola,
    TpFundeb60EF,
    TpFundeb40EICreche,
    TpFundeb40EIPreEscola,
    TpFundeb40EF,
    TpSaude15,
    TpSaude100,
    TpNaoVinculado,
    TpIndiceComponente,  // combine the filters ticked in the list
    TpLista              // fill the list with the thirteen captions
};

// The ledger periods: the opening, the twelve months and the two closing periods.
enum class TypeMeses {
    TpAbertura,
    TpJaneiro,
    TpFevereiro,
    TpMarco,
    TpAbril,
    TpMaio,
    TpJunho,
    TpJulho,
    TpAgosto,
    TpSetembro,
    TpOutubro,
    TpNovembro,
    TpDezembro,
    Tp13,
    Tp14
};
