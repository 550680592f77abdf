/*
 * Holds the per-state constants of the revenue and expense rules and the one lookup that reads the
 * digit table. DigitosReceita uses the state's enum value as the row index, then picks the column
 * by year. The tables therefore depend on row order: a state added or moved in the enum has to be
 * added or moved in the same way here.
 */
#include "pcasp/tabelaspcasp.h"

namespace pcasp {

using U = TPCASPUF;

// clang-format off
const std::array<DigitosCodre, kQuantidadeUF> TPCASPCodreTabela = {{
    // state    up to 2017  2018  from 2019
    {U::UfAC,    8, 10, 10},
    {U::UfAL,   16, 14, 14},
    {U::UfAM,    8,  8,  8},
    {U::UfAP,    8,  8,  8},
    {U::UfBA,    8, 12, 12},
    {U::UfCE,    8, 10, 10},
    {U::UfDF,    8,  8,  8},
    {U::UfES,    8,  8,  8},
    {U::UfGO,    8,  8,  8},
    {U::UfMA,    8,  8,  8},
    {U::UfMG,    8,  8,  8},
    {U::UfMS,    8,  8,  8},
    {U::UfMT,   10, 14, 14},
    {U::UfPA,   10, 10, 10},
    {U::UfPB,    8,  8,  8},
    {U::UfPE,    8,  8,  8},
    {U::UfPI,    8,  8,  8},
    {U::UfPR,   12, 14, 14},
    {U::UfRJ,    8,  8,  8},
    {U::UfRN,    8, 10, 10},
    {U::UfRO,   14, 14, 14},
    {U::UfRR,    8,  8,  8},
    {U::UfRS,   14, 14, 14},
    {U::UfSC,    8,  8,  8},
    {U::UfSE,    8,  8,  8},
    {U::UfSP,    8,  8, 10},
    {U::UfTO,   16, 16, 16},
}};

// Entries carry no state key, so position alone ties a text to its state; the comments mark the
// order to keep. The number of zeros matters as much as the value: MT has four, AL eight.
const std::array<const char*, kQuantidadeUF> TPCASPSubdesdobroDespesa = {
    /* AC */ "00",       /* AL */ "00000000", /* AM */ "00",   /* AP */ "00",   /* BA */ "00",
    /* CE */ "00",       /* DF */ "00",       /* ES */ "00",   /* GO */ "00",   /* MA */ "00",
    /* MG */ "00",       /* MS */ "00",       /* MT */ "0000", /* PA */ "0000", /* PB */ "00",
    /* PE */ "00",       /* PI */ "00",       /* PR */ "0000", /* RJ */ "00",   /* RN */ "00",
    /* RO */ "000000",   /* RR */ "00",       /* RS */ "000000", /* SC */ "00", /* SE */ "00",
    /* SP */ "00",       /* TO */ "00000000",
};

// The two columns are independent: BA has 10 levels in the new scheme but 0, the general rule, in
// the old one.
const std::array<NiveisReceita, kQuantidadeUF> TPCASPNiveisReceita = {{
    // state   new scheme  old scheme   (0: the rule of every other state)
    {U::UfAC,   9,  8},
    {U::UfAL,  11, 11},
    {U::UfAM,   0,  0},
    {U::UfAP,   0,  0},
    {U::UfBA,  10,  0},
    {U::UfCE,   9,  0},
    {U::UfDF,   0,  0},
    {U::UfES,   0,  0},
    {U::UfGO,   0,  0},
    {U::UfMA,   0,  0},
    {U::UfMG,   0,  0},
    {U::UfMS,   0,  0},
    {U::UfMT,  11,  8},
    {U::UfPA,   9,  8},
    {U::UfPB,   0,  0},
    {U::UfPE,   0,  0},
    {U::UfPI,   0,  0},
    {U::UfPR,  11,  9},
    {U::UfRJ,   0,  0},
    {U::UfRN,   9,  0},
    {U::UfRO,  11, 10},
    {U::UfRR,   0,  0},
    {U::UfRS,  11, 10},
    {U::UfSC,   0,  0},
    {U::UfSE,   0,  0},
    {U::UfSP,   0,  0},
    {U::UfTO,  11, 11},
}};

// Both general masks hold ten digits but split them differently: 4+2+1+1+2 in the new scheme,
// 4+2+2+2 in the old. Each further level adds a two-digit group, so 9 new levels give 12 digits
// and 11 give 16, while 8 old levels give 12 and 11 give 18. The doubled backslash is C++
// escaping; the text itself holds a single one before each dot.
const std::array<MascaraReceita, 9> TPCASPMascarasReceita = {{
    {true,  11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
    {true,  10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
    {true,   9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
    {true,   0, "0000\\.00\\.0\\.0\\.00;1;_"},
    {false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {false,  9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
    {false,  8, "0000\\.00\\.00\\.00\\.00;1;_"},
    {false,  0, "0000\\.00\\.00\\.00;1;_"},
}};

// The cast compares numbers, so leading zeros in the lists do not matter: 010 is ten in SQL. GO
// accepts 90 to 93 only together with certain VINGRUPO values, and its outer parentheses keep the
// OR contained when the text is joined to other conditions. It also holds the marker three times,
// so every occurrence has to be replaced. An empty entry cannot be joined with AND as it stands.
const std::array<const char*, kQuantidadeUF> TPCASPFonteOrdinario = {
    /* AC */ "",
    /* AL */ "",
    /* AM */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (010) ) ",
    /* AP */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00,01) ) ",
    /* BA */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (0,01) ) ",
    /* CE */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (1) ) ",
    /* DF */ "",
    /* ES */ "",
    /* GO */ " ((CAST({T}.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR "
             " (CAST({T}.FONCODIGO AS INTEGER) IN (90,91,92,93) AND {T}.VINGRUPO IN ('024','028','032'))) ",
    /* MA */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00,01) ) ",
    /* MG */ " ( CAST({T}.VINGRUPO AS INTEGER) IN (000,001) ) ",
    /* MS */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (0,1) ) ",
    /* MT */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (0,1) ) ",
    /* PA */ " ( CAST({T}.FONGRUPO AS INTEGER) IN (1,3) ) ",
    /* PB */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00,001,111) ) ",
    /* PE */ "",
    /* PI */ " ( CAST({T}.FONGRUPO AS INTEGER) IN (1,901) ) ",
    /* PR */ "",
    /* RJ */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (0,00,11) ) ",
    /* RN */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00,000) ) ",
    /* RO */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00,01) ) ",
    /* RR */ " ( CAST({T}.FONGRUPO AS INTEGER) IN (1,901) ) ",
    /* RS */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (0001,0020) ) ",
    /* SC */ "",
    /* SE */ "",
    /* SP */ " ( CAST({T}.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ",
    /* TO */ " ( CAST({T}.FONCODIGO AS INTEGER) IN (00) ) ",
};
// clang-format on

int DigitosReceita(TPCASPUF uf, int ano)
{
    // The row is found by index, and its uf field is not compared with the argument. A value
    // beyond the table makes at() throw std::out_of_range.
    const DigitosCodre& d = TPCASPCodreTabela.at(std::size_t(uf));
    // 2018 needs a column of its own because states changed at different times: AL goes from 16 to
    // 14 digits in 2018, while SP stays at 8 that year and moves to 10 in 2019.
    if (ano >= 2019)
        return d.desde2019;
    if (ano == 2018)
        return d.em2018;
    return d.ate2017;
}

}  // namespace pcasp
