#pragma once
// The identification of the supplier of the accounting software: written by
// the ISI layouts of the monthly and planning-law runs (their fields in
// generation/2019/camposfornecedor.h), and its company name printed at the
// foot of the validation list.
//
// It is a setting of the installation, kept in the suite's KWEN.INI, section
// [FORNECEDOR]:
//
//   [FORNECEDOR]
//   CNPJ=12345678000190          registration number (digits; points and dashes are dropped)
//   RAZAO_SOCIAL=...             company name
//   ENDERECO=...                 street and number
//   BAIRRO=...                   district
//   CIDADE=...                   city
//   UF=GO                        state
//   CEP=74000000                 postcode (digits)
//   FONE=6232000000              telephone with area code (digits)
//   EMAIL=...                    company e-mail
//   CPF_RESPONSAVEL=...          CPF of the responsible person (digits)
//   NOME_RESPONSAVEL=...         name of the responsible person
//   EMAIL_RESPONSAVEL=...        e-mail of the responsible person
//   SISTEMA=KWEN                 name of the accounting system
//
// A missing key gives its default: "KWEN Sistemas" for the company name,
// "KWEN" for the system name, empty for the others.

#include <QString>

struct FornecedorSistema {
    QString cnpj;
    QString razaoSocial;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString fone;
    QString email;
    QString cpfResponsavel;
    QString nomeResponsavel;
    QString emailResponsavel;
    QString sistema;

    // From the suite's KWEN.INI (caminhoKwenIni()).
    static FornecedorSistema carregar();
    // From the INI file at that path (a missing file gives the defaults).
    static FornecedorSistema carregar(const QString& arquivoIni);
};
