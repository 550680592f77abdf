// The court's answers as the COLARE transport reads them: the passport
// service's list of representations, the identifier of an accepted document
// or PDF, and the error answers shown to the user. Checked beyond "no crash":
//   - the error lines never throw, always say something, and show a text
//     answer whole;
//   - an accepted identifier is digits only, and a number is accepted only
//     when the digits stored are the digits the court sent;
//   - the list of representations is read or refused with the module's message.

#include "app/apperror.h"
#include "colare/construtores/gravacaocolare.h"
#include "colare/transporte/errostribunal.h"
#include "colare/transporte/tdmcolare.h"
#include "tests/fuzz/comum.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv::colare;
using quarv::fuzz::Leitor;

namespace {

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

void verificarIdentificador(const QJsonValue& id, const QByteArray& resposta)
{
    for (int maximo : {0, 10, 20}) {
        QString motivo;
        const QString digitos = identificadorValido(id, maximo, &motivo);
        QUARV_FUZZ_EXIGE(digitos.isEmpty() != motivo.isEmpty(), QString::fromUtf8(resposta));
        if (digitos.isEmpty())
            continue;
        QUARV_FUZZ_EXIGE(soDigitos(digitos), digitos);
        QUARV_FUZZ_EXIGE(maximo == 0 || digitos.size() <= maximo, digitos);
        if (id.isString())
            QUARV_FUZZ_EXIGE(digitos == id.toString(), digitos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    Leitor l(dados, tamanho);
    static const long kStatus[] = {200, 201, 300, 400, 401, 404, 409, 412, 422, 499};
    const long status = kStatus[l.ate(10)];
    const QByteArray corpo = l.tudo();

    // Error answers.
    const QStringList linhas = LinhasErroTribunal(status, corpo);
    QUARV_FUZZ_EXIGE(!linhas.isEmpty(), QString::fromUtf8(corpo));
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        QUARV_FUZZ_EXIGE(linhas.contains(QString::fromUtf8(corpo)), QString::fromUtf8(corpo));

    // The identifier, where each kind of answer carries it.
    const QJsonObject o = doc.object();
    verificarIdentificador(o.value(QLatin1String("arquivo")).toObject().value(QLatin1String("id")), corpo);
    verificarIdentificador(o.value(QLatin1String("arquivo")), corpo);

    // A number the court sends as the whole identifier: accepted only when
    // the digits stored are the digits sent.
    QByteArray numero;
    for (char c : corpo)
        if (c >= '0' && c <= '9' && numero.size() < 21)
            numero += c;
    while (numero.size() > 1 && numero.startsWith('0'))
        numero.remove(0, 1);
    if (!numero.isEmpty()) {
        const QByteArray texto = "{\"arquivo\":{\"id\":" + numero + "}}";
        const QJsonValue id = QJsonDocument::fromJson(texto).object().value("arquivo").toObject().value("id");
        QString motivo;
        const QString digitos = identificadorValido(id, 0, &motivo);
        QUARV_FUZZ_EXIGE(digitos.isEmpty() || digitos == QString::fromLatin1(numero),
                         QString::fromLatin1(texto) + " guardaria " + digitos);
    }

    // The representations of the certificate holder.
    try {
        const auto lista = TDmColare::LerRepresentacoes(corpo);
        if (lista)
            QUARV_FUZZ_EXIGE(doc.isObject(), QString::fromUtf8(corpo));
        else
            QUARV_FUZZ_EXIGE(QString::fromUtf8(corpo).trimmed().isEmpty(), QString::fromUtf8(corpo));
    } catch (const quarv::AppError& e) {
        QUARV_FUZZ_EXIGE(!doc.isObject(), e.message());
    }
    return 0;
}
