// The client record, the suite's parameters, users, report signatures and logo.

#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/logo.h"
#include "db/nomes.h"
#include "db/valores.h"

#include <QDateTime>

namespace quarv::demodb {

namespace {

// Names and CPFs are drawn from the caller's generator, taken by reference so that the next helper
// continues where this one stops. The draws come in a fixed order: mayor, accountant, treasurer,
// then the mayor's and the accountant's CPF. An extra draw here shifts each random value that the
// users and the signatures receive later.
void inserirCliente(Contexto& ctx, Aleatorio& a)
{
    const Cadastro& cad = ctx.cadastro();
    // The client is one of the registered entities, picked by empresaCliente. Its CNPJ goes into
    // CGC and the same entity number into EMPRESA, so the two columns stay in step.
    const Entidade& prefeitura = cad.entidade(cad.empresaCliente);
    // The upper-case form serves the heading lines and CID; the footer in RODAPE takes the
    // municipality as the register spells it.
    const QString cidade = maiusculas(cad.municipio);
    // The declarators are evaluated left to right, so the mayor's name is always the first draw.
    const QString prefeito = nomePessoa(a), contador = nomePessoa(a);
    // Columns and values are paired by position only: a column added here needs its value at the
    // same place in the row below.
    Insercao ins(ctx.banco(), QStringLiteral("CADCLI"),
                 {QStringLiteral("CGC"), QStringLiteral("CLNT1"), QStringLiteral("CLNT2"), QStringLiteral("CLNT3"),
                  QStringLiteral("CID"), QStringLiteral("ENDERE"), QStringLiteral("MEXER"), QStringLiteral("PRE"),
                  QStringLiteral("PREN"), QStringLiteral("CON"), QStringLiteral("CONN"), QStringLiteral("TES"),
                  QStringLiteral("TESN"), QStringLiteral("VIEM"), QStringLiteral("MVM"), QStringLiteral("DTMOE"),
                  QStringLiteral("EST"), QStringLiteral("ESTADO"), QStringLiteral("ORCAMENTO"), QStringLiteral("RESTO"),
                  QStringLiteral("RODAPE"), QStringLiteral("CPFPRE"), QStringLiteral("CPFCON"), QStringLiteral("EMPRESA"),
                  QStringLiteral("LIQUIDACAO"), QStringLiteral("PLANO_PADRAO"), QStringLiteral("NIVEL_RECEITA"),
                  QStringLiteral("MASCARA_RECEITA"), QStringLiteral("ENVIA_PRESTACAO"), QStringLiteral("PCASP"),
                  QStringLiteral("COD_MUNIC"), QStringLiteral("BLOQBANCO")});
    // Names are cut to 30 characters after the change to upper case, so the limit applies to the
    // text actually stored. The year is written as text in MEXER and ORCAMENTO, while DTMOE is a
    // timestamp, 2 January of that year at 08:00. The braces guarantee evaluation from left to
    // right, which fixes the order of the draws inside the row.
    ins.inserir({db::val(prefeitura.cnpj), db::val(QStringLiteral("MUNICÍPIO DE ") + cidade),
                 db::val(QStringLiteral("PREFEITURA MUNICIPAL DE ") + cidade), db::val("ESTADO DE GOIÁS"),
                 db::val(cidade), db::val("PRAÇA DA MATRIZ, 101"), db::val(QString::number(ctx.ano())),
                 db::val("PREFEITO MUNICIPAL"), db::val(maiusculas(prefeito).left(30)), db::val("CONTADOR"),
                 db::val(maiusculas(contador).left(30)), db::val("TESOUREIRO"), db::val(maiusculas(nomePessoa(a)).left(30)),
                 db::val(1), db::Value(1.0), db::Value(QDateTime(QDate(ctx.ano(), 1, 2), QTime(8, 0))), db::val("GO"),
                 db::val("GOIÁS"), db::val(QString::number(ctx.ano())), db::val("S"),
                 db::val(QStringLiteral("Praça da Matriz, 101 - Setor Central - %1 - GO").arg(cad.municipio)),
                 db::val(gerarCpf(a)), db::val(gerarCpf(a)), db::val(cad.empresaCliente), db::val("S"), db::val("N"),
                 db::val(8), db::val("0000.00.0.0.00"), db::val("S"), db::val("S"), db::val(cad.codMunicipio),
                 db::val("N")});
    ins.concluir();
}

// Takes no generator: both parameters are constants, told apart by PARAMETRO under the same
// MODULO, so this step can change without altering any random value.
void inserirConfiguracao(Contexto& ctx)
{
    Insercao ins(ctx.banco(), QStringLiteral("CONFIG_KWEN"),
                 {QStringLiteral("MODULO"), QStringLiteral("PARAMETRO"), QStringLiteral("VALOR"), QStringLiteral("DESCRICAO")});
    ins.inserir({db::val("RERIVI"), db::val("RECEITA_DETALHE"), db::val("N"),
                 db::val("Controla o saldo financeiro do desconto pelo detalhamento da ficha de receita")});
    ins.inserir({db::val("RERIVI"), db::val("CTA_PAG_DESCO"), db::val("N"),
                 db::val("Conta de pagamento dos descontos")});
    ins.concluir();
}

// Two names are drawn while the table of users is built; then each user takes 32 draws for the
// digest followed by those of the CPF. Adding a user in the middle therefore changes the digests
// and CPFs of those after it.
void inserirUsuarios(Contexto& ctx, Aleatorio& a)
{
    // The suite stores each password enciphered; these are random digests, no
    // usable password.
    auto digest = [&a]() {
        QString s;
        // The range 0 to 15 matches the 16 digits of the string exactly, and a wider one would
        // index past its end. A draw of 10 appends "A".
        for (int i = 0; i < 32; ++i)
            s += QStringLiteral("0123456789ABCDEF").at(int(a.entre(0, 15)));
        return s;
    };
    Insercao ins(ctx.banco(), QStringLiteral("SENHA"),
                 {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("NIVEL"),
                  QStringLiteral("PERMISSAO"), QStringLiteral("LOGIN"), QStringLiteral("SENHA"),
                  QStringLiteral("CONFIRMA_LOGIN"), QStringLiteral("GRUPO"), QStringLiteral("MUDAR_SENHA"),
                  QStringLiteral("BLOQUEADO"), QStringLiteral("MOTIVO_BLOQ"), QStringLiteral("DATA_SENHA"),
                  QStringLiteral("MONITOR"), QStringLiteral("LOGIN_NUMERO"), QStringLiteral("CPF"), QStringLiteral("CODIF"),
                  QStringLiteral("HORAI"), QStringLiteral("HORAF"), QStringLiteral("DIASEG"), QStringLiteral("DIATER"),
                  QStringLiteral("DIAQUA"), QStringLiteral("DIAQUI"), QStringLiteral("DIASEX"), QStringLiteral("DIASAB"),
                  QStringLiteral("DIADOM")});
    struct Usuario {
        const char* codigo;
        QString nome;
        const char* cargo;
        int nivel;
        QString login;
        const char* bloqueado;
        const char* motivo;
        const char* loginNumero;  // "" = blank
        bool todosOsDias;
    };
    // All users share this moment of the last password change: for an exercise of 2024 it is 20
    // November 2023 at 09:30.
    const QDateTime trocaSenha(QDate(ctx.ano() - 1, 11, 20), QTime(9, 30));
    // The rows differ on purpose in what readers must cope with: a blocked account with its
    // reason, a name and a login containing an apostrophe, a login starting with "@", and a blank
    // numeric login.
    const Usuario usuarios[] = {
        {"1", QStringLiteral("ADMINISTRADOR DO SISTEMA"), "Administrador", 9, QStringLiteral("ADMIN"), "N", "", "1", true},
        {"2", maiusculas(nomePessoa(a)), "Contadora", 2, QStringLiteral("CONTADOR"), "N", "", "2", false},
        {"3", maiusculas(nomePessoa(a)), "Auxiliar Contábil", 2, QStringLiteral("AUXILIAR"), "S",
         "Afastamento - férias", "3", false},
        {"4", QStringLiteral("ANA D'ÁVILA"), "Tesoureira", 2, QStringLiteral("ANA.D'AVILA"), "N", "", "", false},
        {"900", QStringLiteral("REPRESENTANTE DO SUPORTE"), "Suporte", 1, QStringLiteral("@REPRESENTANTE"), "N", "",
         "900", true},
    };
    for (const Usuario& u : usuarios) {
        // One letter fills all seven weekday columns, from DIASEG to DIADOM.
        const char* dia = u.todosOsDias ? "S" : "N";
        // MONITOR follows from the login's first character: "@REPRESENTANTE" gives "T", "ADMIN"
        // gives "F".
        ins.inserir({db::val(u.codigo), db::val(u.nome), db::val(u.cargo), db::val(u.nivel), db::val("TODAS"),
                     db::val(u.login), db::val(digest()), db::val("S"), db::val("N"), db::val("N"),
                     db::val(u.bloqueado), textoOuNulo(QString::fromUtf8(u.motivo)), db::Value(trocaSenha),
                     db::val(u.login.startsWith(u'@') ? "T" : "F"), textoOuNulo(QString::fromUtf8(u.loginNumero)),
                     db::val(gerarCpf(a)), nulo(), db::val("07:00"), db::val("19:00"), db::val(dia), db::val(dia),
                     db::val(dia), db::val(dia), db::val(dia), db::val(dia), db::val(dia)});
    }
    ins.concluir();
}

// Writes one row with three signatories and leaves the fourth null.
void inserirAssinaturas(Contexto& ctx, Aleatorio& a)
{
    Insercao ins(ctx.banco(), QStringLiteral("PARAMRELATORIO"),
                 {QStringLiteral("ID"), QStringLiteral("ASSINAR577"), QStringLiteral("CARGO1"), QStringLiteral("NOME1"),
                  QStringLiteral("CARGO2"), QStringLiteral("NOME2"), QStringLiteral("CARGO3"), QStringLiteral("NOME3"),
                  QStringLiteral("CPF1"), QStringLiteral("CPF2"), QStringLiteral("CPF13"), QStringLiteral("NOME4"),
                  QStringLiteral("CARGO4"), QStringLiteral("CPF4")});
    // The three names are drawn before the three CPFs, and the third CPF goes to the column
    // spelled CPF13.
    ins.inserir({db::val(1), db::val("S"), db::val("Prefeito Municipal"), db::val(nomePessoa(a)),
                 db::val("Secretário de Finanças"), db::val(nomePessoa(a)), db::val("Contador - CRC GO-012345/O-5"),
                 db::val(nomePessoa(a)), db::val(gerarCpf(a)), db::val(gerarCpf(a)), db::val(gerarCpf(a)), nulo(),
                 nulo(), nulo()});
    ins.concluir();
}

void inserirLogo(Contexto& ctx)
{
    Insercao ins(ctx.banco(), QStringLiteral("LOGO"),
                 {QStringLiteral("CODIGO"), QStringLiteral("EMPRESA"), QStringLiteral("LOGO"), QStringLiteral("MOSTRA")});
    ins.inserir({db::val(1), db::val(ctx.cadastro().empresaCliente), db::Value(logoBmp()), db::val("S")});
    ins.concluir();
}

}  // namespace

// One generator serves the three helpers that draw from it, so their relative order decides the
// data. The configuration and the logo draw nothing, and their place does not affect the random
// values.
void gerarCliente(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("cliente"));
    inserirCliente(ctx, a);
    inserirConfiguracao(ctx);
    inserirUsuarios(ctx, a);
    inserirAssinaturas(ctx, a);
    inserirLogo(ctx);
}

}  // namespace quarv::demodb
