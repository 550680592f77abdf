/*
 * Creates the parameter list on the first call and returns that same object afterwards.
 */
#include "app/dmbasequarv.h"

IParametros& TDMBaseQUARV::getParametros()
{
    if (!FParametros)
        FParametros = TParametros::criar();
    return *FParametros;
}
