/*
 * Thin helpers that fix the balance run and the kind "E" for its writers, and build the SQL text
 * that takes a diary row's ISF first and the chart's indicator when that is null.
 */
#include "generation/2018/balanco_2018.h"

namespace quarv::gen {

void criaArquivoBalanco(TDmArqs_2019& g, std::string_view codigo) {
    g.Criar_Arquivo(ExecucaoLeiaute::Balanco, codigo);
}

void logBalanco(TDmArqs_2019& g, const QString& codigo, const QString& descricao, const QString& problema,
                const QString& solucao) {
    g.LogLinha(codigo, descricao, QStringLiteral("E"), problema, solucao);
}

Consulta IndicadorDiario(const QString& diario, const QString& plano) {
    Consulta q;
    q << "COALESCE(" << nomeSql(diario) << ".ISF, " << nomeSql(plano) << ".IDENTIFICADOR_SUP_FINAN)";
    return q;
}

}  // namespace quarv::gen
