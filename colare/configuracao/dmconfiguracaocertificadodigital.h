#pragma once
// The checks of the new certificate configuration window and the saving of
// the checked configuration into COLARE.ini.
//
// Parameters (names without regard to case): CertificadoPfx,
// SenhaCertificado, ArquivoCertPem, ArquivoCertNoKeysPem, ArquivoServerKey
// (A1), ModuloPkcs11, TokenPkcs11, IdChavePkcs11 (A3).

#include "app/parametros.h"
#include "colare/configuracao/colareini.h"

#include <QStringList>

class TDMConfiguracaoCertificadoDigital {
public:
    TDMConfiguracaoCertificadoDigital();

    IParametros& GetParametros() { return *FParametros; }

    // Adds 1 to Numero and returns "<Numero> - <MensagemErro>".
    static QString GetErroComNumero(int& Numero, const QString& MensagemErro);

    // TipoCertificado: 0 A1, 1 A3. TipoGeracao (A1): 0 the PFX is used as it
    // is, 1 PEM files given by hand. Clears Erros, adds one numbered message
    // per problem; false when it added any.
    bool ValidarCampos(int TipoCertificado, int TipoGeracao, QStringList& Erros);

    // Writes the configuration just checked into COLARE.ini (keeping the keys
    // of the other kind); the A1 password stays in memory for this run only.
    quarv::colare::ColareIni Salvar(int TipoCertificado, int TipoGeracao, const QString& caminhoColareIni);

private:
    IParametrosPtr FParametros;
};
