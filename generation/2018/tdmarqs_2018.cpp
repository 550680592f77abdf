#include "generation/2018/tdmarqs_2018.h"

#include "generation/2018/catalogo_2018.h"

using namespace quarv::gen;

TDMArqs_2018::TDMArqs_2018(QObject* Owner) : TDmArqs_2019(Owner, RegrasMotor::exercicio2018()) {}

std::span<const Leiaute<TDmArqs_2019>> TDMArqs_2018::catalogo() const {
    return kLeiautes2018;
}

bool TDMArqs_2018::verificaBalanco() {
    // Closing entries of the year (kinds 33 and 34) of the run's entities:
    // another entity's closing says nothing of theirs.
    Consulta q("select first 1 ie from condia_tce where ie in (33, 34) and ug ");
    q << emLista(contexto().entidades);
    if (Abrir(q).physicalRowCount() > 0)
        return true;
    motor().observador().mensagem(
        TipoMensagem::Advertencia,
        QStringLiteral("O sistema não encontrou os lançamentos de finalização no Diário/Razão.\n"
                       "Por gentileza, efetue os lançamentos de finalização antes de tentar gerar novamente os "
                       "arquivos de balanço."));
    return false;
}
