/*
 * Fixes the 2018 engine rules at construction and gives the inherited generator the 2018 layout
 * list.
 */
#include "generation/2018/tdmarqs_2018.h"

#include "generation/2018/catalogo_2018.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

TDMArqs_2018::TDMArqs_2018(QObject* Owner) : TDmArqs_2019(Owner, RegrasMotor::exercicio2018()) {}

std::span<const Leiaute> TDMArqs_2018::catalogo() const {
    return kLeiautes2018;
}

