// UOC: the budget units the entity uses and, under each, the responsible
// persons of its organ in the month (UOC + MM + YY + ".txt", 390 characters,
// trailer of 382 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/unidades_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

#include <QRegularExpression>

using namespace quarv::gen;

namespace {

constexpr auto kUOC10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CODORGAO"),
                               col("codUnidade", N, 2, "CODUNIDADE"), col("descricao", S, 50, "DESCRICAO"),
                               col("numConsolidacao", N, 2, "NUMCONSOLIDACAO"), brancos(326));
static_assert(largura(kUOC10) + 6 == linhaMensal2019("UOC"));

// The start of the responsible persons' records: type, organ and unit of the
// master, the person's CPF, the month's first and last day and the name
// (values 0 to 4: type, organ, unit, first day, last day).
constexpr auto kInicioResponsavel =
    campos(arg("tipoRegistro", N, 2, 0), arg("codOrgao", N, 2, 1), arg("codUnidade", N, 2, 2),
           col("cpfGestor", N, 11, "cpfgestor"));
constexpr auto kPeriodoNome =
    campos(arg("dataInicio", S, 8, 3), arg("dataFinal", S, 8, 4), col("nomeGestor", S, 50, "NomeGestor"));
constexpr auto kTerceirizado = campos(col("provimento", N, 2), col("cnpjEmpresaTerc", N, 14, "cnpj_empresa_terc"),
                                      col("razaoEmpresaTerc", S, 80, "razao_empresa_terc"));
constexpr auto kEmail = campos(col("emailGestor", S, 80, "emailGestor"));
constexpr auto kEscolaridade = campos(col("escolaridade", N, 2));

// Managers and officers (kinds 1, 2 and 3).
constexpr auto kUOC11 = juntar(kInicioResponsavel,
                               campos(arg("dataInicio", S, 8, 3), col("tipoResponsavel", N, 1, "TipoResp"),
                                      arg("dataFinal", S, 8, 4), col("nomeGestor", S, 50, "NomeGestor"),
                                      col("cargoGestor", S, 50, "CargoGestor")),
                               kEnderecoGestor, kEmail, kEscolaridade, campos(brancos(58)));
// The accountant (kind 4).
constexpr auto kUOC12 = juntar(kInicioResponsavel, kPeriodoNome,
                               campos(col("crc", S, 11), col("ufCrc", S, 2, "ufcrc")), kTerceirizado,
                               kEnderecoGestor, kEmail, kEscolaridade);
// The internal-control officer (kind 5).
constexpr auto kUOC13 =
    juntar(kInicioResponsavel, kPeriodoNome, kEnderecoGestor, kEmail, kEscolaridade, campos(brancos(109)));
// The legal officer (kind 6).
constexpr auto kUOC14 = juntar(kInicioResponsavel, kPeriodoNome, campos(col("oab", N, 8), col("ufOab", S, 2, "ufoab")),
                               kTerceirizado, kEnderecoGestor, kEmail, campos(brancos(5)));
static_assert(largura(kUOC11) + 6 == linhaMensal2019("UOC"));
static_assert(largura(kUOC12) + 6 == linhaMensal2019("UOC"));
static_assert(largura(kUOC13) + 6 == linhaMensal2019("UOC"));
static_assert(largura(kUOC14) + 6 == linhaMensal2019("UOC"));

// One selection of the units in use: `origem` is the table with its alias A,
// joined to the unit by `juncao`, restricted by `condicao`.
Consulta unidadesDe(LiteralSql origem, LiteralSql juncao, LiteralSql condicao, const std::vector<int>& entidades) {
    Consulta q("SELECT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, B.NOME AS DESCRICAO, CASE WHEN (");
    q << CaseTipoOrgao(QStringLiteral("C"))
      << ") = '01' AND TRIM(B.CODTCE) IN ('4', '04') THEN B.CODAUDESP + 50 ELSE 0 END AS NUMCONSOLIDACAO FROM "
      << origem << " INNER JOIN TABUNIDADE B ON " << juncao << " INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE "
      << condicao << " AND A.EMPRESA " << emLista(entidades);
    return q;
}

// A legal officer's OAB is missing when it holds no digit other than zeros.
bool oabAusente(const QString& oab) {
    static const QRegularExpression algumDigito(QStringLiteral("[1-9]"));
    return oab.trimmed().isEmpty() || !oab.contains(algumDigito);
}

}  // namespace

void quarv::gen::escreverUOC(TDmArqs_2019& g) {
    quarv::gen::escreverUnidades(g, false);
}

void quarv::gen::escreverUnidades(TDmArqs_2019& g, bool unidadesDeRestos) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "UOC");
    Consulta q;
    q << unidadesDe("DESDIS A", "B.CODLO = A.CODLO", "A.EXTRA = 'N'", g.contexto().entidades) << " UNION "
      << unidadesDe("RECDIS A", "B.CODLO = A.CODLOREC", "A.EXTRA = 'N'", g.contexto().entidades) << " UNION ";
    if (unidadesDeRestos)
        // The units of the earlier exercise of the remainders payable.
        q << unidadesDe("DESPES D INNER JOIN DESDIS A ON A.FICHA = D.FICHA", "B.CODLO = D.CODLO_ANT",
                        "A.BALCO LIKE '3211%'", g.contexto().entidades)
          << " UNION ";
    q << unidadesDe("EXTRA A", "B.CODLO = A.CODLO_EX", "A.BALCO NOT LIKE '3211%' AND A.BALCO NOT LIKE '3237%'",
                    g.contexto().entidades);
    const auto unidades = g.Abrir(q);

    // The responsible persons of the entity whose term overlaps the month, once
    // for the whole file, found under each unit by its organ.
    Consulta r("select c.codaudesp as CodOrgao, ");
    r << TipoResponsavel(QStringLiteral("b")) << " as TipoResp, b.cpf as cpfgestor, b.nome as NomeGestor, b.cargo as "
      << "CargoGestor, " << EnderecoResponsavel(QStringLiteral("b"))
      << " as LograResGestor, b.bairro as SetorLograGestor, b.municipio as cidadeLograGestor, "
         "b.estado as UgCidadeLograGestor, b.cep as CEPLograGestor, "
      << FoneResponsavel(QStringLiteral("b"))
      << " as FoneGestor, b.email as emailGestor, b.crc, b.uf_crc as ufcrc, b.oab, b.ufoab, "
         "b.provimento, b.cnpj_empresa_terc, b.razao_empresa_terc, b.escolaridade "
         "from responsaveis b inner join tabempresa c on c.empresa = b.empresa where b.empresa "
      << emLista(g.contexto().entidades) << " and "
      << CondicaoMandato(QStringLiteral("b"), g.contexto().inicioMes(), g.contexto().fimMes())
      << " order by b.empresa, b.codigo";
    const auto responsaveis = g.Abrir(r);
    const quarv::db::IndiceChave porOrgao(responsaveis, {QStringLiteral("CodOrgao")},
                                          quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    const int tipoResp = posicaoColuna(responsaveis, "TipoResp");
    const int oab = posicaoColuna(responsaveis, "oab");

    const RegistroVinculado r10(kUOC10, unidades);
    const RegistroVinculado r11(kUOC11, responsaveis), r12(kUOC12, responsaveis), r13(kUOC13, responsaveis),
        r14(kUOC14, responsaveis);
    const int orgaoUnidade = posicaoColuna(unidades, "CODORGAO");
    const int codUnidade = posicaoColuna(unidades, "CODUNIDADE");

    // Record types by responsible kind, in the order of the file.
    static const struct {
        const char* registro;
        const char* tipos;
    } passes[] = {{"11", "12"}, {"11", "3"}, {"12", "4"}, {"13", "5"}, {"14", "6"}};

    const QString inicio = InicioDoMes(g.contexto().inicioMes());
    const QString fim = FimDoMes(g.contexto().fimMes());
    for (const auto& unidade : Linhas{unidades}) {
        g.motor().grava(r10, unidade);
        const QString orgao = texto(unidade[orgaoUnidade]);
        const QString codigoUnidade = texto(unidade[codUnidade]);
        const auto& doOrgao = porOrgao.linhas({unidade[orgaoUnidade]});
        for (const auto& passe : passes) {
            const QString registro = QString::fromLatin1(passe.registro);
            const RegistroVinculado& rec = registro == QLatin1String("11")   ? r11
                                           : registro == QLatin1String("12") ? r12
                                           : registro == QLatin1String("13") ? r13
                                                                             : r14;
            for (int i : doOrgao) {
                const auto& resp = responsaveis.physicalRow(i);
                const QString tipo = texto(resp[tipoResp]);
                if (tipo.size() != 1 || !QByteArray(passe.tipos).contains(tipo.at(0).toLatin1()))
                    continue;
                if (registro == QLatin1String("14") && oabAusente(texto(resp[oab])))
                    g.LogLinha(
                        QStringLiteral("Advertência"),
                        QStringLiteral("Número OAB do responsável do setor jurídico com preenchimento obrigatório."),
                        QStringLiteral("A"),
                        QStringLiteral("O número da OBA do responsável do setor jurídico não pode ser vazio ou \"0\"."),
                        QStringLiteral("Entre em \"Configurações > Aba \"Responsáveis\" \" no módulo do gerador e "
                                       "altere o cadastro do responsável do setor jurídico, informando um número "
                                       "OAB válido."));
                g.motor().grava(rec, resp, {registro, orgao, codigoUnidade, inicio, fim});
            }
        }
    }
    g.Fechar_Arquivo();
}
