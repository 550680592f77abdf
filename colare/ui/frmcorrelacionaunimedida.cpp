/*
 * Fills in the shared code-mapping window for units of measure and supplies its saving step.
 * configuracao describes the texts, columns and pick list that the base constructor builds from,
 * and salvar runs the base's aplicar and reports the outcome.
 */
#include "colare/ui/frmcorrelacionaunimedida.h"

#include "app/mensagens.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "colare/documentos/tabelastce.h"
#include "platform/db/dberror.h"

#include <QPushButton>

TFrmCorrelacionaUniMedida* FrmCorrelacionaUniMedida = nullptr;

TFrmCorrelacaoCodigos::Configuracao TFrmCorrelacionaUniMedida::configuracao()
{
    Configuracao c;
    c.titulo = QStringLiteral("KWEN 8.0 - Correlacionamento das unidades de medida - COLARE - QUARV");
    c.faixa = QStringLiteral("CORRELACIONAR UNIDADES DE MEDIDA DE ACORDO COM A TABELA DO TCM");
    c.grupo = QStringLiteral("Selecione o código na tabela do Tribunal que corresponda à unidade de Medida do KWEN");
    c.tabela = quarv::colare::TabelaCodigosTce::UnidadesMedida;
    // Order matters: the base window stretches the column at index 1, here the description.
    c.colunas = {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA"), false, 5},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), false, 30},
                 {QStringLiteral("TCEMT_COD"), QStringLiteral("CÓD. TCM (F2)"), true, 4}};
    // selecionar writes the position plus one, so the entries must come in code order, starting at
    // 1 and without gaps.
    for (const quarv::colare::CodigoRotulo& u : quarv::colare::unidadesMedidaTce())
        c.codigos << quarv::colare::textoUnidadeMedidaTce(u);
    c.reabrirAoMostrar = false;
    return c;
}

TFrmCorrelacionaUniMedida::TFrmCorrelacionaUniMedida(QWidget* parent, quarv::db::Connection* conexao)
    : TFrmCorrelacaoCodigos(configuracao(), conexao, parent)
{
    setObjectName(QStringLiteral("FrmCorrelacionaUniMedida"));
    connect(botaoFechar(), &QPushButton::clicked, this, &QDialog::accept);
}

bool TFrmCorrelacionaUniMedida::salvar()
{
    try {
        // No pending changes also gives 0, so the success message appears then too.
        if (aplicar() != 0)
            return false;  // shown by the reconcile hook; the changes stay pending
    } catch (const quarv::db::DbError& e) {
        Tratar_Erro(e);
        return false;
    }
    TMensagensFactory::Info(QStringLiteral("Registros salvos com sucesso!"));
    return true;
}
