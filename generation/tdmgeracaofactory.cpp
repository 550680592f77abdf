#include "generation/tdmgeracaofactory.h"

#include "generation/tdmarqs_2019.h"

IDmGeracao* TDmGeracaoFactory::GetInstanciaDmGeracao(int Exercicio, QObject* Owner) {
    switch (Exercicio) {
    case 2019:
        return new TDmArqs_2019(Owner);
    default:
        return nullptr;
    }
}
