#pragma once
// What one generation run is about, parsed and checked once where it enters
// (the generation window, the headless driver) and handed typed to the run
// control and the writers.

#include <QDate>
#include <QString>
#include <vector>

namespace quarv::gen {

enum class TipoExecucao { Loa, Mensal, Folha, Balanco };

struct ContextoExecucao {
    TipoExecucao tipo = TipoExecucao::Mensal;
    std::vector<int> entidades;  // the run's entity codes, in the order given
    int mes = 0;                 // 1 to 12; 0 for the planning-law run
    int exercicio = 0;           // the open exercise (from the client record)
    QString pasta;               // output folder, ending with "/"
    bool zipar = false;
    QString mesRecebido;         // the month as the window or the caller gave it ("12 - DEZEMBRO")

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
    // The month in the archive name: "00" for the planning-law run, the month
    // as received for the balance run, the two-digit month otherwise.
    QString mesArquivo() const;

    // The month of the exercise and the whole exercise (invalid dates when
    // the month or the exercise is missing).
    QDate inicioMes() const;
    QDate fimMes() const;
    QDate inicioExercicio() const { return QDate(exercicio, 1, 1); }
    QDate fimExercicio() const { return QDate(exercicio, 12, 31); }
};

// The result of reading the window's texts: the context, or the message that
// says what is wrong.
struct LeituraContexto {
    ContextoExecucao contexto;
    QString erro;  // empty when the texts are valid
    bool ok() const { return erro.isEmpty(); }
};

// Tipo "LOA", "MENSAL", "FOLHA" ("BALANÇO" is read as Balanco); UG one entity
// code or codes separated by commas (at most four digits each); Caminho an
// existing folder; Mes the month item ("05 - MAIO") or "05", required except
// for the planning-law run. The exercise stays 0: the run control takes it
// from the database.
LeituraContexto lerContexto(const QString& Tipo, const QString& UG, const QString& Caminho, const QString& Mes,
                            bool zipar);

}  // namespace quarv::gen
