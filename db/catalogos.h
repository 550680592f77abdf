#pragma once
// Fixed catalogues of the demo municipality: revenue codes per entity, expense
// elements, the accounts of the diary and the sources of funds.

#include <QString>
#include <vector>

namespace quarv::demodb {

struct ModeloReceita {
    int empresa;
    const char* codre;      // "1718.01.2.1.00" (GO mask 0000.00.0.0.00)
    const char* nome;       // UTF-8
    const char* fonte;      // fongrupo + foncodigo, "100"
    int minMil, maxMil;     // yearly estimate in thousands of reais
    const char* codTceDeducao;  // court code of its FUNDEB deduction, or nullptr
};
const std::vector<ModeloReceita>& receitasModelo();

struct ModeloElemento {
    const char* categoria;
    const char* grupo;
    const char* modalidade;
    const char* elemento;
    const char* nome;
    const char* contaVpd;      // expense (VPD) or asset account debited on liquidation
    const char* contaPassivo;  // liability credited on liquidation, debited on payment
    int minMil, maxMil;        // yearly dotation in thousands of reais
};
// The first element is the payroll one (group 1, element 11).
const std::vector<ModeloElemento>& elementosModelo();

struct ModeloConta {
    const char* balco;     // nine digits
    const char* titulo;    // UTF-8
    const char* supFinan;  // "F", "P", or nullptr
};
// Analytic accounts of the court's chart used by the diary.
const std::vector<ModeloConta>& contasModelo();

// Accounts of the diary.
namespace conta {
inline constexpr const char* Banco = "111110601";
inline constexpr const char* BancoVinculado = "111110602";
inline constexpr const char* Fornecedores = "213110101";
inline constexpr const char* Pessoal = "211110101";
inline constexpr const char* PrevisaoReceita = "521110101";
inline constexpr const char* ReceitaARealizar = "621100101";
inline constexpr const char* ReceitaRealizada = "621200101";
inline constexpr const char* DotacaoInicial = "522110101";
inline constexpr const char* CreditoDisponivel = "622110101";
inline constexpr const char* EmpenhadoALiquidar = "622130101";
inline constexpr const char* LiquidadoAPagar = "622130301";
inline constexpr const char* Pago = "622130401";
inline constexpr const char* ResultadoExercicio = "237110101";
inline constexpr const char* VpaTributaria = "411100101";
inline constexpr const char* VpaTransferencias = "451100101";
inline constexpr const char* VpaContribuicoes = "421100101";
inline constexpr const char* VpaFinanceira = "441100101";
inline constexpr const char* RestosAPagar = "321110100";
inline constexpr const char* InscricaoRestosProcessados = "532700000";
inline constexpr const char* RestosProcessadosInscritos = "632700000";
}  // namespace conta

struct ModeloFonte {
    const char* vingrupo;
    const char* nome;  // UTF-8
};
// Detail codes of the sources of funds (500 and above: specific agreements).
const std::vector<ModeloFonte>& fontesModelo();

}  // namespace quarv::demodb
