// The columns of the wide listings hold what a large municipality prints: a
// line of reports 03 and 10 with seven-digit keys and commitment numbers
// and nine-digit amounts with their sign is printed at the lines' own size
// (nothing shrunk, nothing cut), every text inside its column.

#include "platform/report/textmetrics.h"
#include "reports/rel_despesa_pagar.h"
#include "reports/rel_restos_pagar.h"
#include "tests/anexos/fixture_anexos.h"

using namespace quarv;

namespace {

// The report's own columns and layout, its rows the widest values.
template <class Relatorio>
class ComLinhaLarga : public Relatorio {
public:
protected:
    void montarDados() override
    {
        auto& l = this->linhasEdicao();
        QStringList nomes;
        std::vector<db::Value> linha;
        for (const ColunaRelatorio& c : this->colunas()) {
            nomes << c.campo;
            if (!c.formato.isEmpty() && c.formato.contains(u'#'))
                linha.push_back(db::val(*db::Decimal::parse(QStringLiteral("-999999999.99"))));
            else if (c.formato == u"dd/MM/yyyy")
                linha.push_back(db::val(QDate(2019, 12, 31)));
            else if (c.quebra)
                linha.push_back(db::val(QStringLiteral("TRANSPORTADORA PEIXOTO & FILHOS LTDA ME - FILIAL DE ÁGUAS DE JATOBÁ")));
            else
                linha.push_back(db::val(std::int64_t(9999999)));
        }
        l.setColumns(nomes);
        l.addRow(linha);
        l.addRow(linha);
    }
};

template <class Relatorio>
void verificar(const QString& entidade, const QString& mes)
{
    ComLinhaLarga<Relatorio> rel;
    const report::LayoutDocument doc = rel.preparar(entidade, mes).layout();
    int detalhes = 0;
    for (const report::LayoutPage& p : doc.pages)
        for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Detail)) {
            ++detalhes;
            for (const report::PlacedItem& item : b->items) {
                if (item.kind != report::PlacedItem::Kind::Text)
                    continue;
                EXPECT_FALSE(item.clipped) << item.text().toStdString();
                EXPECT_DOUBLE_EQ(item.font.pointSize, 7) << "shrunk: " << item.text().toStdString();
                for (const QString& linha : item.lines)
                    EXPECT_LE(report::textWidth(linha, item.font), item.rect.width() - 2 * item.padding + 1e-6)
                        << linha.toStdString();
            }
            const QString texto = b->text();
            EXPECT_TRUE(texto.contains(QStringLiteral("9999999"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("-999.999.999,99"))) << texto.toStdString();
        }
    EXPECT_EQ(detalhes, 2);
}

}  // namespace

TEST_F(FixtureAnexos, Report03LineOfTheWidestValuesFitsItsColumns)
{
    verificar<TdmRel_Despesa_Pagar_GO>(entidade(), mes());
}

TEST_F(FixtureAnexos, Report10SevenDigitCommitmentNumberAndAmountsFitTheirColumns)
{
    verificar<TdmRel_Restos_Pagar_GO>(entidade(), mes());
}
