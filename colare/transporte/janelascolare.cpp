/*
 * Keeps the program's window callbacks in one static object, created on first use.
 */
#include "colare/transporte/janelascolare.h"

namespace quarv::colare {

JanelasColare& janelasColare()
{
    static JanelasColare j;
    return j;
}

}  // namespace quarv::colare
