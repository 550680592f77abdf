// The court's chart of accounts used by the diary, the detail codes of the
// sources of funds and the revenue code table.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include <QSet>
#include <map>

namespace quarv::demodb {

namespace {

// Digits of the chart's levels 1 to 7: 1, 1, 1, 1, 1, 2 and 2 (nine in all).
constexpr int kFimNivel[7] = {1, 2, 3, 4, 5, 7, 9};

// Keeps the digits up to the end of the given level and fills the rest with zeros to nine:
// "218810102" at level 3 becomes "218000000". The level indexes kFimNivel, so it must lie between
// 1 and 7.
QString ancestral(const QString& balco, int nivel)
{
    return balco.left(kFimNivel[nivel - 1]).leftJustified(9, u'0');
}

int nivelDa(const QString& balco)
{
    // Looks from the deepest level up for the last digit group that is not zero: "218810100"
    // equals its own ancestor at levels 7 and 6 but not at 5 ("218810000"), so its level is 6. The
    // test for n == 1 comes first so that level 0 is never asked for.
    for (int n = 7; n >= 1; --n)
        if (ancestral(balco, n) == balco && (n == 1 || ancestral(balco, n - 1) != balco))
            return n;
    // Reached only by a code that is not nine characters long, as such a code never equals its
    // padded ancestor.
    return 1;
}

QString tituloClasse(QChar classe)
{
    switch (classe.unicode()) {
    case u'1': return QStringLiteral("ATIVO");
    case u'2': return QStringLiteral("PASSIVO E PATRIMÔNIO LÍQUIDO");
    case u'3': return QStringLiteral("VARIAÇÃO PATRIMONIAL DIMINUTIVA");
    case u'4': return QStringLiteral("VARIAÇÃO PATRIMONIAL AUMENTATIVA");
    case u'5': return QStringLiteral("CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO");
    case u'6': return QStringLiteral("CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO");
    case u'7': return QStringLiteral("CONTROLES DEVEDORES");
    default: return QStringLiteral("CONTROLES CREDORES");
    }
}

void inserirPlano(Contexto& ctx)
{
    struct Linha {
        QString titulo;
        QString supFinan;
        bool analitica;
    };
    std::map<QString, Linha> plano;  // ordered by account
    for (const ModeloConta& c : contasModelo()) {
        const QString balco = QString::fromLatin1(c.balco);
        // Assignment, not insertion: an account of the catalogue replaces a group row made earlier
        // for the same code, so the result doesn't depend on the catalogue's order.
        plano[balco] = {QString::fromUtf8(c.titulo), c.supFinan ? QString::fromLatin1(c.supFinan) : QString(), true};
        for (int n = 1; n < 7; ++n) {
            const QString pai = ancestral(balco, n);
            // A zero group gives the same ancestor twice: "323700101" yields "323700000" at levels
            // 4 and 5. The second is skipped, as are ancestors shared with earlier accounts.
            if (pai == balco || plano.count(pai))
                continue;
            const QString titulo = n == 1 ? tituloClasse(balco.at(0))
                                          : QStringLiteral("%1 - GRUPO %2").arg(tituloClasse(balco.at(0)), pai.left(kFimNivel[n - 1]));
            plano[pai] = {titulo, QString(), false};
        }
    }
    Insercao ins(ctx.banco(), QStringLiteral("CONPLA_TCE"),
                 {QStringLiteral("BALCO"), QStringLiteral("TITCO"), QStringLiteral("TIPO"), QStringLiteral("D_C"),
                  QStringLiteral("IDENTIFICADOR_SUP_FINAN"), QStringLiteral("N1"), QStringLiteral("N2"),
                  QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6"),
                  QStringLiteral("N7")});
    // Key order puts a group before its accounts, because the zeros that pad it sort first.
    for (const auto& [balco, linha] : plano) {
        const int nivel = nivelDa(balco);
        const QChar classe = balco.at(0);
        const bool devedora = classe == u'1' || classe == u'3' || classe == u'5' || classe == u'7';
        db::Params p = {db::val(balco), db::val(linha.titulo), db::val(linha.analitica ? "A" : "S"),
                        db::val(devedora ? "D" : "C"), textoOuNulo(linha.supFinan)};
        // N1 to N7 hold the path from the class down to the account itself, NULL below its own
        // level: "218000000" fills N1 to N3 and leaves four NULL.
        for (int n = 1; n <= 7; ++n)
            p.push_back(n <= nivel ? db::val(ancestral(balco, n)) : nulo());
        ins.inserir(p);
    }
    ins.concluir();
}

void inserirFontes(Contexto& ctx)
{
    Insercao ins(ctx.banco(), QStringLiteral("VINGRUPO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPONOME")});
    for (const ModeloFonte& f : fontesModelo()) {
        const QString codigo = QString::fromLatin1(f.vingrupo);
        ins.inserir({db::val(codigo), db::val(QString::fromUtf8(f.nome))});
        // Codes from 500 up are also kept in the shared register; text that is not a number
        // converts to 0 and stays out.
        if (codigo.toInt() >= 500)
            ctx.cadastro().fontesEspecificas.push_back(codigo);
    }
    // More agreements at larger scales (three per scale step, codes up to 999).
    const int extras = std::min(3 * (ctx.escala() - 1), 999 - 520 + 1);
    // Scale 1 adds none, scale 2 adds 520 to 522, and the cap is 480. Catalogue codes must stay
    // below 520 to avoid repeats.
    for (int i = 0; i < extras; ++i) {
        const QString codigo = QString::number(520 + i);
        ins.inserir({db::val(codigo), db::val(QStringLiteral("Convênio nº %1/%2").arg(i + 1).arg(ctx.ano() - 1))});
        ctx.cadastro().fontesEspecificas.push_back(codigo);
    }
    ins.concluir();
}

void inserirCodigosReceita(Contexto& ctx)
{
    Insercao ins(ctx.banco(), QStringLiteral("RECTAB"),
                 {QStringLiteral("CODRE"), QStringLiteral("NOMRE"), QStringLiteral("CODRE_ORIGEM")});
    QSet<QString> feitos;
    for (const ModeloReceita& r : receitasModelo()) {
        const QString codre = QString::fromLatin1(r.codre);
        // Several models may share a code; the first one decides the name and whether a deduction
        // row follows.
        if (feitos.contains(codre))
            continue;
        feitos.insert(codre);
        ins.inserir({db::val(codre), db::val(QString::fromUtf8(r.nome)), db::val(codre)});
        if (r.codTceDeducao) {
            // The deduction's own code begins with 9; its origin is the deducted revenue.
            const QString deducao = u'9' + codre.mid(1);
            ins.inserir({db::val(deducao), db::val(QStringLiteral("Dedução para Formação do FUNDEB - ") + QString::fromUtf8(r.nome)),
                         db::val(codre)});
        }
    }
    ins.concluir();
}

}  // namespace

void gerarPlanoContas(Contexto& ctx)
{
    inserirPlano(ctx);
    inserirFontes(ctx);
    inserirCodigosReceita(ctx);
}

}  // namespace quarv::demodb
