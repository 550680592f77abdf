// Run control of the 2019 generator: the checks before a run, the run orders
// and the archive of a clean run.

#include "generation/tdmarqs_2019.h"

#include "generation/catalogo_2019.h"

#include "app/funcoes.h"
#include "app/travasdiario.h"
#include "app/tdm.h"
#include "app/zip.h"
#include "generation/arquivosaida.h"
#include "generation/cancelamentogeracao.h"
#include "generation/entidadesgeracao.h"
#include "generation/errogeracao.h"
#include "generation/sequencialcontabil.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace {

// Solution text shared by the four log records of preChecagens (I.0001 to I.0004), so they all
// send the user to the same settings screen.
const QString kSolucaoConfiguracoes = QStringLiteral("Clique no botão Configurações e informe");

// The wait window is closed however the archive step ends.
class AguardeAberto {
public:
    // Shows the window on construction and closes it in the destructor, so an exception from the
    // enclosed work, such as a cancellation, closes it too. Both the packing and the balance
    // generation rely on this. The observer is held by reference and must outlive the object.
    AguardeAberto(IGeracaoObserver& obs, const QString& texto) : m_obs(obs) { m_obs.aguardeMostrar(texto); }
    ~AguardeAberto() { m_obs.aguardeFechar(); }

private:
    IGeracaoObserver& m_obs;
};

}  // namespace

using namespace quarv::gen;

// Returns true only for a run with no logged error and, when asked for, a written archive. A
// refused check, an error run and a cancellation all return false, while other exceptions go on to
// the caller once the open file is closed. The steps depend on each other: the checks fill in the
// entities, municipality code, date and exercise that the layouts use, so none can move after
// geraExecucao.
bool TDmArqs_2019::Gera_arquivos(const ContextoExecucao& contexto) {
    // This return comes before `fim` exists, so a refused nested call leaves the flag of the
    // running one set.
    if (m_emExecucao)
        return false;  // one run at a time per generator
    m_emExecucao = true;
    // Resets the flag on every way out below, the early returns and the rethrown exceptions
    // included; without it one failed run would block the generator for good.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{m_emExecucao};

    IGeracaoObserver& obs = m_motor.observador();
    try {
        // 1. The run's context; the exercise comes from the client record.
        m_ctx = contexto;
        // An empty name means that this run has no archive yet. encerraSeCancelado relies on it so
        // as not to delete an archive left by an earlier run.
        m_nomeZip.clear();
        m_motor.iniciarExecucao(m_ctx.pasta, m_ctx.zipar);
        esquecerCancelamento();
        // Asks the catalogue and not the year, so a derived exercise whose catalogue has balance
        // layouts gets past this point without overriding the run control.
        if (m_ctx.tipo == TipoExecucao::Balanco && !temBalanco()) {
            obs.mensagem(TipoMensagem::Advertencia,
                         QStringLiteral("Não existem arquivos de BALANÇO para o exercício 2019!!!\n"
                                        "A geração do Balanço está disponível somente para o exercício 2018."));
            return false;
        }
        // The values as the entry checked them: a caller that skipped the
        // check gets the same message before anything is read.
        if (const ProblemaContexto problema = validar(m_ctx); problema != ProblemaContexto::Nenhum) {
            obs.mensagem(TipoMensagem::Advertencia, mensagemDoProblema(problema, m_ctx));
            return false;
        }
        // Must come before the first use of the connection. The exception reaches the last handler
        // below and is rethrown, so the caller has to report it; no message is shown here.
        if (!DM)
            throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
        // Only an empty list is filled from the database: a consolidated run that names its
        // entities keeps them. The change is made to the generator's copy, not to the caller's
        // context.
        if (m_ctx.consolidado && m_ctx.entidades.empty()) {
            m_ctx.entidades = codigosDe(entidadesDaGeracao(DM->Conexao));
            if (m_ctx.entidades.empty()) {
                obs.mensagem(TipoMensagem::Advertencia,
                             QStringLiteral("Não há entidades cadastradas para o consolidado!!!"));
                return false;
            }
        }
        if (!DM->qrCliente.isActive())
            DM->abrirCliente();

        // 2. Configuration of the whole database (I.0001 to I.0004).
        if (!preChecagens())
            return false;
        // 3. The run's entities: court code and organ type.
        if (!verificaEntidades())
            return false;
        // 4. The municipality's court code.
        if (!verificaMunicipio())
            return false;
        // Replaces whatever exercise the caller gave. It is read after verificaMunicipio, which
        // reopens the client record, and before verificaSequencial, which looks for repeated
        // numbers within this exercise.
        m_ctx.exercicio = DM->qrClienteMEXER().toInt();
        // 5. A monthly run needs the court sequence of the month's entries.
        if (m_ctx.tipo == TipoExecucao::Mensal && !verificaSequencial())
            return false;
        // Comes after the checks, so a run refused by one of them does not clear the observer's
        // file list.
        obs.arquivosLimpar();

        // 6. The run's layouts in the catalogue's order.
        const ExecucaoLeiaute execucao = m_ctx.tipo == TipoExecucao::Loa       ? ExecucaoLeiaute::Loa
                                         : m_ctx.tipo == TipoExecucao::Mensal  ? ExecucaoLeiaute::Mensal
                                         : m_ctx.tipo == TipoExecucao::Balanco ? ExecucaoLeiaute::Balanco
                                                                               : ExecucaoLeiaute::Folha;
        // Done after validar, which has to see the caller's own month, and before any name is
        // built: the month part of the archive name becomes "00".
        if (execucao == ExecucaoLeiaute::Loa)
            m_ctx.mes = 0;
        if (execucao == ExecucaoLeiaute::Balanco) {
            // The balance needs the year's closing entries in the diary.
            if (!verificaBalanco())
                return false;
            // The window stays open for the whole generation because the object lives until the
            // end of this block. verificaBalanco runs before it, so its warning is not shown under
            // the wait window.
            AguardeAberto aguarde(obs, QStringLiteral("Aguarde...\nEstamos gerando os arquivos e isso pode demorar um "
                                                      "pouco."));
            geraExecucao(execucao);
        } else {
            geraExecucao(execucao);
        }

        // 7. The result: an archive and the success message only for a clean run.
        // A cancellation after the last file still ends the run without either.
        m_motor.verificaCancelamento();
        if (m_motor.erros() > 0) {
            // Developer mode keeps the archive of an error run to look at,
            // packed without the wait window.
            if (m_motor.regras().compactaComErrosEmDesenvolvimento && m_ctx.zipar && m_ctx.desenvolvimento) {
                // The result is not used: the run ends with the error message either way, and
                // compacta has already logged a packing failure.
                compacta(false);
                encerraSeCancelado();
            }
            obs.mensagem(TipoMensagem::Erro, QStringLiteral("Arquivos gerados com Erro!!!"));
            return false;
        }
        // Without zipping, compacta is not called and the step counts as done. The result is kept
        // and not tested at once, so that a cancellation during packing is handled first and ends
        // the run silently instead of showing a failure message.
        const bool compactado = !m_ctx.zipar || compacta();
        encerraSeCancelado();
        if (!compactado) {
            obs.mensagem(TipoMensagem::Erro,
                         QStringLiteral("Arquivos gerados, mas não foi possível gravar o arquivo compactado "
                                        "\"%1\": %2!!!")
                             .arg(QDir::toNativeSeparators(m_ctx.pasta + m_nomeZip), m_motivoZip));
            // compacta has logged the failure as G.0005, so the log opened here has that record.
            // The text files already written stay in the folder.
            obs.mostrarLogErros();
            return false;
        }
        obs.mensagem(TipoMensagem::Informacao, QStringLiteral("Arquivos gerados com Sucesso!!!"));
        return true;
    } catch (const CancelamentoGeracao&) {
        // The file being written stays as far as it went, without trailer.
        m_motor.fecharSemTrailer();
        esquecerCancelamento();
        return false;
    } catch (const quarv::db::DbError& e) {
        // Closes the file before the cause is examined, since both outcomes leave the run. The
        // error counts as a cancellation only when one was requested and the database reports the
        // statement as cancelled; a real database failure that arrives while a cancellation is
        // pending is still rethrown.
        m_motor.fecharSemTrailer();
        // The statement stopped by Cancelar: the run ends as cancelled.
        if (m_motor.cancelado() && quarv::db::Connection::isCancelamento(e)) {
            esquecerCancelamento();
            return false;
        }
        throw;
    } catch (...) {
        m_motor.fecharSemTrailer();
        throw;
    }
}

// Tolerates a missing DM because Gera_arquivos calls it before checking for the connection.
void TDmArqs_2019::esquecerCancelamento() {
    // A cancellation that came between two statements must not stop the next run's first one.
    if (DM)
        DM->Conexao.clearCancel();
}

// Runs all four queries before deciding, so the user gets the whole list of problems at once. They
// look at the whole database: an entity outside the run can stop it. DM is used unchecked, as the
// caller has tested it.
bool TDmArqs_2019::preChecagens() {
    quarv::db::Connection& conexao = DM->Conexao;
    // Reads a column of the current record. recordNo counts from 1 and physicalRow from 0, so the
    // first record, number 1, is row 0.
    const auto texto = [](const quarv::db::DataSet& ds, const char* coluna) {
        return quarv::db::valueToText(ds.physicalRow(ds.recordNo() - 1)[std::size_t(posicaoColuna(ds, coluna))]);
    };
    quarv::db::DataSet CdsSql;
    // I.0001: entities with budget allocations and no court code.
    CdsSql = conexao.query(QStringLiteral(
        "select tabempresa.codaudesp, tabempresa.empresa, tabempresa.nome, tabempresa.tipo from tabempresa "
        "where tabempresa.codaudesp is null and exists (select z.empresa from desdis z where z.empresa = "
        "tabempresa.empresa and z.extra = 'N') "));
    // The query finds only a null code. A code made of blanks passes here and is refused by
    // verificaEntidades if the entity belongs to the run.
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        m_motor.Log(QStringLiteral("I.0001"), QStringLiteral("Código do TCM Inválido"), QStringLiteral("I"), QString(),
            QStringLiteral("Código do TCM não informado para a Unidade Gestora ") + texto(CdsSql, "empresa") +
                QStringLiteral("-") + texto(CdsSql, "nome"),
            kSolucaoConfiguracoes, 0);

    // I.0002: entities with budget allocations and no organ type.
    CdsSql = conexao.query(QStringLiteral(
        "select tabempresa.codaudesp, tabempresa.empresa, tabempresa.nome, tabempresa.tipo from tabempresa "
        "where exists (select z.empresa from desdis z where z.empresa = tabempresa.empresa and z.extra = 'N') "));
    // The query returns every entity with allocations, and the missing type is picked out here
    // after trimming, so a type made only of blanks counts as missing.
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        if (texto(CdsSql, "tipo").trimmed().isEmpty())
            m_motor.Log(QStringLiteral("I.0002"), QStringLiteral("Tipo do Orgão Inválido"), QStringLiteral("I"), QString(),
                QStringLiteral("Tipo do Orgão (tabela TCM) não informado para a Unidade Gestora ") +
                    texto(CdsSql, "empresa") + QStringLiteral("-") + texto(CdsSql, "nome"),
                kSolucaoConfiguracoes, 0);

    // I.0003: executing units without court code.
    CdsSql = conexao.query(QStringLiteral(
        "SELECT DISTINCT B.CODLO, B.NOME AS DESCUNIDADE, C.TIPO AS TIPOUNIDADE FROM DESDIS A INNER JOIN "
        "TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE INNER JOIN "
        "TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' AND B.CODAUDESP IS NULL AND NOT EXISTS "
        "(SELECT Z.CODACAO FROM PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = "
        "A.UNIDADE) UNION ALL SELECT DISTINCT B.CODLO, B.NOME AS DESCUNIDADE, C.TIPO AS TIPOUNIDADE FROM "
        "PPA_ACOES A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = "
        "A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA  WHERE B.CODAUDESP IS NULL "));
    // The first half of the union leaves out units that have rows in PPA_ACOES and the second
    // takes only those, so no unit comes from both and UNION ALL adds no repeats. A unit used by
    // entities of different types can still give several records, because the type is part of the
    // DISTINCT.
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        m_motor.Log(QStringLiteral("I.0003"), QStringLiteral("Código do TCM Inválido"), QStringLiteral("I"), QString(),
            QStringLiteral("Código do TCM não informado para a Unidade Executora ") + texto(CdsSql, "CODLO") +
                QStringLiteral("-") + texto(CdsSql, "DESCUNIDADE"),
            kSolucaoConfiguracoes, 0);

    // I.0004: FUNDEB deductions without court code (one record at most).
    CdsSql = conexao.query(QStringLiteral(
        "SELECT A.* FROM RECORC_DEDUCOES A WHERE (A.COD_TCE IS NULL OR SUBSTRING(A.COD_TCE FROM 1 FOR 1) = '')"));
    if (!CdsSql.isEmpty())
        m_motor.Log(QStringLiteral("I.0004"), QStringLiteral("Deduções do Fundeb"), QStringLiteral("I"), QString(),
            QStringLiteral("Existem Códigos de Receita do Fundeb a Correlacionar"), kSolucaoConfiguracoes, 0);

    // The decision rests on the log's record count and not on a local flag, so any record present,
    // whichever check wrote it, stops the run.
    if (m_motor.log().recordCount() > 0) {
        m_motor.observador().mensagem(TipoMensagem::Advertencia,
                                      QStringLiteral("Existem inconsistências a serem corrigidas!!!"));
        m_motor.observador().mostrarLogErros();
        return false;
    }
    return true;
}

// Stops at the first entity that fails, with a message instead of a log record. Besides checking,
// it sets the entity code and the generation date of the run, so it cannot be skipped even when
// the entities are known to be complete.
bool TDmArqs_2019::verificaEntidades() {
    // Each entity of the run, read with a bound parameter.
    IGeracaoObserver& obs = m_motor.observador();
    bool primeira = true;
    for (int codigo : m_ctx.entidades) {
        const quarv::db::DataSet ds = DM->Conexao.query(
            QStringLiteral("select codaudesp, empresa, nome, tipo from tabempresa where empresa = ? "),
            {quarv::db::val(codigo)});
        const bool achou = ds.physicalRowCount() > 0;
        // Reads row 0, so it may be called only after the test of `achou` below has passed.
        const auto coluna = [&](const char* nome) {
            return quarv::db::valueToText(ds.physicalRow(0)[std::size_t(posicaoColuna(ds, nome))]).trimmed();
        };
        if (!achou) {
            obs.mensagem(TipoMensagem::Advertencia, mensagemEntidadeNaoCadastrada(codigo));
            return false;
        }
        if (coluna("codaudesp").isEmpty()) {
            obs.mensagem(TipoMensagem::Advertencia, QStringLiteral("Código do TCM para a Unidade Gestora não informado!!!\n"
                                                                   "Clique no botão Configurações e informe!!!"));
            return false;
        }
        // A run of several entities keeps the code of the first in the list: for entities 3 and 1,
        // that of entity 3.
        if (primeira)
            m_entidadeTCE = coluna("codaudesp");
        primeira = false;
        if (coluna("tipo").isEmpty()) {
            obs.mensagem(TipoMensagem::Advertencia, QStringLiteral("Tipo da Unidade Gestora não informado!!!\n"
                                                                   "Clique no botão Configurações e informe!!!"));
            return false;
        }
    }
    // Taken once per run, so a run that goes past midnight keeps one date. 5 March 2019 gives
    // "05032019".
    m_dtGeracao = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    return true;
}

// Closes and reopens the client record so that a code typed in since it was last opened is seen.
// Gera_arquivos reads the exercise from the same reopened record.
bool TDmArqs_2019::verificaMunicipio() {
    DM->qrCliente.close();
    DM->abrirCliente();
    const QString codMun = DM->qrCliente[u"COD_MUNIC"].asString().trimmed();
    if (codMun.isEmpty()) {
        m_motor.observador().mensagem(TipoMensagem::Advertencia,
                                      QStringLiteral("Código do Município não informado!!!\n"
                                                     "Clique no botão Configurações e informe!!!"));
        return false;
    }
    m_codMun = codMun;
    return true;
}

bool TDmArqs_2019::verificaBalanco() {
    // Closing entries of the year (kinds 33 and 34) of the run's entities:
    // another entity's closing says nothing of theirs.
    Consulta q("select first 1 ie from condia_tce where ie in (33, 34) and ug ");
    // One row is enough to pass: either kind, from any entity of the list.
    q << emLista(m_ctx.entidades);
    if (Abrir(q).physicalRowCount() > 0)
        return true;
    motor().observador().mensagem(
        TipoMensagem::Advertencia,
        QStringLiteral("O sistema não encontrou os lançamentos de finalização no Diário/Razão.\n"
                       "Por gentileza, efetue os lançamentos de finalização antes de tentar gerar novamente os "
                       "arquivos de balanço."));
    return false;
}

// catalogo() is virtual, so the answer is that of the exercise actually running.
bool TDmArqs_2019::temBalanco() const {
    for (const auto& l : catalogo())
        if (l.execucao == ExecucaoLeiaute::Balanco)
            return true;
    return false;
}

// Two checks in order: entries with no sequence number, then numbers shared with other months.
// Each one collects its findings for all entities into a single message and returns false; nothing
// is renumbered here.
bool TDmArqs_2019::verificaSequencial() {
    // Month 3 gives "03 - " followed by the month's name in capitals.
    const auto nome = [](int mes) {
        return QStringLiteral("%1 - %2").arg(mes, 2, 10, QChar(u'0')).arg(RETORNA_MES(QString::number(mes)).toUpper());
    };
    // The renumbering the message sends the user to, when the entity's locks
    // refuse it (the month's own, or those of a later month its new numbers
    // reach): why, and what to do first (empty when it can run).
    const auto impedido = [this, &nome](int ug, int mes) {
        // The locks are read once per call, so the month's own test, the search through later
        // months and the final wording all judge the same state.
        const quarv::TravasDiario travas = quarv::TravasDiario::ler(DM->Conexao, ug);
        const QString depois = QStringLiteral("; depois efetue o acerto de %1 (\"Acerto Seq.Contábil\") e gere "
                                              "novamente os arquivos.")
                                   .arg(nome(mes));
        if (const auto i = quarv::impedimentoAcerto(travas, mes, nome(mes)))
            return QStringLiteral("o acerto de %1 não pode ser feito agora: %2. Primeiro %3")
                       .arg(nome(mes), i->porque, i->antes) +
                   depois;
        // Looks for a later month that the renumbering would reach and whose lock refuses it; 0
        // means there is none, and the empty text tells the callers that the user can go ahead.
        const int posterior = quarv::gen::mesPosteriorQueImpede(DM->Conexao, ug, mes, m_ctx.exercicio, [&](int m) {
            return quarv::impedimentoAcerto(travas, m, nome(m)).has_value();
        });
        if (posterior == 0)
            return QString();
        // Asks again for the month just found to get its wording. Using the result without a test
        // relies on the search returning only a month for which the same function, with the same
        // locks, gave an impediment.
        const auto i = quarv::impedimentoAcerto(travas, posterior, nome(posterior));
        return QStringLiteral("o acerto de %1 não pode ser feito agora: os novos números de controle de %1 alcançam "
                              "os de %2, que teria de ser renumerado junto, e %3. Primeiro %4")
                   .arg(nome(mes), nome(posterior), i->porque, i->antes) +
               depois;
    };

    // Entries of the month without their court sequence, by entity.
    Consulta q("select distinct ug from condia_tce where ug ");
    q << emLista(m_ctx.entidades) << " and seq_sagres is null and datae between " << valor(m_ctx.inicioMes())
      << " and " << valor(m_ctx.fimMes());
    const quarv::db::DataSet semSequencia = DM->Conexao.query(q.sql(), q.params());
    if (semSequencia.physicalRowCount() > 0) {
        // Holds only the entities whose renumbering is blocked. If there is at least one, these
        // lines replace the general instruction to press the button, which would lead the user to
        // a refusal.
        QStringList impedimentos;
        for (int i = 0; i < semSequencia.physicalRowCount(); ++i) {
            const int ug = quarv::db::valueToText(semSequencia.physicalRow(i)[0]).toInt();
            const QString texto = impedido(ug, m_ctx.inicioMes().month());
            if (!texto.isEmpty())
                impedimentos << QStringLiteral("Entidade %1: ").arg(ug) + texto;
        }
        m_motor.observador().mensagem(
            TipoMensagem::Advertencia,
            QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\n") +
                (impedimentos.isEmpty() ? QStringLiteral("Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!")
                                        : impedimentos.join(QLatin1Char('\n'))));
        return false;
    }

    // A control number belongs to one entry of the exercise (a month
    // renumbered after a late entry while the later ones kept theirs).
    const std::vector<quarv::gen::MesRepetido> repetidos = quarv::gen::mesesComNumerosRepetidos(
        DM->Conexao, m_ctx.entidades, m_ctx.inicioMes(), m_ctx.fimMes(), m_ctx.exercicio);
    if (repetidos.empty())
        return true;
    const int mesRun = m_ctx.inicioMes().month();
    QStringList linhas;
    // Has no step of its own: the inner loop moves `i` past all rows of one entity, at least one
    // each time. This needs the rows of an entity to be adjacent; otherwise it would get several
    // lines, each with its own starting month.
    for (std::size_t i = 0; i < repetidos.size();) {
        const int ug = repetidos[i].ug;
        QStringList outros;
        // Finds the earliest month involved, the run's own included, since renumbering goes
        // forward from there. A run of month 5 with repeats in 3 and 7 gives 3; with repeats only
        // in 7 and 8 it stays 5.
        int primeiro = mesRun;
        for (; i < repetidos.size() && repetidos[i].ug == ug; ++i) {
            outros << nome(repetidos[i].mes);
            primeiro = std::min(primeiro, repetidos[i].mes);
        }
        // Tests the earliest month and not the run's, because that is the one the message tells
        // the user to renumber.
        const QString impedimento = impedido(ug, primeiro);
        linhas << QStringLiteral("Entidade %1: números de controle de %2 repetidos em %3; ")
                          .arg(QString::number(ug), nome(mesRun), outros.join(QStringLiteral(", "))) +
                      (impedimento.isEmpty() ? QStringLiteral("efetue o acerto de %1.").arg(nome(primeiro)) : impedimento);
    }
    m_motor.observador().mensagem(
        TipoMensagem::Advertencia,
        QStringLiteral("Há números de controle do sequencial contábil repetidos entre meses do exercício!!!\n") +
            linhas.join(QLatin1Char('\n')) +
            QStringLiteral("\nClique no Botão \"Acerto Seq.Contábil\" e renumere o mês indicado; os meses seguintes "
                           "são renumerados com ele!!!"));
    return false;
}

// The total is announced before the first layout. Documento layouts are left out of it but are
// still generated: ten layouts with two of them Documento give a total of 8 and ten calls of
// geraLeiaute.
void TDmArqs_2019::geraExecucao(ExecucaoLeiaute execucao) {
    int total = 0;
    for (const auto& l : catalogo())
        if (l.execucao == execucao && l.regra != RegraNome::Documento)
            ++total;
    m_motor.observador().progTotalIniciar(total);
    for (const auto& l : catalogo())
        if (l.execucao == execucao)
            geraLeiaute(l);
}

// Reads the context as it stands, so the month must already be 0 for a planning-law run. The name
// has no time or counter: repeating a run with the same kind, entity and month names the same
// file.
QString TDmArqs_2019::nomeZip() const {
    return QStringLiteral("QUARV_") + m_ctx.tipoTexto() + QStringLiteral("_") + m_ctx.entidadeArquivo() +
           QStringLiteral("_") + m_ctx.mesArquivo() + QStringLiteral(".zip");
}

void TDmArqs_2019::encerraSeCancelado() {
    if (!m_motor.cancelado())
        return;
    // The empty name is tested because the path would otherwise be the folder itself. Folder and
    // name are joined without a separator, so `pasta` must end with one; compacta builds its path
    // the same way.
    if (m_ctx.zipar && !m_nomeZip.isEmpty())
        QFile::remove(m_ctx.pasta + m_nomeZip);
    // Caught in Gera_arquivos, which forgets the cancellation and returns false with no message.
    throw CancelamentoGeracao();
}

namespace {

// Why the archive could not be written, as the text files' failures say it.
QString motivoZip(const FalhaZip& falha) {
    // A file name in the failure means that one of the generated files could not be read; without
    // one, the problem lies with the archive itself.
    if (!falha.arquivoLido.isEmpty()) {
        const QString arquivo = QDir::toNativeSeparators(falha.arquivoLido);
        if (falha.erro == ENOENT)
            return QStringLiteral("o arquivo gerado \"%1\" não foi encontrado").arg(arquivo);
        return QStringLiteral("não foi possível ler o arquivo gerado \"%1\": %2")
            .arg(arquivo, ArquivoSaida::motivoFalha(falha.erro));
    }
    // No system error number to explain, so the compression library is named as the source.
    if (falha.erro == 0)
        return QStringLiteral("falha da biblioteca de compactação");
    return ArquivoSaida::motivoFalha(falha.erro);
}

}  // namespace

bool TDmArqs_2019::compacta(bool comAguarde) {
    // Stored before packing starts, so that encerraSeCancelado can find and remove the archive if
    // a cancellation comes meanwhile.
    m_nomeZip = nomeZip();
    m_motivoZip.clear();
    const QStringList& arquivos = m_motor.arquivosGerados();
    FalhaZip falha;
    bool ok = false;
    if (comAguarde) {
        // Lives only in this block, so the window is closed before a failure is logged and before
        // the caller shows its message.
        AguardeAberto aguarde(m_motor.observador(), QStringLiteral("Aguarde...\nCompactando arquivos"));
        ok = ZIP(arquivos, m_ctx.pasta + m_nomeZip, &falha);
    } else {
        ok = ZIP(arquivos, m_ctx.pasta + m_nomeZip, &falha);
    }
    // A failure is logged and returned, not thrown. The reason is also kept in m_motivoZip for the
    // caller's message, which therefore gives the same cause as the log.
    if (!ok) {
        m_motivoZip = motivoZip(falha);
        m_motor.Log(QStringLiteral("G.0005"), QStringLiteral("Arquivo ZIP não gravado"), QStringLiteral("E"), m_nomeZip,
                    QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\" com os %2 arquivos gerados: %3.")
                        .arg(QDir::toNativeSeparators(m_ctx.pasta + m_nomeZip))
                        .arg(arquivos.size())
                        .arg(m_motivoZip),
                    QStringLiteral("Verifique se há espaço livre e permissão de gravação na pasta de geração e se os "
                                   "arquivos gerados não foram movidos ou apagados; depois gere os arquivos novamente."),
                    0);
    }
    return ok;
}
