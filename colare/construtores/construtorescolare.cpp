#include "colare/construtores/construtorescolare.h"

#include "colare/construtores/dmcolareadesaoregpreco.h"
#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/dmcolarecontratorescisao.h"
#include "colare/construtores/dmcolaredispensa.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/construtores/dmcolarelicitacao2.h"

#include <memory>

namespace quarv::colare {

namespace {

template <class T>
T* criar(TDmColare& transporte, db::Connection& conexao)
{
    auto c = std::make_shared<T>(transporte, conexao);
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
    AplicarEnviosInterrompidos(transporte, conexao);
}

QStringList AplicarEnviosInterrompidos(TDmColare& transporte, db::Connection& conexao)
{
    RegistroEnvios& r = transporte.registroEnvios();
    QStringList mensagens;
    try {
        mensagens = r.aplicarPendentes(conexao, transporte.configuracao().tempoBloqueio);
    } catch (const std::exception& e) {
        mensagens << QStringLiteral("Não foi possível ler o registro de envios do COLARE \"%1\": %2")
                         .arg(r.arquivoRegistro(), QString::fromUtf8(e.what()));
    }
    for (const QString& m : mensagens)
        transporte.Log(QStringLiteral("A"), m, r.arquivoRegistro(), QStringLiteral("Não envie novamente os documentos "
                                                                                  "citados."),
                       QStringLiteral("RegistroEnvios"));
    // Sends without an answer: their processes show "enviado, resposta
    // desconhecida" in the send window.
    for (const RegistroEnvios::Envio& e : r.abertos(identidadeBanco(conexao)))
        if (e.id.isEmpty() && e.tipo != QLatin1String("PDF"))
            transporte.Log(QStringLiteral("A"),
                           QStringLiteral("%1: enviado, resposta desconhecida (%2).")
                               .arg(e.chave, e.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"))),
                           r.arquivoRegistro(),
                           QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de enviá-lo "
                                          "novamente."),
                           QStringLiteral("RegistroEnvios"));
    return mensagens;
}

}  // namespace quarv::colare
