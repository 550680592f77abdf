/*
 * Fills entity 2's commitment tables with plain SQL, so a test starts from rows it chose itself.
 * preparaEntidade has to run first: empenho inserts only into despes and relies on the budget
 * lines and supplier created there. classificacao spells out as literals the values those inserts
 * and updates store, so a change on one side needs the same change on the other.
 */
#pragma once
// The legislative's commitments, works and contracts built row by row for the
// tests of the commitment and contract layouts.

#include "baseleiautes.h"

using quarv::db::val;

// The legislative (organ 02, unit 01) with a budget line of works and one of
// services, a contractor, a work, a contract, and a person responsible for
// commitments; the demo's commitments, works and contracts of the entity are
// removed.
inline void preparaEntidade(BaseLeiautes& base) {
    // These two codes are the organ 02 and unit 01 that classificacao writes.
    base.executa(QStringLiteral("update tabempresa set codaudesp = 2 where empresa = 2"));
    base.executa(QStringLiteral("update tabunidade set codaudesp = 1 where codlo = '0100101'"));
    // The entity is found through the budget line, so this subquery needs the desdis rows, which
    // stay in place.
    base.executa(QStringLiteral("delete from despes where ficha in (select ficha from desdis where empresa = 2)"));
    base.executa(QStringLiteral("delete from contratos where empresa = 2"));
    base.executa(QStringLiteral("delete from cadobra where empresa = 2"));
    // Clearing the flag for the whole entity first leaves 901 as its only person marked for
    // commitments.
    base.executa(QStringLiteral("update responsaveis set resp_emp = null where empresa = 2"));
    base.insereResponsavel(2, 901, QStringLiteral("1"), QStringLiteral("Ana Empenhadora"), QStringLiteral("111.222.333-44"),
                           QDate(2018, 11, 1), QDate(2020, 12, 31));
    base.executa(QStringLiteral("update responsaveis set resp_emp = 'S' where empresa = 2 and codigo = 901"));
    // The two lines differ only in number and element; empenho repeats this pairing when it picks
    // the line.
    for (const auto& [ficha, elemento] : {std::pair{99101, "51"}, std::pair{99102, "39"}})
        base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                                    "vingrupo, extra, dotac, credito) values (?, 2, '01', '001', '01', '0100101', '0001', "
                                    "'01', '031', '2001', '4', '4', '90', ?, '1', '00', '0', 'N', 100000, 'OR')"),
                     {val(ficha), val(elemento)});
    // empenho and the contract below both use supplier number 9001 as a fixed value.
    base.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro) values (9001, "
                                "'CONSTRUTORA TESTE LTDA', '01', '12.345.678/0001-90', 'N')"));
    base.executa(QStringLiteral("insert into cadobra (sequencial, numero, ano, empresa, codlo, descricao) values "
                                "(7001, 7001, 2019, 2, '0100101', 'Reforma do plenário')"));
    base.executa(QStringLiteral("insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, "
                                "vigeni, vigenf, assunto) values ('C9/2019', '77', 2019, 2, '0100101', 9001, "
                                "'2019-04-02', '2019-04-02', '2020-04-01', '05')"));
}

// A commitment of entity 2 (line 99101 for element 51, 99102 otherwise).
inline void empenho(BaseLeiautes& base, int pkemp, int nempg, const QDate& data, const char* valor, const char* elemento,
             const QString& licit, const quarv::db::Value& tipoFundmt, const quarv::db::Value& proclic,
             const quarv::db::Value& contrato, const quarv::db::Value& codobra, const char* vingrupo = "0",
             const quarv::db::Value& pkempa = quarv::db::Null{}) {
    base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, "
                                "modalidade, elemento, desdobro, vingrupo, tpem, licit, tipo_fundmt, proclic, proc, "
                                "contrato, codobra, produ, pkempa) values (?, ?, ?, ?, 9001, ?, '4', '4', '90', ?, "
                                "'01', ?, ?, ?, ?, ?, '45/2019', ?, ?, 'Reforma do plenário', ?)"),
                 {val(pkemp), val(QString::fromLatin1(elemento) == u"51" ? 99101 : 99102), val(nempg), val(data),
                  val(*quarv::db::Decimal::parse(QString::fromLatin1(valor))), val(elemento), val(vingrupo),
                  val(quarv::db::isNull(pkempa) ? "OR" : "DA"), val(licit), tipoFundmt, proclic, contrato, codobra,
                  pkempa});
}

inline const quarv::db::Value kNulo = quarv::db::Null{};

// Programme to element of entity 2's lines, for a commitment number.
inline QString classificacao(const char* elemento, int nempg) {
    // Organ and unit come from the codaudesp codes, not from the line's own columns: desdis holds
    // organ '001', yet the text has 02. The "01" after the element is the desdobro that empenho
    // stores.
    return QStringLiteral("0001") + QStringLiteral("02") + QStringLiteral("01") + QStringLiteral("01") +
           QStringLiteral("031") + QStringLiteral("2001") + QStringLiteral("4490") + QString::fromLatin1(elemento) +
           QStringLiteral("01") + N(nempg, 6);
}

