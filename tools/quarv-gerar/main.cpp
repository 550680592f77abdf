// quarv-gerar: a SICOM generation without the window.
//
//   quarv-gerar --tipo MENSAL|FOLHA|BALANCO --mes MM --entidade CODE[,CODE...] --pasta DIR [--zip]
//   quarv-gerar --tipo LOA --entidade CODE[,CODE...] --pasta DIR [--zip]
//   quarv-gerar --tipo BALANCO --entidade CONSOLIDADO --pasta DIR [--zip]
//
// Exit status: 0 for a clean run, 1 for a run that failed or ended with
// errors, 2 for arguments it cannot take (an unknown option, an argument
// without option, a missing or invalid value), with one line saying what to
// give instead.
//
// CONSOLIDADO (balance only) runs every entity that is not incorporated, as
// the window's "CONSOLIDADO (TODAS AS ENTIDADES)" item does.
//
// The database is the one the module opens: KWEN.INI (found as the module
// finds it; KWEN_INI_DIR names its folder) gives the exercise and the folders.
// Prints each file with its status and the validation list; exit status 0 only
// for a run that ended without errors (and with its archive, when asked).
// SIGTERM, SIGINT (Ctrl+C) or SIGHUP at any moment ends the program with
// "Operação Cancelada pelo Usuário!!!", no archive and status 128 + the
// signal's number; a run in progress stops at once, the query it waits on
// included (sinais.h).

#include "app/apperror.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "generation/errogeracao.h"
#include "generation/contextoexecucao.h"
#include "generation/idmgeracao.h"
#include "generation/tdmarqs_2019.h"
#include "generation/tdmgeracaofactory.h"
#include "observadorterminal.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "sinais.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <memory>

namespace {

// The files a run of the kind writes, the planning run's documents included.
int arquivosDaExecucao(const TDmArqs_2019& gerador, quarv::gen::TipoExecucao tipo) {
    using quarv::gen::ExecucaoLeiaute;
    using quarv::gen::TipoExecucao;
    const ExecucaoLeiaute execucao = tipo == TipoExecucao::Loa      ? ExecucaoLeiaute::Loa
                                     : tipo == TipoExecucao::Mensal ? ExecucaoLeiaute::Mensal
                                     : tipo == TipoExecucao::Folha  ? ExecucaoLeiaute::Folha
                                                                    : ExecucaoLeiaute::Balanco;
    int n = 0;
    for (const auto& l : gerador.catalogo())
        n += l.execucao == execucao;
    return n;
}

int falha(const QString& texto, int codigo) {
    QTextStream(stderr) << textoParaTerminal(texto, QStringLiteral("\n")) << Qt::endl;
    return codigo;
}

// The end of a run a signal stopped.
int cancelada(const SinaisGerar& sinais) {
    QTextStream(stderr) << "Operação Cancelada pelo Usuário!!!" << Qt::endl;
    return sinais.codigoSaida();
}

// A value given on the command line, as a message repeats it (cut when long).
QString trecho(const QString& valor) { return quarv::trechoDeMensagem(valor); }

// A line break inside a text of the list goes on under the text.
const QString kContinuacao = QStringLiteral("\n              ");

void imprimeLog(quarv::db::DataSet& log) {
    QTextStream out(stdout);
    if (log.recordCount() == 0)
        return;
    out << Qt::endl << "Listagem de Erros (" << log.recordCount() << " registros):" << Qt::endl;
    for (log.first(); !log.eof(); log.next()) {
        const QString tipo = log[u"tipo"].asString();
        out << log[u"erro"].asString().leftJustified(14) << ' '
            << (tipo == QLatin1String("A") ? "Advertência" : "Erro       ") << ' ' << log[u"Arquivo"].asString();
        if (log[u"linha"].asInt() > 0)
            out << " linha " << log[u"linha"].asString();
        out << Qt::endl
            << "    " << textoParaTerminal(log[u"descricao"].asString(), kContinuacao) << Qt::endl
            << "    Problema: " << textoParaTerminal(log[u"problema"].asString(), kContinuacao) << Qt::endl
            << "    Solução:  " << textoParaTerminal(log[u"solucao"].asString(), kContinuacao) << Qt::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    SinaisGerar sinais;  // before any thread starts and any database is attached
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarv-gerar"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Geração dos arquivos do SICOM sem a janela do módulo.\n\n"
                       "  quarv-gerar --tipo MENSAL|FOLHA|BALANCO --mes MM --entidade CODIGO[,CODIGO...] --pasta DIR [--zip]\n"
                       "  quarv-gerar --tipo LOA --entidade CODIGO[,CODIGO...] --pasta DIR [--zip]\n\n"
                       "A LOA (planejamento) não tem mês: é gerada sem --mes (um mês dado, de 01 a 12, é ignorado)."));
    p.addHelpOption();
    p.addOption({QStringLiteral("tipo"), QStringLiteral("LOA, MENSAL, FOLHA ou BALANCO"), QStringLiteral("tipo")});
    p.addOption({QStringLiteral("mes"), QStringLiteral("mês de referência, 01 a 12 (MENSAL, FOLHA e BALANCO; a LOA não tem mês)"), QStringLiteral("MM")});
    p.addOption({QStringLiteral("entidade"),
                 QStringLiteral("código da entidade, códigos separados por vírgula, ou CONSOLIDADO (balanço)"),
                 QStringLiteral("codigo")});
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta de geração dos arquivos"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("zip"), QStringLiteral("gera o arquivo ZIP de uma geração sem erros")});
    p.addOption({QStringLiteral("detalhado"), QStringLiteral("mostra cada arquivo ao ser iniciado")});

    // Argument errors end with status 2 and one line saying what to give
    // instead; a run that fails ends with 1.
    // An option that takes a value given last, without it.
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1) {
        const QString ultimo = argumentos.back();
        for (const char* opcao : {"tipo", "mes", "entidade", "pasta"})
            if (ultimo == QLatin1String("--") + QLatin1String(opcao) || ultimo == QLatin1String("-") + QLatin1String(opcao))
                return falha(QStringLiteral("Falta o valor da opção --%1. Use --help para ver as opções.")
                                 .arg(QLatin1String(opcao)),
                             2);
    }
    if (!p.parse(argumentos)) {
        const QStringList desconhecidas = p.unknownOptionNames();
        if (!desconhecidas.isEmpty())
            return falha(QStringLiteral("Opção desconhecida: %1. Use --help para ver as opções.")
                             .arg(trecho(QLatin1String(desconhecidas.front().size() == 1 ? "-" : "--") +
                                         desconhecidas.front())),
                         2);
        return falha(QStringLiteral("Argumentos inválidos: %1 Use --help para ver as opções.").arg(trecho(p.errorText())),
                     2);
    }
    if (p.isSet(QStringLiteral("help")))
        p.showHelp(0);
    // The one argument without option: developer mode, a first argument
    // holding "design" (read into the run's context below).
    QStringList sobras = p.positionalArguments();
    if (!sobras.isEmpty() && argumentos.at(1) == sobras.front() && sobras.front().contains(QLatin1String("design")))
        sobras.removeFirst();
    if (!sobras.isEmpty())
        return falha(QStringLiteral("Argumento não esperado: \"%1\". Os valores são dados às opções (--tipo, --mes, "
                                    "--entidade, --pasta); use --help para vê-las.")
                         .arg(trecho(sobras.front())),
                     2);

    // The run's values, each read once into its type, then checked by the
    // same validation as the window's.
    using quarv::gen::ProblemaContexto;
    using quarv::gen::TipoExecucao;
    quarv::gen::ContextoExecucao contexto;
    contexto.origem = quarv::gen::OrigemExecucao::LinhaDeComando;
    contexto.desenvolvimento = quarv::gen::modoDesenvolvimento(argumentos);
    contexto.zipar = p.isSet(QStringLiteral("zip"));
    const QString tipoDado = p.value(QStringLiteral("tipo")).trimmed();
    const QString mesDado = p.value(QStringLiteral("mes")).trimmed();
    const QString entidadeDada = p.value(QStringLiteral("entidade")).trimmed();
    const QString pasta = p.value(QStringLiteral("pasta")).trimmed();
    const auto problema = [&](ProblemaContexto qual) {
        switch (qual) {
        case ProblemaContexto::SemMes: return falha(QStringLiteral("Informe o \"Mês de Referência\" (--mes 01 a 12)!!!"), 2);
        case ProblemaContexto::MesInvalido:
            return falha(QStringLiteral("Mês de Referência \"%1\" inválido (--mes 01 a 12)!!!").arg(trecho(mesDado)), 2);
        case ProblemaContexto::SemEntidade:
            return falha(QStringLiteral("Informe a Entidade (--entidade CÓDIGO[,CÓDIGO...], ou CONSOLIDADO no "
                                        "BALANÇO)!!!"),
                         2);
        case ProblemaContexto::EntidadeInvalida:
            return falha(QStringLiteral("Entidade \"%1\" inválida (--entidade CÓDIGO[,CÓDIGO...] com códigos de até "
                                        "4 dígitos, ou CONSOLIDADO no BALANÇO)!!!")
                             .arg(trecho(entidadeDada)),
                         2);
        case ProblemaContexto::ConsolidadoForaDoBalanco:
            return falha(QStringLiteral("A geração CONSOLIDADA (todas as entidades) existe somente para o BALANÇO!!!"),
                         2);
        case ProblemaContexto::SemPasta:
            return falha(QStringLiteral("Informe o caminho de Geração dos Arquivos (--pasta)!!!"), 2);
        case ProblemaContexto::PastaInexistente:
            return falha(QStringLiteral("Pasta de geração \"%1\" inválida: a pasta não existe (--pasta)!!!")
                             .arg(trecho(QDir::toNativeSeparators(pasta))),
                         2);
        case ProblemaContexto::PastaSemGravacao:
            return falha(QStringLiteral("Pasta de geração \"%1\" inválida: não é possível gravar na pasta (--pasta)!!!")
                             .arg(trecho(QDir::toNativeSeparators(pasta))),
                         2);
        case ProblemaContexto::Nenhum: break;
        }
        return 0;
    };

    const QString tipo = tipoDado.toUpper();
    if (tipoDado.isEmpty())
        return falha(QStringLiteral("Informe o \"Tipo de Geração\" (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!"), 2);
    if (tipo == QLatin1String("LOA"))
        contexto.tipo = TipoExecucao::Loa;
    else if (tipo == QLatin1String("MENSAL"))
        contexto.tipo = TipoExecucao::Mensal;
    else if (tipo == QLatin1String("FOLHA"))
        contexto.tipo = TipoExecucao::Folha;
    else if (tipo == QLatin1String("BALANCO") || tipo == QStringLiteral("BALANÇO"))
        contexto.tipo = TipoExecucao::Balanco;
    else
        return falha(QStringLiteral("Tipo de Geração \"%1\" inválido (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!")
                         .arg(trecho(tipoDado)),
                     2);

    // A month is one or two digits, 1 to 12.
    if (p.isSet(QStringLiteral("mes"))) {
        static const QRegularExpression umOuDoisDigitos(QStringLiteral("^\\d{1,2}$"));
        if (!umOuDoisDigitos.match(mesDado).hasMatch() || mesDado.toInt() < 1)
            return problema(ProblemaContexto::MesInvalido);
        contexto.mes = mesDado.toInt();
    }

    // Codes of at most four digits separated by commas, or CONSOLIDADO.
    if (entidadeDada.compare(QLatin1String("CONSOLIDADO"), Qt::CaseInsensitive) == 0) {
        contexto.consolidado = true;  // the run control reads the entities
    } else if (!entidadeDada.isEmpty()) {
        static const QRegularExpression codigos(QStringLiteral("^\\d{1,4}(\\s*,\\s*\\d{1,4})*$"));
        if (!codigos.match(entidadeDada).hasMatch())
            return problema(ProblemaContexto::EntidadeInvalida);
        for (const QString& codigo : entidadeDada.split(QLatin1Char(',')))
            contexto.entidades.push_back(codigo.trimmed().toInt());
    }

    if (!pasta.isEmpty()) {
        contexto.pasta = QDir(pasta).absolutePath();
        if (!contexto.pasta.endsWith(QLatin1Char('/')))
            contexto.pasta += QLatin1Char('/');
    }
    if (const ProblemaContexto qual = quarv::gen::validar(contexto); qual != ProblemaContexto::Nenhum)
        return problema(qual);

    if (sinais.sinal())
        return cancelada(sinais);
    try {
        TDM dm;
        DM = &dm;
        dm.conectar();
        if (sinais.sinal()) {
            DM = nullptr;
            return cancelada(sinais);
        }
        const int exercicio = dm.qrClienteMEXER().toInt();
        std::unique_ptr<IDmGeracao> gerador(TDmGeracaoFactory::GetInstanciaDmGeracao(exercicio, nullptr));
        if (!gerador)
            return falha(QStringLiteral("Não há gerador de arquivos do SICOM para o exercício %1!!!").arg(exercicio), 2);

        ObservadorTerminal obs(p.isSet(QStringLiteral("detalhado")));
        if (const auto* g = dynamic_cast<const TDmArqs_2019*>(gerador.get()))
            obs.setTotalArquivos(arquivosDaExecucao(*g, contexto.tipo));
        gerador->setObserver(&obs);
        bool ok = false;
        {
            const SinaisGerar::Cancelamento cancelamento(sinais, [&gerador] { gerador->Cancelar(); });
            ok = !sinais.sinal() && gerador->Gera_arquivos(contexto);
        }
        // A run that ended well is over, archive and all: a signal after it changes nothing.
        if (!ok && sinais.sinal()) {
            DM = nullptr;
            return cancelada(sinais);
        }
        imprimeLog(gerador->GetDataSourceLog());
        if (gerador->GetQuantidadeErros() > 0)
            QTextStream(stdout) << obs.contaErros() << Qt::endl;
        DM = nullptr;
        return ok ? 0 : 1;
    } catch (const ErroGeracao& e) {
        DM = nullptr;
        if (sinais.sinal())
            return cancelada(sinais);
        return falha(QStringLiteral("Erro: ") + e.mensagem(), 1);
    } catch (const quarv::db::DbError& e) {
        // The explanation the window would show (a server that went away, a refused login...).
        DM = nullptr;
        if (sinais.sinal())
            return cancelada(sinais);  // the statement the signal stopped
        const quarv::ErroTraduzido t = quarv::traduzirExcecao(e);
        QString texto = t.vazio() ? e.message() : t.caixas.front().text;
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return falha(QStringLiteral("Erro no banco de dados: ") + texto, 1);
    } catch (const std::exception& e) {
        DM = nullptr;
        if (sinais.sinal())
            return cancelada(sinais);
        return falha(QStringLiteral("Erro: ") + QString::fromLocal8Bit(e.what()), 1);
    }
}
