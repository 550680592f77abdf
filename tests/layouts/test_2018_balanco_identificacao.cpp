// The identification files of the 2018 balance run: IDE (every executive of
// the database, no trailer), ORGAO (every entity, the organ-type rule) and ISI
// (the supplier, as in the planning-law run).

#include "basebalanco2018.h"

#include "app/funcoes.h"
#include "app/inifile.h"
#include "generation/2018/catalogo_2018.h"

namespace {

// Each test prepares its rows or settings, calls one writer on a generator built for a list of
// entities, then reads the text file back and compares whole lines. Expected lines are joined from
// fixed-width pieces, so a field that shifts by one character fails the comparison. The database
// holds entities besides those inserted here, so totals, the town and the sequence numbers are
// derived from queries instead of constants. Rows must be in place before the writer runs, and a
// file must be read before a second run writes the same name.
class BalancoIdentificacao : public BaseBalanco2018 {};

TEST_F(BalancoIdentificacao, IdeWritesEveryExecutiveWithItsResponsiblePeopleAndNoTrailer) {
    // A second executive: both are written, whatever the run's entities.
    entidade(90, 55, 7, QStringLiteral("PREFEITURA TESTE"), 1);
    using quarv::db::val;
    // Only code, name, CPF and role vary. Address and CRC are the same for each person, so it is
    // the names and CPFs that show whose row was used.
    const auto responsavel = [&](int codigo, const char* tipo, const char* nome, const char* cpf) {
        executa(QStringLiteral("insert into responsaveis (empresa, codigo, nome, cpf, endereco, numero, bairro, "
                               "municipio, estado, cep, tipo_resp, crc, uf_crc) values (90, ?, ?, ?, 'Rua A', '12', "
                               "'Vila', 'CIDADE', 'GO', '75990111', ?, 'GO012345', 'GO')"),
                {val(codigo), val(QString::fromLatin1(nome)), val(QString::fromLatin1(cpf)),
                 val(QString::fromLatin1(tipo))});
    };
    // The role is carried by the text of tipo_resp, and each of the three roles fills its own
    // place in the record. The CPF loses its punctuation: "111.222.333-44" is expected as
    // "11122233344".
    responsavel(1, "2 - Prefeito", "JOSE PREFEITO", "111.222.333-44");
    responsavel(2, "2 - Prefeito", "OUTRO PREFEITO", "999.999.999-99");  // the first one is written
    responsavel(3, "4 - Contador", "ANA CONTADORA", "222.333.444-55");
    responsavel(4, "5 - Controle", "RUI CONTROLE", "333.444.555-66");

    // The run names entity 1 only, yet entity 90 must be in the file.
    quarv::gen::escreverIDE_BAL(gerador(QStringLiteral("1")));
    const QStringList l = linhas(QStringLiteral("IDE.txt"));
    const int executivos = umValor(QStringLiteral("select count(*) from tabempresa where tipo = 1")).toInt();
    // With a single executive the test could not tell "all of them" from "the run's own". Stopping
    // here also keeps l.last() from being called on an empty list.
    ASSERT_GE(executivos, 2);
    ASSERT_EQ(l.size(), executivos);  // no "99" line
    // The expected pieces add up to this width: 18 for type, town code, year and date, 156 for the
    // executive, 100 for the home address, 69 for the accountant, 56 for internal control and 6
    // for the sequence.
    for (const QString& x : l)
        EXPECT_EQ(x.size(), 405);
    const QString cidade = umValor(QStringLiteral("select first 1 cid from cadcli order by cgc"));
    const QString uf = umValor(QStringLiteral("select first 1 est from cadcli order by cgc"));
    const QString esperado = QStringLiteral("30") + N(umValor(QStringLiteral("select cod_munic from cadcli")), 4) +
                             QStringLiteral("2018") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                             S(QStringLiteral("JOSE PREFEITO"), 45) + QStringLiteral("11122233344") +
                             S(QStringLiteral("Rua do Teste"), 50) + S(QStringLiteral("Centro"), 20) + S(cidade, 20) +
                             S(uf, 2) + QStringLiteral("75990000") + S(QStringLiteral("Rua A, 12"), 50) +
                             S(QStringLiteral("Vila"), 20) + S(QStringLiteral("CIDADE"), 20) + QStringLiteral("GO") +
                             QStringLiteral("75990111") + S(QStringLiteral("ANA CONTADORA"), 45) +
                             QStringLiteral("22233344455") + S(QStringLiteral("GO012345"), 11) + QStringLiteral("GO") +
                             S(QStringLiteral("RUI CONTROLE"), 45) + QStringLiteral("33344455566");
    // The executives in entity order: the test's one is the last.
    EXPECT_EQ(l.last(), esperado + N(executivos, 6));
    EXPECT_TRUE(codigos().isEmpty());

    // A consolidated run writes the same file.
    const QStringList unica = l;
    quarv::gen::escreverIDE_BAL(gerador(QStringLiteral("1,90")));
    EXPECT_EQ(linhas(QStringLiteral("IDE.txt")), unica);
}

TEST_F(BalancoIdentificacao, OrgaoWritesEveryEntityWithTheOrganTypeRule) {
    struct Caso {
        int empresa, tipo;
        const char* nome;
        const char* tipoOrgao;
    };
    // The organ type is not a copy of tipo: 9 gives "08" while 8 gives "09", so a copied value
    // would fail.
    const Caso casos[] = {{91, 9, "AUTARQUIA NOVE", "08"},
                          {92, 8, "AUTARQUIA OITO", "09"},
                          {93, 5, "FUNDO DO FUNDEB", "03"},
                          {94, 3, "ENTIDADE TIPO TRES", "00"}};
    // The organ code is the entity number less 60, so 91 to 94 become 31 to 34 and fit the
    // record's two digits.
    for (const Caso& c : casos)
        entidade(c.empresa, c.empresa - 60, 1, QString::fromLatin1(c.nome), c.tipo);
    quarv::gen::escreverORGAO_BAL(gerador(QStringLiteral("1")));
    const QStringList l = linhas(QStringLiteral("ORGAO.txt"));
    const int total = umValor(QStringLiteral("select count(*) from tabempresa")).toInt();
    ASSERT_EQ(l.size(), total + 1);
    EXPECT_EQ(l.last(), trailer(146, total + 1));
    for (int i = 0; i < 4; ++i) {
        const Caso& c = casos[i];
        // With 10 entities in total, i = 0 gives sequence 7 at index 6 and i = 3 gives sequence 10
        // at index 9; index 10 is the trailer.
        const int seq = total - 3 + i;  // the test's entities are the last codes
        EXPECT_EQ(l.at(seq - 1), QStringLiteral("10") + N(c.empresa - 60, 2) + S(QString::fromLatin1(c.nome), 50) +
                                     QString::fromLatin1(c.tipoOrgao) + QStringLiteral("11222333000181") +
                                     S(QStringLiteral("Rua do Teste"), 50) + S(QStringLiteral("Centro"), 20) +
                                     QStringLiteral("75990000") + N(seq, 6))
            << c.nome;
    }
    // The consolidated run reads the same entities.
    const QStringList unica = l;
    quarv::gen::escreverORGAO_BAL(gerador(QStringLiteral("1,91,92")));
    EXPECT_EQ(linhas(QStringLiteral("ORGAO.txt")), unica);
}

TEST_F(BalancoIdentificacao, IsiWritesTheSupplierRecordOfThePlanningRun) {
    {
        quarv::IniFile ini(QDir(qEnvironmentVariable("KWEN_INI_DIR")).filePath(QStringLiteral("KWEN.INI")));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("CNPJ"), QStringLiteral("12345678000190"));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Fornecedor Ltda"));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("SISTEMA"), QStringLiteral("Sistema X"));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("CEP"), QStringLiteral("75990-000"));
        // These nine keys are overwritten as well, so that values already in the INI file cannot
        // reach the record, where blanks are expected.
        for (const char* chave : {"ENDERECO", "BAIRRO", "CIDADE", "UF", "FONE", "EMAIL", "CPF_RESPONSAVEL",
                                  "NOME_RESPONSAVEL", "EMAIL_RESPONSAVEL"})
            ini.writeString(QStringLiteral("FORNECEDOR"), QString::fromLatin1(chave), QString());
        // The writer runs after this block, so the settings have to be on disk by now; going on
        // after a failed save would compare against older settings.
        ASSERT_TRUE(ini.save());
    }
    quarv::gen::escreverISI_BAL(gerador(QStringLiteral("1")));
    // The supplier's postcode as the supplier identity gives it (its digits).
    EXPECT_EQ(linhas(QStringLiteral("ISI2018.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("12345678000190") + QStringLiteral("2") +
                               S(QStringLiteral("Fornecedor Ltda"), 100) + B(50 + 20 + 20 + 2) +
                               QStringLiteral("75990000") + B(10 + 80 + 11 + 50 + 100) +
                               S(QStringLiteral("Sistema X"), 50) + S(Peganumero(GetBuildInfo()), 10) +
                               QStringLiteral("000001"),
                           trailer(526, 2)}));
    EXPECT_TRUE(codigos().isEmpty());
}

}  // namespace
