// The accounting diary in the court's form (CONDIA_TCE): opening of the
// revenue estimate and of the dotations, revenue collections, commitments,
// liquidations and payments, the other entries of the court's detail kinds
// (deductions, annulments, retentions, contracts, transfers), and the
// closing entry of December. Every line
// carries the detail columns of its kind (EVTCE) and every entry its court
// sequence SEQ_SAGRES, numbered as the sequence renumbering numbers it: per
// entity, month by month, in the order of entry kind, date, event and key,
// continuing from the highest number of the earlier months.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <deque>
#include <map>
#include <array>

namespace quarv::demodb {

namespace {

struct Linha {
    const char* balco;
    bool debito;
    QString evtce;        // empty: no detail kind
    bool bancaria = false;
};

struct Lancamento {
    QDate data;
    int ie = 2;                // a movement of the exercise; 1: the budget's opening; 33, 34: closing
    QString evento;
    QString chave;
    QString discri;
    std::int64_t valor = 0;    // cents, the same on every line
    int sequencia = 0;
    int seqSagres = 0;
    // detail columns
    int unidade = -1;          // index into Cadastro::unidades (UO)
    int dotacao = -1;
    int empenho = -1;
    int receita = -1;
    const ContaBancaria* conta = nullptr;
    int numliq = 0;
    int ordpg = 0;
    int receit = 0;
    QDate dtref;
    // detail columns of the other kinds
    int numliqa = 0;
    int fichaRec = 0;          // an extra-budgetary revenue sheet (retentions, transfers)
    QString ndocTipo;
    QString contrato, anoContrato;
    QDate dataXml;
    std::vector<Linha> linhas;
};

QString numero(const char* prefixo, int n) { return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')); }

class Diario {
public:
    explicit Diario(Contexto& ctx)
        : m_ctx(ctx), m_cad(ctx.cadastro()),
          m_ins(ctx.banco(), QStringLiteral("CONDIA_TCE"),
                {QStringLiteral("CODIGO"), QStringLiteral("UG"), QStringLiteral("DATAE"), QStringLiteral("SEQUENCIA"),
                 QStringLiteral("SEQ_SAGRES"), QStringLiteral("IE"), QStringLiteral("EVENTO"), QStringLiteral("CHAVE"),
                 QStringLiteral("GRUPO"), QStringLiteral("BALCO"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                 QStringLiteral("DISCRI"), QStringLiteral("EVTCE"), QStringLiteral("UO"), QStringLiteral("CODRE"),
                 QStringLiteral("CDPROGRAMA"), QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"),
                 QStringLiteral("CDPROJATIV"), QStringLiteral("CDCATEC"), QStringLiteral("NDOC"), QStringLiteral("DTREF"),
                 QStringLiteral("NUMLIQ"), QStringLiteral("DATA_XML"), QStringLiteral("ORDPGSEQ"),
                 QStringLiteral("RECEIT"), QStringLiteral("PKEMP"), QStringLiteral("FICHA_DES"),
                 QStringLiteral("FICHA_REC"), QStringLiteral("CODIF"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"),
                 QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"), QStringLiteral("VINGRUPO"),
                 QStringLiteral("NUMLIQA"), QStringLiteral("NDOC_TIPO"), QStringLiteral("CONTRATO"),
                 QStringLiteral("ANO_CONTRATO")}),
          m_transf(ctx.banco(), QStringLiteral("TRANSFERENCIA"),
                   {QStringLiteral("CODIGO"), QStringLiteral("NTRANSF"), QStringLiteral("CONTAORIGEM"), QStringLiteral("CONTADORIGEM"),
                    QStringLiteral("CONTADESTINO"), QStringLiteral("CONTADDESTINO")}),
          m_receit(ctx.banco(), QStringLiteral("RECEIT"), {QStringLiteral("NLANC"), QStringLiteral("TRANSFENTIDADE")}),
          m_transfEnt(ctx.banco(), QStringLiteral("TRANSFENTIDADE"),
                      {QStringLiteral("TRANSFENTIDADE"), QStringLiteral("ENTIDADEDESTINO")})
    {
    }

    void gerar()
    {
        Aleatorio a = m_ctx.aleatorio(QStringLiteral("diário"));
        Aleatorio outros = m_ctx.aleatorio(QStringLiteral("diário, outros detalhamentos"));
        lerFichasExtra();
        for (const Entidade& e : m_cad.entidades)
            if (e.temOrcamento)
                gerarEntidade(e, a, outros);
        m_ins.concluir();
        m_transf.concluir();
        m_receit.concluir();
        m_transfEnt.concluir();
        m_cad.linhasDiario = m_ins.linhas();
    }

private:
    const ContaBancaria* contaPrincipal(int empresa) const
    {
        for (const ContaBancaria& c : m_cad.contas)
            if (c.empresa == empresa && c.vingrupo == u"0")
                return &c;
        return m_cad.contas.empty() ? nullptr : &m_cad.contas.front();
    }

    // The extra-budgetary revenue sheets by entity and account (retentions,
    // the transfer to the legislative).
    void lerFichasExtra()
    {
        const auto r = m_ctx.banco().query(
            QStringLiteral("select r.empresa, r.balco, r.ficha from recdis r where r.extra = 'S' order by r.ficha"));
        for (int i = 0; i < r.physicalRowCount(); ++i) {
            const auto& l = r.physicalRow(i);
            m_fichasExtra.push_back({int(std::get<std::int64_t>(l[0])), db::valueToText(l[1]),
                                     int(std::get<std::int64_t>(l[2]))});
        }
    }
    // What an entity commits in a month of the exercise (cents).
    std::int64_t compromissosDoMes(int empresa, int mes) const
    {
        std::int64_t total = 0;
        for (const Empenho& e : m_cad.empenhos)
            if (e.empresa == empresa && !e.restos && e.data.month() == mes)
                total += e.valor.rescaled(2).units();
        return total;
    }
    int fichaExtra(int empresa, const char* balco) const
    {
        for (const FichaExtra& f : m_fichasExtra)
            if (f.empresa == empresa && f.balco == QLatin1String(balco))
                return f.ficha;
        return 0;
    }

    void gerarEntidade(const Entidade& ent, Aleatorio& a, Aleatorio& outros)
    {
        const int ano = m_ctx.ano();
        const ContaBancaria* banco = contaPrincipal(ent.empresa);
        std::array<std::vector<Lancamento>, 13> meses;  // 1..12
        int sequencia = 0, numliq = 0, ordpg = 0, receit = 0;
        std::int64_t arrecadado = 0;
        std::vector<Lancamento> liquidacoes, pagamentos;

        // January: the revenue estimate and the dotations.
        const QDate abertura(ano, 1, 2);
        for (int r = 0; r < int(m_cad.receitas.size()); ++r) {
            const Receita& rec = m_cad.receitas[std::size_t(r)];
            if (rec.empresa != ent.empresa)
                continue;
            Lancamento l;
            l.data = abertura;
            l.evento = QStringLiteral("001");
            l.chave = numero("PRV", rec.ficha);
            l.discri = QStringLiteral("Previsão inicial da receita %1 - Lei Orçamentária %2").arg(rec.codre).arg(ano);
            l.valor = rec.previsto.rescaled(2).units();
            l.unidade = rec.unidade;
            l.receita = r;
            l.ie = 1;
            l.linhas = {{conta::PrevisaoReceita, true, QStringLiteral("01")},
                        {conta::ReceitaARealizar, false, QStringLiteral("01")}};
            l.sequencia = ++sequencia;
            meses[1].push_back(l);
        }
        for (int d = 0; d < int(m_cad.dotacoes.size()); ++d) {
            const Dotacao& dot = m_cad.dotacoes[std::size_t(d)];
            if (dot.empresa != ent.empresa || dot.restos)
                continue;
            Lancamento l;
            l.data = abertura;
            l.evento = QStringLiteral("002");
            l.chave = numero("DOT", dot.ficha);
            l.discri = QStringLiteral("Dotação inicial da ficha %1 - %2").arg(dot.ficha).arg(dot.catec());
            l.valor = dot.dotac.rescaled(2).units();
            l.unidade = dot.unidade;
            l.dotacao = d;
            l.ie = 1;
            l.linhas = {{conta::DotacaoInicial, true, QStringLiteral("03")},
                        {conta::CreditoDisponivel, false, QStringLiteral("03")}};
            l.sequencia = ++sequencia;
            meses[1].push_back(l);
        }

        // Revenue collections: every revenue of the entity, scale times a month,
        // each about a twelfth of its estimate: the collections grow with the
        // scale as the commitments do, so that the year ends with a surplus.
        for (int mes = 1; mes <= 12; ++mes) {
            for (int r = 0; r < int(m_cad.receitas.size()); ++r) {
                const Receita& rec = m_cad.receitas[std::size_t(r)];
                if (rec.empresa != ent.empresa)
                    continue;
                const std::int64_t mensal = rec.previsto.rescaled(2).units() / 12;
                for (int k = 0; k < m_ctx.escala(); ++k) {
                    Lancamento l;
                    l.data = a.diaDoMes(ano, mes);
                    l.evento = QStringLiteral("100");
                    l.receit = ++receit;
                    l.chave = numero("REC", l.receit);
                    l.discri = QStringLiteral("Arrecadação da receita %1 conforme guia nº %2").arg(rec.codre).arg(l.receit);
                    l.valor = std::max<std::int64_t>(100, mensal * a.entre(80, 120) / 100);
                    arrecadado += l.valor;
                    l.unidade = rec.unidade;
                    l.receita = r;
                    l.conta = banco;
                    const char* vpa = rec.codre.startsWith(u"13")   ? conta::VpaFinanceira
                                      : rec.codre.startsWith(u"12") ? conta::VpaContribuicoes
                                      : rec.codre.startsWith(u"17") ? conta::VpaTransferencias
                                                                    : conta::VpaTributaria;
                    l.linhas = {{conta::Banco, true, QStringLiteral("14"), true},
                                {vpa, false, QStringLiteral("01")},
                                {conta::ReceitaARealizar, true, QStringLiteral("01")},
                                {conta::ReceitaRealizada, false, QStringLiteral("01")}};
                    l.sequencia = ++sequencia;
                    meses[std::size_t(mes)].push_back(l);
                }
            }
        }

        // Commitments of the exercise, their liquidation and (mostly) payment.
        const auto& elementos = elementosModelo();
        for (int i = 0; i < int(m_cad.empenhos.size()); ++i) {
            const Empenho& emp = m_cad.empenhos[std::size_t(i)];
            if (emp.empresa != ent.empresa || emp.restos)
                continue;
            const Dotacao& dot = m_cad.dotacoes[std::size_t(emp.dotacao)];
            const int mes = emp.data.month();
            const QDate fimMes(ano, mes, emp.data.daysInMonth());
            const ModeloElemento* el = &elementos.front();
            for (const ModeloElemento& m : elementos)
                if (dot.elemento == QLatin1String(m.elemento) && dot.grupo == QLatin1String(m.grupo))
                    el = &m;

            Lancamento base;
            base.unidade = dot.unidade;
            base.dotacao = emp.dotacao;
            base.empenho = i;
            base.valor = emp.valor.rescaled(2).units();

            Lancamento e = base;
            e.data = emp.data;
            e.evento = QStringLiteral("200");
            e.chave = numero("EMP", emp.pkemp);
            e.discri = QStringLiteral("Empenho nº %1 da ficha %2 - %3").arg(emp.nempg).arg(dot.ficha).arg(dot.catec());
            e.linhas = {{conta::CreditoDisponivel, true, QStringLiteral("04")},
                        {conta::EmpenhadoALiquidar, false, QStringLiteral("04")}};
            e.sequencia = ++sequencia;
            meses[std::size_t(mes)].push_back(e);

            Lancamento liq = base;
            liq.data = std::min(emp.data.addDays(a.entre(0, 5)), fimMes);
            liq.evento = QStringLiteral("300");
            liq.chave = numero("LIQ", emp.pkemp);
            liq.numliq = ++numliq;
            liq.dtref = liq.data;
            liq.discri = QStringLiteral("Liquidação nº %1 do empenho nº %2").arg(liq.numliq).arg(emp.nempg);
            liq.linhas = {{conta::EmpenhadoALiquidar, true, QStringLiteral("06")},
                          {conta::LiquidadoAPagar, false, QStringLiteral("06")},
                          {el->contaVpd, true, QStringLiteral("06")},
                          {el->contaPassivo, false, QStringLiteral("06")}};
            liq.sequencia = ++sequencia;
            meses[std::size_t(mes)].push_back(liq);
            liquidacoes.push_back(liq);

            if (dot.grupo == u"1" || a.chance(85)) {
                Lancamento pag = liq;
                pag.data = std::min(liq.data.addDays(a.entre(0, 5)), fimMes);
                pag.evento = QStringLiteral("400");
                pag.chave = numero("PAG", emp.pkemp);
                pag.ordpg = ++ordpg;
                pag.conta = banco;
                pag.discri = QStringLiteral("Pagamento da ordem nº %1 - empenho nº %2").arg(pag.ordpg).arg(emp.nempg);
                pag.linhas = {{conta::LiquidadoAPagar, true, QStringLiteral("10")},
                              {conta::Pago, false, QStringLiteral("10")},
                              {el->contaPassivo, true, QStringLiteral("10")},
                              {conta::Banco, false, QStringLiteral("14"), true}};
                pag.sequencia = ++sequencia;
                meses[std::size_t(mes)].push_back(pag);
                pagamentos.push_back(pag);
            }
        }

        outrosDetalhamentos(ent, outros, meses, sequencia, receit, ordpg, liquidacoes, pagamentos, banco);

        encerramento(ent, meses, sequencia, arrecadado);

        // Court sequence, month by month.
        int ultimo = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            std::vector<Lancamento>& lancs = meses[std::size_t(mes)];
            std::stable_sort(lancs.begin(), lancs.end(), [](const Lancamento& x, const Lancamento& y) {
                const int ix = x.ie == 0 ? 1 : x.ie, iy = y.ie == 0 ? 1 : y.ie;
                if (ix != iy)
                    return ix < iy;
                if (x.data != y.data)
                    return x.data < y.data;
                if (x.evento != y.evento)
                    return x.evento < y.evento;
                return x.chave < y.chave;
            });
            // The highest number of the earlier months carries on, also across
            // a month without entries.
            int n = ultimo;
            for (Lancamento& l : lancs)
                l.seqSagres = ++n;
            ultimo = n;
            for (const Lancamento& l : lancs)
                gravar(ent, l);
            lancs.clear();
            lancs.shrink_to_fit();
        }
    }

    // December 31: the closing entries. Every result account (classes 3 and
    // 4) is closed into the year's surplus or deficit (kind 33), the revenue
    // collected closes against the estimate, and what is liquidated and still
    // unpaid (the financial liabilities of group 21 other than deposits) is
    // carried over as processed payables (kind 34), which the balance sheet
    // lists as payables carried over.
    void encerramento(const Entidade& ent, std::array<std::vector<Lancamento>, 13>& meses, int& sequencia,
                      std::int64_t arrecadado)
    {
        const QDate fim(m_ctx.ano(), 12, 31);
        std::map<QString, std::int64_t> saldo;  // debit - credit, cents
        std::int64_t aPagar = 0;                // credit - debit of group 21 but deposits
        for (const auto& lancs : meses)
            for (const Lancamento& l : lancs)
                for (const Linha& ln : l.linhas) {
                    const QString balco = QString::fromLatin1(ln.balco);
                    const std::int64_t v = ln.debito ? l.valor : -l.valor;
                    if (balco.startsWith(u'3') || balco.startsWith(u'4'))
                        saldo[balco] += v;
                    else if (balco.startsWith(QLatin1String("21")) && !balco.startsWith(QLatin1String("2188")))
                        aPagar -= v;
                }
        Lancamento base;
        base.data = fim;
        base.ie = 33;
        base.unidade = m_cad.unidadesDa(ent.empresa).front();
        auto acrescenta = [&](Lancamento l) {
            l.sequencia = ++sequencia;
            meses[12].push_back(std::move(l));
        };
        for (const auto& [balco, s] : saldo) {
            if (s == 0)
                continue;
            Lancamento l = base;
            l.evento = QStringLiteral("900");
            l.chave = QStringLiteral("ENC") + balco;
            l.discri = QStringLiteral("Encerramento da conta de resultado %1 do exercício de %2").arg(balco).arg(fim.year());
            l.valor = s > 0 ? s : -s;
            m_contas.push_back(balco.toLatin1());
            const char* conta = m_contas.back().constData();
            // A debit balance (diminishing) is credited, a credit balance
            // (increasing) debited, against the year's result.
            l.linhas = s > 0 ? std::vector<Linha>{{conta::ResultadoExercicio, true, QString()}, {conta, false, QString()}}
                             : std::vector<Linha>{{conta, true, QString()}, {conta::ResultadoExercicio, false, QString()}};
            acrescenta(std::move(l));
        }
        if (arrecadado > 0) {
            Lancamento l = base;
            l.evento = QStringLiteral("901");
            l.chave = numero("ENC", ent.empresa);
            l.discri = QStringLiteral("Encerramento da receita realizada do exercício de %1").arg(fim.year());
            l.valor = arrecadado;
            l.linhas = {{conta::ReceitaRealizada, true, QString()}, {conta::PrevisaoReceita, false, QString()}};
            acrescenta(std::move(l));
        }
        if (aPagar > 0) {
            Lancamento l = base;
            l.ie = 34;
            l.evento = QStringLiteral("910");
            l.chave = numero("RPP", ent.empresa);
            l.discri = QStringLiteral("Inscrição em restos a pagar processados do exercício de %1").arg(fim.year());
            l.valor = aPagar;
            l.linhas = {{conta::InscricaoRestosProcessados, true, QString()},
                        {conta::RestosProcessadosInscritos, false, QString()}};
            acrescenta(std::move(l));
        }
    }

    // Entries of the other detail kinds, every month, scale times each: a
    // revenue deduction (02), a commitment annulment (05), a liquidation
    // annulment (07), retentions (08) and their payment (09), a payment
    // annulment (11), an obligation with its creditor (12), a contract (13)
    // and a transfer between two bank accounts (15); the executive also
    // passes the legislative its monthly transfer (08 on 3237...).
    void outrosDetalhamentos(const Entidade& ent, Aleatorio& a, std::array<std::vector<Lancamento>, 13>& meses,
                             int& sequencia, int& receit, int& ordpg, const std::vector<Lancamento>& liquidacoes,
                             const std::vector<Lancamento>& pagamentos, const ContaBancaria* banco)
    {
        const int ano = m_ctx.ano();
        const int retencao = fichaExtra(ent.empresa, "218810102");
        const int repasse = fichaExtra(ent.empresa, "323700101");
        const int recebido = fichaExtra(ent.empresa, "323700102");
        int legislativo = 0;
        for (const Entidade& e : m_cad.entidades)
            if (e.tipo == 1 && e.empresa != ent.empresa)
                legislativo = e.empresa;
        // Revenue of the entity (transfers first) and bank accounts with a court unit.
        int receita = -1;
        for (int r = 0; r < int(m_cad.receitas.size()); ++r)
            if (m_cad.receitas[std::size_t(r)].empresa == ent.empresa &&
                (receita < 0 || m_cad.receitas[std::size_t(r)].codre.startsWith(u"17")))
                receita = r;
        const ContaBancaria* destino = nullptr;
        auto comUnidade = [&](const ContaBancaria* c) {
            return c && m_cad.unidades[std::size_t(c->unidade)].codAudesp != 0 && !c->banco.isEmpty();
        };
        for (const ContaBancaria& c : m_cad.contas)
            if (c.empresa == ent.empresa && &c != banco && comUnidade(&c) && !destino)
                destino = &c;
        const int uBanco = banco ? banco->unidade : m_cad.unidadesDa(ent.empresa).front();
        int contrato = 0;
        auto acrescenta = [&](Lancamento l, int mes) {
            l.sequencia = ++sequencia;
            meses[std::size_t(mes)].push_back(std::move(l));
        };
        std::vector<std::vector<const Lancamento*>> liqDoMes(13), pagDoMes(13);
        for (const Lancamento& l : liquidacoes)
            liqDoMes[std::size_t(l.data.month())].push_back(&l);
        for (const Lancamento& l : pagamentos)
            pagDoMes[std::size_t(l.data.month())].push_back(&l);

        for (int mes = 1; mes <= 12; ++mes) {
            const QDate fimMes(ano, mes, QDate(ano, mes, 1).daysInMonth());
            if (repasse && legislativo) {
                Lancamento l;
                l.data = QDate(ano, mes, std::min(20, fimMes.day()));
                l.evento = QStringLiteral("510");
                l.receit = 900000000 + ent.empresa * 100 + mes;
                l.chave = numero("RPS", l.receit % 1000000);
                l.discri = QStringLiteral("Repasse financeiro à Câmara Municipal - %1/%2").arg(mes, 2, 10, QChar(u'0')).arg(ano);
                // What the legislative commits in the month, and a margin: its
                // bank account never pays more than it received.
                l.valor = 5000000 + a.entre(0, 1000000) + compromissosDoMes(legislativo, mes);
                m_repasse[std::size_t(mes)] = l.valor;
                m_repassePara = legislativo;
                m_executivo = ent.empresa;
                l.unidade = uBanco;
                l.fichaRec = repasse;
                l.ndocTipo = QStringLiteral("1");
                l.conta = banco;
                l.linhas = {{"323700101", true, QStringLiteral("08")}, {conta::Banco, false, QStringLiteral("14"), true}};
                m_transfEnt.inserir({db::val(l.receit), db::val(legislativo)});
                m_receit.inserir({db::val(l.receit), db::val(l.receit)});
                acrescenta(l, mes);
            }
            // The legislative receives the month's transfer on its bank account.
            if (ent.empresa == m_repassePara && recebido && banco && m_repasse[std::size_t(mes)] > 0) {
                Lancamento l;
                l.data = QDate(ano, mes, std::min(20, fimMes.day()));
                l.evento = QStringLiteral("511");
                l.receit = 900000000 + m_executivo * 100 + mes;
                l.chave = numero("RPR", l.receit % 1000000);
                l.discri = QStringLiteral("Repasse financeiro recebido da Prefeitura - %1/%2").arg(mes, 2, 10, QChar(u'0')).arg(ano);
                l.valor = m_repasse[std::size_t(mes)];
                l.unidade = uBanco;
                l.fichaRec = recebido;
                l.ndocTipo = QStringLiteral("1");
                l.conta = banco;
                l.linhas = {{conta::Banco, true, QStringLiteral("14"), true}, {"323700102", false, QStringLiteral("08")}};
                acrescenta(l, mes);
            }
            for (int k = 0; k < m_ctx.escala(); ++k) {
                if (receita >= 0 && banco) {
                    const Receita& rec = m_cad.receitas[std::size_t(receita)];
                    Lancamento l;
                    l.data = a.diaDoMes(ano, mes);
                    l.evento = QStringLiteral("110");
                    l.receit = ++receit;
                    l.chave = numero("DED", l.receit);
                    l.discri = QStringLiteral("Dedução da receita %1 para formação do FUNDEB").arg(rec.codre);
                    l.valor = 10000 + a.entre(0, 500000);
                    l.unidade = rec.unidade;
                    l.receita = receita;
                    l.conta = banco;
                    l.linhas = {{conta::VpaTransferencias, true, QStringLiteral("02")},
                                {conta::Banco, false, QStringLiteral("14"), true}};
                    acrescenta(l, mes);
                }
                const auto& liqs = liqDoMes[std::size_t(mes)];
                if (!liqs.empty()) {
                    const Lancamento& liq = *liqs[std::size_t(a.entre(0, std::int64_t(liqs.size()) - 1))];
                    Lancamento anl = liq;
                    anl.data = std::min(liq.data.addDays(a.entre(1, 5)), fimMes);
                    anl.evento = QStringLiteral("250");
                    anl.chave = numero("AEM", ++m_chaves);
                    anl.numliq = 0;
                    anl.discri = QStringLiteral("Anulação parcial do empenho nº %1").arg(m_cad.empenhos[std::size_t(liq.empenho)].nempg);
                    anl.valor = std::max<std::int64_t>(100, liq.valor / 10);
                    anl.linhas = {{conta::EmpenhadoALiquidar, true, QStringLiteral("05")},
                                  {conta::CreditoDisponivel, false, QStringLiteral("05")}};
                    acrescenta(anl, mes);

                    Lancamento alq = liq;
                    alq.data = anl.data;
                    alq.evento = QStringLiteral("350");
                    alq.chave = numero("ALQ", ++m_chaves);
                    alq.numliqa = alq.numliq;
                    alq.discri = QStringLiteral("Anulação da liquidação nº %1").arg(liq.numliq);
                    alq.valor = std::max<std::int64_t>(100, liq.valor / 20);
                    alq.linhas = {{conta::LiquidadoAPagar, true, QStringLiteral("07")},
                                  {conta::EmpenhadoALiquidar, false, QStringLiteral("07")}};
                    acrescenta(alq, mes);

                    Lancamento obr = liq;
                    obr.evento = QStringLiteral("320");
                    obr.chave = numero("OBR", ++m_chaves);
                    obr.numliq = 0;
                    obr.dataXml = liq.data;
                    obr.discri = QStringLiteral("Reconhecimento da obrigação com o credor - empenho nº %1")
                                     .arg(m_cad.empenhos[std::size_t(liq.empenho)].nempg);
                    obr.linhas = {{"332110101", true, QStringLiteral("12")},
                                  {conta::Fornecedores, false, QStringLiteral("12")}};
                    acrescenta(obr, mes);

                    Lancamento ctr = liq;
                    ctr.evento = QStringLiteral("600");
                    ctr.chave = numero("CTR", ++contrato);
                    ctr.numliq = 0;
                    ctr.contrato = QStringLiteral("%1/%2").arg(contrato, 4, 10, QChar(u'0')).arg(ano);
                    ctr.anoContrato = QString::number(ano);
                    ctr.discri = QStringLiteral("Registro do contrato nº %1").arg(ctr.contrato);
                    ctr.linhas = {{"721110101", true, QStringLiteral("13")}, {"821110101", false, QStringLiteral("13")}};
                    acrescenta(ctr, mes);
                }
                if (retencao && banco) {
                    for (int r = 0; r < 2; ++r) {
                        Lancamento ret;
                        ret.data = a.diaDoMes(ano, mes);
                        ret.evento = QStringLiteral("410");
                        ret.receit = ++receit;
                        ret.chave = numero("RET", ret.receit);
                        ret.discri = QStringLiteral("Retenção de INSS na fonte - guia nº %1").arg(ret.receit);
                        ret.valor = 5000 + a.entre(0, 200000);
                        ret.unidade = uBanco;
                        ret.fichaRec = retencao;
                        ret.ndocTipo = QStringLiteral("1");
                        ret.linhas = {{conta::Fornecedores, true, QStringLiteral("08")},
                                      {"218810102", false, QStringLiteral("08")}};
                        acrescenta(ret, mes);
                    }
                    Lancamento rec;
                    rec.data = a.diaDoMes(ano, mes);
                    rec.evento = QStringLiteral("420");
                    rec.ordpg = ++ordpg;
                    rec.chave = numero("REP", rec.ordpg);
                    rec.discri = QStringLiteral("Recolhimento do INSS retido - ordem nº %1").arg(rec.ordpg);
                    rec.valor = 5000 + a.entre(0, 200000);
                    rec.unidade = uBanco;
                    rec.fichaRec = retencao;
                    rec.ndocTipo = QStringLiteral("2");
                    rec.conta = banco;
                    rec.linhas = {{"218810102", true, QStringLiteral("09")}, {conta::Banco, false, QStringLiteral("14"), true}};
                    acrescenta(rec, mes);
                }
                const auto& pags = pagDoMes[std::size_t(mes)];
                if (!pags.empty()) {
                    const Lancamento& pag = *pags[std::size_t(a.entre(0, std::int64_t(pags.size()) - 1))];
                    Lancamento anp = pag;
                    anp.data = std::min(pag.data.addDays(a.entre(0, 3)), fimMes);
                    anp.evento = QStringLiteral("450");
                    anp.chave = numero("AOP", ++m_chaves);
                    anp.discri = QStringLiteral("Anulação da ordem de pagamento nº %1").arg(pag.ordpg);
                    anp.valor = std::max<std::int64_t>(100, pag.valor / 20);
                    anp.linhas = {{conta::Pago, true, QStringLiteral("11")},
                                  {conta::LiquidadoAPagar, false, QStringLiteral("11")}};
                    acrescenta(anp, mes);
                }
                if (comUnidade(banco) && destino) {
                    Lancamento t;
                    t.data = a.diaDoMes(ano, mes);
                    t.evento = QStringLiteral("700");
                    const int ntransf = 900000000 + (++m_transferencias);
                    t.chave = QString::number(ntransf);
                    t.discri = QStringLiteral("Transferência entre contas bancárias nº %1").arg(m_transferencias);
                    t.valor = 100000 + a.entre(0, 2000000);
                    t.unidade = uBanco;
                    t.linhas = {{conta::BancoVinculado, true, QStringLiteral("15")},
                                {conta::Banco, false, QStringLiteral("15")}};
                    m_transf.inserir({db::val(ntransf), db::val(ntransf), db::val(banco->conta), db::val(banco->contad),
                                      db::val(destino->conta), db::val(destino->contad)});
                    acrescenta(t, mes);
                }
            }
        }
    }

    void gravar(const Entidade& ent, const Lancamento& l)
    {
        const Unidade* u = l.unidade >= 0 ? &m_cad.unidades[std::size_t(l.unidade)] : nullptr;
        const Dotacao* d = l.dotacao >= 0 ? &m_cad.dotacoes[std::size_t(l.dotacao)] : nullptr;
        const Empenho* e = l.empenho >= 0 ? &m_cad.empenhos[std::size_t(l.empenho)] : nullptr;
        const Receita* r = l.receita >= 0 ? &m_cad.receitas[std::size_t(l.receita)] : nullptr;
        int grupo = 0;
        for (std::size_t i = 0; i < l.linhas.size(); ++i) {
            const Linha& ln = l.linhas[i];
            if (i % 2 == 0)
                ++grupo;
            const ContaBancaria* c = ln.bancaria ? l.conta : nullptr;
            const QString fongrupo = d ? d->fongrupo : r ? r->fongrupo : c ? c->fongrupo : QString();
            const QString foncodigo = d ? d->foncodigo : r ? r->foncodigo : c ? c->foncodigo : QString();
            const QString vingrupo = c ? c->vingrupo : d ? d->vingrupo : r ? r->vingrupo : QString();
            m_ins.inserir({db::val(++m_codigo), db::val(ent.empresa), db::val(l.data), db::val(l.sequencia),
                           db::val(l.seqSagres), db::val(l.ie), db::val(l.evento), db::val(l.chave), db::val(grupo),
                           db::val(ln.balco), ln.debito ? centavos(l.valor) : centavos(0),
                           ln.debito ? centavos(0) : centavos(l.valor), db::val(l.discri), textoOuNulo(ln.evtce),
                           u ? db::val(u->codAudesp) : nulo(), r ? db::val(r->codre) : nulo(),
                           d ? db::val(d->programa) : nulo(), d ? db::val(d->funcao) : nulo(),
                           d ? db::val(d->subfuncao) : nulo(), d ? db::val(d->projativ) : nulo(),
                           d ? db::val(d->catec()) : nulo(), e ? db::val(e->nempg) : nulo(), db::val(l.dtref),
                           l.numliq ? db::val(l.numliq) : nulo(),
                           l.dataXml.isValid() ? db::val(l.dataXml) : l.numliq ? db::val(l.dtref) : nulo(),
                           l.ordpg ? db::val(l.ordpg) : nulo(), l.receit ? db::val(l.receit) : nulo(),
                           e ? db::val(e->pkemp) : nulo(), d ? db::val(d->ficha) : nulo(),
                           l.fichaRec ? db::val(l.fichaRec) : r ? db::val(r->ficha) : nulo(), e ? db::val(e->codif) : nulo(),
                           c ? db::val(c->conta) : nulo(), c ? db::val(c->contad) : nulo(), textoOuNulo(fongrupo),
                           textoOuNulo(foncodigo), textoOuNulo(vingrupo), l.numliqa ? db::val(l.numliqa) : nulo(),
                           textoOuNulo(l.ndocTipo), textoOuNulo(l.contrato), textoOuNulo(l.anoContrato)});
        }
    }

    struct FichaExtra {
        int empresa;
        QString balco;
        int ficha;
    };

    Contexto& m_ctx;
    Cadastro& m_cad;
    Insercao m_ins;
    Insercao m_transf, m_receit, m_transfEnt;
    std::vector<FichaExtra> m_fichasExtra;
    // The executive's monthly transfer to the legislative (cents, by month),
    // which the legislative receives in its own diary.
    std::array<std::int64_t, 13> m_repasse{};
    int m_repassePara = 0;  // the legislative that receives it
    int m_executivo = 0;    // the entity that passes it
    int m_codigo = 0;
    int m_transferencias = 0;
    int m_chaves = 0;  // keys of the other kinds' entries, one per entry
    std::deque<QByteArray> m_contas;  // the closed accounts, alive while their lines are
};

}  // namespace

void gerarDiario(Contexto& ctx)
{
    Diario(ctx).gerar();
}

}  // namespace quarv::demodb
