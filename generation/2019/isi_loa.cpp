// ISI of the planning-law run: the supplier of the accounting software
// (ISI + YYYY + ".txt", 534 characters, trailer of 526 blanks).

#include "generation/2019/camposfornecedor.h"
#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::ISIAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("ISI")), 526);
    SQL(QStringLiteral("select * from cadcli "));  // sets the progress bar only
    std::vector<Campo> registro{{"tipoRegistro", "N", 2, QStringLiteral("10")}};
    const std::vector<Campo> fornecedor = CamposFornecedor(FornecedorSistema::carregar());
    registro.insert(registro.end(), fornecedor.begin(), fornecedor.end());
    registro.push_back(Sequencial());
    GravaRegistro(registro);
    Fechar_Arquivo();
}
