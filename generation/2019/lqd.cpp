// LQD: the liquidations of expense of the month, of the exercise's
// commitments and of amounts payable, with their sources of funds and the
// fiscal documents behind them (LQD + MM + YY + ".txt", 357 characters,
// trailer of 349 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/liquidacoes_2019.h"
#include "generation/catalogo_2019.h"
#include "app/funcoes.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::gen::liquidacoes::Tipo;

namespace {

// The liquidation's key in every record.
constexpr auto kChave = liquidacoes::kChaveLiquidacao;

constexpr auto kLQD10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kChave,
                               campos(col("tpLiquidacao", N, 1, "TipoLiquidacao"), col("vlLiquidado", V, 13, "vlLiquidado"),
                                      col("nomeRespLiquidacao", S, 50, "NOMERESPLiq"),
                                      col("cpfRespLiquidacao", N, 11, "CPFRESPLiq"),
                                      col("especificacao", S, 200, "Especificacao")));
constexpr auto kLQD11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChave,
                               campos(col("codFontRecurso", N, 6, "FonteRecurso"), col("vlLiquidado", V, 13, "vlLiquidado"),
                                      brancos(256)));
constexpr auto kLQD12 = juntar(
    campos(fixo("tipoRegistro", N, 2, "12")), kChave,
    campos(col("tipoDocumento", N, 2, "Tipo_Nota"), col("nroDocumento", N, 10, "nota"),
           col("serieDocumento", S, 8, "SerieDocFiscal"), col("dtDocumento", DSBarra, 8, "dtDocFiscal"),
           col("chaveAcesso", N, 44, "ChaveAcesso"), col("vlDocumento", V, 13, "VlDocTotal"),
           col("vlAssociado", V, 13, "VlDocAssociado"), col("cpfCnpjCredor", N, 14, "CNPJCPFCredor"),
           col("tipoCredor", N, 1, "TipoCredor"), col("nroInscEstadual", N, 15, "nrInscrEstadual"),
           col("nroInscMunicipal", N, 15, "nrInscrMunicipal"), arg("cepMunicipio", S, 8, 0),
           col("ufCredor", S, 2, "UfCredor"), col("nomeCredor", S, 50, "NomeCredor"), fixo("brancos", N, 72, "0")));
static_assert(largura(kLQD10) + 6 == linhaMensal2019("LQD"));
static_assert(largura(kLQD11) + 6 == linhaMensal2019("LQD"));
static_assert(largura(kLQD12) + 6 == linhaMensal2019("LQD"));

// The liquidations of the month of both kinds (the exercise's, TipoLiquidacao
// 1, and of amounts payable, 2), in one reading: a liquidation whose sheet is
// of both kinds gives a row of each, the exercise's first. With what their
// fiscal documents take from the liquidation itself: the creditor (empty when
// the commitment names none, which leaves the liquidation without
// documents), whether it is personnel expense or a payroll, whether it is
// marked "OUTRO", and the document made from the liquidation.
Consulta liquidacoesDoMes(const quarv::gen::ContextoExecucao& ctx, bool restosPelaCatecAnt) {
    const auto porTipo = [](const Consulta& exercicio, const Consulta& restos) {
        Consulta c("case k.t when 1 then ");
        c << exercicio << " else " << restos << " end";
        return c;
    };
    Consulta q("select a.pkemp, a.numsub, ");
    q << liquidacoes::ClassificacaoDosDois("k.t", restosPelaCatecAnt)
      << "b.nempg as nroEmpenho, b.datae as dtEmpenho, a.numsub as nrLiquidacao, a.datae as dtLiquidacao, "
      << porTipo(Consulta("'1'"), Consulta("'2'"))
      << " as TipoLiquidacao, a.vadem as vlLiquidado, a.produ as Especificacao, "
      << porTipo(Consulta("c.fongrupo || c.foncodigo || b.vingrupo"), Consulta("b.frg || b.frc || b.vingrupo"))
      << " as FonteRecurso, c.empresa as EmpresaFicha, case when f.codif is null then 0 else 1 end as TemCredor, "
      // A missing nature or document text is neither personnel expense nor a payroll.
      << "case when "
      << porTipo(liquidacoes::Natureza(Tipo::Exercicio, restosPelaCatecAnt),
                 liquidacoes::Natureza(Tipo::Restos, restosPelaCatecAnt))
      << " like '3.1%' or coalesce(a.doc, '') like '%FOLHA%' then 1 else 0 end as Pessoal, "
         "case when coalesce(a.doc, '') like '%OUTRO%' then 1 else 0 end as Outro, "
         "right('000000' || b.nempg, 6) || right('0000' || a.numsub, 3) as NotaPropria, "
         "cast(a.vadem as numeric(14,2)) as ValorProprio, "
      << liquidacoes::Credor() << " from " << liquidacoes::OrigemDosDois("k.t")
      << "left join desfor f on f.codif = b.codif where "
      << liquidacoes::CondicoesDosDois("k.t", ctx.inicioMes(), ctx.fimMes(), ctx.entidades)
      << " and a.vadem > 0 order by 1, 2, k.t";
    return q;
}

// The fiscal documents of the month's liquidations kept apart from them:
// invoices (NOTA) and other fiscal documents (VIEWLIQ_DOCFISCAL), each in the
// order of its number under the liquidation. Found under a liquidation by its
// key; the liquidation decides which of them it writes.
Consulta notasDoMes(const quarv::gen::ContextoExecucao& ctx) {
    Consulta q("select a.pkemp, a.numsub, substring(n.tipo_pb from 1 for 1) as Tipo_Nota, "
               "substring(n.nota from 3 for 12) as nota, coalesce(n.serie, 'A') as SerieDocFiscal, "
               "n.dtlan as dtDocFiscal, cast(case when substring(n.tipo_pb from 1 for 1) = '3' then "
               "n.nfe_chave_acesso end as varchar(44)) as ChaveAcesso, cast(coalesce(n.vlr_bruto, 0) as "
               "numeric(14,2)) as VlDocTotal, cast(n.valor as numeric(14,2)) as VlDocAssociado from viewliq a "
               "inner join nota n on n.pkemp = a.pkemp and n.numsub = a.numsub where a.datae between ");
    q << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and a.vadem > 0 order by 1, 2, 4";
    return q;
}

Consulta outrosDocumentosDoMes(const quarv::gen::ContextoExecucao& ctx) {
    Consulta q("select a.pkemp, a.numsub, case when substring(n.tipodoc from 1 for 1) in ('1', '2', '3', '4') "
               "then '4' when substring(n.tipodoc from 1 for 1) = '5' then '2' "
               "when substring(n.tipodoc from 1 for 1) = '6' then '6' else '4' end as Tipo_Nota, n.numdoc as nota, "
               // The two rules of the series: a blank series is 'A' too, or a missing one only.
               "case when n.serie is null or n.serie = '' then 'A' else n.serie end as SerieBranca, "
               "coalesce(n.serie, 'A') as SerieNula, n.datadoc as dtDocFiscal, "
               "cast(n.valordoc as numeric(14,2)) as VlDocTotal from viewliq a inner join viewliq_docfiscal n on "
               "n.pkemp = a.pkemp and n.numsub = a.numsub where a.datae between ");
    q << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and a.vadem > 0 order by 1, 2, 4";
    return q;
}

}  // namespace

void quarv::gen::escreverLQD(TDmArqs_2019& g) { escreverLiquidacoes(g, VarianteLiquidacoes::exercicio2019()); }

void quarv::gen::escreverLiquidacoes(TDmArqs_2019& g, const VarianteLiquidacoes& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "LQD");
    const Consulta q = liquidacoesDoMes(g.contexto(), v.restosPelaCatecAnt);
    // The person responsible for liquidations of the sheet's entity whose
    // term overlaps the month (the first one registered when there are several).
    const auto liquidacoes =
        ComResponsavelDoMes(g, q, "EmpresaFicha", "z.resp_liq", "z.cpf as CPFRESPLiq, z.nome as NOMERESPLiq");
    // The documents of the whole month, once, found under each liquidation by its key.
    const auto notas = g.Abrir(notasDoMes(g.contexto()));
    const auto outros = g.Abrir(outrosDocumentosDoMes(g.contexto()));
    const QStringList chave{QStringLiteral("pkemp"), QStringLiteral("numsub")};
    const quarv::db::IndiceChave notasDa(notas, chave), outrosDa(outros, chave);

    // A document's record: the liquidation's key and creditor, the document's own columns.
    static constexpr const char* kColunasChave[] = {"CodPrograma", "CodOrgao",    "CodUnidade",    "CodFuncao",
                                                    "CodSubFuncao", "NroProjativ", "ElementoDespesa", "dotOrigP2001",
                                                    "nroEmpenho",  "dtEmpenho",   "nrLiquidacao",  "dtLiquidacao"};
    static constexpr const char* kColunasCredor[] = {"CNPJCPFCredor",    "TipoCredor", "nrInscrEstadual",
                                                     "nrInscrMunicipal", "UfCredor",   "NomeCredor"};
    static constexpr const char* kColunasDocumento[] = {"Tipo_Nota",   "nota",       "SerieDocFiscal", "dtDocFiscal",
                                                        "ChaveAcesso", "VlDocTotal", "VlDocAssociado"};
    quarv::db::DataSet formaDocumento;
    std::vector<int> daLiquidacao;  // per column of the document's record: the liquidation's column
    for (const char* c : kColunasChave) {
        formaDocumento.addField(QString::fromLatin1(c), quarv::db::FieldType::String);
        daLiquidacao.push_back(posicaoColuna(liquidacoes, c));
    }
    for (const char* c : kColunasCredor) {
        formaDocumento.addField(QString::fromLatin1(c), quarv::db::FieldType::String);
        daLiquidacao.push_back(posicaoColuna(liquidacoes, c));
    }
    for (const char* c : kColunasDocumento)
        formaDocumento.addField(QString::fromLatin1(c), quarv::db::FieldType::String);
    formaDocumento.createDataSet();

    const RegistroVinculado r10(kLQD10, liquidacoes), r11(kLQD11, liquidacoes), r12(kLQD12, formaDocumento);
    const int pkemp = posicaoColuna(liquidacoes, "pkemp");
    const int numsub = posicaoColuna(liquidacoes, "numsub");
    const int nroEmpenho = posicaoColuna(liquidacoes, "nroEmpenho");
    const int cep = posicaoColuna(liquidacoes, "CepMunicipio");
    const int temCredor = posicaoColuna(liquidacoes, "TemCredor");
    const int pessoal = posicaoColuna(liquidacoes, "Pessoal");
    const int outro = posicaoColuna(liquidacoes, "Outro");
    const int tipoLiquidacao = posicaoColuna(liquidacoes, "TipoLiquidacao");
    const int notaPropria = posicaoColuna(liquidacoes, "NotaPropria");
    const int valorProprio = posicaoColuna(liquidacoes, "ValorProprio");
    const int dtLiquidacao = posicaoColuna(liquidacoes, "dtLiquidacao");
    int colunasNota[7];
    for (int k = 0; k < 7; ++k)
        colunasNota[k] = posicaoColuna(notas, kColunasDocumento[k]);
    const int outroTipo = posicaoColuna(outros, "Tipo_Nota"), outroNota = posicaoColuna(outros, "nota"),
              outroSerieBranca = posicaoColuna(outros, "SerieBranca"),
              outroSerieNula = posicaoColuna(outros, "SerieNula"), outroData = posicaoColuna(outros, "dtDocFiscal"),
              outroValor = posicaoColuna(outros, "VlDocTotal");
    const quarv::db::Value nulo = quarv::db::Null{};

    // A liquidation writes its documents in the order invoices, other fiscal
    // documents, its own document; each kind in the order of its number.
    struct Documento {
        int liquidacao;
        std::vector<quarv::db::Value> colunas;  // the document's own columns
    };
    std::vector<Documento> documentos;
    std::vector<int> mesmaChave;
    const int total = liquidacoes.physicalRowCount();
    for (int l = 0; l < total; ++l) {
        const auto& liq = liquidacoes.physicalRow(l);
        // Every liquidation of the same key (both kinds) gives its documents to each of them.
        if (mesmaChave.empty() || mesmaChave.back() < l) {
            mesmaChave.clear();
            mesmaChave.push_back(l);
            for (int k = l + 1; k < total; ++k) {
                const auto& outra = liquidacoes.physicalRow(k);
                if (!(outra[pkemp] == liq[pkemp]) || !(outra[numsub] == liq[numsub]))
                    break;
                mesmaChave.push_back(k);
            }
            documentos.clear();
            auto comCredor = [&](int k) { return decimalDe(liquidacoes.physicalRow(k)[temCredor]).units() != 0; };
            auto ePessoal = [&](int k) { return decimalDe(liquidacoes.physicalRow(k)[pessoal]).units() != 0; };
            for (int i : notasDa.linhas({liq[pkemp], liq[numsub]}))
                for (int k : mesmaChave)
                    if (comCredor(k) && !ePessoal(k)) {
                        const auto& n = notas.physicalRow(i);
                        Documento d{k, {}};
                        for (int c : colunasNota)
                            d.colunas.push_back(n[c]);
                        documentos.push_back(std::move(d));
                    }
            for (int i : outrosDa.linhas({liq[pkemp], liq[numsub]}))
                for (int k : mesmaChave)
                    if (comCredor(k) && !ePessoal(k)) {
                        const auto& n = outros.physicalRow(i);
                        const bool doExercicio = texto(liquidacoes.physicalRow(k)[tipoLiquidacao]) == QLatin1String("1");
                        const quarv::db::Value& serie =
                            n[doExercicio != v.serieDosOutrosTrocada ? outroSerieBranca : outroSerieNula];
                        documentos.push_back({k,
                                              {n[outroTipo], n[outroNota], serie, n[outroData], nulo, n[outroValor],
                                               n[outroValor]}});
                    }
            for (int k : mesmaChave) {
                const auto& lk = liquidacoes.physicalRow(k);
                if (comCredor(k) && (ePessoal(k) || decimalDe(lk[outro]).units() != 0))
                    documentos.push_back({k,
                                          {quarv::db::val("5"), lk[notaPropria], quarv::db::val("A"), lk[dtLiquidacao],
                                           nulo, lk[valorProprio], lk[valorProprio]}});
            }
        }

        g.motor().grava(r10, liq);
        g.motor().grava(r11, liq);
        if (documentos.empty())
            g.LogLinha(QStringLiteral("M.LQD.0001"),
                       QStringLiteral("Documento Fiscal Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Documento Fiscal não Informado"),
                       QStringLiteral("Altere a Liquidação %1/%2 e informe o documento fiscal")
                           .arg(texto(liq[nroEmpenho]), texto(liq[numsub])));
        for (const Documento& d : documentos) {
            const auto& origem = liquidacoes.physicalRow(d.liquidacao);
            std::vector<quarv::db::Value> linha;
            linha.reserve(std::size_t(formaDocumento.fieldCount()));
            for (int c : daLiquidacao)
                linha.push_back(origem[c]);
            linha.insert(linha.end(), d.colunas.begin(), d.colunas.end());
            g.motor().grava(r12, linha, {quarv::db::val(Peganumero(texto(origem[cep])))});
        }
    }
    g.Fechar_Arquivo();
}
