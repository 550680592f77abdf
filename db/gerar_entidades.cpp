// Entities (managing units), their budget units and responsible persons.

#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/nomes.h"
#include "db/valores.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QHash>

namespace quarv::demodb {

namespace {

// Fills three tables of the demo database with the municipality's entities, their budget units and
// their responsible persons. Fixed tables supply names and codes, and a random generator supplies
// documents, people and addresses. gerarEntidades runs the steps in a required order: the entities
// go into both TABEMPRESA and the shared Cadastro, the units look their entity up there, and the
// persons are made by walking the entities already registered. The last step also goes back to
// TABEMPRESA to write each manager's CPF, so those rows must exist by then.
const QString kMunicipio = QStringLiteral("Águas de Jatobá");
constexpr int kCodMunicipio = 247;

// Template of one TABEMPRESA row, holding only what is fixed by hand. The CNPJ is drawn, and the
// address, phone, link and e-mail are built from the entity number when the row is inserted.
struct ModeloEntidade {
    int empresa;
    const char* nome;  // UTF-8
    int tipo;
    // Zero is turned into a database null on insertion, so it never reaches CODAUDESP as a number.
    int codAudesp;     // 0: none
    const char* tipoOrgao;
    // Decides several things at once: an incorporated entity gets no budget, no TRAVA date, no
    // CODAUDESP on its units and no responsible persons.
    bool incorporado;
};

// The health fund carries the demo's validation cases (the rows that show
// the error list), and says so in its name.
// TIPO: 1 legislative, 2 executive, 4 health fund, 6 education fund (named
// FUNDEB, coded 03 by its name), 8 pension institute, 7 social fund (merged
// into the executive: incorporated, no budget).
const ModeloEntidade kEntidades[] = {
    {1, "PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ", 2, 1, "02", false},
    {2, "CÂMARA MUNICIPAL DE ÁGUAS DE JATOBÁ", 1, 2, "01", false},
    {3, "FUNDO MUNICIPAL DE SAÚDE (DADOS COM ERROS)", 4, 3, "04", false},
    {4, "FUNDO MUNICIPAL DO FUNDEB DE ÁGUAS DE JATOBÁ", 6, 4, "03", false},
    {5, "INSTITUTO DE PREVIDÊNCIA DE ÁGUAS DE JATOBÁ", 8, 5, "09", false},
    {6, "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", 7, 0, "07", true},
};

// Template of one budget unit. The codes are text because their leading zeros count: they are
// joined into CODLO and stored as they stand.
struct ModeloUnidade {
    // Must be the number of a row in kEntidades, since inserirUnidades looks the entity up by it.
    int empresa;
    const char* poder;
    const char* orgao;
    const char* unidade;
    const char* nome;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    const char* codTce;
};

// Row order matters within an entity, because the CODAUDESP of its units is counted in this order.
// Inserting a row in the middle renumbers the units after it.
const ModeloUnidade kUnidades[] = {
    {1, "02", "001", "01", "GABINETE DO PREFEITO", "04", "122", "0002", "2"},
    {1, "02", "002", "01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", "04", "122", "0002", "2"},
    {1, "02", "003", "01", "SECRETARIA MUNICIPAL DE FINANÇAS", "04", "123", "0002", "2"},
    {1, "02", "004", "01", "SECRETARIA MUNICIPAL DE EDUCAÇÃO", "12", "361", "0003", "2"},
    {1, "02", "005", "01", "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS URBANOS", "15", "451", "0005", "2"},
    {1, "02", "006", "01", "SECRETARIA MUNICIPAL DE AGRICULTURA E MEIO AMBIENTE", "20", "606", "0006", "2"},
    {2, "01", "001", "01", "CÂMARA MUNICIPAL", "01", "031", "0001", "1"},
    {3, "02", "010", "01", "FUNDO MUNICIPAL DE SAÚDE", "10", "301", "0004", "4"},
    {4, "02", "011", "01", "FUNDEB - ENSINO FUNDAMENTAL", "12", "361", "0008", "3"},
    {4, "02", "011", "02", "FUNDEB - EDUCAÇÃO INFANTIL", "12", "365", "0008", "3"},
    {5, "02", "012", "01", "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES", "09", "272", "0007", "9"},
    {6, "02", "013", "01", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", "08", "244", "0009", "7"},
};

// Writes each entity twice, to the Cadastro for the later steps and to TABEMPRESA, from the same
// Entidade object so that the two agree. It has to run before the units and the responsible
// persons.
void inserirEntidades(Contexto& ctx, Aleatorio& a)
{
    Cadastro& cad = ctx.cadastro();
    cad.municipio = kMunicipio;
    cad.codMunicipio = kCodMunicipio;
    // Entity 1 is the city hall in kEntidades, and inserirResponsaveis also singles it out by this
    // number.
    cad.empresaCliente = 1;

    // Values are matched to these columns by position, so a column added here needs its value at
    // the same place in the inserir call below.
    Insercao ins(ctx.banco(), QStringLiteral("TABEMPRESA"),
                 {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("TIPO"),
                  QStringLiteral("CODAUDESP"), QStringLiteral("COD_UNID"), QStringLiteral("INCORPORADO"),
                  QStringLiteral("TRAVA"), QStringLiteral("TRAVADIARIO"), QStringLiteral("LINK_PORTALTRANSP"),
                  QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
                  QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("FONE"), QStringLiteral("EMAIL")});
    for (const ModeloEntidade& m : kEntidades) {
        Entidade e;
        e.empresa = m.empresa;
        e.nome = QString::fromUtf8(m.nome);
        e.tipo = m.tipo;
        e.codAudesp = m.codAudesp;
        e.tipoOrgao = QString::fromUtf8(m.tipoOrgao);
        // One draw per entity, incorporated or not. Adding or removing a draw here shifts all
        // values drawn after it, those of the responsible persons included, as they share the
        // generator.
        e.cnpj = gerarCnpj(a);
        e.incorporado = m.incorporado;
        // Later steps test this flag rather than incorporado; the fleet, for one, skips entities
        // without a budget.
        e.temOrcamento = !m.incorporado;
        cad.entidades.push_back(e);
        // The entity number keeps the made-up contact data distinct: entity 3 gets number 103 in
        // its address and a phone ending in 1000 + 3 * 11 = 1033.
        ins.inserir({db::val(e.empresa), db::val(e.nome), db::val(e.cnpj), db::val(e.tipo),
                     e.codAudesp ? db::val(e.codAudesp) : nulo(), db::val(1),
                     db::val(e.incorporado ? "S" : "N"),
                     // ledger posted through the end of the exercise; the diary is not locked
                     e.incorporado ? nulo() : db::val(QDate(ctx.ano(), 12, 31)), nulo(),
                     db::val(QStringLiteral("https://transparencia.aguasdejatoba.go.gov.br/entidade/%1").arg(e.empresa)),
                     db::val(QStringLiteral("Praça da Matriz, %1").arg(100 + e.empresa)),
                     db::val("Setor Central"), db::val(maiusculas(kMunicipio)), db::val("GO"), db::val("75990000"),
                     db::val(QStringLiteral("(64) 3621-%1").arg(1000 + e.empresa * 11)),
                     db::val(QStringLiteral("contato%1@aguasdejatoba.go.gov.br").arg(e.empresa))});
    }
    ins.concluir();
}

// Writes the units to TABUNIDADE and to the Cadastro. The inserted row has no entity column, so
// the link from unit to entity is kept by the Cadastro's copy. No random values are drawn here.
void inserirUnidades(Contexto& ctx)
{
    Cadastro& cad = ctx.cadastro();
    Insercao ins(ctx.banco(), QStringLiteral("TABUNIDADE"),
                 {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"), QStringLiteral("CODLO"),
                  QStringLiteral("NOME"), QStringLiteral("CODAUDESP"), QStringLiteral("CODTCE")});
    QHash<int, int> proximoCodigo;  // court unit codes run from 1 within each entity
    for (const ModeloUnidade& m : kUnidades) {
        Unidade u;
        u.empresa = m.empresa;
        u.poder = QString::fromUtf8(m.poder);
        u.orgao = QString::fromUtf8(m.orgao);
        u.unidade = QString::fromUtf8(m.unidade);
        // Joins the three codes without separators: "02", "001" and "01" give "0200101". The fixed
        // widths of 2, 3 and 2 digits keep the joined codes distinct.
        u.codlo = u.poder + u.orgao + u.unidade;
        u.nome = QString::fromUtf8(m.nome);
        // Relies on inserirEntidades having registered the entity already.
        const bool incorporada = cad.entidade(m.empresa).incorporado;
        // A missing key starts at 0 in a QHash, so the increment gives 1 to an entity's first
        // unit. Entity 4 gets 1 and 2 for its two units; the unit of incorporated entity 6 keeps
        // 0, stored as null.
        u.codAudesp = incorporada ? 0 : ++proximoCodigo[m.empresa];
        u.codTce = QString::fromUtf8(m.codTce);
        u.funcao = QString::fromUtf8(m.funcao);
        u.subfuncao = QString::fromUtf8(m.subfuncao);
        u.programa = QString::fromUtf8(m.programa);
        cad.unidades.push_back(u);
        ins.inserir({db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo), db::val(u.nome),
                     u.codAudesp ? db::val(u.codAudesp) : nulo(), db::val(u.codTce)});
    }
    ins.concluir();
}

// Gives each entity that is not incorporated a manager, an accountant, an internal controller and
// a legal officer, plus a second authorising officer for entity 1. The managers' CPFs are then
// copied to TABEMPRESA.
void inserirResponsaveis(Contexto& ctx, Aleatorio& a)
{
    Cadastro& cad = ctx.cadastro();
    // Gives a four-year term: for the exercise of 2024 it runs from 1 January 2022 to 31 December
    // 2025. Everyone gets the same dates.
    const QDate inicio(ctx.ano() - 2, 1, 1);  // the term of office of the exercise
    const QDate fim(ctx.ano() + 1, 12, 31);

    Insercao ins(ctx.banco(), QStringLiteral("RESPONSAVEIS"),
                 {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CARGO"),
                  QStringLiteral("RG"), QStringLiteral("ORGAO_EXP"), QStringLiteral("CPF"), QStringLiteral("ENDERECO"),
                  QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"), QStringLiteral("MUNICIPIO"),
                  QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("DDDFONE"), QStringLiteral("FONE"),
                  QStringLiteral("DATA_INICIO"), QStringLiteral("DATA_FIM"), QStringLiteral("EMAIL"),
                  QStringLiteral("ATIVO"), QStringLiteral("MATRICULA"), QStringLiteral("TIPO_RESP"),
                  QStringLiteral("CRC"), QStringLiteral("UF_CRC"), QStringLiteral("PROVIMENTO"),
                  QStringLiteral("CNPJ_EMPRESA_TERC"), QStringLiteral("RAZAO_EMPRESA_TERC"),
                  QStringLiteral("ESCOLARIDADE"), QStringLiteral("OAB"), QStringLiteral("UFOAB"),
                  QStringLiteral("RESP_EMP"), QStringLiteral("RESP_LIQ"), QStringLiteral("RESP_PAG")});

    // The municipality's accountant and legal officer serve every entity of
    // the executive; the legislative has its own (its accountant is a firm).
    const QString contador = nomePessoa(a), cpfContador = gerarCpf(a);
    // Drawn once, before the loop, so that the same name and CPF appear under each entity they
    // serve. Drawing them inside the loop would give each entity a different person.
    const QString procurador = nomePessoa(a), cpfProcurador = gerarCpf(a);
    const QString controlador = nomePessoa(a), cpfControlador = gerarCpf(a);
    const QString firmaContabil = QStringLiteral("Assessoria Contábil Ipê Amarelo Ltda");
    const QString cnpjFirma = gerarCnpj(a);

    // Pairs of entity number and manager's CPF, gathered in the loop and written to TABEMPRESA
    // once the persons are inserted.
    std::vector<std::pair<int, QString>> autoridades;
    for (Entidade& e : cad.entidades) {
        if (e.incorporado)
            continue;
        const bool legislativo = e.tipo == 1;
        struct Pessoa {
            QString tipo, cargo, nome, cpf;
            // Set only for the legislative's accountant. It fills the firm's CNPJ and name and
            // changes PROVIMENTO; the other initialisers leave it out and get false.
            bool terceiro = false;
        };
        std::vector<Pessoa> pessoas;
        const QString gestor = nomePessoa(a);
        // The first test that matches wins. Entity 1 is recognised by its number, the legislative
        // and the pension institute by their type, and what remains, here entities 3 and 4, takes
        // the fund manager's title.
        const QString cargoGestor = e.empresa == 1   ? QStringLiteral("Prefeito Municipal")
                                    : legislativo    ? QStringLiteral("Presidente da Câmara")
                                    : e.tipo == 8    ? QStringLiteral("Presidente do Instituto")
                                                     : QStringLiteral("Secretário(a) Gestor(a) do Fundo");
        // The manager must stay the first element, because pessoas.front() is taken below as the
        // entity's authority. Inside the braces the draws run left to right, name before CPF.
        pessoas.push_back({QStringLiteral("1 - Gestor/Ordenador Despesa"), cargoGestor, gestor, gerarCpf(a)});
        if (e.empresa == 1)
            pessoas.push_back({QStringLiteral("3 - Ordenador de Despesa"), QStringLiteral("Secretário de Finanças"),
                               nomePessoa(a), gerarCpf(a)});
        if (legislativo) {
            pessoas.push_back({QStringLiteral("4 - Contador"), QStringLiteral("Contador"), nomePessoa(a), gerarCpf(a), true});
            pessoas.push_back({QStringLiteral("5 - Controle Interno"), QStringLiteral("Controlador Interno"),
                               nomePessoa(a), gerarCpf(a)});
            pessoas.push_back({QStringLiteral("6 - Jurídico"), QStringLiteral("Procurador Jurídico"), nomePessoa(a),
                               gerarCpf(a)});
        } else {
            pessoas.push_back({QStringLiteral("4 - Contador"), QStringLiteral("Contador Geral"), contador, cpfContador});
            pessoas.push_back({QStringLiteral("5 - Controle Interno"), QStringLiteral("Controlador Geral"), controlador,
                               cpfControlador});
            pessoas.push_back({QStringLiteral("6 - Jurídico"), QStringLiteral("Procurador-Geral do Município"),
                               procurador, cpfProcurador});
        }
        int codigo = 0;
        for (const Pessoa& p : pessoas) {
            // Numbers the persons from 1 within each entity, independently of the digit in their
            // kind: in entity 1 the accountant, kind 4, is the third person and gets code 3.
            ++codigo;
            // The leading digit of the kind drives the optional columns: '4' fills the CRC, '6'
            // the OAB, and '1' sets the three RESP flags to "S". Changing the text of a kind must
            // keep its digit.
            const QChar k = p.tipo.at(0);
            const bool contabil = k == u'4';
            const bool juridico = k == u'6';
            ins.inserir({db::val(e.empresa), db::val(codigo), db::val(p.nome), db::val(p.cargo),
                         db::val(a.digitos(7)), db::val("SSP/GO"), db::val(p.cpf), db::val(nomeRua(a)),
                         db::val(QString::number(a.entre(10, 999))), db::val(nomeBairro(a)),
                         db::val(maiusculas(kMunicipio)), db::val("GO"), db::val("75990000"), db::val("64"),
                         db::val(QStringLiteral("3621") + a.digitos(4)), db::val(inicio), db::val(fim),
                         db::val(usuarioEmail(p.nome) + QStringLiteral("@aguasdejatoba.go.gov.br")), db::val("S"),
                         db::val(QString::number(a.entre(1000, 9999))), db::val(p.tipo),
                         contabil ? db::val(QStringLiteral("GO") + a.digitos(6) + QStringLiteral("O5")) : nulo(),
                         contabil ? db::val("GO") : nulo(),
                         // A manager has no provimento (the window clears it for the managers' kinds).
                         k == u'1' ? nulo() : db::val(p.terceiro ? "4 - Terceirzado PJ" : "1 - Efetivo Cargo"),
                         p.terceiro ? db::val(cnpjFirma) : nulo(), p.terceiro ? db::val(firmaContabil) : nulo(),
                         db::val(k == u'1' ? 4 : 5),
                         juridico ? db::val(a.digitos(5)) : nulo(), juridico ? db::val("GO") : nulo(),
                         db::val(k == u'1' ? "S" : "N"), db::val(k == u'1' ? "S" : "N"), db::val(k == u'1' ? "S" : "N")});
        }
        autoridades.push_back({e.empresa, pessoas.front().cpf});
    }
    ins.concluir();

    // The authority's CPF on the entity, as the suite keeps it.
    db::Transaction tr(ctx.banco());
    // Runs one update per entity that has persons. Incorporated entities were skipped above, so
    // their CPF_AUTORID is not touched.
    for (const auto& [empresa, cpf] : autoridades)
        tr.execute(QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = ? WHERE EMPRESA = ?"),
                   {db::val(cpf), db::val(empresa)});
    tr.commit();
}

}  // namespace

void gerarEntidades(Contexto& ctx)
{
    // One generator is passed by reference through both steps that draw, so the persons continue
    // the sequence where the entities left it. Swapping the calls would change the generated data
    // as well as break the lookups.
    Aleatorio a = ctx.aleatorio(QStringLiteral("entidades"));
    inserirEntidades(ctx, a);
    inserirUnidades(ctx);
    inserirResponsaveis(ctx, a);
}

}  // namespace quarv::demodb
