// The printed validation list of the generator.

#include "generation/tdmarqs_2019.h"

#include "generation/relatorioerros.h"

#if __has_include("generation/2019/fornecedorsistema.h")
#include "generation/2019/fornecedorsistema.h"
#define QUARV_FORNECEDOR_SISTEMA 1
#endif

#include <QWidget>

void TDmArqs_2019::PrintRelatorioErros(const QString& Entidade, const QString& Mes) {
    imprimirRelatorioErros(m_motor.log(), Entidade, Mes, nomeFornecedor(), qobject_cast<QWidget*>(parent()));
}

QString TDmArqs_2019::nomeFornecedor() const {
#ifdef QUARV_FORNECEDOR_SISTEMA
    return FornecedorSistema::carregar().razaoSocial;
#else
    return QString();
#endif
}
