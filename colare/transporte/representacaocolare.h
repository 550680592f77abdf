#pragma once
// One representation of a certificate holder: a public body the holder may act
// for. A plain value: copies are independent.

#include <QString>

class QJsonObject;

class TRepresentacaoColare {
public:
    int FCodigo = 0;  // sent in the token request
    QString FRepresentacao;
    int FUnidadeId = 0;
    QString FTipo;
    QString FPoder;
    int FMunicipioId = 0;
    QString FMunicipio;
    QString FDataInicioRepresentacao;
    QString FDataFimRepresentacao;
    QString FUnidade;

    // Keys as the passport service sends them; a missing key leaves the default.
    static TRepresentacaoColare fromJson(const QJsonObject& o);
    bool operator==(const TRepresentacaoColare&) const = default;
};
