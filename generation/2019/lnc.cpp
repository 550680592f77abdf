// LNC: the accounting entries of the month from the diary CONDIA_TCE
// (LNC + MM + YY + ".txt", 1042 characters, trailer of 1034 blanks). Per
// entry (control number SEQ_SAGRES of an entity) a record 10 with its
// narrative, then per detail kind of the entry one record 11 per account
// line and nature with its total and the kind's detail area.
//
// The month's account lines are read once, with the columns of every kind,
// and found per entry through a key index; the kinds that need other tables
// (transfers 08/09, creditor 12, bank account 14, transfer of funds 15) read
// those columns once as well, found per diary line. The account lines of a
// kind are grouped here by the kind's columns, the account and its indicator.
//
// Every account line of the entry is read once per kind, whatever histories
// (HISTO) the kind's lines carry: a kind with two histories still writes its
// account lines once.
//
// The 2018 layout (leiautes2018) differs in two details: the account lines of
// a kind are not told apart by their group, and the kind's credit totals come
// before its debit totals; an incomplete transfer of funds (kind 15) is
// logged with the code and texts of kind 14.

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/lnc_detalhe.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "generation/formatacampo.h"
#include "platform/db/indicechave.h"

#include <QHash>
#include <algorithm>
#include <optional>

using namespace quarv::gen;
using quarv::db::Decimal;
using quarv::db::IndiceChave;
using quarv::db::Value;

namespace {

constexpr auto kLNC10 = campos(fixo("tipoRegistro", N, 2, "10"), col("tipoUnidade", N, 2, "TipoUnidade"),
                               col("numControle", N, 13, "NumControle"), arg("mesReferencia", N, 2, 0),
                               col("dataRegistro", DSBarra, 8, "datae"), arg("tipoLancamento", N, 1, 1),
                               col("dataTransacao", DSBarra, 8, "datae"), col("historico", S, 1000, "discri"));
static_assert(largura(kLNC10) + 6 == linhaMensal2019("LNC"));

constexpr auto kLNC11 = campos(fixo("tipoRegistro", N, 2, "11"), arg("tipoUnidade", N, 2, 0),
                               arg("numControle", N, 13, 1), arg("balco", ND, 30, 2), arg("isf", N, 1, 3),
                               arg("natureza", S, 1, 4), arg("valor", V, 16, 5), arg("tipoArquivoSicom", N, 2, 6),
                               arg("detalhe", N, 150, 7), brancos(819));
static_assert(largura(kLNC11) + 6 == linhaMensal2019("LNC"));
static_assert(largura(kLNC10) + 6 == linhaMensal2018("LNC"));

// Conditions every query of the file shares: the run's entities, the month
// and, but in December, no closing entries (IE 30 and above).
Consulta condicoes(const ContextoExecucao& ctx) {
    Consulta q(" a.ug ");
    q << emLista(ctx.entidades) << " and a.datae between " << valor(ctx.inicioMes()) << " and "
      << valor(ctx.fimMes());
    if (ctx.mes != 12)
        q << " and a.ie >= 0 and a.ie < 30";
    return q;
}

// Entry kind of record 10: 1 for IE 0 and 1, 2 below 30, 3 from 30.
Value tipoLancamento(const Value& ie) {
    if (quarv::db::isNull(ie))
        return quarv::db::Null{};
    const std::int64_t v = decimalDe(ie).rounded(0).units();
    if (v == 0 || v == 1)
        return quarv::db::val(1);
    if (v > 1 && v < 30)
        return quarv::db::val(2);
    if (v >= 30)
        return quarv::db::val(3);
    return quarv::db::Null{};
}

// Columns read from one of the file's datasets: the account lines themselves
// or the columns a kind takes from other tables, found by the diary line.
struct Fonte {
    const quarv::db::DataSet* ds = nullptr;
    std::optional<IndiceChave> porCodigo;  // empty: the account lines' own dataset
};

struct Coluna {
    int fonte = -1;
    int posicao = -1;
};

struct Grupo {
    int grupo = 0;
    Value balco, isf;
    Decimal debito, credito;
    QString detalhe;   // the digits of the detail area
    bool completo = true;
};

}  // namespace

void TDmArqs_2019::LNC() {
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "LNC");
    const Consulta onde = condicoes(m_ctx);

    // The entries: one per control number of an entity, dated and described by
    // its first diary line.
    Consulta qm("select m.ug, m.seq_sagres as NumControle, ");
    qm << CaseTipoOrgao(QStringLiteral("b"))
       << " as TipoUnidade, z.datae, z.ie, z.discri from (select a.ug, a.seq_sagres, min(a.codigo) as codigo from "
          "condia_tce a where"
       << onde
       << " group by a.ug, a.seq_sagres) m inner join condia_tce z on z.codigo = m.codigo inner join tabempresa b "
          "on b.empresa = m.ug order by 3, 1, 2";
    const auto entradas = Abrir(qm);

    // The month's account lines with the columns of every kind.
    const Consulta isf(
        "case when substring(a.balco from 1 for 1) in ('1', '2') then case when upper(coalesce(a.isf, "
        "c.identificador_sup_finan)) = 'F' then '1' when upper(coalesce(a.isf, c.identificador_sup_finan)) = 'P' "
        "then '2' end else '0' end");
    Consulta qd("select a.ug, a.seq_sagres, a.codigo, coalesce(a.evtce, '00') as TipoArquivoSicom, a.grupo, "
                "a.balco, ");
    qd << isf
       << " as isf, a.debit, a.credi, b.codaudesp as CodOrgao, a.uo as CodUnidade, a.codre, a.cdprograma, "
          "a.cdfuncao, a.cdsubfuncao, a.cdprojativ, a.cdcatec, a.ndoc, a.datae, a.dtref, a.numliq, a.data_xml, "
          "a.numliqa, a.ordpgseq, substring(a.contrato from 1 for 4) as contrato, a.ano_contrato, a.ndoc_tipo, "
          "coalesce(a.receit, a.ordpgseq) as nrextra from condia_tce a inner join tabempresa b on b.empresa = "
          "a.ug inner join conpla_tce c on c.balco = a.balco where"
       << onde << " order by a.ug, a.seq_sagres, a.grupo, a.codigo";
    const auto linhas = Abrir(qd);

    // Kinds 08 and 09: the extra-budgetary account of the line and, for a
    // transfer between entities, the receiving entity.
    Consulta q08("select a.codigo, case when x.balco like '3237%' then '04' else x.tipo_tce end as TipoLancamento, "
                 "case when x.balco like '3237%' then ");
    q08 << GetCaseSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("X"), QStringLiteral("J.ENTIDADEDESTINO"))
        << " else x.subtipo_tce end as SubTipo, case when x.balco like '3237%' then "
        << GetCaseDesdobroSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("X"))
        << " else x.seq_tce end as DesdobraSubTipo from condia_tce a left join desdis d on d.ficha = a.ficha_des "
           "left join recdis e on e.ficha = a.ficha_rec left join extra x on x.extra = coalesce(d.ficha_extra, "
           "e.ficha_extra) and x.empresa = a.ug left join receit r on r.nlanc = a.receit left join despes des on "
           "des.pkemp = a.pkemp left join transfentidade j on j.transfentidade = coalesce(r.transfentidade, "
           "des.transfentidade) left join tabempresa k on k.empresa = j.entidadedestino where"
        << onde << " and coalesce(a.evtce, '00') in ('08', '09')";
    // Kind 12: the creditor's name.
    Consulta q12("select a.codigo, d.nome as nome_credor from condia_tce a left join desfor d on d.codif = a.codif "
                 "where");
    q12 << onde << " and coalesce(a.evtce, '00') = '12'";
    // Kind 14: the court's coding of the line's bank account.
    Consulta q14("select a.codigo, ");
    q14 << GetCaseBancoCTB(QStringLiteral("CON"), QStringLiteral("CONDET"), QStringLiteral("banco")) << ", "
        << GetCaseAgenciaCTB(QStringLiteral("CON"), QStringLiteral("CONDET"), QStringLiteral("agencia"),
                             Consulta("'0'"))
        << ", "
        << GetCaseContaCTB(QStringLiteral("CON"), QStringLiteral("CONDET"), QStringLiteral("conta_xml"),
                           Consulta("'0'"))
        << ", "
        << GetCaseDigitoContaCTB(QStringLiteral("CON"), QStringLiteral("CONDET"), QStringLiteral("dvconta_xml"),
                                 Consulta("'-1'"))
        << ", " << GetCaseTipoContaCTB(QStringLiteral("CONDET"), QStringLiteral("conta_tipo"))
        << " from condia_tce a left join descon_detalhe condet on condet.conta = a.conta and condet.contad = "
           "a.contad left join descon con on con.conta = condet.conta where"
        << onde << " and coalesce(a.evtce, '00') = '14'";
    // Kind 15: the origin and destination accounts of the transfer of funds
    // (the diary's key is the transfer's number; a key that is no number
    // finds none).
    Consulta q15("select a.codigo, a.uo as CodOrgaoTransf, tuno.codaudesp as CodUnidadeOrigem, dor.banco as "
                 "BancoOrigem, dor.agencia_xml as AgenciaOrigem, dor.conta_xml as ContaOrigem, dor.dv_conta_xml as "
                 "DvContaOrigem, ");
    q15 << GetCaseTipoContaCTB(QStringLiteral("DTO"), QStringLiteral("ContaTipoOrigem"))
        << ", tund.codaudesp as CodUnidadeDestino, dde.banco as BancoDestino, dde.agencia_xml as AgenciaDestino, "
           "dde.conta_xml as ContaDestino, dde.dv_conta_xml as DvContaDestino, "
        << GetCaseTipoContaCTB(QStringLiteral("DTD"), QStringLiteral("ContaTipoDestino"))
        << ", dde.fongrupo, dde.foncodigo, dde.vingrupo, coalesce(dde.fongrupo, '') || coalesce(dde.foncodigo, '') "
           "|| coalesce(dde.vingrupo, '') as fonteDestino from condia_tce a left join transferencia t on "
           "t.ntransf = case when a.chave similar to '[0-9]{1,9}' then cast(a.chave as integer) end left join "
           "descon_detalhe dto on dto.conta = t.contaorigem and dto.contad = t.contadorigem left join descon dor "
           "on dor.conta = dto.conta left join tabunidade tuno on tuno.codlo = dor.codlocc left join "
           "descon_detalhe dtd on dtd.conta = t.contadestino and dtd.contad = t.contaddestino left join descon "
           "dde on dde.conta = dtd.conta left join tabunidade tund on tund.codlo = dde.codlocc where"
        << onde << " and coalesce(a.evtce, '00') = '15'";

    std::vector<quarv::db::DataSet> extras;
    extras.reserve(4);
    for (const Consulta* q : {&q08, &q12, &q14, &q15})
        extras.push_back(Abrir(*q));

    std::vector<Fonte> fontes(1 + extras.size());
    fontes[0].ds = &linhas;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        fontes[i + 1].ds = &extras[i];
        fontes[i + 1].porCodigo.emplace(extras[i], QStringList{QStringLiteral("codigo")});
    }
    // Where each column of the kinds is read.
    QHash<QString, Coluna> colunas;
    for (int f = 0; f < int(fontes.size()); ++f) {
        const QStringList nomes = fontes[std::size_t(f)].ds->fieldNames();
        for (int c = 0; c < nomes.size(); ++c)
            if (!colunas.contains(nomes.at(c).toLower()))
                colunas.insert(nomes.at(c).toLower(), {f, c});
    }
    auto coluna = [&](const char* nome) {
        const auto it = colunas.constFind(QString::fromLatin1(nome).toLower());
        if (it == colunas.constEnd())
            throw ErroGeracao(QStringLiteral("Coluna \"%1\" ausente nas consultas do LNC.").arg(QLatin1String(nome)));
        return *it;
    };
    // The kinds' columns resolved once.
    struct Resolvido {
        const lnc::DetalheTipo* tipo = nullptr;
        std::vector<Coluna> chave, obrigatorios, campos;
    };
    QHash<QString, Resolvido> resolvidos;
    auto resolvido = [&](const QString& tipo) -> const Resolvido& {
        auto it = resolvidos.find(tipo);
        if (it != resolvidos.end())
            return *it;
        Resolvido r;
        r.tipo = lnc::detalheDoTipo(tipo);
        if (r.tipo) {
            for (const char* c : r.tipo->colunas)
                r.chave.push_back(coluna(c));
            for (const char* c : r.tipo->obrigatorios)
                r.obrigatorios.push_back(coluna(c));
            for (const auto& c : r.tipo->campos)
                r.campos.push_back(c.coluna ? coluna(c.coluna) : Coluna{});
        }
        return *resolvidos.insert(tipo, std::move(r));
    };

    const int pCodigo = posicaoColuna(linhas, "codigo"), pTipo = posicaoColuna(linhas, "TipoArquivoSicom"),
              pGrupo = posicaoColuna(linhas, "grupo"), pBalco = posicaoColuna(linhas, "balco"),
              pIsf = posicaoColuna(linhas, "isf"), pDebito = posicaoColuna(linhas, "debit"),
              pCredito = posicaoColuna(linhas, "credi");
    const IndiceChave porEntrada(linhas, {QStringLiteral("ug"), QStringLiteral("seq_sagres")});
    const RegistroVinculado r10(kLNC10, entradas);
    const int eUg = posicaoColuna(entradas, "ug"), eSeq = posicaoColuna(entradas, "NumControle"),
              eTipo = posicaoColuna(entradas, "TipoUnidade"), eData = posicaoColuna(entradas, "datae"),
              eIe = posicaoColuna(entradas, "ie");
    const Registro r11(kLNC11);
    const RegrasMotor& regras = m_motor.regras();
    const bool de2018 = regras.leiautes2018;
    const Value nulo = quarv::db::Null{};

    std::vector<QString> tipos;
    std::vector<Grupo> grupos;
    QHash<QString, int> grupoDaChave;
    QString chave, area;
    for (const auto& entrada : Linhas{entradas}) {
        const Value& data = entrada[eData];
        const QDate dia = std::holds_alternative<QDate>(data) ? std::get<QDate>(data) : QDate();
        m_motor.grava(r10, entrada, {dia.isValid() ? quarv::db::val(dia.month()) : nulo, tipoLancamento(entrada[eIe])});
        const Value& tipoUnidade = entrada[eTipo];
        const Value& numControle = entrada[eSeq];
        const auto& doLancamento = porEntrada.linhas({entrada[eUg], numControle});

        // The entry's kinds, in the order they first appear.
        tipos.clear();
        for (const int i : doLancamento) {
            const QString t = texto(linhas.physicalRow(i)[pTipo]);
            if (std::find(tipos.begin(), tipos.end(), t) == tipos.end())
                tipos.push_back(t);
        }
        for (const QString& tipo : tipos) {
            const Resolvido& r = resolvido(tipo);
            // 2018 logs an incomplete kind 15 as kind 14.
            const QString tipoLog = de2018 && tipo == QLatin1String("15") ? QStringLiteral("14") : tipo;
            grupos.clear();
            grupoDaChave.clear();
            for (const int i : doLancamento) {
                const auto& linha = linhas.physicalRow(i);
                if (texto(linha[pTipo]) != tipo)
                    continue;
                const Value& codigo = linha[pCodigo];
                auto valor = [&](const Coluna& c) -> const Value& {
                    const Fonte& f = fontes[std::size_t(c.fonte)];
                    if (!f.porCodigo)
                        return linha[c.posicao];
                    const auto& achadas = f.porCodigo->linhas({codigo});
                    return achadas.empty() ? nulo : f.ds->physicalRow(achadas.front())[c.posicao];
                };
                // The account line: its group, account, indicator and the kind's columns.
                chave = (de2018 ? QString() : texto(linha[pGrupo])) + QChar(0x1f) + texto(linha[pBalco]) +
                        QChar(0x1f) + texto(linha[pIsf]);
                for (const Coluna& c : r.chave)
                    chave += QChar(0x1f) + texto(valor(c));
                auto it = grupoDaChave.constFind(chave);
                int g;
                if (it == grupoDaChave.constEnd()) {
                    Grupo novo;
                    novo.grupo = de2018 ? 0 : int(decimalDe(linha[pGrupo]).units());
                    novo.balco = linha[pBalco];
                    novo.isf = linha[pIsf];
                    if (r.tipo) {
                        for (const Coluna& c : r.obrigatorios)
                            if (texto(valor(c)).trimmed().isEmpty())
                                novo.completo = false;
                        // The kind's fields in order; only their digits stay in the area.
                        area.clear();
                        for (std::size_t k = 0; k < r.tipo->campos.size(); ++k) {
                            const lnc::CampoDetalhe& cd = r.tipo->campos[k];
                            const Value v = cd.coluna ? valor(r.campos[k]) : Value(QString::fromLatin1(cd.fixo));
                            area += formatarCampo(cd.tipo, v, cd.tamanho, regras).texto;
                        }
                        for (const QChar ch : std::as_const(area))
                            if (ch.isDigit())
                                novo.detalhe.append(ch);
                    }
                    g = int(grupos.size());
                    grupoDaChave.insert(chave, g);
                    grupos.push_back(std::move(novo));
                } else {
                    g = *it;
                }
                grupos[std::size_t(g)].debito += decimalDe(linha[pDebito]);
                grupos[std::size_t(g)].credito += decimalDe(linha[pCredito]);
            }
            // By group: its debits, then its credits (2018: one group, credits first).
            std::stable_sort(grupos.begin(), grupos.end(),
                             [](const Grupo& x, const Grupo& y) { return x.grupo < y.grupo; });
            const Decimal zero;
            for (std::size_t i = 0; i < grupos.size();) {
                std::size_t fim = i;
                while (fim < grupos.size() && grupos[fim].grupo == grupos[i].grupo)
                    ++fim;
                for (const bool debito : {!de2018, de2018})
                    for (std::size_t k = i; k < fim; ++k) {
                        const Grupo& gr = grupos[k];
                        const Decimal total = (debito ? gr.debito : gr.credito).rounded(2);
                        if (!(total > zero))
                            continue;
                        if (!gr.completo)
                            LogLinha(QStringLiteral("M.LNC.00") + tipoLog, QStringLiteral("Detalhamento Contábil"),
                                     QStringLiteral("E"),
                                     QStringLiteral("Detalhamento Contábil (%1) Incompleto").arg(tipoLog),
                                     QStringLiteral("Verifique os eventos contábeis para o lançamento ") +
                                         texto(numControle));
                        m_motor.grava(r11, {tipoUnidade, numControle, gr.balco, gr.isf,
                                            quarv::db::val(debito ? "D" : "C"), total, quarv::db::val(tipo),
                                            quarv::db::val(gr.detalhe)});
                    }
                i = fim;
            }
        }
    }
    Fechar_Arquivo();
}
