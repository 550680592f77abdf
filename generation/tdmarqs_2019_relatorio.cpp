// The printed validation list of the generator.

#include "generation/tdmarqs_2019.h"

#include "app/fornecedorsistema.h"
#include "generation/impressaoerros.h"

// Prints through whatever routine impressaoRelatorioErros() returns, with the engine's log; when
// it returns none, nothing is printed and nothing is reported.
void TDmArqs_2019::PrintRelatorioErros(const QString& Entidade, const QString& Mes) {
    if (const auto imprimir = quarv::gen::impressaoRelatorioErros())
        imprimir(m_motor.log(), Entidade, Mes, nomeFornecedor());
}

QString TDmArqs_2019::nomeFornecedor() const {
    return FornecedorSistema::carregar().razaoSocial;
}
