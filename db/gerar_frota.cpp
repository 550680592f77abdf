// The fleet and its fuel: products of the fuel stock (CADEST), cost centres,
// vehicle kinds, the vehicles with their assets, and the requisitions of the
// year (REQUI, ICADREQ): the stock's opening at the end of the previous
// year, monthly purchases into the stock, and fillings of the vehicles from
// the stock or straight at the pump. Also the court chart's accounts of the
// transfer to the legislative, which the diary's transfer entries use.

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"
#include "platform/db/connection.h"

#include <array>

namespace quarv::demodb {

namespace {

// Builds the demo fleet and a year of fuel movements for each entity that has a budget. gerarFrota
// first adds any missing transfer accounts, then writes the products and vehicle kinds common to
// all entities, and then goes entity by entity: cost centres, vehicles with their assets, the
// opening stock, and monthly purchases and fillings. It reads entities and units from the
// Cadastro, which must be filled beforehand. Running counters supply the keys that tie
// requisitions, items, vehicles and cost centres together.
struct Produto {
    const char* cadpro;
    const char* nome;  // UTF-8
    const char* tipopro;
    const char* tipocomb;
    // Also the base for the stock: the opening and the monthly purchases are multiples of this
    // figure times the number of vehicles.
    int litrosMes;  // typical filling of a vehicle
};

// One product of every fuel and lubricant kind of the court.
constexpr std::array<Produto, 7> kProdutos = {{
    {"001.001.001", "GASOLINA COMUM", "C", "G", 40},
    {"001.001.002", "ETANOL HIDRATADO", "C", "A", 40},
    {"001.001.003", "ÓLEO DIESEL S10", "C", "D", 90},
    {"001.001.004", "GÁS NATURAL VEICULAR", "C", "O", 20},
    {"001.001.005", "QUEROSENE", "C", "O", 10},
    {"001.002.001", "ÓLEO LUBRIFICANTE 15W40", "L", "", 4},
    {"001.002.002", "GRAXA AUTOMOTIVA", "L", "", 1},
}};

struct TipoVeiculo {
    const char* descricao;  // UTF-8
    // Zero-based position in kProdutos, so reordering the products changes what the vehicles burn.
    // Only 0 to 2 are used here; the other fuels appear in the stock but in no filling.
    int produto;            // index of its fuel
    bool horimetro;
};

// Vehicles take their kind by cycling through this table, and CODIGO_TIP is the position plus one.
// The order therefore decides which kinds a small fleet has.
constexpr std::array<TipoVeiculo, 12> kTipos = {{
    {"Veículo de passeio", 0, false},  {"Utilitário", 1, false},      {"Camionete", 2, false},
    {"Ônibus", 2, false},              {"Caminhão", 2, false},        {"Motocicleta", 0, false},
    {"Van", 2, false},                 {"Trator de pneu", 2, true},   {"Motoniveladora", 2, true},
    {"Retro escavadeira", 2, true},    {"Gerador", 2, true},          {"Roçadeira", 0, true},
}};

// The repeats are weights: three of the six entries are "PRÓPRIO", so about half of the vehicles
// get it. The draw below uses the fixed range 0 to 5 and must follow any change in length.
constexpr const char* kVinculos[] = {"PRÓPRIO", "PRÓPRIO", "PRÓPRIO", "CEDIDO", "LOCADO", "OUTROS VINCULOS"};

// Makes a plate of three random letters and the vehicle number in four digits, such as 0007 for n
// = 7. The number keeps plates distinct up to 9999 vehicles, whatever letters are drawn; beyond
// that it wraps.
QString placa(Aleatorio& a, int n)
{
    // Leaves out I, O and Q.
    const QString letras = QStringLiteral("ABCDEFGHJKLMNPRSTUVWXYZ");
    QString p;
    for (int i = 0; i < 3; ++i)
        p.append(letras.at(int(a.entre(0, letras.size() - 1))));
    return p + QStringLiteral("%1").arg(n % 10000, 4, 10, QChar(u'0'));
}

// Accounts of the transfer between the executive and the legislative (with
// the synthetic accounts above them), when the chart lacks them.
void contasDeRepasse(Contexto& ctx)
{
    struct Conta {
        const char* balco;
        const char* titulo;  // UTF-8
        const char* tipo;
        // How many of the columns n1 to n7 are filled; the deeper ones stay null.
        int nivel;
    };
    const Conta contas[] = {
        {"300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", "S", 1},
        {"320000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA - GRUPO 32", "S", 2},
        {"323000000", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS", "S", 3},
        {"323700000", "TRANSFERÊNCIAS CONCEDIDAS PARA O LEGISLATIVO", "S", 5},
        {"323700100", "REPASSE FINANCEIRO À CÂMARA MUNICIPAL", "S", 6},
        {"323700101", "REPASSE FINANCEIRO CONCEDIDO À CÂMARA MUNICIPAL", "A", 7},
        {"323700102", "REPASSE FINANCEIRO RECEBIDO DA PREFEITURA", "A", 7},
    };
    // Number of leading digits of the account that belong to each level. For 323700101, level 3
    // keeps "323" and gives 323000000, level 6 keeps "3237001" and gives 323700100, and level 7 is
    // the whole account.
    const int fim[7] = {1, 2, 3, 4, 5, 7, 9};
    for (const Conta& c : contas) {
        const QString balco = QString::fromLatin1(c.balco);
        // The parameters follow the order of the question marks: four fixed values, seven levels,
        // and the account once more for the existence test.
        db::Params p = {db::val(balco), db::val(QString::fromUtf8(c.titulo)), db::val(c.tipo), db::val("D")};
        for (int n = 1; n <= 7; ++n)
            p.push_back(n <= c.nivel ? db::val(balco.left(fim[n - 1]).leftJustified(9, u'0')) : nulo());
        p.push_back(db::val(balco));
        // rdb$database is Firebird's one-row table, so the select yields one row or none. An
        // account already in the chart is left as it is, not updated.
        ctx.banco().execute(
            QStringLiteral("insert into conpla_tce (balco, titco, tipo, d_c, n1, n2, n3, n4, n5, n6, n7) select ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ? from rdb$database where not exists (select 1 from conpla_tce "
                           "where balco = ?)"),
            p);
    }
}

}  // namespace

void gerarFrota(Contexto& ctx)
{
    contasDeRepasse(ctx);
    Aleatorio a = ctx.aleatorio(QStringLiteral("frota"));
    const Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();

    Insercao cadest(ctx.banco(), QStringLiteral("CADEST"),
                    {QStringLiteral("CADPRO"), QStringLiteral("DISC1"), QStringLiteral("TIPOPRO"),
                     QStringLiteral("TIPOCOMB")});
    for (const Produto& p : kProdutos)
        cadest.inserir({db::val(p.cadpro), db::val(QString::fromUtf8(p.nome)), db::val(p.tipopro),
                        textoOuNulo(QString::fromLatin1(p.tipocomb))});
    cadest.concluir();

    Insercao tipos(ctx.banco(), QStringLiteral("VEICULO_TIPO"),
                   {QStringLiteral("CODIGO_TIP"), QStringLiteral("DESCRICAO_TIP")});
    // The codes start at 1, while kTipos is indexed from 0; the vehicles below add the same 1 to
    // point at their kind.
    for (int i = 0; i < int(kTipos.size()); ++i)
        tipos.inserir({db::val(i + 1), db::val(QString::fromUtf8(kTipos[std::size_t(i)].descricao))});
    tipos.concluir();

    Insercao centros(ctx.banco(), QStringLiteral("CENTROCUSTO"),
                     {QStringLiteral("CODCCUSTO"), QStringLiteral("EMPRESA"), QStringLiteral("DESCR"),
                      QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                      QStringLiteral("PLACA")});
    Insercao bens(ctx.banco(), QStringLiteral("PT_CADPAT"),
                  {QStringLiteral("CODIGO_PAT"), QStringLiteral("EMPRESA_PAT"), QStringLiteral("CODIGO_CPL_PAT"),
                   QStringLiteral("DESCRICAO_PAT")});
    Insercao veiculos(ctx.banco(), QStringLiteral("VEICULO"),
                      {QStringLiteral("SEQUENCIA"), QStringLiteral("MODELO"), QStringLiteral("ANO"),
                       QStringLiteral("PLACA"), QStringLiteral("CHASSI"), QStringLiteral("VINCULO"),
                       QStringLiteral("HORIMETRO"), QStringLiteral("KMINICIAL"), QStringLiteral("KMATUAL"),
                       QStringLiteral("CODIGO_BEM_PAR"), QStringLiteral("CODIGO_TIPO_VEI")});
    Insercao requisicoes(ctx.banco(), QStringLiteral("REQUI"),
                         {QStringLiteral("ID_REQUI"), QStringLiteral("EMPRESA"), QStringLiteral("DTPAG"),
                          QStringLiteral("ENTR"), QStringLiteral("SAID")});
    Insercao itens(ctx.banco(), QStringLiteral("ICADREQ"),
                   {QStringLiteral("ID_ICADREQ"), QStringLiteral("ID_REQUI"), QStringLiteral("EMPRESA"),
                    QStringLiteral("CADPRO"), QStringLiteral("CODCCUSTO"), QStringLiteral("PLACA"),
                    QStringLiteral("KM"), QStringLiteral("QUAN2")});

    // These counters are never reset between entities, so each number is unique in the whole table
    // and not just within one entity.
    int codCentro = 0, codVeiculo = 0, idRequi = 0, idItem = 0;
    // Writes the header of a requisition and returns its number for the items. Callers keep the
    // result, because idRequi moves on with the next call.
    auto requisicao = [&](int empresa, const QDate& dia, bool entrada, bool saida) {
        requisicoes.inserir({db::val(++idRequi), db::val(empresa), db::val(dia), db::val(entrada ? "S" : "N"),
                             db::val(saida ? "S" : "N")});
        return idRequi;
    };
    for (const Entidade& e : cad.entidades) {
        if (!e.temOrcamento)
            continue;
        // Positions in cad.unidades, not unit codes. The list must not be empty for an entity with
        // a budget, as its front and a random element are used below.
        const std::vector<int> us = cad.unidadesDa(e.empresa);
        // A cost centre per unit of the entity.
        std::vector<int> centroDaUnidade;
        for (int ui : us) {
            const Unidade& u = cad.unidades[std::size_t(ui)];
            centros.inserir({db::val(++codCentro), db::val(e.empresa), db::val(QStringLiteral("CENTRO DE CUSTO ") + u.nome.left(40)),
                             db::val(u.poder), db::val(u.orgao), db::val(u.unidade), nulo()});
            // Grows in step with us, so the same position in both vectors means the same unit.
            centroDaUnidade.push_back(codCentro);
        }
        // The vehicles, each allocated to a unit; the garage's cost centre
        // holds the first vehicle's plate.
        struct V {
            QString placa;
            int produto;
            int centro;
            // Running reading: it starts at KMINICIAL and is raised by each filling.
            std::int64_t km;
        };
        std::vector<V> frota;
        // The same for each entity: a scale of 1 gives 5 vehicles, which are the first five kinds
        // of kTipos.
        const int quantidade = 3 + 2 * ctx.escala();
        for (int i = 0; i < quantidade; ++i) {
            const TipoVeiculo& t = kTipos[std::size_t(i % int(kTipos.size()))];
            // The new number serves as vehicle code, asset code and digits of the plate, so it
            // must be raised before the inserts below use it.
            const QString p = placa(a, ++codVeiculo);
            // A position in us and centroDaUnidade, not in cad.unidades.
            const int u = int(a.entre(0, std::int64_t(us.size()) - 1));
            bens.inserir({db::val(codVeiculo), db::val(e.empresa), db::val("123110101"),
                          db::val(QString::fromUtf8(t.descricao).toUpper())});
            const std::int64_t km = a.entre(1000, 90000);
            veiculos.inserir({db::val(codVeiculo), db::val(QString::fromUtf8(t.descricao).toUpper() +
                                                            QStringLiteral(" MODELO %1").arg(a.entre(1, 9))),
                              db::val(int(a.entre(2005, ano))), db::val(p), db::val(QStringLiteral("9BW") + a.digitos(14)),
                              db::val(kVinculos[a.entre(0, 5)]), db::val(t.horimetro ? "S" : "N"), db::Decimal(km, 0),
                              db::Decimal(km + 20000, 0), db::val(codVeiculo), db::val(i % int(kTipos.size()) + 1)});
            frota.push_back({p, t.produto, centroDaUnidade[std::size_t(u)], km});
        }
        // Placed after the vehicles because it needs the first one's plate. It belongs to the
        // entity's first unit and is not added to centroDaUnidade, so no vehicle is allocated to
        // it.
        centros.inserir({db::val(++codCentro), db::val(e.empresa), db::val("GARAGEM MUNICIPAL"),
                         db::val(cad.unidades[std::size_t(us.front())].poder),
                         db::val(cad.unidades[std::size_t(us.front())].orgao),
                         db::val(cad.unidades[std::size_t(us.front())].unidade), db::val(frota.front().placa)});

        // The stock's opening, then every month its purchases and the fillings.
        const int abertura = requisicao(e.empresa, QDate(ano - 1, 12, 31), true, false);
        // Quantities are in thousandths. With five vehicles, petrol opens at 40 * 5 * 1000 =
        // 200000 units, that is 200.000.
        for (const Produto& p : kProdutos)
            itens.inserir({db::val(++idItem), db::val(abertura), db::val(e.empresa), db::val(p.cadpro),
                           db::val(centroDaUnidade.front()), nulo(), nulo(),
                           db::Decimal(std::int64_t(p.litrosMes) * quantidade * 1000, 3)});
        for (int mes = 1; mes <= 12; ++mes) {
            // An entry without exit. Each product is bought at 2 to 3.5 times its typical filling
            // for the whole fleet: petrol for five vehicles comes to between 400.000 and 700.000.
            const int compra = requisicao(e.empresa, a.diaDoMes(ano, mes), true, false);
            for (const Produto& p : kProdutos)
                itens.inserir({db::val(++idItem), db::val(compra), db::val(e.empresa), db::val(p.cadpro),
                               db::val(centroDaUnidade.front()), nulo(), nulo(),
                               db::Decimal(std::int64_t(p.litrosMes) * quantidade * a.entre(2000, 3500), 3)});
            // Taken by reference so that the reading carries over from month to month.
            for (V& v : frota) {
                for (int k = int(a.entre(1, 3)); k > 0; --k) {
                    // Mostly from the stock; now and then straight at the pump.
                    const bool bomba = a.chance(20);
                    // A filling at the pump is marked as both entry and exit, so the fuel comes in
                    // and goes out on the same requisition. One from the stock is an exit only.
                    const int r = requisicao(e.empresa, a.diaDoMes(ano, mes), bomba, true);
                    // Raised before the items are written, so they carry the reading at the
                    // filling, always above KMINICIAL.
                    v.km += a.entre(50, 600);
                    const Produto& p = kProdutos[std::size_t(v.produto)];
                    itens.inserir({db::val(++idItem), db::val(r), db::val(e.empresa), db::val(p.cadpro),
                                   db::val(v.centro), db::val(v.placa), db::Decimal(v.km, 0),
                                   db::Decimal(std::int64_t(p.litrosMes) * a.entre(500, 1200), 3)});
                    // Some fillings also take a lubricant, as a second item on the same
                    // requisition with the same plate and reading.
                    if (a.chance(15)) {
                        // 5 and 6 are the positions of the oil and the grease in kProdutos and
                        // must follow any change to that table. Oil is chosen about 70 times in
                        // 100.
                        const Produto& l = kProdutos[std::size_t(a.chance(70) ? 5 : 6)];
                        itens.inserir({db::val(++idItem), db::val(r), db::val(e.empresa), db::val(l.cadpro),
                                       db::val(v.centro), db::val(v.placa), db::Decimal(v.km, 0),
                                       db::Decimal(std::int64_t(l.litrosMes) * 1000, 3)});
                    }
                }
            }
        }
    }
    // The five inserters stay open across all entities, because each entity adds rows to every one
    // of them; they are concluded only after the last entity.
    centros.concluir();
    bens.concluir();
    veiculos.concluir();
    requisicoes.concluir();
    itens.concluir();
}

}  // namespace quarv::demodb
