#pragma once
// Diary lines (CONDIA_TCE) of entity 1 for the tests of the accounting
// entries (LNC): every detail column a kind reads filled, any of them
// changed by the test; and the entries' record 11 as the layout writes it.

#include "baseleiautes.h"

#include <map>

using Colunas = std::map<QString, quarv::db::Value>;

// An account code as the entries write it: its digits, zeros on the right.
inline QString ND(const QString& digitos, int largura) { return digitos.leftJustified(largura, QLatin1Char('0')); }

class LinhasDiario {
public:
    // The demo's diary emptied and entity 1 as organ 01 of type 02.
    // `doExercicio`: the detail columns the exercise's lines add (dates,
    // contract, keys), over those every line holds.
    LinhasDiario(BaseLeiautes& base, const Colunas& doExercicio) : m_base(base), m_comuns(doExercicio) {
        using quarv::db::val;
        for (const auto& [k, v] : Colunas{{QStringLiteral("ug"), val(1)},
                                          {QStringLiteral("ie"), val(1)},
                                          {QStringLiteral("grupo"), val(1)},
                                          {QStringLiteral("uo"), val(3)},
                                          {QStringLiteral("codre"), val("1.1.1.2.01.1.1")},
                                          {QStringLiteral("cdprograma"), val("0012")},
                                          {QStringLiteral("cdfuncao"), val("04")},
                                          {QStringLiteral("cdsubfuncao"), val("122")},
                                          {QStringLiteral("cdprojativ"), val("2001")},
                                          {QStringLiteral("cdcatec"), val("3.3.90.30.01")},
                                          {QStringLiteral("ndoc"), val(15)},
                                          {QStringLiteral("numliq"), val(4)},
                                          {QStringLiteral("codif"), val(9401)}})
            m_comuns.emplace(k, v);
        base.executa(QStringLiteral("delete from condia_tce"));
        base.executa(QStringLiteral("update tabempresa set codaudesp = 1, tipo = 2, nome = 'PREFEITURA MUNICIPAL DE "
                                    "TESTE' where empresa = 1"));
    }

    // One diary line of entity 1: the common detail columns, changed by `outras`.
    void linha(int seq, const char* evtce, const char* balco, const char* debito, const char* credito,
               const Colunas& outras = {}) {
        using quarv::db::val;
        Colunas c = m_comuns;
        c[QStringLiteral("codigo")] = val(++m_codigo);
        c[QStringLiteral("seq_sagres")] = val(seq);
        c[QStringLiteral("balco")] = val(balco);
        c[QStringLiteral("debit")] = dec(debito);
        c[QStringLiteral("credi")] = dec(credito);
        c[QStringLiteral("discri")] = val(QStringLiteral("Lançamento %1").arg(seq));
        c[QStringLiteral("evtce")] = evtce ? val(evtce) : nulo();
        for (const auto& [k, v] : outras)
            c[k] = v;
        QStringList nomes, marcas;
        quarv::db::Params p;
        for (const auto& [k, v] : c) {
            nomes << k;
            marcas << QStringLiteral("?");
            p.push_back(v);
        }
        m_base.executa(QStringLiteral("insert into condia_tce (%1) values (%2)").arg(nomes.join(u','), marcas.join(u',')),
                       p);
    }

    // An entry of one kind: 100,00 from the bank (isf 1) against revenue realised (isf 0).
    void lancamento(int seq, const char* evtce, const Colunas& outras = {}) {
        linha(seq, evtce, "111110601", "100", "0", outras);
        linha(seq, evtce, "621200101", "0", "100", outras);
    }

private:
    BaseLeiautes& m_base;
    Colunas m_comuns;
    int m_codigo = 0;
};

// Record 11 of an entry of organ 02: the account, its financial indicator
// and nature, the amount, the detail kind and its digits.
inline QString registro11(int seq, const char* balco, char isf, char natureza, const char* valor, const char* tipo,
                          const QString& detalhe, int linha) {
    return QStringLiteral("11") + QStringLiteral("02") + N(seq, 13) + ND(QString::fromLatin1(balco), 30) +
           QLatin1Char(isf) + QLatin1Char(natureza) + N(QString::fromLatin1(valor), 16) + QString::fromLatin1(tipo) +
           N(detalhe, 150) + B(819) + N(linha, 6);
}

// The budget classification of the lines (programme 0012, unit 0103,
// function 04, subfunction 122, action 2001).
inline const QString k03 = QStringLiteral("0012") + QStringLiteral("01") + QStringLiteral("03") + QStringLiteral("04") +
                           QStringLiteral("122") + QStringLiteral("2001");
