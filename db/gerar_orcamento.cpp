// Programmes, actions and the budget: dotations of the exercise (DESDIS),
// the budget law's appropriations (DESORC), the multi-year plan's actions and
// laws, the guidelines law's goals and projection, the budget parameters.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include <map>
#include <tuple>

namespace quarv::demodb {

namespace {

// Template for one programme. Most fields go to TABPROGRAMA, but indicador is written elsewhere:
// it becomes the description of the programme's first goal in PPA_METAS.
struct ModeloPrograma {
    const char* programa;
    const char* nome;
    const char* tipo;  // 'P' finalistic, 'A' administrative support
    const char* objetivo;
    const char* publico;
    const char* indicador;
};

// The position in this list decides CODPROG, starting at 1, so inserting a row in the middle
// renumbers the programmes after it and their goals. The four-digit code is text, and its leading
// zeros are part of it.
const ModeloPrograma kProgramas[] = {
    {"0001", "Processo Legislativo", "A", "Exercer a função legislativa e fiscalizadora do município.",
     "Cidadãos do município", "Proposições apreciadas por sessão"},
    {"0002", "Gestão Administrativa e Financeira", "A",
     "Manter a estrutura administrativa e a gestão fiscal e financeira do município.", "Servidores e contribuintes",
     "Índice de execução orçamentária"},
    {"0003", "Educação Básica de Qualidade", "P",
     "Ampliar o acesso e a qualidade do ensino fundamental e da educação infantil.", "Alunos da rede municipal",
     "Taxa de aprovação no ensino fundamental"},
    {"0004", "Saúde para Todos", "P", "Garantir atenção básica à saúde com qualidade e humanização.",
     "População usuária do SUS", "Cobertura da atenção básica"},
    {"0005", "Cidade Melhor - Infraestrutura Urbana", "P",
     "Pavimentar, drenar e conservar as vias e os espaços públicos urbanos.", "Moradores da zona urbana",
     "Quilômetros de vias pavimentadas"},
    {"0006", "Desenvolvimento Rural Sustentável", "P",
     "Apoiar a produção rural e a conservação do cerrado e das nascentes.", "Produtores rurais",
     "Famílias atendidas pela assistência técnica"},
    {"0007", "Previdência do Servidor Municipal", "P",
     "Assegurar o pagamento dos benefícios previdenciários dos servidores efetivos.", "Servidores efetivos e beneficiários",
     "Índice de cobertura previdenciária"},
    {"0008", "Valorização da Educação Básica - FUNDEB", "P",
     "Remunerar e valorizar os profissionais do magistério da educação básica.", "Profissionais do magistério",
     "Professores com piso salarial"},
    {"0009", "Assistência Social", "P", "Proteger as famílias em situação de vulnerabilidade social.",
     "Famílias em vulnerabilidade", "Famílias acompanhadas"},
};

// Chooses the three-digit funding source of a dotation. The caller splits the result, the first
// digit going to FONGRUPO and the rest to FONCODIGO, so "114" is stored as "1" and "14".
QString fonteDa(const Unidade& u, const ModeloElemento& e)
{
    // The entity tests come before the function test, so a unit of entity 3, 4 or 5 keeps its
    // entity's source even when its function is 12.
    if (u.empresa == 3)
        return QStringLiteral("114");
    if (u.empresa == 4)
        return QStringLiteral("118");
    if (u.empresa == 5)
        return QStringLiteral("103");
    if (u.funcao == u"12")
        return QStringLiteral("101");
    Q_UNUSED(e);
    return QStringLiteral("100");
}

// Agreements that pay for part of the capital expense and school programmes.
QString detalheDa(const Unidade& u, const ModeloElemento& e, int i)
{
    // Category 4 marks capital expense here, the same test that later sends a dotation to the
    // unit's project instead of its activity.
    const bool capital = QString::fromLatin1(e.categoria) == u"4";
    if (u.funcao == u"15" && capital)
        return QStringLiteral("501");
    // i is the position of the dotation within its unit. Positions 2, 5, 8 and 11 qualify: the odd
    // ones (5, 11) take 500 and the even ones (2, 8) take 502.
    if (u.funcao == u"12" && u.empresa == 1 && i % 3 == 2)
        return i % 2 ? QStringLiteral("500") : QStringLiteral("502");
    if (u.empresa == 3 && capital)
        return QStringLiteral("510");
    // "0" stands for a dotation without an agreement, the same value the amounts payable receive
    // in inserirDotacoes.
    return QStringLiteral("0");
}

// Walks kProgramas twice, first for the programmes and then for their goals. Both walks number
// from 1 in list order, which is how a goal finds its CODPROG without a lookup.
void inserirProgramas(Contexto& ctx)
{
    Insercao prog(ctx.banco(), QStringLiteral("TABPROGRAMA"),
                  {QStringLiteral("PROGRAMA"), QStringLiteral("NOME"), QStringLiteral("OBJETIVO"), QStringLiteral("TIPO"),
                   QStringLiteral("PUBLICO")});
    Insercao ppaProg(ctx.banco(), QStringLiteral("PPA_PROGRAMA"), {QStringLiteral("CODPROG"), QStringLiteral("PROGRAMA")});
    int codprog = 0;
    for (const ModeloPrograma& p : kProgramas) {
        prog.inserir({db::val(p.programa), db::val(QString::fromUtf8(p.nome)), db::val(QString::fromUtf8(p.objetivo)),
                      db::val(p.tipo), db::val(QString::fromUtf8(p.publico))});
        // The pre-increment makes the first CODPROG 1. The goals below repeat this numbering and
        // must stay in step with it.
        ppaProg.inserir({db::val(++codprog), db::val(p.programa)});
    }
    prog.concluir();
    ppaProg.concluir();

    // The goals after their programmes are committed (foreign key).
    Insercao metas(ctx.banco(), QStringLiteral("PPA_METAS"),
                   {QStringLiteral("CODMETA"), QStringLiteral("CODPROG"), QStringLiteral("DESCRICAO")});
    // Restarting the counter makes the second walk reproduce the same codes. Programme n gets
    // goals 2n-1 and 2n, so programme 3 owns goals 5 and 6.
    codprog = 0;
    int codmeta = 0;
    for (const ModeloPrograma& p : kProgramas) {
        ++codprog;
        metas.inserir({db::val(++codmeta), db::val(codprog), db::val(QString::fromUtf8(p.indicador))});
        metas.inserir({db::val(++codmeta), db::val(codprog),
                       db::val(QStringLiteral("Execução física das ações do programa"))});
    }
    metas.concluir();
}

// Builds each dotation twice over: as a row in the tables and as an entry in cad.dotacoes, from
// which inserirAcoes later sums the plan's amounts. The first loop makes the budget sheets, the
// second the amounts payable, and both draw from one ficha counter, so sheet numbers are unique
// across the two.
void inserirDotacoes(Contexto& ctx, Aleatorio& a)
{
    Cadastro& cad = ctx.cadastro();
    const auto& elementos = elementosModelo();
    Insercao proj(ctx.banco(), QStringLiteral("TABPROJATIV"),
                  {QStringLiteral("PROJATIV"), QStringLiteral("NOME"), QStringLiteral("INDICADOR"),
                   QStringLiteral("CODCADUNIMEDIDA")});
    // The sixteen leading columns shared by DESDIS and DESORC. Values are matched by position, so
    // this order must agree with comuns below and with the list written out for the amounts
    // payable.
    const QStringList colunas = {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("PODER"),
                                 QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"), QStringLiteral("CODLO"),
                                 QStringLiteral("PROGRAMA"), QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
                                 QStringLiteral("PROJATIV"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                                 QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO"), QStringLiteral("FONGRUPO"),
                                 QStringLiteral("FONCODIGO")};
    Insercao desdis(ctx.banco(), QStringLiteral("DESDIS"),
                    colunas + QStringList{QStringLiteral("CATEC"), QStringLiteral("VINGRUPO"), QStringLiteral("BALCO"),
                                          QStringLiteral("EXTRA"), QStringLiteral("DOTAC"), QStringLiteral("CREDITO")});
    Insercao desorc(ctx.banco(), QStringLiteral("DESORC"), colunas + QStringList{QStringLiteral("DOTAC")});

    // Raised before each use, so sheets start at 1 and the amounts payable continue after the last
    // budget sheet.
    int ficha = 0;
    // The volume setting scales the number of sheets per unit. When it exceeds the number of model
    // elements, the modulo in the inner loop goes round the list again.
    const int porUnidade = ctx.volume(int(elementos.size()));
    for (int ui = 0; ui < int(cad.unidades.size()); ++ui) {
        const Unidade& u = cad.unidades[std::size_t(ui)];
        // Entities without a budget are skipped, but ui still advances, so the project and
        // activity codes of the remaining units depend on their place in the registry alone.
        if (!cad.entidade(u.empresa).temOrcamento)
            continue;
        // One activity and one project per unit.
        const QString atividade = QStringLiteral("2%1").arg(ui * 10 + 1, 3, 10, QChar(u'0'));
        // The leading digit tells a project (1) from an activity (2), and the other three come
        // from the unit index: index 0 gives 1001, index 3 gives 1031. From index 100 on, the
        // number outgrows its three digits and the code gets a fifth character.
        const QString projeto = QStringLiteral("1%1").arg(ui * 10 + 1, 3, 10, QChar(u'0'));
        // Only the first letter keeps its case, the rest is lowered. inserirAcoes builds its names
        // by the same rule, so the two must change together.
        const QString nomeUnidade = u.nome.left(1) + u.nome.mid(1).toLower();
        proj.inserir({db::val(atividade), db::val(QStringLiteral("Manutenção - ") + nomeUnidade),
                      db::val(QStringLiteral("Unidade mantida em funcionamento")), db::val(1)});
        proj.inserir({db::val(projeto), db::val(QStringLiteral("Investimentos - ") + nomeUnidade),
                      db::val(QStringLiteral("Obra ou equipamento entregue")), db::val(2)});
        for (int i = 0; i < porUnidade; ++i) {
            const ModeloElemento& e = elementos[std::size_t(i) % elementos.size()];
            Dotacao d;
            d.ficha = ++ficha;
            d.empresa = u.empresa;
            // Holds the index into cad.unidades, not the unit's own code, which is read from u
            // when the row is written.
            d.unidade = ui;
            d.programa = u.programa;
            d.funcao = u.funcao;
            d.subfuncao = u.subfuncao;
            d.categoria = QString::fromLatin1(e.categoria);
            d.grupo = QString::fromLatin1(e.grupo);
            d.modalidade = QString::fromLatin1(e.modalidade);
            d.elemento = QString::fromLatin1(e.elemento);
            // Capital expense is charged to the unit's project and everything else to its
            // activity. This choice also decides which action of the plan the amount is added to.
            d.projativ = d.categoria == u"4" ? projeto : atividade;
            const QString fonte = fonteDa(u, e);
            d.fongrupo = fonte.left(1);
            d.foncodigo = fonte.mid(1);
            d.vingrupo = detalheDa(u, e, i);
            // The model's limits are in thousands. Going to scale 0 and back to scale 2 leaves a
            // whole amount with zero cents.
            d.dotac = a.valor(e.minMil * 1000, e.maxMil * 1000).rescaled(0).rescaled(2);
            // The registry entry must be added here as well as in the table, since inserirAcoes
            // reads cad.dotacoes and never queries DESDIS.
            cad.dotacoes.push_back(d);
            const db::Params comuns = {db::val(d.ficha), db::val(d.empresa), db::val(u.poder), db::val(u.orgao),
                                       db::val(u.unidade), db::val(u.codlo), db::val(d.programa), db::val(d.funcao),
                                       db::val(d.subfuncao), db::val(d.projativ), db::val(d.categoria),
                                       db::val(d.grupo), db::val(d.modalidade), db::val(d.elemento),
                                       db::val(d.fongrupo), db::val(d.foncodigo)};
            // Copied because the same sixteen values also open the DESORC row. The six values
            // appended next follow the column order CATEC, VINGRUPO, BALCO, EXTRA, DOTAC, CREDITO.
            db::Params p = comuns;
            p.insert(p.end(), {db::val(d.catec()), db::val(d.vingrupo), db::val(conta::DotacaoInicial), db::val("N"),
                               db::val(d.dotac), centavos(0)});
            desdis.inserir(p);
            // DESORC receives the same amount as DESDIS, so the law's appropriation and the
            // initial dotation agree sheet by sheet.
            db::Params o = comuns;
            o.push_back(db::val(d.dotac));
            desorc.inserir(o);
        }
    }
    // Amounts payable of the earlier exercise, kept as dotations of their own.
    for (int ui = 0; ui < int(cad.unidades.size()); ++ui) {
        const Unidade& u = cad.unidades[std::size_t(ui)];
        // A unit passes if it has function 12 in entity 1, function 15 in whichever entity, or
        // belongs to entity 3. The others have no amounts payable.
        if (!(u.funcao == u"12" && u.empresa == 1) && !(u.funcao == u"15") && u.empresa != 3)
            continue;
        for (int i = 0; i < ctx.volume(2); ++i) {
            // Alternates between model elements 2 and 3, so the model list must hold at least four
            // entries and keep these two in place.
            const ModeloElemento& e = elementos[2 + std::size_t(i) % 2];  // consumption, services
            Dotacao d;
            d.ficha = ++ficha;
            d.empresa = u.empresa;
            d.unidade = ui;
            d.programa = u.programa;
            d.funcao = u.funcao;
            d.subfuncao = u.subfuncao;
            // Same formula as the activity code in the first loop. It points to the TABPROJATIV
            // row already made there, so no new one is inserted, and a change to one formula must
            // be made in both.
            d.projativ = QStringLiteral("2%1").arg(ui * 10 + 1, 3, 10, QChar(u'0'));
            d.categoria = QString::fromLatin1(e.categoria);
            d.grupo = QString::fromLatin1(e.grupo);
            d.modalidade = QString::fromLatin1(e.modalidade);
            d.elemento = QString::fromLatin1(e.elemento);
            const QString fonte = fonteDa(u, e);
            d.fongrupo = fonte.left(1);
            d.foncodigo = fonte.mid(1);
            d.vingrupo = QStringLiteral("0");
            // Keeps the sheet out of the sums in inserirAcoes. Its dotation is zero, and it is
            // written to DESDIS but not to DESORC, since the year's budget law does not grant it.
            d.restos = true;
            d.dotac = db::Decimal(0, 2);
            cad.dotacoes.push_back(d);
            desdis.inserir({db::val(d.ficha), db::val(d.empresa), db::val(u.poder), db::val(u.orgao),
                            db::val(u.unidade), db::val(u.codlo), db::val(d.programa), db::val(d.funcao),
                            db::val(d.subfuncao), db::val(d.projativ), db::val(d.categoria), db::val(d.grupo),
                            db::val(d.modalidade), db::val(d.elemento), db::val(d.fongrupo), db::val(d.foncodigo),
                            db::val(d.catec()), db::val(d.vingrupo), db::val(conta::RestosAPagar), db::val("S"),
                            db::val(d.dotac), centavos(0)});
        }
    }
    // The projects and activities are finished first, then the two tables whose rows carry their
    // codes.
    proj.concluir();
    desdis.concluir();
    desorc.concluir();
}

// Derives the plan's actions from the dotations in the registry, so it must run after
// inserirDotacoes. On an empty registry it would insert nothing.
void inserirAcoes(Contexto& ctx, Aleatorio& a)
{
    const Cadastro& cad = ctx.cadastro();
    // One action per unit, programme and project/activity, with the year's
    // amount equal to its dotations.
    using Chave = std::tuple<int, QString, QString>;  // unit, programme, project/activity
    // The ordered map matters: it sorts by unit index, programme and project, which makes both
    // CODACAO and the sequence of random goals repeatable.
    std::map<Chave, std::int64_t> acoes;              // -> cents of the exercise
    // A key seen for the first time starts at zero, so the sums need no setup. Working in integer
    // cents keeps them exact.
    for (const Dotacao& d : cad.dotacoes)
        if (!d.restos)
            acoes[{d.unidade, d.programa, d.projativ}] += d.dotac.rescaled(2).units();

    Insercao ins(ctx.banco(), QStringLiteral("PPA_ACOES"),
                 {QStringLiteral("CODACAO"), QStringLiteral("EMPRESA"), QStringLiteral("PODER"), QStringLiteral("ORGAO"),
                  QStringLiteral("UNIDADE"), QStringLiteral("PROGRAMA"), QStringLiteral("FUNCAO"),
                  QStringLiteral("SUBFUNCAO"), QStringLiteral("PROJATIV"), QStringLiteral("ESFERA"),
                  QStringLiteral("NOMEPROJATIV"), QStringLiteral("META1"), QStringLiteral("META2"),
                  QStringLiteral("META3"), QStringLiteral("META4"), QStringLiteral("ANO1"), QStringLiteral("ANO2"),
                  QStringLiteral("ANO3"), QStringLiteral("ANO4")});
    int codacao = 0;
    // ANO2 is therefore the exercise itself, in agreement with the plan law in inserirLeis, which
    // runs from the year before the exercise to two years after it.
    const int anoNoPlano = 2;  // the plan runs from the year before the exercise
    for (const auto& [chave, centavosAno] : acoes) {
        const Unidade& u = cad.unidades[std::size_t(std::get<0>(chave))];
        const QString& projativ = std::get<2>(chave);
        // Functions 08, 09 and 10 give ESFERA 20, the others 10.
        const bool seguridade = u.funcao == u"10" || u.funcao == u"09" || u.funcao == u"08";
        // The leading digit set in inserirDotacoes is what separates activities from projects
        // here.
        const QString nome = (projativ.startsWith(u'2') ? QStringLiteral("Manutenção - ") : QStringLiteral("Investimentos - ")) +
                             u.nome.left(1) + u.nome.mid(1).toLower();
        db::Params p = {db::val(++codacao), db::val(u.empresa), db::val(u.poder), db::val(u.orgao), db::val(u.unidade),
                        db::val(std::get<1>(chave)), db::val(u.funcao), db::val(u.subfuncao), db::val(projativ),
                        db::val(seguridade ? 20 : 10), db::val(nome)};
        for (int ano = 1; ano <= 4; ++ano)
            p.push_back(centavos(a.entre(1, 50) * 100));
        // The amounts are appended after the four goals, as the column list puts META1 to META4
        // before ANO1 to ANO4. Swapping the two loops would exchange goals and money without an
        // error in this code.
        for (int ano = 1; ano <= 4; ++ano) {
            // Other years of the plan: the exercise's amount corrected by 4% a year.
            std::int64_t v = centavosAno;
            // At most one of these two loops runs. From 1000000 cents in the exercise, ANO3
            // becomes 1040000 and ANO4 1081600, while ANO1 is divided back to 961538. Division
            // truncates at each step, and ANO2 passes through unchanged.
            for (int k = anoNoPlano; k < ano; ++k)
                v = v * 104 / 100;
            for (int k = ano; k < anoNoPlano; ++k)
                v = v * 100 / 104;
            p.push_back(centavos(v));
        }
        ins.inserir(p);
    }
    ins.concluir();
}

// Writes the laws, the fiscal goals, the pension projection and the budget parameters. Dates are
// relative to the exercise, while law numbers are fixed. Its draws continue the generator already
// used by the dotations and actions, so an extra draw in those steps changes the figures here.
void inserirLeis(Contexto& ctx, Aleatorio& a)
{
    const int ano = ctx.ano();
    const QString veiculo = QStringLiteral("Diário Oficial do Município de ") + ctx.cadastro().municipio;
    Insercao leis(ctx.banco(), QStringLiteral("PPA_CADASTRO"),
                  {QStringLiteral("CODIGO"), QStringLiteral("MODULO"), QStringLiteral("TIPO_LANC"), QStringLiteral("LEI"),
                   QStringLiteral("DTLEI"), QStringLiteral("TIPOPUB"), QStringLiteral("VEICPUBL"), QStringLiteral("DTPUBL"),
                   QStringLiteral("ANOINI"), QStringLiteral("ANOFIM"), QStringLiteral("DTINIALT"), QStringLiteral("DESCRICAO")});
    // For an exercise of 2020 this gives a law of December 2018 covering 2019 to 2022, the same
    // four years as ANO1 to ANO4 in the actions.
    leis.inserir({db::val(1), db::val("PPA"), db::val("NV"), db::val("987"), db::val(QDate(ano - 2, 12, 15)), db::val("2"),
                  db::val(veiculo), db::val(QDate(ano - 2, 12, 18)), db::val(QString::number(ano - 1)),
                  db::val(QString::number(ano + 2)), nulo(),
                  db::val(QStringLiteral("Plano Plurianual %1-%2").arg(ano - 1).arg(ano + 2))});
    // An alteration has a start date of its own in DTINIALT and leaves the first and last years
    // null, the reverse of the plan law above.
    leis.inserir({db::val(2), db::val("ALT"), db::val("AL"), db::val("1021"), db::val(QDate(ano - 1, 6, 10)), db::val("2"),
                  db::val(veiculo), db::val(QDate(ano - 1, 6, 12)), nulo(), nulo(), db::val(QDate(ano - 1, 7, 1)),
                  db::val(QStringLiteral("Revisão do Plano Plurianual"))});
    leis.inserir({db::val(3), db::val("LDO"), db::val("NV"), db::val("1035"), db::val(QDate(ano - 1, 7, 12)), db::val("2"),
                  db::val(veiculo), db::val(QDate(ano - 1, 7, 15)), nulo(), nulo(), nulo(),
                  db::val(QStringLiteral("Lei de Diretrizes Orçamentárias %1").arg(ano))});
    leis.concluir();

    Insercao metas(ctx.banco(), QStringLiteral("LDO_META"),
                   {QStringLiteral("COD"), QStringLiteral("DESCRICAO"), QStringLiteral("VCRRA")});
    // Limits are in thousands and must be given lowest first, also when negative: goal 6 is drawn
    // between -600000 and -100000. The eight values are drawn independently, so the results are
    // not the difference of the revenue and expense goals.
    const struct {
        int cod;
        const char* nome;
        std::int64_t minMil, maxMil;
    } kMetas[] = {{1, "Receita Total", 28000, 34000},          {2, "Receitas Primárias", 27000, 33000},
                  {3, "Despesa Total", 28000, 34000},          {4, "Despesas Primárias", 27000, 33000},
                  {5, "Resultado Primário", 100, 900},         {6, "Resultado Nominal", -600, -100},
                  {7, "Dívida Pública Consolidada", 2000, 4000}, {8, "Dívida Consolidada Líquida", 1000, 2500}};
    for (const auto& m : kMetas)
        metas.inserir({db::val(m.cod), db::val(QString::fromUtf8(m.nome)), db::val(a.valor(m.minMil * 1000, m.maxMil * 1000))});
    metas.concluir();

    // Actuarial projection of the pension scheme for 35 years.
    Insercao proj(ctx.banco(), QStringLiteral("LDO_PROJECAO"),
                  {QStringLiteral("EXER"), QStringLiteral("REPRE"), QStringLiteral("DEPRE"), QStringLiteral("RSPRE")});
    // Revenue is drawn before expense, and both are kept in cents.
    std::int64_t receita = a.entre(1800000, 2200000) * 100, despesa = a.entre(900000, 1200000) * 100;
    // Revenue grows 3% and expense 7% a year, so the result ends up negative: starting from
    // 2000000.00 and 1000000.00, expense passes revenue in the row for i = 19. Growth is applied
    // after the row is written, so the exercise itself shows the drawn values.
    for (int i = 0; i < 35; ++i) {
        proj.inserir({db::val(ano + i), centavos(receita), centavos(despesa), centavos(receita - despesa)});
        receita = receita * 103 / 100;
        despesa = despesa * 107 / 100;
    }
    proj.concluir();

    Insercao param(ctx.banco(), QStringLiteral("PARAMORC"),
                   {QStringLiteral("CODIGO"), QStringLiteral("LEI"), QStringLiteral("DTLEI"), QStringLiteral("PERCE"),
                    QStringLiteral("PERCOPCREDARO"), QStringLiteral("PERCOPCREDINT"), QStringLiteral("TIPOPUB_LOA"),
                    QStringLiteral("LOCAL_PUBLICACAO"), QStringLiteral("DTPUBLICACAO")});
    // centavos serves for percentages as well, taking hundredths: 2000 is 20.00, 500 is 5.00 and
    // 1000 is 10.00.
    param.inserir({db::val(1), db::val("1050"), db::val(QDate(ano - 1, 12, 14)), centavos(2000), centavos(500),
                   centavos(1000), db::val("2"), db::val(QStringLiteral("Placar da Prefeitura Municipal e ") + veiculo),
                   db::val(QDate(ano - 1, 12, 17))});
    param.concluir();
}

}  // namespace

// The order is fixed by data: actions need the dotations in the registry. One generator passes
// through the last three steps, so reordering them would also change the values drawn.
void gerarOrcamento(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("orçamento"));
    inserirProgramas(ctx);
    inserirDotacoes(ctx, a);
    inserirAcoes(ctx, a);
    inserirLeis(ctx, a);
}

}  // namespace quarv::demodb
