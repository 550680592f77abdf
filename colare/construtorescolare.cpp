/*
 * Creates the seven document builders and publishes each one twice: in the transport, which shares
 * its ownership, and in a program global, which is only a raw pointer. Every builder gets the same
 * transport and the same connection, so both must outlive it.
 */
#include "colare/construtorescolare.h"

#include "colare/dmcolareadesaoregpreco.h"
#include "colare/dmcolarecontratoaditivo.h"
#include "colare/dmcolarecontratoinicial.h"
#include "colare/dmcolarecontratorescisao.h"
#include "colare/dmcolaredispensa.h"
#include "colare/dmcolarelicitacao1.h"
#include "colare/dmcolarelicitacao2.h"

#include <memory>

namespace quarv::colare {

namespace {

template <class T>
T* criar(TDmColare& transporte, db::Connection& conexao)
{
    auto c = std::make_shared<T>(transporte, conexao);
    // The builder class supplies its own key through T::Leiaute. Registration has to come before
    // the return: the local shared_ptr ends with this function, and the raw pointer would dangle
    // without the transport's copy.
    transporte.RegistrarConstrutor(QString::fromLatin1(T::Leiaute), c);
    // The transport keeps the builder alive; the global is a view of it.
    return c.get();
}

}  // namespace

void CriarConstrutoresColare(TDmColare& transporte, db::Connection& conexao)
{
    DmColare_Licitacao1 = criar<TDmColare_Licitacao1>(transporte, conexao);
    dmColare_Dispensa = criar<TdmColare_Dispensa>(transporte, conexao);
    DmColare_ContratoInicial = criar<TDmColare_ContratoInicial>(transporte, conexao);
    DmColare_ContratoAditivo = criar<TDmColare_ContratoAditivo>(transporte, conexao);
    DmColare_Licitacao2 = criar<TDmColare_Licitacao2>(transporte, conexao);
    DmColare_AdesaoRegPreco = criar<TDmColare_AdesaoRegPreco>(transporte, conexao);
    DmColare_ContratoRescisao = criar<TDmColare_ContratoRescisao>(transporte, conexao);
}

}  // namespace quarv::colare
