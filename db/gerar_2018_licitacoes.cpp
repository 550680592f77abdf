// Procurement processes of the 2018 demo homologated in March: one of each
// shape the 2018 procurement files tell apart (judged by item, by lote,
// globally; a process without a unit or an edital; price-registration
// adhesions; dispensations and inexigibilities with and without a public
// call), with their sessions, statuses, proposals, final prices, bidders,
// certificates, partners, appeals, responsible persons, committees,
// opinions, publications and budget allocations. Other exercises get none.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <QDate>
#include <QStringList>

namespace quarv::demodb {

namespace {

using db::val;

// Null of the driver's value type, for a bound column that has to stay empty in one row while
// other rows of the same statement shape fill it.
db::Value nulo() { return db::Value(db::Null{}); }

// The entity of the validation cases (the health fund).
constexpr int kEntidadeCasos = 3;
// Takes whole hundredths and binds them with two decimals, for quantities as well as money:
// dec(2550) is 25.50 and a quantity of 1000 is 10.00. The tables below keep integers for this
// reason, so a new figure must be written times one hundred.
db::Value dec(long long centesimos) { return db::Decimal(centesimos, 2); }

// Runs one insert per call, with a placeholder for each value. The values are bound by position,
// so the column list and the value list must have the same length and order; the compiler checks
// neither. Table and column names go into the statement text itself and must be literals of the
// code.
class Inserir {
public:
    // Keeps a reference and owns nothing, so the connection has to outlive the object.
    explicit Inserir(db::Connection& banco) : m_banco(banco) {}
    void operator()(const char* tabela, const char* colunas, const db::Params& valores) {
        QStringList marcas;
        // The number of marks follows the values, not the column names: three values give "?, ?,
        // ?". A forgotten value therefore shows up when the statement runs.
        for (std::size_t i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        m_banco.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(QLatin1String(tabela), QLatin1String(colunas), marcas.join(QStringLiteral(", "))),
                        valores);
    }

private:
    db::Connection& m_banco;
};

// One process as the tables below refer to it. The sessions, items, bids, opinions and links
// repeat numlic by hand, so a new process needs its rows in those lists too.
struct Processo {
    int numlic;
    // Source of two numbers: 21 becomes the process number "000021/18" and, plus 100, the
    // procurement number 121.
    int numero;
    const char* modlic;
    const char* discr7;      // judgment criterion
    const char* registro;    // REGISTROPRECO
    const char* carona;      // CARONA
    const char* chamada;     // CHAMADAPUB (nullptr: missing)
    // The other dates of the process are counted back from this day.
    int dia;                 // homologation day of March (0: April)
    const char* artigo;      // ARTIGO_INCISO
    // True writes two publications, the edital and a plain notice; false writes neither.
    bool edital;             // an edital publication
};

}  // namespace

// Fills the tables from parent to detail: registrations, processes, items, session results, then
// the papers around them. Keys are fixed numbers and the inserts are plain, with no look for rows
// already there, so the step expects a database where it has not run yet.
void gerar2018Licitacoes(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    const int ano = ctx.ano();
    // The registry needs at least one entity, and that entity at least one unit, since the first
    // of both is taken without a test.
    const Entidade& entidade = ctx.cadastro().entidades.front();
    const int empresa = entidade.empresa;
    // unidadesDa gives positions in the unit list, not unit codes, hence the second lookup through
    // at().
    const Unidade& unidade = ctx.cadastro().unidades.at(std::size_t(ctx.cadastro().unidadesDa(empresa).front()));
    const int ficha1 = ctx.cadastro().dotacoes.at(0).ficha;
    // The remainder keeps the index in range: with a single allocation 1 % 1 is 0 and both names
    // mean the same one; with two or more it is the second. An empty list already fails on the
    // line before.
    const int ficha2 = ctx.cadastro().dotacoes.at(1 % ctx.cadastro().dotacoes.size()).ficha;
    Inserir ins(ctx.banco());

    // Cost centres: one of the entity's first unit, one without a unit
    // (kept by the health fund, the entity of the validation cases, whose
    // stock file reports it).
    ins("centrocusto", "codccusto, empresa, descr, poder, orgao, unidade",
        {val(9801), val(empresa), val("COMPRAS - SECRETARIA"), val(unidade.poder), val(unidade.orgao),
         val(unidade.unidade)});
    // Leaves out the three unit columns instead of binding empty text. The items of process 8002
    // point to this centre, which is what makes it the process without a unit.
    ins("centrocusto", "codccusto, empresa, descr", {val(9802), val(kEntidadeCasos), val("SEM UNIDADE")});

    // Products and units of measure.
    ins("cadunimedida", "sigla, descricao, tcemt_cod", {val("RESMA"), val("RESMA"), val("12")});
    // No court code here, unlike RESMA, so products measured in SACO give the case of a unit of
    // measure without its equivalent.
    ins("cadunimedida", "sigla, descricao", {val("SACO"), val("SACO")});
    ins("cadest", "cadpro, disc1, unid1", {val("980.001"), val("PAPEL SULFITE A4"), val("RESMA")});
    ins("cadest", "cadpro, disc1, unid1", {val("980.002"), val("CIMENTO PORTLAND"), val("SACO")});
    ins("cadest", "cadpro, disc1, unid1", {val("980.003"), val("SERVICO DE PAVIMENTACAO"), val("M2")});

    // Suppliers, persons and the entity's own registration.
    const char* colunasDesfor =
        "codif, nome, nom_fant, codtip, insmf, estrangeiro_doc, endereco, bairro, cidade, cepci, uf, cep, inest, telef, "
        "email, cargo";
    // Registers a person or company. The trade name and the e-mail are built from codif, which
    // keeps them distinct; address, city and post are the same for everyone. A null estrangeiro
    // becomes a database null.
    auto pessoa = [&](int codif, const char* nome, const char* codtip, const char* insmf, const char* estrangeiro,
                      const char* telef) {
        ins("desfor", colunasDesfor,
            {val(codif), val(nome), val(QStringLiteral("FANTASIA %1").arg(codif)), val(codtip), val(insmf),
             estrangeiro ? val(estrangeiro) : nulo(), val("RUA DAS ACACIAS, 100"), val("CENTRO"),
             val("CIDADE DEMO"), val("CIDADE DEMO"), val("GO"), val("75900000"), val("104567890"), val(telef),
             val(QStringLiteral("contato%1@demo.go.gov.br").arg(codif)), val("DIRETOR DE COMPRAS")});
    };
    pessoa(98001, "CONSTRUTORA HORIZONTE LTDA", "01", "11.222.333/0001-81", nullptr, "(64) 3621-1000");
    pessoa(98002, "PAPELARIA CENTRAL LTDA", "01", "22.333.444/0001-90", nullptr, "(64) 3621-2000");
    // The foreign bidder: no national registration number, its document goes in estrangeiro_doc.
    // It bids in process 8002 and later gets no certificate.
    pessoa(98003, "GLOBAL TRADING INC", "03", nullptr, "P12345678", "(00) 1234-5678");
    pessoa(98010, "MARIA DAS GRACAS SOUZA", "02", "123.456.789-09", nullptr, "(00) 1234-5678");
    pessoa(98011, "JOAO PEREIRA LIMA", "02", "987.654.321-00", nullptr, "(64) 3621-3000");
    pessoa(98012, "ASSESSORIA LICITA LTDA", "01", "33.444.555/0001-00", nullptr, "(64) 3621-4000");
    pessoa(98020, "ANA PAULA SOCIA", "02", "111.222.333-96", nullptr, "(64) 3621-5000");
    // The municipality's own record. Its code is repeated in the update below, which ties the
    // entity to it, so both must change together.
    pessoa(98030, "MUNICIPIO DEMO", "01", "01.234.567/0001-00", nullptr, "(64) 3621-0000");
    ctx.banco().execute(QStringLiteral("update tabempresa set codif = 98030 where empresa = ?"), {val(empresa)});
    ins("desfor_socios", "codif, codif_socio, cargosocio", {val(98001), val(98020), val(1)});
    // A partner without cargosocio, beside the one above that has it. The same person is also
    // responsible for phases further down.
    ins("desfor_socios", "codif, codif_socio", {val(98002), val(98011)});

    const Processo processos[] = {
        // Competitive, judged by item, two sessions (the second counts).
        {8001, 21, "PP01", "Menor Preco Unitario", "N", "N", "N", 10, "", true},
        // Invitation judged by lote, without unit and without edital.
        {8002, 22, "CCO2", "Menor Preco Global", "N", "N", "N", 12, "", false},
        // Judged globally (one global status row), a lote of five digits.
        {8003, 23, "TOM3", "Tecnica e Preco Global", "N", "N", "N", 14, "", true},
        // Price-registration adhesions.
        {8004, 24, "PE01", "Menor Preco Unitario", "S", "S", "N", 16, "", true},
        {8005, 25, "CON4", "Menor Preco Global", "S", "S", "N", 18, "", true},
        // Dispensation with a public call, inexigibility without the flag, dispensation.
        {8006, 26, "DI01", "Menor Preco Unitario", "N", "N", "S", 20, "ART. 24, INCISO II", true},
        {8007, 27, "IN01", "Menor Preco Unitario", "N", "N", nullptr, 21, "", false},
        {8008, 28, "DI02", "Menor Preco Unitario", "N", "N", "N", 22, "ART. 24, INCISO I", true},
        // Homologated in April: no file of March has it.
        {8009, 29, "PP01", "Menor Preco Unitario", "N", "N", "N", 0, "", true},
    };
    // The processes whose files stop the run (no edital, a five-digit lote,
    // an unreadable validity date, an inexigibility without its details)
    // belong to the health fund, the entity of the validation cases; the
    // others to the principal entity, whose run is clean.
    const auto entidadeDo = [&](int numlic) {
        // Used for both the process and its procurement row, so the two cannot disagree on the
        // entity. A process not named here falls to the principal entity.
        return numlic == 8002 || numlic == 8003 || numlic == 8004 || numlic == 8007 ? kEntidadeCasos : empresa;
    };
    for (const Processo& p : processos) {
        // For 8001, day 10 gives homologation on 10 March, award on the 8th, session on the 7th,
        // opening on the 2nd and registration on 20 February. For 8009 the homologation is 5 April
        // but the opening still falls on 28 March, so a selection by opening date would bring it
        // into March.
        const QDate hom = p.dia ? QDate(ano, 3, p.dia) : QDate(ano, 4, 5);
        const QDate abertura = hom.addDays(-8);
        // The columns and the values run in parallel, 26 of each. Process 8002 is the works case,
        // with a term of 6 months instead of 90 days. The last four columns are filled for the
        // adhesions 8004 and 8005 alone; the validity is text, which lets 8004 carry "31/02/2019",
        // a day that does not exist.
        ins("cadlic",
            "numlic, numero, ano, empresa, proclic, comp, dthom, dtadj, dtreal, dtenv, datae, discr, discr7, discr9, "
            "obra, registropreco, carona, chamadapub, prazoex, prazoextp, artigo_inciso, modlic, discr10, "
            "proclic_orgao_carona, nome_orgao_carona_rp, dtautoriza_carona_rp",
            {val(p.numlic), val(p.numero), val(ano), val(entidadeDo(p.numlic)),
             val(QStringLiteral("%1/%2").arg(p.numero, 6, 10, QLatin1Char('0')).arg(ano % 100)), val("3"), val(hom),
             val(hom.addDays(-2)), val(hom.addDays(-3)), val(abertura), val(abertura.addDays(-10)),
             val(p.numlic == 8002 ? QStringLiteral("PAVIMENTAÇÃO & DRENAGEM DE VIAS URBANAS")
                                  : QStringLiteral("AQUISIÇÃO DE MATERIAIS - PROCESSO %1").arg(p.numero)),
             val(p.discr7), val("30 DIAS APOS A ENTREGA"), val(p.numlic == 8002 ? "S" : "N"), val(p.registro),
             val(p.carona), p.chamada ? val(p.chamada) : nulo(), val(p.numlic == 8002 ? 6 : 90),
             val(p.numlic == 8002 ? "M" : "D"), val(p.artigo), val(p.modlic),
             p.numlic == 8004 ? val("31/02/2019") : (p.numlic == 8005 ? val("30/06/2019") : nulo()),
             p.numlic == 8004 || p.numlic == 8005 ? val(p.numlic == 8004 ? "0045" : "0046") : nulo(),
             p.numlic == 8004 || p.numlic == 8005 ? val("CONSORCIO INTERMUNICIPAL DE SAUDE") : nulo(),
             p.numlic == 8004 || p.numlic == 8005 ? val(QDate(ano, 1, 15)) : nulo()});
        // Shares its key with the process (nlicitacao equals numlic) and repeats the public-call
        // flag, null for 8007 in both tables.
        ins("cadlicitacao", "nlicitacao, numlic, empresa, modlic, licitacao, chamadapub",
            {val(p.numlic), val(p.numlic), val(entidadeDo(p.numlic)), val(p.modlic), val(p.numero + 100),
             p.chamada ? val(p.chamada) : nulo()});
        // Session 1 exists for every process; later rows that name session 2 are valid for 8001
        // alone.
        ins("cadlic_sessao", "numlic, sessao", {val(p.numlic), val(1)});
        if (p.numlic == 8001)
            ins("cadlic_sessao", "numlic, sessao", {val(p.numlic), val(2)});
        if (p.edital) {
            // The edital comes 15 days before the opening and the newspaper notice one day after
            // it. Just the first is marked "S", so a reader has to filter by that flag and not
            // take any publication as the edital.
            ins("publiclic", "numlic, seq, codpubl, dtpub, tipopubl, edital",
                {val(p.numlic), val(1), val(1), val(abertura.addDays(-15)), val("DIARIO OFICIAL DO MUNICIPIO"),
                 val("S")});
            ins("publiclic", "numlic, seq, codpubl, dtpub, tipopubl, edital",
                {val(p.numlic), val(2), val(2), val(abertura.addDays(-14)), val("JORNAL REGIONAL"), val("N")});
        }
    }

    // Items: process, item, product, lote, quantity, estimated price, cost centre, execution kind.
    struct Item {
        int numlic, item;
        const char* cadpro;
        const char* lote;
        long long quantidade, preco;  // hundredths
        int centro;
    };
    // The estimates sit a little above the winning bids. Lote 1 of 8002 is 200.00 x 35.00 plus
    // 100.00 x 42.00, 11,200.00 in all, against a winning 9,800.00 below; 8003 adds up to
    // 12,300.00 against 12,000.00.
    const Item itens[] = {
        {8001, 1, "980.001", nullptr, 1000, 2550, 9801}, {8001, 2, "980.002", nullptr, 500, 3890, 9801},
        {8002, 1, "980.002", "1", 20000, 3500, 9802},    {8002, 2, "980.003", "1", 10000, 4200, 9802},
        {8002, 3, "980.001", "2", 3000, 2500, 9802},      {8003, 1, "980.003", "12345", 50000, 1800, 9801},
        {8003, 2, "980.002", "12345", 10000, 3300, 9801}, {8004, 1, "980.001", nullptr, 2000, 2600, 9801},
        {8005, 1, "980.002", "2", 4000, 3400, 9801},      {8005, 2, "980.001", "2", 1000, 2450, 9801},
        {8006, 1, "980.001", nullptr, 1000, 2500, 9801},  {8007, 1, "980.003", nullptr, 100, 150000, 9801},
        {8008, 1, "980.002", nullptr, 300, 3600, 9801},   {8009, 1, "980.001", nullptr, 100, 2500, 9801},
    };
    for (const Item& i : itens)
        ins("cadprolic", "numlic, item, cadpro, lotelic, quan1, vamed1, codccusto, tipoexecucao",
            {val(i.numlic), val(i.item), val(i.cadpro), i.lote ? val(i.lote) : nulo(), dec(i.quantidade),
             dec(i.preco), val(i.centro),
             val(i.numlic == 8002 ? QStringLiteral("Empreitada por Preço Global") : QStringLiteral("Não se aplica"))});
    // Descriptions exist for the lotes of 8002 alone; the lotes "12345" of 8003 and "2" of 8005
    // have none.
    ins("cadlotelic", "numlic, lotelic, descr", {val(8002), val("1"), val("MATERIAIS DE CONSTRUCAO")});
    ins("cadlotelic", "numlic, lotelic, descr", {val(8002), val("2"), val("MATERIAL DE EXPEDIENTE")});

    // Statuses of the sessions: id, process, session, item (-1 none), lote, proposal item.
    int idStatus = 98000;
    // Item 0 stands for "no item" and is stored as -1. The last argument is the proposal item, the
    // number by which bids and final prices are found, and it need not equal the process item. Ids
    // come from the captured counter, so the order of the calls decides them, starting at 98001.
    auto status = [&](int numlic, int sessao, int item, const char* lote, int itemp) {
        ins("cadpro_status", "id_status, numlic, sessao, item, lotelic, itemp",
            {val(++idStatus), val(numlic), val(sessao), item ? val(item) : val(-1), lote ? val(lote) : nulo(),
             val(itemp)});
    };
    status(8001, 1, 1, nullptr, 1);  // earlier session: not reported
    status(8001, 2, 1, nullptr, 1);
    status(8001, 2, 2, nullptr, 2);
    // Judged by lote: no item, and the proposal items 1 and 2 stand for the lotes "1" and "2".
    status(8002, 1, 0, "1", 1);
    status(8002, 1, 0, "2", 2);
    // Neither item nor lote: proposal item 1 covers the whole process, even though its items do
    // carry a lote. Process 8005 below has the same shape.
    status(8003, 1, 0, nullptr, 1);
    status(8004, 1, 1, nullptr, 1);
    status(8005, 1, 0, nullptr, 1);
    status(8006, 1, 1, nullptr, 1);
    status(8007, 1, 1, nullptr, 1);
    status(8008, 1, 1, nullptr, 1);
    status(8009, 1, 1, nullptr, 1);

    // Bidders, proposals and final prices: process, session, bidder, proposal item, quantity, price, discount, winner.
    struct Lance {
        int numlic, sessao, codif, itemp;
        long long quantidade, preco, desconto;
        int vencedor;
    };
    // In 8001 each item has its own winner: 98001 takes item 1 at 24.00 against 25.00, and 98002
    // takes item 2 at 37.00 against 39.00. The losing 39.00 is above the estimate of 38.90 and
    // carries a negative discount, -5.00. Lots and global judgments bid a quantity of 1.00 at the
    // total price.
    const Lance lances[] = {
        {8001, 2, 98001, 1, 1000, 2400, 1250, 1}, {8001, 2, 98002, 1, 1000, 2500, 0, 0},
        {8001, 2, 98001, 2, 500, 3900, -500, 0},  {8001, 2, 98002, 2, 500, 3700, 300, 1},
        {8002, 1, 98001, 1, 100, 980000, 0, 1},   {8002, 1, 98003, 1, 100, 990000, 0, 0},
        {8002, 1, 98001, 2, 100, 70000, 0, 0},    {8002, 1, 98003, 2, 100, 69000, 0, 1},
        {8003, 1, 98001, 1, 100, 1200000, 0, 1},  {8004, 1, 98002, 1, 2000, 2550, 200, 1},
        {8005, 1, 98002, 1, 100, 160000, 500, 1}, {8006, 1, 98002, 1, 1000, 2400, 0, 1},
        {8006, 1, 98001, 1, 1000, 2450, 0, 0},    {8007, 1, 98001, 1, 100, 150000, 0, 1},
        {8008, 1, 98002, 1, 300, 3500, 0, 1},     {8009, 1, 98002, 1, 100, 2400, 0, 1},
    };
    // One counter for two tables: a proposal and its final price get the same id.
    int idLance = 98000;
    for (const Lance& l : lances) {
        ++idLance;
        ins("cadpro_proposta", "id_proposta, numlic, sessao, codif, itemp, quan1",
            {val(idLance), val(l.numlic), val(l.sessao), val(l.codif), val(l.itemp), dec(l.quantidade)});
        // The session of the bid is stored here as ult_sessao, and the winner flag as subem, 1 or
        // 0.
        ins("cadpro_final", "id_final, numlic, ult_sessao, codif, itemp, vaunf, percf, subem",
            {val(idLance), val(l.numlic), val(l.sessao), val(l.codif), val(l.itemp), dec(l.preco), dec(l.desconto),
             val(l.vencedor)});
    }
    // Process, session and bidder, once for each combination found in the bids above, however many
    // items were bid. The list is written by hand and must follow the bids; the certificate links
    // read it too.
    const int participantes[][3] = {{8001, 2, 98001}, {8001, 2, 98002}, {8002, 1, 98001}, {8002, 1, 98003},
                                    {8003, 1, 98001}, {8004, 1, 98002}, {8005, 1, 98002}, {8006, 1, 98001},
                                    {8006, 1, 98002}, {8007, 1, 98001}, {8008, 1, 98002}, {8009, 1, 98002}};
    for (const auto& p : participantes)
        ins("prolics", "numlic, sessao, codif", {val(p[0]), val(p[1]), val(p[2])});

    // Certificates: 98001 the three kinds, 98002 FGTS only, 98003 none.
    struct Certidao {
        int codcrc, codif;
        const char* descricao;
        const char* numero;
    };
    // Kinds differ by the description text alone. 98001 has two INSS certificates, so a reader
    // that expects one per kind has to choose.
    const Certidao certidoes[] = {{9801, 98001, "CERTIDAO INSS", "INSS-0001"},
                                  {9802, 98001, "CERTIDAO INSS (SEGUNDA VIA)", "INSS-0002"},
                                  {9803, 98001, "CERTIFICADO FGTS", "FGTS-0001"},
                                  {9804, 98001, "CERTIDAO NEGATIVA DE DEBITOS TRABALHISTAS", "CNDT-0001"},
                                  {9805, 98002, "CERTIFICADO FGTS", "FGTS-0002"}};
    // Runs on across suppliers and does not restart: the one certificate of 98002 gets number 5.
    int seqCrc = 0;
    for (const Certidao& c : certidoes) {
        ins("desforcrc", "codif, seq, codcrc, desccertidao, docnumcrc, dataemicrc, datafim",
            {val(c.codif), val(++seqCrc), val(c.codcrc), val(c.descricao), val(c.numero), val(QDate(ano, 2, 1)),
             val(QDate(ano, 8, 1))});
        // Links the certificate to each participation of its holder. 98001 has four certificates
        // and five participations, 20 rows; 98002 has one and six, 6 rows.
        for (const auto& p : participantes)
            if (p[2] == c.codif)
                ins("desforcrc_lic", "codcrc, numlic, sessao, codif", {val(c.codcrc), val(p[0]), val(p[1]), val(p[2])});
    }
    // Appeals of 98001 in process 8001: its first one out of time.
    ins("recurso_interposicao_lic", "cod_recurso, numlic, sessao, codif, prazo_respeitado",
        {val(9801), val(8001), val(2), val(98001), val("N")});
    // Same process, session and bidder as the appeal before, told apart by cod_recurso and by
    // being in time.
    ins("recurso_interposicao_lic", "cod_recurso, numlic, sessao, codif, prazo_respeitado",
        {val(9802), val(8001), val(2), val(98001), val("S")});

    // Phase responsible persons.
    struct Fase {
        int numlic, codif, sessao;
        const char* fase;
    };
    // The phase number is the start of the text. "Sem numero" has none, and 8004 has two persons
    // under number 01, so the number alone does not identify a row.
    const Fase fases[] = {{8001, 98010, 2, "01 - ABERTURA"},   {8001, 98011, 2, "03 - JULGAMENTO"},
                          {8001, 98012, 2, "04 - PARECER"},    {8002, 98011, 1, "Sem numero"},
                          {8004, 98010, 1, "01 - ABERTURA"},   {8004, 98011, 1, "01 - ADESAO"},
                          {8006, 98010, 1, "02 - COTACAO"},    {8007, 98011, 1, "05 - RATIFICACAO"}};
    for (const Fase& f : fases)
        ins("respfaselic", "numlic, codif, fase, nome_fase, sessao",
            {val(f.numlic), val(f.codif), val(f.fase), val(f.fase), val(f.sessao)});

    // Committees: a bidding committee of 8001 (two members) and 8003 (one).
    ins("comissao", "codcomiss, tipo, portaria, data, dt_ini_pi, dt_fim_pi",
        {val(981), val("P"), val("123/2018"), val(QDate(ano, 1, 2)), val(QDate(ano, 1, 2)), val(QDate(ano, 12, 31))});
    ins("comissao", "codcomiss, tipo, portaria, data, dt_ini_pi, dt_fim_pi",
        {val(982), val("L"), val("7/2018"), val(QDate(ano, 1, 5)), val(QDate(ano, 1, 5)), val(QDate(ano, 12, 31))});
    ins("membros", "codcomiss, codmembro, nome, cpf, cargo, cargotp, cargo_entidade",
        {val(981), val(1), val("CARLOS PREGOEIRO"), val("222.333.444-05"), val("Pregoeiro"),
         val("Servidor Efetivo"), val("AGENTE ADMINISTRATIVO")});
    ins("membros", "codcomiss, codmembro, nome, cpf, cargo, cargotp, cargo_entidade",
        {val(981), val(2), val("BEATRIZ APOIO"), val("333.444.555-06"), val("Equipe de Apoio"),
         val(QStringLiteral("Cargo Comissão")), val("ASSESSORA")});
    ins("membros", "codcomiss, codmembro, nome, cpf, cargo, cargotp, cargo_entidade",
        {val(982), val(1), val("DANIEL PRESIDENTE"), val("444.555.666-07"), val("Presidente"), val("Outra"),
         val("DIRETOR")});
    // A member is named by committee and number together: member 1 exists in both committees.
    ins("licitcomiss", "numlic, codcomiss, codmembro", {val(8001), val(981), val(1)});
    ins("licitcomiss", "numlic, codcomiss, codmembro", {val(8001), val(981), val(2)});
    ins("licitcomiss", "numlic, codcomiss, codmembro", {val(8003), val(982), val(1)});

    // Opinions: the latest session's of kind "C" are reported.
    struct Parecer {
        int numlic, seq, sessao;
        const char* parecer;
        const char* tipoDoc;
    };
    // Of the three opinions of 8001 one qualifies: number 1 belongs to the earlier session and
    // number 3 is of kind "F", which leaves number 2.
    const Parecer pareceres[] = {{8001, 1, 1, "T", "C"}, {8001, 2, 2, "J", "C"}, {8001, 3, 2, "E", "F"},
                                 {8003, 1, 1, "X", "C"}};
    for (const Parecer& p : pareceres)
        ins("parecerlic", "numlic, seq, codparecer, sessao, parecer, parecerdt, parecerresp, parecerrespdoc, "
                          "parecerresptpdoc",
            {val(p.numlic), val(p.seq), val(p.seq), val(p.sessao), val(p.parecer), val(QDate(ano, 3, 2)),
             val("PROCURADORIA JURIDICA"), val("555.666.777-08"), val(p.tipoDoc)});

    // Purchase requests with their survey dates and budget allocations.
    ins("cadorc", "id_cadorc, dtorc", {val(9801), val(QDate(ano, 1, 20))});
    ins("cadorc", "id_cadorc, dtorc", {val(9802), val(QDate(ano, 1, 25))});
    struct Pedido {
        int idCadorc, item, ficha;
        long long valor;
    };
    // The two parts of request 9801 add up to 255.00 on one allocation, which is the estimate of
    // item 1 of 8001, 10.00 x 25.50. Changing either side breaks that match.
    const Pedido pedidos[] = {{9801, 1, ficha1, 15000}, {9801, 2, ficha1, 10500}, {9802, 1, ficha2, 50000}};
    for (const Pedido& p : pedidos) {
        ins("icadorc", "id_cadorc, item", {val(p.idCadorc), val(p.item)});
        // The element depends on the request, "30" for 9801 and "39" for 9802, so the allocations
        // differ by element even when ficha1 and ficha2 are the same.
        ins("icadorc_fic", "id_cadorc, item, ficha, elemento, desdobro, valor",
            {val(p.idCadorc), val(p.item), val(p.ficha), val(p.idCadorc == 9801 ? "30" : "39"), val("16"),
             dec(p.valor)});
    }
    // Links of process items to request items: 8001 item 1 to two request
    // items of the same allocation (summed); both items of 8002's lote 1 to the
    // same request (one survey date for the lote), 8006 and 8004.
    const int ligacoes[][4] = {{8001, 1, 9801, 1}, {8001, 1, 9801, 2}, {8001, 2, 9802, 1},
                               {8002, 1, 9802, 1}, {8002, 2, 9802, 1}, {8006, 1, 9801, 1},
                               {8004, 1, 9801, 1}};
    // Both ends must exist: the process item among the items above, the request item among the
    // requests. Processes not listed, such as 8003, stay without a survey date or allocation from
    // here.
    for (const auto& l : ligacoes)
        ins("cadprolic_detalhe", "numlic, item_cadprolic, id_cadorc, itemorc",
            {val(l[0]), val(l[1]), val(l[2]), val(l[3])});
}

}  // namespace quarv::demodb
