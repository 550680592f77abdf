// Treasury of the exercise: revenue postings (RECEIT) with forecast
// alterations (RECALP), deductions coded "9" and held against "95" sheets,
// cash and investment accounts, accounts without court data or closed in the
// year, opening balances, transfers between accounts (TRANSFERENCIA).
//
// The executive (entity 1) is kept clean for every month: its postings go to
// accounts of the sheet's unit, its accounts carry the court's bank data and
// only its source of earlier exercises has a January opening balance. Its
// bank movements are made last, from its postings (the step "caixa"); those
// made here for it are replaced there. The validation cases are all the
// error entity's, the health fund (3), whose bank movements are made from its
// postings and transfers in the same step:
//
// - an account without agency and check digit (CTB M.CTB.0001 and
//   M.CTB.0003) whose source is not the fund's own, fed by transfers from the
//   fund's account (TRB M.TRB.0001 in March and May) and with a January
//   opening balance of source group 1 (M.CTB.0007 in January, as the fund's
//   other details); an account closed in March;
// - an account without unit and number (M.CTB.0004, M.CTB.0002), fed every
//   month by a transfer from the fund's account (TRB M.TRB.0001), and an
//   account of a second unit of the fund, without budget, that receives a
//   revenue of the first unit in May (REC M.REC.0001) and transfers more than
//   it holds in February (M.CTB.0005, M.CTB.0006, M.CTB.0008, M.CTB.0009).

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QHash>

namespace quarv::demodb {

namespace {

int unidadeFinancas(const Cadastro& cad, int empresa)
{
    const std::vector<int> us = cad.unidadesDa(empresa);
    for (int i : us)
        if (cad.unidades[std::size_t(i)].nome.contains(QStringLiteral("FINANÇAS")))
            return i;
    return us.front();
}

db::Value reais(std::int64_t r) { return centavos(r * 100); }

int inteiro(const db::Value& v) { return db::isNull(v) ? 0 : int(std::get<std::int64_t>(v)); }

class Tesouraria {
public:
    explicit Tesouraria(Contexto& ctx)
        : m_ctx(ctx), m_a(ctx.aleatorio(QStringLiteral("tesouraria"))),
          m_descon(ctx.banco(), QStringLiteral("DESCON"),
                   {QStringLiteral("CONTA"), QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("BALCO"),
                    QStringLiteral("BANCO"), QStringLiteral("AGENCIA_XML"), QStringLiteral("CONTA_XML"),
                    QStringLiteral("DV_CONTA_XML"), QStringLiteral("PODERCC"), QStringLiteral("ORGAOCC"),
                    QStringLiteral("UNIDADECC"), QStringLiteral("CODLOCC"), QStringLiteral("DATA_ENCERRA")})
    {
        for (const ContaBancaria& c : ctx.cadastro().contas)
            m_conta = std::max(m_conta, c.conta);
        m_nlanc = inteiro(ctx.banco().query(QStringLiteral("SELECT COALESCE(MAX(NLANC), 0) FROM ORDCAI")).physicalRow(0)[0]);
    }

    void executar();

private:
    struct Detalhe {
        int conta, contad;
    };
    // A new account of entity `empresa` in unit `unidade` (-1: none).
    int novaConta(int empresa, int unidade, const QString& nome, const char* balco, const QString& banco,
                  const QString& agencia, const QString& numero, const QString& dv, const QDate& encerra = {});
    int novaConta(int empresa, const Unidade* unidade, const QString& nome, const char* balco, const QString& banco,
                  const QString& agencia, const QString& numero, const QString& dv, const QDate& encerra = {});
    Unidade segundaUnidadeSaude();
    Detalhe novoDetalhe(int conta, const char* balcoTce, const QString& fonte, const QString& vingrupo,
                        std::int64_t saldoInicial = 0);
    void movimento(const Detalhe& d, const QDate& dia, const db::Decimal& debito, const db::Decimal& credito,
                   const QString& historico, const QString& cheque = {});
    Detalhe detalhePrincipal(int empresa) const;
    void contas();
    void receitas();
    void transferencias();
    void aberturas();
    void extraOrcamentario();
    void gravaMovimentos();

    Contexto& m_ctx;
    Aleatorio m_a;
    Insercao m_descon;
    std::vector<std::vector<db::Value>> m_detalhes;
    std::vector<std::vector<db::Value>> m_movimentos;
    int m_conta = 0;
    int m_nlanc = 0;
    int m_nlancReceita = 0;
    QHash<int, int> m_ultimoDetalhe;
    // accounts of the cases
    Detalhe m_caixa{}, m_aplicacao{}, m_aplicacao2{}, m_exercicioAnterior{}, m_semAgencia{}, m_encerrada{},
        m_semUnidade{}, m_negativa{};
};

int Tesouraria::novaConta(int empresa, int unidade, const QString& nome, const char* balco, const QString& banco,
                          const QString& agencia, const QString& numero, const QString& dv, const QDate& encerra)
{
    const Cadastro& cad = m_ctx.cadastro();
    return novaConta(empresa, unidade >= 0 ? &cad.unidades[std::size_t(unidade)] : nullptr, nome, balco, banco,
                     agencia, numero, dv, encerra);
}

int Tesouraria::novaConta(int empresa, const Unidade* u, const QString& nome, const char* balco, const QString& banco,
                          const QString& agencia, const QString& numero, const QString& dv, const QDate& encerra)
{
    db::Params p = {db::val(++m_conta), db::val(empresa), db::val(nome), db::val(balco), textoOuNulo(banco),
                    textoOuNulo(agencia), textoOuNulo(numero), textoOuNulo(dv)};
    if (u) {
        p.insert(p.end(), {db::val(u->poder), db::val(u->orgao), db::val(u->unidade), db::val(u->codlo)});
    } else {
        p.insert(p.end(), {nulo(), nulo(), nulo(), nulo()});
    }
    p.push_back(encerra.isValid() ? db::val(encerra) : nulo());
    m_descon.inserir(p);
    return m_conta;
}

Tesouraria::Detalhe Tesouraria::novoDetalhe(int conta, const char* balcoTce, const QString& fonte,
                                            const QString& vingrupo, std::int64_t saldoInicial)
{
    const int contad = ++m_ultimoDetalhe[conta];
    m_detalhes.push_back({db::val(conta), db::val(contad), db::val(QStringLiteral("Detalhamento %1").arg(vingrupo)),
                          db::val(balcoTce), db::val(fonte.left(1)), db::val(fonte.mid(1)), db::val(vingrupo),
                          centavos(saldoInicial * 100)});
    return {conta, contad};
}

void Tesouraria::movimento(const Detalhe& d, const QDate& dia, const db::Decimal& debito, const db::Decimal& credito,
                           const QString& historico, const QString& cheque)
{
    m_movimentos.push_back({db::val(++m_nlanc), db::val(d.conta), db::val(d.contad), db::val(dia), db::val(debito),
                            db::val(credito), db::val(historico), textoOuNulo(cheque)});
}

Tesouraria::Detalhe Tesouraria::detalhePrincipal(int empresa) const
{
    for (const ContaBancaria& c : m_ctx.cadastro().contas)
        if (c.empresa == empresa)
            return {c.conta, c.contad};
    return {0, 0};
}

// A second unit of the health fund, without budget lines: only its bank
// account, for the cases.
Unidade Tesouraria::segundaUnidadeSaude()
{
    const Unidade& primeira = m_ctx.cadastro().unidades[std::size_t(m_ctx.cadastro().unidadesDa(3).front())];
    Unidade u = primeira;
    u.unidade = QStringLiteral("02");
    u.codlo = u.poder + u.orgao + u.unidade;
    u.nome = QStringLiteral("FUNDO MUNICIPAL DE SAÚDE - ATENÇÃO BÁSICA");
    m_ctx.banco().execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE) "
                                         "VALUES (?, ?, ?, ?, ?, 2, ?)"),
                          {db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo), db::val(u.nome),
                           db::val(u.codTce)});
    return u;
}

void Tesouraria::contas()
{
    const Cadastro& cad = m_ctx.cadastro();
    for (const ContaBancaria& c : cad.contas)
        m_ultimoDetalhe[c.conta] = std::max(m_ultimoDetalhe.value(c.conta), c.contad);
    const int financas = unidadeFinancas(cad, 1);
    const int caixa = novaConta(1, financas, QStringLiteral("CAIXA GERAL"), "111110101", {}, QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0"));
    const int aplicacao = novaConta(1, financas, QStringLiteral("APLICAÇÃO FINANCEIRA - RENDA FIXA"), "114110901",
                                    QStringLiteral("001"), QStringLiteral("3321"), QStringLiteral("556677"),
                                    QStringLiteral("5"));
    const int aplicacao2 = novaConta(1, financas, QStringLiteral("FUNDO DE INVESTIMENTO"), "114110904",
                                     QStringLiteral("104"), QStringLiteral("0655"), QStringLiteral("71002"),
                                     QStringLiteral("3"));
    const int saude = cad.unidadesDa(3).front();
    const int semAgencia = novaConta(3, saude, QStringLiteral("CONTA BLOCO DE CUSTEIO"), "111110602",
                                     QStringLiteral("001"), {}, QStringLiteral("98765"), {});
    const int encerrada = novaConta(3, saude, QStringLiteral("CONTA ENCERRADA"), "111110602", QStringLiteral("001"),
                                    QStringLiteral("4410"), QStringLiteral("12121"), QStringLiteral("1"),
                                    QDate(m_ctx.ano(), 3, 15));
    const Unidade atencaoBasica = segundaUnidadeSaude();
    const int semUnidade = novaConta(3, -1, QStringLiteral("CONTA SEM UNIDADE"), "111110602", QStringLiteral("104"),
                                     QStringLiteral("2200"), {}, QStringLiteral("7"));
    const int negativa = novaConta(3, &atencaoBasica, QStringLiteral("CONTA ATENÇÃO BÁSICA"), "111110602",
                                   QStringLiteral("104"), QStringLiteral("2200"), QStringLiteral("33442"),
                                   QStringLiteral("8"));
    m_descon.concluir();

    const QString ordinaria = QStringLiteral("100");
    m_caixa = novoDetalhe(caixa, "111110101", ordinaria, QStringLiteral("0"));
    m_aplicacao = novoDetalhe(aplicacao, "114110901", ordinaria, QStringLiteral("0"));
    m_aplicacao2 = novoDetalhe(aplicacao2, "114110904", ordinaria, QStringLiteral("0"));
    const Detalhe principal = detalhePrincipal(1);
    m_exercicioAnterior = novoDetalhe(principal.conta, conta::Banco, QStringLiteral("200"), QStringLiteral("0"), 150000);
    m_semAgencia = novoDetalhe(semAgencia, "111110602", QStringLiteral("102"), QStringLiteral("0"), 2500);
    m_encerrada = novoDetalhe(encerrada, "111110602", QStringLiteral("114"), QStringLiteral("0"));
    m_semUnidade = novoDetalhe(semUnidade, "111110602", QStringLiteral("118"), QStringLiteral("0"));
    m_negativa = novoDetalhe(negativa, "111110602", QStringLiteral("118"), QStringLiteral("0"));
    Insercao detalhe(m_ctx.banco(), QStringLiteral("DESCON_DETALHE"),
                     {QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("BALCO_TCE"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"),
                      QStringLiteral("VINGRUPO"), QStringLiteral("SALDOINICIAL")});
    for (const auto& d : m_detalhes)
        detalhe.inserir(d);
    detalhe.concluir();

    // Movements of the new accounts: cash collected and deposited, investments
    // applied and redeemed, the closed account until March, the account of the
    // second FUNDEB unit paying more than it holds.
    const int ano = m_ctx.ano();
    for (int mes = 1; mes <= 12; ++mes) {
        for (int k = 0; k < m_ctx.volume(1); ++k) {
            const db::Decimal v = m_a.valor(500, 3000);
            movimento(m_caixa, m_a.diaDoMes(ano, mes), db::Decimal(0, 2), v, QStringLiteral("Recebimento em espécie"));
            movimento(m_caixa, m_a.diaDoMes(ano, mes), v, db::Decimal(0, 2), QStringLiteral("Depósito bancário"));
            movimento(m_aplicacao, m_a.diaDoMes(ano, mes), db::Decimal(0, 2), m_a.valor(5000, 20000),
                      QStringLiteral("Aplicação financeira"));
            movimento(m_aplicacao2, m_a.diaDoMes(ano, mes), db::Decimal(0, 2), m_a.valor(100, 900),
                      QStringLiteral("Rendimento de aplicação"));
        }
        movimento(m_semAgencia, m_a.diaDoMes(ano, mes), m_a.valor(10, 90), db::Decimal(0, 2),
                  QStringLiteral("Tarifa bancária"));
        movimento(m_semUnidade, m_a.diaDoMes(ano, mes), db::Decimal(0, 2), m_a.valor(100, 200),
                  QStringLiteral("Crédito em conta"));
    }
    movimento(m_encerrada, QDate(ano, 1, 10), db::Decimal(0, 2), db::Decimal(300000, 2), QStringLiteral("Crédito"));
    movimento(m_encerrada, QDate(ano, 2, 10), db::Decimal(300000, 2), db::Decimal(0, 2),
              QStringLiteral("Transferência para encerramento"));
    movimento(m_negativa, QDate(ano, 2, 12), db::Decimal(500000, 2), db::Decimal(0, 2),
              QStringLiteral("Pagamento sem saldo"));
}

// An opening credit on the first day of the month of each account detail's
// first movement (the second day of the exercise for those moving from
// January: the bank file counts a movement of the first day in the balances
// but not among the month's inflows, as the balance of earlier exercises), of
// what it will pay in the year, so that no balance goes negative. The error
// entity's details open the exercise with it instead (their journal is made
// of their postings); its closed account and the account of its second unit,
// which keeps its shortfall, get none.
void Tesouraria::aberturas()
{
    const auto debitos = m_ctx.banco().query(
        QStringLiteral("SELECT M.CONTA, M.CONTAD, MIN(M.DTLAN), SUM(M.DEBIT), MIN(C.EMPRESA) FROM ORDCAI M JOIN DESCON "
                       "C ON C.CONTA = M.CONTA GROUP BY M.CONTA, M.CONTAD ORDER BY 1, 2"));
    const int ano = m_ctx.ano();
    db::Transaction tr(m_ctx.banco());
    for (int i = 0; i < debitos.physicalRowCount(); ++i) {
        const auto& l = debitos.physicalRow(i);
        const Detalhe d{inteiro(l[0]), inteiro(l[1])};
        if (d.conta == m_negativa.conta || d.conta == m_encerrada.conta)
            continue;
        if (inteiro(l[4]) == 3) {
            // The error entity's journal is made of its postings (step
            // "caixa"): its details open the exercise with what they pay.
            const db::Decimal total = db::isNull(l[3]) ? db::Decimal(0, 2) : std::get<db::Decimal>(l[3]);
            tr.execute(QStringLiteral("UPDATE DESCON_DETALHE SET SALDOINICIAL = COALESCE(SALDOINICIAL, 0) + ? WHERE "
                                      "CONTA = ? AND CONTAD = ?"),
                       {db::val(total + db::Decimal(10000000, 2)), db::val(d.conta), db::val(d.contad)});
            continue;
        }
        QDate dia = std::get<QDate>(l[2]);
        dia = dia.month() == 1 ? QDate(ano, 1, 2) : QDate(ano, dia.month(), 1);
        const db::Decimal total = db::isNull(l[3]) ? db::Decimal(0, 2) : std::get<db::Decimal>(l[3]);
        movimento(d, dia, db::Decimal(0, 2), total + db::Decimal(100000, 2), QStringLiteral("Saldo de abertura"));
    }
    tr.commit();
}

void Tesouraria::receitas()
{
    Cadastro& cad = m_ctx.cadastro();
    const int ano = m_ctx.ano();
    db::Transaction tr(m_ctx.banco());
    // Deductions of the budget: a refund coded "9" and the deductions held
    // against a "95" sheet.
    tr.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES ('9112.01.1.1.00', "
                              "'Restituição de Taxas pela Prestação de Serviços', '9112.01.1.1.00')"));
    tr.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES ('9500.00.0.0.00', "
                              "'Deduções da Receita Corrente', '9500.00.0.0.00')"));
    int ficha = inteiro(tr.query(QStringLiteral("SELECT MAX(FICHA) FROM RECDIS")).physicalRow(0)[0]);
    const Unidade& u = cad.unidades[std::size_t(unidadeFinancas(cad, 1))];
    const int fichaRestituicao = ++ficha, fichaDeducoes = ++ficha;
    for (const auto& [f, codre, total] : {std::tuple{fichaRestituicao, "9112.01.1.1.00", 20000},
                                          std::tuple{fichaDeducoes, "9500.00.0.0.00", 0}})
        tr.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, PODERREC, ORGAOREC, UNIDADEREC, CODLOREC, "
                                  "FONGRUPO, FONCODIGO, VINGRUPO, BALCO, EXTRA, TOTOR) VALUES (?, 1, ?, ?, ?, ?, ?, '1', "
                                  "'00', '0', ?, 'N', ?)"),
                   {db::val(f), db::val(codre), db::val(u.poder), db::val(u.orgao), db::val(u.unidade),
                    db::val(u.codlo), db::val(conta::PrevisaoReceita), db::val(db::Decimal(total * 100LL, 2))});
    tr.execute(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE, MODULO) VALUES "
                              "(9501, '9718.01.2.1.00', '9500.00.0.0.00', 800000, '91718.01.2.0', 'O')"));
    tr.execute(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR, COD_TCE, MODULO) VALUES "
                              "(9502, '9728.01.1.1.00', '9500.00.0.0.00', 500000, '91728.01.1.1', 'O')"));
    // Forecast alterations.
    const auto alteracao = [&](int f, int mes, std::int64_t valor, const db::Value& deducao) {
        tr.execute(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR, FICHA_DEDUZ) VALUES (?, ?, ?, ?)"),
                   {db::val(f), db::val(QDate(ano, mes, 10)), reais(valor), deducao});
    };
    alteracao(cad.receitas.front().ficha, 3, 50000, nulo());
    alteracao(fichaRestituicao, 2, 5000, nulo());
    alteracao(fichaDeducoes, 4, 10000, db::val(9501));
    tr.commit();

    Insercao rec(m_ctx.banco(), QStringLiteral("RECEIT"),
                 {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                  QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("FICHADEDUZ"),
                  QStringLiteral("HISTORICO")});
    const auto lanca = [&](int f, const QDate& dia, const db::Decimal& v, const Detalhe& d, const db::Value& deducao,
                           const QString& historico) {
        rec.inserir({db::val(++m_nlancReceita), db::val(f), db::val(dia), db::val(v), db::val(d.conta), db::val(d.contad),
                     deducao, db::val(historico)});
    };
    for (const Receita& r : cad.receitas) {
        const Detalhe d = detalhePrincipal(r.empresa);
        for (int mes = 1; mes <= 12; ++mes) {
            for (int k = 0; k < m_ctx.volume(2); ++k)
                lanca(r.ficha, m_a.diaDoMes(ano, mes), m_a.valor(1000, 60000), d, nulo(),
                      QStringLiteral("Arrecadação do mês"));
            // Some collections annulled.
            if (r.ficha % 3 == 0 && mes % 3 == 2)
                lanca(r.ficha, m_a.diaDoMes(ano, mes), -m_a.valor(100, 900), d, nulo(),
                      QStringLiteral("Estorno de arrecadação"));
        }
    }
    // The refund and the deductions: negative postings, one annulled in May.
    const Detalhe principal = detalhePrincipal(1);
    for (int mes = 1; mes <= 12; ++mes) {
        lanca(fichaRestituicao, m_a.diaDoMes(ano, mes), -m_a.valor(100, 2000), principal, nulo(),
              QStringLiteral("Restituição de taxa"));
        lanca(fichaDeducoes, m_a.diaDoMes(ano, mes), -m_a.valor(10000, 80000), principal, db::val(9501),
              QStringLiteral("Dedução FUNDEB - FPM"));
        lanca(fichaDeducoes, m_a.diaDoMes(ano, mes), -m_a.valor(10000, 60000), principal, db::val(9502),
              QStringLiteral("Dedução FUNDEB - ICMS"));
    }
    lanca(fichaRestituicao, QDate(ano, 5, 28), db::Decimal(30000, 2), principal, nulo(),
          QStringLiteral("Estorno de restituição"));
    lanca(fichaDeducoes, QDate(ano, 5, 28), db::Decimal(45000, 2), principal, db::val(9501),
          QStringLiteral("Estorno de dedução"));
    // A revenue of the health fund's first unit on the account of its second unit.
    for (const Receita& r : cad.receitas)
        if (r.empresa == 3) {
            lanca(r.ficha, QDate(ano, 5, 15), db::Decimal(77700, 2), m_negativa, nulo(),
                  QStringLiteral("Arrecadação na conta de outra unidade"));
            break;
        }
    rec.concluir();
}

void Tesouraria::transferencias()
{
    Insercao tr(m_ctx.banco(), QStringLiteral("TRANSFERENCIA"),
                {QStringLiteral("CODIGO"), QStringLiteral("NTRANSF"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                 QStringLiteral("CONTAORIGEM"), QStringLiteral("CONTADORIGEM"), QStringLiteral("CONTADESTINO"),
                 QStringLiteral("CONTADDESTINO"), QStringLiteral("HISTORICO")});
    // Numbered from 500000: below the diary's transfers, above those a user enters.
    int codigo = 500000;
    const auto transfere = [&](const Detalhe& o, const Detalhe& d, const QDate& dia, const db::Decimal& v,
                               const QString& historico) {
        ++codigo;
        tr.inserir({db::val(codigo), db::val(codigo), db::val(dia), db::val(v), db::val(o.conta), db::val(o.contad), db::val(d.conta),
                    db::val(d.contad), db::val(historico)});
    };
    const int ano = m_ctx.ano();
    const Detalhe principal = detalhePrincipal(1);
    const Detalhe convenio{principal.conta, principal.contad + 1};  // the executive's agreement detail
    const Detalhe saude = detalhePrincipal(3);
    for (int mes = 1; mes <= 12; ++mes) {
        for (int k = 0; k < m_ctx.volume(1); ++k) {
            transfere(principal, m_aplicacao, m_a.diaDoMes(ano, mes), m_a.valor(1000, 9000),
                      QStringLiteral("Aplicação financeira"));
            transfere(m_caixa, principal, m_a.diaDoMes(ano, mes), m_a.valor(100, 900),
                      QStringLiteral("Depósito do caixa"));
            if (mes >= 2)
                transfere(principal, convenio, m_a.diaDoMes(ano, mes), m_a.valor(500, 5000),
                          QStringLiteral("Contrapartida de convênio"));
        }
    }
    // The health fund moving its own money to an account of another source.
    transfere(saude, m_semAgencia, QDate(ano, 3, 5), db::Decimal(150000, 2), QStringLiteral("Transferência"));
    transfere(saude, m_semAgencia, QDate(ano, 5, 5), db::Decimal(98000, 2), QStringLiteral("Transferência"));
    // The movements of its case accounts, whose journal is made of its
    // transfers (numbered below the others, which keep their numbers): the
    // closed account until March, the account without unit every month, the
    // account of the second unit transferring what it does not hold.
    codigo = 490000;
    transfere(saude, m_encerrada, QDate(ano, 1, 10), db::Decimal(300000, 2), QStringLiteral("Crédito"));
    transfere(m_encerrada, saude, QDate(ano, 2, 10), db::Decimal(300000, 2),
              QStringLiteral("Transferência para encerramento"));
    transfere(m_negativa, saude, QDate(ano, 2, 12), db::Decimal(500000, 2), QStringLiteral("Transferência sem saldo"));
    for (int mes = 1; mes <= 12; ++mes)
        transfere(saude, m_semUnidade, QDate(ano, mes, 10), db::Decimal(15000, 2), QStringLiteral("Crédito em conta"));
    tr.concluir();
}

// Extra-budgetary movements: retentions received every month (those withheld
// from a payment are discounts) and paid by payment orders split by bank
// account, the monthly financial transfer from the executive to the
// legislative, a reversal of each kind in May, and an account of the error
// entity (the health fund) without unit and court codes that receives in May
// (EXT M.EXT.0001 to M.EXT.0004).
// The creditor of the extra-budgetary payments (the retentions' collector).
constexpr int kCredorRecolhimentos = 2;

void Tesouraria::extraOrcamentario()
{
    Cadastro& cad = m_ctx.cadastro();
    const int ano = m_ctx.ano();
    db::Connection& banco = m_ctx.banco();
    {
        db::Transaction tr(banco);
        tr.execute(QStringLiteral("UPDATE EXTRA SET DESCRICAO = NOME"));
        // Its balance account and revenue title are there: the financial
        // balance sheet (report 08) counts what it receives.
        tr.execute(QStringLiteral("INSERT INTO EXTRA (EMPRESA, EXTRA, NOME, DESCRICAO, BALCO, BALCO_TCE, FONGRUPO, "
                                  "FONCODIGO, VINGRUPO) VALUES (3, 9, 'CONSIGNAÇÕES DIVERSAS', 'CONSIGNAÇÕES DIVERSAS', "
                                  "'218810199', '218810199', '1', '03', '0')"));
        tr.execute(QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('0218.81.0.1.99', "
                                  "'CONSIGNAÇÕES DIVERSAS') MATCHING (CODRE)"));
        tr.commit();
    }
    int ficha = inteiro(banco.query(QStringLiteral("SELECT MAX(FICHA) FROM RECDIS")).physicalRow(0)[0]);
    {
        const Unidade& u = cad.unidades[std::size_t(unidadeFinancas(cad, 3))];
        banco.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, PODERREC, ORGAOREC, UNIDADEREC, "
                                     "CODLOREC, FONGRUPO, FONCODIGO, VINGRUPO, BALCO, EXTRA, FICHA_EXTRA, TOTOR) VALUES "
                                     "(?, 3, '0218.81.0.1.99', ?, ?, ?, ?, '1', '03', '0', '218810199', 'S', 9, 0)"),
                      {db::val(++ficha), db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo)});
    }
    struct FichaExtra {
        int ficha, empresa, extra;
        QString balco;
    };
    std::vector<FichaExtra> receitas;
    const auto fichas = banco.query(QStringLiteral(
        "SELECT FICHA, EMPRESA, FICHA_EXTRA, BALCO FROM RECDIS WHERE EXTRA = 'S' ORDER BY FICHA"));
    for (int i = 0; i < fichas.physicalRowCount(); ++i) {
        const auto& l = fichas.physicalRow(i);
        receitas.push_back({inteiro(l[0]), inteiro(l[1]), inteiro(l[2]), db::valueToText(l[3])});
    }
    const auto empenhoDa = [&](int empresa) {
        for (const Empenho& e : cad.empenhos)
            if (e.empresa == empresa && !e.restos)
                return e.pkemp;
        return 0;
    };

    // Transfers from the executive to the legislative, one a month.
    Insercao transf(banco, QStringLiteral("TRANSFENTIDADE"),
                    {QStringLiteral("TRANSFENTIDADE"), QStringLiteral("ENTIDADEORIGEM"),
                     QStringLiteral("ENTIDADEDESTINO"), QStringLiteral("DATA"), QStringLiteral("VALOR")});
    std::vector<db::Decimal> repasses;
    for (int mes = 1; mes <= 12; ++mes) {
        repasses.push_back(m_a.valor(150000, 180000));
        transf.inserir({db::val(mes), db::val(1), db::val(2), db::val(QDate(ano, mes, 20)), db::val(repasses.back())});
    }
    transf.concluir();

    Insercao rec(banco, QStringLiteral("RECEIT"),
                 {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                  QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                  QStringLiteral("NLANC_ANULA"), QStringLiteral("TRANSFENTIDADE"), QStringLiteral("HISTORICO")});
    for (const FichaExtra& f : receitas) {
        const Detalhe d = detalhePrincipal(f.empresa);
        if (d.conta == 0)
            continue;
        if (f.balco.startsWith(QLatin1String("3237"))) {
            // The legislative receives the executive's transfer.
            if (f.empresa != 2)
                continue;
            for (int mes = 1; mes <= 12; ++mes)
                rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(QDate(ano, mes, 20)),
                             db::val(repasses[std::size_t(mes - 1)]), db::val(d.conta), db::val(d.contad), nulo(),
                             nulo(), nulo(), db::val(mes), db::val(QStringLiteral("Repasse financeiro"))});
            rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(QDate(ano, 7, 25)),
                         db::Decimal(-250000, 2), db::val(d.conta), db::val(d.contad), nulo(), nulo(), nulo(),
                         db::val(7), db::val(QStringLiteral("Devolução de repasse"))});
            continue;
        }
        if (f.empresa == 3 && f.extra == 9) {
            rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(QDate(ano, 5, 8)), db::Decimal(4321, 2),
                         db::val(d.conta), db::val(d.contad), nulo(), nulo(), nulo(), nulo(),
                         db::val(QStringLiteral("Consignação"))});
            continue;
        }
        const int pkemp = empenhoDa(f.empresa);
        int abril = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            for (int k = 0; k < m_ctx.volume(1); ++k) {
                rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(m_a.diaDoMes(ano, mes)),
                             m_a.valor(200, 3000), db::val(d.conta), db::val(d.contad), nulo(), nulo(), nulo(), nulo(),
                             db::val(QStringLiteral("Retenção recebida"))});
                if (mes == 4)
                    abril = m_nlancReceita;
            }
            if (pkemp && mes % 2 == 1)
                rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(m_a.diaDoMes(ano, mes)),
                             m_a.valor(50, 500), db::val(d.conta), db::val(d.contad), db::val(pkemp), db::val(1),
                             nulo(), nulo(), db::val(QStringLiteral("Retenção no pagamento"))});
        }
        rec.inserir({db::val(++m_nlancReceita), db::val(f.ficha), db::val(QDate(ano, 5, 27)), db::Decimal(-1000, 2),
                     db::val(d.conta), db::val(d.contad), nulo(), nulo(), db::val(abril), nulo(),
                     db::val(QStringLiteral("Estorno de retenção"))});
    }
    rec.concluir();

    // Payments of the retentions and of the transfer by the executive.
    const Unidade& u = cad.unidades[std::size_t(unidadeFinancas(cad, 1))];
    int fichaDespesa = inteiro(banco.query(QStringLiteral("SELECT MAX(FICHA) FROM DESDIS")).physicalRow(0)[0]);
    int pkemp = inteiro(banco.query(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES")).physicalRow(0)[0]);
    const int fichaInss = ++fichaDespesa, fichaRepasse = ++fichaDespesa;
    {
        db::Transaction tr(banco);
        for (const auto& [f, extra, balco] : {std::tuple{fichaInss, 1, "218810102"}, std::tuple{fichaRepasse, 3, "323700101"}})
            tr.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FONGRUPO, "
                                      "FONCODIGO, VINGRUPO, BALCO, EXTRA, FICHA_EXTRA) VALUES (?, 1, ?, ?, ?, ?, '1', "
                                      "'00', '0', ?, 'S', ?)"),
                       {db::val(f), db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo),
                        db::val(balco), db::val(extra)});
        tr.commit();
    }
    Insercao despes(banco, QStringLiteral("DESPES"),
                    {QStringLiteral("PKEMP"), QStringLiteral("FICHA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                     QStringLiteral("VADEM"), QStringLiteral("HISTORICO"), QStringLiteral("TRANSFENTIDADE"),
                     QStringLiteral("CODIF")});
    Insercao rateio(banco, QStringLiteral("RATEIO_PAGAMENTO"),
                    {QStringLiteral("ID"), QStringLiteral("EMPRESA"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                     QStringLiteral("DTLAN"), QStringLiteral("VALOR"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"),
                     QStringLiteral("ORDPGSEQ")});
    // Shares and orders numbered after those of the payments step.
    int idRateio = inteiro(banco.query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM RATEIO_PAGAMENTO")).physicalRow(0)[0]);
    const int ordemEstorno =
        inteiro(banco.query(QStringLiteral("SELECT COALESCE(MAX(ORDPG), 0) + 1 FROM ORDPAG")).physicalRow(0)[0]);
    // Each order's commitment is liquidated on its date for its amount.
    Insercao liquidacao(banco, QStringLiteral("DESLIQ"),
                        {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("DATAE"), QStringLiteral("VADEM"),
                         QStringLiteral("DOC")});
    const auto parte = [&](int pk, int numsub, const QDate& dia, const db::Decimal& v, const Detalhe& d, int seq) {
        rateio.inserir({db::val(++idRateio), db::val(1), db::val(pk), db::val(numsub), db::val(dia), db::val(v),
                        db::val(d.conta), db::val(d.contad), db::val(seq)});
    };
    const Detalhe principal = detalhePrincipal(1);
    int ordpgseq = 5000;
    int pkempMaio = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate dia(ano, mes, 15);
        // One order in two parts on the main account and a part on the cash;
        // the commitment is of the order's amount.
        const db::Decimal p1 = m_a.valor(1000, 5000), p2 = m_a.valor(100, 900), p3 = m_a.valor(10, 90);
        despes.inserir({db::val(++pkemp), db::val(fichaInss), db::val(9000 + mes), db::val(dia),
                        db::val(p1 + p2 + p3), db::val(QStringLiteral("Recolhimento do INSS retido")), nulo(),
                        db::val(kCredorRecolhimentos)});
        liquidacao.inserir({db::val(pkemp), db::val(1), db::val(dia), db::val(p1 + p2 + p3), db::val("GPS")});
        ++ordpgseq;
        parte(pkemp, 1, dia, p1, principal, ordpgseq);
        parte(pkemp, 1, dia, p2, principal, ordpgseq);
        parte(pkemp, 1, dia, p3, m_caixa, ordpgseq);
        if (mes == 5)
            pkempMaio = pkemp;
        // The chamber gets no transfer in March (the annex of extra-budgetary
        // movements leaves an account without movement out).
        if (mes == 3)
            continue;
        despes.inserir({db::val(++pkemp), db::val(fichaRepasse), db::val(9100 + mes), db::val(QDate(ano, mes, 20)),
                        db::val(repasses[std::size_t(mes - 1)]), db::val(QStringLiteral("Repasse à Câmara")),
                        db::val(mes), db::val(kCredorRecolhimentos)});
        liquidacao.inserir({db::val(pkemp), db::val(1), db::val(QDate(ano, mes, 20)),
                            db::val(repasses[std::size_t(mes - 1)]), db::val("REPASSE")});
        parte(pkemp, 1, QDate(ano, mes, 20), repasses[std::size_t(mes - 1)], principal, ++ordpgseq);
    }
    // May: part of the INSS order reversed (sub-commitment 2 of the
    // commitment, whose payment order is recorded), and the transfer of July
    // partly returned.
    parte(pkempMaio, 2, QDate(ano, 5, 29), db::Decimal(-5000, 2), principal, ordpgseq + 1);
    despes.concluir();
    liquidacao.concluir();
    rateio.concluir();
    db::Transaction tr(banco);
    tr.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (?, 1, NULL)"), {db::val(pkempMaio)});
    tr.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (?, 2, NULL)"), {db::val(pkempMaio)});
    tr.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (?, 3, 2)"), {db::val(pkempMaio)});
    tr.execute(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (?, 3, ?)"),
               {db::val(pkempMaio), db::val(ordemEstorno)});
    tr.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ) VALUES (?, 1, 5009)"), {db::val(ordemEstorno)});
    tr.commit();
}

void Tesouraria::gravaMovimentos()
{
    Insercao mov(m_ctx.banco(), QStringLiteral("ORDCAI"),
                 {QStringLiteral("NLANC"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("DTLAN"),
                  QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("HISTORICO"),
                  QStringLiteral("CHEQN")});
    for (const auto& m : m_movimentos)
        mov.inserir(m);
    mov.concluir();
    m_movimentos.clear();
}

void Tesouraria::executar()
{
    contas();
    gravaMovimentos();
    receitas();
    transferencias();
    extraOrcamentario();
    aberturas();
    gravaMovimentos();
}

}  // namespace

void gerarTesouraria(Contexto& ctx)
{
    Tesouraria(ctx).executar();
}

}  // namespace quarv::demodb
