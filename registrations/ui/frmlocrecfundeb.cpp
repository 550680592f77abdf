/*
 * Offers the FUNDEB revenue codes from a dataset filled in memory rather than by a query. The
 * constructor defines its three fields and the columns, and each real showing refills the rows
 * before the base form displays them.
 */
#include "registrations/ui/frmlocrecfundeb.h"

#include "app/tdm.h"
#include "app/ui/molduras.h"
#include "registrations/listastce.h"

#include <QShowEvent>

TFrmLocRecFundeb::TFrmLocRecFundeb(QWidget* parent)
    : TFrmPesquisaBase(QStringLiteral("   RECEITAS FUNDEB TCM/GO"), nullptr, parent)
{
    setObjectName(QStringLiteral("FrmLocRecFundeb"));
    // Wide for the court's long descriptions; never wider than the screen.
    quarv::janelas::dimensionar(this, QSize(1100, 480));
    // The field names here must match those used in preencher, in the column list and in the
    // filter.
    m_cds.addField(QStringLiteral("CODRE"), quarv::db::FieldType::String, 21);
    m_cds.addField(QStringLiteral("NOMRE"), quarv::db::FieldType::String, 200);
    m_cds.addField(QStringLiteral("TIPO"), quarv::db::FieldType::String, 1);
    m_cds.createDataSet();
    definirColunas({{QStringLiteral("CODRE"), QStringLiteral("Cód.Receita TCM")},
                    {QStringLiteral("NOMRE"), QStringLiteral("Descrição")},
                    {QStringLiteral("TIPO"), QStringLiteral("Tipo")}});
}

void TFrmLocRecFundeb::preencher()
{
    m_modelo->recarregar();
    m_cds.close();
    m_cds.createDataSet();
    for (const auto& r : quarv::config::receitasFundeb()) {
        m_cds.append();
        m_cds.fieldByName("CODRE").setValue(r.codre);
        m_cds.fieldByName("NOMRE").setValue(r.nomre);
        m_cds.fieldByName("TIPO").setValue(QString(r.tipo));
        m_cds.post();
    }
    // Headings are loaded too but hidden by this filter: a row with TIPO 'A' stays and one with
    // another letter drops out. It is on before recarregarLista, so the list reads just the
    // filtered rows.
    m_cds.setFilter(QStringLiteral("TIPO = 'A'"));
    m_cds.setFiltered(true);
    recarregarLista();
    m_cds.first();
}

void TFrmLocRecFundeb::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, such as restoring a minimized window; the
    // rows are then kept.
    if (!e->spontaneous()) {
        setWindowTitle(TDM::CaptionForm());
        preencher();
    }
    TFrmPesquisaBase::showEvent(e);
}
