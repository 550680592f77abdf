// The entities the annex launcher offers, on the demo: every entity not
// incorporated (INCORPORADO "N", or null), by name; the incorporated social
// fund left out.

#include "reports/entidadesanexos.h"
#include "tests/anexos/fixture_anexos.h"

namespace {

class EntidadesAnexos : public FixtureAnexos {};

QStringList textos(const std::vector<EntidadeAnexo>& l)
{
    QStringList r;
    for (const EntidadeAnexo& e : l)
        r << QString::number(e.codigo) + u'|' + e.nome;
    return r;
}

TEST_F(EntidadesAnexos, NotIncorporatedByName)
{
    // The FUNDEB fund as some installations leave it: no value at all.
    executar(QStringLiteral("UPDATE TABEMPRESA SET INCORPORADO = NULL WHERE EMPRESA = 4"));
    EXPECT_EQ(textos(entidadesDosAnexos(banco())),
              QStringList({
                  QStringLiteral("2|CÂMARA MUNICIPAL DE ÁGUAS DE JATOBÁ"),
                  QStringLiteral("3|FUNDO MUNICIPAL DE SAÚDE (DADOS COM ERROS)"),
                  QStringLiteral("4|FUNDO MUNICIPAL DO FUNDEB DE ÁGUAS DE JATOBÁ"),
                  QStringLiteral("5|INSTITUTO DE PREVIDÊNCIA DE ÁGUAS DE JATOBÁ"),
                  QStringLiteral("1|PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ"),
                  QStringLiteral("7|SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE ÁGUAS DE JATOBÁ"),
                  QStringLiteral("8|SUPERINTENDÊNCIA MUNICIPAL DE TRÂNSITO"),
              }));
}

TEST_F(EntidadesAnexos, AnEntityMarkedIncorporatedLeavesTheList)
{
    executar(QStringLiteral("UPDATE TABEMPRESA SET INCORPORADO = 'S' WHERE EMPRESA = 2"));
    const QStringList l = textos(entidadesDosAnexos(banco()));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l.front(), QStringLiteral("3|FUNDO MUNICIPAL DE SAÚDE (DADOS COM ERROS)"));
}

}  // namespace
