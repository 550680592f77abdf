#include "registrations/acertosequencial.h"

#include "app/travasdiario.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "registrations/formatos.h"

#include <algorithm>
#include <vector>

namespace quarv::registros {

using db::val;

namespace {

struct TipoParaUnidade {
    int tipo;
    const char* unidade;
};
// TABEMPRESA.TIPO to the court's unit type; 3, 10 and 11 have none.
constexpr TipoParaUnidade kTipos[] = {{1, "01"},  {2, "02"},  {4, "04"},  {5, "05"},  {6, "06"},
                                      {7, "07"},  {9, "08"},  {8, "09"},  {12, "10"}, {13, "11"},
                                      {14, "12"}, {15, "13"}, {16, "14"}};

// The entity types whose diary is never renumbered.
const char* const kTiposFora = "3, 10, 11";
constexpr int kListaTiposFora[] = {3, 10, 11};

}  // namespace

const QString AcertoSequencial::MsgSemTrava = QStringLiteral("Diário Razão não lançado para a Entidade");
const QString AcertoSequencial::MsgTravaAntes = QStringLiteral("Diário Razão não Lançado para o Mês");
const QString AcertoSequencial::MsgDiarioTravado =
    QStringLiteral("Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até ");

QString tipoUnidade(const QString& nome, int tipo, bool tipoNulo)
{
    if (nome.contains(QLatin1String("FUNDEB"), Qt::CaseInsensitive) ||
        nome.contains(QLatin1String("FUNDEF"), Qt::CaseInsensitive))
        return QStringLiteral("03");
    if (tipoNulo)
        return {};
    for (const TipoParaUnidade& t : kTipos)
        if (t.tipo == tipo)
            return QString::fromLatin1(t.unidade);
    return {};
}

AcertoSequencial::AcertoSequencial(db::Connection& conexao, int exercicio) : m_conexao(conexao), m_exercicio(exercicio)
{
}

QString AcertoSequencial::nomeMes(int mes)
{
    return listaMeses().value(mes - 1);
}

std::optional<QString> AcertoSequencial::travas(const QDate& trava, const QDate& travaDiario, int mes)
{
    // The database holds one exercise: only the months are compared.
    if (!trava.isValid())
        return MsgSemTrava;
    if (trava.month() < mes)
        return MsgTravaAntes;
    if (travaDiario.isValid() && travaDiario.month() > mes)
        return MsgDiarioTravado + travaDiario.toString(QStringLiteral("dd/MM/yyyy"));
    return std::nullopt;
}

QString AcertoSequencial::recusaMesPosterior(int mes, int posterior, const QDate& trava, const QDate& travaDiario)
{
    const auto impedimento = impedimentoAcerto({trava, travaDiario}, posterior, nomeMes(posterior));
    const QString porque = impedimento ? impedimento->porque : QString();
    const QString antes = impedimento ? impedimento->antes : QString();
    return QStringLiteral("Não é possível renumerar %1: os novos números de controle de %1 alcançam os de %2, que "
                          "teria de ser renumerado junto, e %3.\nPrimeiro %4; depois efetue novamente o acerto de "
                          "%1.\nNenhum número foi alterado.")
        .arg(nomeMes(mes), nomeMes(posterior), porque, antes);
}

std::optional<QString> AcertoSequencial::verificarTravas(int ug, int mes)
{
    db::DataSet ds = m_conexao.query(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"),
                                     {val(ug)});
    return travas(ds.isEmpty() ? QDate() : ds[u"TRAVA"].asDate(), ds.isEmpty() ? QDate() : ds[u"TRAVADIARIO"].asDate(),
                  mes);
}

int AcertoSequencial::numeroInicial(int ug, int mes)
{
    if (mes <= 1)
        return 0;
    // Every earlier month of the exercise: a month without entries does not
    // restart the numbering.
    db::DataSet ds = m_conexao.query(
        QStringLiteral("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND DATAE >= ? AND DATAE < ?"),
        {val(ug), val(QDate(m_exercicio, 1, 1)), val(inicioMes(mes))});
    return int(ds.field(0).asInteger(0));
}

namespace {

// The entries of the month that begins on `i` numbered one by one after
// `inicio` (one prepared
// update per entry, in the order of the month), the progress advanced per
// entry from `feitos`; returns the new count of entries done.
int numerarUmAUm(db::Transaction& tr, int ug, const QDate& i, int inicio, int feitos, int total,
                 const std::function<void(int, int)>& progresso)
{
    db::DataSet g = tr.query(
        QStringLiteral("SELECT C.DATAE, IIF(C.IE = 0, 1, C.IE) AS IE, COALESCE(C.EVENTO, 'NC') AS EVENTO, "
                       "COALESCE(C.CHAVE, 'NC') AS CHAVE FROM CONDIA_TCE C INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                       "C.UG WHERE C.UG = ? AND C.DATAE BETWEEN ? AND ? AND E.TIPO NOT IN (") +
            QLatin1String(kTiposFora) + QStringLiteral(") GROUP BY 1, 2, 3, 4 ORDER BY 2, 1, 3, 4"),
        {val(ug), val(i), val(i.addMonths(1).addDays(-1))});
    // A NULL entry kind forms an entry of its own and is matched as such.
    db::Statement atualiza = tr.prepare(
        QStringLiteral("UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = ? WHERE C.UG = ? AND C.DATAE = ? AND "
                       "COALESCE(C.CHAVE, 'NC') = ? AND COALESCE(C.EVENTO, 'NC') = ? AND "
                       "IIF(C.IE = 0, 1, C.IE) IS NOT DISTINCT FROM ?"));
    int n = inicio;
    const int iData = g.fieldIndex("DATAE"), iIe = g.fieldIndex("IE"), iEvento = g.fieldIndex("EVENTO"),
              iChave = g.fieldIndex("CHAVE");
    for (g.first(); !g.eof(); g.next()) {
        atualiza.execute({val(++n), val(ug), g.value(iData), g.value(iChave), g.value(iEvento), g.value(iIe)});
        ++feitos;
        if (progresso)
            progresso(feitos, total);
    }
    return feitos;
}

}  // namespace

ResultadoAcerto AcertoSequencial::executar(int ug, int mes, const std::function<void(int, int)>& progresso)
{
    ResultadoAcerto r;
    const QDate inicio = inicioMes(mes);
    db::Transaction tr(m_conexao);

    // The start number inside the same transaction as the updates.
    if (mes > 1) {
        db::DataSet ds = tr.query(
            QStringLiteral("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND DATAE >= ? AND DATAE < ?"),
            {val(ug), val(QDate(m_exercicio, 1, 1)), val(inicio)});
        r.inicial = int(ds.field(0).asInteger(0));
    }

    // The numbers a month holds (none when all its lines wait for theirs).
    struct Faixa {
        std::optional<std::int64_t> menor, maior;
    };
    db::Statement faixaDoMes = tr.prepare(QStringLiteral(
        "SELECT MIN(SEQ_SAGRES), MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND DATAE BETWEEN ? AND ?"));
    const auto faixa = [&](int m) {
        const QDate i = inicioMes(m);
        const db::DataSet ds = faixaDoMes.query({val(ug), val(i), val(i.addMonths(1).addDays(-1))});
        Faixa f;
        if (ds.physicalRowCount() > 0 && !db::isNull(ds.physicalRow(0)[0]))
            f = {db::valueToText(ds.physicalRow(0)[0]).toLongLong(), db::valueToText(ds.physicalRow(0)[1]).toLongLong()};
        return f;
    };

    // A month's numbers given in the engine: each line takes the start number
    // plus the rank of its entry (date, normalised entry kind (0 as 1), event
    // and key (NULL as "NC")) in the order of entry kind, date, event and key
    // (the unit type of the entity's TABEMPRESA row, which the order begins
    // with, is one for all its lines; lines of one entry are peers and share
    // the number), and is found again by its record key. Only the lines whose
    // number changes are written: a month already in order costs its reading
    // alone. Returns the month's entries (0: nothing to number).
    db::Statement numera = tr.prepare(
        QStringLiteral("MERGE INTO CONDIA_TCE T USING (SELECT C.RDB$DB_KEY AS LINHA, CAST(? AS INTEGER) + DENSE_RANK() "
                       "OVER (ORDER BY IIF(C.IE = 0, 1, C.IE), C.DATAE, COALESCE(C.EVENTO, 'NC'), "
                       "COALESCE(C.CHAVE, 'NC')) AS NUMERO FROM CONDIA_TCE C INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                       "C.UG WHERE C.UG = ? AND C.DATAE BETWEEN ? AND ? AND E.TIPO NOT IN (") +
        QLatin1String(kTiposFora) +
        QStringLiteral(")) S ON T.RDB$DB_KEY = S.LINHA WHEN MATCHED AND T.SEQ_SAGRES IS DISTINCT FROM S.NUMERO THEN "
                       "UPDATE SET T.SEQ_SAGRES = S.NUMERO"));
    db::DataSet travasDs =
        tr.query(QStringLiteral("SELECT TRAVA, TRAVADIARIO, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {val(ug)});
    const QDate trava = travasDs.isEmpty() ? QDate() : travasDs[u"TRAVA"].asDate();
    const QDate travaDiario = travasDs.isEmpty() ? QDate() : travasDs[u"TRAVADIARIO"].asDate();
    // The entity's lines are numbered at all (an entity of a type left out, or
    // without type, has none to number).
    const bool numeravel = !travasDs.isEmpty() && !db::isNull(travasDs.physicalRow(0)[2]) &&
                           std::ranges::find(kListaTiposFora, int(travasDs[u"TIPO"].asInteger(0))) ==
                               std::end(kListaTiposFora);

    int total = 0, feitos = 0;
    const auto numerar = [&](int m, int n) {
        const QDate i = inicioMes(m);
        try {
            numera.execute({val(n), val(ug), val(i), val(i.addMonths(1).addDays(-1))});
        } catch (const db::DbError&) {
            // The engine refused a line (a trigger, a constraint) and undid the
            // statement: the month is numbered again entry by entry, so that
            // the progress stops at the entry refused and its error is the one
            // reported.
            const int antes = feitos;
            feitos = numerarUmAUm(tr, ug, i, n, feitos, total, progresso);
            total += feitos - antes;
            return feitos - antes;
        }
        // The month's highest number is now its last entry's.
        const int entradas = numeravel ? int(faixa(m).maior.value_or(n) - n) : 0;
        total += entradas;
        feitos += entradas;
        if (progresso && entradas > 0)
            progresso(feitos, total);
        return entradas;
    };

    r.lancamentos = numerar(mes, r.inicial);
    if (r.lancamentos == 0)
        return r;
    int n = r.inicial + r.lancamentos;

    // The later months, in order: one that holds a number not above the
    // highest number so far would repeat it (or break the order) and is
    // renumbered after it; one above it keeps its numbers.
    for (int m = mes + 1; m <= 12; ++m) {
        const Faixa f = faixa(m);
        if (!f.menor)
            continue;
        if (*f.menor > n) {
            n = int(std::max<std::int64_t>(n, *f.maior));
            continue;
        }
        if (travas(trava, travaDiario, m)) {
            tr.rollback();
            ResultadoAcerto recusado;
            recusado.inicial = r.inicial;
            recusado.mesRecusado = m;
            recusado.recusa = recusaMesPosterior(mes, m, trava, travaDiario);
            return recusado;
        }
        const int k = numerar(m, n);
        n += k;
        r.lancamentosPosteriores += k;
        r.mesesPosteriores.push_back(m);
    }
    tr.commit();
    return r;
}

}  // namespace quarv::registros
