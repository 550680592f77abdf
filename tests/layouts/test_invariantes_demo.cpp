// What every demo database must hold, whatever its exercise and scale: the
// suite's keys, no commitment liquidated beyond what it committed (its
// annulments taken off) nor paid beyond what it liquidated, every commitment
// classified, every revenue posting on a bank account, every contract of an
// entity; and, over the files of the principal entity's monthly runs, each
// payment order equal to what its liquidations bind, each accounting entry
// balanced, each revenue rubric equal to what its bank accounts received and
// each bank account's opening and movements adding up to its closing balance;
// every entry of every entity but the error one (0003) balanced and numbered
// month after month, the principal entity's result accounts closed at the
// year's end and, in 2018, its balance sheet (BLP) balanced; every entity but
// the error one with its financial balance sheet (report 08) balanced in every
// month, its persons of kinds and provimentos the configuration window
// offers, its revenue codes titled and its quotations equal to quantity
// times price.
// One table of checks, run on a small demo and on a benchmark-sized one; then
// every entity but the error one, every month of both exercises and the 2018
// balance: a clean run with its archive, whose files agree with themselves.

#include "db/basedemo.h"
#include "db/pastas.h"
#include "tests/layouts/ladosbalancete.h"
#include "tests/support/demodb_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace quarv;

namespace {

struct Consulta {
    const char* nome;
    const char* sql;  // counts the rows that break the rule
};

// Committed = the commitment with its reinforcements and annulments;
// liquidated and paid = its own and its annulments' (a payment given back is
// an annulment with its negative liquidation and payment).
#define EMPENHADO                                                                                                    \
    "B.VADEM + COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = B.PKEMP AND (Y.REFORCO = 'S' OR "         \
    "Y.VADEM < 0)), 0)"
#define LIQUIDADO                                                                                                    \
    "COALESCE((SELECT SUM(L.VADEM) FROM DESLIQ L WHERE L.PKEMP = B.PKEMP), 0) + COALESCE((SELECT SUM(L.VADEM) FROM " \
    "DESLIQ L JOIN DESPES Y ON Y.PKEMP = L.PKEMP WHERE Y.PKEMPA = B.PKEMP AND Y.VADEM < 0), 0)"
#define PAGO                                                                                                         \
    "COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMP), 0) + COALESCE((SELECT "         \
    "SUM(R.VALOR) FROM RATEIO_PAGAMENTO R JOIN DESPES Y ON Y.PKEMP = R.PKEMP WHERE Y.PKEMPA = B.PKEMP AND "           \
    "Y.VADEM < 0), 0)"
#define PRINCIPAIS "FROM DESPES B WHERE B.REFORCO IS NULL AND B.VADEM > 0"
#define NIVEIS_RECEITA                                                                                               \
    "FROM RECDIS R WHERE R.EMPRESA <> 3 AND COALESCE(R.EXTRA, 'N') = 'N' AND CHAR_LENGTH(R.CODRE) >= 14 "

const Consulta kConsultas[] = {
    {"tabelas compartilhadas sem chave primária",
     "SELECT 8 - COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
     "RDB$RELATION_NAME IN ('RECEIT', 'RATEIO_PAGAMENTO', 'DESSUB', 'ORDPAG', 'SUBORD', 'TRANSFERENCIA', "
     "'TRANSFENTIDADE', 'DESLIQ')"},
    {"liquidação repetida", "SELECT COUNT(*) FROM (SELECT PKEMP, NUMSUB FROM DESLIQ GROUP BY 1, 2 HAVING COUNT(*) > 1)"},
    {"parcela repetida", "SELECT COUNT(*) FROM (SELECT PKEMP, NUMSUB FROM DESSUB GROUP BY 1, 2 HAVING COUNT(*) > 1)"},
    {"ordem repetida", "SELECT COUNT(*) FROM (SELECT ORDPG FROM ORDPAG GROUP BY 1 HAVING COUNT(*) > 1)"},
    {"lançamento de receita repetido",
     "SELECT COUNT(*) FROM (SELECT NLANC FROM RECEIT GROUP BY 1 HAVING COUNT(*) > 1)"},
    {"liquidado e anulado além do empenhado",
     "SELECT COUNT(*) FROM (SELECT " EMPENHADO " AS E, " LIQUIDADO " AS Q " PRINCIPAIS ") WHERE Q > E"},
    {"pago além do liquidado",
     "SELECT COUNT(*) FROM (SELECT " LIQUIDADO " AS Q, " PAGO " AS P " PRINCIPAIS ") WHERE P > Q"},
    {"empenho orçamentário ou de restos sem elemento, vínculo ou natureza",
     "SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE (D.EXTRA = 'N' OR D.BALCO STARTING "
     "WITH '3211') AND (P.ELEMENTO IS NULL OR P.VINGRUPO IS NULL OR P.CATEC IS NULL)"},
    {"lançamento de receita sem conta bancária",
     "SELECT COUNT(*) FROM RECEIT R WHERE R.DTLAN IS NOT NULL AND (R.CONTA IS NULL OR R.CONTAD IS NULL)"},
    {"contrato sem entidade", "SELECT COUNT(*) FROM CONTRATOS WHERE EMPRESA IS NULL"},
    // Double entry: each entry (control number) of every entity but the error
    // one moves as much debit as credit, over the balance-sheet and result
    // accounts and over the budget and control accounts.
    {"lançamento desequilibrado nas classes 1 a 4",
     "SELECT COUNT(*) FROM (SELECT UG, SEQ_SAGRES FROM CONDIA_TCE WHERE UG <> 3 AND SEQ_SAGRES IS NOT NULL AND "
     "SUBSTRING(BALCO FROM 1 FOR 1) IN ('1', '2', '3', '4') GROUP BY 1, 2 HAVING SUM(DEBIT - CREDI) <> 0)"},
    {"lançamento desequilibrado",
     "SELECT COUNT(*) FROM (SELECT UG, SEQ_SAGRES FROM CONDIA_TCE WHERE UG <> 3 AND SEQ_SAGRES IS NOT NULL "
     "GROUP BY 1, 2 HAVING SUM(DEBIT - CREDI) <> 0)"},
    {"lançamento sem número fora da entidade com erros",
     "SELECT COUNT(*) FROM CONDIA_TCE WHERE UG <> 3 AND SEQ_SAGRES IS NULL"},
    // The court sequence runs month after month: no entry of a month numbered
    // at or below one of an earlier month, none spread over two months.
    {"número de controle fora da ordem dos meses",
     "SELECT COUNT(*) FROM (SELECT UG, EXTRACT(MONTH FROM DATAE) AS MES, MIN(SEQ_SAGRES) AS PRIMEIRO, "
     "MAX(SEQ_SAGRES) AS ULTIMO FROM CONDIA_TCE WHERE UG <> 3 AND SEQ_SAGRES IS NOT NULL GROUP BY 1, 2) A JOIN "
     "(SELECT UG, EXTRACT(MONTH FROM DATAE) AS MES, MIN(SEQ_SAGRES) AS PRIMEIRO, MAX(SEQ_SAGRES) AS ULTIMO FROM "
     "CONDIA_TCE WHERE UG <> 3 AND SEQ_SAGRES IS NOT NULL GROUP BY 1, 2) B ON B.UG = A.UG AND B.MES < A.MES AND "
     "B.ULTIMO >= A.PRIMEIRO"},
    // What the court's commitment file leaves out is not liquidated either:
    // every budget commitment liquidated is of a kind it sends.
    {"empenho liquidado de espécie que o EMP não envia",
     "SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' AND P.VADEM > 0 AND "
     "COALESCE(P.TPEM, '') NOT IN ('OR', 'GL', 'ES', 'AD') AND EXISTS (SELECT 1 FROM DESLIQ L WHERE L.PKEMP = "
     "P.PKEMP)"},
    {"empenho de espécie desconhecida",
     "SELECT COUNT(*) FROM DESPES WHERE COALESCE(TPEM, '') NOT IN ('OR', 'GL', 'ES', 'AD', 'DA')"},
    // What the configuration window offers: a person's kind and provimento
    // are among its lists, so that a person is saved as it was read.
    {"responsável de tipo fora da lista da janela",
     "SELECT COUNT(*) FROM RESPONSAVEIS WHERE EMPRESA <> 3 AND (TIPO_RESP IS NULL OR TIPO_RESP NOT IN ("
     "'1 - Gestor/Ordenador Despesa', '2 - Gestor', '3 - Ordenador de Despesa', '4 - Contador', "
     "'5 - Controle Interno', '6 - Jurídico', '7 - Outros'))"},
    {"responsável de provimento fora da lista da janela",
     "SELECT COUNT(*) FROM RESPONSAVEIS WHERE EMPRESA <> 3 AND PROVIMENTO IS NOT NULL AND PROVIMENTO NOT IN ("
     "'1 - Efetivo Cargo', '2 - Cargo Comissão', '3 - Tercerizado PF', '4 - Terceirzado PJ')"},
    // Every revenue code in use has its title, and a budget code the titles
    // of its levels (category, origin, kind, species, sub-species, item).
    {"código de receita sem título",
     "SELECT COUNT(*) FROM (SELECT R.CODRE AS C FROM RECDIS R WHERE R.EMPRESA <> 3 AND R.CODRE IS NOT NULL "
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 1) || '000.00.0.0.00' " NIVEIS_RECEITA
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 2) || '00.00.0.0.00' " NIVEIS_RECEITA
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 3) || '0.00.0.0.00' " NIVEIS_RECEITA
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 4) || '.00.0.0.00' " NIVEIS_RECEITA
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 7) || '.0.0.00' " NIVEIS_RECEITA
     "UNION SELECT SUBSTRING(R.CODRE FROM 1 FOR 9) || '.0.00' " NIVEIS_RECEITA
     ") X WHERE NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = X.C)"},
    // A quotation's total is its quantity times its price.
    {"cotação diferente de quantidade vezes preço",
     "SELECT COUNT(*) FROM CADPROLIC P JOIN CADLIC L ON L.NUMLIC = P.NUMLIC WHERE L.EMPRESA <> 3 AND "
     "P.VATOMED1 <> CAST(P.QUAN1 * P.VAMED1 AS NUMERIC(15,2))"},
    // Closed: no result account (classes 3 and 4) keeps a balance at the
    // year's end.
    {"conta de resultado da entidade principal não encerrada",
     "SELECT COUNT(*) FROM (SELECT BALCO FROM CONDIA_TCE WHERE UG = 1 AND SUBSTRING(BALCO FROM 1 FOR 1) IN ('3', "
     "'4') GROUP BY 1 HAVING SUM(DEBIT - CREDI) <> 0)"},
};

#undef EMPENHADO
#undef LIQUIDADO
#undef PAGO
#undef PRINCIPAIS
#undef NIVEIS_RECEITA

double valor(const QString& campo)
{
    QString t = campo.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.toDouble();
}

QStringList linhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            r << db::fromCp1252(l);
    }
    return r;
}

// A check over one generated file: empty when it holds, else what breaks it.
struct ConferenciaArquivo {
    const char* prefixo;  // "OPS": OPS<mm><aa>.txt
    QString (*conferir)(const QStringList&);
    bool em2018;          // also over the 2018 files
};

// Each budget order (record 10 without extra-budgetary number) against the
// amounts its liquidations bind to it (records 11 of the same budget key and
// order number).
QString ordensPagamento(const QStringList& l)
{
    std::map<QString, double> op, vinculado;
    for (const QString& x : l) {
        if (x.startsWith(QLatin1String("10")) && x.mid(416, 6).toInt() == 0)
            op[x.mid(2, 58)] += valor(x.mid(77, 13));
        else if (x.startsWith(QLatin1String("11")))
            vinculado[x.mid(2, 58)] += valor(x.mid(87, 13));
    }
    for (const auto& [chave, v] : op)
        if (std::abs(v - vinculado[chave]) > 0.004)
            return QStringLiteral("ordem %1: %2 contra %3 vinculados").arg(chave).arg(v, 0, 'f', 2).arg(vinculado[chave], 0, 'f', 2);
    return {};
}

// Each entry (control number) with as much debit as credit.
QString lancamentos(const QStringList& l)
{
    std::map<QString, double> saldo;
    for (const QString& x : l)
        if (x.startsWith(QLatin1String("11")))
            saldo[x.mid(2, 15)] += (x.mid(48, 1) == QLatin1String("D") ? 1 : -1) * valor(x.mid(49, 16));
    for (const auto& [chave, s] : saldo)
        if (std::abs(s) > 0.004)
            return QStringLiteral("lançamento %1: diferença de %2").arg(chave).arg(s, 0, 'f', 2);
    return {};
}

// Each rubric's collection of the month (record 10) against what its bank
// accounts received (records 11).
QString receitas(const QStringList& l)
{
    std::map<QString, double> mes, contas;
    for (const QString& x : l) {
        if (x.startsWith(QLatin1String("10")))
            mes[x.mid(2, 13)] += valor(x.mid(128, 13));
        else if (x.startsWith(QLatin1String("11")))
            contas[x.mid(2, 13)] += valor(x.mid(37, 13));
    }
    for (const auto& [rubrica, v] : mes)
        if (std::abs(v - contas[rubrica]) > 0.004)
            return QStringLiteral("rubrica %1: %2 no mês, %3 nas contas").arg(rubrica).arg(v, 0, 'f', 2).arg(contas[rubrica], 0, 'f', 2);
    return {};
}

// Each bank account (record 10) and each of its sources (records 11): the
// opening balance with the month's inflows less its outflows is the closing
// balance (in January the opening is the exercise's).
QString contasBancarias(const QStringList& l)
{
    for (const QString& x : l) {
        int p = 0, largura = 13;
        if (x.startsWith(QLatin1String("10")))
            p = 28;
        else if (x.startsWith(QLatin1String("11")))
            p = 34, largura = 17;
        else
            continue;
        const double inicial = valor(x.mid(p, 13)), entrada = valor(x.mid(p + 13, 13)),
                     saida = valor(x.mid(p + 26, 13)), final = valor(x.mid(p + 39, largura));
        if (std::abs(inicial + entrada - saida - final) > 0.004)
            return QStringLiteral("conta %1: %2 + %3 - %4 contra %5")
                .arg(x.left(p))
                .arg(inicial, 0, 'f', 2)
                .arg(entrada, 0, 'f', 2)
                .arg(saida, 0, 'f', 2)
                .arg(final, 0, 'f', 2);
    }
    return {};
}

// The balance sheet (BLP, records 10): the assets (entry type 01) against
// the liabilities, equity and payables carried over (02), at the opening
// (columns 7-19) and at the year's end (columns 20-32).
QString balancoPatrimonial(const QStringList& l)
{
    double anterior[2] = {0, 0}, atual[2] = {0, 0};
    int registros[2] = {0, 0};
    for (const QString& x : l) {
        if (!x.startsWith(QLatin1String("10")))
            continue;
        const int lado = x.mid(2, 2) == QLatin1String("01") ? 0 : 1;
        ++registros[lado];
        anterior[lado] += valor(x.mid(6, 13));
        atual[lado] += valor(x.mid(19, 13));
    }
    if (registros[0] == 0 || registros[1] == 0)
        return QStringLiteral("sem ativo ou sem passivo");
    if (std::abs(anterior[0] - anterior[1]) > 0.004 || std::abs(atual[0] - atual[1]) > 0.004)
        return QStringLiteral("ativo %1 e %2 contra passivo %3 e %4")
            .arg(anterior[0], 0, 'f', 2)
            .arg(atual[0], 0, 'f', 2)
            .arg(anterior[1], 0, 'f', 2)
            .arg(atual[1], 0, 'f', 2);
    return {};
}

const ConferenciaArquivo kArquivos[] = {
    {"OPS", &ordensPagamento, true},
    {"LNC", &lancamentos, true},
    {"REC", &receitas, true},
    {"CTB", &contasBancarias, false},
};

// The control numbers of a month's entries (LNC records 10) run on, with no
// gap, from the highest number of the earlier months (`ultimo`, updated).
QString numeracao(const QStringList& l, long long& ultimo)
{
    std::set<long long> numeros;
    for (const QString& x : l)
        if (x.startsWith(QLatin1String("10")))
            numeros.insert(x.mid(4, 13).toLongLong());
    if (numeros.empty())
        return {};
    const long long primeiro = *numeros.begin(), maior = *numeros.rbegin();
    const long long anterior = ultimo;
    ultimo = std::max(ultimo, maior);
    if (primeiro != anterior + 1)
        return QStringLiteral("o mês começa em %1 depois de %2").arg(primeiro).arg(anterior);
    if (maior - primeiro + 1 != static_cast<long long>(numeros.size()))
        return QStringLiteral("%1 lançamentos numerados de %2 a %3").arg(numeros.size()).arg(primeiro).arg(maior);
    return {};
}

QString programaGerar()
{
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(QUARV_TEST_BUILD_DIR);
    return build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
}

struct Caso {
    int exercicio;
    int escala;
};

class InvariantesDemo : public testing::TestWithParam<Caso> {};

TEST_P(InvariantesDemo, TheDemoHoldsEveryRuleAndThePrincipalEntitysMonthlyFilesAgree)
{
    const Caso c = GetParam();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    demodb::Options o;
    o.pasta = pasta.path();
    o.exercicio = c.exercicio;
    o.escala = c.escala;
    const demodb::Result r = demodb::criarBaseDemo(o);

    {
        db::ConnectionParams p;
        p.database = r.bancoPrincipal;
        db::Connection banco(p);
        banco.open();
        for (const Consulta& k : kConsultas)
            EXPECT_EQ(banco.query(QString::fromUtf8(k.sql)).field(0).asInteger(), 0) << k.nome;
        // Nothing payable below zero at any month's end.
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate fim(c.exercicio, mes, QDate(c.exercicio, mes, 1).daysInMonth());
            EXPECT_EQ(banco.query(QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR(?) WHERE PROCESSADO < 0 OR "
                                                 "NPROCESSADO < 0"),
                                  {db::val(fim.toString(QStringLiteral("dd.MM.yyyy")))})
                          .field(0)
                          .asInteger(),
                      0)
                << "a pagar negativo em " << fim.toString(Qt::ISODate).toStdString();
        }
        // The financial balance sheet of every entity but the error one
        // balances in every month: receipts with the opening cash against
        // payments with the cash carried to the next month, in the month and
        // up to its end.
        const db::DataSet entidades =
            banco.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA <> 3 ORDER BY EMPRESA"));
        ASSERT_GE(entidades.physicalRowCount(), 5);
        for (int e = 0; e < entidades.physicalRowCount(); ++e) {
            const int empresa = int(std::get<std::int64_t>(entidades.physicalRow(e)[0]));
            for (int mes = 1; mes <= 12; ++mes) {
                const QDate ini(c.exercicio, mes, 1);
                const test::LadosBalancete l = test::ladosBalancete(banco, empresa, ini, ini.addMonths(1).addDays(-1));
                EXPECT_EQ(l.esquerdaMes, l.direitaMes) << "balancete da entidade " << empresa << ", mês " << mes
                                                       << ": período " << l.esquerdaMes.toString().toStdString()
                                                       << " contra " << l.direitaMes.toString().toStdString();
                EXPECT_EQ(l.esquerdaTotal, l.direitaTotal)
                    << "balancete da entidade " << empresa << ", mês " << mes << ": acumulado "
                    << l.esquerdaTotal.toString().toStdString() << " contra " << l.direitaTotal.toString().toStdString();
            }
        }
        banco.close();
    }

    // The principal entity's monthly runs: clean (exit 0), with files that
    // agree with themselves.
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KWEN_INI_DIR"), r.raiz);
    const QString aa = QString::number(c.exercicio % 100).rightJustified(2, u'0');
    for (int mes = 1; mes <= 12; ++mes) {
        const QString mm = QString::number(mes).rightJustified(2, u'0');
        QProcess gerar;
        gerar.setProcessEnvironment(ambiente);
        gerar.setProcessChannelMode(QProcess::MergedChannels);
        gerar.start(programaGerar(), {QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"), mm,
                                      QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--pasta"), saida});
        ASSERT_TRUE(gerar.waitForFinished(300000)) << "quarv-gerar " << mm.toStdString();
        EXPECT_EQ(gerar.exitCode(), 0) << "mês " << mm.toStdString() << "\n"
                                           << QString::fromLocal8Bit(gerar.readAll()).right(3000).toStdString();
        for (const ConferenciaArquivo& a : kArquivos) {
            if (c.exercicio == 2018 && !a.em2018)
                continue;
            const QString arquivo = QDir(saida).filePath(QString::fromLatin1(a.prefixo) + mm + aa + QStringLiteral(".txt"));
            const QStringList l = linhas(arquivo);
            ASSERT_FALSE(l.isEmpty()) << arquivo.toStdString();
            EXPECT_EQ(a.conferir(l).toStdString(), std::string()) << arquivo.toStdString();
        }
    }

    // 2018: the principal entity's balance run is clean and its balance
    // sheet balances.
    if (c.exercicio == 2018) {
        const QString balanco = pasta.filePath(QStringLiteral("balanco"));
        ASSERT_TRUE(QDir().mkpath(balanco));
        QProcess gerar;
        gerar.setProcessEnvironment(ambiente);
        gerar.setProcessChannelMode(QProcess::MergedChannels);
        gerar.start(programaGerar(), {QStringLiteral("--tipo"), QStringLiteral("BALANCO"), QStringLiteral("--mes"),
                                      QStringLiteral("12"), QStringLiteral("--entidade"), QStringLiteral("1"),
                                      QStringLiteral("--pasta"), balanco});
        ASSERT_TRUE(gerar.waitForFinished(300000)) << "quarv-gerar BALANCO";
        EXPECT_EQ(gerar.exitCode(), 0) << QString::fromLocal8Bit(gerar.readAll()).right(3000).toStdString();
        const QString arquivo = QDir(balanco).filePath(QStringLiteral("BLP2018.txt"));
        const QStringList l = linhas(arquivo);
        ASSERT_FALSE(l.isEmpty()) << arquivo.toStdString();
        EXPECT_EQ(balancoPatrimonial(l).toStdString(), std::string()) << arquivo.toStdString();
    }
}

// Every coded entity but the error one (0003), on a small demo of each exercise:
// the monthly run of every month and, in 2018, the balance run end clean with
// their archive; each month's files agree with themselves and its entries are
// numbered on from the earlier months'. One test per entity and exercise, so
// that they run side by side.
struct CasoEntidade {
    int exercicio;
    int entidade;
};

class ExecucoesDaDemo : public testing::TestWithParam<CasoEntidade> {
protected:
    // Runs quarv-gerar with --zip into `pasta`: its exit status, and its
    // output for the message of a failure.
    static std::pair<int, std::string> gerar(const QStringList& argumentos, const QString& pasta)
    {
        QProcess gerar;
        gerar.setProcessChannelMode(QProcess::MergedChannels);
        gerar.start(programaGerar(), argumentos + QStringList{QStringLiteral("--pasta"), pasta, QStringLiteral("--zip")});
        if (!gerar.waitForFinished(300000))
            return {-1, "quarv-gerar não terminou"};
        return {gerar.exitStatus() == QProcess::NormalExit ? gerar.exitCode() : -1,
                QString::fromLocal8Bit(gerar.readAll()).right(3000).toStdString()};
    }
    static QStringList arquivos(const QString& pasta)
    {
        return QDir(pasta).entryList({QStringLiteral("*.zip")}, QDir::Files);
    }
};

TEST_P(ExecucoesDaDemo, EveryMonthAndTheBalanceRunCleanWithTheirArchive)
{
    const CasoEntidade c = GetParam();
    test::DemoDb demo(c.exercicio);  // KWEN_INI_DIR names its KWEN.INI
    const QString entidade = QString::number(c.entidade);
    const QString aa = QString::number(c.exercicio % 100).rightJustified(2, u'0');
    long long ultimoNumero = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const QString mm = QString::number(mes).rightJustified(2, u'0');
        SCOPED_TRACE("mês " + mm.toStdString());
        const QString saida = QDir(demo.pasta()).filePath(QStringLiteral("saida") + mm);
        ASSERT_TRUE(QDir().mkpath(saida));
        const auto [status, texto] = gerar({QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"),
                                            mm, QStringLiteral("--entidade"), entidade},
                                           saida);
        EXPECT_EQ(status, 0) << texto;
        EXPECT_EQ(arquivos(saida).size(), 1u) << arquivos(saida).join(u' ').toStdString();
        for (const ConferenciaArquivo& a : kArquivos) {
            if (c.exercicio == 2018 && !a.em2018)
                continue;
            const QString arquivo = QDir(saida).filePath(QString::fromLatin1(a.prefixo) + mm + aa + QStringLiteral(".txt"));
            const QStringList l = linhas(arquivo);
            ASSERT_FALSE(l.isEmpty()) << arquivo.toStdString();
            EXPECT_EQ(a.conferir(l).toStdString(), std::string()) << arquivo.toStdString();
        }
        const QString lnc = QDir(saida).filePath(QStringLiteral("LNC") + mm + aa + QStringLiteral(".txt"));
        EXPECT_EQ(numeracao(linhas(lnc), ultimoNumero).toStdString(), std::string()) << lnc.toStdString();
    }
    if (c.exercicio == 2018) {
        const QString balanco = QDir(demo.pasta()).filePath(QStringLiteral("balanco"));
        ASSERT_TRUE(QDir().mkpath(balanco));
        const auto [status, texto] = gerar({QStringLiteral("--tipo"), QStringLiteral("BALANCO"), QStringLiteral("--mes"),
                                            QStringLiteral("12"), QStringLiteral("--entidade"), entidade},
                                           balanco);
        EXPECT_EQ(status, 0) << texto;
        EXPECT_EQ(arquivos(balanco).size(), 1u) << arquivos(balanco).join(u' ').toStdString();
    }
}

// The entities with a court code (the merged fund, 0006, has none: it is
// reported within the executive, and its own run stops at the pre-check).
std::vector<CasoEntidade> casosEntidades()
{
    std::vector<CasoEntidade> r;
    for (int exercicio : {2019, 2018})
        for (int entidade : {1, 2, 4, 5, 7, 8})
            r.push_back({exercicio, entidade});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Demo, ExecucoesDaDemo, testing::ValuesIn(casosEntidades()),
                         [](const testing::TestParamInfo<CasoEntidade>& i) {
                             return "Exercicio" + std::to_string(i.param.exercicio) + "Entidade" +
                                    std::to_string(i.param.entidade);
                         });

INSTANTIATE_TEST_SUITE_P(Demo, InvariantesDemo,
                         testing::Values(Caso{2019, 1}, Caso{2018, 1}, Caso{2019, 8}, Caso{2018, 8}),
                         [](const testing::TestParamInfo<Caso>& i) {
                             return "Exercicio" + std::to_string(i.param.exercicio) + "Escala" +
                                    std::to_string(i.param.escala);
                         });

}  // namespace
