#pragma once
// The answer of the passport service's representation request: the
// certificate holder's name and the bodies the holder may act for, in answer
// order.

#include "colare/transporte/representacaocolare.h"

#include <QString>
#include <vector>

class TRepresentacoesUsuarioColare {
public:
    QString FNome;
    std::vector<TRepresentacaoColare> FRepresentacoes;

    // Parses the answer text. Throws quarv::AppError with a Portuguese message
    // when the text is not a JSON object.
    static TRepresentacoesUsuarioColare fromJson(const QByteArray& texto);
};
