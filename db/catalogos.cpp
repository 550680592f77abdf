/*
 * Holds the fixed tables that describe the demo municipality's revenue, expense elements, accounts
 * and fund details. Each function builds its table on the first call and then returns a reference
 * to that one constant vector, which lives until the program exits. The rows only point to string
 * literals, so copying a row copies no text and nothing has to be freed. The tables are tied
 * together by account numbers held as text, which the compiler does not check.
 */
#include "db/catalogos.h"

namespace quarv::demodb {

// Entity and code together identify a row: 1321.00.1.1.00 appears for entities 1, 3, 4 and 5, with
// a different fonte each time. Within one entity all rows share a fonte, 100 for entity 1 and 114
// for entity 3.
const std::vector<ModeloReceita>& receitasModelo()
{
    // codTceDeducao is codre with a 9 in front and the final .00 dropped: 1718.01.2.1.00 gives
    // 91718.01.2.1. Only four rows have one, all of entity 1. With limits in thousands, 9000 to
    // 12000 means 9 to 12 million reais a year.
    static const std::vector<ModeloReceita> r = {
        {1, "1118.01.1.1.00", "Imposto sobre a Propriedade Predial e Territorial Urbana - Principal", "100", 900, 1400, nullptr},
        {1, "1118.02.3.1.00", "Imposto sobre Serviços de Qualquer Natureza - Principal", "100", 1200, 2100, nullptr},
        {1, "1118.01.4.1.00", "Imposto sobre Transmissão Inter Vivos de Bens Imóveis - Principal", "100", 300, 600, nullptr},
        {1, "1121.01.0.1.00", "Taxas pela Fiscalização de Atividades - Principal", "100", 150, 300, nullptr},
        {1, "1718.01.2.1.00", "Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal - Principal", "100",
         9000, 12000, "91718.01.2.1"},
        {1, "1718.01.5.1.00", "Cota-Parte do Imposto sobre a Propriedade Territorial Rural - Principal", "100", 200,
         450, "91718.01.5.1"},
        {1, "1728.01.1.1.00", "Cota-Parte do ICMS - Principal", "100", 6000, 9000, "91728.01.1.1"},
        {1, "1728.01.2.1.00", "Cota-Parte do IPVA - Principal", "100", 700, 1100, "91728.01.2.1"},
        {1, "1321.00.1.1.00", "Remuneração de Depósitos Bancários - Principal", "100", 80, 160, nullptr},
        {3, "1718.03.1.1.00", "Transferências de Recursos do SUS - Atenção Básica - Principal", "114", 2500, 4000, nullptr},
        {3, "1321.00.1.1.00", "Remuneração de Depósitos Bancários - Principal", "114", 20, 40, nullptr},
        {4, "1758.01.1.1.00", "Transferências de Recursos do FUNDEB - Principal", "118", 4000, 6000, nullptr},
        {4, "1321.00.1.1.00", "Remuneração de Depósitos Bancários - Principal", "118", 10, 30, nullptr},
        {5, "1218.01.1.1.00", "Contribuição do Servidor Ativo Civil para o RPPS - Principal", "103", 900, 1300, nullptr},
        {5, "1321.00.1.1.00", "Remuneração de Depósitos Bancários - Principal", "103", 200, 400, nullptr},
    };
    return r;
}

// Both accounts of each element are also listed in contasModelo, so a new element with a new
// account needs a row there too. Group 1 credits the personnel liability 211110101; groups 3 and 4
// credit the suppliers' account 213110101.
const std::vector<ModeloElemento>& elementosModelo()
{
    static const std::vector<ModeloElemento> e = {
        {"3", "1", "90", "11", "Vencimentos e Vantagens Fixas - Pessoal Civil", "331110101", "211110101", 600, 2400},
        {"3", "1", "90", "13", "Obrigações Patronais", "331210101", "211110101", 100, 500},
        {"3", "3", "90", "30", "Material de Consumo", "332110101", "213110101", 80, 400},
        {"3", "3", "90", "39", "Outros Serviços de Terceiros - Pessoa Jurídica", "333110101", "213110101", 100, 600},
        {"3", "3", "90", "36", "Outros Serviços de Terceiros - Pessoa Física", "333210101", "213110101", 20, 120},
        {"3", "3", "90", "14", "Diárias - Civil", "333310101", "213110101", 10, 60},
        {"4", "4", "90", "52", "Equipamentos e Material Permanente", "123110101", "213110101", 50, 300},
        {"4", "4", "90", "51", "Obras e Instalações", "123210101", "213110101", 200, 1500},
    };
    return e;
}

// The constants of namespace conta repeat numbers from this table, such as conta::Banco for
// 111110601, so a number changed here must be changed there as well.
const std::vector<ModeloConta>& contasModelo()
{
    // supFinan is set on the accounts that begin with 1 or 2 and is nullptr, not an empty string,
    // from class 3 upwards. The rows are in ascending order and no account appears twice.
    static const std::vector<ModeloConta> c = {
        {"111110601", "BANCOS CONTA MOVIMENTO - RECURSOS ORDINÁRIOS", "F"},
        {"111110602", "BANCOS CONTA MOVIMENTO - RECURSOS VINCULADOS", "F"},
        {"123110101", "BENS MÓVEIS", "P"},
        {"123210101", "BENS IMÓVEIS - OBRAS EM ANDAMENTO", "P"},
        {"211110101", "PESSOAL A PAGAR", "F"},
        {"213110101", "FORNECEDORES E CONTAS A PAGAR NACIONAIS", "F"},
        {"218810102", "INSS RETIDO NA FONTE", "F"},
        {"218810104", "IMPOSTO DE RENDA RETIDO NA FONTE", "F"},
        {"237110101", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO", "P"},
        {"331110101", "VENCIMENTOS E SALÁRIOS", nullptr},
        {"331210101", "OBRIGAÇÕES PATRONAIS", nullptr},
        {"332110101", "CONSUMO DE MATERIAL", nullptr},
        {"333110101", "SERVIÇOS TERCEIROS - PESSOA JURÍDICA", nullptr},
        {"333210101", "SERVIÇOS TERCEIROS - PESSOA FÍSICA", nullptr},
        {"333310101", "DIÁRIAS", nullptr},
        {"411100101", "IMPOSTOS", nullptr},
        {"421100101", "CONTRIBUIÇÕES SOCIAIS", nullptr},
        {"441100101", "JUROS E ENCARGOS DE APLICAÇÕES FINANCEIRAS", nullptr},
        {"451100101", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", nullptr},
        {"521110101", "PREVISÃO INICIAL DA RECEITA", nullptr},
        {"522110101", "DOTAÇÃO ORÇAMENTÁRIA INICIAL", nullptr},
        {"532700000", "RP PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", nullptr},
        {"621100101", "RECEITA A REALIZAR", nullptr},
        {"621200101", "RECEITA REALIZADA", nullptr},
        {"622110101", "CRÉDITO DISPONÍVEL", nullptr},
        {"622130101", "CRÉDITO EMPENHADO A LIQUIDAR", nullptr},
        {"622130301", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", nullptr},
        {"622130401", "CRÉDITO EMPENHADO LIQUIDADO PAGO", nullptr},
        {"632700000", "RP PROCESSADOS - INSCRITOS NO EXERCÍCIO", nullptr},
        {"721110101", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", nullptr},
        {"821110101", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", nullptr},
    };
    return c;
}

// The codes are text, so the limit of 500 is best tested on the number: as text, a code "60" would
// sort after "500".
const std::vector<ModeloFonte>& fontesModelo()
{
    static const std::vector<ModeloFonte> f = {
        {"0", "Sem detalhamento"},
        {"2", "Recursos próprios vinculados"},
        {"500", "Convênio Estadual - Transporte Escolar"},
        {"501", "Convênio Federal - Pavimentação Urbana"},
        {"502", "Programa Nacional de Alimentação Escolar - PNAE"},
        {"503", "Programa Dinheiro Direto na Escola - PDDE"},
        {"510", "Emenda Parlamentar - Atenção Básica à Saúde"},
        {"511", "Convênio Estadual - Farmácia Básica"},
    };
    return f;
}

}  // namespace quarv::demodb
