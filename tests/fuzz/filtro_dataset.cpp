// Client-side filter expressions of the in-memory datasets, as windows and
// writers set them (some from what the user typed). The input is the filter
// text itself, or (first byte odd) a filter put together from its grammar so
// that deep expressions are reached. Checked beyond "no crash":
//   - a filter is parsed or refused with DbError, nothing else;
//   - the rows the dataset shows (through its key index when the filter has
//     equalities) are exactly the rows a plain scan selects, before and after
//     another filter reused the index;
//   - "NOT (f)" shows exactly the rows where f is false (neither true nor NULL).

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/filter.h"
#include "tests/fuzz/comum.h"

#include <QDate>

using namespace quarv::db;
using quarv::fuzz::Leitor;

namespace {

DataSet tabela()
{
    DataSet ds;
    ds.addField("ID", FieldType::Integer);
    ds.addField("EMPRESA", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 30);
    ds.addField("VALOR", FieldType::Decimal, 0, 2);
    ds.addField("REAL", FieldType::Double);
    ds.addField("DATA", FieldType::Date);
    ds.createDataSet();
    const QString nomes[] = {QStringLiteral("D'ÁVILA  "), QStringLiteral("SOUZA"), QString(), QStringLiteral("   "),
                             QStringLiteral("souza"), QStringLiteral("AÇÃO")};
    for (int i = 0; i < 40; ++i) {
        ds.append();
        ds.fieldByName("ID").setValue(std::int64_t(i));
        ds.fieldByName("EMPRESA").setValue(i % 11 == 0 ? Value(Null{}) : Value(std::int64_t(1 + i % 3)));
        ds.fieldByName("NOME").setValue(i % 13 == 0 ? Value(Null{}) : Value(nomes[i % 6]));
        ds.fieldByName("VALOR").setValue(i % 17 == 0 ? Value(Null{}) : Value(Decimal((i % 9 - 4) * 625, 2)));
        ds.fieldByName("REAL").setValue(i % 7 == 0 ? Value(Null{}) : Value(double(i % 5) / 4 - 0.5));
        ds.fieldByName("DATA").setValue(i % 5 == 0 ? Value(Null{}) : Value(QDate(2019, 1, 28).addDays(i % 6)));
        ds.post();
    }
    return ds;
}

// A filter from the grammar the datasets take.
QString expressao(Leitor& l, int profundidade)
{
    static const char* const kCampos[] = {"ID", "EMPRESA", "NOME", "nome", "VALOR", "REAL", "DATA", "X"};
    static const char* const kOperadores[] = {"=", "<>", "<", ">", "<=", ">=", "=="};
    static const char* const kLiterais[] = {"1",        "'1'",     "2",      "-1,25", "'-1,25'",     "0",
                                            "0.25",     "'SOUZA'", "'souza'", "''",   "'D''ÁVILA'", "'   '",
                                            "'AÇÃO'",   "'30/01/2019'", "'2019-01-30'", "'x'", "NULL", "1e3",
                                            "99999999999999999999", "'"};
    const int escolha = profundidade > 6 ? l.ate(3) : l.ate(9);
    switch (escolha) {
    case 0:
    case 1:
        return QLatin1String(kCampos[l.ate(8)]) + QLatin1Char(' ') + QLatin1String(kOperadores[l.ate(7)]) +
               QLatin1Char(' ') + QString::fromUtf8(kLiterais[l.ate(20)]);
    case 2:
        return QLatin1String(kCampos[l.ate(8)]) + (l.ate(2) ? QStringLiteral(" IS NULL") : QStringLiteral(" is not null"));
    case 3:
    case 4:
        return expressao(l, profundidade + 1) + QStringLiteral(" AND ") + expressao(l, profundidade + 1);
    case 5:
    case 6:
        return expressao(l, profundidade + 1) + QStringLiteral(" or ") + expressao(l, profundidade + 1);
    case 7:
        return QStringLiteral("NOT ") + expressao(l, profundidade + 1);
    default:
        return QLatin1Char('(') + expressao(l, profundidade + 1) + QLatin1Char(')');
    }
}

std::vector<std::int64_t> visiveis(DataSet& ds)
{
    std::vector<std::int64_t> out;
    for (ds.first(); !ds.eof(); ds.next())
        out.push_back(std::get<std::int64_t>(ds.value(0)));
    return out;
}

std::vector<std::int64_t> varridas(const DataSet& ds, const FilterExpr& e)
{
    std::vector<std::int64_t> out;
    for (int r = 0; r < ds.physicalRowCount(); ++r)
        if (e.matches(ds.physicalRow(r)))
            out.push_back(std::get<std::int64_t>(ds.physicalRow(r)[0]));
    return out;
}

QString lista(const std::vector<std::int64_t>& v)
{
    QStringList s;
    for (auto i : v)
        s << QString::number(i);
    return s.join(QLatin1Char(','));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    static DataSet ds = tabela();
    Leitor l(dados, tamanho);
    const bool gramatica = l.byte() & 1;
    const QString filtro = gramatica ? expressao(l, 0) : QString::fromUtf8(l.tudo());

    std::optional<FilterExpr> e;
    try {
        e.emplace(FilterExpr::parse(filtro, ds));
    } catch (const DbError&) {
        // The dataset refuses it the same way (a blank filter is no filter).
        if (filtro.trimmed().isEmpty())
            return 0;
        try {
            ds.setFilter(filtro);
            ds.setFiltered(true);
            QUARV_FUZZ_EXIGE(false, QStringLiteral("setFilter aceitou: ") + filtro);
        } catch (const DbError&) {
        }
        ds.setFilter(QString());
        ds.setFiltered(false);
        return 0;
    }
    const auto esperadas = varridas(ds, *e);
    ds.setFilter(filtro);
    ds.setFiltered(true);
    QUARV_FUZZ_EXIGE(visiveis(ds) == esperadas, filtro + " -> " + lista(visiveis(ds)) + " em vez de " + lista(esperadas));
    ds.setFilter(QStringLiteral("EMPRESA = 2"));
    ds.setFilter(filtro);
    QUARV_FUZZ_EXIGE(visiveis(ds) == esperadas, filtro + " (índice reaproveitado)");

    // The complement: rows where the filter is false, not unknown.
    const QString negado = QStringLiteral("NOT (") + filtro + QLatin1Char(')');
    try {
        const FilterExpr n = FilterExpr::parse(negado, ds);
        const FilterExpr nn = FilterExpr::parse(QStringLiteral("NOT (") + negado + QLatin1Char(')'), ds);
        for (int r = 0; r < ds.physicalRowCount(); ++r) {
            const auto& linha = ds.physicalRow(r);
            QUARV_FUZZ_EXIGE(!(e->matches(linha) && n.matches(linha)), negado);
            QUARV_FUZZ_EXIGE(nn.matches(linha) == e->matches(linha), negado);
        }
        ds.setFilter(negado);
        QUARV_FUZZ_EXIGE(visiveis(ds) == varridas(ds, n), negado);
    } catch (const DbError&) {
        // Only the depth limit may refuse the negation of a valid filter: the
        // filter then has nearly that many parentheses and NOTs.
        const auto niveis = filtro.count(QLatin1Char('(')) + filtro.count(QLatin1String("NOT"), Qt::CaseInsensitive);
        QUARV_FUZZ_EXIGE(niveis + 4 >= kMaxFilterDepth, negado);
    }
    ds.setFilter(QString());
    ds.setFiltered(false);
    return 0;
}
