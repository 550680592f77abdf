// The printed validation list of the generator.

#include "generation/tdmarqs_2019.h"

#if __has_include("generation/relatorioerros.h")
#include "generation/relatorioerros.h"
#define QUARV_RELATORIO_ERROS 1
#endif

#include <QWidget>

void TDmArqs_2019::PrintRelatorioErros(const QString& Entidade, const QString& Mes) {
#ifdef QUARV_RELATORIO_ERROS
    imprimirRelatorioErros(CdsLog, Entidade, Mes, nomeFornecedor(), qobject_cast<QWidget*>(parent()));
#else
    m_obs->mensagem(TipoMensagem::Advertencia,
                    QStringLiteral("A impressão da listagem de erros não está disponível nesta versão!!!"));
#endif
}

QString TDmArqs_2019::nomeFornecedor() const {
    return QString();
}
