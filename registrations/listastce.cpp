/*
 * Supplies the court's code lists from constants, without touching the database. listaTipos picks
 * a whole list by its two-digit number, and tipoEntidade formats one entity in the same code and
 * description shape, so its rows can be appended to list "06". receitasFundeb stands apart: its
 * table is built on the first call and shared by reference afterwards, whereas the other two
 * return fresh values that the caller may alter.
 */
#include "registrations/listastce.h"

namespace quarv::config {

// The match is on the exact text: "1" or " 01" finds no list and gives an empty vector, the same
// answer as an unknown number. Code widths differ from list to list, so codes must be kept and
// compared as text; turning "001" into a number would lose its zeros.
std::vector<CodigoDescricao> listaTipos(const QString& tipo)
{
    if (tipo == QLatin1String("01"))
        return {{QStringLiteral("01"), QStringLiteral("Depósitos e Consignações")}};
    if (tipo == QLatin1String("02"))
        return {{QStringLiteral("001"), QStringLiteral("INSS")},
                {QStringLiteral("002"), QStringLiteral("RPPS")},
                {QStringLiteral("003"), QStringLiteral("IRRF")},
                {QStringLiteral("004"), QStringLiteral("ISSQN")}};
    // The gaps in the numbering are filled by other lists: "01" is the single row of list "01" and
    // "04" that of list "05". The codes of these three lists therefore do not overlap.
    if (tipo == QLatin1String("03"))
        return {{QStringLiteral("02"), QStringLiteral("Débitos de Tesouraria")},
                {QStringLiteral("03"), QStringLiteral("Ativo Realizável")},
                {QStringLiteral("05"), QStringLiteral("Diversos")}};
    // These codes carry no leading zero, unlike the other lists. The rows stand in numeric order,
    // which a sort by text would break by placing "10" before "2".
    if (tipo == QLatin1String("04"))
        return {{QStringLiteral("1"), QStringLiteral("PODER EXECUTIVO")},
                {QStringLiteral("2"), QStringLiteral("PODER LEGISLATIVO")},
                {QStringLiteral("3"), QStringLiteral("FUNDEF/FUNDEB")},
                {QStringLiteral("4"), QStringLiteral("ADM. DIRETA - FUNDO ESPECIAL")},
                {QStringLiteral("5"), QStringLiteral("ADM. INDIRETA - AUTARQUIA")},
                {QStringLiteral("6"), QStringLiteral("ADM. INDIRETA - FUNDAÇÃO")},
                {QStringLiteral("7"), QStringLiteral("EMPRESA PÚBLICA")},
                {QStringLiteral("8"), QStringLiteral("SOCIEDADE DE ECONOMIA MISTA")},
                {QStringLiteral("9"), QStringLiteral("RPPS (REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)")},
                {QStringLiteral("10"), QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE")},
                {QStringLiteral("11"), QStringLiteral("FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL")},
                {QStringLiteral("12"), QStringLiteral("FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE")},
                {QStringLiteral("13"), QStringLiteral("FMH - FUNDO MUNICIPAL DE HABITAÇÃO")},
                {QStringLiteral("14"), QStringLiteral("FME - FUNDO MUNICIPAL DE EDUCAÇÃO")}};
    if (tipo == QLatin1String("05"))
        return {{QStringLiteral("04"), QStringLiteral("Transferências Financeiras")}};
    // Only the fixed start of the list. Its codes begin with "0" and those from tipoEntidade with
    // "9", so the appended entity rows cannot clash with them.
    if (tipo == QLatin1String("06"))
        return {{QStringLiteral("001"), QStringLiteral("Câmara Municipal")},
                {QStringLiteral("002"), QStringLiteral("FUNDEB")},
                {QStringLiteral("003"), QStringLiteral("FMS")}};
    // "000" is placed last on purpose of the list order, as the catch-all row; sorting by code
    // would move it to the top. The usage limits are plain description text and nothing here
    // enforces them.
    if (tipo == QLatin1String("07"))
        return {{QStringLiteral("001"), QStringLiteral("Duodécimo (Só use em entidade do tipo Câmara)")},
                {QStringLiteral("002"), QStringLiteral("Transferência do Poder Executivo (Só use em entidade do tipo FMS)")},
                {QStringLiteral("000"), QStringLiteral("Outros")}};
    return {};
}

// The width of two is a minimum, not a cut: entity 5 gives "905", entity 12 gives "912" and entity
// 123 gives "9123". The TIPO value affects only the description, never the code, so a change of
// type leaves stored codes valid.
CodigoDescricao tipoEntidade(int empresa, const QString& nome, int tipoEntidade)
{
    CodigoDescricao c;
    c.codigo = QLatin1Char('9') + QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
    c.descricao = nome;
    if (tipoEntidade == 2 || tipoEntidade == 4 || tipoEntidade == 12)
        c.descricao += kSufixoCasosEspecificos;
    return c;
}

// The static local is filled once, on the first call, and lives until the program ends, so callers
// may keep the reference. Row order carries the hierarchy: an analytic row comes directly after
// its own heading, and no field links the two.
const std::vector<ReceitaFundeb>& receitasFundeb()
{
    // Headings (hidden by the window) carry no description of their own.
    static const std::vector<ReceitaFundeb> lista = [] {
        std::vector<ReceitaFundeb> l;
        auto s = [&l](const char* codigo) { l.push_back({QString::fromLatin1(codigo), QString(), QLatin1Char('S')}); };
        // Names go through UTF-8 because they hold accents, curly quotes and long dashes that
        // Latin-1 decoding would garble; the codes are plain ASCII.
        auto a = [&l](const char* codigo, const char* nome) {
            l.push_back({QString::fromLatin1(codigo), QString::fromUtf8(nome), QLatin1Char('A')});
        };
        s("90000.00.0.0");
        s("91110.00.0.0");
        s("91113.00.0.0");
        s("91113.03.1.0");
        a("91113.03.1.1", "Restituição IRRF - Imposto sobre a Renda - Retido na Fonte - Trabalho - Principal");
        s("91118.00.0.0");
        s("91118.01.1.0");
        a("91118.01.1.1", "Restituição IPTU - Imposto sobre a Propriedade Predial e Territorial Urbana - Principal");
        s("91118.01.4.0");
        a("91118.01.4.1", "Restituição ITBI - Imposto sobre Transmissão “Inter Vivos” de Bens Imóveis e de Direitos "
                          "Reais sobre Imóveis Principal");
        s("91118.02.3.0");
        a("91118.02.3.1", "Restituição ISS - Imposto sobre Serviços de Qualquer Natureza - Principal");
        s("91120.00.0.0");
        s("91121.01.1.0");
        // This code equals that of the heading just above, so codre alone does not identify a row:
        // a search by code meets the heading first, and tipo is needed to tell them apart.
        a("91121.01.1.0", "Dedução de Taxas de Inspeção, Controle e Fiscalização - Principal");
        s("91122.01.1.0");
        a("91122.01.1.1", "Dedução de Outras Taxas pela Prestação de Serviços - Principal");
        s("91310.00.0.0");
        s("91310.02.1.0");
        a("91310.02.1.1", "Dedução de Outras Receitas de Concessão, Permissão, Autorização ou Cessão do Direito de "
                          "Uso de Bens Imóveis Públicos - Principal");
        s("91320.00.0.0");
        s("91321.00.4.0");
        a("91321.00.4.1", "Dedução da Remuneração dos Recursos do Regime Próprio de Previdência Social - RPPS - "
                          "Principal");
        s("91321.00.5.0");
        a("91321.00.5.1", "Dedução de Juros de Títulos de Renda - Principal");
        s("91610.00.0.0");
        s("91610.01.1.0");
        a("91610.01.1.1", "Dedução de Outras Receitas de Serviços Administrativos e Comerciais Gerais - Principal");
        s("91610.02.1.0");
        a("91610.02.1.1", "Dedução de Outras Receitas de Inscrição em Concursos e Processos Seletivos - Principal");
        s("91710.00.0.0");
        s("91718.00.0.0");
        s("91718.01.0.0");
        s("91718.01.2.0");
        a("91718.01.2.1", "Dedução da Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal - Principal");
        s("91718.01.5.0");
        a("91718.01.5.1", "Dedução da Cota-Parte do Imposto Sobre a Propriedade Territorial Rural - Principal");
        s("91718.06.1.0");
        a("91718.06.1.1", "Dedução de Receitas de Transferência Financeira do ICMS – Desoneração – L.C. Nº 87/96 - "
                          "Principal");
        s("91720.00.0.0");
        s("91728.00.0.0");
        s("91728.01.0.0");
        s("91728.01.1.0");
        a("91728.01.1.1", "Dedução da Cota-Parte do ICMS - Principal");
        s("91728.01.2.0");
        a("91728.01.2.1", "Dedução da Cota-Parte do IPVA - Principal");
        s("91728.01.3.0");
        a("91728.01.3.1", "Dedução da Cota-Parte do IPI - Municípios - Principal");
        s("91750.00.0.0");
        s("91758.00.0.0");
        s("91758.01.1.0");
        a("91758.01.1.1", "Dedução de Receitas de Transferências de Recursos do Fundo de Manutenção e "
                          "Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação – "
                          "FUNDEB - Principal");
        s("91770.00.0.0");
        s("91770.00.1.0");
        a("91770.00.1.1", "Dedução de Receitas de Transferências de Pessoas Físicas - Principal");
        return l;
    }();
    return lista;
}

}  // namespace quarv::config
