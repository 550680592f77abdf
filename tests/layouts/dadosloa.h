#pragma once
// Data of the planning-law layout tests: laws of the plan, actions, court
// codes, and the law records as the layouts write them.

#include "baseleiautes.h"

namespace dadosloa {

using quarv::db::Null;
using quarv::db::Value;
using quarv::db::val;

using ::nulo;
inline Value data(int a, int m, int d) { return val(QDate(a, m, d)); }

// A row of PPA_CADASTRO (laws of the plan, amending laws, guidelines law).
inline void insereLei(BaseLeiautes& base, int codigo, const char* modulo, const char* tipoLanc, const Value& lei,
               const Value& dtlei, const Value& tipopub, const Value& veicpubl, const Value& dtpubl,
               const Value& dtinialt = Null{}) {
    base.executa(QStringLiteral("insert into ppa_cadastro (codigo, modulo, tipo_lanc, lei, dtlei, tipopub, veicpubl, "
                               "dtpubl, anoini, anofim, dtinialt) values (?, ?, ?, ?, ?, ?, ?, ?, '2018', '2021', ?)"),
                 {val(codigo), val(modulo), val(tipoLanc), lei, dtlei, tipopub, veicpubl, dtpubl, dtinialt});
}


// Law and publication records as the laws' layouts write them.
inline QString registroLei(const char* tipo, const QString& numero, const QString& data, int seq) {
    return QString::fromLatin1(tipo) + numero + data + B(296) + N(seq, 6);
}
inline QString registroPublicacao(const char* tipo, const QString& meio, const QString& veiculo, const QString& data,
                           int seq) {
    return QString::fromLatin1(tipo) + meio + S(veiculo, 300) + data + N(seq, 6);
}

// Only the plan's actions of the test; the demo's dotations leave the first
// part of UOC (units without actions) empty.
inline void limpaAcoes(BaseLeiautes& base) { base.executa(QStringLiteral("delete from ppa_acoes")); }

// An action of the plan. Amounts as text ("1000,25"), empty for NULL.
inline void insereAcao(BaseLeiautes& base, int codacao, int empresa, const char* codlo, const char* programa,
                const char* funcao, const char* subfuncao, const char* projativ, int esfera, const QString& nome,
                const QStringList& metas, const QStringList& anos) {
    const QString c = QString::fromLatin1(codlo);
    quarv::db::Params p = {val(codacao), val(empresa), val(c.left(2)), val(c.mid(2, 3)), val(c.mid(5, 2)),
                           val(programa), val(funcao), val(subfuncao), val(projativ), val(esfera), val(nome)};
    for (const QStringList* l : {&metas, &anos})
        for (int i = 0; i < 4; ++i) {
            const QString v = l->value(i);
            p.push_back(v.isEmpty() ? nulo() : val(*quarv::db::Decimal::parse(v)));
        }
    base.executa(QStringLiteral("insert into ppa_acoes (codacao, empresa, poder, orgao, unidade, programa, funcao, "
                               "subfuncao, projativ, esfera, nomeprojativ, meta1, meta2, meta3, meta4, ano1, ano2, "
                               "ano3, ano4) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
}

// The actions of the test, in place of the plan's: programme 0002 with its
// target public, programme 0003 without; action 2901 with its product and
// unit of measure, 1902 without. Rows 1 and 2 (sphere 10) differ only in the
// action's name, row 3 (sphere 20) stands alone.
inline void acoesDeTeste(BaseLeiautes& base) {
    limpaAcoes(base);
    base.executa(QStringLiteral("update tabprograma set publico = 'Servidores' where programa = '0002'"));
    base.executa(QStringLiteral("update tabprograma set publico = null where programa = '0003'"));
    base.executa(QStringLiteral("insert into tabprojativ (projativ, nome, indicador, codcadunimedida) values "
                                "('2901', 'Gestão fiscal', 'Relatórios publicados', 3)"));
    base.executa(QStringLiteral("insert into tabprojativ (projativ, nome, indicador, codcadunimedida) values "
                                "('1902', 'Escolas', null, null)"));
    insereAcao(base, 1, 1, "0200301", "0002", "04", "123", "2901", 10, QStringLiteral("Gestão fiscal"),
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {QStringLiteral("100,10"), QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400")});
    insereAcao(base, 2, 1, "0200301", "0002", "04", "123", "2901", 10, QStringLiteral("Gestão fiscal (revisão)"),
               {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
               {QStringLiteral("0,05"), QString(), QStringLiteral("0"), QStringLiteral("-0,5")});
    insereAcao(base, 3, 1, "0200301", "0003", "12", "361", "1902", 20, QStringLiteral("Escolas"),
               {QStringLiteral("5"), QString(), QString(), QString()},
               {QStringLiteral("1000"), QString(), QString(), QString()});
}

// Known court codes: the executive 01 with its finance secretariat 07.
inline void codigosConhecidos(BaseLeiautes& base) {
    base.executa(QStringLiteral("update tabempresa set codaudesp = 1, tipo = 2 where empresa = 1"));
    base.executa(QStringLiteral("update tabunidade set codaudesp = 7 where codlo = '0200301'"));
}

template <class Linhas>
inline void insereReceitas(BaseLeiautes& base, const Linhas& receitas);

// The revenue codes of the test: a tax with its principal and its deduction,
// a quota with its principal; in place of the demo's forecast and its
// deductions, the tax's principal from sources 100 (1000) and 120 (500,50),
// its deduction (100) and the quota's principal from source 100 (2000,
// forecast row 4).
inline void receitasDeTeste(BaseLeiautes& base) {
    base.executa(QStringLiteral("delete from recorc_deducoes"));
    base.executa(QStringLiteral("delete from recorc"));
    for (const char* r : {"('1119.90.0.1', 'Imposto de teste', null)",
                          "('1119.90.0.1.01', 'Imposto de teste - principal', '1119.90.0.1')",
                          "('9119.90.0.1.01', 'Dedução do imposto de teste', '1119.90.0.1')",
                          "('1799.90.0.1', 'Cota de teste', null)",
                          "('1799.90.0.1.01', 'Cota de teste - principal', '1799.90.0.1')"})
        base.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values ") + QString::fromUtf8(r));
    const char* const receitas[] = {
        "(1, 1, '1119.90.0.1.01', '02', '003', '01', '0200301', '1', '00', 1000)",
        "(2, 1, '1119.90.0.1.01', '02', '003', '01', '0200301', '1', '20', 500.5)",
        "(3, 1, '9119.90.0.1.01', '02', '003', '01', '0200301', '1', '00', 100)",
        "(4, 1, '1799.90.0.1.01', '02', '003', '01', '0200301', '1', '00', 2000)",
    };
    insereReceitas(base, receitas);
}
// Forecast rows, each "(ficha, empresa, codre, poderrec, orgaorec,
// unidaderec, codlorec, fongrupo, foncodigo, totor)".
template <class Linhas>
inline void insereReceitas(BaseLeiautes& base, const Linhas& receitas) {
    for (const char* r : receitas)
        base.executa(QStringLiteral("insert into recorc (ficha, empresa, codre, poderrec, orgaorec, unidaderec, codlorec, "
                                    "fongrupo, foncodigo, totor) values ") +
                     QString::fromLatin1(r));
}
// A deduction of 400 from the quota's forecast row 4, under the court's code `codTce`.
inline void deducaoDaCota(BaseLeiautes& base, const char* codTce) {
    base.executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, valor, cod_tce, modulo) values "
                                "(4, '9799.90.0.1.01', '1799.90.0.1.01', 400, '%1', 'O')")
                     .arg(QString::fromLatin1(codTce)));
}
// REC's records 10 (a revenue code with its name) and 11 (one source of
// funds) of the finance secretariat 0107.
inline QString registroReceita10(const char* rubrica, const QString& nome, const char* valor, int seq) {
    return QStringLiteral("10") + QStringLiteral("0107") + QString::fromLatin1(rubrica) + S(nome, 100) +
           QString::fromLatin1(valor) + N(seq, 6);
}
inline QString registroReceita11(const char* rubrica, const char* fonte, const char* valor, int seq) {
    return QStringLiteral("11") + QStringLiteral("0107") + QString::fromLatin1(rubrica) + QString::fromLatin1(fonte) +
           QString::fromLatin1(valor) + B(97) + N(seq, 6);
}

// Budget rows, each "(ficha, empresa, poder, orgao, unidade, programa,
// funcao, subfuncao, projativ, categoria, grupo, modalidade, elemento,
// fongrupo, foncodigo, dotac)".
template <class Linhas>
inline void insereDotacoes(BaseLeiautes& base, const Linhas& dotacoes) {
    for (const char* d : dotacoes)
        base.executa(QStringLiteral("insert into desorc (ficha, empresa, poder, orgao, unidade, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                                    "dotac) values ") +
                     QString::fromLatin1(d));
}

}  // namespace dadosloa
