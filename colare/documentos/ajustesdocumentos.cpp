/*
 * Turns a document record into the tree sent to the court. Each documentoEnvio serialises the
 * record, and those for phase 1, dispensation and initial contract then edit the tree in place;
 * the other four return it as serialised. The edits find members by key, so a key renamed in a
 * record's campos must be renamed here too.
 */
#include "colare/documentos/ajustesdocumentos.h"

namespace quarv::colare {

namespace {

// A number member holding -1, written as an integer, a real or an amount.
bool valeMenosUm(const JsonValor* v)
{
    if (!v)
        return false;
    if (v->tipo() == JsonValor::Tipo::Inteiro)
        return v->comoInteiro() == -1;
    if (v->tipo() == JsonValor::Tipo::Real)
        return v->comoReal() == -1.0;
    // Needed for amounts such as quantidadeDesdobraUnidade, whose default in the dispensation item
    // is Decimal(-1, 0).
    if (v->tipo() == JsonValor::Tipo::Decimal)
        return v->comoDecimal() == db::Decimal(-1, 0);
    // Null, text and the other kinds never count as -1, so a member holding the text "-1" is kept.
    return false;
}

void removerSeMenosUm(JsonValor& objeto, const QString& chave)
{
    if (valeMenosUm(objeto.membro(chave)))
        objeto.remover(chave);
}

void moverParaOFim(JsonValor& objeto, const QString& chave)
{
    if (!objeto.contem(chave))
        return;
    // Members are written in insertion order, so taking one out and appending it puts it last. The
    // check above keeps an absent key from being added.
    JsonValor v = objeto.retirar(chave);
    objeto.acrescentar(chave, std::move(v));
}

}  // namespace

void ajustarLicitacaoFase1(JsonValor& raiz)
{
    removerSeMenosUm(raiz, QStringLiteral("codNaturezaObjeto"));
    removerSeMenosUm(raiz, QStringLiteral("codTipoLicitacaoCriterioJulgamento"));
    removerSeMenosUm(raiz, QStringLiteral("codRegimeExecucao"));
}

void ajustarDispensa(JsonValor& raiz)
{
    const bool chamadaPublica = raiz.membroInteiroIgual(QStringLiteral("codTipoProcesso"), 1)
                                || raiz.membroInteiroIgual(QStringLiteral("codTipoProcesso"), 3);
    // Kind 9 loses the PDF but keeps idFase2DesertaFracassada, kind 1 does the opposite, and the
    // default kind -1 loses both.
    if (!chamadaPublica)
        raiz.remover(QStringLiteral("idDocumentoPDF"));
    if (!raiz.membroInteiroIgual(QStringLiteral("codTipoProcesso"), 9))
        raiz.remover(QStringLiteral("idFase2DesertaFracassada"));

    if (JsonValor* itens = raiz.membro(QStringLiteral("item")); itens && itens->tipo() == JsonValor::Tipo::Lista) {
        for (JsonValor& item : itens->itens()) {
            if (item.tipo() != JsonValor::Tipo::Objeto)
                continue;  // an empty slot stays null
            removerSeMenosUm(item, QStringLiteral("codigoUnicoMercadoriaOuServico"));
            // With unit 16 a -1 stays in the text. With unit 5 a -1 is removed, while a 12 is
            // kept.
            if (!item.membroInteiroIgual(QStringLiteral("codUnidadeMedida"), 16))
                removerSeMenosUm(item, QStringLiteral("quantidadeDesdobraUnidade"));
        }
    }
    // Done after the loop, which walks pointers into this very member.
    moverParaOFim(raiz, QStringLiteral("item"));
}

void ajustarContratoInicial(JsonValor& raiz)
{
    JsonValor* contratado = raiz.membro(QStringLiteral("contratado"));
    if (!contratado || contratado->tipo() != JsonValor::Tipo::Objeto)
        return;
    const JsonValor* pdf = contratado->membro(QStringLiteral("idDocumentoPDF"));
    // A missing member counts as blank, and so does text made only of spaces. A null does not, and
    // leaves the party where it was.
    const bool semPdf = !pdf || (pdf->tipo() == JsonValor::Tipo::Texto && pdf->comoTexto().trimmed().isEmpty());
    if (!semPdf)
        return;
    contratado->remover(QStringLiteral("idDocumentoPDF"));
    // The root then ends with responsaveis, empenho, contratado. The `contratado` pointer refers
    // to the member being moved, so its edit comes first.
    moverParaOFim(raiz, QStringLiteral("contratado"));
}

JsonValor documentoEnvio(const TLicitacao& d)
{
    JsonValor j = serializar(d);
    ajustarLicitacaoFase1(j);
    return j;
}

JsonValor documentoEnvio(const TLicitacao2& d) { return serializar(d); }

JsonValor documentoEnvio(const TDispensaColare& d)
{
    JsonValor j = serializar(d);
    ajustarDispensa(j);
    return j;
}

JsonValor documentoEnvio(const TAdesaoRegistro& d) { return serializar(d); }

JsonValor documentoEnvio(const TContratoInicial& d)
{
    JsonValor j = serializar(d);
    ajustarContratoInicial(j);
    return j;
}

JsonValor documentoEnvio(const TContratoAditivo& d) { return serializar(d); }

JsonValor documentoEnvio(const TContratoRescisaoColare& d) { return serializar(d); }

}  // namespace quarv::colare
