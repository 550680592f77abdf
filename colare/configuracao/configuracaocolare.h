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
//   VELOCIDADE_MINIMA, TEMPO_VELOCIDADE_MINIMA
//                    a request is given up only when fewer than
//                    VELOCIDADE_MINIMA bytes per second (default 1024) reached
//                    the other side during TEMPO_VELOCIDADE_MINIMA seconds
//                    (default 30): a large PDF on a slow link goes on as long
//                    as data flows; a silent server is given up after that time
//   TEMPO_BLOQUEIO   seconds a send waits for a record being edited elsewhere
//                    (default 5)
//   PASTA_DADOS      the module's data folder: journal of sends and pending
//                    write-backs (blank: "Colare" under the user's data folder)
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
    int tempoConexao = 15;            // seconds
    int velocidadeMinima = 1024;      // bytes per second
    int tempoVelocidadeMinima = 30;   // seconds
    int tempoBloqueio = 5;            // seconds
    QString pastaConversao;
    // Where the PDFs are copied before an upload (empty: "Colare/PDF" under
    // the user's data folder).
    QString pastaPdf;
    // The journal of sends and the pending write-backs (empty: "Colare" under
    // the user's data folder).
    QString pastaDados;
    QString pastaDadosEfetiva() const;

    // Reads KWEN.INI (when found) and the environment.
    static ConfiguracaoColare carregar();
    // Reads the given INI file (empty path: none) and the environment.
    static ConfiguracaoColare carregar(const QString& caminhoIni);

    // The INI key and the environment variable of a setting, for messages.
    static QString chave(const QString& nome);  // "URL_RECEPCAO" -> "URL_RECEPCAO da seção [COLARE] do KWEN.INI (ou QUARV_COLARE_URL_RECEPCAO)"
};

}  // namespace quarv::colare
