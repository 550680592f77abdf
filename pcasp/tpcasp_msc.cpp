// Balance-matrix natures, the ordinary fund source, the carry-over account of
// payables and the auxiliary files of the reference database.

#include "pcasp/tabelaspcasp.h"
#include "pcasp/textosql.h"
#include "pcasp/tpcasp.h"
#include "platform/db/dataset.h"

using quarv::db::val;

namespace {

// The parts of a nature code, in the order in which TABCATEC keeps them as separate columns.
struct PartesNatureza {
    QString c, g, m, e, d;
};

// Cuts by position once the dots are gone: 3.3.90.94.01 gives 3, 3, 90, 94 and 01. A shorter code
// leaves its last parts empty, so 339094 has an empty d.
PartesNatureza partes(const QString& n)
{
    QString s = n;
    s.remove(QLatin1Char('.'));
    return {s.mid(0, 1), s.mid(1, 1), s.mid(2, 2), s.mid(4, 2), s.mid(6, 2)};
}

// GO posts these natures under another group in the national list.
struct RemapeamentoGO {
    const char* cgme;
    const char* grupo;
};
// The key is category, group, modality and element together; grupo replaces the group alone, so
// 339094 is looked up as 319094.
constexpr RemapeamentoGO kRemapeamentoGO[] = {
    {"339094", "1"},
    {"339001", "1"},
    {"339003", "1"},
    {"319034", "3"},
};

}  // namespace

// Fills the list that both nature methods search. The flag, not the list, tells whether the read
// was done, so a year without rows is not queried again. It is set last: if getData throws, the
// next call tries again.
void TPCASP::carregarNaturezasMSC()
{
    if (_CdsNMSCAberto)
        return;
    quarv::db::DataSet ds = FDataAccess->getData(
        QStringLiteral("SELECT CATEGORIA AS C, GRUPO AS G, MODALIDADE AS M, ELEMENTO AS E, DESDOBRO AS D, TIPO "
                       "FROM TABCATEC WHERE UF = 'ZZ' AND ANO = ?"),
        {val(FExercicio)});
    std::vector<NaturezaMSC> naturezas;
    for (ds.first(); !ds.eof(); ds.next())
        naturezas.push_back({ds.field(0).asString(), ds.field(1).asString(), ds.field(2).asString(),
                             ds.field(3).asString(), ds.field(4).asString(), ds.field(5).asString()});
    _CdsNMSC = std::move(naturezas);
    _CdsNMSCAberto = true;
}

// Looks for a row equal in all five parts. With Analitica a row of type A is required; otherwise S
// or A will do.
bool TPCASP::ValidaNaturezaMSC(const QString& N, bool Analitica)
{
    carregarNaturezasMSC();
    if (_CdsNMSC.empty())
        return false;
    const PartesNatureza p = partes(N);
    auto existe = [&](const char* tipo) {
        for (const NaturezaMSC& n : _CdsNMSC)
            if (n.c == p.c && n.g == p.g && n.m == p.m && n.e == p.e && n.d == p.d && n.tipo == QLatin1String(tipo))
                return true;
        return false;
    };
    if (Analitica)
        return existe("A");
    return existe("S") || existe("A");
}

// Builds a condition on TABCATEC.CATEC, with a blank at each end for joining into a larger text;
// it is empty when the year has no rows. If 3, 3, 90, 94 has no row but 3, 3, 90 has one, the
// result is LIKE '3390%'.
QString TPCASP::FiltroNaturezaMSC(const QString& N)
{
    carregarNaturezasMSC();
    if (_CdsNMSC.empty())
        return QString();
    PartesNatureza p = partes(N);
    if (FEstado == QLatin1String("GO")) {
        // Taken before the loop changes p.g, so one replacement cannot set off another.
        const QString cgme = p.c + p.g + p.m + p.e;
        for (const RemapeamentoGO& r : kRemapeamentoGO)
            if (cgme == QLatin1String(r.cgme))
                p.g = QLatin1String(r.grupo);
    }
    // The nearest national nature: element, then modality, group, category.
    auto existe = [&](int nivel) {
        for (const NaturezaMSC& n : _CdsNMSC)
            if (n.c == p.c && (nivel < 2 || n.g == p.g) && (nivel < 3 || n.m == p.m) && (nivel < 4 || n.e == p.e))
                return true;
        return false;
    };
    auto predicado = [](const QString& prefixo) {
        return QStringLiteral(" TABCATEC.CATEC LIKE ") + pcasp::QuotedStr(prefixo + u'%') + u' ';
    };
    if (existe(4))
        return predicado(p.c + p.g + p.m + p.e);
    if (existe(3))
        return predicado(p.c + p.g + p.m);
    if (existe(2))
        return predicado(p.c + p.g);
    if (existe(1))
        return predicado(p.c);
    // Category 7 without a row of its own falls back on the row 9.9.99.99.99, if that one was
    // loaded.
    if (p.c == QLatin1String("7")) {
        for (const NaturezaMSC& n : _CdsNMSC)
            if (n.c == QLatin1String("9") && n.g == QLatin1String("9") && n.m == QLatin1String("99") &&
                n.e == QLatin1String("99") && n.d == QLatin1String("99"))
                return QStringLiteral(" TABCATEC.CATEC LIKE '99999999%' ");
    }
    return QStringLiteral(" TABCATEC.CATEC LIKE '-1%' ");
}

// A table name cannot be a bound parameter, so it is put into the text at each {T}, after
// ExigirNomeSql has run on it. FUF is the position in the per-state table.
QString TPCASP::GetFonteOrdinario(const QString& Tabela) const
{
    pcasp::ExigirNomeSql(Tabela);
    QString s = QString::fromLatin1(pcasp::TPCASPFonteOrdinario.at(std::size_t(FUF)));
    return s.replace(QLatin1String("{T}"), Tabela);
}

// Reads the previous year's plan. The first row whose account equals Balco decides: a credit row
// gives an empty result, a debit row leads to the account of the row after it.
QString TPCASP::GetPlanoRP_Virada(const QString& Balco)
{
    quarv::db::DataSet ds = FDataAccess->getData(
        QStringLiteral("SELECT GRUPO, CONTA, D_C FROM GRUPO WHERE EVENTO = '8.13-22' AND CONTA LIKE '2%' "
                       "AND ANO = ? AND UF = ? ORDER BY GRUPO, D_C DESC"),
        {val(QString::number(ano() - 1)), val(F_UF_PLANO)});
    for (int i = 0; i < ds.physicalRowCount(); ++i) {
        // Record numbers start at 1 and i at 0: i + 1 is this row, i + 2 the next one.
        ds.setRecordNo(i + 1);
        if (ds.fieldByName("CONTA").asString() != Balco)
            continue;
        if (ds.fieldByName("D_C").asString() != QLatin1String("D"))
            return QString();
        // The credit account of the same event pair follows the debit row
        // (debit first within a pair); a debit row without one in its pair,
        // the last row included, has no counterpart.
        const QString grupo = ds.fieldByName("GRUPO").asString();
        if (i + 1 >= ds.physicalRowCount())
            return QString();
        ds.setRecordNo(i + 2);
        if (ds.fieldByName("GRUPO").asString() != grupo)
            return QString();
        return ds.fieldByName("CONTA").asString();
    }
    return QString();
}

// An invalid QVariant stands for both a missing row and a NULL; otherwise the caller gets bytes
// for a binary blob and text for other column types.
QVariant TPCASP::GetArqAux(const QString& Arquivo)
{
    quarv::db::DataSet ds = FDataAccess->getData(
        QStringLiteral("SELECT CODIGO, DADOS FROM ARQ_AUX WHERE NOMEARQ = ?"), {val(Arquivo.toUpper())});
    if (ds.isEmpty())
        return QVariant();
    quarv::db::Field dados = ds.fieldByName("DADOS");
    if (dados.isNull())
        return QVariant();
    if (dados.type() == quarv::db::FieldType::Blob)
        return dados.asBytes();
    return dados.asString();
}
