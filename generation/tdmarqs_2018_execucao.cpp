// Run control of the 2018 generator: the check before its balance run (the
// rest of the run control is the 2019 one, with the 2018 catalogue).

#include "generation/2018/tdmarqs_2018.h"

#include "app/tdm.h"
#include "generation/errogeracao.h"

using namespace quarv::gen;

bool TDMArqs_2018::verificaBalanco() {
    if (!DM)
        throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
    // Closing entries of the year: kinds 33 and 34 of the diary.
    const Consulta q("select first 1 ie from condia_tce where ie in (33, 34)");
    if (DM->Conexao.query(q.sql(), q.params()).physicalRowCount() > 0)
        return true;
    motor().observador().mensagem(
        TipoMensagem::Advertencia,
        QStringLiteral("O sistema não encontrou os lançamentos de finalização no Diário/Razão.\n"
                       "Por gentileza, efetue os lançamentos de finalização antes de tentar gerar novamente os "
                       "arquivos de balanço."));
    return false;
}
