#pragma once
// The fleet rows under the tests of the fleet layouts (CVC, ECL): the tables
// they fill emptied, the stock's fuels and lubricant, two vehicle kinds with
// their assets, and the requisitions of the stock.

#include "baseleiautes.h"

class DadosFrota {
public:
    explicit DadosFrota(BaseLeiautes& b) : m_b(b) {}

    // The fleet's tables and the demo's fuel commitments (3.3.90.30) emptied.
    void limpa() {
        for (const char* t : {"icadreq", "requi", "veiculo", "pt_cadpat", "veiculo_tipo", "centrocusto", "cadest"})
            m_b.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
        m_b.executa(QStringLiteral("delete from despes where categoria = '3' and grupo = '3' and modalidade = '90' "
                                   "and elemento = '30'"));
    }

    // Gasoline G1, diesel D1, ethanol E1 and the lubricant L1; the kinds 1
    // (compactor) and 2 (mini loader); the assets 1 (account 123110101) and 2
    // (123110199, "VEÍCULOS DIVERSOS") of entity 1.
    void cadastros() {
        for (const char* sql : {
                 "insert into cadest (cadpro, disc1, tipopro, tipocomb) values ('G1', 'GASOLINA COMUM', 'C', 'G')",
                 "insert into cadest (cadpro, disc1, tipopro, tipocomb) values ('D1', 'OLEO DIESEL', 'C', 'D')",
                 "insert into cadest (cadpro, disc1, tipopro, tipocomb) values ('E1', 'ETANOL', 'C', 'A')",
                 "insert into cadest (cadpro, disc1, tipopro) values ('L1', 'ÓLEO LUBRIFICANTE 15W40', 'L')",
                 "insert into veiculo_tipo (codigo_tip, descricao_tip) values (1, 'Compactador de mão')",
                 "insert into veiculo_tipo (codigo_tip, descricao_tip) values (2, 'Mini-carregadeira')",
                 "insert into conpla_tce (balco, titco, tipo) values ('123110199', 'VEÍCULOS DIVERSOS', 'A')",
                 "insert into pt_cadpat (codigo_pat, empresa_pat, codigo_cpl_pat) values (1, 1, '123110101')",
                 "insert into pt_cadpat (codigo_pat, empresa_pat, codigo_cpl_pat) values (2, 1, '123110199')",
             })
            m_b.executa(QString::fromUtf8(sql));
    }

    // Vehicles 1 (a compactor, lent, with an hour meter: 100 to 500, asset 1)
    // and 3 (a mini loader of its own: 10 to 20, no asset) around vehicle 2,
    // the values of `segundo` ("(2, modelo, ..., codigo_tipo_vei)").
    void veiculos(const char* segundo) {
        const QString insere = QStringLiteral("insert into veiculo (sequencia, modelo, ano, placa, chassi, vinculo, "
                                              "horimetro, kminicial, kmatual, codigo_bem_par, codigo_tipo_vei) values ");
        m_b.executa(insere + QStringLiteral("(1, 'COMPACTADOR CM10', 2015, 'AAA0001', '9BWCH1', 'CEDIDO', 'S', 100, "
                                            "500, 1, 1)"));
        m_b.executa(insere + QString::fromUtf8(segundo));
        m_b.executa(insere + QStringLiteral("(3, 'MINI CARREGADEIRA', 2017, 'CCC0003', '9BWCH3', 'PRÓPRIO', 'N', 10, "
                                            "20, null, 2)"));
    }
    // The garage's fuel sheet 9901 and its commitment 321 of 500,00 on `data` ("yyyy-mm-dd").
    void empenhoCombustivel(const char* data) {
        m_b.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                   "subfuncao, projativ, extra) values (9901, 1, '01', '099', '01', '9990101', '0012', "
                                   "'04', '122', '2001', 'N')"));
        m_b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, vadem, categoria, grupo, modalidade, "
                                   "elemento, desdobro) values (99001, 9901, 321, '%1', 500, '3', '3', '90', '30', '01')")
                        .arg(QString::fromLatin1(data)));
    }

    // A requisition of `empresa` paid on `dia` (entry to the stock, exit from
    // it) with one item for the cost centre `centro`.
    void item(const QDate& dia, bool entrada, bool saida, int empresa, const char* produto, const char* quantidade,
              const char* placa, int km, int centro) {
        using quarv::db::val;
        ++m_requi;
        m_b.executa(QStringLiteral("insert into requi (id_requi, empresa, dtpag, entr, said) values (?, ?, ?, ?, ?)"),
                    {val(m_requi), val(empresa), val(dia), val(entrada ? "S" : "N"), val(saida ? "S" : "N")});
        m_b.executa(QStringLiteral("insert into icadreq (id_icadreq, id_requi, empresa, cadpro, codccusto, placa, km, "
                                   "quan2) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {val(m_requi), val(m_requi), val(empresa), val(produto), val(centro), placa ? val(placa) : nulo(),
                     km ? val(km) : nulo(), dec(quantidade)});
    }

private:
    BaseLeiautes& m_b;
    int m_requi = 0;
};
