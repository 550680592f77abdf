/*
 * Picks the generator class by exercise number and hands it the Owner; 2018 and 2019 have one,
 * other years none.
 */
#include "generation/tdmgeracaofactory.h"

#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"

IDmGeracao* TDmGeracaoFactory::GetInstanciaDmGeracao(int Exercicio, QObject* Owner) {
    switch (Exercicio) {
    case 2019:
        return new TDmArqs_2019(Owner);
    case 2018:
        return new TDMArqs_2018(Owner);
    default:
        return nullptr;
    }
}
