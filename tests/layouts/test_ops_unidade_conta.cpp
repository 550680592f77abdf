// OPS: the unit of the bank account of a payment document
// (codUnidadeFinanceiro of records 12 and 13) is every unit whose code is the
// account's unit code: none gives 00, two give the document once under each,
// each followed by the sources of the document's number, account and date.
#include "dadospagamentos.h"
#include "generation/catalogo_2019.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

struct CasoUnidade {
    const char* nome;
    // The units ("poder, orgao, unidade, codlo, codaudesp") added, and the account's unit code.
    std::vector<const char*> unidades;
    const char* codigoDaConta;
    // The unit codes of the records 12, each followed by those of its records 13.
    std::vector<std::pair<const char*, std::vector<const char*>>> documentos;
};

class OpsUnidadeDaConta : public ::testing::TestWithParam<CasoUnidade> {
protected:
    // An extra-budgetary order 36 of the legislative of 70,00 on 15 March, paid
    // by document 9006 (type 3) on the test bank account.
    void SetUp() override {
        d.codigos();
        d.fornecedor(DadosPagamentos::kPapelaria);
        b.insereResponsavel(2, 90, QStringLiteral("1 - Gestor"), QStringLiteral("Marta Liquidante Sousa"),
                            QStringLiteral("111.222.333-44"), QDate(2018, 11, 1), QDate(2019, 3, 31));
        d.contaEPagador();
        d.contaInss();
        b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem) values "
                                 "(90004, 9004, 1, '2019-03-15', 9001, 70)"));
        d.ordem(9507, 36, QDate(2019, 3, 15), "70", 9001, "Recolhimento");
        d.parcela(9507, 90004, 1, nulo(), nulo(), QDate(2019, 3, 15), "70");
        d.rateio(9507, 90004, 1, 1, 36, QDate(2019, 3, 15), "70", "0", "9006", 3);
    }
    BaseLeiautes b;
    DadosPagamentos d{b};
};

TEST_P(OpsUnidadeDaConta, EachUnitOfTheAccountsUnitCodeGivesTheDocumentOnce) {
    const CasoUnidade& c = GetParam();
    for (const char* u : c.unidades)
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, codaudesp) values (%1)")
                      .arg(QString::fromLatin1(u)));
    b.executa(QStringLiteral("update descon set codlocc = ? where conta = 9101"), {val(c.codigoDaConta)});
    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 3));

    // Organ 02, unit 01 (the extra-budgetary record's), the extra-budgetary
    // classification, commitment 0, order 36.
    const QString k = QStringLiteral("0000" "02" "01" "00" "000" "0000" "00000000") + N(0, 21) +
                      QStringLiteral("000000" "000036");
    const auto conta = [](const char* unidade) { return QString::fromLatin1(unidade) + contaTeste(9006).mid(2); };
    QStringList esperado{QStringLiteral("10") + k + QStringLiteral("9") + QStringLiteral("00000000") +
                         QStringLiteral("15032019") + V("70,00") + papelaria() + S(QStringLiteral("Recolhimento"), 200) +
                         QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50) +
                         QStringLiteral("000036")};
    for (const auto& [unidade, fontes] : c.documentos) {
        esperado.append(QStringLiteral("12") + k + conta(unidade) + QStringLiteral("03") + V("70,00") +
                        QStringLiteral("15032019") + V("70,00") + B(287));
        for (const char* f : fontes)
            esperado.append(QStringLiteral("13") + k + conta(f) + QStringLiteral("100100") + V("70,00") + B(304));
    }
    for (int i = 0; i < esperado.size(); ++i)
        esperado[i] += N(i + 1, 6);
    esperado.append(trailer(420, int(esperado.size()) + 1));
    EXPECT_EQ(b.linhas(QStringLiteral("OPS0319.txt")), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OpsUnidadeDaConta,
    ::testing::Values(
        CasoUnidade{"UmaUnidade", {"'9', '009', '01', '0900901', 3"}, "0900901", {{"03", {"03"}}}},
        CasoUnidade{"NenhumaUnidade", {}, "0900901", {{"00", {"00"}}}},
        CasoUnidade{"DuasUnidadesDoMesmoCodigo",
                    {"'9', '009', '01', '0900901', 3", "'9', '009', '02', '0900901', 4"},
                    "0900901",
                    {{"03", {"03", "04"}}, {"04", {"03", "04"}}}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
