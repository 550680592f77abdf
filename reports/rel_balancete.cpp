/*
 * Fills two in-memory tables with the same columns, receipts and payments, and lays them out as
 * the two halves of one page region. montarDados adds the budget rows of both sides, aligns them,
 * adds the extra-budgetary rows, aligns again and ends with the cash balances. The fill methods
 * query running totals before the period and up to its end, and Incluir_Linha derives the period's
 * amount from the two. The left rows live in linhasEdicao() and the right ones in m_des; definicao
 * only reads them, so montarDados has to run first. Groups follow the three GRUPO columns, so rows
 * must be added in printing order.
 */
#include "reports/rel_balancete.h"

#include "app/funcoes.h"
#include "platform/report/reportformat.h"

#include <QSet>

using namespace quarv;
using namespace quarv::report;

namespace {

// These texts are both the GRUPO2 values that separate the sections and the headings printed for
// them. The arrow is a GRUPO value that cabecalhoGrupo does not print, so ordinary lines share an
// outer group without showing a heading.
const QString kOrc = QStringLiteral("ORÇAMENTÁRIA");
const QString kExtra = QStringLiteral("EXTRA-ORÇAMENTÁRIA");
const QString kSeta = QStringLiteral("->");

// A SUM over no rows is NULL in SQL, hence the zero passed as a fallback. Two decimal places are
// forced so that the amounts of all queries have the same scale.
db::Decimal dec(db::DataSet& ds, int i)
{
    return ds.field(i).asDecimal(db::Decimal(0, 2)).rescaled(2);
}

// Tells a sum with no postings behind it from one that comes to zero, a difference that is lost
// once dec has read the field.
bool vazio(db::DataSet& ds, int i)
{
    return ds.field(i).isNull();
}

}  // namespace

// The right table is created once and kept for the object's life, because despesas() dereferences
// the pointer even before the first run.
TdmRel_Balancete_GO::TdmRel_Balancete_GO() : m_des(std::make_shared<MemoryRowSource>()) {}

QStringList TdmRel_Balancete_GO::colunasTabela()
{
    // The order matters: Incluir_Linha and Incluir_Saldo add their values by position, while
    // definicao finds the columns by name.
    return {QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"),   QStringLiteral("GRUPO3"), QStringLiteral("CODIGO"),
            QStringLiteral("NOME"),  QStringLiteral("ANTERIOR"), QStringLiteral("MES"),    QStringLiteral("TOTAL")};
}

QString TdmRel_Balancete_GO::avisoTitulos()
{
    return QStringLiteral("Foram encontradas receitas que o título não foi encontrado na tabela da receita! Isso poderá "
                          "causar problemas no relatório!SOLUÇÃO: Entre nos cadastros auxíliares - tabela da receita e "
                          "cadastre os seguintes Títulos de receita: ");
}

PageSetup TdmRel_Balancete_GO::pagina() const
{
    PageSetup p;
    p.paper = QPageSize::Letter;
    return p;
}

void TdmRel_Balancete_GO::Incluir_Linha(const QString& grupo, const QString& grupo2, const QString& grupo3,
                                        const QString& codigo, const QString& nome, const db::Decimal& antes,
                                        const db::Decimal& fim, Tabela& t)
{
    // Both amounts are running totals, so the period is their difference: 1,000.00 before and
    // 1,250.00 at the end give ANTERIOR 1,000.00, MES 250.00 and TOTAL 1,250.00. A period with net
    // reversals comes out negative.
    t.addRow({db::val(grupo), db::val(grupo2), db::val(grupo3), db::val(codigo), db::val(nome.toUpper()),
              db::val(antes.rescaled(2)), db::val((fim - antes).rescaled(2)), db::val(fim.rescaled(2))});
}

// Adds blank rows one at a time to whichever side is short, until the right table has exactly m_k
// rows more than the left. With m_k at 3, 10 rows on the left and 9 on the right, the right gets 4
// and ends at 13. The difference makes room for headings, which take up height but are not rows:
// the left budget lines have GRUPO3 headings and the right ones have none. The blank rows carry
// zeros, so no total changes.
void TdmRel_Balancete_GO::alinhar(const QString& grupo2)
{
    Tabela& esq = linhasEdicao();
    for (;;) {
        if (esq.rowCount() + m_k < m_des->rowCount())
            linhaEmBranco(grupo2, {}, esq);
        else if (m_des->rowCount() < esq.rowCount() + m_k)
            linhaEmBranco(grupo2, {}, *m_des);
        else
            break;
    }
}

void TdmRel_Balancete_GO::montarDados()
{
    // The entity text as received decides the alignment; the header shows
    // the entity's name.
    m_k = ppEntidade.contains(QStringLiteral("FUNDEB")) ? 1 : 3;
    // These three are public texts derived from the period; the queries bind the dates themselves
    // and do not use them.
    DataIni = dataIni().toString(QStringLiteral("dd/MM/yyyy"));
    DataFim = dataFim().toString(QStringLiteral("dd/MM/yyyy"));
    ano = QString::number(dataIni().year());
    {
        db::DataSet c = consultar(QStringLiteral("SELECT FIRST 1 CLNT1, EMPRESA FROM CADCLI"), {});
        m_linhaEstado = c["CLNT1"].asString().trimmed() + QStringLiteral(" - ESTADO DE GOÍAS");
        // With a blank entity filter the name is looked up for the entity recorded in CADCLI;
        // otherwise for the one chosen. An entity absent from TABEMPRESA leaves the name empty.
        const db::Value emp = filtroEntidade.trimmed().isEmpty() ? c["EMPRESA"].value() : db::val(empresa());
        db::DataSet e = consultar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {emp});
        ppEntidade = e.eof() ? QString() : e["NOME"].asString();
    }
    Tabela& esq = linhasEdicao();
    esq.setColumns(colunasTabela());
    // m_des outlives a run, so rows of an earlier one must go before new ones are added.
    m_des->clear();
    m_des->setColumns(colunasTabela());

    // alinhar compares the row counts of the whole tables, so it has to follow directly after both
    // sides of a section are filled. Called later, it would put the blank rows under the wrong
    // section and the next one would start at different heights. The balances come last and are
    // not aligned.
    verificarTitulos();
    Incluir_Receita();
    Incluir_Despesa();
    alinhar(kOrc);
    Incluir_Receita_Extra();
    Incluir_Despesa_Extra();
    alinhar(kExtra);
    Incluir_Saldo();
}

void TdmRel_Balancete_GO::verificarTitulos()
{
    // The suffix completes a two-digit group to a full title code in the layout in use: group 17
    // becomes 1700.00.0.0.00 in the new one and 1700.00.00.00 in the old. The query returns the
    // groups used by budget revenue for which RECTAB has no such title.
    const bool novo = novoEmentario();
    const QString final = novo ? QStringLiteral("00.00.0.0.00") : QStringLiteral("00.00.00.00");
    titulosFaltando.clear();
    db::DataSet ds = consultar(
        QStringLiteral("SELECT DISTINCT SUBSTRING(R.CODRE FROM 1 FOR 2) FROM RECDIS R WHERE R.EXTRA = 'N' "
                       "AND R.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = "
                       "SUBSTRING(R.CODRE FROM 1 FOR 2) || ?) ORDER BY 1"),
        {db::val(final)});
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString g = ds.field(0).asString();
        // Groups whose second digit is zero, such as 10, are not reported, nor are codes too short
        // to give two characters.
        if (g.size() == 2 && g[1] != u'0')
            titulosFaltando << g + final;
    }
}

QStringList TdmRel_Balancete_GO::avisos() const
{
    // An empty list means no warning. Otherwise everything goes into a single entry, the text
    // first and then one code a line.
    if (titulosFaltando.isEmpty())
        return {};
    return {avisoTitulos() + u'\n' + titulosFaltando.join(u'\n')};
}

// Goes through a table of selections, each naming the code level to group by, the code prefixes to
// take and the GRUPO3 heading to print under. The order of the table is the order on paper.
void TdmRel_Balancete_GO::Incluir_Receita()
{
    struct Selecao {
        const char* nivel;
        const char* nome;
        QStringList prefixos;
        QString grupo3;
    };
    // Prefixes 7 and 8 share one entry so that their lines fall under a single heading. The
    // deductions are read one level up, from N1 and NOME1, while the others use N2 and NOME2.
    const Selecao selecoes[] = {
        {"N2", "NOME2", {QStringLiteral("1")}, QStringLiteral("RECEITAS CORRENTES")},
        {"N2", "NOME2", {QStringLiteral("2")}, QStringLiteral("RECEITAS DE CAPITAL")},
        {"N2", "NOME2", {QStringLiteral("7"), QStringLiteral("8")}, QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS")},
        {"N1", "NOME1", {QStringLiteral("9")}, QStringLiteral("DEDUÇÕES")},
    };
    for (const Selecao& s : selecoes) {
        for (const QString& prefixo : s.prefixos) {
            const QString nivel = QString::fromLatin1(s.nivel), nome = QString::fromLatin1(s.nome);
            // Column names cannot be bound as parameters, so the level and name columns are put
            // into the text from the constant table above; the dates, entity and prefix are bound.
            db::DataSet ds = consultar(
                QStringLiteral("SELECT SUBSTRING(N.%1 FROM 1 FOR 2), N.%2, SUM(N.ANTERIOR), SUM(N.ATUAL) "
                               "FROM RECEITA_NIVEL(?, ?) N JOIN RECDIS R ON R.FICHA = N.FICHA "
                               "WHERE R.EMPRESA = ? AND N.%1 STARTING WITH ? GROUP BY 1, 2 ORDER BY 1, 2")
                    .arg(nivel, nome),
                {db::val(dataIni()), db::val(dataFim()), db::val(empresa()), db::val(prefixo)});
            for (ds.first(); !ds.eof(); ds.next()) {
                // Only a code with no value in either total is left out. One whose postings cancel
                // out to zero keeps its line.
                if (vazio(ds, 2) && vazio(ds, 3))
                    continue;
                Incluir_Linha(kSeta, kOrc, s.grupo3, ds.field(0).asString(), ds.field(1).asString(), dec(ds, 2),
                              dec(ds, 3), linhasEdicao());
            }
        }
    }
}

// Lists committed amounts by function on the right side. Each function has two subqueries, one for
// commitments before the first day and one up to the last, so the parameters run entity, start,
// entity, end.
void TdmRel_Balancete_GO::Incluir_Despesa()
{
    // Functions by code.
    db::DataSet ds = consultar(
        QStringLiteral("SELECT F.FUNCAO, F.NOME, "
                       "(SELECT SUM(B.VADEM) FROM DESPES B JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.FUNCAO = F.FUNCAO "
                       "   AND D.EMPRESA = ? AND D.EXTRA = 'N' AND B.DATAE < ?), "
                       "(SELECT SUM(B.VADEM) FROM DESPES B JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.FUNCAO = F.FUNCAO "
                       "   AND D.EMPRESA = ? AND D.EXTRA = 'N' AND B.DATAE <= ?) "
                       "FROM TABFUNCAO F WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FUNCAO = F.FUNCAO) "
                       "ORDER BY F.FUNCAO"),
        {db::val(empresa()), db::val(dataIni()), db::val(empresa()), db::val(dataFim())});
    bool alguma = false;
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::Decimal antes = dec(ds, 2), fim = dec(ds, 3);
        // A function is dropped only if neither total is positive. One with 100.00 before and 0.00
        // at the end stays, because its period shows the annulment of -100.00.
        if (antes <= zero() && fim <= zero())
            continue;
        Incluir_Linha(kSeta, kOrc, {}, ds.field(0).asString(), ds.field(1).asString(), antes, fim, *m_des);
        alguma = true;
    }
    // Without at least one row the budget group would not exist on this side, and its heading and
    // subtotal would be lacking opposite the receipts.
    if (!alguma)
        linhaEmBranco(kOrc, {}, *m_des);
}

// Both extra-budgetary methods use this set to leave accounts out, so an account that only
// received or only paid still gets a line on both sides, with blank amounts on the idle one.
// Movement at any time up to the period's end counts, not just within it. COALESCE is needed
// because a test on a NULL code gives NULL, which would drop the account from the result.
QSet<int> TdmRel_Balancete_GO::contasSemMovimento(const QString& digito)
{
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT X.EXTRA FROM EXTRA X WHERE X.EMPRESA = ? AND NOT (COALESCE(X.BALCO, '') STARTING WITH '3237') "
            "AND NOT (COALESCE(X.BALCO, '') STARTING WITH '3211') AND X.BALCO_TCE STARTING WITH ? "
            "AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO P JOIN DESPES B ON B.PKEMP = P.PKEMP "
            "  JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.EXTRA = 'S' AND D.EMPRESA = X.EMPRESA "
            "  AND D.FICHA_EXTRA = X.EXTRA AND P.DTLAN <= ?) "
            "AND NOT EXISTS (SELECT 1 FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'S' "
            "  AND R.EMPRESA = X.EMPRESA AND R.FICHA_EXTRA = X.EXTRA AND E.DTLAN <= ?)"),
        {db::val(empresa()), db::val(digito), db::val(dataFim()), db::val(dataFim())});
    QSet<int> out;
    for (ds.first(); !ds.eof(); ds.next())
        out.insert(ds.field(0).asInt());
    return out;
}

// Fills the left extra-budgetary section in four blocks, in the same order as
// Incluir_Despesa_Extra, so that equal headings stand opposite each other: floating debt,
// deposits, realizable assets and transfers.
void TdmRel_Balancete_GO::Incluir_Receita_Extra()
{
    Tabela& t = linhasEdicao();
    const db::Value emp = db::val(empresa()), ini = db::val(dataIni()), fim = db::val(dataFim());
    {
        const QString g3 = QStringLiteral("DIVIDA FLUTUANTE");
        // The commitments of the budget appear here as a receipt, the counterpart of the expense
        // listed on the right. An aggregate without GROUP BY gives exactly one row, so no loop is
        // needed.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT SUM(IIF(B.DATAE < ?, B.VADEM, 0)), SUM(IIF(B.DATAE <= ?, B.VADEM, 0)) "
                           "FROM DESPES B JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.EMPRESA = ? AND D.EXTRA = 'N'"),
            {ini, fim, emp});
        Incluir_Linha(kSeta, kExtra, g3, {}, QStringLiteral(" DESPESA A PAGAR-CONTRAPARTIDA"), dec(ds, 0), dec(ds, 1),
                      t);
        // The right side has two lines under this heading, payments of the budget and of
        // carried-over commitments; the blank line keeps the two blocks equally long.
        linhaEmBranco(kExtra, g3, t);
    }
    // Adds the accounts whose BALCO_TCE begins with the given digit, one line per revenue
    // allocation. Sorting by the account's BALCO and number first, as the right side does, keeps
    // the same accounts in the same sequence. Codes beginning with 3237 are left for the transfers
    // block.
    auto contas = [&](const QString& g3, const QString& digito) {
        const QSet<int> sem = contasSemMovimento(digito);
        db::DataSet ds = consultar(
            QStringLiteral(
                "SELECT X.EXTRA, T.NOMRE, "
                "(SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = R.FICHA AND E.DTLAN < ?), "
                "(SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = R.FICHA AND E.DTLAN <= ?) "
                "FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE "
                "JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA "
                "WHERE R.EMPRESA = ? AND R.EXTRA = 'S' AND NOT (COALESCE(R.BALCO, '') STARTING WITH '3237') "
                "AND X.BALCO_TCE STARTING WITH ? ORDER BY X.BALCO, X.EXTRA, R.FICHA"),
            {ini, fim, emp, db::val(digito)});
        for (ds.first(); !ds.eof(); ds.next()) {
            if (sem.contains(ds.field(0).asInt()))
                continue;
            Incluir_Linha(kSeta, kExtra, g3, ds.field(0).asString(), ds.field(1).asString(), dec(ds, 2), dec(ds, 3), t);
        }
    };
    contas(QStringLiteral("DEPÓSITOS E CONSIGNAÇÕES"), QStringLiteral("2"));
    // A fixed line with no amounts, added on both sides. It must come just before the accounts of
    // digit 1, since it has the same GRUPO3 and so shares their heading.
    Incluir_Linha(kSeta, kExtra, QStringLiteral("ATIVO REALIZÁVEL"), {}, QStringLiteral("APLICAÇÃO FINANCEIRAS"),
                  zero(), zero(), t);
    contas(QStringLiteral("ATIVO REALIZÁVEL"), QStringLiteral("1"));

    const QString g3 = QStringLiteral("TRANSFERÊNCIAS FINANCEIRAS");
    // Two sources make up the transfers received: positive receipts of revenue allocations and
    // negative payments of expense allocations with the sign turned, so that a payment of -200.00
    // counts as 200.00 received. UNION ALL keeps equal lines from both halves. The sort names
    // column positions, as a union requires, and the six parameters repeat start, end and entity
    // for each half.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT X.EXTRA, X.BALCO, X.DESCRICAO, "
            " (SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = R.FICHA AND ROUND(E.VAREC, 2) > 0 AND E.DTLAN < ?), "
            " (SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = R.FICHA AND ROUND(E.VAREC, 2) > 0 AND E.DTLAN <= ?) "
            "FROM RECDIS R JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA "
            "WHERE R.EMPRESA = ? AND R.EXTRA = 'S' AND R.BALCO STARTING WITH '3237' "
            "UNION ALL "
            "SELECT X.EXTRA, X.BALCO, X.DESCRICAO, "
            " -(SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES B ON B.PKEMP = P.PKEMP "
            "   WHERE B.FICHA = D.FICHA AND P.VALOR < 0 AND P.DTLAN < ?), "
            " -(SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES B ON B.PKEMP = P.PKEMP "
            "   WHERE B.FICHA = D.FICHA AND P.VALOR < 0 AND P.DTLAN <= ?) "
            "FROM DESDIS D JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA "
            "WHERE D.EMPRESA = ? AND D.EXTRA = 'S' AND D.BALCO STARTING WITH '3237' "
            "ORDER BY 2, 1"),
        {ini, fim, emp, ini, fim, emp});
    for (ds.first(); !ds.eof(); ds.next()) {
        // Here an account with no postings takes up a blank line instead of being skipped, unlike
        // on the right side. The minus sign on a NULL sum leaves it NULL, so the test holds for
        // both halves of the union.
        if (vazio(ds, 3) && vazio(ds, 4))
            linhaEmBranco(kExtra, g3, t);
        else
            Incluir_Linha(kSeta, kExtra, g3, ds.field(0).asString(), ds.field(2).asString(), dec(ds, 3), dec(ds, 4), t);
    }
}

// Fills the right extra-budgetary section block by block in the order of Incluir_Receita_Extra.
// Amounts here are payments, dated by DTPAG, and not commitments.
void TdmRel_Balancete_GO::Incluir_Despesa_Extra()
{
    Tabela& t = *m_des;
    const db::Value emp = db::val(empresa()), ini = db::val(dataIni()), fim = db::val(dataFim());
    {
        const QString g3 = QStringLiteral("DIVIDA FLUTUANTE");
        // Sums payments before the period and up to its end for the allocations that meet a
        // condition. The condition is joined to the SQL as text, so pass only literals, as the two
        // calls below do.
        auto pago = [&](const QString& onde) {
            return consultar(QStringLiteral("SELECT SUM(IIF(V.DTPAG < ?, V.VAPAG, 0)), SUM(IIF(V.DTPAG <= ?, V.VAPAG, 0)) "
                                            "FROM VIEWVAPAG V JOIN DESDIS D ON D.FICHA = V.FICHA WHERE D.EMPRESA = ? AND ") +
                                 onde,
                             {ini, fim, emp});
        };
        db::DataSet orc = pago(QStringLiteral("D.EXTRA = 'N'"));
        Incluir_Linha(kSeta, kExtra, g3, {}, QStringLiteral(" DESPESA A PAGAR - PAGAMENTO"), dec(orc, 0), dec(orc, 1), t);
        db::DataSet restos = pago(QStringLiteral("D.EXTRA = 'S' AND D.BALCO STARTING WITH '3211'"));
        Incluir_Linha(kSeta, kExtra, g3, {}, QStringLiteral(" RESTOS A PAGAR - PAGAMENTO"), dec(restos, 0),
                      dec(restos, 1), t);
    }
    // A template for the codes that have their own blocks, 3211 under floating debt and 3237 under
    // transfers; without it their payments would be listed twice. The alias is filled in later, as
    // the query needs the same test for D and for Y.
    const QString fora = QStringLiteral("NOT (COALESCE(%1.BALCO, '') STARTING WITH '3211') "
                                        "AND NOT (COALESCE(%1.BALCO, '') STARTING WITH '3237')");
    auto contas = [&](const QString& g3, const QString& digito) {
        const QSet<int> sem = contasSemMovimento(digito);
        // The outer query selects the allocations and accounts to list, while the subqueries add
        // up the payments of all matching allocations of the account. Both must exclude the same
        // codes, or a listed account would include payments shown in another block.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT X.EXTRA, X.DESCRICAO, "
                           "(SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS Y ON Y.FICHA = V.FICHA WHERE Y.EXTRA = 'S' "
                           "   AND Y.EMPRESA = X.EMPRESA AND Y.FICHA_EXTRA = X.EXTRA AND %2 AND V.DTPAG < ?), "
                           "(SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS Y ON Y.FICHA = V.FICHA WHERE Y.EXTRA = 'S' "
                           "   AND Y.EMPRESA = X.EMPRESA AND Y.FICHA_EXTRA = X.EXTRA AND %2 AND V.DTPAG <= ?) "
                           "FROM DESDIS D JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA "
                           "WHERE D.EMPRESA = ? AND D.EXTRA = 'S' AND %1 AND X.BALCO_TCE STARTING WITH ? "
                           "AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO) "
                           "ORDER BY X.BALCO, X.EXTRA, D.FICHA")
                .arg(fora.arg(QStringLiteral("D")), fora.arg(QStringLiteral("Y"))),
            {ini, fim, emp, db::val(digito)});
        for (ds.first(); !ds.eof(); ds.next()) {
            if (sem.contains(ds.field(0).asInt()))
                continue;
            Incluir_Linha(kSeta, kExtra, g3, ds.field(0).asString(), ds.field(1).asString(), dec(ds, 2), dec(ds, 3), t);
        }
    };
    contas(QStringLiteral("DEPÓSITOS E CONSIGNAÇÕES"), QStringLiteral("2"));
    Incluir_Linha(kSeta, kExtra, QStringLiteral("ATIVO REALIZÁVEL"), {}, QStringLiteral("APLICAÇÃO FINANCEIRAS"),
                  zero(), zero(), t);
    contas(QStringLiteral("ATIVO REALIZÁVEL"), QStringLiteral("1"));

    // Transfers: per account, its payments and the reversed negative
    // postings of its revenue allocations, added together.
    const QString g3 = QStringLiteral("TRANSFERÊNCIAS FINANCEIRAS");
    // Starts from EXTRA and not from the allocations, which gives one line per account however
    // many allocations it has. An account qualifies through an expense or a revenue allocation
    // under 3237. The parameters are start and end for the payments, start and end for the
    // reversed receipts, then the entity.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT X.EXTRA, X.BALCO, X.DESCRICAO, "
            " (SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS Y ON Y.FICHA = V.FICHA WHERE Y.EXTRA = 'S' "
            "   AND Y.EMPRESA = X.EMPRESA AND Y.FICHA_EXTRA = X.EXTRA AND Y.BALCO STARTING WITH '3237' "
            "   AND ROUND(V.VAPAG, 2) > 0 AND V.DTPAG < ?), "
            " (SELECT SUM(V.VAPAG) FROM VIEWVAPAG V JOIN DESDIS Y ON Y.FICHA = V.FICHA WHERE Y.EXTRA = 'S' "
            "   AND Y.EMPRESA = X.EMPRESA AND Y.FICHA_EXTRA = X.EXTRA AND Y.BALCO STARTING WITH '3237' "
            "   AND ROUND(V.VAPAG, 2) > 0 AND V.DTPAG <= ?), "
            " -(SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'S' "
            "   AND R.EMPRESA = X.EMPRESA AND R.FICHA_EXTRA = X.EXTRA AND R.BALCO STARTING WITH '3237' "
            "   AND E.VAREC < 0 AND E.DTLAN < ?), "
            " -(SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'S' "
            "   AND R.EMPRESA = X.EMPRESA AND R.FICHA_EXTRA = X.EXTRA AND R.BALCO STARTING WITH '3237' "
            "   AND E.VAREC < 0 AND E.DTLAN <= ?) "
            "FROM EXTRA X WHERE X.EMPRESA = ? AND ("
            " EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = X.EMPRESA AND D.FICHA_EXTRA = X.EXTRA AND D.EXTRA = 'S' "
            "   AND D.BALCO STARTING WITH '3237' AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO)) "
            " OR EXISTS (SELECT 1 FROM RECDIS R WHERE R.EMPRESA = X.EMPRESA AND R.FICHA_EXTRA = X.EXTRA "
            "   AND R.EXTRA = 'S' AND R.BALCO STARTING WITH '3237')) "
            "ORDER BY X.BALCO, X.EXTRA"),
        {ini, fim, ini, fim, emp});
    bool alguma = false;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (vazio(ds, 3) && vazio(ds, 4) && vazio(ds, 5) && vazio(ds, 6))
            continue;
        // dec reads a missing half as zero, so payments of 300.00 with no reversed receipts give
        // 300.00, and with 50.00 reversed they give 350.00.
        Incluir_Linha(kSeta, kExtra, g3, ds.field(0).asString(), ds.field(2).asString(), dec(ds, 3) + dec(ds, 5),
                      dec(ds, 4) + dec(ds, 6), t);
        alguma = true;
    }
    // Keeps the transfers group, and with it its heading, on this side when no account had
    // postings.
    if (!alguma)
        linhaEmBranco(kExtra, g3, t);
}

// Adds opening balances to the left and closing balances to the right, one line per cash account
// class. The rows are added directly because Incluir_Linha would turn MES into a difference, while
// here each column is set on its own. GRUPO holds a real title, so its heading prints, and the
// empty GRUPO2 and GRUPO3 print none.
void TdmRel_Balancete_GO::Incluir_Saldo()
{
    // Net movement, credits less debits, of the entity's bank accounts under a code prefix. The
    // comparison is put into the SQL as text because an operator cannot be bound; the calls pass
    // only < or <=.
    auto movimento = [&](const QString& prefixo, const char* comparacao, const QDate& data) {
        db::DataSet ds = consultar(
            QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                           "JOIN DESCON_DETALHE T ON T.CONTA = O.CONTA AND T.CONTAD = O.CONTAD "
                           "JOIN DESCON C ON C.CONTA = O.CONTA "
                           "WHERE C.EMPRESA = ? AND T.BALCO_KWEN STARTING WITH ? AND O.DTLAN %1 ?")
                .arg(QString::fromLatin1(comparacao)),
            {db::val(empresa()), db::val(prefixo), db::val(data)});
        return dec(ds, 0);
    };
    // Lines with nothing but zeros are dropped, except for the prefixes 3112 and 3114, which are
    // listed even without amounts.
    auto guardar = [&](const QString& prefixo, const db::Decimal& a, const db::Decimal& m, const db::Decimal& t) {
        return !a.isZero() || !m.isZero() || !t.isZero() || prefixo == u"3112" || prefixo == u"3114";
    };
    // Takes codes that end in two zeros but not in three: 311200 is taken and 311000 is not. The
    // first four characters, here 3112, then select the bank accounts.
    db::DataSet contas = consultar(
        QStringLiteral("SELECT BALCO, TITCO FROM CONPLA WHERE (BALCO STARTING WITH '311' OR BALCO STARTING WITH '312') "
                       "AND BALCO LIKE '%00' AND NOT (BALCO LIKE '%000') ORDER BY BALCO"),
        {});
    const QString abertura = QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR");
    const QString fechamento = QStringLiteral("SALDOS PARA O MÊS SEGUINTE");
    for (contas.first(); !contas.eof(); contas.next()) {
        const QString prefixo = contas["BALCO"].asString().left(4);
        const QString nome = contas["TITCO"].asString().toUpper();
        // Opening: in January the movements of 1 January count too.
        const db::Decimal s1 = movimento(prefixo, mes() == 1 ? "<=" : "<", dataIni());
        db::DataSet si = consultar(
            QStringLiteral("SELECT SUM(T.SALDOINICIAL) FROM DESCON_DETALHE T JOIN DESCON C ON C.CONTA = T.CONTA "
                           "WHERE C.EMPRESA = ? AND T.BALCO_KWEN STARTING WITH ?"),
            {db::val(empresa()), db::val(prefixo)});
        const db::Decimal inicial = dec(si, 0);
        // The opening line carries the recorded initial balance in ANTERIOR and TOTAL, and the
        // movement before the period in MES.
        if (guardar(prefixo, inicial, s1, inicial))
            linhasEdicao().addRow({db::val(abertura), db::val(QString()), db::val(QString()), db::val(QString()),
                                   db::val(nome), db::val(inicial), db::val(s1), db::val(inicial)});
        const db::Decimal ate = movimento(prefixo, "<=", dataFim());
        const db::Decimal antes = movimento(prefixo, "<", dataIni());
        // The closing line shows the movement up to the last day under both printed amounts;
        // ANTERIOR keeps the movement before the period.
        if (guardar(prefixo, antes, ate, ate))
            m_des->addRow({db::val(fechamento), db::val(QString()), db::val(QString()), db::val(QString()),
                           db::val(nome), db::val(antes), db::val(ate), db::val(ate)});
    }
}

// Builds the layout from the rows already gathered. One local function makes a complete table and
// is called for each side, so both have the same columns, groups and heights.
ReportDefinition TdmRel_Balancete_GO::definicao() const
{
    ReportDefinition def;
    def.title = titulo().trimmed();
    def.page = pagina();
    const double largura = def.page.contentWidth();
    const double meio = 3;  // between the two tables
    const double lado = (largura - meio) / 2;
    Band cab = cabecalhoPagina(largura, m_linhaEstado);
    // The header is made taller to hold the two side titles: they start at 27 and are 5 high,
    // which ends inside the 33.
    cab.height = 33;
    cab.add(Element::label(QRectF(0, 27, lado, 5), QStringLiteral("RECEITAS"), FontSpec::of(9, true), Qt::AlignCenter));
    cab.add(Element::label(QRectF(lado + meio, 27, lado, 5), QStringLiteral("DESPESAS"), FontSpec::of(9, true),
                           Qt::AlignCenter));
    def.pageHeader = cab;

    Band rodape(1);
    // The signature block adds its elements to the band and returns the height it needs. The
    // footer belongs to the page, so it repeats on every page.
    rodape.height = std::max(1.0, blocoAssinaturas(rodape, 0, largura) + 1);
    def.pageFooter = rodape;

    const FontSpec normal = FontSpec::of(7), negrito = FontSpec::of(7, true);
    const QString formato = QString::fromLatin1(kFormatoValor);
    // An amount column holds "-999.999.999,99" in bold.
    const double wValor = 23.5, wNome = lado - 2 * wValor;
    // Prints nothing for a zero, which is what makes the alignment rows look blank. The inner
    // function captures by value because it is called while printing, after this method has
    // returned.
    auto emBranco = [formato](const QString& coluna) {
        return [formato, coluna](const BandContext& c) {
            const auto d = toDecimal(c.value(coluna));
            return !d || d->isZero() ? QString() : formatDecimal(*d, formato);
        };
    };
    auto tabela = [&](std::shared_ptr<RowSource> fonte, const QString& titulo, const QString& totalGeral) {
        Section s;
        s.source = std::move(fonte);
        Band cabCol(5);
        cabCol.add(Element::frame(QRectF(0, 0, lado, 5), 0.3).filled(QColor(225, 228, 232)));
        cabCol.add(Element::label(QRectF(0, 0, wNome, 5), titulo, FontSpec::of(6.5, true)));
        cabCol.add(Element::label(QRectF(wNome, 0, wValor, 5), QStringLiteral("PERÍODO"), FontSpec::of(6.5, true),
                                  Qt::AlignRight | Qt::AlignVCenter));
        cabCol.add(Element::label(QRectF(wNome + wValor, 0, wValor, 5), QStringLiteral("ACUMULADO"),
                                  FontSpec::of(6.5, true), Qt::AlignRight | Qt::AlignVCenter));
        s.columnHeader = cabCol;
        auto cabecalhoGrupo = [&](const QString& coluna) {
            Band h(4);
            h.add(Element::field(QRectF(0, 0, lado, 4), coluna, negrito));
            // Hides the heading for empty texts and for the arrow, but the group itself remains,
            // so its footer still adds up its lines.
            h.showIf([coluna](const BandContext& c) {
                const QString t = c.text(coluna);
                return !t.isEmpty() && t != u"->";
            });
            return h;
        };
        auto rodapeGrupo = [&](const QString& rotulo) {
            Band f(4.5);
            f.add(Element::hline(wNome, lado, 0.1, 0.1));
            f.add(Element::label(QRectF(0, 0, wNome, 4.5), rotulo, negrito, Qt::AlignRight | Qt::AlignVCenter));
            f.add(Element::sum(QRectF(wNome, 0, wValor, 4.5), QStringLiteral("MES"), formato, negrito));
            f.add(Element::sum(QRectF(wNome + wValor, 0, wValor, 4.5), QStringLiteral("TOTAL"), formato, negrito));
            return f;
        };
        Group g1, g2, g3;
        g1.column = QStringLiteral("GRUPO");
        g1.header = cabecalhoGrupo(g1.column);
        g1.footer = rodapeGrupo(QStringLiteral("TOTAL"));
        g2.column = QStringLiteral("GRUPO2");
        g2.header = cabecalhoGrupo(g2.column);
        g2.footer = rodapeGrupo(QStringLiteral("SOMA"));
        g3.column = QStringLiteral("GRUPO3");
        g3.header = cabecalhoGrupo(g3.column);
        // From the outside in: GRUPO closes with TOTAL, GRUPO2 with SOMA, and GRUPO3 has a heading
        // only.
        s.groups = {g1, g2, g3};
        Band det(4);
        det.add(Element::field(QRectF(0, 0, wNome, 4), QStringLiteral("NOME"), normal).wrap());
        det.add(Element::expr(QRectF(wNome, 0, wValor, 4), emBranco(QStringLiteral("MES")), normal,
                              Qt::AlignRight | Qt::AlignVCenter));
        det.add(Element::expr(QRectF(wNome + wValor, 0, wValor, 4), emBranco(QStringLiteral("TOTAL")), normal,
                              Qt::AlignRight | Qt::AlignVCenter));
        s.detail = det;
        // The grand total adds all rows of the side, the balances included, and not just the lines
        // under the arrow.
        Band sum(6);
        sum.add(Element::hline(0, lado, 0.3, 0.3));
        sum.add(Element::label(QRectF(0, 0.5, wNome, 5), totalGeral, FontSpec::of(7.5, true),
                               Qt::AlignRight | Qt::AlignVCenter));
        sum.add(Element::sum(QRectF(wNome, 0.5, wValor, 5), QStringLiteral("MES"), formato, negrito));
        sum.add(Element::sum(QRectF(wNome + wValor, 0.5, wValor, 5), QStringLiteral("TOTAL"), formato, negrito));
        s.summary = sum;
        return s;
    };
    Section regiao;
    // Each side gets its own copy of the rows, so a later run that clears the tables does not
    // empty a definition already built.
    regiao.sides = {tabela(std::make_shared<MemoryRowSource>(linhas()), QStringLiteral("RECEITA"),
                           QStringLiteral("TOTAL GERAL ")),
                    tabela(std::make_shared<MemoryRowSource>(*m_des), QStringLiteral("DESPESA"),
                           QStringLiteral("TOTAL GERAL"))};
    // The right table starts where its title was placed in the page header; change both together.
    regiao.sideOffsets = {0, lado + meio};
    def.sections.push_back(std::move(regiao));
    return def;
}
