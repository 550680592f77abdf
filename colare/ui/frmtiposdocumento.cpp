/*
 * Adapts the shared code-correlation window to document types. The static configuracao() describes
 * the title, table, columns and pick list, the constructor passes that to the base class, and
 * salvar() turns the outcome of aplicar() into a message and a result the caller can test.
 */
#include "colare/ui/frmtiposdocumento.h"

#include "app/apperror.h"
#include "app/mensagens.h"
#include "colare/documentos/tabelastce.h"
#include "platform/db/dberror.h"

#include <QPushButton>

TFrmTiposDocumento* FrmTiposDocumento = nullptr;

TFrmCorrelacaoCodigos::Configuracao TFrmTiposDocumento::configuracao()
{
    Configuracao c;
    c.titulo = QStringLiteral("KWEN 8.0 -Tipos de documento - COLARE - QUARV");
    c.faixa = QStringLiteral("   CONFIGURAÇÃO DE TIPOS DE DOCUMENTO");
    c.tabela = quarv::colare::TabelaCodigosTce::TiposDocumento;
    c.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), false, 0},
                 {QStringLiteral("TITULO"), QStringLiteral("Nome"), false, 80},
                 {QStringLiteral("CODIGO_TCE"), QStringLiteral("Cód. COLARE (F2)"), true, 0}};
    for (const quarv::colare::CodigoRotulo& t : quarv::colare::tiposDocumentoTce())
        c.codigos << quarv::colare::textoTipoDocumentoTce(t);
    c.reabrirAoMostrar = true;
    return c;
}

// configuracao() is static, so it can be evaluated as a base-class argument while this object does
// not exist yet.
TFrmTiposDocumento::TFrmTiposDocumento(QWidget* parent, quarv::db::Connection* conexao)
    : TFrmCorrelacaoCodigos(configuracao(), conexao, parent)
{
    setObjectName(QStringLiteral("FrmTiposDocumento"));
    connect(botaoFechar(), &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmTiposDocumento::salvar()
{
    QString motivo;
    try {
        if (aplicar() != 0)
            return false;  // shown by the reconcile hook; the changes stay pending
        TMensagensFactory::Info(QStringLiteral("Registros salvo com sucesso!"));
        return true;
    } catch (const quarv::db::DbError& e) {
        motivo = e.message();
    } catch (const quarv::AppError& e) {
        motivo = e.message();
    } catch (const std::exception& e) {
        // The two program error types give their message as a QString; what() gives bytes, decoded
        // here as UTF-8 so that accents survive. The three handlers only fill motivo, and the
        // single message below serves them all.
        motivo = QString::fromUtf8(e.what());
    }
    TMensagensFactory::Erro(QStringLiteral("Algo deu errado. Os registros não foram salvos.\n") + motivo);
    return false;
}
