// What the monthly annex reports read besides the movement of the core steps
// (whose liquidations, payments and revenue postings they reuse): the columns
// the reports add to DESDIS and DESPES, and in the demo month (March) of the
// principal entity one case of each situation the reports treat apart:
// reinforcements, annulments, a payment completed after a second liquidation,
// payroll commitments outside "3.1", carried-over commitments paid through
// sub-commitments, revenue codes on both sides of the listed prefixes. Every
// row has a key of its own: these cases are new commitments, with fresh
// posting numbers and payment shares. They are of the kinds the court's
// commitment file sends: a commitment "OR" (ordinary), a reinforcement "AD"
// (an addition to its commitment), an annulment "DA". The merged entity 6 has
// no movement at all.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <map>

namespace quarv::demodb {

namespace {

// Rows are written through one insertion per table, kept together here.
struct Gravacao {
    Insercao receit, desliq, rateio, dessub, despes;
    db::Connection& banco;

    explicit Gravacao(db::Connection& b)
        : receit(b, QStringLiteral("RECEIT"),
                 {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                  QStringLiteral("CONTA"), QStringLiteral("CONTAD")}),
          desliq(b, QStringLiteral("DESLIQ"),
                 {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("DATAE"), QStringLiteral("VADEM")}),
          rateio(b, QStringLiteral("RATEIO_PAGAMENTO"),
                 {QStringLiteral("ID"), QStringLiteral("EMPRESA"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                  QStringLiteral("NEMPG"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"), QStringLiteral("CONTA"),
                  QStringLiteral("CONTAD")}),
          dessub(b, QStringLiteral("DESSUB"),
                 {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMLIQ"), QStringLiteral("DATA"),
                  QStringLiteral("VALOR")}),
          despes(b, QStringLiteral("DESPES"),
                 {QStringLiteral("PKEMP"), QStringLiteral("FICHA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                  QStringLiteral("CODIF"), QStringLiteral("VADEM"), QStringLiteral("HISTORICO"), QStringLiteral("PKEMPA"),
                  QStringLiteral("REFORCO"), QStringLiteral("TPEM"), QStringLiteral("REFFOLHA"),
                  QStringLiteral("FOLHA_CTRL_ID"), QStringLiteral("SUBEM"), QStringLiteral("VINCODIGO"),
                  QStringLiteral("ANO_RESTO")}),
          banco(b)
    {
    }
    // Allocations and codes are committed at once: the rows that refer to
    // them come in the bulk insertions.
    void desdis(const db::Params& p)
    {
        banco.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, "
                                     "FONGRUPO, FONCODIGO, VINGRUPO, BALCO, EXTRA, FICHA_EXTRA, CFPRO, RPROC) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
    }
    void recdis(const db::Params& p)
    {
        banco.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONGRUPO, FONCODIGO) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      p);
    }
    void rectab(const db::Params& p)
    {
        banco.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), p);
    }
    void concluir()
    {
        for (Insercao* i : {&despes, &receit, &desliq, &dessub, &rateio})
            i->concluir();
    }
};

struct Numeracao {
    int pkemp = 0, fichaDespesa = 0, fichaReceita = 0;
    int nlanc = 0, rateio = 0;  // the last revenue posting and payment share of the other steps
    std::map<int, int> nempg;  // per entity
};

// A commitment row; the optional fields are NULL when not given.
struct NovoEmpenho {
    int pkemp = 0, ficha = 0, nempg = 0, codif = 2;
    QDate data;
    db::Decimal valor;
    QString historico;
    int pkempa = 0;          // 0: none
    bool reforco = false;
    bool anulacao = false;   // TPEM 'DA'; else 'AD' for a reinforcement, 'OR' for a commitment
    QString reffolha;
    int folha = 0;           // FOLHA_CTRL_ID, 0: none
    int subem = 0;
    bool resto = false;      // of an earlier exercise: ANO_RESTO
};

void gravarEmpenho(Gravacao& g, const NovoEmpenho& e)
{
    g.despes.inserir({db::val(e.pkemp), db::val(e.ficha), db::val(e.nempg), db::val(e.data), db::val(e.codif),
                      db::val(e.valor), db::val(e.historico), e.pkempa ? db::val(e.pkempa) : nulo(),
                      e.reforco ? db::val("S") : nulo(), db::val(e.anulacao ? "DA" : e.reforco ? "AD" : "OR"), textoOuNulo(e.reffolha),
                      e.folha ? db::val(e.folha) : nulo(), db::val(e.subem), db::val("0"),
                      e.resto ? db::val(QString::number(e.data.year())) : nulo()});
}

const ContaBancaria* contaDaEntidade(const Cadastro& cad, int empresa)
{
    for (const ContaBancaria& c : cad.contas)
        if (c.empresa == empresa)
            return &c;
    return nullptr;
}

// The principal entity's cases of the demo month (March).
void casosDoMes(Contexto& ctx, Gravacao& g, Numeracao& n)
{
    const Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    const int emp = cad.empresaCliente;
    const ContaBancaria* conta = contaDaEntidade(cad, emp);
    int fichaOutras = 0, fichaFolha = 0, unidade = -1;
    for (const Dotacao& d : cad.dotacoes) {
        if (d.empresa != emp || d.restos)
            continue;
        if (d.grupo == u"1" && !fichaFolha)
            fichaFolha = d.ficha;
        if (d.grupo == u"3" && !fichaOutras) {
            fichaOutras = d.ficha;
            unidade = d.unidade;
        }
    }
    if (!fichaOutras || !fichaFolha || unidade < 0 || !conta)
        return;
    const Unidade& u = cad.unidades[std::size_t(unidade)];
    auto c = [](std::int64_t reais) { return db::Decimal(reais * 100, 2); };
    auto novo = [&](int ficha, const QDate& data, std::int64_t reais, const QString& historico) {
        NovoEmpenho e;
        e.pkemp = ++n.pkemp;
        e.ficha = ficha;
        e.nempg = ++n.nempg[emp];
        e.data = data;
        e.valor = c(reais);
        e.historico = historico;
        e.resto = data.year() < ano;
        return e;
    };
    // An amendment of `base`: same allocation and number.
    auto emenda = [&](const NovoEmpenho& base, const QDate& data, std::int64_t reais, bool reforco) {
        NovoEmpenho e = base;
        e.pkemp = ++n.pkemp;
        e.data = data;
        e.valor = c(reais);
        e.pkempa = base.pkemp;
        e.reforco = reforco;
        e.anulacao = !reforco;
        e.historico = reforco ? QStringLiteral("Reforço do empenho") : QStringLiteral("Anulação parcial do empenho");
        return e;
    };
    auto liquidar = [&](const NovoEmpenho& e, int numero, const QDate& data, std::int64_t reais) {
        g.desliq.inserir({db::val(e.pkemp), db::val(numero), db::val(data), db::val(c(reais))});
    };
    auto pagar = [&](const NovoEmpenho& e, int sub, const QDate& data, std::int64_t reais) {
        g.rateio.inserir({db::val(++n.rateio), db::val(emp), db::val(e.pkemp), db::val(sub), db::val(e.nempg),
                          db::val(data), db::val(c(reais)), db::val(conta->conta), db::val(conta->contad)});
    };

    // A commitment of the month with a reinforcement of the month; half of
    // the total liquidated in the month.
    NovoEmpenho k1 = novo(fichaOutras, QDate(ano, 3, 5), 1000, QStringLiteral("Material de consumo - com reforço"));
    NovoEmpenho r1 = emenda(k1, QDate(ano, 3, 10), 500, true);
    gravarEmpenho(g, k1);
    gravarEmpenho(g, r1);
    liquidar(k1, 1, QDate(ano, 3, 12), 750);
    // A commitment liquidated in full, then partly annulled with the
    // annulment's own (negative) liquidation, both in the month.
    NovoEmpenho k2 = novo(fichaOutras, QDate(ano, 3, 2), 800, QStringLiteral("Serviços - anulado em parte"));
    NovoEmpenho a2 = emenda(k2, QDate(ano, 3, 20), -200, false);
    gravarEmpenho(g, k2);
    gravarEmpenho(g, a2);
    liquidar(k2, 1, QDate(ano, 3, 4), 800);
    liquidar(a2, 1, QDate(ano, 3, 20), -200);
    // Paid off before the month: not payable any more.
    NovoEmpenho p1 = novo(fichaOutras, QDate(ano, 1, 10), 640, QStringLiteral("Quitado em janeiro"));
    gravarEmpenho(g, p1);
    liquidar(p1, 1, QDate(ano, 1, 12), 640);
    pagar(p1, 0, QDate(ano, 1, 15), 640);
    // Liquidated in February, paid off in the month.
    NovoEmpenho p2 = novo(fichaOutras, QDate(ano, 2, 10), 450, QStringLiteral("Quitado em março"));
    gravarEmpenho(g, p2);
    liquidar(p2, 1, QDate(ano, 2, 12), 450);
    pagar(p2, 0, QDate(ano, 3, 5), 450);
    // A commitment of February reinforced in the month.
    NovoEmpenho k3 = novo(fichaOutras, QDate(ano, 2, 15), 1000, QStringLiteral("Reforçado em março"));
    gravarEmpenho(g, k3);
    gravarEmpenho(g, emenda(k3, QDate(ano, 3, 8), 300, true));
    // Partly liquidated in February, partly paid, the part never liquidated
    // annulled in the month without a liquidation of the annulment.
    NovoEmpenho k5 = novo(fichaOutras, QDate(ano, 2, 1), 1000, QStringLiteral("Anulado sem liquidação"));
    gravarEmpenho(g, k5);
    liquidar(k5, 1, QDate(ano, 2, 3), 600);
    pagar(k5, 0, QDate(ano, 2, 20), 600);
    gravarEmpenho(g, emenda(k5, QDate(ano, 3, 18), -300, false));
    // Liquidated in two parts (February and March), paid in full in the month.
    NovoEmpenho k6 = novo(fichaOutras, QDate(ano, 2, 20), 400, QStringLiteral("Pago após a segunda liquidação"));
    gravarEmpenho(g, k6);
    liquidar(k6, 1, QDate(ano, 2, 22), 300);
    liquidar(k6, 2, QDate(ano, 3, 8), 100);
    pagar(k6, 0, QDate(ano, 3, 10), 400);
    // Payroll: a commitment of another nature linked to the payroll run, with
    // its own reference, and an annulment of a payroll commitment.
    NovoEmpenho f1 = novo(fichaOutras, QDate(ano, 3, 25), 2350, QStringLiteral("Folha - diárias de março"));
    f1.folha = 9001;
    f1.reffolha = QStringLiteral("02/%1").arg(ano);
    gravarEmpenho(g, f1);
    NovoEmpenho f2 = novo(fichaFolha, QDate(ano, 3, 25), 3000, QStringLiteral("Folha complementar de março"));
    f2.folha = 9002;
    gravarEmpenho(g, f2);
    gravarEmpenho(g, emenda(f2, QDate(ano, 3, 28), -500, false));

    // Carried-over commitments on allocations of their own: processed
    // (RPROC 'S') and unprocessed ('N').
    auto fichaRestos = [&](bool processados) {
        const int ficha = ++n.fichaDespesa;
        g.desdis({db::val(ficha), db::val(emp), db::val(u.poder), db::val(u.orgao), db::val(u.unidade),
                          db::val(u.codlo), db::val("3.3.90.39.00"), db::val("1"), db::val("00"), db::val("0"),
                          db::val(conta::RestosAPagar), db::val("S"), nulo(),
                          db::val(QStringLiteral("%1.%2.04.122.0002.2001").arg(u.orgao, u.unidade)),
                          db::val(processados ? "S" : "N")});
        return ficha;
    };
    const int fichaRP = fichaRestos(true);
    const int fichaRNP = fichaRestos(false);
    // Processed, of the year before: paid in February and March, and once
    // more after the month (counted nowhere).
    NovoEmpenho r1p = novo(fichaRP, QDate(ano - 1, 11, 10), 1000, QStringLiteral("Restos processados"));
    gravarEmpenho(g, r1p);
    liquidar(r1p, 1, QDate(ano - 1, 12, 1), 1000);
    pagar(r1p, 0, QDate(ano, 2, 14), 400);
    pagar(r1p, 0, QDate(ano, 3, 14), 200);
    pagar(r1p, 0, QDate(ano, 4, 14), 300);
    // Unprocessed, of the year before, paid through sub-commitments, partly
    // annulled in the month.
    NovoEmpenho r2 = novo(fichaRNP, QDate(ano - 1, 10, 5), 2000, QStringLiteral("Restos não processados - subempenhos"));
    r2.subem = 1;
    gravarEmpenho(g, r2);
    liquidar(r2, 1, QDate(ano, 2, 10), 500);
    liquidar(r2, 2, QDate(ano, 3, 5), 700);
    g.dessub.inserir({db::val(r2.pkemp), db::val(1), db::val(1), db::val(QDate(ano, 2, 10)), db::val(c(500))});
    g.dessub.inserir({db::val(r2.pkemp), db::val(2), db::val(2), db::val(QDate(ano, 3, 5)), db::val(c(700))});
    pagar(r2, 1, QDate(ano, 2, 15), 500);
    pagar(r2, 2, QDate(ano, 3, 10), 300);
    gravarEmpenho(g, emenda(r2, QDate(ano, 3, 15), -200, false));
    // Of the exercise, on a carried-over allocation, with two liquidations
    // and one payment (counted once).
    NovoEmpenho r3 = novo(fichaRNP, QDate(ano, 1, 20), 900, QStringLiteral("Restos do exercício - duas liquidações"));
    gravarEmpenho(g, r3);
    liquidar(r3, 1, QDate(ano, 1, 25), 300);
    liquidar(r3, 2, QDate(ano, 2, 25), 300);
    pagar(r3, 0, QDate(ano, 3, 12), 250);
    // Nothing paid or annulled.
    gravarEmpenho(g, novo(fichaRNP, QDate(ano - 1, 12, 5), 750, QStringLiteral("Restos sem movimento")));

    // Revenue codes on both sides of the listed prefixes, and an
    // extra-budgetary allocation whose code matches one.
    struct CodigoNovo {
        const char* codre;
        const char* nome;
        const char* extra;
        std::int64_t reais;
    };
    const CodigoNovo codigos[] = {
        {"1130.00.1.1.01", "Imposto sobre a Renda Retido na Fonte - Trabalho - Principal", "N", 1234},
        {"1130.00.2.1.01", "Imposto sobre a Renda Retido na Fonte - Outros Rendimentos - Principal", "N", 4321},
        {"1118.01.1.1.99", "IPTU - Consignação Extra-Orçamentária", "S", 777},
    };
    for (const CodigoNovo& k : codigos) {
        const int ficha = ++n.fichaReceita;
        g.rectab({db::val(k.codre), db::val(k.nome)});
        g.recdis({db::val(ficha), db::val(emp), db::val(k.codre), db::val(k.extra), db::val("1"), db::val("00")});
        g.receit.inserir({db::val(++n.nlanc), db::val(ficha), db::val(QDate(ano, 3, 15)), db::val(c(k.reais)),
                          db::val(conta->conta), db::val(conta->contad)});
    }
}

int maximo(db::Connection& b, const char* sql)
{
    db::DataSet ds = b.query(QString::fromLatin1(sql));
    return ds.isEmpty() ? 0 : ds.field(0).asInt();
}

}  // namespace

void gerarAnexos(Contexto& ctx)
{
    db::Connection& b = ctx.banco();
    // Columns of the existing rows: programme classification, the kind of
    // the carried-over allocations, the commitments' link to the payroll.
    b.execute(QStringLiteral("UPDATE DESDIS SET CFPRO = ORGAO || '.' || UNIDADE || '.' || FUNCAO || '.' || "
                             "SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV WHERE CFPRO IS NULL AND FUNCAO IS NOT NULL"));
    b.execute(QStringLiteral("UPDATE DESDIS SET RPROC = 'N' WHERE RPROC IS NULL AND BALCO STARTING WITH '3211'"));
    b.execute(QStringLiteral("UPDATE DESPES SET SUBEM = 0, VINCODIGO = VINGRUPO, TPEM = 'OR' WHERE TPEM IS NULL"));
    b.execute(QStringLiteral("UPDATE DESPES SET FOLHA_CTRL_ID = PKEMP WHERE HISTORICO STARTING WITH 'Folha de pagamento'"));

    Numeracao n;
    n.pkemp = maximo(b, "SELECT MAX(PKEMP) FROM DESPES");
    n.fichaDespesa = maximo(b, "SELECT MAX(FICHA) FROM DESDIS");
    n.fichaReceita = std::max(maximo(b, "SELECT MAX(FICHA) FROM RECDIS"), maximo(b, "SELECT MAX(FICHA) FROM RECORC"));
    // Posting numbers below those the diary keeps for its own references.
    n.nlanc = maximo(b, "SELECT MAX(NLANC) FROM RECEIT WHERE NLANC < 900000000");
    n.rateio = maximo(b, "SELECT MAX(ID) FROM RATEIO_PAGAMENTO");
    db::DataSet numeros = b.query(QStringLiteral(
        "SELECT D.EMPRESA, MAX(P.NEMPG) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA GROUP BY D.EMPRESA"));
    for (numeros.first(); !numeros.eof(); numeros.next())
        n.nempg[numeros.field(0).asInt()] = numeros.field(1).asInt();

    const int primeiroEmpenho = n.pkemp;
    const int n0 = n.fichaReceita;
    {
        Gravacao g(b);
        casosDoMes(ctx, g, n);
        g.concluir();
    }
    // The cases' extra-budgetary allocation is kept on its entity's first
    // extra-budgetary account, like every other.
    b.execute(QStringLiteral("UPDATE RECDIS R SET R.FICHA_EXTRA = 1, R.BALCO = (SELECT X.BALCO FROM EXTRA X WHERE "
                             "X.EMPRESA = R.EMPRESA AND X.EXTRA = 1) WHERE R.EXTRA = 'S' AND R.FICHA_EXTRA IS NULL "
                             "AND R.FICHA > ?"),
              {db::val(n0)});
    // The commitments of these cases are complete for the monthly files too:
    // their original amount (restos a pagar) and an invoice per liquidation.
    db::Transaction t(b);
    t.execute(QStringLiteral("UPDATE DESPES SET VAORIGINAL = VADEM WHERE PKEMP > ? AND VAORIGINAL IS NULL"),
              {db::val(primeiroEmpenho)});
    // Their classification, from their allocation's ("3.3.90.39.00").
    t.execute(QStringLiteral(
                  "UPDATE DESPES P SET CATEGORIA = (SELECT SUBSTRING(D.CATEC FROM 1 FOR 1) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                  "GRUPO = (SELECT SUBSTRING(D.CATEC FROM 3 FOR 1) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                  "MODALIDADE = (SELECT SUBSTRING(D.CATEC FROM 5 FOR 2) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                  "ELEMENTO = (SELECT SUBSTRING(D.CATEC FROM 8 FOR 2) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                  "DESDOBRO = '01', "
                  "VINGRUPO = (SELECT D.VINGRUPO FROM DESDIS D WHERE D.FICHA = P.FICHA) "
                  "WHERE P.PKEMP > ? AND P.ELEMENTO IS NULL"),
              {db::val(primeiroEmpenho)});
    t.execute(QStringLiteral("UPDATE DESPES SET VINCODIGO = VINGRUPO, CATEC = CATEGORIA || '.' || GRUPO || '.' || "
                             "MODALIDADE || '.' || ELEMENTO || '.' || DESDOBRO WHERE PKEMP > ?"),
              {db::val(primeiroEmpenho)});
    // Sent to the court in the commitment file (kinds "OR" and "AD"): bought without procurement.
    t.execute(QStringLiteral("UPDATE DESPES SET LICIT = 'OUTROS' WHERE PKEMP > ? AND LICIT IS NULL"),
              {db::val(primeiroEmpenho)});
    t.execute(QStringLiteral("UPDATE DESLIQ SET DOC = 'NF' WHERE PKEMP > ? AND DOC IS NULL"), {db::val(primeiroEmpenho)});
    const int primeiraNota = int(t.query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM NOTA")).field(0).asInteger(0));
    db::DataSet semNota = t.query(
        QStringLiteral("SELECT L.PKEMP, L.NUMSUB, L.DATAE, L.VADEM FROM DESLIQ L WHERE L.PKEMP > ? AND NOT EXISTS "
                       "(SELECT 1 FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB) ORDER BY 1, 2"),
        {db::val(primeiroEmpenho)});
    db::Statement nota = t.prepare(QStringLiteral(
        "INSERT INTO NOTA (ID, PKEMP, NUMSUB, TIPO_PB, NOTA, DTLAN, VLR_BRUTO, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int id = primeiraNota;
    for (semNota.first(); !semNota.eof(); semNota.next()) {
        ++id;
        nota.execute({db::val(id), semNota.value(0), semNota.value(1), db::val(QStringLiteral("1 - Nota Fiscal")),
                      db::val(QStringLiteral("NF%1").arg(id, 6, 10, QChar(u'0'))), semNota.value(2), semNota.value(3),
                      semNota.value(3)});
    }
    t.commit();
}

}  // namespace quarv::demodb
