#pragma once
// Liquidations, payment orders, their parcels and apportionment rows and the
// retentions withheld from them, built row by row for the tests of the
// payment layouts, on the legislative (entity 2, organ 02, unit 01) of a demo
// database of either exercise.

#include "baseleiautes.h"

#include <QDate>

class DadosPagamentos {
public:
    explicit DadosPagamentos(BaseLeiautes& b) : m_b(b) {}

    // The organ and unit codes, the sheets 9001 (material, budgetary) and 9003
    // (amounts payable, account 3211) and the suppliers 9001 (a company) and
    // 9003 (a person of type 03: no creditor type).
    void preparaEntidade() {
        codigos();
        for (const char* v : {kFichaMaterial, kFichaRestos})
            ficha(v);
        fornecedor(kPapelaria);
        fornecedor(kJoseDaSilva);
    }
    // The legislative as organ 02 and its unit 0100101 as unit 01.
    void codigos() {
        m_b.executa(QStringLiteral("update tabempresa set codaudesp = 2 where empresa = 2"));
        m_b.executa(QStringLiteral("update tabunidade set codaudesp = 1 where codlo = '0100101'"));
    }
    // A sheet of the unit 0100101 ("ficha, categoria, grupo, modalidade,
    // elemento, balco, extra"), programme 0001, action 2001, source 1.00.100.
    void ficha(const char* valores) {
        m_b.executa(QStringLiteral("insert into desdis (ficha, categoria, grupo, modalidade, elemento, balco, extra, "
                                   "empresa, poder, orgao, unidade, codlo, programa, funcao, subfuncao, projativ, "
                                   "fongrupo, foncodigo, vingrupo) select %1, 2, poder, orgao, unidade, codlo, "
                                   "'0001', '01', '031', '2001', '1', '00', '100' from tabunidade "
                                   "where codlo = '0100101'")
                        .arg(QString::fromLatin1(valores)));
    }
    // A supplier ("codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc,
    // inest, inscim, cep, uf").
    void fornecedor(const char* valores) {
        m_b.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc, inest, "
                                   "inscim, cep, uf) values (%1)")
                        .arg(QString::fromUtf8(valores)));
    }
    static constexpr const char* kFichaMaterial = "9001, '3', '3', '90', '30', '522110101', 'N'";
    static constexpr const char* kFichaRestos = "9003, '3', '3', '90', '39', '321110100', 'S'";
    static constexpr const char* kPapelaria =
        "9001, 'PAPELARIA CENTRAL LTDA', '01', '12.345.678/0001-90', 'N', null, '1234', null, '75990000', 'GO'";
    static constexpr const char* kJoseDaSilva =
        "9003, 'JOSE DA SILVA', '03', '123.456.789-09', 'N', null, null, '5566', '75990000', 'GO'";

    // No payment of the demo left: the test bank account 9101 (detail 1,
    // source 1.00.100), the extra-budgetary INSS account 91 with its revenue
    // sheet 99001 and its expense sheet 9004, and the person 90 responsible
    // for payments.
    void preparaPagamentos() {
        m_b.executa(QStringLiteral("delete from cheqord"));
        contaEPagador();
        contaInss();
    }
    // No order, parcel or retention of the demo left; the test bank account
    // 9101 (detail 1, source 1.00.100) and the person 90 responsible for
    // payments.
    void contaEPagador() {
        for (const char* t : {"rateio_pagamento", "subord", "dessub", "ordpag"})
            m_b.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
        m_b.executa(QStringLiteral("delete from receit where pkemp is not null"));
        m_b.executa(QStringLiteral("update responsaveis set resp_pag = 'N' where empresa = 2"));
        m_b.executa(QStringLiteral("update responsaveis set resp_pag = 'S' where empresa = 2 and codigo = 90"));
        m_b.executa(QStringLiteral("insert into descon (conta, empresa, nome, banco, agencia_xml, conta_xml, dv_conta_xml, "
                                   "codlocc) values (9101, 2, 'CONTA TESTE', '001', '1234', '56789', 'X', '0100101')"));
        m_b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo) "
                                   "values (9101, 1, '111110602', '1', '00', '100')"));
    }
    // The extra-budgetary INSS account 91 with its revenue sheet 99001 and its
    // expense sheet 9004.
    void contaInss() {
        m_b.executa(QStringLiteral("insert into extra (empresa, extra, nome, descricao, balco, codlo_ex, subtipo_tce) "
                                   "values (2, 91, 'INSS', 'INSS RETIDO', '218810102', '0100101', 2)"));
        m_b.executa(QStringLiteral("insert into recdis (ficha, empresa, balco, extra, ficha_extra) values "
                                   "(99001, 2, '218810102', 'S', 91)"));
        m_b.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, balco, extra, "
                                   "ficha_extra) select 9004, 2, poder, orgao, unidade, codlo, '218810102', 'S', 91 "
                                   "from tabunidade where codlo = '0100101'"));
    }

    void liquidacao(int pkemp, int numsub, const QDate& dia, const char* valor, const char* doc, const char* produ,
                    const quarv::db::Value& numsuba = nulo()) {
        m_b.executa(QStringLiteral("insert into desliq (pkemp, numsub, numsuba, datae, vadem, produ, doc) values "
                                   "(?, ?, ?, ?, ?, ?, ?)"),
                    {quarv::db::val(pkemp), quarv::db::val(numsub), numsuba, quarv::db::val(dia), dec(valor),
                     quarv::db::val(produ), quarv::db::val(doc)});
    }
    // A payment order of entity 2. `comp`, `desco`: the flag and the amount of
    // an order settled in withholdings.
    void ordem(int ordpg, int seq, const QDate& dia, const char* valor, int codif, const char* produ,
               const char* bordero = "N", const quarv::db::Value& comp = nulo(),
               const quarv::db::Value& desco = nulo()) {
        m_b.executa(QStringLiteral("insert into ordpag (ordpg, empresa, ordpgseq, dtpag, valor, produ, codif, bordero, "
                                   "comp, desco) values (?, 2, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {quarv::db::val(ordpg), quarv::db::val(seq), quarv::db::val(dia), dec(valor), quarv::db::val(produ),
                     quarv::db::val(codif), quarv::db::val(bordero), comp, desco});
    }
    // A parcel of a commitment paid (or annulled) by an order.
    void parcela(int ordpg, int pkemp, int numsub, const quarv::db::Value& numsuba, const quarv::db::Value& numliq,
                 const QDate& dia, const char* valor) {
        m_b.executa(QStringLiteral("insert into dessub (pkemp, numsub, numsuba, numliq, datae, vadem) values "
                                   "(?, ?, ?, ?, ?, ?)"),
                    {quarv::db::val(pkemp), quarv::db::val(numsub), numsuba, numliq, quarv::db::val(dia), dec(valor)});
        m_b.executa(QStringLiteral("insert into subord (ordpg, pkemp, numsub) values (?, ?, ?)"),
                    {quarv::db::val(ordpg), quarv::db::val(pkemp), quarv::db::val(numsub)});
    }
    // An apportionment row of an order on the test bank account.
    void rateio(int ordpg, int pkemp, int numsub, int nempg, int seq, const QDate& dia, const char* valor,
                const char* desco, const char* cheque, int tipoDoc) {
        m_b.executa(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, "
                                   "dtlan, valor, desco, cheqn, conta, contad, tipodocfinan) values "
                                   "(?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, 9101, 1, ?)"),
                    {quarv::db::val(++m_id), quarv::db::val(ordpg), quarv::db::val(pkemp), quarv::db::val(numsub),
                     quarv::db::val(nempg), quarv::db::val(seq), quarv::db::val(dia), dec(valor), dec(desco),
                     quarv::db::val(cheque), quarv::db::val(tipoDoc)});
    }
    // A cheque of an order (orders settled in withholdings) on the test bank account.
    void cheque(int ordpg, const char* numero, const QDate& dia, const char* valor, int tipoDoc) {
        m_b.executa(QStringLiteral("insert into cheqord (id, ordpg, cheqn, conta, contad, tipodocfinan, dtlan, valor) "
                                   "values (?, ?, ?, 9101, 1, ?, ?, ?)"),
                    {quarv::db::val(++m_id), quarv::db::val(ordpg), quarv::db::val(numero), quarv::db::val(tipoDoc),
                     quarv::db::val(dia), dec(valor)});
    }
    // A retention withheld from (or given back on) a parcel, in the INSS account.
    void retencao(int nlanc, const QDate& dia, const char* valor, int pkemp, int numsub) {
        m_b.executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, pkemp, numsub) values "
                                   "(?, 99001, ?, ?, ?, ?)"),
                    {quarv::db::val(nlanc), quarv::db::val(dia), dec(valor), quarv::db::val(pkemp),
                     quarv::db::val(numsub)});
    }

private:
    BaseLeiautes& m_b;
    int m_id = 0;
};

// The bank block of the test account: unit 01, bank 001, agency 1234,
// account 56789, digit X, kind 01, then the document number.
inline QString contaTeste(long long documento) {
    return QStringLiteral("01") + QStringLiteral("001") + QStringLiteral("1234") + N(56789, 12) + QStringLiteral("X") +
           QStringLiteral("01") + N(documento, 15);
}
// The company supplier 9001 as the payment records write it (name, type, CNPJ).
inline QString papelaria() {
    return S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50) + QStringLiteral("2") + QStringLiteral("12345678000190");
}

// Cancels the run when the file reaches its n-th line.
class CancelaNaLinha : public ObservadorGravador {
public:
    CancelaNaLinha(TDmArqs_2019& g, int n) : m_g(g), m_n(n) {}
    void progParcialAvancar() override {
        ObservadorGravador::progParcialAvancar();
        if (++m_linhas == m_n)
            m_g.Cancelar();
    }

private:
    TDmArqs_2019& m_g;
    int m_n;
    int m_linhas = 0;
};
