/*
 * Connects the layout catalogue, the database and the file engine for the 2019 exercise.
 * preparar() sets the context, from which file names are derived; geraLeiaute() then takes one
 * catalogue entry and either runs its writer or produces a file without records. Abrir() and
 * Percorrer() read query results, Gravar() changes data, and all three check for cancellation and
 * for a connection before touching the database. The engine holds the state of the current file,
 * the log and the cancellation flag.
 */
#include "generation/tdmarqs_2019.h"

#include "app/tdm.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"

#include <map>

using namespace quarv::gen;

TDmArqs_2019::TDmArqs_2019(QObject* Owner, RegrasMotor regras) : QObject(Owner), m_motor(regras) {}

TDmArqs_2019::~TDmArqs_2019() = default;

bool TDmArqs_2019::Cancelar() {
    // The flag is set before the query is stopped, so the checks that follow find the run already
    // cancelled.
    m_motor.cancelar();
    // A query that takes long is stopped where it is, not only at the next check.
    if (DM)
        DM->Conexao.cancelOperation();
    return true;
}

void TDmArqs_2019::setObserver(IGeracaoObserver* observer) {
    m_motor.setObservador(observer);
}

// Must run before any file is created, since names use the month, year and municipality code kept
// here. It only changes the engine's folder; the log and counters stay as they are.
void TDmArqs_2019::preparar(const ContextoExecucao& contexto, const QString& codMun, const QString& dtGeracao) {
    m_ctx = contexto;
    m_codMun = codMun;
    m_dtGeracao = dtGeracao;
    m_motor.setPasta(contexto.pasta);
}

QString TDmArqs_2019::Arredonda_ret_String(const quarv::db::Decimal& Valor, int Decimal) {
    // The number of places is held between 0 and 18: -1 rounds to a whole number and 25 is treated
    // as 18.
    return Valor.rounded(qBound(0, Decimal, 18)).toShortString();
}

// ---------------------------------------------------------------- files of the catalogue

QString TDmArqs_2019::nomeArquivo(const Leiaute& l) const {
    const QString codigo = QString::fromLatin1(l.codigo.data(), qsizetype(l.codigo.size()));
    // With code "DCL" and exercise 2019, Anual gives "DCL2019.txt". Fixo takes the catalogue's
    // name as it stands and ignores the code.
    switch (l.regra) {
    case RegraNome::Fixo:
        return QString::fromLatin1(l.nome.data(), qsizetype(l.nome.size()));
    case RegraNome::Mensal:
        return codigo + m_ctx.mesTexto() + m_ctx.anoCurto() + QStringLiteral(".txt");
    case RegraNome::Anual:
        return codigo + QString::number(m_ctx.exercicio) + QStringLiteral(".txt");
    case RegraNome::AnualCurto:
        return codigo + m_ctx.anoCurto() + QStringLiteral(".txt");
    case RegraNome::Documento:
        return codigo + m_codMun + m_ctx.anoCurto() + QStringLiteral(".doc");
    }
    return codigo;
}

// leiaute() returns a reference into the table behind this span, so the table must outlive the
// call; a temporary one would leave it dangling.
std::span<const Leiaute> TDmArqs_2019::catalogo() const {
    return kLeiautes2019;
}

const Leiaute& TDmArqs_2019::leiaute(ExecucaoLeiaute execucao, std::string_view codigo) const {
    // The first match wins. Document entries are passed over, so a code that only a document
    // carries ends in the exception.
    for (const auto& l : catalogo())
        if (l.execucao == execucao && l.codigo == codigo && l.regra != RegraNome::Documento)
            return l;
    throw ErroGeracao(QStringLiteral("O layout %1 não faz parte do catálogo do exercício.")
                          .arg(QString::fromLatin1(codigo.data(), qsizetype(codigo.size()))));
}

void TDmArqs_2019::Criar_Arquivo(ExecucaoLeiaute execucao, std::string_view codigo) {
    const auto& l = leiaute(execucao, codigo);
    m_motor.criar(nomeArquivo(l), l.trailer, l.tamanhoLinha, l.tamSequencia);
}

quarv::db::DataSet TDmArqs_2019::Abrir(const Consulta& consulta) {
    m_motor.verificaCancelamento();
    if (!DM)
        throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
    if (m_consultas)
        m_consultas(consulta);
    quarv::db::DataSet ds = DM->Conexao.query(consulta.sql(), consulta.params());
    // Checked again because the run may have been cancelled while the query was working; its rows
    // are then not handed to the writer.
    m_motor.verificaCancelamento();
    m_motor.observador().progParcialPartes(ds.physicalRowCount());
    return ds;
}

// Hands the rows to `sink` one by one instead of returning them as a set, for results too long to
// hold in memory.
void TDmArqs_2019::Percorrer(const Consulta& consulta, const quarv::db::RowSink& sink) {
    m_motor.verificaCancelamento();
    if (!DM)
        throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
    if (m_consultas)
        m_consultas(consulta);
    // The number of rows is not known before the last one: the file's bar
    // shows activity only.
    m_motor.observador().progParcialPartes(0);
    int desdeVerificacao = 0;
    quarv::db::RowSink comVerificacao{sink.start, [&](const std::vector<quarv::db::Value>& linha) {
                                          // Checks once per 4096 rows to keep the cost per row
                                          // low. With 10000 rows it checks at rows 4096 and 8192,
                                          // before the row reaches the sink, and once more after
                                          // the last.
                                          if (++desdeVerificacao == 4096) {
                                              desdeVerificacao = 0;
                                              m_motor.verificaCancelamento();
                                          }
                                          sink.row(linha);
                                      }};
    DM->Conexao.forEachRow(consulta.sql(), consulta.params(), comVerificacao);
    m_motor.verificaCancelamento();
}

// Runs all commands in one transaction, so they take effect together: an exception from a command
// or a cancellation leaves before the commit.
void TDmArqs_2019::Gravar(const std::vector<Consulta>& comandos) {
    if (comandos.empty())
        return;
    m_motor.verificaCancelamento();
    if (!DM)
        throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
    quarv::db::Transaction tr(DM->Conexao);
    // The commands repeat a few texts with other values: each text is
    // prepared once and run with each command's values, in the given order.
    std::map<QString, quarv::db::Statement> preparados;
    for (const Consulta& c : comandos) {
        if (m_consultas)
            m_consultas(c);
        // The SQL text is the key: commands with texts A, B, A prepare two statements and execute
        // three times.
        auto it = preparados.find(c.sql());
        if (it == preparados.end())
            it = preparados.emplace(c.sql(), tr.prepare(c.sql())).first;
        it->second.execute(c.params());
    }
    // The last check at which a cancellation still keeps the commands from being committed.
    m_motor.verificaCancelamento();
    tr.commit();
}

void TDmArqs_2019::geraLeiaute(const Leiaute& l) {
    switch (l.situacao) {
    case SituacaoLeiaute::Escrito:
        // Nothing is created or closed around this call; the file is left to the writer.
        l.escritor(*this);
        break;
    case SituacaoLeiaute::SemRegistros:
        // A month without records still delivers its file, holding just the trailer when the
        // layout has one.
        m_motor.criar(nomeArquivo(l), l.trailer, l.tamanhoLinha, l.tamSequencia);
        m_motor.fechar();
        break;
    case SituacaoLeiaute::Pendente:
        leiautePendente(l);
        break;
    }
}

// A layout this version does not generate: its file holds only the trailer
// and the run is an error run, so that no incomplete delivery is packed or
// reported as a success.
void TDmArqs_2019::leiautePendente(const Leiaute& l) {
    const QString codigo = QString::fromLatin1(l.codigo.data(), qsizetype(l.codigo.size()));
    m_motor.criar(nomeArquivo(l), l.trailer, l.tamanhoLinha, l.tamSequencia);
    // Logged between criar() and fechar(), because LogLinha() records the engine's current file
    // and line, and both texts take the file name from arquivo().
    m_motor.LogLinha(QStringLiteral("G.0001"), QStringLiteral("Layout ainda não gerado"), QStringLiteral("E"),
                     QStringLiteral("O layout %1 ainda não é gerado por esta versão do módulo: o arquivo \"%2\" "
                                    "contém somente o registro final, sem as informações do mês.")
                         .arg(codigo, m_motor.arquivo()),
                     QStringLiteral("Não envie esta remessa ao TCM: o arquivo \"%1\" precisa ser gerado por uma "
                                    "versão do módulo que contenha o layout %2.")
                         .arg(m_motor.arquivo(), codigo));
    m_motor.fechar();
}

