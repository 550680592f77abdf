/*
 * Turns exceptions and engine error texts into message boxes in Portuguese and shows them. There
 * are two independent routes: traduzirExcecao chooses by exception type and then by engine code,
 * giving one box, while regrasTratarErro tests a message against numbered rules and may collect
 * several boxes. Both return an ErroTraduzido, which also carries the wish to reconnect or to end
 * the program; nothing is shown until mostrarErro receives it. The state kept between calls is the
 * default query object and the reconnect callback, which has to be registered with
 * definirReconexaoPrincipal before a lost connection can be reopened from here.
 */
#include "app/traducaoerros.h"

#include "app/apperror.h"
#include "app/inifile.h"
#include "app/pastassuite.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QRegularExpression>

#include <map>
#include <stdexcept>

namespace quarv {
namespace {

// The captions are shared by both routes: kAtencao and kEstrutura head the boxes of
// traduzirExcecao, while kErro is used by the numbered rules of regrasTratarErro.
const QString kAtencao = QStringLiteral("Atenção");
const QString kErro = QStringLiteral("Erro");
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
// The menu path is kept apart because three of the structure messages end with it; a changed type
// has its own path in mensagemTipoCampo.
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");

// Firebird error codes the translations look at besides the table.
constexpr long kIscDeadlock = 335544336;
constexpr long kIscLockConflict = 335544345;
// This code covers validation failures in general, so both users also look for "*** null ***" in
// the text before they speak of an empty field.
constexpr long kIscNotValid = 335544347;
// Not in the table of traduzirErroIB: on that route a message with this code falls through to
// regraGeral, while rule 5 of regrasTratarErro reads it as an existing record.
constexpr long kIscNoDup = 335544349;
constexpr long kIscForeignKey = 335544466;
constexpr long kIscUniqueKey = 335544665;
// Besides being a code of its own, it is what erroDoMotor passes on for any form of damage, so
// that all of them end in mensagemCorrupcao.
constexpr long kIscCorrupt = 335544404;
constexpr long kIscReadOnlyDatabase = 335544765;

// Every code the engine gives for a damaged database file: not a database
// (a header overwritten), pages of the wrong type or with a bad checksum, an
// internal consistency check, the general corruption codes.
bool ehCorrupcao(long isc) {
    // A code added here changes three places at once: baseDanificada, the route through
    // erroDoMotor and the first test of traduzirErroIB, which runs before its table. A table entry
    // for a code of this list would therefore never be reached.
    static const long codigos[] = {
        335544323,  // isc_bad_db_format: file is not a valid database
        335544333,  // isc_bug_check: internal consistency check (a damaged page)
        335544335,  // isc_db_corrupt: database file appears corrupt
        kIscCorrupt,  // isc_corrupt: database corrupted
        335544403,  // isc_badpagtyp: page is of wrong type (expected, found)
        335544405,  // isc_badpage: page is of wrong type
        335544649,  // isc_bad_checksum: bad checksum
        335544650,  // isc_page_type_err: wrong page type
        335545043,  // isc_decrypt_error: a page that looks encrypted (the module encrypts nothing)
    };
    for (long c : codigos)
        if (c == isc) return true;
    return false;
}

}  // namespace

// A damaged database by any code of the status vector, or a file shorter than
// its pages (an I/O error whose reason is the file's size).
bool baseDanificada(const db::DbError& e) {
    // Kept out of the list in ehCorrupcao because an I/O error can have harmless causes, such as a
    // file that could not be opened. Only together with the text about the file's size does it
    // count as damage.
    constexpr long kIscIoError = 335544344;
    // The whole status vector is searched, since the damage may be reported behind a more general
    // first code. With 335544344 first and 335544405 after it, the second one decides.
    for (long c : e.codes())
        if (ehCorrupcao(c)) return true;
    if (ehCorrupcao(e.iscCode())) return true;
    return (e.iscCode() == kIscIoError || e.hasCode(kIscIoError)) &&
           e.message().contains(QLatin1String("File size is less than expected"));
}

namespace {

QString aspas(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Upper case of ASCII letters only: accented letters keep their case.
QString upperAscii(const QString& s) {
    // The result has the same length as the input, one character for one, so a position found in
    // it is valid in the original message too. regrasTratarErro depends on that when it searches
    // the upper-case copy and cuts from the original.
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(char16_t(c.unicode() - 32));
    return r;
}

// Builds the usual result: a single box that does not end the program, its last member being
// false. A caller that needs a reconnection sets the flag on the returned value, as regraGeral
// does.
ErroTraduzido uma(MessageKind kind, const QString& caption, const QString& text) {
    ErroTraduzido t;
    t.caixas.push_back({kind, caption, text, false});
    return t;
}

// The name written after a marker such as "Table unknown": the engine puts it
// on the next status line ("-NAME"), older texts after a blank.
QString nomeApos(const QString& msg, const QString& marcador) {
    // The search ignores case, so the caller may give the marker in capitals while the engine
    // writes "Table unknown". An absent marker gives an empty name.
    const int i = int(msg.indexOf(marcador, 0, Qt::CaseInsensitive));
    if (i < 0) return {};
    int b = i + int(marcador.size());
    while (b < msg.size() && (msg.at(b) == QLatin1Char(' ') || msg.at(b) == QLatin1Char('\n') ||
                              msg.at(b) == QLatin1Char('\r') || msg.at(b) == QLatin1Char('-')))
        ++b;
    int e = b;
    while (e < msg.size() && msg.at(e) != QLatin1Char('\n') && msg.at(e) != QLatin1Char('\r')) ++e;
    return msg.mid(b, e - b).trimmed();
}

// Table and column of "validation error for column "T"."C", value "*** null ***"".
QString colunaValidacao(const QString& msg) {
    // The lazy group stops at the first comma followed by "value". From column "CADCLI"."NOME",
    // value it takes the quoted pair, and removing the quotes leaves CADCLI.NOME. Without a match
    // the result is empty and the caller's sentence simply lacks the name.
    static const QRegularExpression re(QStringLiteral("column\\s+(\\S+?),\\s*value"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(msg);
    QString c = m.hasMatch() ? m.captured(1) : QString();
    return c.remove(QLatin1Char('"'));
}

// The last resort of the exception route, working on the text alone. The tests run in order and
// the first match wins, so a message naming both an unknown table and an unknown column is
// reported as a table. Something is returned for every message, even an empty one.
ErroTraduzido regraGeral(const QString& message) {
    const QString up = upperAscii(message);
    if (up.contains(QLatin1String("TABLE UNKNOWN")))
        return uma(MessageKind::Info, kEstrutura, mensagemTabelaDesconhecida(nomeApos(message, QStringLiteral("TABLE UNKNOWN"))));
    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        return uma(MessageKind::Info, kEstrutura, mensagemColunaDesconhecida(nomeApos(message, QStringLiteral("COLUMN UNKNOWN"))));
    if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        ErroTraduzido t = uma(MessageKind::Info, kAtencao, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message);
        // The flag only asks for the reconnection; mostrarErro carries it out after the user has
        // closed the box.
        t.reconectar = true;
        return t;
    }
    return uma(MessageKind::Info, kAtencao, QStringLiteral("O seguinte erro ocorreu...\rErro:") + message);
}

ErroTraduzido conversao(const QString& message) {
    return uma(MessageKind::Info, kAtencao,
               QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                              "O seguinte Erro Ocorreu:") +
                   message);
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100":
// the value, the field (by its caption where it has one) and the two limits.
QString mensagemFaixa(const QString& message) {
    const QString marcaValor = QStringLiteral("is not a valid value for field");
    const QString marcaFaixa = QStringLiteral("The allowed range is");
    // In the example above v is 4 and r is 50. Both markers must be present and in this order: a
    // missing range marker gives r = -1, which is also below v. The empty result tells
    // erroDeDataSet to show the message as it came.
    const int v = int(message.indexOf(marcaValor));
    const int r = int(message.indexOf(marcaFaixa));
    if (v < 0 || r < v) return {};
    // The limits are split at the "to" after the range marker: a field whose
    // name holds "to" does not cut them short.
    const int t = int(message.indexOf(QStringLiteral("to"), r + marcaFaixa.size()));
    if (t < 0) return {};
    const QString valor = message.left(v).trimmed();
    // The 32 is the marker's 30 characters plus a blank and the opening quote; the 35 adds the
    // closing quote, the full stop and the blank before the range marker. In the example the name
    // starts at 36 and has 50 - 4 - 35 = 11 characters: PercConsumo. Changing the wording or
    // punctuation of the message means changing these numbers.
    QString campo = message.mid(v + 32, r - v - 35).trimmed();
    // The range marker has 20 characters. With r = 50 and t = 73, three characters from position
    // 70 give " 0 ", trimmed to 0, and what follows the "to" gives 100.
    const QString minimo = message.mid(r + 20, t - r - 20).trimmed();
    const QString maximo = message.mid(t + 2).trimmed();
    // The comparison is exact and case-sensitive; any other field keeps its own name in the
    // sentence.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") +
           campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
           QStringLiteral("%>");
}

// Errors of the in-memory datasets, by the data layer's own texts. A dataset
// with a name puts it first ("CdsAux: Campo 'VALOR' não encontrado"): the
// structure message then names the table too.
ErroTraduzido erroDeDataSet(const QString& message) {
    // The texts are matched literally, accents included, so a change of wording in the data layer
    // must be repeated here or the message loses its translation. The dataset name is optional: in
    // "CdsAux: Campo 'VALOR' não encontrado" group 1 is CdsAux and group 2 VALOR, and without the
    // prefix group 1 is empty.
    static const QRegularExpression campo(QStringLiteral("^(?:(\\S+): )?Campo '(.*)' não encontrado"));
    static const QRegularExpression tipo(QStringLiteral("^(?:(\\S+): )?O Campo '(.*)' não é do tipo esperado"));
    if (const auto m = campo.match(message); m.hasMatch()) {
        const QString tabela = m.captured(1);
        return uma(MessageKind::Info, kEstrutura,
                   tabela.isEmpty() ? mensagemColunaDesconhecida(m.captured(2))
                                    : mensagemCampoNaoEncontrado(m.captured(2), tabela));
    }
    if (const auto m = tipo.match(message); m.hasMatch())
        return uma(MessageKind::Info, kEstrutura, mensagemTipoCampo(m.captured(2)));
    // When the limits cannot be cut out of the text, control goes on to the tests below and the
    // message is normally shown unchanged.
    if (message.contains(QLatin1String("is not a valid value for field")))
        if (const QString faixa = mensagemFaixa(message); !faixa.isEmpty()) return uma(MessageKind::Info, kAtencao, faixa);
    if (message.startsWith(QStringLiteral("Operação não permitida com o conjunto de dados fechado")))
        return uma(MessageKind::Info, kAtencao, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (message.startsWith(QStringLiteral("O conjunto de dados não está em edição")))
        return uma(MessageKind::Info, kAtencao, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (message.startsWith(QStringLiteral("Não há registro corrente")))
        return uma(MessageKind::Info, kAtencao, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    // An empty text would give an empty box; regraGeral puts its introductory sentence in it.
    if (message.isEmpty()) return regraGeral(message);
    // The data layer's texts are already in Portuguese for the user, so an unrecognised one is
    // shown without any introduction.
    return uma(MessageKind::Info, kAtencao, message);
}

ErroTraduzido erroDoMotor(const db::DbError& e) {
    // Damage is tested first, as its code may stand deep in the status vector while iscCode() is
    // one the table would translate as something else.
    if (baseDanificada(e)) return traduzirErroIB(kIscCorrupt, e.message());
    // An empty result means the table does not know the code; only then are the special cases
    // below tried. The null, deadlock and lock conflict codes are reached here because none of
    // them has a table entry.
    ErroTraduzido t = traduzirErroIB(e.iscCode(), e.message());
    if (!t.vazio()) return t;
    if (e.iscCode() == kIscNotValid && e.message().contains(QLatin1String("*** null ***")))
        return uma(MessageKind::Info, kAtencao,
                   QStringLiteral("O Campo ") + colunaValidacao(e.message()) + QStringLiteral(" deve ser preenchido!!"));
    // On this route a deadlock is only a busy record and the user may go on working. The numbered
    // rules treat the same code differently: rule 2 ends the program.
    if (e.iscCode() == kIscDeadlock || e.iscCode() == kIscLockConflict)
        return uma(MessageKind::Info, kAtencao,
                   QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                  "Verifique, ou tente mais tarde."));
    return regraGeral(e.message());
}

// ---- the separate connection of rules 1 and 8 ----

class ConsultasSeparadas final : public IConsultasTratarErro {
public:
    QString valorConfigKwen(const QString& parametro) override {
        // Each query opens its own short-lived connection, so asking for a setting while an error
        // is being handled leaves the data module's connection and its transaction alone.
        db::Connection c(parametros());
        db::DataSet ds = c.query(QStringLiteral("SELECT A.* FROM CONFIG_KWEN A WHERE A.modulo = 'RERIVI' AND A.parametro = ?"),
                                 {db::val(parametro)});
        c.close();
        // The value is read after the connection was closed, so the dataset must hold its rows by
        // itself. A parameter without a row gives an empty string, which rule 1 counts as
        // different from "N".
        return ds.isEmpty() ? QString() : ds.fieldByName(u"VALOR").asString();
    }
    Bloqueio bloqueioBanco() override {
        db::Connection c(parametros());
        db::DataSet ds = c.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        c.close();
        Bloqueio b;
        // Without a client record the structure is returned as constructed. Rule 8 then finds no
        // "S" and shows the plain message.
        if (!ds.isEmpty()) {
            b.bloqBanco = ds.fieldByName(u"BLOQBANCO").asString();
            b.bloqNome = ds.fieldByName(u"BLOQNOME").asString();
            b.bloqMsg = ds.fieldByName(u"BLOQMSG").asString();
        }
        return b;
    }

private:
    // Read afresh for each connection, so a changed exercise or login takes effect at the next
    // query. Errors met here propagate through the two query methods and are caught in rules 1 and
    // 8.
    static db::ConnectionParams parametros() {
        const IniFile ini(caminhoKwenIni());
        const QString ano = ini.readString(QStringLiteral("KWEN"), QStringLiteral("Ano"));
        const DbLogin login = DbLogin::fromSettings();
        db::ConnectionParams p;
        // The parts are joined without a separator, so the folder must already end in one. An Ano
        // of 2024 gives the file name KWEN2024.FDB.
        p.database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("KWEN") + ano + QStringLiteral(".FDB");
        p.user = login.user;
        p.password = login.password;
        p.role = login.role;
        return p;
    }
};

// RETORNA: a line feed and the message from position p (0-based) up to and
// including the next double quote, or to the end.
QString retorna(const QString& mensagem, int p) {
    // The closing quote is kept. For a text such as constraint "FK_ITEM" on table "ITENS", with p
    // at the F, the result is a line feed and FK_ITEM", without the table part.
    const int q = int(mensagem.indexOf(QLatin1Char('"'), p));
    return QLatin1Char('\n') + (q < 0 ? mensagem.mid(p) : mensagem.mid(p, q - p + 1));
}

// Unlike the exception route, the rules do not exclude one another: each that applies adds its
// box, in the order of the numbers, and only rule 9 depends on the others. A caller that has just
// a text passes 0 as isc, and then the text alone decides.
ErroTraduzido regrasTratarErro(const QString& mensagem, long isc, IConsultasTratarErro* consultas) {
    // A caller may supply its own queries, for instance to run the rules without a database; null
    // selects the shared default.
    IConsultasTratarErro& q = consultas ? *consultas : consultasTratarErroPadrao();
    const QString up = upperAscii(mensagem);
    ErroTraduzido t;
    auto caixa = [&](MessageKind k, const QString& cap, const QString& text) { t.caixas.push_back({k, cap, text, false}); };

    // 1: unique detail key of payment deductions, when the settings control it.
    if (up.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && up.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) &&
        up.contains(QLatin1String("_DESCSUB")) && up.contains(QLatin1String("_SUBORD"))) {
        try {
            const QString receita = q.valorConfigKwen(QStringLiteral("RECEITA_DETALHE")).trimmed();
            const QString ctaPag = q.valorConfigKwen(QStringLiteral("CTA_PAG_DESCO")).trimmed();
            // The box is left out only when both settings are exactly "N". Either one missing or
            // different is enough to show it. If the settings cannot be read, the catch below
            // drops this box and the remaining rules still run, so the original error is reported
            // all the same.
            if (receita != QLatin1String("N") || ctaPag != QLatin1String("N"))
                caixa(MessageKind::Warning, kAtencao,
                      QStringLiteral(
                          "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                          "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                          "Detalhamento da Ficha de Receita. \r\r"
                          "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\r"
                          "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de "
                          "encerramento. \r\rDescrição do problema: \r") +
                          mensagem);
        } catch (...) {
        }
    }
    // 2: deadlock ends the program.
    if (up.contains(QLatin1String("DEADLOCK")) || isc == kIscDeadlock) {
        t.caixas.push_back({MessageKind::Warning, kAtencao,
                            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\r"
                                           "Tente novamente! Se persistir o problema entre em contato com seu representante "
                                           "ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
                                mensagem,
                            true});
        // Only a request: mostrarErro still shows the boxes of the later rules before it ends the
        // program.
        t.encerra = true;
    }
    // 3: a change that would leave an annulled value negative.
    if (int p = int(up.indexOf(QLatin1String("VALOR_MENOR_ANULADO"))); p >= 0)
        caixa(MessageKind::Error, kErro,
              QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                             "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
                  retorna(mensagem, p));
    // 4: a foreign key: other records depend on this one.
    {
        // The name FK_ is looked for first because it also works when no engine code was given.
        int p = int(up.indexOf(QLatin1String("FK_")));
        if (p < 0 && isc == kIscForeignKey) {
            // A foreign key named otherwise: the constraint name is the first quoted text.
            const int qt = int(mensagem.indexOf(QLatin1Char('"')));
            // The position after the quote starts the constraint name. With no quote at all p is
            // the length of the message: still not negative, so the box appears, but retorna adds
            // only a line feed.
            p = qt < 0 ? int(mensagem.size()) : qt + 1;
        }
        if (p >= 0)
            caixa(MessageKind::Error, kErro,
                  QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                                 "ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
                      retorna(mensagem, p));
    }
    // 5: a primary or unique key violated: the record already exists.
    if (up.contains(QLatin1String("UNIQUE INDEX")) || up.contains(QLatin1String("PK_")) || isc == kIscUniqueKey ||
        isc == kIscNoDup)
        caixa(MessageKind::Error, kErro,
              QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r") + up);
    // 6: a required field left empty.
    if (up.contains(QLatin1String("MUST HAVE A VALUE")) ||
        (isc == kIscNotValid && mensagem.contains(QLatin1String("*** null ***"))))
        caixa(MessageKind::Error, kErro,
              QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    // 7: a column the database does not have (reference tables out of date).
    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        caixa(MessageKind::Error, kErro,
              QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                             "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                             "Encontrado:") +
                  up);
    // 8: database locked for maintenance.
    if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        up.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            // Asks the database who locked it, which the error text does not tell. A flag other
            // than "S" means the lock is no longer confirmed, and the message is shown as it came.
            // If the query fails no box is added here, and rule 9 speaks when no other rule has.
            const IConsultasTratarErro::Bloqueio b = q.bloqueioBanco();
            if (b.bloqBanco == QLatin1String("S"))
                caixa(MessageKind::Error, kErro,
                      QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                                     "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
                          b.bloqNome + QStringLiteral("\rMensagem do usuário: ") + b.bloqMsg + QStringLiteral("\r\rErro:") +
                          mensagem);
            else
                caixa(MessageKind::Error, kErro, mensagem);
        } catch (...) {
        }
    }
    // 9: nothing above applies: the general message with the engine's text.
    if (t.caixas.empty()) caixa(MessageKind::Error, kErro, QStringLiteral("Ocorreram Problemas...\r") + mensagem);
    return t;
}

}  // namespace

// Created at the first call and kept to the end of the program. It holds no connection between
// calls.
IConsultasTratarErro& consultasTratarErroPadrao() {
    static ConsultasSeparadas padrao;
    return padrao;
}

// The name given as tabela is what preceded the colon in the data layer's message, so it may be a
// dataset such as CdsAux and not a database table.
QString mensagemCampoNaoEncontrado(const QString& campo, const QString& tabela) {
    return QStringLiteral("O Campo ") + aspas(campo) + QStringLiteral(" não foi encontrado na tabela ") + tabela +
           QStringLiteral("!! ") + QLatin1Char('\r') + kAtualize + QLatin1Char('\r') + kComo + QLatin1Char('\r') +
           QLatin1Char('\r') +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                          "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

// A changed type is not cured by the ordinary update, so this text first sends the user to the
// structure correction menu instead of the path in kComo.
QString mensagemTipoCampo(const QString& campo) {
    return QStringLiteral("O Tipo do Campo ") + aspas(campo) + QStringLiteral(" foi modificado !!  ") + QLatin1Char('\r') +
           kAtualize + QLatin1Char('\r') +
           QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
                          "Estrutura\"!!!") +
           QLatin1Char('\r') + QLatin1Char('\r') +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet "
                          "no site.");
}

// For callers that know only the column: the engine's "Column unknown" and dataset errors without
// a name prefix. An empty name leaves a pair of empty quotes in the sentence.
QString mensagemColunaDesconhecida(const QString& campo) {
    return QStringLiteral("O Campo ") + aspas(campo) + QStringLiteral(" não foi encontrado na tabela !! ") +
           QLatin1Char('\r') + kAtualize + QLatin1Char('\r') + kComo + QLatin1Char('\r') + QLatin1Char('\r') +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                          "através do módulo \"atualizador automático via internet\" ou pelo site.");
}

QString mensagemTabelaDesconhecida(const QString& tabela) {
    return QStringLiteral("A Tabela ") + aspas(tabela) + QStringLiteral(" não foi encontrada no banco de dados !! ") +
           QLatin1Char('\r') + kAtualize + QLatin1Char('\r') + kComo + QLatin1Char('\r') + QLatin1Char('\r') +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                          "pelo atualizador automático ou pela internet no site. ");
}

// The sentence ends in the contact, so whatever contatoSuporte returns has to read well after
// "contate".
QString mensagemCorrupcao() {
    return QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ") +
           contatoSuporte();
}

// The environment variable wins over the settings file, and a value of blanks counts as unset in
// both. The result is never empty, because the fixed phrase closes the chain.
QString contatoSuporte() {
    const QString env = GetEnvVarValue(QStringLiteral("QUARV_SUPORTE")).trimmed();
    if (!env.isEmpty()) return env;
    // This runs while another error is being reported; a missing or unreadable settings file must
    // not replace that error, so it only leads to the fixed phrase.
    try {
        const IniFile ini(caminhoKwenIni());
        const QString v = ini.readString(QStringLiteral("QUARV"), QStringLiteral("SUPORTE")).trimmed();
        if (!v.isEmpty()) return v;
    } catch (...) {
    }
    return QStringLiteral("o suporte técnico");
}

// Translates by code alone and uses the message just as a supplement. An unknown code gives an
// empty result rather than a general text, which is how erroDoMotor knows it must look further.
ErroTraduzido traduzirErroIB(long iscCode, const QString& message) {
    static const std::map<long, QString> tabela = {
        {335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")},
        {335544324, QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa")},
        {335544346, QStringLiteral("Tabelas de Sistema Corrompidas")},
        {335544363, QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")},
        {335544375,
         QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                        "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server "
                        "não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço "
                        "INTERBASE SERVER está ativo")},
        {335544402, QStringLiteral("Internal ERROR. ")},
        {335544415, QStringLiteral("Internal ERROR. ")},
        // 335544404 and the other corruption codes: mensagemCorrupcao().
        {335544451, QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                                   "atualizado por outro Usuário")},
        {335544466, QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
                                   "foram excluídos")},
        {335544472, QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador")},
        {335544517, QStringLiteral("Exceção encontrata no banco de dados. ")},
        {335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.")},
        {335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")},
        {335544676, QStringLiteral("Falta de Memória no Servidor Interbase")},
        {335544706, QStringLiteral("O Nome do Servidor não foi Encontrado ")},
        {335544721, QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ")},
        {335544722, QStringLiteral("Erro na Conexão de Rede Local ")},
        {335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
        {335544727, QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                                   "\rlocalidade selecionada ou tente mais tarde.")},
        {335544741, QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                                   "\rlocalidade selecionada ou tente mais tarde.")},
        {335544751, QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")},
        {335544753, QStringLiteral("Usuário Já Existente no Interbase")},
        {335544754, QStringLiteral("Erro Adicionando Usuário")},
        {335544755, QStringLiteral("Erro Modificando dados do Usuário")},
        {335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase")},
    };
    // Codes whose text is followed by the engine's own message.
    static const long comMensagem[] = {335544324, 335544402, 335544415, 335544472,
                                       335544517, 335544706, 335544721, 335544722};
    if (ehCorrupcao(iscCode)) return uma(MessageKind::Info, kAtencao, mensagemCorrupcao());
    // Handled apart from the table; the engine's text is not added, as the sentence already says
    // what has to be done.
    if (iscCode == kIscReadOnlyDatabase)
        return uma(MessageKind::Info, kAtencao,
                   QStringLiteral("A base de dados está marcada como somente leitura: nenhuma alteração pode ser "
                                  "gravada nela.\rPeça ao responsável pela rede que a coloque em modo de leitura e "
                                  "gravação, ou abra a base de dados do exercício em uso."));
    const auto it = tabela.find(iscCode);
    if (it == tabela.end()) return {};
    QString text = it->second;
    // 335544706 ends in a blank, so the engine's text follows on the same line; 335544324 ends in
    // a word and gets a line break first. Codes outside the list never show the engine's text.
    for (long c : comMensagem)
        if (c == iscCode && !message.isEmpty()) {
            // The engine's text is a sentence of its own: never glued to the last word.
            if (!text.endsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char('\r'))) text += QLatin1Char('\r');
            text += message;
        }
    ErroTraduzido t = uma(MessageKind::Info, kAtencao, text);
    // The server went away (stopped, restarted, the network cut): the main
    // connection is dead and is reopened, so the module works again once the
    // server is back.
    static const long conexaoPerdida[] = {335544721, 335544726, 335544727, 335544741};
    // Only these codes ask for a reconnection. Others about the network, such as 335544722, show
    // their text and leave the connection as it is.
    for (long c : conexaoPerdida)
        if (c == iscCode) t.reconectar = true;
    return t;
}

// The order of the casts is the order of precedence: the data layer's errors come first because
// they carry a kind and a code, and the plain text of what() comes last. Every exception yields a
// box, since each branch ends in a function that supplies one.
ErroTraduzido traduzirExcecao(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        switch (d->kind()) {
        case db::DbError::Kind::Engine:
            return erroDoMotor(*d);
        case db::DbError::Kind::Conversion:
            return conversao(d->message());
        case db::DbError::Kind::Usage:
            return erroDeDataSet(d->message());
        case db::DbError::Kind::RowCount:
            // A wrong number of affected rows is already worded for the user and goes into the box
            // unchanged.
            return uma(MessageKind::Info, kAtencao, d->message());
        }
    }
    if (const auto* c = dynamic_cast<const ConversionError*>(&e)) return conversao(c->message());
    // Standard conversions such as std::stoi throw this type for text that is no number, so it is
    // shown as invalid input from the user.
    if (dynamic_cast<const std::invalid_argument*>(&e)) return conversao(QString::fromUtf8(e.what()));
    if (const auto* a = dynamic_cast<const AppError*>(&e)) return regraGeral(a->message());
    return regraGeral(QString::fromUtf8(e.what()));
}

// Gives the translation as plain text without showing a box, reconnecting or ending anything. Only
// data layer errors are translated; others keep their own text, without the introduction
// regraGeral would add.
QString textoErro(const std::exception& e) {
    if (!dynamic_cast<const db::DbError*>(&e))
        return QString::fromUtf8(e.what());
    QStringList textos;
    for (const CaixaErro& c : traduzirExcecao(e).caixas)
        textos << c.text;
    return textos.isEmpty() ? QString::fromUtf8(e.what()) : textos.join(u'\n');
}

// With code 0 the rules that have a text marker still work, but a deadlock or a foreign key known
// only by its code is not recognised. Callers that hold the exception get better results from the
// overload below.
ErroTraduzido traduzirTratarErro(const QString& mensagem, IConsultasTratarErro* consultas) {
    return regrasTratarErro(mensagem, 0, consultas);
}

// Only an engine error has a code worth comparing; for the other kinds 0 is passed so that the
// rules go by the text.
ErroTraduzido traduzirTratarErro(const db::DbError& erro, IConsultasTratarErro* consultas) {
    return regrasTratarErro(erro.message(), erro.kind() == db::DbError::Kind::Engine ? erro.iscCode() : 0, consultas);
}

namespace {
// A static inside the function exists from its first use, so the callback can be registered even
// while other global objects are still being built. It stays empty until then, and mostrarErro
// tests for that before calling it.
std::function<void()>& reconexaoPrincipal() {
    static std::function<void()> f;
    return f;
}
}  // namespace

// A later registration replaces the earlier one, and an empty function switches reconnecting off.
// Whatever the callback refers to must live as long as it stays registered.
void definirReconexaoPrincipal(std::function<void()> reconectar) { reconexaoPrincipal() = std::move(reconectar); }

// The order matters: the user reads all boxes first, then the connection is reopened, and the
// program is ended last, since nothing could be shown after that. No exception leaves this
// function, so it can be called from inside a catch block.
void mostrarErro(const ErroTraduzido& t) {
    try {
        for (const CaixaErro& c : t.caixas) ui().showMessage(c.kind, c.caption, c.text);
        // One attempt is made. If the server is still away the failure is swallowed, because the
        // user has just been told of the lost connection and a second box would add nothing.
        if (t.reconectar && reconexaoPrincipal()) {
            try {
                reconexaoPrincipal()();
            } catch (...) {
            }
        }
        if (t.encerra) ui().terminate(1);
    } catch (...) {
    }
}

}  // namespace quarv

// Returns true whatever was shown, so the result does not tell whether the program is being ended.
bool Tratar_Erro(const QString& mensagem) {
    quarv::mostrarErro(quarv::traduzirTratarErro(mensagem));
    return true;
}

// Preferable when the exception is at hand, because the engine's code lets rules 2, 4, 5 and 6
// apply to texts that lack their markers.
bool Tratar_Erro(const quarv::db::DbError& erro) {
    quarv::mostrarErro(quarv::traduzirTratarErro(erro));
    return true;
}
