#pragma once
// The court sequence of the accounting entries (CONDIA_TCE.SEQ_SAGRES) of one
// entity and one month. Every line of one entry (same unit type, date, entry
// kind, event and key) shares one number; the entries of the month are
// numbered in the order unit type, entry kind, date, event, key, continuing
// from the highest number the entity's earlier months of the exercise hold.
// A control number belongs to one entry of the exercise: when the month's new
// numbers reach the numbers of a later month (a late entry, a month numbered
// out of turn), that month is renumbered after it, and so on to December;
// later months whose numbers lie above stay as they are. The month and the
// later months are renumbered in one transaction: a failure, or a later month
// that its locks keep from renumbering, leaves every number as it was.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quarv::db {
class Connection;
}

namespace quarv::registros {

// The unit type of an entity, as the court groups the diary: "03" for a
// FUNDEB or FUNDEF fund (by name), else by TABEMPRESA.TIPO; empty for a type
// without one.
QString tipoUnidade(const QString& nome, int tipo, bool tipoNulo = false);

struct ResultadoAcerto {
    int inicial = 0;      // the number before the month's first entry
    int lancamentos = 0;  // entries of the month numbered (0: nothing to number)
    // The later months renumbered with it, in order, and their entries.
    std::vector<int> mesesPosteriores;
    int lancamentosPosteriores = 0;
    // A later month that had to be renumbered and whose locks refuse it
    // (recusaMesPosterior): nothing changed.
    std::optional<QString> recusa;
    int mesRecusado = 0;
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

    // Renumbers the month, and the later months its new numbers reach.
    // `progresso` (optional) is called after each entry with the entries done
    // and their total (the month's and the later months'). Database errors
    // propagate after the roll-back; an entity without entries to number
    // (none in the month, or a type left out) gives lancamentos 0 and changes
    // nothing; a locked later month gives `recusa` and changes nothing. The
    // locks of the month itself are the caller's (verificarTravas).
    ResultadoAcerto executar(int ug, int mes, const std::function<void(int feitos, int total)>& progresso = {});

    static const QString MsgSemTrava;      // "Diário Razão não lançado para a Entidade"
    static const QString MsgTravaAntes;    // "Diário Razão não Lançado para o Mês"
    static const QString MsgDiarioTravado; // "... travado até " + date

    // The refusal when the new numbers of `mes` reach the later month
    // `posterior`, which its locks keep from being renumbered: which month
    // blocks, why, and what to do before renumbering `mes` again.
    static QString recusaMesPosterior(int mes, int posterior, const QDate& trava, const QDate& travaDiario);

    // "06 - JUNHO".
    static QString nomeMes(int mes);

private:
    static std::optional<QString> travas(const QDate& trava, const QDate& travaDiario, int mes);
    QDate inicioMes(int mes) const { return QDate(m_exercicio, mes, 1); }
    db::Connection& m_conexao;
    int m_exercicio;
};

}  // namespace quarv::registros
