/*
 * Composes SQL text from small fragments, keeps certificates in memory for lookup, and turns
 * stored texts into layout codes. The full queries start from a detail table and reach the process
 * through JuncaoLicitacao, or start from TabelasLicitacao, and all of them narrow to the run with
 * FiltroLicitacao. The fragments meet only through the aliases c, l and e, so a changed alias has
 * to be changed in each fragment that names it. CertidoesLicitacao runs its query once, in the
 * constructor, and its lookups then read a hash keyed by process, session and bidder.
 */
#include "generation/2018/licitacoes_2018.h"

#include "app/funcoes.h"
#include "generation/tdmarqs_2019.h"

namespace quarv::gen {

// The joins are inner, so a process missing from cadlic, cadlicitacao or tabempresa drops out of
// the result.
Consulta TabelasLicitacao() {
    return Consulta("cadlicitacao l inner join cadlic c on c.numlic = l.numlic inner join tabempresa e on "
                    "e.empresa = l.empresa");
}

// The text holds bare conditions without a leading "where", so a caller writes the keyword itself
// and may append further " and ..." tests. A process with no homologation date fails the between
// test and is left out.
Consulta FiltroLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto) {
    Consulta q("c.comp = '3' and c.dthom between ");
    q << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and e.empresa " << emLista(ctx.entidades);
    // The sets are not disjoint: the four Adesao codes also pass the "not in" test of Competitivo,
    // so an adhesion process is selected by both. A null modlic passes neither list, because SQL
    // treats the comparison as unknown.
    switch (conjunto) {
    case ConjuntoLicitacao::Dispensa:
        q << " and l.modlic in ('DI01', 'DI02', 'IN01')";
        break;
    case ConjuntoLicitacao::Competitivo:
        q << " and l.modlic not in ('DI01', 'DI02', 'IN01')";
        break;
    case ConjuntoLicitacao::Adesao:
        // Both flags must be 'S'. A null flag counts as 'N' and excludes the process.
        q << " and l.modlic in ('CON4', 'CON7', 'PP01', 'PE01') and coalesce(c.registropreco, 'N') = 'S' and "
             "coalesce(c.carona, 'N') = 'S'";
        break;
    }
    return q;
}

// The unit is a scalar subquery correlated with c.numlic, so c and e must be in the surrounding
// from clause. Its joins are inner: an item whose cost centre matches no unit is passed over, and
// the next item in order supplies the code.
Consulta ColunasChaveLicitacao() {
    // The unit: the court code of the unit of the lowest item's cost centre
    // (a cost centre without a unit stands for the unit "00").
    return Consulta(
        "coalesce(e.codaudesp, 0) as codOrgao, coalesce((select first 1 u.codaudesp from cadprolic pu inner join "
        "centrocusto cc on cc.codccusto = pu.codccusto inner join tabunidade u on u.poder = cc.poder and u.orgao = "
        "cc.orgao and u.unidade = coalesce(nullif(trim(cc.unidade), ''), '00') where pu.numlic = c.numlic order by "
        "pu.item), 0) as codUnidade, c.ano as exercicioLicitacao, c.numero as nroProcessoLicitatorio");
}

// The flag tests with 'N' need the coalesce to take in nulls, while those with 'S' don't, since a
// null never equals 'S'. A flag holding some other text matches no branch and gives 0.
Consulta TipoProcessoDispensa() {
    return Consulta(
        "case when l.modlic in ('DI01', 'DI02') and coalesce(l.chamadapub, 'N') = 'N' then 1 when l.modlic = 'IN01' "
        "and coalesce(l.chamadapub, 'N') = 'N' then 2 when l.modlic = 'IN01' and l.chamadapub = 'S' then 3 when "
        "l.modlic in ('DI01', 'DI02') and l.chamadapub = 'S' then 4 else 0 end as tipoProcesso");
}

// Correlated with c, so it can only stand where cadlic is in scope. For a process without sessions
// it yields null, and a join comparing a session with it then finds no row.
Consulta UltimaSessaoLicitacao() {
    return Consulta("(select max(s.sessao) from cadlic_sessao s where s.numlic = c.numlic)");
}

Consulta ColunasDocumento(const QString& alias) {
    // Prefixes a column with the alias as an SQL name: alias "d" and column "codtip" give
    // d.codtip.
    const auto n = [&](const char* coluna) { return nomeSql(alias + QLatin1Char('.') + QLatin1String(coluna)); };
    // The type is trimmed before each comparison, so blanks around the code don't matter. A null
    // or unlisted type falls to the else of both cases, which keeps type 3 and the foreign
    // document together.
    Consulta q("case trim(");
    q << n("codtip") << ") when '01' then '2' when '02' then '1' else '3' end as tipoDocumento, case when trim("
      << n("codtip") << ") in ('01', '02') then " << n("insmf") << " else " << n("estrangeiro_doc")
      << " end as nroDocumento";
    return q;
}

// The text opens with a space so it can follow a table alias directly. The argument is spliced in
// as a column reference of the detail table, for example pd.numlic.
Consulta JuncaoLicitacao(LiteralSql numlic) {
    Consulta q(" inner join cadlic c on c.numlic = ");
    q << numlic << " inner join cadlicitacao l on l.numlic = c.numlic inner join tabempresa e on e.empresa = l.empresa";
    return q;
}

// The branches are joined by position, so the column list passed to each call must keep the same
// order and compatible types: lote, description, price, quantity, unit. The plain union, rather
// than union all, is what collapses repeated rows.
Consulta EstimativasLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto) {
    Consulta q;
    const auto ramo = [&](LiteralSql tag, LiteralSql colunas, LiteralSql condicao) {
        q << "select " << tag << " as ramo, c.numlic, st.sessao, " << ColunasChaveLicitacao() << ", " << colunas
          << ", st.itemp as nroItem, (select first 1 o.dtorc from cadprolic_detalhe pd inner join cadorc o on "
             "o.id_cadorc = pd.id_cadorc where pd.numlic = i.numlic and pd.item_cadprolic = i.item) as dtCotacao "
             "from cadprolic i"
          << JuncaoLicitacao("i.numlic")
          << " inner join cadest p on p.cadpro = i.cadpro inner join cadpro_status st on "
             "st.numlic = i.numlic and st.sessao = "
          << UltimaSessaoLicitacao()
          << " left join cadlotelic lt on lt.numlic = i.numlic and lt.lotelic = i.lotelic left join cadunimedida "
             "um on um.sigla = p.unid1 where "
          << FiltroLicitacao(ctx, conjunto) << " and " << condicao;
    };
    // The status row stands for the whole process here, and the join pairs it with each of its
    // items. Three items without a lote priced 10, 20 and 30 give three rows of 60, which the
    // union merges into one when their quotation dates agree.
    ramo("'GLOBAL'",
         "coalesce(nullif(trim(i.lotelic), ''), '1') as nroLote, coalesce(lt.descr, 'Proposta para todos os "
         "itens') as dscItem, (select sum(x.vamed1) from cadprolic x where x.numlic = i.numlic) as "
         "vlCotPrecosUnitario, cast(1 as numeric(15, 4)) as quantidade, '01' as unidade",
         "upper(coalesce(c.discr7, '')) like '%GLOBAL%' and (st.item is null or st.item = -1) and "
         "coalesce(trim(st.lotelic), '') = ''");
    q << " union ";
    // The last condition pairs a status row only with items of its own lote, and the price sums
    // that lote alone. Without it the items of other lotes would appear under the wrong status
    // row.
    ramo("'LOTE'",
         "i.lotelic as nroLote, lt.descr as dscItem, (select sum(x.vamed1) from cadprolic x where x.numlic = "
         "i.numlic and x.lotelic = i.lotelic) as vlCotPrecosUnitario, cast(1 as numeric(15, 4)) as quantidade, '01' "
         "as unidade",
         "upper(coalesce(c.discr7, '')) like '%GLOBAL%' and (st.item is null or st.item = -1) and "
         "coalesce(trim(st.lotelic), '') <> '' and st.lotelic = i.lotelic");
    q << " union ";
    // Here price and quantity are the item's own. An item without a lote takes its status number
    // as lote, so itemp 7 gives nroLote "7"; the cast keeps the column textual as in the other
    // branches.
    ramo("'ITEM'",
         "coalesce(nullif(trim(i.lotelic), ''), cast(st.itemp as varchar(10))) as nroLote, coalesce(lt.descr, "
         "trim(coalesce(p.disc1, '') || ' ' || coalesce(p.unid1, ''))) as dscItem, i.vamed1 as vlCotPrecosUnitario, "
         "i.quan1 as quantidade, coalesce(um.tcemt_cod, '01') as unidade",
         "upper(coalesce(c.discr7, '')) not like '%GLOBAL%' and st.item is not null and st.item <> -1 and st.item = "
         "i.item");
    return q;
}

Consulta PrecosFinaisLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto, bool soVencedores) {
    Consulta q;
    const auto ramo = [&](LiteralSql tag, LiteralSql colunas, LiteralSql condicao) {
        q << "select " << tag << " as ramo, c.numlic, f.ult_sessao as sessao, f.codif, f.subem, "
          << ColunasChaveLicitacao() << ", " << ColunasDocumento(QStringLiteral("d"))
          << ", d.nome as nomeRazaoSocial, d.inest as nroInscricaoEstadual, d.uf as ufInscricaoEstadual, "
          << colunas
          << ", st.itemp as nroItem, coalesce(f.vaunf, 0) as vlUnitario, coalesce(f.percf, 0) as percDesconto, "
             "abs(cast(coalesce(f.percf, 0) as integer)) as percDescontoInteiro, c.dtenv as dtEnv, c.dthom as "
             "dtHomologacao, c.dtadj as dtAdjudicacao, coalesce(c.registropreco, 'N') as registroPreco from "
             "cadpro_final f inner join cadpro_proposta pr on pr.numlic = f.numlic and pr.sessao = f.ult_sessao and "
             "pr.codif = f.codif and pr.itemp = f.itemp inner join cadpro_status st on st.numlic = f.numlic and "
             "st.sessao = f.ult_sessao and st.itemp = f.itemp"
          << JuncaoLicitacao("f.numlic")
          << " inner join prolics pl on pl.numlic = f.numlic and pl.sessao = f.ult_sessao "
             "and pl.codif = f.codif inner join desfor d on d.codif = f.codif left join cadprolic i on i.numlic = "
             "st.numlic and i.item = st.item left join cadest p on p.cadpro = i.cadpro left join cadunimedida um on "
             "um.sigla = p.unid1 left join cadlotelic lt on lt.numlic = i.numlic and lt.lotelic = i.lotelic left "
             "join cadlotelic ls on ls.numlic = st.numlic and ls.lotelic = st.lotelic where "
          << FiltroLicitacao(ctx, conjunto) << " and " << condicao;
        // Added inside the lambda so that each branch gets the test. Appended after the last union
        // it would restrict the ITEM branch alone.
        if (soVencedores)
            q << " and f.subem = 1";
    };
    // A null st.item matches no row of the left-joined cadprolic, so lote and description fall
    // back to '1' and the default text.
    ramo("'GLOBAL'",
         "coalesce(nullif(trim(i.lotelic), ''), '1') as nroLote, coalesce(lt.descr, 'Proposta para todos os "
         "itens') as dscItem, cast(1 as numeric(15, 4)) as quantidade, '01' as unidade",
         "upper(coalesce(c.discr7, '')) like '%GLOBAL%' and (st.item is null or st.item = -1) and "
         "coalesce(trim(st.lotelic), '') = ''");
    q << " union ";
    // Lote and description come from the status row through ls, because the item-based alias lt
    // stays empty when st.item is null.
    ramo("'LOTE'",
         "st.lotelic as nroLote, ls.descr as dscItem, cast(1 as numeric(15, 4)) as quantidade, '01' as unidade",
         "upper(coalesce(c.discr7, '')) like '%GLOBAL%' and (st.item is null or st.item = -1) and "
         "coalesce(trim(st.lotelic), '') <> ''");
    q << " union ";
    // A status row whose item has no cadprolic row is still kept by the left joins, with unit '01'
    // and its own itemp as lote.
    ramo("'ITEM'",
         "coalesce(nullif(trim(i.lotelic), ''), cast(st.itemp as varchar(10))) as nroLote, p.disc1 as dscItem, "
         "pr.quan1 as quantidade, coalesce(um.tcemt_cod, '01') as unidade",
         "upper(coalesce(c.discr7, '')) not like '%GLOBAL%' and st.item is not null and st.item <> -1");
    return q;
}

// respfaselic is joined by process alone and nothing removes duplicates, so a person entered for
// several phases gives several rows. The phase number is taken with "first 1", which keeps the
// scalar subquery to a single value.
Consulta ResponsaveisFaseLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto) {
    Consulta q("select ");
    q << ColunasChaveLicitacao()
      << ", c.numlic, (select first 1 pn.numero from pega_numero(substring(r.nome_fase from 1 for 2)) pn) as "
         "numeroFase, d.insmf as cpf, d.nome, d.cargo, d.endereco as logradouro, d.bairro as setor, d.cepci as "
         "cidade, d.uf, d.cep, d.telef as telefone, d.email from "
      << TabelasLicitacao()
      << " inner join respfaselic r on r.numlic = c.numlic inner join desfor d on d.codif = r.codif where "
      << FiltroLicitacao(ctx, conjunto) << " and trim(d.codtip) = '02' order by c.numlic, r.nome_fase, r.codif";
    return q;
}

Consulta DotacoesLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto) {
    // The numbers in the group by count the columns of this outer select: 1 to 13 are all those
    // before the sum. A column added or moved here needs both lists renumbered. Two allocations of
    // 100.00 and 50.00 with equal classification become one row of 150.00.
    Consulta q("select codOrgao, codUnidade, exercicioLicitacao, nroProcessoLicitatorio, codFuncao, codSubfuncao, "
               "codPrograma, naturezaAcao, nroProjAtiv, elementoDespesa, subElemento, codFonteRecurso, tipoProcesso, "
               "sum(valor) as vlRecurso from (select ");
    // projativ is split by position: "2015" gives naturezaAcao "2" and nroProjAtiv "015". The
    // concatenated parts are coalesced because one null would make the whole code null. The
    // allocation's own vingrupo wins over that of desdis unless it is blank.
    q << ColunasChaveLicitacao() << ", " << TipoProcessoDispensa()
      << ", dd.funcao as codFuncao, dd.subfuncao as codSubfuncao, dd.programa as codPrograma, substring(dd.projativ "
         "from 1 for 1) as naturezaAcao, substring(dd.projativ from 2 for 3) as nroProjAtiv, coalesce(dd.categoria, "
         "'') || coalesce(dd.grupo, '') || coalesce(dd.modalidade, '') || coalesce(f.elemento, '') as "
         "elementoDespesa, f.desdobro as subElemento, coalesce(dd.fongrupo, '') || coalesce(dd.foncodigo, '') || "
         "coalesce(nullif(trim(f.vingrupo), ''), dd.vingrupo, '') as codFonteRecurso, f.valor from "
         "cadprolic_detalhe pd"
      << JuncaoLicitacao("pd.numlic")
      << " inner join icadorc io on io.id_cadorc = pd.id_cadorc and io.item = pd.itemorc "
         "inner join icadorc_fic f on f.id_cadorc = io.id_cadorc and f.item = io.item inner join desdis dd on "
         "dd.ficha = f.ficha where "
      << FiltroLicitacao(ctx, conjunto)
      << ") x group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 order by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12";
    return q;
}

// ---- certificates ----

namespace {
// The separator keeps different keys apart: process 1, session 23 gives "1|23", whereas process
// 12, session 3 gives "12|3". Storing and looking up both go through this function, so they agree
// on the format.
QString chaveCertidao(const db::Value& numlic, const db::Value& sessao, const db::Value& codif) {
    return db::valueToText(numlic) + QLatin1Char('|') + db::valueToText(sessao) + QLatin1Char('|') +
           db::valueToText(codif);
}
}  // namespace

CertidoesLicitacao::CertidoesLicitacao(TDmArqs_2019& gerador, ConjuntoLicitacao conjunto) {
    Consulta q("select fl.numlic, fl.sessao, fl.codif, r.desccertidao, r.docnumcrc, r.dataemicrc, r.datafim from "
               "desforcrc_lic fl inner join desforcrc r on r.codcrc = fl.codcrc");
    q << JuncaoLicitacao("fl.numlic") << " where " << FiltroLicitacao(gerador.contexto(), conjunto)
      << " order by r.codcrc";
    const auto ds = gerador.Abrir(q);
    // The order must follow the Tipo enumeration, since the position found here is the index of
    // the kind in the stored array.
    static const QLatin1StringView palavras[] = {QLatin1StringView("INSS"), QLatin1StringView("FGTS"),
                                                 QLatin1StringView("NEGATIVA")};
    for (const auto& linha : Linhas{ds}) {
        // Creates the entry even when no word matches afterwards, so the presence of a key does
        // not prove that a certificate exists.
        auto& kinds = m_certidoes[chaveCertidao(linha[0], linha[1], linha[2])];
        const QString descricao = db::valueToText(linha[3]);
        for (int k = 0; k < 3; ++k) {
            // Rows arrive in codcrc order, so skipping a kind already found keeps its lowest code.
            // The word search is case-sensitive, and one description holding two of the words
            // fills both kinds.
            if (kinds[k].achada || !descricao.contains(palavras[k]))
                continue;
            kinds[k] = Certidao{linha[4], linha[5], linha[6], true};
        }
    }
}

std::vector<db::Value> CertidoesLicitacao::valores(const db::Value& numlic, const db::Value& sessao,
                                                   const db::Value& codif) const {
    // Starts with nine nulls, so an unknown bidder and a missing kind both yield nulls and the
    // vector always has the size the record fields index.
    std::vector<db::Value> r(9, db::Value(db::Null{}));
    const auto it = m_certidoes.constFind(chaveCertidao(numlic, sessao, codif));
    if (it == m_certidoes.constEnd())
        return r;
    for (int k = 0; k < 3; ++k) {
        const Certidao& c = (*it)[k];
        if (!c.achada)
            continue;
        // Kind k owns positions 3k to 3k + 2: FGTS, with k = 1, fills 3, 4 and 5.
        r[3 * k] = c.numero;
        r[3 * k + 1] = c.emissao;
        r[3 * k + 2] = c.validade;
    }
    return r;
}

bool CertidoesLicitacao::temAlguma(const db::Value& numlic, const db::Value& sessao, const db::Value& codif) const {
    const auto it = m_certidoes.constFind(chaveCertidao(numlic, sessao, codif));
    if (it == m_certidoes.constEnd())
        return false;
    // The flags have to be checked because an entry may exist with none of the three kinds found.
    for (const Certidao& c : *it)
        if (c.achada)
            return true;
    return false;
}

// ---- lote, keys ----

QString LoteLicitacao(TDmArqs_2019& gerador, const db::Value& lote) {
    const QString texto = db::valueToText(lote);
    const QString digitos = Peganumero(texto);
    // The log does not stop the record. A lote "A12345" has the digits "12345", so it is logged
    // and "2345" is written.
    if (digitos.size() > 4)
        gerador.LogLinha(QStringLiteral("G.0002"), QStringLiteral("Valor com tamanho diferente do campo do layout"),
                         QStringLiteral("E"),
                         QStringLiteral("Arquivo \"%1\", linha %2, nroLote (N 4): o lote \"%3\" tem %4 dígitos e o "
                                        "campo tem 4; foram gravados os 4 últimos.")
                             .arg(gerador.motor().arquivo())
                             .arg(gerador.motor().linha())
                             .arg(texto)
                             .arg(digitos.size()),
                         QStringLiteral("Entre no Módulo Compras e corrija o número do lote da licitação (até 4 "
                                        "dígitos)."));
    return StrZero(digitos, 4);
}

// The key takes the order of the positions, and they are not range-checked, so they must come from
// the same result as the row.
std::vector<db::Value> chaveDe(const std::vector<db::Value>& linha, const std::vector<int>& posicoes) {
    std::vector<db::Value> r;
    r.reserve(posicoes.size());
    for (int p : posicoes)
        r.push_back(linha[p]);
    return r;
}

// Keeps the order of the names. Passing the same list for a master and a detail result gives keys
// whose parts line up, even where the columns sit at different positions.
std::vector<int> posicoesDe(const db::DataSet& ds, const QStringList& colunas) {
    std::vector<int> r;
    for (const QString& c : colunas)
        r.push_back(posicaoColuna(ds, c.toLatin1().constData()));
    return r;
}

// ---- codes ----

int ModalidadeAbertura(const QString& modlic) {
    const QString m = modlic.trimmed();
    // The dispensation codes DI01, DI02 and IN01 match none of these tests and end in 0.
    if (m == u"CCO2" || m == u"CCO5")
        return 1;
    if (m == u"TOM3" || m == u"TOM6")
        return 2;
    if (m == u"CON4" || m == u"CON7")
        return 3;
    if (m == u"CS01")
        return 4;
    if (m == u"PP01")
        return 5;
    if (m == u"PE01")
        return 6;
    if (m == u"LEIL")
        return 7;
    return 0;
}

int TipoLicitacao(const QString& criterio) {
    // The text is looked up untrimmed, so a trailing blank or different capitals give 0.
    static const QHash<QString, int> tipos = {
        {QStringLiteral("Menor Preco Unitario"), 1}, {QStringLiteral("Menor Preco Global"), 1},
        {QStringLiteral("Melhor Tecnica"), 2},       {QStringLiteral("Melhor Tecnica Global"), 2},
        {QStringLiteral("Tecnica e Preco"), 3},      {QStringLiteral("Tecnica e Preco Global"), 3},
        {QStringLiteral("Maior Desconto"), 4},       {QStringLiteral("Maior Desconto Global"), 4},
        {QStringLiteral("Menor Acrescimo"), 4},      {QStringLiteral("Menor Acrescimo Global"), 4},
        {QStringLiteral("Maior Preco Unitario"), 4}, {QStringLiteral("Maior Preco Global"), 4}};
    return tipos.value(criterio, 0);
}

int RegimeExecucao(const QString& tipoExecucao) {
    // The keys carry accents and are compared as they stand, without trimming: "Execucao Direta"
    // gives 0.
    static const QHash<QString, int> regimes = {{QStringLiteral("Empreitada por Preço Global"), 1},
                                                {QStringLiteral("Empreitada por Preço Unitário"), 2},
                                                {QStringLiteral("Empreitada Integral"), 3},
                                                {QStringLiteral("Tarefa"), 4},
                                                {QStringLiteral("Execução Direta"), 5}};
    return regimes.value(tipoExecucao, 0);
}

int AtribuicaoMembro(const QString& cargo) {
    static const QHash<QString, int> atribuicoes = {{QStringLiteral("Leiloeiro"), 1},
                                                    {QStringLiteral("Membro"), 2},
                                                    {QStringLiteral("Presidente"), 3},
                                                    {QStringLiteral("Secretario"), 4},
                                                    {QStringLiteral("Servidor Designado"), 5},
                                                    {QStringLiteral("Pregoeiro"), 6}};
    // An empty or unknown role gets 2, the same code as "Membro", so the result does not tell the
    // two apart.
    return atribuicoes.value(cargo.trimmed(), 2);
}

int NaturezaCargoMembro(const QString& tipo) {
    static const QHash<QString, int> naturezas = {{QStringLiteral("Servidor Efetivo"), 1},
                                                  {QStringLiteral("Emprego Temporário"), 2},
                                                  {QStringLiteral("Cargo Comissão"), 3},
                                                  {QStringLiteral("Agente Político"), 5}};
    // Code 4 has no text in the table and is not returned; an empty or unlisted kind gives 6.
    return naturezas.value(tipo.trimmed(), 6);
}

int TipoParecer(const QString& parecer) {
    const QString p = parecer.trimmed();
    // "T" needs no test of its own because it shares the default of 1 with blank and unlisted
    // values. The comparison is case-sensitive, so "j" also gives 1.
    if (p == u"E")
        return 2;
    if (p == u"J")
        return 3;
    if (p == u"O")
        return 4;
    return 1;
}

}  // namespace quarv::gen
