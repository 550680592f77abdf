#pragma once
// The SICOM generator of exercise 2018. It is the 2019 generator with the
// 2018 engine rules (RegrasMotor::exercicio2018), its own catalogue of
// layouts (catalogo_2018.h, with the balance run) and its own writers where a
// 2018 layout differs from its 2019 twin; a layout that is the same in both
// exercises is written by the same member.
//
// A 2018 writer follows the 2019 pattern (see tdmarqs_2019.h) with its
// records checked against the 2018 catalogue:
//
//   static_assert(largura(kCON10) + 6 == linhaMensal2018("CON"));
//   void TDMArqs_2018::CON() { Criar_Arquivo(ExecucaoLeiaute::Mensal, "CON"); ... Fechar_Arquivo(); }

#include "generation/tdmarqs_2019.h"

class TDMArqs_2018 : public TDmArqs_2019 {
public:
    explicit TDMArqs_2018(QObject* Owner = nullptr);

    std::span<const quarv::gen::Leiaute<TDmArqs_2019>> catalogo() const override;

    // ---- monthly run: the 2018 twins that differ from 2019 ----
    void UOC();
    void CON();
    void RSP();
    void DMR();
    void AOP();
    void LNC();
    void OPS();
    void AOC();
    void ALQ();
    void LQD();
    void CTB();
    void EOC();
    void EMP();
    void TRB();
    void AEX();
    void EXT();
    // procurement
    void ABL();
    void RPL();
    void HBL();
    void JGL();
    void HML();
    void PRL();
    void ARP();
    void DSI();
    // ---- planning-law run ----
    void ORGAO_LOA();
    void LPPAAAA_LOA();
    void AMPAAAA_LOA();
    void LDOAAAA_LOA();
    void RECAAAA_LOA();
    void DSPAAAA_LOA();
    // ---- balance run ----
    void IDE_BAL();
    void ORGAO_BAL();
    void ISI_BAL();
    void REC_BAL();
    void DES_BAL();
    void AFD_BAL();
    void AFR_BAL();
    void APB_BAL();
    void ROP_BAL();
    void APC_BAL();
    void PFR_BAL();
    void PFD_BAL();
    void PPD_BAL();
    void REP_BAL();
    void COM_BAL();
    void BLP_BAL();
    void DDA_BAL();
    void BAC_BAL();
};
