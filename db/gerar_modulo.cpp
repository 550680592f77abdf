// The module's own registrations: consolidated debts with their monthly
// movements, and the fiscal-responsibility complements of every month.

#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

namespace {

// Template for one consolidated debt. empresa picks the unit through unidadePrincipal, lei and
// anoLei give the law's number and the year of its date, and saldoMil is expanded to cents before
// use. The texts are UTF-8 bytes, so they must pass through QString::fromUtf8.
struct ModeloDivida {
    int empresa;
    const char* tplancamento;
    const char* descricao;
    const char* credor;
    int lei;
    int anoLei;
    std::int64_t saldoMil;  // balance at the end of the previous exercise, thousands
};

// The order of the rows matters: row i is paired with codigosCredores[i], and row 0 is the one
// that receives the July cancellation. Moving another debt to the top moves that cancellation with
// it.
const ModeloDivida kDividas[] = {
    {1, "07", "Parcelamento de contribuições previdenciárias em 60 meses", "INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS",
     1012, 2017, 1850},
    {1, "03", "Financiamento de máquinas para a patrulha mecanizada", "BANCO DE FOMENTO DO CERRADO S.A.", 945, 2016, 720},
    {1, "05", "Precatórios judiciais de desapropriação da Praça São João", "TRIBUNAL DE JUSTIÇA DO ESTADO DE GOIÁS",
     1003, 2017, 310},
    {3, "06", "Parcelamento de débitos do PASEP", "SECRETARIA DA RECEITA FEDERAL DO BRASIL", 1018, 2018, 95},
};

// Returns an index into cad.unidades, not a unit code. The first unit of the entity with FINANÇAS
// in its name wins, otherwise the entity's first unit.
int unidadePrincipal(const Cadastro& cad, int empresa)
{
    const std::vector<int> us = cad.unidadesDa(empresa);
    for (int i : us)
        if (cad.unidades[std::size_t(i)].nome.contains(QStringLiteral("FINANÇAS")))
            return i;
    // front() needs a non-empty list, so an entity passed here must have at least one unit.
    return us.front();
}

}  // namespace

void gerarTabelasModulo(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("tabelas do módulo"));
    Cadastro& cad = ctx.cadastro();

    // Creditors of the debts, after the suppliers already made.
    Insercao credores(ctx.banco(), QStringLiteral("DESFOR"),
                      {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("CODTIP"), QStringLiteral("INSMF"),
                       QStringLiteral("ESTRANGEIRO"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO")});
    std::vector<int> codigosCredores;
    for (const ModeloDivida& d : kDividas) {
        // The code is the registry size plus one: with 40 suppliers registered, the four creditors
        // get 41 to 44. This stays unique only while supplier codes run from 1 without gaps, and
        // the push_back below must happen before the next row is numbered.
        Fornecedor f{int(cad.fornecedores.size()) + 1, QString::fromUtf8(d.credor), true, gerarCnpj(a)};
        cad.fornecedores.push_back(f);
        codigosCredores.push_back(f.codif);
        credores.inserir({db::val(f.codif), db::val(f.nome), db::val("01"), db::val(f.documento), db::val("N"),
                          db::val("GOIÂNIA"), db::val("GO")});
    }
    // Creditors are finished before the debts are inserted, because each debt row carries a
    // creditor's CODIF.
    credores.concluir();

    // Debts: inserted with CODDIC 0, numbered by the database.
    db::Transaction tr(ctx.banco());
    {
        // Both statements live in an inner block, so they are destroyed before the transaction
        // commits.
        db::Statement divida = tr.prepare(QStringLiteral(
            "INSERT INTO QUARV_DIC (CODDIC, DESCRICAO, EMPRESA, PODER, ORGAO, UNIDADE, TPLANCAMENTO, LEI, DTLEI, CODIF, "
            "VLSALDOANT, VLCONTRATO) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        db::Statement movimento = tr.prepare(QStringLiteral(
            "INSERT INTO QUARV_DIC_DETALHE (CODDIC, MESREF, TPDETALHE, VLRDETALHE) VALUES (?, ?, ?, ?)"));
        for (std::size_t i = 0; i < std::size(kDividas); ++i) {
            const ModeloDivida& d = kDividas[i];
            const Unidade& u = cad.unidades[std::size_t(unidadePrincipal(cad, d.empresa))];
            // Thousands become cents, plus up to 999.99 so that balances are not round: 1850 gives
            // 185000000 cents plus the drawn remainder.
            const std::int64_t saldo = d.saldoMil * 1000 * 100 + a.entre(0, 99999);
            // The contract is 130% to 180% of the balance. Multiplying before dividing keeps the
            // integer precision: 185000000 at 150% gives 277500000 cents.
            const std::int64_t contrato = saldo * a.entre(130, 180) / 100;
            const int mesLei = int(a.entre(2, 11));
            // Stopping at day 28 keeps the date valid in February too.
            const int diaLei = int(a.entre(1, 28));
            divida.execute({db::val(QString::fromUtf8(d.descricao)), db::val(d.empresa), db::val(u.poder), db::val(u.orgao),
                            db::val(u.unidade), db::val(d.tplancamento), db::val(d.lei),
                            db::val(QDate(d.anoLei, mesLei, diaLei)), db::val(codigosCredores[i]),
                            centavos(saldo), centavos(contrato)});
            // A step of 0 reads the generator without advancing it, giving the number the insert
            // above has just taken. It must stay between that insert and the next one, and it
            // relies on no other connection inserting debts meanwhile.
            const int coddic = int(tr.oneRow(QStringLiteral("SELECT GEN_ID(GEN_QUARV_DIC, 0) FROM RDB$DATABASE"))
                                       .field(0)
                                       .asInteger());
            // A monthly amortisation; a restatement each quarter; one cancellation in July.
            const std::int64_t parcela = saldo / 60;
            for (int mes = 1; mes <= 12; ++mes) {
                const QString mesref = QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
                movimento.execute({db::val(coddic), db::val(mesref), db::val("01"), centavos(parcela)});
                // Months 3, 6, 9 and 12 are restated by 0.5% to 1.5% of the opening balance, not
                // of what remains after amortisation: 185000000 cents at 10 per thousand gives
                // 1850000.
                if (mes % 3 == 0)
                    movimento.execute({db::val(coddic), db::val(mesref), db::val("04"), centavos(saldo * a.entre(5, 15) / 1000)});
                if (mes == 7 && i == 0)
                    movimento.execute({db::val(coddic), db::val(mesref), db::val("02"), centavos(parcela / 2)});
            }
        }
    }
    tr.commit();

    // Fiscal-responsibility complements of every month, for the main unit of
    // the executive and of the legislative.
    Insercao dcl(ctx.banco(), QStringLiteral("QUARV_DCL"),
                 {QStringLiteral("EMPRESA"), QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                  QStringLiteral("MESREF"), QStringLiteral("VLCONCGARANTIA"), QStringLiteral("VLRECPRIVAT"),
                  QStringLiteral("VLINCCONTRIB"), QStringLiteral("VLINCCONCINST"), QStringLiteral("VLINSCRPNINCCONTR"),
                  QStringLiteral("VLINSCRPNINCINST")});
    for (int empresa : {1, 2}) {
        const Unidade& u = cad.unidades[std::size_t(unidadePrincipal(cad, empresa))];
        for (int mes = 1; mes <= 12; ++mes) {
            // Entity 2 still gets its twelve rows, with zeros in place of drawn amounts. The
            // conditional also means that no random number is consumed for it.
            const bool executivo = empresa == 1;
            dcl.inserir({db::val(empresa), db::val(u.poder), db::val(u.orgao), db::val(u.unidade),
                         db::val(QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'))),
                         centavos(executivo ? a.entre(0, 5000000) : 0), centavos(0),
                         centavos(executivo ? a.entre(0, 800000) : 0), centavos(0),
                         centavos(executivo && mes == 12 ? a.entre(0, 300000) : 0), centavos(0)});
        }
    }
    dcl.concluir();
}

}  // namespace quarv::demodb
