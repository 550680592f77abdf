// LNC: the accounting entries of the month from the diary CONDIA_TCE
// (LNC + MM + YY + ".txt", 1042 characters, trailer of 1034 blanks). Per
// entry (control number SEQ_SAGRES of an entity) a record 10 with its
// narrative, then per detail kind of the entry one record 11 per account
// line and nature with its total and the kind's detail area.
//
// The file is written in three steps. Reading: the month's diary lines are
// read once, with the columns of every kind and of record 10 (the coding of
// a kind 14 line's bank account worked out from the bank accounts, read
// whole); the kinds that need other tables (transfers 08/09, creditor 12,
// transfer of funds 15) read those columns for their own lines, fetched by
// the lines' numbers (CODIGO) and found per diary line.
// The table: the lines put in the file's order make the entries (each
// described by its first line), their kinds and, per kind, the account
// totals, the kind's lines grouped by the kind's columns, the account and
// its indicator. Writing: the records 10 and 11 from the table.
//
// Every account line of the entry is read once per kind, whatever histories
// (HISTO) the kind's lines carry: a kind with two histories still writes its
// account lines once.
//
// What the 2018 file does otherwise is named in VarianteLNC
// (lancamentos_2019.h); its writer is escreverLNC_2018.

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/lancamentos_2019.h"
#include "generation/2019/lnc_detalhe.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "generation/formatacampo.h"
#include "generation/leituraporpartes.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

using namespace quarv::gen;
using quarv::db::Decimal;
using quarv::db::Value;

namespace {

constexpr auto kLNC10 = campos(fixo("tipoRegistro", N, 2, "10"), arg("tipoUnidade", N, 2, 0),
                               arg("numControle", N, 13, 1), arg("mesReferencia", N, 2, 2),
                               arg("dataRegistro", DSBarra, 8, 3), arg("tipoLancamento", N, 1, 4),
                               arg("dataTransacao", DSBarra, 8, 3), arg("historico", S, 1000, 5));
static_assert(largura(kLNC10) + 6 == linhaMensal2019("LNC"));

constexpr auto kLNC11 = campos(fixo("tipoRegistro", N, 2, "11"), arg("tipoUnidade", N, 2, 0),
                               arg("numControle", N, 13, 1), arg("balco", ND, 30, 2), arg("isf", N, 1, 3),
                               arg("natureza", S, 1, 4), arg("valor", V, 16, 5), arg("tipoArquivoSicom", N, 2, 6),
                               arg("detalhe", N, 150, 7), brancos(819));
static_assert(largura(kLNC11) + 6 == linhaMensal2019("LNC"));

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

// The order of the database's sorting for the file's keys: nulls first, then
// numbers by value, texts character by character, dates by day.
int comparaValores(const Value& a, const Value& b) {
    const bool na = quarv::db::isNull(a), nb = quarv::db::isNull(b);
    if (na || nb)
        return int(nb) - int(na);
    if (const auto* x = std::get_if<std::int64_t>(&a))
        if (const auto* y = std::get_if<std::int64_t>(&b))
            return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (const auto* x = std::get_if<QString>(&a))
        if (const auto* y = std::get_if<QString>(&b))
            return x->compare(*y);
    if (const auto* x = std::get_if<QDate>(&a))
        if (const auto* y = std::get_if<QDate>(&b))
            return *x < *y ? -1 : *x > *y ? 1 : 0;
    return decimalDe(a).compare(decimalDe(b));
}

// A value's part of an account line's key: two values of a column give the
// same part exactly when their texts are the same (a date by its day number,
// a whole number by its digits, a text as it is, nothing for NULL). Not the
// grouping of platform/db/grupos.h, which keeps NULL apart from an empty text
// and compares texts without their trailing blanks.
void parteDaChave(QString& chave, const Value& v) {
    if (quarv::db::isNull(v))
        return;
    if (const auto* s = std::get_if<QString>(&v)) {
        chave += *s;
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, *i);
        chave += QLatin1StringView(buf, r.ptr - buf);
    } else if (const auto* d = std::get_if<QDate>(&v)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, d->toJulianDay());
        chave += QLatin1StringView(buf, r.ptr - buf);
    } else {
        chave += texto(v);
    }
}

// A value whose text is empty or blanks only.
bool emBranco(const Value& v) {
    if (quarv::db::isNull(v))
        return true;
    if (const auto* s = std::get_if<QString>(&v))
        return std::all_of(s->begin(), s->end(), [](QChar c) { return c.isSpace(); });
    if (std::holds_alternative<std::int64_t>(v))
        return false;
    if (const auto* d = std::get_if<QDate>(&v))
        return !d->isValid();
    return texto(v).trimmed().isEmpty();
}

// The financial (1) or permanent (2) indicator of an account line: the line's
// own ISF, or else its chart account's, read as F or P whatever the case; 0
// for accounts outside classes 1 and 2; nothing when neither says F or P.
Value indicadorIsf(const Value& balco, const Value& isfLinha, const Value& isfPlano) {
    const QString* b = std::get_if<QString>(&balco);
    if (!b || b->isEmpty() || (b->at(0) != u'1' && b->at(0) != u'2'))
        return QStringLiteral("0");
    const Value& v = quarv::db::isNull(isfLinha) ? isfPlano : isfLinha;
    if (quarv::db::isNull(v))
        return quarv::db::Null{};
    // Compared as the database compares texts: without trailing blanks.
    const Value maiusculo = texto(v).toUpper();
    if (quarv::db::compareValues(maiusculo, quarv::db::val("F")) == 0)
        return QStringLiteral("1");
    if (quarv::db::compareValues(maiusculo, quarv::db::val("P")) == 0)
        return QStringLiteral("2");
    return quarv::db::Null{};
}

// ---- Reading ----

// What the file reads of the month: the diary lines with the columns found
// for them, and the columns the kinds take from other tables.
struct LeituraLNC {
    quarv::db::DataSet linhas;
    quarv::db::DataSet extras;
    // The other tables' row of each diary line (the first, as the line's
    // number finds it).
    QHash<std::int64_t, int> extraDoCodigo;
};

LeituraLNC lerLNC(TDmArqs_2019& g) {
    const Consulta onde = condicoes(g.contexto());

    // The month's diary lines with the columns of every kind, put in order
    // by the table. An entry is a control number of an entity (the lines without one
    // make one entry per entity), dated and described by its first line (the
    // lowest CODIGO); its account lines are those whose account is in the
    // chart (BALCO_PLANO), by group and line.
    //
    // The entities of the run (court code and kind of unit) and the chart are
    // read once and found here for each line, not joined to every line of the
    // month: a line of an entity the table lacks is left out, as the join
    // left it out.
    Consulta qe("select b.empresa, b.codaudesp as CodOrgao, ");
    qe << CaseTipoOrgao(QStringLiteral("b")) << " as TipoUnidade from tabempresa b where b.empresa "
       << emLista(g.contexto().entidades);
    const auto entidades = g.Abrir(qe);
    const auto plano = g.Abrir(Consulta("select c.balco, c.identificador_sup_finan from conpla_tce c"));
    // Found as the joins found them: texts without trailing blanks, numbers by value.
    const quarv::db::IndiceChave entidadeDa(entidades, {QStringLiteral("empresa")});
    const quarv::db::IndiceChave contaDoPlano(plano, {QStringLiteral("balco")});
    // The bank accounts with their details (a small register), read whole:
    // the court's coding of a kind 14 line's account is worked out here from
    // the detail of the line's account (CONTA, CONTAD), the way the coding's
    // expressions would give it. Joined to the month's lines, they made the
    // engine look up the detail and the account once per line of every kind
    // that reads other tables.
    const auto contas = g.Abrir(Consulta("select d.conta, d.contad, d.balco_tce, c.banco, c.agencia_xml, "
                                         "c.conta_xml, c.dv_conta_xml from descon_detalhe d left join descon c on "
                                         "c.conta = d.conta"));
    const quarv::db::IndiceChave detalheDaConta(contas, {QStringLiteral("conta"), QStringLiteral("contad")});

    Consulta qd("select a.ug, a.seq_sagres as NumControle, a.codigo, coalesce(a.evtce, '00') as TipoArquivoSicom, "
                "a.grupo, a.balco, a.isf as isf_linha, a.debit, a.credi, a.uo as CodUnidade, a.codre, a.cdprograma, "
                "a.cdfuncao, a.cdsubfuncao, a.cdprojativ, a.cdcatec, a.ndoc, a.datae, a.dtref, a.numliq, a.data_xml, "
                "a.numliqa, a.ordpgseq, substring(a.contrato from 1 for 4) as contrato, a.ano_contrato, a.ndoc_tipo, "
                "coalesce(a.receit, a.ordpgseq) as nrextra, a.ie, a.discri, a.conta, a.contad from condia_tce a where");
    qd << onde;
    // Each line with the columns found for it: ISF, CODORGAO, TIPOUNIDADE and
    // BALCO_PLANO, then the coding of its bank account (kind 14 only).
    std::vector<quarv::db::FieldDef> camposDasLinhas;
    std::vector<std::vector<Value>> linhasLidas;
    int lUg = -1, lBalco = -1, lIsf = -1, lTipo = -1, lConta = -1, lContaD = -1;
    const Value nuloLido = quarv::db::Null{};
    g.Percorrer(qd, {[&](const quarv::db::DataSet& estrutura) {
                       for (int c = 0; c < estrutura.fieldCount(); ++c)
                           camposDasLinhas.push_back(estrutura.fieldDef(c));
                       lUg = posicaoColuna(estrutura, "ug");
                       lBalco = posicaoColuna(estrutura, "balco");
                       lIsf = posicaoColuna(estrutura, "isf_linha");
                       lTipo = posicaoColuna(estrutura, "TipoArquivoSicom");
                       lConta = posicaoColuna(estrutura, "conta");
                       lContaD = posicaoColuna(estrutura, "contad");
                       quarv::db::FieldDef isf;
                       isf.name = QStringLiteral("ISF");
                       isf.size = 1;
                       camposDasLinhas.push_back(isf);
                       camposDasLinhas.push_back(entidades.fieldDef(1));
                       camposDasLinhas.push_back(entidades.fieldDef(2));
                       quarv::db::FieldDef balcoPlano = plano.fieldDef(0);
                       balcoPlano.name = QStringLiteral("BALCO_PLANO");
                       camposDasLinhas.push_back(balcoPlano);
                       for (const char* nome : {"banco", "agencia", "conta_xml", "dvconta_xml", "conta_tipo"}) {
                           quarv::db::FieldDef f;
                           f.name = QString::fromLatin1(nome);
                           camposDasLinhas.push_back(f);
                       }
                   },
                   [&](const std::vector<Value>& l) {
                       const auto& achada = entidadeDa.linhas({l[lUg]});
                       if (achada.empty())
                           return;
                       const std::vector<Value>* entidade = &entidades.physicalRow(achada.front());
                       const auto& achadas = contaDoPlano.linhas({l[lBalco]});
                       const std::vector<Value>* conta = achadas.empty() ? nullptr : &plano.physicalRow(achadas.front());
                       std::vector<Value> linha;
                       linha.reserve(l.size() + 9);
                       linha.insert(linha.end(), l.begin(), l.end());
                       linha.push_back(indicadorIsf(l[lBalco], l[lIsf], conta ? (*conta)[1] : nuloLido));
                       linha.push_back((*entidade)[1]);
                       linha.push_back((*entidade)[2]);
                       linha.push_back(conta ? (*conta)[0] : nuloLido);
                       if (const auto* tipo = std::get_if<QString>(&l[lTipo]); tipo && *tipo == u"14") {
                           const auto& achados = detalheDaConta.linhas({l[lConta], l[lContaD]});
                           const std::vector<Value>* d = achados.empty() ? nullptr : &contas.physicalRow(achados.front());
                           const ContaCodificada c =
                               d ? codificarContaTCE((*d)[2], (*d)[3], (*d)[4], (*d)[5], (*d)[6])
                                 : codificarContaTCE(nuloLido, nuloLido, nuloLido, nuloLido, nuloLido);
                           for (const Value* v : {&c.banco, &c.agencia, &c.conta, &c.digito, &c.tipo})
                               linha.push_back(*v);
                       } else {
                           linha.resize(linha.size() + 5);
                       }
                       linhasLidas.push_back(std::move(linha));
                   }});
    quarv::db::DataSet linhas(std::move(camposDasLinhas), std::move(linhasLidas));
    g.motor().observador().progParcialPartes(linhas.physicalRowCount());

    // The columns the kinds take from other tables, read for the month's
    // lines of those kinds; each table is joined only for the lines
    // of its kind (the key is null for the others). The tables reached
    // through another (the receiving entity through the transfer between
    // entities, the bank through its account, the accounts and units through
    // the transfer of funds) are joined inside it, so that a line of another
    // kind looks up the first table alone: the same rows, since each inner
    // condition needs a row of the outer table.
    //   08 and 09: the extra-budgetary account of the line and, for a
    //     transfer between entities, the receiving entity;
    //   12: the creditor's name;
    //   15: the origin and destination accounts of the transfer of funds (the
    //     diary's key is the transfer's number; a key that is no number finds
    //     none).
    // The account types of kind 15 are worked out for the lines of their kind
    // only: a line reads the columns of its own kind alone. Kind 14 reads no
    // other table here (its coding was worked out with the lines).
    const auto doTipo = [](LiteralSql tipo, const Consulta& expressao, LiteralSql nome) {
        Consulta c("case when coalesce(a.evtce, '00') = '");
        c << tipo << "' then " << expressao << " end as " << nome;
        return c;
    };
    Consulta qx("select a.codigo, case when x.balco like '3237%' then '04' else x.tipo_tce end as TipoLancamento, "
                "case when x.balco like '3237%' then ");
    qx << GetCaseSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("X"), QStringLiteral("J.ENTIDADEDESTINO"))
       << " else x.subtipo_tce end as SubTipo, case when x.balco like '3237%' then "
       << GetCaseDesdobroSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("X"))
       << " else x.seq_tce end as DesdobraSubTipo, f.nome as nome_credor, a.uo as CodOrgaoTransf, tuno.codaudesp as CodUnidadeOrigem, dor.banco as BancoOrigem, dor.agencia_xml "
          "as AgenciaOrigem, dor.conta_xml as ContaOrigem, dor.dv_conta_xml as DvContaOrigem, "
       << doTipo("15", GetCaseTipoContaCTB(QStringLiteral("DTO")), "ContaTipoOrigem")
       << ", tund.codaudesp as CodUnidadeDestino, dde.banco as BancoDestino, dde.agencia_xml as AgenciaDestino, "
          "dde.conta_xml as ContaDestino, dde.dv_conta_xml as DvContaDestino, "
       << doTipo("15", GetCaseTipoContaCTB(QStringLiteral("DTD")), "ContaTipoDestino")
       << ", dde.fongrupo, dde.foncodigo, dde.vingrupo, coalesce(dde.fongrupo, '') || coalesce(dde.foncodigo, '') "
          "|| coalesce(dde.vingrupo, '') as fonteDestino from condia_tce a "
          // 08 and 09
          "left join desdis d on d.ficha = case when coalesce(a.evtce, '00') in ('08', '09') then a.ficha_des end "
          "left join recdis e on e.ficha = case when coalesce(a.evtce, '00') in ('08', '09') then a.ficha_rec end "
          "left join extra x on x.extra = coalesce(d.ficha_extra, e.ficha_extra) and x.empresa = a.ug "
          "left join receit r on r.nlanc = case when coalesce(a.evtce, '00') in ('08', '09') then a.receit end "
          "left join despes des on des.pkemp = case when coalesce(a.evtce, '00') in ('08', '09') then a.pkemp end "
          "left join (transfentidade j left join tabempresa k on k.empresa = j.entidadedestino) on "
          "j.transfentidade = coalesce(r.transfentidade, des.transfentidade) "
          // 12
          "left join desfor f on f.codif = case when coalesce(a.evtce, '00') = '12' then a.codif end "
          // 15
          "left join (transferencia t left join descon_detalhe dto on dto.conta = t.contaorigem and dto.contad = "
          "t.contadorigem left join descon dor on dor.conta = dto.conta left join tabunidade tuno on tuno.codlo = "
          "dor.codlocc left join descon_detalhe dtd on dtd.conta = t.contadestino and dtd.contad = t.contaddestino "
          "left join descon dde on dde.conta = dtd.conta left join tabunidade tund on tund.codlo = dde.codlocc) on "
          "t.ntransf = case when coalesce(a.evtce, '00') = '15' and a.chave similar to '[0-9]{1,9}' then "
          "cast(a.chave as integer) end where a.codigo ";
    // The lines of those kinds are found by their number (CODIGO, the diary's
    // key) among the lines just read, instead of reading the whole month
    // again: one text of a fixed number of them, prepared once and run per
    // part (the last list filled up with its last number; no line of those
    // kinds still gives the columns, with a number no line has).
    constexpr std::size_t kPorLeitura = 100;
    std::vector<int> codigos;
    {
        const int pCodigo = posicaoColuna(linhas, "codigo"), pTipo = posicaoColuna(linhas, "TipoArquivoSicom");
        for (int i = 0; i < linhas.physicalRowCount(); ++i) {
            const auto& l = linhas.physicalRow(i);
            const auto* tipo = std::get_if<QString>(&l[pTipo]);
            const auto* codigo = std::get_if<std::int64_t>(&l[pCodigo]);
            if (tipo && codigo &&
                (*tipo == u"08" || *tipo == u"09" || *tipo == u"12" || *tipo == u"15"))
                codigos.push_back(int(*codigo));
        }
    }
    std::vector<Consulta> partes;
    for (std::size_t inicio = 0; inicio == 0 || inicio < codigos.size(); inicio += kPorLeitura) {
        std::vector<int> lista(codigos.begin() + std::ptrdiff_t(std::min(inicio, codigos.size())),
                               codigos.begin() + std::ptrdiff_t(std::min(inicio + kPorLeitura, codigos.size())));
        lista.resize(kPorLeitura, lista.empty() ? -1 : lista.back());
        Consulta q = qx;
        q << emLista(lista);
        partes.push_back(std::move(q));
    }
    auto extras = abrirPorPartes(g, partes);

    const int xCodigo = posicaoColuna(extras, "codigo");
    QHash<std::int64_t, int> extraDoCodigo;
    extraDoCodigo.reserve(extras.physicalRowCount());
    for (int i = 0; i < extras.physicalRowCount(); ++i)
        if (const auto* c = std::get_if<std::int64_t>(&extras.physicalRow(i)[xCodigo]);
            c && !extraDoCodigo.contains(*c))
            extraDoCodigo.insert(*c, i);
    return {std::move(linhas), std::move(extras), std::move(extraDoCodigo)};
}

// ---- The table of entries ----

// A column of the kinds: in the diary line (fonte 0) or among the columns
// taken from other tables (fonte 1), found by the diary line.
struct Coluna {
    int fonte = -1;
    int posicao = -1;
};

// A detail kind's columns, found in what was read once per run.
struct ColunasDoTipo {
    const lnc::DetalheTipo* tipo = nullptr;  // nullptr: a kind without detail area
    std::vector<Coluna> chave, obrigatorios, campos;
};

// The value of a kind's column for a diary line and its row of the other tables.
const Value& valorDa(const Coluna& c, const std::vector<Value>& linha, const std::vector<Value>* extra) {
    static const Value nulo = quarv::db::Null{};
    if (c.fonte == 0)
        return linha[std::size_t(c.posicao)];
    return extra ? (*extra)[std::size_t(c.posicao)] : nulo;
}

// An account total of a kind of an entry: the kind's account lines of one
// group, account, indicator and values of the kind's columns.
struct ContaDoLancamento {
    int grupo = 0;            // 0 when the kind's lines are not told apart by group
    QString balco;            // the account
    char isf = 0;             // the indicator '0', '1' or '2'; 0: none
    Decimal debito, credito;  // the sums of its lines
    bool completo = true;     // the kind's required columns are filled
    // Its first line (and that line's row of the other tables), whose kind's
    // columns make the detail area.
    const std::vector<Value>* linha = nullptr;
    const std::vector<Value>* extra = nullptr;
};

// A detail kind of an entry with its account totals, by group.
struct TipoDoLancamento {
    QString codigo;  // "00" ... "15"
    const ColunasDoTipo* colunas = nullptr;
    std::size_t inicio = 0, fim = 0;  // its totals in TabelaLNC::contas
};

// An entry: a control number of an entity, described by its first line.
struct Lancamento {
    QString tipoUnidade;                      // the entity's kind of unit; null: none
    std::optional<std::int64_t> numControle;  // none: the entity's lines without control number
    QDate data;
    int tipo = 0;  // 1, 2 or 3; 0: none
    QString historico;
    std::size_t inicio = 0, fim = 0;  // its kinds in TabelaLNC::tipos, in the order they first appear
};

// The file's entries in its order, with their kinds and account totals.
struct TabelaLNC {
    std::vector<Lancamento> lancamentos;
    std::vector<TipoDoLancamento> tipos;
    std::vector<ContaDoLancamento> contas;
    std::deque<ColunasDoTipo> colunasDosTipos;  // the kinds point at them
};

// Entry kind of record 10: 1 for IE 0 and 1, 2 below 30, 3 from 30; 0 for none.
int tipoLancamento(const Value& ie) {
    if (quarv::db::isNull(ie))
        return 0;
    const std::int64_t v = decimalDe(ie).rounded(0).units();
    if (v == 0 || v == 1)
        return 1;
    if (v > 1 && v < 30)
        return 2;
    if (v >= 30)
        return 3;
    return 0;
}

// A code of the diary (a whole number column); none for NULL.
std::optional<std::int64_t> codigoDe(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (quarv::db::isNull(v))
        return std::nullopt;
    return decimalDe(v).rounded(0).units();
}

QString textoDe(const Value& v) {
    return quarv::db::isNull(v) ? QString() : texto(v);
}

TabelaLNC montarTabela(const LeituraLNC& lido, const VarianteLNC& v) {
    const quarv::db::DataSet& linhas = lido.linhas;
    const quarv::db::DataSet& extras = lido.extras;
    TabelaLNC t;

    // Where each column of the kinds is read: the account lines first.
    const std::array<const quarv::db::DataSet*, 2> fontes{&linhas, &extras};
    QHash<QString, Coluna> colunas;
    for (int f = 0; f < int(fontes.size()); ++f) {
        const QStringList nomes = fontes[std::size_t(f)]->fieldNames();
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
    QHash<QString, const ColunasDoTipo*> colunasDoTipo;
    auto colunasDe = [&](const QString& tipo) -> const ColunasDoTipo& {
        if (const auto it = colunasDoTipo.constFind(tipo); it != colunasDoTipo.constEnd())
            return **it;
        ColunasDoTipo& r = t.colunasDosTipos.emplace_back();
        r.tipo = lnc::detalheDoTipo(tipo);
        if (r.tipo) {
            for (const char* c : r.tipo->colunas)
                r.chave.push_back(coluna(c));
            for (const char* c : r.tipo->obrigatorios)
                r.obrigatorios.push_back(coluna(c));
            for (const auto& c : r.tipo->campos)
                r.campos.push_back(c.coluna ? coluna(c.coluna) : Coluna{});
        }
        colunasDoTipo.insert(tipo, &r);
        return r;
    };

    const int pUg = posicaoColuna(linhas, "ug"), pSeq = posicaoColuna(linhas, "NumControle"),
              pCodigo = posicaoColuna(linhas, "codigo"), pTipo = posicaoColuna(linhas, "TipoArquivoSicom"),
              pGrupo = posicaoColuna(linhas, "grupo"), pBalco = posicaoColuna(linhas, "balco"),
              pIsf = posicaoColuna(linhas, "isf"), pDebito = posicaoColuna(linhas, "debit"),
              pCredito = posicaoColuna(linhas, "credi"), pTipoUnidade = posicaoColuna(linhas, "TipoUnidade"),
              pData = posicaoColuna(linhas, "datae"), pIe = posicaoColuna(linhas, "ie"),
              pPlano = posicaoColuna(linhas, "balco_plano"), pHistorico = posicaoColuna(linhas, "discri");

    // The lines by entity, control number, group and line: each entry's
    // lines together, its account lines in the file's order.
    std::vector<int> ordem(std::size_t(linhas.physicalRowCount()));
    {
        // Whole numbers (or NULL) in the four columns, as the diary keeps
        // them: sorted by those numbers; anything else value by value.
        struct ChaveOrdem {
            std::array<std::int64_t, 4> v;
            unsigned nulos;
            int linha;
        };
        std::vector<ChaveOrdem> chaves;
        chaves.reserve(ordem.size());
        bool inteiros = true;
        for (int i = 0; i < int(ordem.size()) && inteiros; ++i) {
            const auto& l = linhas.physicalRow(i);
            ChaveOrdem k{{}, 0, i};
            int n = 0;
            for (const int p : {pUg, pSeq, pGrupo, pCodigo}) {
                if (quarv::db::isNull(l[p]))
                    k.nulos |= 1u << n;
                else if (const auto* x = std::get_if<std::int64_t>(&l[p]))
                    k.v[std::size_t(n)] = *x;
                else
                    inteiros = false;
                ++n;
            }
            chaves.push_back(k);
        }
        if (inteiros) {
            std::sort(chaves.begin(), chaves.end(), [](const ChaveOrdem& a, const ChaveOrdem& b) {
                for (unsigned n = 0; n < 4; ++n) {
                    const bool na = a.nulos >> n & 1u, nb = b.nulos >> n & 1u;
                    if (na != nb)
                        return na;  // NULL first
                    if (!na && a.v[n] != b.v[n])
                        return a.v[n] < b.v[n];
                }
                return a.linha < b.linha;
            });
            for (std::size_t i = 0; i < ordem.size(); ++i)
                ordem[i] = chaves[i].linha;
        } else {
            for (int i = 0; i < int(ordem.size()); ++i)
                ordem[std::size_t(i)] = i;
            std::sort(ordem.begin(), ordem.end(), [&](int x, int y) {
                const auto& a = linhas.physicalRow(x);
                const auto& b = linhas.physicalRow(y);
                for (const int p : {pUg, pSeq, pGrupo, pCodigo})
                    if (const int c = comparaValores(a[p], b[p]))
                        return c < 0;
                return x < y;
            });
        }
    }
    // The entries: their lines in `ordem` and their first line.
    struct Entrada {
        std::size_t inicio, fim;
        int primeira;
    };
    std::vector<Entrada> entradas;
    for (std::size_t i = 0; i < ordem.size();) {
        const auto& l = linhas.physicalRow(ordem[i]);
        Entrada e{i, i, ordem[i]};
        while (e.fim < ordem.size()) {
            const auto& m = linhas.physicalRow(ordem[e.fim]);
            if (comparaValores(m[pUg], l[pUg]) != 0 || comparaValores(m[pSeq], l[pSeq]) != 0)
                break;
            if (comparaValores(m[pCodigo], linhas.physicalRow(e.primeira)[pCodigo]) < 0)
                e.primeira = ordem[e.fim];
            ++e.fim;
        }
        entradas.push_back(e);
        i = e.fim;
    }
    // The entries by kind of unit, entity and control number.
    std::sort(entradas.begin(), entradas.end(), [&](const Entrada& x, const Entrada& y) {
        const auto& a = linhas.physicalRow(x.primeira);
        const auto& b = linhas.physicalRow(y.primeira);
        for (const int p : {pTipoUnidade, pUg, pSeq})
            if (const int c = comparaValores(a[p], b[p]))
                return c < 0;
        return x.inicio < y.inicio;
    });

    struct LinhaEntrada {
        const std::vector<Value>* linha;
        QString tipo;
        const std::vector<Value>* extra;  // the other tables' columns; nullptr: none
    };
    std::vector<LinhaEntrada> doLancamento;
    std::vector<QString> tipos;
    QHash<QString, std::size_t> contaDaChave;
    QString chave;
    t.lancamentos.reserve(entradas.size());
    for (const Entrada& e : entradas) {
        const auto& primeira = linhas.physicalRow(e.primeira);
        Lancamento lanc;
        lanc.tipoUnidade = textoDe(primeira[pTipoUnidade]);
        lanc.numControle = codigoDe(primeira[pSeq]);
        const Value& data = primeira[pData];
        lanc.data = std::holds_alternative<QDate>(data) ? std::get<QDate>(data) : QDate();
        lanc.tipo = tipoLancamento(primeira[pIe]);
        lanc.historico = textoDe(primeira[pHistorico]);
        lanc.inicio = lanc.fim = t.tipos.size();

        // The entry's account lines, each with its kind, and its kinds in the
        // order they first appear (an entry without control number has none).
        doLancamento.clear();
        tipos.clear();
        if (lanc.numControle) {
            for (std::size_t k = e.inicio; k < e.fim; ++k) {
                const auto& linha = linhas.physicalRow(ordem[k]);
                if (quarv::db::isNull(linha[pPlano]))
                    continue;
                LinhaEntrada le{&linha, texto(linha[pTipo]), nullptr};
                if (const auto* c = std::get_if<std::int64_t>(&linha[pCodigo])) {
                    const auto x = lido.extraDoCodigo.constFind(*c);
                    if (x != lido.extraDoCodigo.constEnd())
                        le.extra = &extras.physicalRow(*x);
                }
                if (std::find(tipos.begin(), tipos.end(), le.tipo) == tipos.end())
                    tipos.push_back(le.tipo);
                doLancamento.push_back(std::move(le));
            }
        }
        for (const QString& tipo : tipos) {
            const ColunasDoTipo& r = colunasDe(tipo);
            TipoDoLancamento tl{tipo, &r, t.contas.size(), t.contas.size()};
            contaDaChave.clear();
            for (const LinhaEntrada& le : doLancamento) {
                if (le.tipo != tipo)
                    continue;
                const auto& linha = *le.linha;
                // The account line: its group, account, indicator and the kind's columns.
                chave.clear();
                if (v.separaPorGrupo)
                    parteDaChave(chave, linha[pGrupo]);
                chave += QChar(0x1f);
                parteDaChave(chave, linha[pBalco]);
                chave += QChar(0x1f);
                parteDaChave(chave, linha[pIsf]);
                for (const Coluna& c : r.chave) {
                    chave += QChar(0x1f);
                    parteDaChave(chave, valorDa(c, linha, le.extra));
                }
                auto it = contaDaChave.constFind(chave);
                std::size_t ic;
                if (it == contaDaChave.constEnd()) {
                    ContaDoLancamento nova;
                    nova.grupo = !v.separaPorGrupo ? 0 : int(decimalDe(linha[pGrupo]).units());
                    nova.balco = textoDe(linha[pBalco]);
                    if (const auto* isf = std::get_if<QString>(&linha[pIsf]); isf && !isf->isEmpty())
                        nova.isf = char(isf->at(0).unicode());
                    for (const Coluna& c : r.obrigatorios)
                        if (emBranco(valorDa(c, linha, le.extra)))
                            nova.completo = false;
                    nova.linha = &linha;
                    nova.extra = le.extra;
                    ic = t.contas.size();
                    contaDaChave.insert(chave, ic);
                    t.contas.push_back(std::move(nova));
                } else {
                    ic = *it;
                }
                t.contas[ic].debito += decimalDe(linha[pDebito]);
                t.contas[ic].credito += decimalDe(linha[pCredito]);
            }
            tl.fim = t.contas.size();
            // By group, in the order the totals first appear within it.
            std::stable_sort(t.contas.begin() + std::ptrdiff_t(tl.inicio), t.contas.end(),
                             [](const ContaDoLancamento& x, const ContaDoLancamento& y) { return x.grupo < y.grupo; });
            t.tipos.push_back(std::move(tl));
        }
        lanc.fim = t.tipos.size();
        t.lancamentos.push_back(std::move(lanc));
    }
    return t;
}

// ---- Writing ----

void escreverRegistros(TDmArqs_2019& g, const TabelaLNC& t, const VarianteLNC& v) {
    const Registro r10(kLNC10), r11(kLNC11);
    const RegrasMotor& regras = g.motor().regras();
    const Value nulo = quarv::db::Null{};
    const Value debitoNatureza = QStringLiteral("D"), creditoNatureza = QStringLiteral("C");
    const std::array<Value, 3> indicadores{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    const Decimal zero;
    // The detail areas of a kind's totals, kept from kind to kind.
    std::vector<QString> detalhes;
    for (const Lancamento& l : t.lancamentos) {
        const Value tipoUnidade = l.tipoUnidade.isNull() ? nulo : Value(l.tipoUnidade);
        const Value numControle = l.numControle ? Value(*l.numControle) : nulo;
        g.motor().grava(r10, {tipoUnidade, numControle, l.data.isValid() ? quarv::db::val(l.data.month()) : nulo,
                              quarv::db::val(l.data), l.tipo ? quarv::db::val(l.tipo) : nulo,
                              Value(l.historico)});
        for (std::size_t k = l.inicio; k < l.fim; ++k) {
            const TipoDoLancamento& tl = t.tipos[k];
            const QString tipoLog =
                v.transferenciaLogadaComo14 && tl.codigo == QLatin1String("15") ? QStringLiteral("14") : tl.codigo;
            // The kind's fields of each total's first line, in order; only
            // their digits stay in the area.
            if (detalhes.size() < tl.fim - tl.inicio)
                detalhes.resize(tl.fim - tl.inicio);
            for (std::size_t i = tl.inicio; i < tl.fim; ++i) {
                QString& detalhe = detalhes[i - tl.inicio];
                detalhe.truncate(0);
                const ColunasDoTipo& r = *tl.colunas;
                if (!r.tipo)
                    continue;
                const ContaDoLancamento& c = t.contas[i];
                for (std::size_t f = 0; f < r.tipo->campos.size(); ++f) {
                    const lnc::CampoDetalhe& cd = r.tipo->campos[f];
                    if (cd.coluna)
                        acrescentarDigitos(detalhe, cd.tipo, valorDa(r.campos[f], *c.linha, c.extra), cd.tamanho,
                                           regras);
                    else
                        acrescentarDigitos(detalhe, cd.tipo, Value(QString::fromLatin1(cd.fixo)), cd.tamanho, regras);
                }
            }
            // By group: its debits, then its credits (or the credits first).
            for (std::size_t i = tl.inicio; i < tl.fim;) {
                std::size_t fim = i;
                while (fim < tl.fim && t.contas[fim].grupo == t.contas[i].grupo)
                    ++fim;
                for (const bool debito : {!v.creditosPrimeiro, v.creditosPrimeiro})
                    for (std::size_t n = i; n < fim; ++n) {
                        const ContaDoLancamento& c = t.contas[n];
                        const Decimal total = (debito ? c.debito : c.credito).rounded(2);
                        if (!(total > zero))
                            continue;
                        if (!c.completo)
                            g.LogLinha(QStringLiteral("M.LNC.00") + tipoLog, QStringLiteral("Detalhamento Contábil"),
                                       QStringLiteral("E"),
                                       QStringLiteral("Detalhamento Contábil (%1) Incompleto").arg(tipoLog),
                                       QStringLiteral("Verifique os eventos contábeis para o lançamento ") +
                                           texto(numControle));
                        g.motor().grava(r11, {tipoUnidade, numControle, Value(c.balco),
                                              c.isf ? indicadores[std::size_t(c.isf - '0')] : nulo,
                                              debito ? debitoNatureza : creditoNatureza, total, Value(tl.codigo),
                                              Value(detalhes[n - tl.inicio])});
                    }
                i = fim;
            }
        }
    }
}

}  // namespace

void quarv::gen::escreverLNC(TDmArqs_2019& g) {
    escreverLNC(g, VarianteLNC::exercicio2019());
}

void quarv::gen::escreverLNC(TDmArqs_2019& g, const VarianteLNC& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "LNC");
    const LeituraLNC lido = lerLNC(g);
    const TabelaLNC tabela = montarTabela(lido, v);
    escreverRegistros(g, tabela, v);
    g.Fechar_Arquivo();
}
