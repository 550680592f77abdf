/*
 * Codes a bank account from its accounting account, BALCO_TCE, in two ways: as SQL CASE
 * expressions for the writers' queries, and directly on values already read. The bank, agency,
 * number and digit expressions share one builder driven by small tables, while the account type
 * and the transfer subtypes have their own. The SQL and the direct coding repeat the same prefixes
 * and codes, so a change to one must be made in the other, or writers will code the same account
 * differently.
 */
#include "generation/2019/codificacaobancaria.h"

#include <utility>

namespace quarv::gen {

namespace {

bool emBranco(const QString& s) { return s.trimmed().isEmpty(); }

// " AS alias " or a single blank.
Consulta aliasFinal(const QString& alias) {
    Consulta q;
    if (emBranco(alias))
        q << LiteralSql(" ");
    else
        q << LiteralSql(" AS ") << nomeSql(alias.trimmed()) << LiteralSql(" ");
    return q;
}

// alias.COLUNA, with the alias checked as a name.
Consulta coluna(const QString& alias, LiteralSql col) {
    Consulta q;
    q << nomeSql(alias.trimmed()) << LiteralSql(".") << col;
    return q;
}

// The value of one of the three fixed branches: a constant, or the
// accounting account itself.
struct ValorRamo {
    // Holds its SQL quotes already, and is ignored when propriaConta is set.
    LiteralSql constante;
    bool propriaConta;
};

// What differs between the four coded columns. The order of ramos must follow that of condicoes in
// caseBancario, which pairs them by index.
struct Codigo {
    LiteralSql colunaCadastro;  // DESCON's own column, the ELSE
    ValorRamo ramos[3];         // cash; the five investment accounts; other 114… and 111115003…
};

constexpr Codigo kBanco{"BANCO", {{"'999'", false}, {"'888'", false}, {"'777'", false}}};
constexpr Codigo kAgencia{"AGENCIA_XML", {{"'9999'", false}, {"'8888'", false}, {"'7777'", false}}};
// Only cash has a fixed number; both investment branches give the accounting account itself as the
// number.
constexpr Codigo kConta{"CONTA_XML", {{"'999999999999'", false}, {"", true}, {"", true}}};
constexpr Codigo kDigito{"DV_CONTA_XML", {{"'9'", false}, {"'8'", false}, {"'7'", false}}};

// Writes one CASE with the three fixed branches and the register's column as ELSE. A NULL
// BALCO_TCE makes no condition true and so reaches the ELSE.
Consulta caseBancario(const Codigo& c, const QString& descon, const QString& desconDetalhe, const QString& alias,
                      const Consulta& campoCoalesce) {
    const Consulta d = coluna(desconDetalhe, "BALCO_TCE");
    // The exact list must come before the 114 prefix: 114110901 matches both, and in the other
    // order its bank would be 777 instead of 888.
    const LiteralSql condicoes[3] = {
        " LIKE '1111101%' ",
        " IN ('114110901','114110902','114111201','114111301','111115001') ",
        " LIKE '114%' OR ",
    };
    Consulta q;
    q << LiteralSql("CASE ");
    for (int i = 0; i < 3; ++i) {
        q << LiteralSql("WHEN ") << d << condicoes[i];
        // The third condition ends in OR, so the column is written again for its second half.
        if (i == 2)
            q << d << LiteralSql(" LIKE '111115003%' ");
        q << LiteralSql("THEN ");
        if (c.ramos[i].propriaConta)
            q << d;
        else
            q << c.ramos[i].constante;
        q << LiteralSql(" ");
    }
    q << LiteralSql("ELSE ");
    const Consulta cadastro = coluna(descon, c.colunaCadastro);
    // A blank default leaves the bare column, so a NULL in the register stays NULL.
    if (emBranco(campoCoalesce.sql()))
        q << cadastro;
    else
        q << LiteralSql("COALESCE(") << cadastro << LiteralSql(", ") << campoCoalesce << LiteralSql(") ");
    q << LiteralSql(" END") << aliasFinal(alias);
    return q;
}

}  // namespace

Consulta GetCaseBancoCTB(const QString& descon, const QString& desconDetalhe, const QString& alias,
                         const Consulta& campoCoalesce) {
    return caseBancario(kBanco, descon, desconDetalhe, alias, campoCoalesce);
}

Consulta GetCaseAgenciaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias,
                           const Consulta& campoCoalesce) {
    return caseBancario(kAgencia, descon, desconDetalhe, alias, campoCoalesce);
}

Consulta GetCaseContaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias,
                         const Consulta& campoCoalesce) {
    return caseBancario(kConta, descon, desconDetalhe, alias, campoCoalesce);
}

Consulta GetCaseDigitoContaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias,
                               const Consulta& campoCoalesce) {
    return caseBancario(kDigito, descon, desconDetalhe, alias, campoCoalesce);
}

// Every test here is a prefix, and no match, NULL included, gives '01'. For example, 114110904
// gives '05', but 114110999 gets as far as '1141109%' and gives '02'.
Consulta GetCaseTipoContaCTB(const QString& desconDetalhe, const QString& alias) {
    // First match wins: the longer prefixes come before the shorter ones they share.
    static constexpr LiteralSql kRamos[] = {
        " LIKE '1111101%' THEN '03' ",   " LIKE '111115001%' THEN '04' ", " LIKE '111115003%' THEN '05' ",
        " LIKE '114110901%' THEN '04' ", " LIKE '114110902%' THEN '04' ", " LIKE '114111201%' THEN '04' ",
        " LIKE '114111301%' THEN '04' ", " LIKE '114110904%' THEN '05' ", " LIKE '114110905%' THEN '05' ",
        " LIKE '114110906%' THEN '05' ", " LIKE '114110907%' THEN '05' ", " LIKE '114110908%' THEN '05' ",
        " LIKE '1141109%' THEN '02' ",   " LIKE '1141110%' THEN '05' ",   " LIKE '114111101%' THEN '05' ",
        " LIKE '114111401%' THEN '02' ", " LIKE '1111150%' THEN '02' ",
    };
    const Consulta d = coluna(desconDetalhe, "BALCO_TCE");
    Consulta q;
    q << LiteralSql("CASE ");
    for (const LiteralSql& r : kRamos)
        q << LiteralSql("WHEN ") << d << r;
    q << LiteralSql("ELSE '01' END") << aliasFinal(alias);
    return q;
}

// A SUBTIPO_TCE that is not NULL wins over the entity's TIPO. With TIPO 5 and entity code 7, the
// result is '907'.
Consulta GetCaseSubTipoTransferenciaEXT(const QString& tabEmpresa, const QString& extra, const QString& campoElse,
                                        const QString& alias) {
    const Consulta tipo = coluna(tabEmpresa, "TIPO");
    Consulta q;
    q << LiteralSql("COALESCE(") << coluna(extra, "SUBTIPO_TCE") << LiteralSql(", CASE ") << tipo
      << LiteralSql(" WHEN 2 THEN '001' WHEN 4 THEN '002' WHEN 12 THEN '003' ELSE '9'||LPAD(")
      << nomeSql(campoElse.trimmed()) << LiteralSql(", 2, '0') END)") << aliasFinal(alias);
    return q;
}

// TIPO 4 has a subtype of its own but no breakdown, so it falls to '000' here.
Consulta GetCaseDesdobroSubTipoTransferenciaEXT(const QString& tabEmpresa, const QString& extra,
                                                const QString& alias) {
    Consulta q;
    q << LiteralSql("COALESCE(") << coluna(extra, "SEQ_TCE") << LiteralSql(", CASE ") << coluna(tabEmpresa, "TIPO")
      << LiteralSql(" WHEN 2 THEN '001' WHEN 12 THEN '002' ELSE '000' END)") << aliasFinal(alias);
    return q;
}

ContaCodificada codificarContaTCE(const db::Value& balcoTce, const db::Value& banco, const db::Value& agenciaXml,
                                  const db::Value& contaXml, const db::Value& digitoXml) {
    // Null when the value holds no text; every test below then fails, which leaves the register's
    // values and type 01, as the SQL does for NULL.
    const QString* b = std::get_if<QString>(&balcoTce);
    const auto comeca = [b](const char* prefixo) { return b && b->startsWith(QLatin1String(prefixo)); };
    // Equal as the database compares texts: trailing blanks do not count.
    const auto igual = [b](const char* texto) {
        if (!b)
            return false;
        qsizetype n = b->size();
        while (n > 0 && b->at(n - 1) == u' ')
            --n;
        return QStringView(*b).first(n) == QLatin1String(texto);
    };
    const auto ou = [](const db::Value& v, const char* reserva) {
        // Replaces NULL only, as COALESCE does; an empty text is kept.
        return db::isNull(v) ? db::Value(QString::fromLatin1(reserva)) : v;
    };
    const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
    ContaCodificada c;
    // The branches keep the order of the SQL conditions, exact list before the 114 prefix.
    if (comeca("1111101")) {
        c = {texto("999"), texto("9999"), texto("999999999999"), texto("9"), {}};
    } else if (igual("114110901") || igual("114110902") || igual("114111201") || igual("114111301") ||
               igual("111115001")) {
        c = {texto("888"), texto("8888"), balcoTce, texto("8"), {}};
    } else if (comeca("114") || comeca("111115003")) {
        c = {texto("777"), texto("7777"), balcoTce, texto("7"), {}};
    } else {
        // The bank is passed on without a default, so it may be NULL.
        c = {banco, ou(agenciaXml, "0"), ou(contaXml, "0"), ou(digitoXml, "-1"), {}};
    }
    // The type: the first prefix that matches.
    static constexpr std::pair<const char*, const char*> kTipos[] = {
        {"1111101", "03"},   {"111115001", "04"}, {"111115003", "05"}, {"114110901", "04"}, {"114110902", "04"},
        {"114111201", "04"}, {"114111301", "04"}, {"114110904", "05"}, {"114110905", "05"}, {"114110906", "05"},
        {"114110907", "05"}, {"114110908", "05"}, {"1141109", "02"},   {"1141110", "05"},   {"114111101", "05"},
        {"114111401", "02"}, {"1111150", "02"},
    };
    c.tipo = texto("01");
    for (const auto& [prefixo, tipo] : kTipos)
        if (comeca(prefixo)) {
            // Stopping at the first match matters: 114110904 would otherwise go on to match
            // 1141109 and end as 02 instead of 05.
            c.tipo = texto(tipo);
            break;
        }
    return c;
}

Consulta ColunasContaTCE(const QString& descon, const QString& desconDetalhe, ReservaConta reserva,
                         const NomesConta& nomes) {
    const bool zeros = reserva == ReservaConta::ZerosEHifen;
    // For Nenhuma the query stays blank, which caseBancario takes as a request for no COALESCE.
    auto reservaDe = [zeros](LiteralSql valor) {
        Consulta q;
        if (zeros)
            q << valor;
        return q;
    };
    const auto nome = [](const char* n) { return QString::fromLatin1(n); };
    Consulta q;
    // The bank gets no default in either mode, and the type needs none because its CASE always
    // ends in a constant.
    q << GetCaseBancoCTB(descon, desconDetalhe, nome(nomes.banco)) << LiteralSql(", ")
      << GetCaseAgenciaCTB(descon, desconDetalhe, nome(nomes.agencia), reservaDe("'0'")) << LiteralSql(", ")
      << GetCaseContaCTB(descon, desconDetalhe, nome(nomes.conta), reservaDe("'0'")) << LiteralSql(", ")
      << GetCaseDigitoContaCTB(descon, desconDetalhe, nome(nomes.digito), reservaDe("'-1'")) << LiteralSql(", ")
      << GetCaseTipoContaCTB(desconDetalhe, nome(nomes.tipo));
    return q;
}

}  // namespace quarv::gen
