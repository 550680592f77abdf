/*
 * Keeps one function pointer to the COLARE writer, null until registered; escreverColareDemo calls
 * it or returns an empty result.
 */
#include "db/colaredemo.h"

namespace quarv::demodb {

namespace {

EscritorColareDemo& escritor()
{
    static EscritorColareDemo e = nullptr;
    return e;
}

}  // namespace

void registrarEscritorColareDemo(EscritorColareDemo e) { escritor() = e; }

ColareDemo escreverColareDemo(const Result& caminhos, int porta)
{
    if (!escritor())
        return {};
    return escritor()(caminhos, porta);
}

}  // namespace quarv::demodb
