#pragma once
// What the generation steps have made so far, for the steps after them: the
// keys and classifications that later rows refer to (a commitment needs a
// dotation, a diary line an entity and a unit, ...). Filled in step order.

#include "platform/db/decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace quarv::demodb {

struct Entidade {
    int empresa = 0;
    QString nome;
    int tipo = 0;            // TABEMPRESA.TIPO
    int codAudesp = 0;       // court organ code; 0 = none
    QString tipoOrgao;       // court organ type ("01", "02", "03", ...) as the layouts code it
    QString cnpj;            // formatted 99.999.999/9999-99
    bool incorporado = false;
    bool temOrcamento = true;  // has dotations, revenue, diary
};

struct Unidade {
    int empresa = 0;
    QString poder, orgao, unidade, codlo;
    QString nome;
    int codAudesp = 0;       // court unit code; 0 = none
    QString codTce;          // court kind of unit
    QString funcao, subfuncao;  // main function of the unit's budget
    QString programa;        // main programme of the unit
};

struct Dotacao {
    int ficha = 0;
    int empresa = 0;
    int unidade = 0;         // index into Cadastro::unidades
    QString programa, funcao, subfuncao, projativ;
    QString categoria, grupo, modalidade, elemento;  // "3", "1", "90", "11"
    QString fongrupo, foncodigo, vingrupo;
    db::Decimal dotac;
    bool restos = false;     // amounts payable of an earlier exercise (EXTRA 'S', BALCO 3211...)
    QString catec() const;   // "3.1.90.11.00"
};

struct Receita {
    int ficha = 0;           // RECORC and RECDIS share the number
    int empresa = 0;
    int unidade = 0;         // index into Cadastro::unidades
    QString codre;           // "1718.01.2.1.00"
    QString fongrupo, foncodigo, vingrupo;
    db::Decimal previsto;
};

struct Fornecedor {
    int codif = 0;
    QString nome;
    bool juridica = true;
    QString documento;       // CNPJ or CPF, formatted
};

struct Empenho {
    int pkemp = 0;
    int nempg = 0;           // per entity
    int empresa = 0;
    int dotacao = 0;         // index into Cadastro::dotacoes
    int codif = 0;
    QDate data;
    db::Decimal valor;
    bool restos = false;     // commitment of an earlier exercise (not in this year's diary)
};

struct ContaBancaria {
    int conta = 0;
    int contad = 0;
    int empresa = 0;
    int unidade = 0;         // index into Cadastro::unidades
    QString banco, agencia, contaXml, dv;
    QString balcoTce;        // accounting account of the bank account
    QString fongrupo, foncodigo, vingrupo;
    int mesInicio = 1;       // first month with movements
};

struct Cadastro {
    QString municipio;       // name of the municipality
    int codMunicipio = 0;    // CADCLI.COD_MUNIC
    int empresaCliente = 0;  // CADCLI.EMPRESA
    std::vector<Entidade> entidades;
    std::vector<Unidade> unidades;
    std::vector<Dotacao> dotacoes;
    std::vector<Receita> receitas;
    std::vector<Fornecedor> fornecedores;
    std::vector<Empenho> empenhos;
    std::vector<ContaBancaria> contas;
    std::vector<QString> fontesEspecificas;  // VINGRUPO codes from 500 (agreements)
    std::int64_t linhasDiario = 0;

    const Entidade& entidade(int empresa) const;
    // Indexes of the units of an entity, in creation order.
    std::vector<int> unidadesDa(int empresa) const;
};

}  // namespace quarv::demodb
