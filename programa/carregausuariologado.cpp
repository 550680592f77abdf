// The main window's user look-up: obtains the login from the suite's main
// module (or, in developer mode, from KWEN.INI beside the executable) and
// loads the user into the session data module.

#include "programa/frmprincipalrevorur.h"

#include "app/dmsessao.h"
#include "app/inifile.h"
#include "app/pastassuite.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "app/usuariokwen.h"
#include "app/usuariomessageprincipal.h"
#include "app/usuariorepresentante.h"

#include <QLocale>

namespace {

// Shows the text, then asks the program to end with exit code 1. The callers do not count on it to
// stop them: each returns right after the call, which leaves continuar false and makes FormCreate
// report failure.
void erroFatal(const QString& texto)
{
    quarv::ui().showMessage(quarv::MessageKind::Error, QStringLiteral("Erro"), texto);
    quarv::ui().terminate(1);
}

}  // namespace

bool TFrmPrincipalREVORUR::FormCreate()
{
    bool continuar = true;
    CarregaUsuarioLogado(continuar);
    return continuar;
}

void TFrmPrincipalREVORUR::CarregaUsuarioLogado(bool& continuar)
{
    // Failure is the starting answer, so an early return needs no assignment; only the last line
    // of the method reports success.
    continuar = false;
    QString login;

    if (!m_opcoes.modoDesenvolvimento) {
        TFrmUsuarioMessagePrincipal handoff(m_opcoes.handoff);
        try {
            handoff.SolicitaUsuarioLogado();
        } catch (const EModuloPrincipal& e) {
            erroFatal(QStringLiteral("Erro ao verificar o usuário logado:\r\n") + e.mensagem());
            return;
        } catch (const std::exception& e) {
            erroFatal(QStringLiteral("Erro ao verificar o usuário logado:\r\n") + QString::fromUtf8(e.what()));
            return;
        }
        // A refusal that brings no message falls through with an empty login and is caught by the
        // check after this branch.
        if (handoff.FSolicitacaoOk) {
            login = handoff.FLoginKWEN;
        } else if (!handoff.FMensagemResposta.isEmpty()) {
            erroFatal(handoff.FMensagemResposta);
            return;
        }
    } else {
        const quarv::IniFile ini(PastaExecutavel() + QStringLiteral("KWEN.INI"));
        login = QLocale().toUpper(ini.readString(QStringLiteral("LOGIN"), QStringLiteral("login")));
        // The developer login must begin with @ once outer blanks are trimmed: " @ana" becomes "
        // @ANA" and passes, while "ana" ends the program.
        if (login.trimmed().isEmpty() || !login.trimmed().startsWith(QLatin1Char('@'))) {
            erroFatal(QStringLiteral("Usuário @ não encontrado no KWEN.INI, verifique na sessão Login do arquivo."));
            return;
        }
    }

    if (login.trimmed().isEmpty()) {
        erroFatal(QStringLiteral("Não foi possível verificar o usuário logado, o módulo será encerrado."));
        return;
    }

    TDMSessao::criar();
    login = login.trimmed();
    IUsuarioKWENPtr usuario;
    // The prefix picks the class that loads the user. In developer mode it is
    // TUsuarioRepresentante, because logins without @ were turned away above.
    if (login.startsWith(QLatin1Char('@')))
        usuario = std::make_shared<TUsuarioRepresentante>();
    else
        usuario = std::make_shared<TUsuarioKWEN>();
    DMSessao->setUsuarioConectado(usuario);

    try {
        usuario->CarregarUsuarioPorLogin(login);
    } catch (const std::exception& e) {
        quarv::mostrarErro(quarv::traduzirExcecao(e));
        quarv::ui().terminate(1);
        return;
    }

    // A load without an exception is not enough: if one of these five fields is empty or only
    // blanks, the program ends.
    for (const QString& campo : {usuario->GetCodigo(), usuario->GetLogin(), usuario->GetCargo(), usuario->GetNome(),
                                 usuario->GetPermissao()}) {
        if (campo.trimmed().isEmpty()) {
            erroFatal(QStringLiteral("Não foi possível carregar os dados do usuário \"") + login
                      + QStringLiteral("\", o módulo será encerrado."));
            return;
        }
    }
    continuar = true;
}
