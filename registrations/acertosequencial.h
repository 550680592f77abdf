#pragma once
// The court sequence of the accounting entries (CONDIA_TCE.SEQ_SAGRES) of one
// entity and one month. Every line of one entry (same unit type, date, entry
// kind, event and key) shares one number; the entries of the month are
// numbered in the order unit type, entry kind, date, event, key, continuing
// from the highest number the entity's earlier months of the exercise hold.
// The whole month is renumbered in one transaction: a failure leaves every
// number as it was.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace quarv::db {
class Connection;
}

namespace quarv::registros {

// The unit type of an entity, as the court groups the diary: "03" for a
// FUNDEB or FUNDEF fund (by name), else by TABEMPRESA.TIPO; empty for a type
// without one.
QString tipoUnidade(const QString& nome, int tipo, bool tipoNulo = false);

// The same as an SQL expression over TABEMPRESA aliased `alias`.
QString tipoUnidadeSql(const QString& alias);

struct ResultadoAcerto {
    int inicial = 0;      // the number before the month's first entry
    int lancamentos = 0;  // entries numbered (0: nothing to number)
};

class AcertoSequencial {
public:
    // `exercicio`: the open exercise (CADCLI.MEXER).
    AcertoSequencial(db::Connection& conexao, int exercicio);

    // The locks of the entity's TABEMPRESA row against the month: the
    // message that stops the renumbering, or nothing when it may run.
    std::optional<QString> verificarTravas(int ug, int mes);

    // The highest number of the entity's months before `mes` in the
    // exercise (0 for January and when they hold none).
    int numeroInicial(int ug, int mes);

    // Renumbers the month. `progresso` (optional) is called after each entry
    // with the entries done and their total. Database errors propagate after
    // the roll-back; an entity without entries to number (none in the month,
    // or a type left out) gives lancamentos 0 and changes nothing.
    ResultadoAcerto executar(int ug, int mes, const std::function<void(int feitos, int total)>& progresso = {});

    static const QString MsgSemTrava;      // "Diário Razão não lançado para a Entidade"
    static const QString MsgTravaAntes;    // "Diário Razão não Lançado para o Mês"
    static const QString MsgDiarioTravado; // "... travado até " + date

private:
    QDate inicioMes(int mes) const { return QDate(m_exercicio, mes, 1); }
    db::Connection& m_conexao;
    int m_exercicio;
};

}  // namespace quarv::registros
