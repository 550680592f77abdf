// Fixed assets and works of the 2018 balance run. The entity of a single-entity
// run gets goods of every kind (a vehicle, a movable good with a fuel, a
// building with its work, donated land, goods sold, given away and
// depreciated) and values for its works, none with a validation problem; a
// second entity holds the problems (a good without description, a good coded
// 0 without commitment, a work coded with five digits). The ordinary goods
// grow with the scale. Exercise 2018 only.

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

namespace {

// Codes above the fleet's goods and vehicles.
constexpr int kPrimeiroBem = 900001;

struct Bens {
    Insercao bens, movimentos, empenhos;
    int ultimoMovimento = 0, ultimoEmpenho = 0;

    explicit Bens(db::Connection& c)
        : bens(c, QStringLiteral("PT_CADPAT"),
               {QStringLiteral("CODIGO_PAT"), QStringLiteral("EMPRESA_PAT"), QStringLiteral("CODIGO_CPL_PAT"),
                QStringLiteral("DISCR_PAT"), QStringLiteral("DATAE_PAT"), QStringLiteral("VALAQU_PAT"),
                QStringLiteral("VALATU_PAT"), QStringLiteral("ORIG_PAT"), QStringLiteral("CODIGO_SET_PAT")}),
          movimentos(c, QStringLiteral("PT_MOVBEM"),
                     {QStringLiteral("CODIGO_MOV"), QStringLiteral("CODIGO_PAT_MOV"), QStringLiteral("TIPO_MOV"),
                      QStringLiteral("DATA_MOV"), QStringLiteral("VALOR_MOV"), QStringLiteral("VALOR_VENDA_MOV"),
                      QStringLiteral("RECEBEDOR_CNPJ_MOV")}),
          empenhos(c, QStringLiteral("PT_CADPAT_EMPEN"),
                   {QStringLiteral("CODIGO_PTE"), QStringLiteral("CODIGO_PAT_PTE"), QStringLiteral("NEMPG_PTE"),
                    QStringLiteral("ANOEMP_PTE"), QStringLiteral("PKEMP_PTE")}) {}

    // Amounts in cents.
    void bem(int codigo, int empresa, int setor, const char* conta, const char* descricao, const QDate& data,
             std::int64_t valor, const char* origem = "C") {
        bens.inserir({db::val(codigo), db::val(empresa), db::val(QString::fromLatin1(conta)),
                      descricao ? db::val(QString::fromUtf8(descricao)) : db::Value(db::Null{}), db::val(data),
                      db::val(db::Decimal(valor, 2)), db::val(db::Decimal(valor, 2)),
                      db::val(QString::fromLatin1(origem)), db::val(setor)});
    }
    void movimento(int bem, const char* tipo, const QDate& data, std::int64_t valor, std::int64_t venda = 0,
                   const char* cnpj = nullptr) {
        movimentos.inserir({db::val(++ultimoMovimento), db::val(bem), db::val(QString::fromLatin1(tipo)), db::val(data),
                            db::val(db::Decimal(valor, 2)),
                            venda ? db::val(db::Decimal(venda, 2)) : db::Value(db::Null{}),
                            cnpj ? db::val(QString::fromLatin1(cnpj)) : db::Value(db::Null{})});
    }
    void empenho(int bem, const db::Value& numero, int ano, const db::Value& pkemp = db::Value(db::Null{})) {
        empenhos.inserir({db::val(++ultimoEmpenho), db::val(bem), numero, db::val(ano), pkemp});
    }
    void concluir() {
        bens.concluir();
        movimentos.concluir();
        empenhos.concluir();
    }
};

// A destination at a budget unit of the entity and a sector of the entity
// pointing to it, both coded `codigo`; false when the entity has no unit.
bool setor(db::Connection& c, int codigo, int empresa) {
    auto u = c.query(QStringLiteral("SELECT FIRST 1 U.PODER, U.ORGAO, U.UNIDADE FROM TABUNIDADE U WHERE EXISTS "
                                    "(SELECT 1 FROM DESDIS D WHERE D.CODLO = U.CODLO AND D.EMPRESA = ?) "
                                    "ORDER BY U.CODLO"),
                     {db::val(empresa)});
    if (u.physicalRowCount() == 0)
        return false;
    const auto& l = u.physicalRow(0);
    c.execute(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) "
                             "VALUES (?, 'SECRETARIA DE ADMINISTRAÇÃO', ?, ?, ?)"),
              {db::val(codigo), l.at(0), l.at(1), l.at(2)});
    c.execute(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, EMPRESA_SET) "
                             "VALUES (?, 'PATRIMÔNIO GERAL', ?, ?)"),
              {db::val(codigo), db::val(codigo), db::val(empresa)});
    return true;
}

}  // namespace

void gerar2018BalApbRop(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Connection& c = ctx.banco();
    // The entity of a single-entity run and another one (as the balance step).
    auto entidades = c.query(QStringLiteral(
        "SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP IS NOT NULL AND E.TIPO IS NOT NULL AND EXISTS "
        "(SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA AND D.EXTRA = 'N') "
        // the other one the health fund, the entity of the validation cases
        "ORDER BY CASE E.EMPRESA WHEN 1 THEN 0 WHEN 3 THEN 1 ELSE 2 END, E.EMPRESA"));
    if (entidades.physicalRowCount() < 2)
        return;
    const int principal = db::valueToText(entidades.physicalRow(0).at(0)).toInt();
    const int outra = db::valueToText(entidades.physicalRow(1).at(0)).toInt();
    const int ano = ctx.ano();
    if (!setor(c, 1, principal) || !setor(c, 2, outra))
        return;

    // A commitment of the entity in the year, for the movable good.
    auto desp = c.query(QStringLiteral("SELECT FIRST 1 P.PKEMP, P.NEMPG FROM DESPES P JOIN DESDIS D ON "
                                       "D.FICHA = P.FICHA WHERE D.EMPRESA = ? AND P.DATAE BETWEEN ? AND ? "
                                       "ORDER BY P.PKEMP"),
                        {db::val(principal), db::val(QDate(ano, 1, 1)), db::val(QDate(ano, 12, 31))});

    Bens b(c);
    int codigo = kPrimeiroBem;
    // A vehicle of an earlier year, depreciated in this one (fuel: petrol).
    const int veiculo = codigo++;
    b.bem(veiculo, principal, 1, "123110505", "CAMINHONETE CABINE DUPLA 4X4", QDate(ano - 2, 3, 10), 8500000);
    b.empenho(veiculo, db::val(123), ano - 2);
    b.movimento(veiculo, "A", QDate(ano - 2, 3, 10), 8500000);
    b.movimento(veiculo, "B", QDate(ano, 12, 31), -850000);
    // A movable good outside the vehicle accounts, bought in the year, with a
    // diesel engine registered in the fleet.
    const int movel = codigo++;
    b.bem(movel, principal, 1, "123110101", "ROÇADEIRA MOTORIZADA COSTAL", QDate(ano, 5, 2), 420000);
    if (desp.physicalRowCount() > 0)
        b.empenho(movel, desp.physicalRow(0).at(1), ano, desp.physicalRow(0).at(0));
    else
        b.empenho(movel, db::val(45), ano);
    b.movimento(movel, "A", QDate(ano, 5, 2), 420000);
    // A building of the previous year with its work, revalued in the year.
    const int predio = codigo++;
    b.bem(predio, principal, 1, "123210201", "PRÉDIO DA ESCOLA MUNICIPAL", QDate(ano - 1, 1, 15), 35000000);
    b.movimento(predio, "A", QDate(ano - 1, 1, 15), 35000000);
    b.movimento(predio, "R", QDate(ano, 6, 30), 5000000);
    // Land donated to the municipality in the year.
    const int terreno = codigo++;
    b.bem(terreno, principal, 1, "123210101", "TERRENO DOADO PARA O CENTRO COMUNITÁRIO", QDate(ano, 8, 20), 12000000,
          "D");
    b.empenho(terreno, db::val(77), ano);
    b.movimento(terreno, "A", QDate(ano, 8, 20), 12000000);
    // Goods written off in the year: sold at auction, given to an association.
    const int vendido = codigo++;
    b.bem(vendido, principal, 1, "123110506", "ÔNIBUS ESCOLAR LEILOADO", QDate(ano - 3, 2, 1), 3000000);
    b.empenho(vendido, db::val(31), ano - 3);
    b.movimento(vendido, "A", QDate(ano - 3, 2, 1), 3000000);
    b.movimento(vendido, "B", QDate(ano, 10, 5), -3000000, 1800000);
    const int doado = codigo++;
    b.bem(doado, principal, 1, "123110301", "CONJUNTO DE CARTEIRAS ESCOLARES", QDate(ano - 4, 4, 4), 250000);
    b.empenho(doado, db::val(18), ano - 4);
    b.movimento(doado, "A", QDate(ano - 4, 4, 4), 250000);
    b.movimento(doado, "B", QDate(ano, 11, 11), -250000, 0, "11222333000181");
    // Ordinary goods, growing with the scale.
    for (int i = 0; i < ctx.volume(3); ++i) {
        const int bem = codigo++;
        const std::int64_t valor = 150000 + 2500 * i;
        b.bem(bem, principal, 1, "123110201", "MESA DE ESCRITÓRIO EM MDF", QDate(ano - 1, 1 + i % 12, 10), valor);
        b.empenho(bem, db::val(200 + i), ano - 1);
        b.movimento(bem, "A", QDate(ano - 1, 1 + i % 12, 10), valor);
        b.movimento(bem, "B", QDate(ano, 12, 31), -valor / 10);
    }
    // The second entity's problems: a good without description, a good coded
    // 0 without commitment.
    b.bem(codigo++, outra, 2, "123110201", nullptr, QDate(ano, 3, 3), 90000);
    b.bem(0, outra, 2, "123110201", "ARMÁRIO DE AÇO", QDate(ano, 3, 3), 70000);
    b.concluir();

    c.execute(QStringLiteral("INSERT INTO VEICULO (SEQUENCIA, MODELO, CODIGO_BEM_PAR, COMBUSTIVEL) VALUES "
                             "(?, 'CAMINHONETE CABINE DUPLA 4X4', ?, 'G')"),
              {db::val(veiculo), db::val(veiculo)});
    c.execute(QStringLiteral("INSERT INTO VEICULO (SEQUENCIA, MODELO, CODIGO_BEM_PAR, COMBUSTIVEL) VALUES "
                             "(?, 'ROÇADEIRA MOTORIZADA COSTAL', ?, 'D')"),
              {db::val(movel), db::val(movel)});

    // Works: their values; the entity's first work is the building's; the
    // second entity's work coded with five digits.
    c.execute(QStringLiteral("UPDATE CADOBRA SET VALOR = 100000 + 1000 * SEQUENCIAL WHERE ANO = ?"), {db::val(ano)});
    c.execute(QStringLiteral("UPDATE CADOBRA SET CODBEM = ? WHERE SEQUENCIAL = (SELECT MIN(O.SEQUENCIAL) FROM "
                             "CADOBRA O WHERE O.EMPRESA = ? AND O.ANO = ?)"),
              {db::val(predio), db::val(principal), db::val(ano)});
    auto local = c.query(QStringLiteral("SELECT MIN(D.CODLO), (SELECT MAX(O.SEQUENCIAL) FROM CADOBRA O) "
                                        "FROM DESDIS D WHERE D.EMPRESA = ?"),
                         {db::val(outra)});
    if (local.physicalRowCount() == 0 || db::isNull(local.physicalRow(0).at(0)))
        return;
    const int sequencial = db::valueToText(local.physicalRow(0).at(1)).toInt() + 1;
    c.execute(QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, CODLO, DESCRICAO, VALOR) "
                             "VALUES (?, 12345, ?, ?, ?, 'CONSTRUÇÃO DE QUADRA POLIESPORTIVA', 250000)"),
              {db::val(sequencial), db::val(ano), db::val(outra), local.physicalRow(0).at(0)});
}

}  // namespace quarv::demodb
