#pragma once
// Installation settings of the COLARE transport: section [COLARE] of the
// suite's INI file (KWEN.INI), each key overridden by an environment variable
// QUARV_COLARE_<KEY> when that variable is set and not blank.
//
//   URL_PASSAPORTE, URL_RECEPCAO              production base addresses
//   URL_PASSAPORTE_TESTE, URL_RECEPCAO_TESTE  test-environment base addresses
//   CA_BUNDLE        PEM file of the authorities that sign the court's servers
//                    (blank: the system's trusted authorities)
//   TEMPO_CONEXAO    seconds to establish a connection (default 15)
//   TEMPO_TOTAL      seconds for a whole request (default 30)
//   PASTA_CONVERSAO  folder where the certificate conversion writes its files
//                    (blank: the folder of COLARE.ini)

#include <QString>

namespace quarv::colare {

struct ConfiguracaoColare {
    QString urlPassaporte;
    QString urlRecepcao;
    QString urlPassaporteTeste;
    QString urlRecepcaoTeste;
    QString caBundle;
    int tempoConexao = 15;  // seconds
    int tempoTotal = 30;    // seconds
    QString pastaConversao;
    // Where the PDFs are copied before an upload (empty: "Colare/PDF" under
    // the user's data folder).
    QString pastaPdf;

    // Reads KWEN.INI (when found) and the environment.
    static ConfiguracaoColare carregar();
    // Reads the given INI file (empty path: none) and the environment.
    static ConfiguracaoColare carregar(const QString& caminhoIni);

    // The INI key and the environment variable of a setting, for messages.
    static QString chave(const QString& nome);  // "URL_RECEPCAO" -> "URL_RECEPCAO da seção [COLARE] do KWEN.INI (ou QUARV_COLARE_URL_RECEPCAO)"
};

}  // namespace quarv::colare
