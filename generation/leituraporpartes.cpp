/*
 * Runs one prepared statement once per part inside a single transaction and joins the rows, part
 * after part, into a new data set.
 */
#include "generation/leituraporpartes.h"

#include "app/tdm.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/connection.h"

namespace quarv::gen {

db::DataSet abrirPorPartes(TDmArqs_2019& g, const std::vector<Consulta>& partes) {
    g.motor().verificaCancelamento();
    if (!DM)
        throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
    if (partes.empty())
        throw ErroGeracao(QStringLiteral("Consulta em partes sem nenhuma parte."));
    db::Transaction tr(DM->Conexao);
    db::Statement st = tr.prepare(partes.front().sql());
    std::vector<db::FieldDef> campos;
    std::vector<std::vector<db::Value>> linhas;
    for (const Consulta& parte : partes) {
        // The statement was prepared from the first part's text and takes only values from the
        // others, so a different text would never be run.
        if (parte.sql() != partes.front().sql())
            throw ErroGeracao(QStringLiteral("Consulta em partes com textos diferentes."));
        const db::DataSet ds = st.query(parte.params());
        // The columns come from the first part and serve all rows, which holds because the texts
        // are equal.
        if (campos.empty())
            for (int c = 0; c < ds.fieldCount(); ++c)
                campos.push_back(ds.fieldDef(c));
        for (int i = 0; i < ds.physicalRowCount(); ++i)
            linhas.push_back(ds.physicalRow(i));
        g.motor().verificaCancelamento();
    }
    // An error or cancellation above leaves by exception, before the commit.
    tr.commit();
    return db::DataSet(std::move(campos), std::move(linhas));
}

}  // namespace quarv::gen
