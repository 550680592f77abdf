// Suppliers and commitments: the monthly payroll of every group-1 dotation,
// ordinary purchases and services, and the commitments of the earlier exercise
// that are still payable.

#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/nomes.h"
#include "db/valores.h"

#include <algorithm>

namespace quarv::demodb {

namespace {

// Indexed with the month minus one and converted with QString::fromUtf8, so the order matters and
// the accented names must stay UTF-8 in the source.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Writes each supplier to DESFOR and to the registry in one step. On an empty registry, codif is
// then the supplier's position plus one, which lets gerarEmpenhos draw a code from a plain number
// range without looking it up.
void inserirFornecedores(Contexto& ctx, Aleatorio& a)
{
    Cadastro& cad = ctx.cadastro();
    Insercao ins(ctx.banco(), QStringLiteral("DESFOR"),
                 {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("CODTIP"), QStringLiteral("INSMF"),
                  QStringLiteral("ESTRANGEIRO"), QStringLiteral("ESTRANGEIRO_DOC"), QStringLiteral("ENDERECO"),
                  QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("CEP")});
    auto inserir = [&](const Fornecedor& f, bool estrangeiro, const QString& docEstrangeiro) {
        cad.fornecedores.push_back(f);
        // The street has a statement of its own because the operands of + have no fixed order of
        // evaluation; two draws in one expression could change places.
        const QString rua = nomeRua(a);
        const QString endereco = rua + QStringLiteral(", ") + QString::number(a.entre(1, 2000));
        ins.inserir({db::val(f.codif), db::val(f.nome), db::val(f.juridica ? "01" : "02"), db::val(f.documento),
                     db::val(estrangeiro ? "S" : "N"), textoOuNulo(docEstrangeiro),
                     db::val(endereco),
                     db::val(nomeBairro(a)), db::val(estrangeiro ? QStringLiteral("Miami") : maiusculas(cad.municipio)),
                     db::val(estrangeiro ? "EX" : "GO"), db::val(estrangeiro ? "00000000" : "75990000")});
    };
    // Must be the first supplier: payroll commitments name code 1 outright, and purchases draw
    // from code 2 upwards.
    inserir({1, QStringLiteral("SERVIDORES MUNICIPAIS - FOLHA DE PAGAMENTO"), true, cad.entidade(1).cnpj}, false, {});
    const int quantos = ctx.volume(20);
    for (int i = 0; i < quantos; ++i) {
        Fornecedor f;
        f.codif = int(cad.fornecedores.size()) + 1;
        // One draw settles type, name and document together, so a company gets a CNPJ and a person
        // a CPF.
        f.juridica = a.chance(70);
        f.nome = f.juridica ? nomeEmpresa(a) : nomePessoa(a);
        f.documento = f.juridica ? gerarCnpj(a) : gerarCpf(a);
        inserir(f, false, {});
    }
    Fornecedor estrangeiro{int(cad.fornecedores.size()) + 1, QStringLiteral("Cerrado Software International Inc."), true,
                           QString()};
    inserir(estrangeiro, true, QStringLiteral("US-4471-2290"));
    ins.concluir();
}

}  // namespace

// Fills DESPES and cad.empenhos side by side, so later steps can pick commitments from memory and
// update their rows by pkemp. Entities, units and budget lines must already be in the registry.
void gerarEmpenhos(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("empenhos"));
    inserirFornecedores(ctx, a);
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    // Counted after the suppliers are inserted, since it is the upper bound of the supplier draws
    // below.
    const int nFornecedores = int(cad.fornecedores.size());

    Insercao ins(ctx.banco(), QStringLiteral("DESPES"),
                 {QStringLiteral("PKEMP"), QStringLiteral("FICHA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                  QStringLiteral("CODIF"), QStringLiteral("VADEM"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                  QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO"),
                  QStringLiteral("VINGRUPO"), QStringLiteral("HISTORICO"), QStringLiteral("ANO_RESTO"),
                  QStringLiteral("CODLO_ANT"), QStringLiteral("CFPRO_ANT"), QStringLiteral("CATEC_ANT"),
                  QStringLiteral("VAORIGINAL")});
    // Runs on across entities as the row key, while nempg restarts at 1 for each entity.
    int pkemp = 0;
    // The commitment holds an index into cad.dotacoes, not a ficha, and the budget line likewise
    // holds an index into cad.unidades.
    auto gravar = [&](const Empenho& e, const QString& historico) {
        const Dotacao& d = cad.dotacoes[std::size_t(e.dotacao)];
        const Unidade& u = cad.unidades[std::size_t(d.unidade)];
        db::Params p = {db::val(e.pkemp), db::val(d.ficha), db::val(e.nempg), db::val(e.data), db::val(e.codif),
                        db::val(e.valor), db::val(d.categoria), db::val(d.grupo), db::val(d.modalidade),
                        db::val(d.elemento), db::val("01"), db::val(d.vingrupo), db::val(historico)};
        // Only carried-over commitments keep their year, former classification and original
        // amount. The others add five nulls, so both branches match the 18 columns.
        if (e.restos)
            p.insert(p.end(), {db::val(QString::number(e.data.year())), db::val(u.codlo),
                               db::val(d.funcao + u'.' + d.subfuncao + u'.' + d.programa + u'.' + d.projativ),
                               db::val(d.catec()), db::val(e.valor)});
        else
            p.insert(p.end(), {nulo(), nulo(), nulo(), nulo(), nulo()});
        ins.inserir(p);
    };

    for (const Entidade& ent : cad.entidades) {
        if (!ent.temOrcamento)
            continue;
        std::vector<int> folha, outras;
        for (int i = 0; i < int(cad.dotacoes.size()); ++i) {
            const Dotacao& d = cad.dotacoes[std::size_t(i)];
            if (d.empresa != ent.empresa || d.restos)
                continue;
            (d.grupo == u"1" ? folha : outras).push_back(i);
        }
        // Commitments of the earlier exercise still payable.
        for (int i = 0; i < int(cad.dotacoes.size()); ++i) {
            const Dotacao& d = cad.dotacoes[std::size_t(i)];
            if (d.empresa != ent.empresa || !d.restos)
                continue;
            Empenho e;
            e.pkemp = ++pkemp;
            // Drawn rather than counted, so two carried-over commitments may share a number; pkemp
            // tells them apart.
            e.nempg = int(a.entre(1, 900));
            e.empresa = ent.empresa;
            e.dotacao = i;
            e.codif = int(a.entre(2, nFornecedores));
            e.data = a.diaDoMes(ano - 1, int(a.entre(6, 12)));
            e.valor = a.valor(500, 20000);
            e.restos = true;
            cad.empenhos.push_back(e);
            gravar(e, QStringLiteral("Restos a pagar de %1 - aquisições e serviços").arg(ano - 1));
        }
        int nempg = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            // The month is collected unnumbered first, because payroll and purchases are created
            // out of date order.
            std::vector<Empenho> doMes;
            for (int i : folha) {
                Empenho e;
                e.empresa = ent.empresa;
                e.dotacao = i;
                e.codif = 1;
                e.data = QDate(ano, mes, std::min(25, QDate(ano, mes, 1).daysInMonth()));
                // A twelfth in whole cents, rounded down: 1,000.00 is 100000 / 12 = 8333, or
                // 83.33. Twelve payrolls make 999.96 and stay within the appropriation.
                e.valor = db::Decimal(cad.dotacoes[std::size_t(i)].dotac.rescaled(2).units() / 12, 2);
                doMes.push_back(e);
            }
            const int quantos = ctx.volume(2) * int(cad.unidadesDa(ent.empresa).size());
            for (int k = 0; k < quantos && !outras.empty(); ++k) {
                Empenho e;
                e.empresa = ent.empresa;
                e.dotacao = outras[std::size_t(a.entre(0, std::int64_t(outras.size()) - 1))];
                e.codif = int(a.entre(2, nFornecedores));
                e.data = a.diaDoMes(ano, mes);
                const std::int64_t dotac = cad.dotacoes[std::size_t(e.dotacao)].dotac.rescaled(2).units();
                // Between 1% and 8% of the appropriation, but at least 50.00. For 100,000.00 a
                // draw of 10 gives 1,000.00; for 1,000.00 it gives 10.00, which is raised to
                // 50.00.
                e.valor = db::Decimal(std::max<std::int64_t>(5000, dotac * a.entre(10, 80) / 1000), 2);
                doMes.push_back(e);
            }
            // Stable, so on the 25th payroll, added first, stays ahead of that day's purchases.
            std::stable_sort(doMes.begin(), doMes.end(),
                             [](const Empenho& x, const Empenho& y) { return x.data < y.data; });
            // Numbering after the sort makes pkemp and nempg rise with the date, and cad.empenhos
            // keeps that order within an entity.
            for (Empenho& e : doMes) {
                e.pkemp = ++pkemp;
                e.nempg = ++nempg;
                cad.empenhos.push_back(e);
                const Dotacao& d = cad.dotacoes[std::size_t(e.dotacao)];
                gravar(e, d.grupo == u"1"
                              ? QStringLiteral("Folha de pagamento de %1/%2").arg(QString::fromUtf8(kMeses[mes - 1])).arg(ano)
                              : QStringLiteral("Empenho %1 - elemento %2.%3.%4.%5")
                                    .arg(e.nempg)
                                    .arg(d.categoria, d.grupo, d.modalidade, d.elemento));
            }
        }
    }
    ins.concluir();
}

}  // namespace quarv::demodb
