#include "generation/2019/receita_2019.h"

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/motorarquivos.h"
#include "platform/db/indicechave.h"

namespace quarv::gen {

namespace {

// The kind of the sheet b (1 ordinary revenue, 2 deduction coded "9", 3
// deduction held against a "95" sheet), as its MembroReceita.
constexpr LiteralSql kMembro =
    "case when b.codre not like '9%' then 1 when b.codre like '95%' then 3 else 2 end";

// The rubric of the row: a "95" deduction's court code, of which the
// collection writes the first 12 characters and the annulment the first 11
// (the code's last digit is not written); else the sheet's origin code.
Consulta rubrica(bool anulacao) {
    Consulta q("case when b.codre like '95%' then ");
    q << (anulacao ? LiteralSql("substring(r.cod_tce from 1 for 11)")
                   : LiteralSql("substring(r.cod_tce from 1 for 12)"))
      << " else substring(e.codre_origem from 1 for 11) end";
    return q;
}

// The postings each kind takes and the sign they are written with: the
// collection takes the ordinary revenues' positive postings and the
// deductions' negative ones (written positive); the annulment the opposite.
Consulta lancamentosTomados(bool anulacao) {
    Consulta q;
    if (anulacao)
        q << "(b.codre not like '9%' and cast(a.varec as numeric(14,2)) < 0 or "
             "b.codre like '9%' and cast(a.varec as numeric(14,2)) > 0)";
    else
        q << "(b.codre not like '9%' and cast(a.varec as numeric(14,2)) > 0 or "
             "b.codre like '9%' and cast(a.varec as numeric(14,2)) < 0)";
    return q;
}

// Their sum, written positive.
Consulta soma(bool anulacao) {
    Consulta q("sum(case when b.codre like '9%' then ");
    q << (anulacao ? LiteralSql("a.varec else a.varec * -1") : LiteralSql("a.varec * -1 else a.varec"))
      << " end) as VlReceita";
    return q;
}

}  // namespace

// The three kinds are read in one statement, not as a union of one member
// per kind: each member carried its own copy of the bank account's coding
// (ColunasContaTCE), and preparing that union cost several times the reading
// of a small month. The kind of the sheet is a hidden key of the grouping
// (each kind still summed on its own) and the last key of the order.
Consulta ReceitaDoMes(const ContextoExecucao& ctx, bool anulacao, NivelReceita nivel) {
    Consulta q("select c.codaudesp as CodOrgao, d.codaudesp as CodUnidade, ");
    q << rubrica(anulacao) << " as Rubrica, ";
    if (nivel != NivelReceita::Rubrica)
        q << ColunasContaTCE(QStringLiteral("g"), QStringLiteral("f"), ReservaConta::Nenhuma) << ", ";
    if (nivel == NivelReceita::Fonte)
        q << "f.fongrupo, f.foncodigo, f.vingrupo, ";
    q << soma(anulacao);
    if (nivel == NivelReceita::Fonte)
        q << ", cast(" << kMembro << " as integer) as MembroReceita";
    // The sheet's entity, unit and rubric, then the posting's bank account,
    // are left-joined in the order the engine reads them (each sheet, then its
    // postings of the month), and a row that did not find one of them is left
    // out by the key it was found by (a found row met an equality on it): the
    // rows of inner joins, with fewer join orders for the engine to weigh. The
    // deduction of a "95" sheet is looked for on those sheets alone.
    q << " from recdis b left join tabempresa c on c.empresa = b.empresa "
         "left join tabunidade d on d.codlo = b.codlorec left join rectab e on e.codre = b.codre "
         "inner join receit a on a.ficha = b.ficha "
         "left join descon_detalhe f on f.conta = a.conta and f.contad = a.contad "
         "left join descon g on g.conta = f.conta "
         "left join recorc_deducoes r on r.codre_ref = b.codre and r.ficha = a.fichadeduz and b.codre like '95%' ";
    q << "where b.empresa " << emLista(ctx.entidades) << " and a.dtlan between " << valor(ctx.inicioMes())
      << " and " << valor(ctx.fimMes())
      << " and c.empresa is not null and d.codlo is not null and e.codre is not null and f.conta is not null and "
         "g.conta is not null and b.extra = 'N' and "
      << lancamentosTomados(anulacao);
    const LiteralSql chave = nivel == NivelReceita::Rubrica ? LiteralSql("1,2,3")
                             : nivel == NivelReceita::Conta ? LiteralSql("1,2,3,4,5,6,7,8")
                                                            : LiteralSql("1,2,3,4,5,6,7,8,9,10,11");
    q << " group by " << chave << ", " << kMembro << " order by " << chave << ", " << kMembro;
    return q;
}

const QHash<QString, QString>& NomesDeducoes() {
    static const QHash<QString, QString> nomes = [] {
        static constexpr struct {
            const char* codigo;
            const char* nome;
        } tabela[] = {
        {"90000.00.0.0", "Deduções da Receita "},
        {"91110.00.0.0", "Restituição de Impostos - Indébito Tributário"},
        {"91113.00.0.0", "Restituição de Impostos sobre a Renda e Proventos de Qualquer Natureza"},
        {"91113.03.1.0", "Restituição IRRF - Imposto sobre a Renda - Retido na Fonte - Trabalho"},
        {"91113.03.1.1", "Restituição IRRF - Imposto sobre a Renda - Retido na Fonte - Trabalho - Principal"},
        {"91118.00.0.0", "Restituição de Impostos Específicos de Estados/DF Municípios"},
        {"91118.01.1.0", "Restituição IPTU - Imposto sobre a Propriedade Predial e Territorial Urbana"},
        {"91118.01.1.1", "Restituição IPTU - Imposto sobre a Propriedade Predial e Territorial Urbana - Principal"},
        {"91118.01.4.0", "Restituição ITBI - Imposto sobre Transmissão “Inter Vivos” de Bens Imóveis e de Direitos Reais sobre Imóveis"},
        {"91118.01.4.1", "Restituição ITBI - Imposto sobre Transmissão “Inter Vivos” de Bens Imóveis e de Direitos Reais sobre Imóveis Principal"},
        {"91118.02.3.0", "Restituição ISS - Imposto sobre Serviços de Qualquer Natureza"},
        {"91118.02.3.1", "Restituição ISS - Imposto sobre Serviços de Qualquer Natureza - Principal"},
        {"91120.00.0.0", "Dedução de Taxas"},
        {"91121.01.1.0", "Dedução de Taxas de Inspeção, Controle e Fiscalização"},
        {"91122.01.1.0", "Dedução de Taxas pela Prestação de Serviços"},
        {"91122.01.1.1", "Dedução de Outras Taxas pela Prestação de Serviços - Principal"},
        {"91310.00.0.0", "Dedução de Exploração do Patrimônio Imobiliário do Estado"},
        {"91310.02.1.0", "Dedução de Outras Receitas de Concessão, Permissão, Autorização ou Cessão do Direito de Uso de Bens Imóveis Públicos"},
        {"91310.02.1.1", "Dedução de Outras Receitas de Concessão, Permissão, Autorização ou Cessão do Direito de Uso de Bens Imóveis Públicos - Principal"},
        {"91320.00.0.0", "Dedução de Valores Mobiliários"},
        {"91321.00.4.0", "Dedução da Remuneração dos Recursos do Regime Próprio de Previdência Social - RPPS"},
        {"91321.00.4.1", "Dedução da Remuneração dos Recursos do Regime Próprio de Previdência Social - RPPS - Principal"},
        {"91321.00.5.0", "Dedução de Juros de Títulos de Renda"},
        {"91321.00.5.1", "Dedução de Juros de Títulos de Renda - Principal"},
        {"91610.00.0.0", "Dedução de Receitas de Serviços Administrativos e Comerciais Gerais"},
        {"91610.01.1.0", "Dedução de Receitas de Serviços Administrativos e Comerciais Gerais"},
        {"91610.01.1.1", "Dedução de Outras Receitas de Serviços Administrativos e Comerciais Gerais - Principal"},
        {"91610.02.1.0", "Dedução de Outras Receitas de Inscrição em Concursos e Processos Seletivos"},
        {"91610.02.1.1", "Dedução de Outras Receitas de Inscrição em Concursos e Processos Seletivos - Principal"},
        {"91710.00.0.0", "Dedução de Receitas de Transferências da União e de suas Entidades"},
        {"91718.00.0.0", "Dedução de Receitas de Transferências da União - Específica E/M"},
        {"91718.01.0.0", "Dedução da Participação na Receita da União"},
        {"91718.01.2.0", "Dedução da Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal"},
        {"91718.01.2.1", "Dedução da Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal - Principal"},
        {"91718.01.5.0", "Dedução da Cota-Parte do Imposto Sobre a Propriedade Territorial Rural"},
        {"91718.01.5.1", "Dedução da Cota-Parte do Imposto Sobre a Propriedade Territorial Rural - Principal"},
        {"91718.06.1.0", "Dedução de Receitas de Transferência Financeira do ICMS – Desoneração – L.C. Nº 87/96"},
        {"91718.06.1.1", "Dedução de Receitas de Transferência Financeira do ICMS – Desoneração – L.C. Nº 87/96 - Principal"},
        {"91720.00.0.0", "Dedução de Receitas de Transferências dos Estados e do Distrito Federal e de suas Entidades"},
        {"91728.00.0.0", "Dedução de Receitas de Transferências dos Estados - Específica E/M"},
        {"91728.01.0.0", "Dedução da Participação na Receita dos Estados"},
        {"91728.01.1.0", "Dedução da Cota-Parte do ICMS"},
        {"91728.01.1.1", "Dedução da Cota-Parte do ICMS - Principal"},
        {"91728.01.2.0", "Dedução da Cota-Parte do IPVA"},
        {"91728.01.2.1", "Dedução da Cota-Parte do IPVA - Principal"},
        {"91728.01.3.0", "Cota-Parte do IPI - Municípios"},
        {"91728.01.3.1", "Dedução da Cota-Parte do IPI - Municípios - Principal"},
        {"91750.00.0.0", "Dedução de Receitas de Transferências de Outras Instituições Públicas"},
        {"91758.00.0.0", "Dedução de Receitas de Transferências de Outras Instituições Públicas - Específica E/M"},
        {"91758.01.1.0", "Dedução de Receitas de Transferências de Recursos do Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação – FUNDEB"},
        {"91758.01.1.1", "Dedução de Receitas de Transferências de Recursos do Fundo de Manutenção e Desenvolvimento da Educação Básica e de Valorização dos Profissionais da Educação – FUNDEB - Principal"},
        {"91770.00.0.0", "Dedução de Receitas de Transferências de Pessoas Físicas"},
        {"91770.00.1.0", "Dedução de Receitas de Transferências de Pessoas Físicas"},
        {"91770.00.1.1", "Dedução de Receitas de Transferências de Pessoas Físicas - Principal"},
        };
        QHash<QString, QString> h;
        for (const auto& t : tabela)
            h.insert(QString::fromLatin1(t.codigo), QString::fromUtf8(t.nome));
        return h;
    }();
    return nomes;
}

void GravarReceitaPorConta(MotorArquivos& motor, const db::DataSet& rubricas, const db::DataSet& contas,
                           const db::DataSet& fontes, Registro r10, Registro r11, Registro r12,
                           const std::function<std::vector<db::Value>(const std::vector<db::Value>&)>& valores10) {
    using db::IndiceChave;
    const QStringList chaveRubrica = {QStringLiteral("CodOrgao"), QStringLiteral("CodUnidade"), QStringLiteral("Rubrica")};
    const QStringList chaveConta = chaveRubrica + QStringList{QStringLiteral("banco"), QStringLiteral("agencia"),
                                                              QStringLiteral("conta"), QStringLiteral("dvconta"),
                                                              QStringLiteral("tipoconta")};
    const IndiceChave contasDaRubrica(contas, chaveRubrica, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave fontesDaConta(fontes, chaveConta, IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado v10(r10, rubricas), v11(r11, contas), v12(r12, fontes);
    const int grupo = posicaoColuna(fontes, "fongrupo");
    for (int r = 0; r < rubricas.physicalRowCount(); ++r) {
        const auto& rubrica = rubricas.physicalRow(r);
        motor.grava(v10, rubrica, valores10 ? valores10(rubrica) : std::vector<db::Value>{});
        for (int i : contasDaRubrica.linhas(ChaveInicial(rubrica, 3))) {
            const auto& conta = contas.physicalRow(i);
            motor.grava(v11, conta);
            for (int j : fontesDaConta.linhas(ChaveInicial(conta, 8))) {
                const auto& fonte = fontes.physicalRow(j);
                motor.grava(v12, fonte, {db::val(FonteJunta(fonte, grupo))});
            }
        }
    }
}

}  // namespace quarv::gen
