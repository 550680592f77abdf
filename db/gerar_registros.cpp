// What the registrations and the court sequence renumbering need beyond the
// main entities: a municipal water service whose diary has a month without
// entries between two with entries, entries of kind 0 and without event or
// key, and locks that stop the renumbering of its first and last months; a
// traffic authority of a type the renumbering leaves out, with a diary; both
// closing the year's revenue into its result on 31 December (kind 33), both
// with their responsible persons and transparency portal, so that their
// monthly runs are clean; the water service's debts, one with movements of all
// four kinds in several months and one without any. The diary is numbered as
// the renumbering numbers it. The month still without its court sequence is
// the error entity's (0003): October of 2019, November and December numbered
// on from September, its ledger posted through November, so that the
// renumbering of October, which reaches December, stops at December's lock.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/nomes.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <algorithm>
#include <vector>

namespace quarv::demodb {

namespace {

constexpr int kSaae = 7;
constexpr int kTransito = 8;
constexpr int kFundeb = 4;  // an entity of the executive whose responsible persons are copied
constexpr int kMesSemLancamentos = 4;  // April: no entries of the water service
constexpr int kMesAjuste = 6;          // June: entries typed by hand, as in March
constexpr int kEntidadeErros = 3;
constexpr int kMesSemSequencia = 10;   // October: the error entity's entries without court sequence

struct Entrada {
    QDate data;
    std::optional<int> ie;
    QString evento, chave;  // empty: NULL
    QString discri;
    std::int64_t valor = 0;
    const char* debito;
    const char* credito;
    int seq = 0;
};

// The renumbering's order: entry kind (0 as 1), date, event, key (NULL as "NC").
bool antes(const Entrada& x, const Entrada& y)
{
    const auto ie = [](const Entrada& e) { return e.ie ? (*e.ie == 0 ? 1 : *e.ie) : 0; };
    const auto nc = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NC") : s; };
    if (ie(x) != ie(y))
        return ie(x) < ie(y);
    if (x.data != y.data)
        return x.data < y.data;
    if (nc(x.evento) != nc(y.evento))
        return nc(x.evento) < nc(y.evento);
    return nc(x.chave) < nc(y.chave);
}

bool mesmoLancamento(const Entrada& x, const Entrada& y) { return !antes(x, y) && !antes(y, x); }

void inserirEntidades(Contexto& ctx, Aleatorio& a)
{
    Cadastro& cad = ctx.cadastro();
    Aleatorio pessoas = ctx.aleatorio(QStringLiteral("registros: responsáveis"));
    const int ano = ctx.ano();
    struct Nova {
        int empresa;
        const char* nome;
        int tipo;
        int codAudesp;
        const char* tipoOrgao;
        QDate trava, travaDiario;
    };
    // The water service: ledger posted through November, diary locked
    // through February. The traffic authority: a type without court unit type.
    const Nova novas[] = {
        {kSaae, "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE ÁGUAS DE JATOBÁ", 5, 6, "05", QDate(ano, 11, 30),
         QDate(ano, 2, 28)},
        {kTransito, "SUPERINTENDÊNCIA MUNICIPAL DE TRÂNSITO", 11, 7, "05", QDate(ano, 12, 31), QDate()},
    };
    db::Transaction tr(ctx.banco());
    for (const Nova& n : novas) {
        Entidade e;
        e.empresa = n.empresa;
        e.nome = QString::fromUtf8(n.nome);
        e.tipo = n.tipo;
        e.codAudesp = n.codAudesp;
        e.tipoOrgao = QString::fromLatin1(n.tipoOrgao);
        e.cnpj = gerarCnpj(a);
        e.temOrcamento = false;
        cad.entidades.push_back(e);
        tr.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, COD_UNID, INCORPORADO, "
                                  "TRAVA, TRAVADIARIO, ESTADO, LINK_PORTALTRANSP) VALUES (?, ?, ?, ?, ?, 1, 'N', ?, ?, "
                                  "'GO', ?)"),
                   {db::val(e.empresa), db::val(e.nome), db::val(e.cnpj), db::val(e.tipo), db::val(e.codAudesp),
                    db::val(n.trava), db::val(n.travaDiario),
                    db::val(QStringLiteral("https://transparencia.aguasdejatoba.go.gov.br/entidade/%1").arg(e.empresa))});
        // The executive's accountant, internal control and legal officer
        // serve it too (copied from the FUNDEB fund, an entity of the
        // executive); its manager is its own.
        tr.execute(QStringLiteral(
                       "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, "
                       "BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, DATA_INICIO, DATA_FIM, EMAIL, ATIVO, MATRICULA, "
                       "TIPO_RESP, CRC, UF_CRC, PROVIMENTO, CNPJ_EMPRESA_TERC, RAZAO_EMPRESA_TERC, ESCOLARIDADE, OAB, "
                       "UFOAB, RESP_EMP, RESP_LIQ, RESP_PAG) "
                       "SELECT ?, R.CODIGO, R.NOME, R.CARGO, R.RG, R.ORGAO_EXP, R.CPF, R.ENDERECO, R.NUMERO, R.BAIRRO, "
                       "R.MUNICIPIO, R.ESTADO, R.CEP, R.DDDFONE, R.FONE, R.DATA_INICIO, R.DATA_FIM, R.EMAIL, R.ATIVO, "
                       "R.MATRICULA, R.TIPO_RESP, R.CRC, R.UF_CRC, R.PROVIMENTO, R.CNPJ_EMPRESA_TERC, "
                       "R.RAZAO_EMPRESA_TERC, R.ESCOLARIDADE, R.OAB, R.UFOAB, R.RESP_EMP, R.RESP_LIQ, R.RESP_PAG "
                       "FROM RESPONSAVEIS R WHERE R.EMPRESA = ?"),
                   {db::val(e.empresa), db::val(kFundeb)});
        const QString gestor = nomePessoa(pessoas), cpf = gerarCpf(pessoas);
        tr.execute(QStringLiteral("UPDATE RESPONSAVEIS SET NOME = ?, CPF = ?, CARGO = ?, EMAIL = ? WHERE EMPRESA = ? "
                                  "AND SUBSTRING(TIPO_RESP FROM 1 FOR 1) = '1'"),
                   {db::val(gestor), db::val(cpf),
                    db::val(e.empresa == kSaae ? "Diretor(a) do Serviço Autônomo" : "Superintendente de Trânsito"),
                    db::val(usuarioEmail(gestor) + QStringLiteral("@aguasdejatoba.go.gov.br")), db::val(e.empresa)});
        tr.execute(QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = ? WHERE EMPRESA = ?"),
                   {db::val(cpf), db::val(e.empresa)});
    }
    Unidade u;
    u.empresa = kSaae;
    u.poder = QStringLiteral("02");
    u.orgao = QStringLiteral("014");
    u.unidade = QStringLiteral("01");
    u.codlo = u.poder + u.orgao + u.unidade;
    u.nome = QStringLiteral("SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO");
    u.codAudesp = 1;
    u.codTce = QStringLiteral("5");
    cad.unidades.push_back(u);
    tr.execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo), db::val(u.nome),
                db::val(u.codAudesp), db::val(u.codTce)});
    tr.commit();
}

// The month's entries of one entity: fee collections and their bank
// transfers, scale times a few a month.
std::vector<Entrada> entradasDoMes(Contexto& ctx, Aleatorio& a, int empresa, int mes, int& guia)
{
    std::vector<Entrada> r;
    const int n = ctx.volume(4);
    for (int k = 0; k < n; ++k) {
        Entrada e;
        e.data = a.diaDoMes(ctx.ano(), mes);
        e.ie = 1;
        e.evento = QStringLiteral("100");
        e.chave = QStringLiteral("TAR%1").arg(empresa * 100000 + ++guia, 8, 10, QChar(u'0'));
        e.discri = QStringLiteral("Arrecadação de tarifas conforme guia nº %1").arg(guia);
        e.valor = a.entre(50000, 900000);
        e.debito = conta::Banco;
        e.credito = conta::VpaTributaria;
        r.push_back(e);
    }
    if (empresa == kSaae && (mes == 3 || mes == kMesAjuste)) {
        // Entries typed by hand in the suite: kind 0, no event, no key.
        Entrada e;
        e.data = QDate(ctx.ano(), mes, 10);
        e.ie = 0;
        e.discri = QStringLiteral("Ajuste manual de saldo bancário");
        e.valor = 12345;
        e.debito = conta::Banco;
        e.credito = conta::VpaTributaria;
        r.push_back(e);
        Entrada f = e;
        f.ie = 1;
        f.evento = QStringLiteral("100");
        f.discri = QStringLiteral("Estorno de tarifa sem guia");
        f.valor = 2345;
        r.push_back(f);
        Entrada g = e;
        g.evento = QStringLiteral("100");
        g.chave = QStringLiteral("AJ%1").arg(mes, 2, 10, QChar(u'0'));
        g.discri = QStringLiteral("Ajuste de arrecadação do mês");
        g.valor = 500;
        r.push_back(g);
        // A second line pair of the same entry (kind 1 and kind 0 are one entry).
        Entrada h = g;
        h.ie = 1;
        h.valor = 700;
        r.push_back(h);
    }
    return r;
}

void inserirDiario(Contexto& ctx, Aleatorio& a)
{
    std::int64_t codigo =
        ctx.banco().query(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM CONDIA_TCE")).field(0).asInteger();
    Insercao ins(ctx.banco(), QStringLiteral("CONDIA_TCE"),
                 {QStringLiteral("CODIGO"), QStringLiteral("UG"), QStringLiteral("DATAE"), QStringLiteral("SEQUENCIA"),
                  QStringLiteral("SEQ_SAGRES"), QStringLiteral("IE"), QStringLiteral("EVENTO"), QStringLiteral("CHAVE"),
                  QStringLiteral("GRUPO"), QStringLiteral("BALCO"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                  QStringLiteral("DISCRI")});
    for (int empresa : {kSaae, kTransito}) {
        int guia = 0, sequencia = 0, ultimo = 0;
        std::int64_t receitaDoAno = 0;  // cents
        for (int mes = 1; mes <= 12; ++mes) {
            // The authority posts once a quarter (and closes its year).
            const bool semLancamentos =
                (empresa == kSaae && mes == kMesSemLancamentos) || (empresa == kTransito && mes % 3 != 1);
            std::vector<Entrada> es;
            if (!semLancamentos)
                es = entradasDoMes(ctx, a, empresa, mes, guia);
            for (const Entrada& e : es)
                receitaDoAno += e.valor;
            if (mes == 12) {
                // The year's closing: the revenue into the year's result.
                Entrada f;
                f.data = QDate(ctx.ano(), 12, 31);
                f.ie = 33;
                f.evento = QStringLiteral("900");
                f.chave = QStringLiteral("ENC%1").arg(ctx.ano());
                f.discri = QStringLiteral("Encerramento das contas de resultado do exercício");
                f.valor = receitaDoAno;
                f.debito = conta::VpaTributaria;
                f.credito = conta::ResultadoExercicio;
                es.push_back(f);
            }
            if (es.empty())
                continue;
            std::stable_sort(es.begin(), es.end(), antes);
            // The highest number of the earlier months carries on, whatever
            // month had no entries.
            int n = ultimo;
            for (std::size_t i = 0; i < es.size(); ++i) {
                if (i == 0 || !mesmoLancamento(es[i - 1], es[i]))
                    ++n;
                es[i].seq = n;
            }
            ultimo = n;
            for (const Entrada& e : es) {
                ++sequencia;
                for (int lado = 0; lado < 2; ++lado) {
                    const bool debito = lado == 0;
                    ins.inserir({db::val(++codigo), db::val(empresa), db::val(e.data), db::val(sequencia),
                                 db::val(e.seq), e.ie ? db::val(*e.ie) : nulo(),
                                 textoOuNulo(e.evento), textoOuNulo(e.chave), db::val(1),
                                 db::val(debito ? e.debito : e.credito), centavos(debito ? e.valor : 0),
                                 centavos(debito ? 0 : e.valor), db::val(e.discri)});
                }
            }
        }
    }
    ins.concluir();
    ctx.cadastro().linhasDiario += ins.linhas();
}

// The error entity's October waits for its court sequence (2019).
void mesSemSequencia(Contexto& ctx)
{
    if (ctx.ano() != 2019)
        return;
    db::Transaction tr(ctx.banco());
    const std::int64_t lancamentos =
        tr.query(QStringLiteral("SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND "
                                "EXTRACT(MONTH FROM DATAE) = ?"),
                 {db::val(kEntidadeErros), db::val(kMesSemSequencia)})
            .field(0)
            .asInteger();
    tr.execute(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = ?"),
               {db::val(kEntidadeErros), db::val(kMesSemSequencia)});
    tr.execute(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES - ? WHERE UG = ? AND "
                              "EXTRACT(MONTH FROM DATAE) > ?"),
               {db::val(lancamentos), db::val(kEntidadeErros), db::val(kMesSemSequencia)});
    tr.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?"),
               {db::val(QDate(ctx.ano(), 11, 30)), db::val(kEntidadeErros)});
    tr.commit();
}

void inserirDividas(Contexto& ctx, Aleatorio& a)
{
    const std::int64_t codif =
        ctx.banco().query(QStringLiteral("SELECT MIN(CODIF) FROM DESFOR")).field(0).asInteger();
    db::Transaction tr(ctx.banco());
    db::Statement divida = tr.prepare(QStringLiteral(
        "INSERT INTO QUARV_DIC (CODDIC, DESCRICAO, EMPRESA, PODER, ORGAO, UNIDADE, TPLANCAMENTO, LEI, DTLEI, CODIF, "
        "VLSALDOANT, VLCONTRATO) VALUES (0, ?, ?, '02', '014', '01', ?, ?, ?, ?, ?, ?)"));
    const auto ultimoCodigo = [&tr] {
        return tr.oneRow(QStringLiteral("SELECT GEN_ID(GEN_QUARV_DIC, 0) FROM RDB$DATABASE")).field(0).asInteger();
    };
    const std::int64_t saldo = 48000000 + a.entre(0, 99999);
    divida.execute({db::val("Financiamento da ampliação da estação de tratamento de água"), db::val(kSaae),
                    db::val("03"), db::val(1021), db::val(QDate(ctx.ano() - 1, 9, 14)), db::val(codif),
                    centavos(saldo), centavos(saldo * 3 / 2)});
    const std::int64_t coddic = ultimoCodigo();
    db::Statement movimento = tr.prepare(
        QStringLiteral("INSERT INTO QUARV_DIC_DETALHE (CODDIC, MESREF, TPDETALHE, VLRDETALHE) VALUES (?, ?, ?, ?)"));
    // Amortisations every other month, the rest once or twice.
    for (int mes = 2; mes <= 12; mes += 2)
        movimento.execute({db::val(coddic), db::val(QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'))), db::val("01"),
                           centavos(saldo / 40)});
    movimento.execute({db::val(coddic), db::val("05"), db::val("02"), centavos(150000)});
    movimento.execute({db::val(coddic), db::val("05"), db::val("03"), centavos(2500000)});
    movimento.execute({db::val(coddic), db::val("09"), db::val("03"), centavos(1000000)});
    movimento.execute({db::val(coddic), db::val("03"), db::val("04"), centavos(saldo / 100)});
    movimento.execute({db::val(coddic), db::val("09"), db::val("04"), centavos(saldo / 120)});
    // A debt without movements.
    divida.execute({db::val("Precatório de desapropriação da área do reservatório"), db::val(kSaae), db::val("05"),
                    db::val(1030), db::val(QDate(ctx.ano() - 1, 11, 3)), db::val(codif), centavos(7800000),
                    centavos(7800000)});
    tr.commit();
}

}  // namespace

void gerarRegistros(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("registros"));
    inserirEntidades(ctx, a);
    inserirDiario(ctx, a);
    mesSemSequencia(ctx);
    inserirDividas(ctx, a);
}

}  // namespace quarv::demodb
