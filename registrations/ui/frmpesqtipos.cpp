/*
 * Shows one code list, chosen by tipo, from a dataset filled in memory. Each real showing rebuilds
 * the rows, so the caller has to set tipo first; the connection serves only to add the entities to
 * list "06".
 */
#include "registrations/ui/frmpesqtipos.h"

#include "platform/db/connection.h"
#include "registrations/pesquisas.h"
#include "registrations/listastce.h"

#include <QShowEvent>

TFrmPesqTipos::TFrmPesqTipos(QWidget* parent, quarv::db::Connection* conexao)
    : TFrmPesquisaBase(QStringLiteral("  Tipos"), conexao, parent)
{
    setObjectName(QStringLiteral("FrmPesqTipos"));
    setWindowTitle(QStringLiteral("Pesquisa Tipos"));
    resize(640, 420);
    m_cds.addField(QStringLiteral("codigo"), quarv::db::FieldType::String, 10);
    m_cds.addField(QStringLiteral("descr"), quarv::db::FieldType::String, 120);
    m_cds.createDataSet();
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                    {QStringLiteral("descr"), QStringLiteral("Descrição")}});
}

void TFrmPesqTipos::preencher()
{
    // All rows are gathered before the dataset is touched, so if the entity query throws, the
    // previous list is still whole.
    std::vector<quarv::config::CodigoDescricao> linhas = quarv::config::listaTipos(tipo);
    // Without a connection, list "06" keeps just its fixed rows.
    if (tipo == QLatin1String("06") && m_cds.connection()) {
        for (const pesquisas::Entidade& e : pesquisas::entidadesPorCodigo(*m_cds.connection()))
            linhas.push_back(quarv::config::tipoEntidade(e.empresa, e.nome, e.tipo));
    }
    m_modelo->recarregar();  // the list lets go of the rows before they change
    m_cds.close();
    m_cds.createDataSet();
    for (const auto& l : linhas) {
        m_cds.append();
        m_cds.fieldByName("codigo").setValue(l.codigo);
        m_cds.fieldByName("descr").setValue(l.descricao);
        m_cds.post();
    }
    recarregarLista();
    m_cds.first();
}

void TFrmPesqTipos::showEvent(QShowEvent* e)
{
    // Filling comes before the base class handles the event, because that one rereads the list and
    // places the highlight and the focus.
    if (!e->spontaneous())
        preencher();
    TFrmPesquisaBase::showEvent(e);
}
