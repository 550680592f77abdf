// quarv-gerar: a SICOM generation without the window.
//
//   quarv-gerar --tipo LOA|MENSAL|FOLHA|BALANCO --mes MM --entidade CODE[,CODE...] --pasta DIR [--zip]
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

// The codes of every entity that is not incorporated, joined by ", " (the
// consolidated run).
QString todasEntidades(TDM& dm) {
    QStringList codigos;
    const quarv::db::DataSet ds = dm.Conexao.query(QStringLiteral(
        "select empresa from tabempresa where coalesce(incorporado, 'N') <> 'S' order by empresa"));
    for (int i = 0; i < ds.physicalRowCount(); ++i)
        codigos << quarv::db::valueToText(ds.physicalRow(i)[0]).trimmed();
    return codigos.join(QStringLiteral(", "));
}

}  // namespace

int main(int argc, char** argv) {
    SinaisGerar sinais;  // before any thread starts and any database is attached
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarv-gerar"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Geração dos arquivos do SICOM sem a janela do módulo."));
    p.addHelpOption();
    p.addOption({QStringLiteral("tipo"), QStringLiteral("LOA, MENSAL, FOLHA ou BALANCO"), QStringLiteral("tipo")});
    p.addOption({QStringLiteral("mes"), QStringLiteral("mês de referência, 01 a 12"), QStringLiteral("MM")});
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
    // holding "design" (the generator reads it there).
    QStringList sobras = p.positionalArguments();
    if (!sobras.isEmpty() && argumentos.at(1) == sobras.front() && sobras.front().contains(QLatin1String("design")))
        sobras.removeFirst();
    if (!sobras.isEmpty())
        return falha(QStringLiteral("Argumento não esperado: \"%1\". Os valores são dados às opções (--tipo, --mes, "
                                    "--entidade, --pasta); use --help para vê-las.")
                         .arg(trecho(sobras.front())),
                     2);

    const QString tipoDado = p.value(QStringLiteral("tipo")).trimmed();
    QString tipo = tipoDado.toUpper();
    if (tipo == QLatin1String("BALANCO"))
        tipo = QStringLiteral("BALANÇO");
    if (tipoDado.isEmpty())
        return falha(QStringLiteral("Informe o \"Tipo de Geração\" (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!"), 2);
    if (tipo != QLatin1String("LOA") && tipo != QLatin1String("MENSAL") && tipo != QLatin1String("FOLHA") &&
        tipo != QStringLiteral("BALANÇO"))
        return falha(QStringLiteral("Tipo de Geração \"%1\" inválido (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!")
                         .arg(trecho(tipoDado)),
                     2);

    QString mes = p.value(QStringLiteral("mes")).trimmed();
    if (mes.size() == 1)
        mes.prepend(QLatin1Char('0'));
    if (p.isSet(QStringLiteral("mes"))) {
        static const QRegularExpression doisDigitos(QStringLiteral("^\\d\\d$"));
        const int m = mes.toInt();
        if (!doisDigitos.match(mes).hasMatch() || m < 1 || m > 12)
            return falha(QStringLiteral("Mês de Referência \"%1\" inválido (--mes 01 a 12)!!!")
                             .arg(trecho(p.value(QStringLiteral("mes")).trimmed())),
                         2);
    } else if (tipo == QLatin1String("MENSAL") || tipo == QLatin1String("FOLHA")) {
        return falha(QStringLiteral("Informe o \"Mês de Referência\" (--mes 01 a 12)!!!"), 2);
    }

    const QString entidade = p.value(QStringLiteral("entidade")).trimmed();
    const bool consolidado = entidade.compare(QLatin1String("CONSOLIDADO"), Qt::CaseInsensitive) == 0;
    if (entidade.isEmpty())
        return falha(QStringLiteral("Informe a Entidade (--entidade CÓDIGO[,CÓDIGO...], ou CONSOLIDADO no "
                                    "BALANÇO)!!!"),
                     2);
    static const QRegularExpression codigos(QStringLiteral("^\\s*\\d{1,4}(\\s*,\\s*\\d{1,4})*\\s*$"));
    if (!consolidado && !codigos.match(entidade).hasMatch())
        return falha(QStringLiteral("Entidade \"%1\" inválida (--entidade CÓDIGO[,CÓDIGO...] com códigos de até "
                                    "4 dígitos, ou CONSOLIDADO no BALANÇO)!!!")
                         .arg(trecho(entidade)),
                     2);
    if (consolidado && tipo != QStringLiteral("BALANÇO"))
        return falha(QStringLiteral("A geração CONSOLIDADA (todas as entidades) existe somente para o BALANÇO!!!"), 2);

    const QString pasta = p.value(QStringLiteral("pasta")).trimmed();
    if (pasta.isEmpty())
        return falha(QStringLiteral("Informe o caminho de Geração dos Arquivos (--pasta)!!!"), 2);
    if (!QFileInfo(pasta).isDir())
        return falha(QStringLiteral("Pasta de geração \"%1\" inválida: a pasta não existe (--pasta)!!!")
                         .arg(trecho(QDir::toNativeSeparators(pasta))),
                     2);
    const QString caminho = QDir(pasta).absolutePath();
    const bool zipar = p.isSet(QStringLiteral("zip"));

    // The run's arguments read and checked once, as the generation window reads them.
    quarv::gen::LeituraContexto leitura;
    if (!consolidado) {
        leitura = quarv::gen::lerContexto(tipo, entidade, caminho, mes, zipar);
        if (!leitura.ok())
            return falha(leitura.erro, 2);
    }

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
        if (consolidado) {
            const QString todas = todasEntidades(dm);
            if (todas.isEmpty()) {
                DM = nullptr;
                return falha(QStringLiteral("Não há entidades cadastradas para o consolidado!!!"), 2);
            }
            leitura = quarv::gen::lerContexto(tipo, todas, caminho, mes, zipar);
            if (!leitura.ok()) {
                DM = nullptr;
                return falha(leitura.erro, 2);
            }
        }
        const int exercicio = dm.qrClienteMEXER().toInt();
        std::unique_ptr<IDmGeracao> gerador(TDmGeracaoFactory::GetInstanciaDmGeracao(exercicio, nullptr));
        if (!gerador)
            return falha(QStringLiteral("Não há gerador de arquivos do SICOM para o exercício %1!!!").arg(exercicio), 2);

        ObservadorTerminal obs(p.isSet(QStringLiteral("detalhado")));
        if (const auto* g = dynamic_cast<const TDmArqs_2019*>(gerador.get()))
            obs.setTotalArquivos(arquivosDaExecucao(*g, leitura.contexto.tipo));
        gerador->setObserver(&obs);
        bool ok = false;
        {
            const SinaisGerar::Cancelamento cancelamento(sinais, [&gerador] { gerador->Cancelar(); });
            ok = !sinais.sinal() && gerador->Gera_arquivos(leitura.contexto);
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
