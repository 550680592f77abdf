/*
 * Builds the SQL that codes a bank account, plus helpers that take a source and a key out of
 * result rows. The detail's BALCO_TCE decides first, and the register's columns count only where
 * no pattern matches. Each coded column tests BALCO_TCE in a CASE of its own, so a change of
 * pattern concerns both the shared CASE and the type list.
 */
#include "generation/2019/contabancaria_2019.h"

namespace quarv::gen {

namespace {

// The register's column with the fallback of `reserva`.
Consulta doCadastro(const NomeSql& descon, LiteralSql coluna, LiteralSql reserva) {
    Consulta q;
    // An empty `reserva` leaves the bare column, so a NULL stays NULL.
    if (QString::fromUtf8(reserva.texto).isEmpty()) {
        q << descon << "." << coluna;
        return q;
    }
    q << "COALESCE(" << descon << "." << coluna << ", " << reserva << ")";
    return q;
}

// The first matching branch wins, so the listed accounts must precede '114%': 114110901 gets
// `investimento`, 114110904 `aplicacao`. A NULL BALCO_TCE matches no branch and takes `senao`.
Consulta caso(const NomeSql& d, LiteralSql caixa, LiteralSql investimento, LiteralSql aplicacao, bool contaContabil,
              const Consulta& senao) {
    Consulta q;
    q << "CASE WHEN " << d << ".BALCO_TCE LIKE '1111101%' THEN " << caixa << " WHEN " << d
      << ".BALCO_TCE IN ('114110901','114110902','114111201','114111301', '111115001') THEN ";
    if (contaContabil)
        q << d << ".BALCO_TCE";
    else
        q << investimento;
    q << " WHEN " << d << ".BALCO_TCE LIKE '114%' OR " << d << ".BALCO_TCE LIKE '111115003%' THEN ";
    if (contaContabil)
        q << d << ".BALCO_TCE";
    else
        q << aplicacao;
    q << " ELSE " << senao << " END";
    return q;
}

}  // namespace

// contasPorFonte groups by position and its first seven columns form the key, so the number and
// order of these five must hold.
Consulta ColunasContaTCE(const QString& descon, const QString& detalhe, ReservaConta reserva, const NomesConta& nomes) {
    const NomeSql c = nomeSql(descon);
    const NomeSql d = nomeSql(detalhe);
    const bool zeros = reserva == ReservaConta::ZerosEHifen;
    Consulta q;
    q << caso(d, "'999'", "'888'", "'777'", false, doCadastro(c, "BANCO", ""));
    q << " AS " << nomeSql(QString::fromLatin1(nomes.banco)) << ", ";
    q << caso(d, "'9999'", "'8888'", "'7777'", false, doCadastro(c, "AGENCIA_XML", zeros ? LiteralSql("'0'") : LiteralSql("")));
    q << " AS " << nomeSql(QString::fromLatin1(nomes.agencia)) << ", ";
    // Outside cash, the coded account number is BALCO_TCE itself: 114110901 gives 888, 8888,
    // 114110901 and 8.
    q << caso(d, "'999999999999'", "", "", true, doCadastro(c, "CONTA_XML", zeros ? LiteralSql("'0'") : LiteralSql("")));
    q << " AS " << nomeSql(QString::fromLatin1(nomes.conta)) << ", ";
    q << caso(d, "'9'", "'8'", "'7'", false, doCadastro(c, "DV_CONTA_XML", zeros ? LiteralSql("'-1'") : LiteralSql("")));
    q << " AS " << nomeSql(QString::fromLatin1(nomes.digito)) << ", ";
    q << "CASE WHEN " << d << ".BALCO_TCE LIKE '1111101%' THEN '03'";
    // Tested in array order, narrow prefixes before wide ones: 114110904 gives '05', while
    // 114110903 reaches '1141109%' and gives '02'.
    static constexpr struct {
        LiteralSql prefixo, tipo;
    } tipos[] = {{"'111115001%'", "'04'"}, {"'111115003%'", "'05'"}, {"'114110901%'", "'04'"}, {"'114110902%'", "'04'"},
                 {"'114111201%'", "'04'"}, {"'114111301%'", "'04'"}, {"'114110904%'", "'05'"}, {"'114110905%'", "'05'"},
                 {"'114110906%'", "'05'"}, {"'114110907%'", "'05'"}, {"'114110908%'", "'05'"}, {"'1141109%'", "'02'"},
                 {"'1141110%'", "'05'"},   {"'114111101%'", "'05'"}, {"'114111401%'", "'02'"}, {"'1111150%'", "'02'"}};
    for (const auto& t : tipos)
        q << " WHEN " << d << ".BALCO_TCE LIKE " << t.prefixo << " THEN " << t.tipo;
    q << " ELSE '01' END AS " << nomeSql(QString::fromLatin1(nomes.tipo));
    return q;
}

}  // namespace quarv::gen

namespace quarv::gen {

QString FonteJunta(const std::vector<db::Value>& linha, int grupo) {
    // The three columns must be adjacent in the query; the positions are not checked.
    return db::valueToText(linha[grupo]) + db::valueToText(linha[grupo + 1]) + db::valueToText(linha[grupo + 2]);
}

std::vector<db::Value> ChaveInicial(const std::vector<db::Value>& linha, int n) {
    // `n` must not exceed the row's size.
    return {linha.begin(), linha.begin() + n};
}

}  // namespace quarv::gen
