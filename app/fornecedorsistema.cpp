/*
 * Fills the supplier structure from one INI section, reading each key through a single helper that
 * trims the value. Registration, postcode, telephone and CPF values are then reduced to their
 * digits, and the state is upper-cased. No value is checked for length or presence, so callers
 * must expect empty fields.
 */
#include "app/fornecedorsistema.h"

#include "app/funcoes.h"
#include "app/inifile.h"
#include "app/pastassuite.h"

namespace {

const QString kSecao = QStringLiteral("FORNECEDOR");

}  // namespace

FornecedorSistema FornecedorSistema::carregar() {
    return carregar(caminhoKwenIni());
}

FornecedorSistema FornecedorSistema::carregar(const QString& arquivoIni) {
    const quarv::IniFile ini(arquivoIni);
    // Captures ini by reference, so the helper must not outlive this function.
    const auto ler = [&ini](const char* chave, const QString& padrao = {}) {
        return ini.readString(kSecao, QString::fromLatin1(chave), padrao).trimmed();
    };
    FornecedorSistema f;
    // Numbers the court expects as digits only.
    f.cnpj = Peganumero(ler("CNPJ"));
    f.razaoSocial = ler("RAZAO_SOCIAL", QStringLiteral("KWEN Sistemas"));
    f.endereco = ler("ENDERECO");
    f.bairro = ler("BAIRRO");
    f.cidade = ler("CIDADE");
    f.uf = ler("UF").toUpper();
    f.cep = Peganumero(ler("CEP"));
    f.fone = Peganumero(ler("FONE"));
    f.email = ler("EMAIL");
    f.cpfResponsavel = Peganumero(ler("CPF_RESPONSAVEL"));
    f.nomeResponsavel = ler("NOME_RESPONSAVEL");
    f.emailResponsavel = ler("EMAIL_RESPONSAVEL");
    f.sistema = ler("SISTEMA", QStringLiteral("KWEN"));
    return f;
}
