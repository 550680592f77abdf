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
