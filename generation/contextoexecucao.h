#pragma once
// What one generation run is about, built typed where the run enters (the
// generation window from its controls, quarv-gerar from its arguments),
// checked once by validar() and handed to the run control and the writers.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace quarv::gen {

enum class TipoExecucao { Loa, Mensal, Folha, Balanco };

// Where the run was asked for, for the one thing that differs: the balance
// run takes no month of its own, and its archive is named by the window's
// month item as it stands ("12 - DEZEMBRO", nothing while none is chosen, the
// box being disabled for the balance) or, from the command line, by the
// month given, which is then required like any other value.
enum class OrigemExecucao { LinhaDeComando, Janela };

struct ContextoExecucao {
    TipoExecucao tipo = TipoExecucao::Mensal;
    std::vector<int> entidades;  // the run's entity codes, in the order given
    int mes = 0;                 // 1 to 12; 0 for the planning-law run or none chosen
    int exercicio = 0;           // the open exercise (from the client record)
    QString pasta;               // output folder, ending with "/"
    bool zipar = false;
    // Every entity the generation offers (entidadesDaGeracao), the balance's
    // consolidated run. The run control reads them from the database when
    // the caller left `entidades` empty.
    bool consolidado = false;
    // Developer mode (see modoDesenvolvimento): a run with errors is archived
    // too where the exercise's rules say so.
    bool desenvolvimento = false;
    OrigemExecucao origem = OrigemExecucao::LinhaDeComando;

    // "LOA", "MENSAL", "FOLHA", "BALANÇO".
    QString tipoTexto() const;
    // "05"; "00" for the planning-law run.
    QString mesTexto() const;
    // The exercise's last two digits ("19").
    QString anoCurto() const;
    // "1" or "1, 2" (messages and archive names).
    QString entidadesTexto() const;
    // The entity in the archive name: its code, or "CONSOLIDADO" for a run of
    // several entities.
    QString entidadeArquivo() const;
    // The month in the archive name: "00" for the planning-law run, for the
    // balance run the window's month item or the month given (see
    // OrigemExecucao), the two-digit month otherwise.
    QString mesArquivo() const;

    // The month of the exercise and the whole exercise (invalid dates when
    // the month or the exercise is missing).
    QDate inicioMes() const;
    QDate fimMes() const;
    QDate inicioExercicio() const { return QDate(exercicio, 1, 1); }
    QDate fimExercicio() const { return QDate(exercicio, 12, 31); }
};

// What a context lacks or holds wrong, in the order validar() looks.
enum class ProblemaContexto {
    Nenhum,
    SemMes,                   // a monthly or payroll run (a balance from the command line) without month
    MesInvalido,              // a month outside 1 to 12
    SemEntidade,              // no entity and not the consolidated run
    EntidadeInvalida,         // a code outside 0 to 9999 (entity codes have four digits)
    ConsolidadoForaDoBalanco, // the consolidated run of another run than the balance
    SemPasta,                 // no output folder
    PastaInexistente,         // the output folder is not an existing folder
    PastaSemGravacao          // the output folder exists but a file cannot be created in it
};

// The one check of a run's values, made where the run enters and again by
// the run control before it touches the database.
ProblemaContexto validar(const ContextoExecucao& contexto);

// Whether a file can be created in the folder (tried, then removed).
bool pastaGravavel(const QString& pasta);

// The problem as the generation window says it ("Informe o \"Mês de
// Referência\"!!!"); empty for Nenhum.
QString mensagemDoProblema(ProblemaContexto problema, const ContextoExecucao& contexto);

// The window's month item: "05 - MAIO" for 5; empty outside 1 to 12.
QString itemDoMes(int mes);

// Developer mode: the program's first argument holds "design".
bool modoDesenvolvimento(const QStringList& argumentosDoPrograma);

}  // namespace quarv::gen
