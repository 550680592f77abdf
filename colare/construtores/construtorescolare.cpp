/*
 * Starts the module: creates and registers a builder for each kind of TiposEnvioColare() that has
 * a creator, then settles what earlier sends left open. Settling makes two passes over the send
 * journal: it applies the pending identifiers, then reports the sends that still have none. Both
 * passes write to the transport's log, while GravacoesPendentesInicio and the return value carry
 * just the lines of the first.
 */
#include "colare/construtores/construtorescolare.h"

#include "colare/tiposenviocolare.h"

namespace quarv::colare {

void CriarConstrutoresColare(TDmColare& transporte, db::Connection& conexao)
{
    for (const TipoEnvioColare& t : TiposEnvioColare())
        if (t.criar)
            transporte.RegistrarConstrutor(t.leiaute, t.criar(transporte, conexao));
    AplicarEnviosInterrompidos(transporte, conexao);
}

QStringList AplicarEnviosInterrompidos(TDmColare& transporte, db::Connection& conexao)
{
    RegistroEnvios& r = transporte.registroEnvios();
    QStringList mensagens;
    try {
        // A failure here becomes a line of the same list, so it is logged, kept and returned like
        // the other messages, and the pass over the open sends still follows.
        mensagens = r.aplicarPendentes(conexao, transporte.configuracao().tempoBloqueio);
    } catch (const std::exception& e) {
        mensagens << QStringLiteral("Não foi possível ler o registro de envios do COLARE \"%1\": %2")
                         .arg(r.arquivoRegistro(), QString::fromUtf8(e.what()));
    }
    for (const QString& m : mensagens)
        transporte.Log(QStringLiteral("A"), m, r.arquivoRegistro(), QStringLiteral("Não envie novamente os documentos "
                                                                                  "citados."),
                       QStringLiteral("RegistroEnvios"));
    transporte.GravacoesPendentesInicio = mensagens;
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
