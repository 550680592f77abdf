// The identification files of the monthly run: IDE with the organ-type code,
// ORGAO with the manager chosen by his term, ISI with the supplier identity
// and the portal, UOC with the units and their responsible persons.

#include "baseleiautes.h"

#include "app/fornecedorsistema.h"
#include "app/funcoes.h"
#include "app/inifile.h"
#include "generation/catalogo_2019.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Taken once, when the test program starts, as eight digits. The date field of the IDE record is
// compared with it, so the comparison holds as long as the file is written on that same day.
const QString kHoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));

// The test entity: the executive with known name, CNPJ and portal, and no
// responsible person of its own.
void preparaEntidade(BaseLeiautes& base) {
    // The CNPJ goes in with its punctuation, while linhaOrgao expects the fourteen bare digits, so
    // the writer's clean-up is tested too. The name and the portal are repeated literally in the
    // expected ORGAO and ISI records: change them here and there together.
    base.executa(QStringLiteral("update tabempresa set nome = 'PREFEITURA MUNICIPAL DE TESTE', cgc = "
                                "'01.234.567/0001-89', codaudesp = 1, tipo = 2, link_portaltransp = "
                                "'https://transparencia.teste.go.gov.br' where empresa = 1"));
    // The tests insert persons under codes starting at 1 and count the records that come out, so
    // any person the demo brings for this entity has to go first.
    base.executa(QStringLiteral("delete from responsaveis where empresa = 1"));
}

// ORGAO's record for the test entity with the manager's CPF, name and e-mail
// (empty for none) in May 2019.
QString linhaOrgao(const QString& cpf, const QString& nome, int seq) {
    // An empty name stands for "no manager" and empties the other manager fields with it. They
    // keep their widths: the numeric ones become zeros, as with the CPF 00000000000 that the term
    // test reads.
    const bool comGestor = !nome.isEmpty();
    const QString primeiro = nome.section(QLatin1Char(' '), 0, 0);
    // The widths add up to 413 characters, the same as the trailer's 2 + 405 + 6. A field changed
    // here shifts those after it and has to be matched in the trailer's filler.
    return QStringLiteral("10") + QStringLiteral("01") + N(cpf, 11) + QStringLiteral("01052019") +
           QStringLiteral("31052019") + S(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), 50) + QStringLiteral("02") +
           QStringLiteral("01234567000189") + S(nome, 50) +
           S(comGestor ? QStringLiteral("Cargo de ") + primeiro : QString(), 50) +
           S(comGestor ? QStringLiteral("Rua das Flores,10") : QString(), 50) +
           S(comGestor ? QStringLiteral("Centro") : QString(), 20) +
           S(comGestor ? QStringLiteral("CIDADE TESTE") : QString(), 20) + S(comGestor ? QStringLiteral("GO") : QString(), 2) +
           N(comGestor ? QStringLiteral("75990000") : QString(), 8) + N(comGestor ? QStringLiteral("6436210000") : QString(), 10) +
           S(comGestor ? primeiro.toLower() + QStringLiteral("@teste.go.gov.br") : QString(), 100) + N(seq, 6);
}

}  // namespace

TEST(Identificacao, IdeCodesTheOrganTypeOfTheEntity) {
    // One entity set-up and the two-digit code expected from it. The name counts as well as the
    // type: type 2 gives 02 as "PREFEITURA" but 03 as "FUNDO DO FUNDEB".
    struct Caso {
        int tipo;
        const char* nome;
        const char* codigo;
    };
    // Types 8 and 9 exchange places; a name with FUNDEB or FUNDEF is 03 whatever
    // the type; types without a code give 00.
    const Caso casos[] = {{1, "CAMARA MUNICIPAL", "01"},     {2, "PREFEITURA", "02"},  {9, "AUTARQUIA", "08"},
                          {8, "INSTITUTO", "09"},            {3, "CONSORCIO", "00"},   {12, "EMPRESA", "10"},
                          {16, "ENTIDADE", "14"},            {2, "FUNDO DO FUNDEB", "03"}, {4, "FUNDO DO FUNDEF", "03"}};
    BaseLeiautes base;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Type and name are set together because the cases share one database row; a name left
        // over from an earlier case could decide the code of the next.
        base.executa(QStringLiteral("update tabempresa set tipo = ?, nome = ? where empresa = 1"),
                     {quarv::db::val(c.tipo), quarv::db::val(c.nome)});
        quarv::gen::escreverIDE(base.gerador(QStringLiteral("1"), 5));
        // The whole file is this one record, with no trailer, and each case has to replace what
        // the one before wrote. For type 9 it reads 10, 0247, 08, 2019, 05, today's date and
        // 000001.
        EXPECT_EQ(base.linhas(QStringLiteral("IDE.TXT")),
                  QStringList{QStringLiteral("10") + QStringLiteral("0247") + QString::fromLatin1(c.codigo) +
                              QStringLiteral("2019") + QStringLiteral("05") + kHoje + QStringLiteral("000001")});
    }
}

TEST(Identificacao, OrgaoWritesTheManagerOfTheMonthAndLogsAnEntityWithout) {
    BaseLeiautes base;
    preparaEntidade(base);
    // Kinds 1 and 2 are managers; the kind-3 person is not.
    base.insereResponsavel(1, 1, QStringLiteral("1 - Gestor"), QStringLiteral("Ana Maria Prado"),
                           QStringLiteral("111.222.333-44"), QDate(2017, 1, 1), QDate(2020, 12, 31));
    base.insereResponsavel(1, 2, QStringLiteral("3 - Ordenador"), QStringLiteral("Bruno Costa Lima"),
                           QStringLiteral("555.666.777-88"), QDate(2017, 1, 1), QDate(2020, 12, 31));
    base.insereResponsavel(1, 3, QStringLiteral("2 - Interventor"), QStringLiteral("Carla Dias Souza"),
                           QStringLiteral("999.000.111-22"), QDate(2019, 5, 10), QDate());
    TDmArqs_2019& g = base.gerador(QStringLiteral("1"), 5);
    quarv::gen::escreverORGAO(g);
    // The kind-3 person, second in the register, leaves no gap: the third person gets sequence
    // number 2. Her term starts on 10 May, and part of the month is enough. The trailer counts
    // itself, hence 000003.
    EXPECT_EQ(base.linhas(QStringLiteral("ORGAO.TXT")),
              (QStringList{linhaOrgao(QStringLiteral("11122233344"), QStringLiteral("Ana Maria Prado"), 1),
                           linhaOrgao(QStringLiteral("99900011122"), QStringLiteral("Carla Dias Souza"), 2),
                           QStringLiteral("99") + B(405) + QStringLiteral("000003")}));
    EXPECT_TRUE(base.codigos().isEmpty());

    // Without a manager in the month: one record with empty manager fields, logged.
    base.executa(QStringLiteral("delete from responsaveis where empresa = 1 and codigo <> 2"));
    // The kind-3 person is still registered and in office, so this run meets a table that is not
    // empty but has no manager in it. The kind has to rule him out, not the lack of rows.
    TDmArqs_2019& g2 = base.gerador(QStringLiteral("1"), 5);
    quarv::gen::escreverORGAO(g2);
    EXPECT_EQ(base.linhas(QStringLiteral("ORGAO.TXT")),
              (QStringList{linhaOrgao(QString(), QString(), 1), QStringLiteral("99") + B(405) + QStringLiteral("000002")}));
    // Checked with ASSERT because the lines below read the first log entry, which has to exist.
    // The exact list also shows that the problem is logged once.
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("M.ORGAO.0001")});
    EXPECT_EQ(base.campoLog(1, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(base.campoLog(1, "Arquivo"), QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_EQ(base.campoLog(1, "descricao"), QStringLiteral("Gestor do Orgão inválido"));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Campo \"Gestor do Orgão\" não foi informado"));
    EXPECT_EQ(base.campoLog(1, "solucao"),
              QStringLiteral("Entre no Módulo Gerador TXT, clique no botão configurações e Informe os devidos responsáveis"));
}

TEST(Identificacao, AManagerIsChosenByTheOverlapOfHisTermWithTheMonth) {
    // A term, the month generated and whether the term makes its holder the manager of that month.
    // The month is text and is turned into a number for the generator, "02" into 2.
    struct Caso {
        const char* nome;
        QDate inicio, fim;  // an invalid end: an open term
        const char* mes;
        bool achado;
    };
    // A term counts when it starts no later than the month's last day and ends no earlier than its
    // first, both days included; an open term has no upper limit. From 1 November 2018 to 31 March
    // 2019, February is inside although 11 is greater than 2, so whole dates have to be compared.
    const Caso casos[] = {
        // Months and years compared separately missed this one.
        {"mandato que atravessa o ano, em fevereiro", QDate(2018, 11, 1), QDate(2019, 3, 31), "02", true},
        {"mandato que atravessa o ano, em maio", QDate(2018, 11, 1), QDate(2019, 3, 31), "05", false},
        {"mandato em aberto", QDate(2019, 4, 1), QDate(), "05", true},
        {"começa depois do mês", QDate(2019, 6, 1), QDate(), "05", false},
        {"terminou antes do mês", QDate(2018, 1, 1), QDate(2019, 4, 30), "05", false},
        {"termina no primeiro dia do mês", QDate(2018, 1, 1), QDate(2019, 5, 1), "05", true},
        {"começa no último dia do mês", QDate(2019, 5, 31), QDate(2019, 12, 31), "05", true},
        {"fevereiro de 2019 tem 28 dias", QDate(2019, 2, 28), QDate(), "02", true},
        {"começa no mês seguinte", QDate(2019, 3, 1), QDate(), "02", false},
    };
    BaseLeiautes base;
    preparaEntidade(base);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Code 1 is used again in each case, and a term left from the case before could supply a
        // manager where none is expected.
        base.executa(QStringLiteral("delete from responsaveis where empresa = 1"));
        base.insereResponsavel(1, 1, QStringLiteral("1 - Gestor"), QStringLiteral("Ana Maria Prado"),
                               QStringLiteral("111.222.333-44"), c.inicio, c.fim);
        quarv::gen::escreverORGAO(base.gerador(QStringLiteral("1"), QString::fromLatin1(c.mes).toInt()));
        const QStringList l = base.linhas(QStringLiteral("ORGAO.TXT"));
        // With or without a manager the file holds one record and the trailer. The check stops the
        // test before l[0] is read from a shorter list.
        ASSERT_EQ(l.size(), 2);
        // The CPF starts at offset 4, after the two-character record type and the two-character
        // organ code.
        EXPECT_EQ(l[0].mid(4, 11), c.achado ? QStringLiteral("11122233344") : QStringLiteral("00000000000"));
        // The log has to start empty for each run: the third case expects no entry right after the
        // second has logged one.
        EXPECT_EQ(base.codigos(), c.achado ? QStringList() : QStringList{QStringLiteral("M.ORGAO.0001")});
    }
}

TEST(Identificacao, IsiWritesTheSupplierIdentityAndThePortal) {
    BaseLeiautes base;
    preparaEntidade(base);
    {
        // The values are saved to the demo's own INI file before the generator is asked for, as
        // the ISI record is expected to carry them.
        quarv::IniFile ini(base.demo().caminhos().arquivoIni);
        // Several values are stored in a form the file must not repeat: "74.000-100" is expected
        // as 74000100, "(62) 3200-0000" as 6232000000 and "go" as GO.
        const std::pair<const char*, const char*> valores[] = {
            {"CNPJ", "12.345.678/0001-90"},       {"RAZAO_SOCIAL", "Fornecedor de Teste Ltda"},
            {"ENDERECO", "Rua Um, 100"},          {"BAIRRO", "Setor Oeste"},
            {"CIDADE", "Goiânia"},                {"UF", "go"},
            {"CEP", "74.000-100"},                {"FONE", "(62) 3200-0000"},
            {"EMAIL", "contato@fornecedor.example"}, {"CPF_RESPONSAVEL", "123.456.789-09"},
            {"NOME_RESPONSAVEL", "José Responsável"}, {"EMAIL_RESPONSAVEL", "jose@fornecedor.example"},
            {"SISTEMA", "Sistema de Teste"}};
        // The keys are plain ASCII, but the values hold accents: read as Latin-1, the "â" of
        // "Goiânia" would become two characters and shift the expected fields.
        for (const auto& [chave, valor] : valores)
            ini.writeString(QStringLiteral("FORNECEDOR"), QString::fromLatin1(chave), QString::fromUtf8(valor));
        ASSERT_TRUE(ini.save());
    }
    // The version changes with the build, so the expectation is worked out instead of written
    // down. It must not be empty, or a blank version field would pass for a correct one.
    const QString versao = Peganumero(GetBuildInfo());
    ASSERT_FALSE(versao.isEmpty());
    // Only the portal differs between the two runs. The fields add up to 638 characters, as do the
    // trailer's 2 + 630 + 6.
    auto linha = [&](const QString& portal) {
        return QStringLiteral("10") + QStringLiteral("12345678000190") + QStringLiteral("2") +
               S(QStringLiteral("Fornecedor de Teste Ltda"), 100) + S(QStringLiteral("Rua Um, 100"), 50) +
               S(QStringLiteral("Setor Oeste"), 20) + S(QStringLiteral("Goiânia"), 20) + QStringLiteral("GO") +
               QStringLiteral("74000100") + QStringLiteral("6232000000") + S(QStringLiteral("contato@fornecedor.example"), 80) +
               QStringLiteral("12345678909") + S(QStringLiteral("José Responsável"), 50) +
               S(QStringLiteral("jose@fornecedor.example"), 100) + S(QStringLiteral("Sistema de Teste"), 50) +
               S(versao, 10) + QStringLiteral("1") + S(portal, 100) + QStringLiteral("111") + QStringLiteral("000001");
    };
    const QString trailer = QStringLiteral("99") + B(630) + QStringLiteral("000002");

    quarv::gen::escreverISI(base.gerador(QStringLiteral("1"), 5));
    // Unlike ORGAO.TXT, this file carries the month and the two-digit year in its name: 0519 for
    // May 2019.
    EXPECT_EQ(base.linhas(QStringLiteral("ISI0519.txt")),
              (QStringList{linha(QStringLiteral("https://transparencia.teste.go.gov.br")), trailer}));
    EXPECT_TRUE(base.codigos().isEmpty());

    // Without a portal the record is written all the same, and logged.
    base.executa(QStringLiteral("update tabempresa set link_portaltransp = null where empresa = 1"));
    quarv::gen::escreverISI(base.gerador(QStringLiteral("1"), 5));
    // The missing portal leaves its 100 characters blank, so the fields after it stay in place.
    EXPECT_EQ(base.linhas(QStringLiteral("ISI0519.txt")), (QStringList{linha(QString()), trailer}));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("M.ISI.0001")});
    EXPECT_EQ(base.campoLog(1, "descricao"), QStringLiteral("Link Portal Transparência inválido"));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Campo \"Link Portal Transparência\" não pode ser vazio"));
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("1"));
}

TEST(Identificacao, TheSupplierIdentityHasDefaultsWhenNotSet) {
    QTemporaryDir dir;
    // The temporary folder is new and holds no KWEN.INI, so this also shows that a missing file
    // yields the defaults instead of a failure.
    const FornecedorSistema f = FornecedorSistema::carregar(dir.filePath(QStringLiteral("KWEN.INI")));
    EXPECT_EQ(f.razaoSocial, QStringLiteral("KWEN Sistemas"));
    EXPECT_EQ(f.sistema, QStringLiteral("KWEN"));
    // Only the names have a default. The CNPJ and the CPF stay empty, so no invented number can
    // reach a record.
    EXPECT_TRUE(f.cnpj.isEmpty());
    EXPECT_TRUE(f.cpfResponsavel.isEmpty());
}

TEST(Identificacao, UocListsEachUnitWithTheResponsiblePersonsOfItsOrgan) {
    BaseLeiautes base;
    // The legislative: one unit, of court kind 4 and code 3, in an organ coded
    // 01: its consolidation number is 53.
    base.executa(QStringLiteral("update tabunidade set codaudesp = 3, codtce = '4', nome = 'CAMARA MUNICIPAL DE "
                                "TESTE' where codlo = '0100101'"));
    base.executa(QStringLiteral("update tabempresa set codaudesp = 2, tipo = 1, nome = 'CAMARA' where empresa = 2"));
    base.executa(QStringLiteral("delete from responsaveis where empresa = 2"));
    const QDate inicio(2017, 1, 1), fim(2020, 12, 31);
    // The persons are inserted with their kinds in descending order, 6 down to 1, so a file that
    // merely followed the register would fail. The last argument is the OAB number, here "0",
    // which brings the warning checked at the end.
    base.insereResponsavel(2, 1, QStringLiteral("6 - Jurídico"), QStringLiteral("Fábio Juris Neto"),
                           QStringLiteral("600.000.000-06"), inicio, fim, QStringLiteral("0"));
    base.insereResponsavel(2, 2, QStringLiteral("5 - Controle Interno"), QStringLiteral("Elisa Controle"),
                           QStringLiteral("500.000.000-05"), inicio, fim);
    base.insereResponsavel(2, 3, QStringLiteral("4 - Contador"), QStringLiteral("Diego Contas"),
                           QStringLiteral("400.000.000-04"), inicio, fim);
    base.insereResponsavel(2, 4, QStringLiteral("3 - Ordenador"), QStringLiteral("Carlos Ordena"),
                           QStringLiteral("300.000.000-03"), inicio, fim);
    base.insereResponsavel(2, 5, QStringLiteral("2 - Interventor"), QStringLiteral("Beatriz Vice"),
                           QStringLiteral("200.000.000-02"), inicio, fim);
    base.insereResponsavel(2, 6, QStringLiteral("1 - Gestor"), QStringLiteral("Alice Presidente"),
                           QStringLiteral("100.000.000-01"), inicio, fim);
    // Out of office in the month: not listed.
    base.insereResponsavel(2, 7, QStringLiteral("1 - Gestor"), QStringLiteral("Zeca Antigo"),
                           QStringLiteral("900.000.000-09"), QDate(2015, 1, 1), QDate(2018, 12, 31));

    quarv::gen::escreverUOC(base.gerador(QStringLiteral("2"), 5));

    // The records carry the first and last day of the month generated, not the term: all six
    // persons listed serve from 2017 to 2020.
    const QString periodo = QStringLiteral("01052019");
    const QString fimMes = QStringLiteral("31052019");
    // Shared by the records 11 to 14, since the persons inserted here all have the same address;
    // it takes 110 characters.
    const QString endereco = S(QStringLiteral("Rua das Flores,10"), 50) + S(QStringLiteral("Centro"), 20) +
                             S(QStringLiteral("CIDADE TESTE"), 20) + QStringLiteral("GO") + QStringLiteral("75990000") +
                             QStringLiteral("6436210000");
    // The e-mail field has 80 characters here, against 100 in the ORGAO record.
    auto email = [](const QString& primeiro) { return S(primeiro + QStringLiteral("@teste.go.gov.br"), 80); };
    // Builds a record 11, in which the kind's digit stands between the two dates. "0203" joins the
    // organ's code 2 and the unit's code 3, as set above.
    auto r11 = [&](const char* cpf, const char* tipo, const char* nome, const char* primeiro, int seq) {
        return QStringLiteral("11") + QStringLiteral("0203") + QString::fromLatin1(cpf) + periodo +
               QString::fromLatin1(tipo) + fimMes + S(QString::fromUtf8(nome), 50) +
               S(QStringLiteral("Cargo de ") + QString::fromUtf8(primeiro), 50) + endereco +
               email(QString::fromUtf8(primeiro).toLower()) + QStringLiteral("05") + B(58) +
               N(seq, 6);
    };
    // Each record is filled up to 390 characters, so the B() fillers differ by type: 326 in record
    // 10, 58 in 11, 109 in 13, 5 in 14 and 382 in the trailer. One sequence runs through all the
    // types.
    const QStringList esperado = {
        QStringLiteral("10") + QStringLiteral("0203") + S(QStringLiteral("CAMARA MUNICIPAL DE TESTE"), 50) +
            QStringLiteral("53") + B(326) + QStringLiteral("000001"),
        // Kinds 1 and 2 together, in the register's order, then kind 3.
        r11("20000000002", "2", "Beatriz Vice", "Beatriz", 2),
        r11("10000000001", "1", "Alice Presidente", "Alice", 3),
        r11("30000000003", "3", "Carlos Ordena", "Carlos", 4),
        QStringLiteral("12") + QStringLiteral("0203") + QStringLiteral("40000000004") + periodo + fimMes +
            S(QStringLiteral("Diego Contas"), 50) + S(QStringLiteral("GO012345O5"), 11) + QStringLiteral("GO") +
            QStringLiteral("03") + QStringLiteral("11222333000144") + S(QStringLiteral("Contabilidade Teste Ltda"), 80) +
            endereco + email(QStringLiteral("diego")) + QStringLiteral("05") + QStringLiteral("000005"),
        QStringLiteral("13") + QStringLiteral("0203") + QStringLiteral("50000000005") + periodo + fimMes +
            S(QStringLiteral("Elisa Controle"), 50) + endereco + email(QStringLiteral("elisa")) + QStringLiteral("05") + B(109) +
            QStringLiteral("000006"),
        // The legal officer's OAB "0": written as zeros, with a warning.
        QStringLiteral("14") + QStringLiteral("0203") + QStringLiteral("60000000006") + periodo + fimMes +
            S(QStringLiteral("Fábio Juris Neto"), 50) + QStringLiteral("00000000") + QStringLiteral("GO") +
            QStringLiteral("03") + QStringLiteral("11222333000144") + S(QStringLiteral("Contabilidade Teste Ltda"), 80) +
            endereco + email(QStringLiteral("fábio")) + B(5) + QStringLiteral("000007"),
        QStringLiteral("99") + B(382) + QStringLiteral("000008"),
    };
    EXPECT_EQ(base.linhas(QStringLiteral("UOC0519.txt")), esperado);
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("Advertência")});
    EXPECT_EQ(base.campoLog(1, "tipo"), QStringLiteral("A"));
    // This is the legal officer's record, number 7 in the file, so the log's line matches the
    // record's sequence number.
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("7"));
    EXPECT_EQ(base.campoLog(1, "descricao"),
              QStringLiteral("Número OAB do responsável do setor jurídico com preenchimento obrigatório."));
}

TEST(Identificacao, TheLegalOfficersOabIsCheckedForANumberOtherThanZero) {
    // An OAB as registered, whether it brings the warning, and the eight characters written for
    // it.
    struct Caso {
        const char* oab;
        bool adverte;
        const char* campo;
    };
    // Only the digits are kept and padded with zeros on the left: "GO 4567" gives 00004567. Text
    // without digits, such as "OAB", ends as zeros and is warned about just like an empty value.
    const Caso casos[] = {{"", true, "00000000"},        {"   ", true, "00000000"}, {"0", true, "00000000"},
                          {"000", true, "00000000"},    {"12345", false, "00012345"}, {"GO 4567", false, "00004567"},
                          {"OAB", true, "00000000"}};
    BaseLeiautes base;
    base.executa(QStringLiteral("delete from responsaveis where empresa = 2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oab);
        base.executa(QStringLiteral("delete from responsaveis where empresa = 2"));
        base.insereResponsavel(2, 1, QStringLiteral("6 - Jurídico"), QStringLiteral("Fábio Juris Neto"),
                               QStringLiteral("600.000.000-06"), QDate(2017, 1, 1), QDate(), QString::fromLatin1(c.oab));
        quarv::gen::escreverUOC(base.gerador(QStringLiteral("2"), 5));
        const QStringList l = base.linhas(QStringLiteral("UOC0519.txt"));
        // The unit's record, the legal officer's and the trailer; l[1] below is the officer's only
        // if nobody else is listed.
        ASSERT_EQ(l.size(), 3);
        // The OAB starts at offset 83: record type 2, organ and unit 4, CPF 11, two dates of 8 and
        // the name of 50.
        EXPECT_EQ(l[1].mid(83, 8), QString::fromLatin1(c.campo));
        EXPECT_EQ(base.codigos(), c.adverte ? QStringList{QStringLiteral("Advertência")} : QStringList());
    }
}
