#pragma once
// Error translation: Portuguese explanations instead of the engine's texts.
//
//  - traduzirExcecao: what the application-wide handler shows for an
//    exception that reached the event loop (the shell hooks it into Qt and
//    shows the result with mostrarErro).
//  - traduzirErroIB: the table of Firebird error codes.
//  - Tratar_Erro: the rules for a database error met while saving pending
//    changes (reconcile hooks); every matching rule gives one box.
//
// The translations only describe what to show, so they are testable; the
// show functions go through quarv::ui().

#include "app/uiservices.h"

#include <QString>
#include <exception>
#include <functional>
#include <vector>

namespace quarv {

namespace db {
class DbError;
}

// One message box.
struct CaixaErro {
    MessageKind kind = MessageKind::Info;
    QString caption;
    QString text;
    bool encerra = false;  // the program ends after this box
};

struct ErroTraduzido {
    std::vector<CaixaErro> caixas;  // in the order shown; empty: nothing to show
    bool encerra = false;           // some box ends the program
    bool reconectar = false;        // close and reopen the main connection afterwards
    bool vazio() const { return caixas.empty(); }
};

// What rules 1 and 8 of Tratar_Erro read from the suite's database. The default
// opens a separate short-lived connection (path from KWEN.INI, the module's
// database login) for each look-up; implementations may throw, which counts
// the rule as not shown.
class IConsultasTratarErro {
public:
    virtual ~IConsultasTratarErro() = default;
    // VALOR of CONFIG_KWEN for module 'RERIVI' and the parameter; empty without a row.
    virtual QString valorConfigKwen(const QString& parametro) = 0;
    struct Bloqueio {
        QString bloqBanco, bloqNome, bloqMsg;
    };
    // BLOQBANCO, BLOQNOME, BLOQMSG of CADCLI.
    virtual Bloqueio bloqueioBanco() = 0;
};
// The default look-ups on a separate connection.
IConsultasTratarErro& consultasTratarErroPadrao();

// The text of an error for a message that already says what failed ("Erro
// ao Gravar: ..."): a database error translated as the application-wide
// handler would (the module's sentence, then the engine's message), anything
// else as it came.
QString textoErro(const std::exception& e);
// The application-wide handler's choice for an exception.
ErroTraduzido traduzirExcecao(const std::exception& e);
// The Firebird error-code table; empty for a code not in the table.
ErroTraduzido traduzirErroIB(long iscCode, const QString& message);
// The nine rules of Tratar_Erro over a database message (never empty).
ErroTraduzido traduzirTratarErro(const QString& mensagem, IConsultasTratarErro* consultas = nullptr);
// The same over a data-layer error: the engine's codes also select rules 2, 4, 5 and 6.
ErroTraduzido traduzirTratarErro(const db::DbError& erro, IConsultasTratarErro* consultas = nullptr);

// Shows the boxes through ui(), reconnects the main connection when asked,
// and ends the program when a box says so. Never throws.
void mostrarErro(const ErroTraduzido& t);
// How mostrarErro reconnects the main connection; the global data module
// installs it (tdm.cpp). Without one, a reconnection asked for is skipped.
void definirReconexaoPrincipal(std::function<void()> reconectar);

// Structure messages.
QString mensagemCampoNaoEncontrado(const QString& campo, const QString& tabela);
QString mensagemTipoCampo(const QString& campo);
QString mensagemColunaDesconhecida(const QString& campo);
QString mensagemTabelaDesconhecida(const QString& tabela);

// Whether a database error says the database file is damaged: any code of its
// status vector among the engine's corruption codes (not a database, wrong page
// type, bad checksum, consistency check, ...) or a file shorter than its pages.
bool baseDanificada(const db::DbError& e);
// "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando
// e contate " + contatoSuporte().
QString mensagemCorrupcao();

// The support contact named in the corruption message: environment variable
// QUARV_SUPORTE, then key SUPORTE of section [QUARV] of KWEN.INI, else
// "o suporte técnico".
QString contatoSuporte();

}  // namespace quarv

// Shows the explanation of a database error text; always true.
bool Tratar_Erro(const QString& mensagem);
bool Tratar_Erro(const quarv::db::DbError& erro);
