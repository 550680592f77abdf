// The configuration window's function keys over its grids (the code-list
// look-ups) and the automatic configuration of the extra-budget accounts.

#include "registrations/ui/frmconfig.h"

#include "app/traducaoerros.h"
#include "app/mensagens.h"
#include "platform/db/connection.h"
#include "registrations/ui/frmlocrecfundeb.h"
#include "registrations/ui/frmpesqtipos.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QMetaObject>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using quarv::db::Value;

// ---------------------------------------------------------------- function keys

void TFrmConfig::ajustarColunas(QTableView* g)
{
    // A grid without a name column: every column at least as wide as its
    // values; the room left goes to the titles, shortened where it is short,
    // so that the last (green) columns stay in view on a small screen.
    const int colunas = g->model()->columnCount();
    // The viewport is narrower than the widget by its headers and scroll bar, so it is the width
    // the columns can really fill. It can still be zero before the grid has been laid out, and
    // then the widths are left alone.
    const int largura = g->viewport()->width();
    if (colunas == 0 || largura <= 0)
        return;
    QHeaderView* titulos = g->horizontalHeader();
    // For each column, dados holds the width its values need and cheio the width that also fits
    // its title.
    std::vector<int> dados(static_cast<std::size_t>(colunas)), cheio(static_cast<std::size_t>(colunas));
    int soma = 0, falta = 0;
    for (int c = 0; c < colunas; ++c) {
        // The cast is needed because QTableView makes sizeHintForColumn protected, while the base
        // class leaves it public. The floor of 24 pixels keeps a column with no rows from
        // vanishing.
        dados[std::size_t(c)] = std::max(static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c), 24);
        cheio[std::size_t(c)] = std::max(dados[std::size_t(c)], titulos->sectionSizeHint(c));
        soma += dados[std::size_t(c)];
        falta += cheio[std::size_t(c)] - dados[std::size_t(c)];
    }
    // Zero when the values alone overflow the viewport; the columns then stay at their value
    // widths and the grid scrolls.
    const int sobra = std::max(0, largura - soma);
    for (int c = 0; c < colunas; ++c) {
        const int deficit = cheio[std::size_t(c)] - dados[std::size_t(c)];
        // Short titles share the spare room in proportion to what they lack. With value widths 50,
        // 60, 40, full widths 80, 60, 70 and a viewport of 180, sobra is 30 and falta 60, so the
        // extras are 15, 0, 15 and the sum is exactly 180. The division rounds down, so the sum
        // never passes the viewport.
        const int extra = sobra >= falta ? deficit : (falta > 0 ? deficit * sobra / falta : 0);
        g->setColumnWidth(c, dados[std::size_t(c)] + extra);
    }
}

// Returning true swallows the key before the widget sees it; the rest goes on to the base form.
bool TFrmConfig::eventFilter(QObject* objeto, QEvent* evento)
{
    // A grid opts in to the width adjustment through this dynamic property. The resize itself is
    // not consumed.
    if (evento->type() == QEvent::Resize && objeto->property("ajustarColunas").toBool()) {
        // Once the grid has laid out its viewport at the new size.
        if (auto* g = qobject_cast<QTableView*>(objeto))
            QMetaObject::invokeMethod(g, [this, g] { ajustarColunas(g); }, Qt::QueuedConnection);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Both keys are swallowed on a table grid even where teclaFuncao has nothing to do for
        // that grid.
        if (auto* g = qobject_cast<QTableView*>(objeto); g && (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3)) {
            teclaFuncao(g, k->key());
            return true;
        }
        // In the person's form Enter or Down goes to the next field, Up to the previous one.
        for (std::size_t i = 0; i < m_campos.size(); ++i) {
            if (m_campos[i].second != objeto)
                continue;
            // A combo box keeps Up and Down for choosing its own items, so only Enter leaves it.
            const bool lista = qobject_cast<QComboBox*>(objeto) != nullptr;
            int passo = 0;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (!lista && k->key() == Qt::Key_Down))
                passo = 1;
            else if (!lista && k->key() == Qt::Key_Up)
                passo = -1;
            if (passo == 0)
                break;
            // Disabled fields are stepped over: if field 3 of 0 to 4 is disabled, Enter on field 2
            // goes to field 4. At either end the loop finds nothing and the focus stays put.
            for (int j = int(i) + passo; j >= 0 && j < int(m_campos.size()); j += passo)
                if (m_campos[std::size_t(j)].second->isEnabled()) {
                    m_campos[std::size_t(j)].second->setFocus();
                    break;
                }
            return true;
        }
    }
    return TFrmBaseQUARV::eventFilter(objeto, evento);
}

void TFrmConfig::teclaFuncao(QTableView* grade, int tecla)
{
    TDMConfig& d = *_DMCONFIG;
    const QModelIndex atual = grade->currentIndex();
    // An empty string means the dialog was not accepted, and the callers then change nothing.
    auto escolherTipo = [this](const QString& tipo) -> QString {
        TFrmPesqTipos f(this, &_DMCONFIG->conexao());
        f.tipo = tipo;
        if (f.exec() != QDialog::Accepted)
            return {};
        return f.valor(QStringLiteral("codigo")).trimmed();
    };
    // The change is made on the dataset's current record, so the cursor must first move to the
    // grid's row. The reload comes after the change, and the cell that was current is selected
    // again.
    auto gravar = [&](quarv::db::ClientDataSet& ds, const QString& campo, const Value& valor) {
        if (!atual.isValid())
            return;
        modeloDe(grade)->posicionar(atual.row());
        d.alterar(ds, campo, valor);
        modeloDe(grade)->recarregar();
        grade->setCurrentIndex(atual);
    };

    if (grade == m_grdUniExec && tecla == Qt::Key_F3) {
        if (!atual.isValid())
            return;
        const QString codigo = escolherTipo(QStringLiteral("04"));
        if (!codigo.isEmpty())
            gravar(d.CdsUniExec, QStringLiteral("CODTCE"), codigo);
    } else if (grade == m_grdDed && tecla == Qt::Key_F2) {
        if (!atual.isValid())
            return;
        TFrmLocRecFundeb f(this);
        if (f.exec() != QDialog::Accepted)
            return;
        const QString codre = f.valor(QStringLiteral("CODRE"));
        modeloDe(grade)->posicionar(atual.row());
        try {
            // A change still pending in the dataset counts as a failure too, even when alterar
            // returned true.
            if (!d.alterar(d.CdsDed, QStringLiteral("COD_TCE"), codre) || d.CdsDed.changeCount() > 0)
                TMensagensFactory::Info(QStringLiteral("Erro ao Efetuar a correlação da Dedução do FUNDEB!!!"));
        } catch (const std::exception& e) {
            TMensagensFactory::Erro(QStringLiteral("Erro ao Efetuar a correlação da Dedução do FUNDEB!!!\r")
                                    + quarv::textoErro(e));
        }
        // Reached after success, a refusal or an exception, so the grid shows what the dataset
        // holds in each case.
        modeloDe(grade)->recarregar();
        grade->setCurrentIndex(atual);
    } else if (grade == m_grdExtra && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
        if (!atual.isValid())
            return;
        // BALCO_TCE is read from the dataset's current record, so the cursor has to be on the
        // selected row before the read.
        modeloDe(grade)->posicionar(atual.row());
        const QString balco = d.CdsExtra.fieldByName("BALCO_TCE").asString();
        if (tecla == Qt::Key_F2) {
            // F2 chooses the list by the first seven digits: 218810101 gives list 01, while
            // 218810201 gives list 03.
            const QString codigo = escolherTipo(balco.left(7) == QLatin1String("2188101") ? QStringLiteral("01")
                                                                                          : QStringLiteral("03"));
            // The field is numeric, so a chosen code "03" is stored as 3.
            if (!codigo.isEmpty())
                gravar(d.CdsExtra, QStringLiteral("TIPO_TCE"), Value(std::int64_t(codigo.toLongLong())));
        } else if (balco.left(6) == QLatin1String("218810")) {
            const QString codigo = escolherTipo(QStringLiteral("02"));
            if (!codigo.isEmpty())
                gravar(d.CdsExtra, QStringLiteral("SUBTIPO_TCE"), Value(std::int64_t(codigo.toLongLong())));
        } else {
            TMensagensFactory::Warning(QStringLiteral("Esta opção é permitida apenas para Extra com Plano de Rerivi "
                                                      "218810xx ou Extras de Repasse Financeiro."));
        }
    }
}

// ---------------------------------------------------------------- automatic configuration

void TFrmConfig::configurarAutomatico()
{
    // Painting stays off while both grids reload twice, so the intermediate states do not flicker.
    setUpdatesEnabled(false);
    for (QTableView* g : {m_grdExtra, m_grdRepasse})
        modeloDe(g)->recarregar();
    const TDMConfig::ResultadoAutomatico r = _DMCONFIG->configurarAutomatico();
    for (QTableView* g : {m_grdExtra, m_grdRepasse}) {
        // The grids still show the rows read before the run, so they are read again and the first
        // row, if there is one, becomes current.
        modeloDe(g)->recarregar();
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
    }
    setUpdatesEnabled(true);
    // Lets the pending repaint happen now, before a message box covers the window.
    QApplication::processEvents();
    if (r.ok)
        TMensagensFactory::Info(QStringLiteral("Configuração Automática efetuada com sucesso!!!"));
    else
        TMensagensFactory::Erro(r.mensagem);
}
