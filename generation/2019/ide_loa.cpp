// IDE of the planning-law run: the municipality, the exercise of the budget
// law and the years of the multi-year plan ("IDE.TXT", 32 characters, no trailer).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::IDE_LOA() {
    Criar_Arquivo(QStringLiteral("IDE.TXT"), 0, 32);
    SQL(QStringLiteral(
        "select   z.cod_munic as codmunicipio,   z.mexer as anoreferencialoa,   (select first 1 y.anoini from "
        "ppa_cadastro y where y.modulo = 'PPA' and y.tipo_lanc = 'NV') as anoinicialPPA,    (select first 1 "
        "y.anofim from ppa_cadastro y where y.modulo = 'PPA' and y.tipo_lanc = 'NV') as anofinalPPA from   cadcli z "));
    CdsSql.first();
    auto campo = [this](const char* nome) { return CdsSql.isEmpty() ? QString() : CdsSql[nome].asString(); };
    if (campo("anoinicialPPA").trimmed().isEmpty())
        Log(QStringLiteral("L.0001"), QStringLiteral("Ano Inicial do PPA não informado"), QStringLiteral("E"), Arq,
            QStringLiteral("Lei do PPA não Cadastrada"),
            QStringLiteral("Entre no Módulo PPA > Menu PPA > 02 - Lei do PPA e informe"), Seq);
    GravaRegistro({
        {"tipoRegistro", "N", 2, QStringLiteral("40")},
        {"codMunicipio", "N", 4, CodMun},
        {"anoReferenciaLoa", "N", 4, campo("anoreferencialoa")},
        {"anoInicialPpa", "N", 4, campo("anoinicialPPA")},
        {"anoFinalPpa", "N", 4, campo("anofinalPPA")},
        {"dataGeracao", "S", 8, DtGeracao},
        Sequencial(),
    });
    Fechar_Arquivo();
}
