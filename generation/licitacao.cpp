/*
 * Turns procurement wording into the court's codes, partly as SQL text and partly on values
 * already read. CaseModalidadeLicitacao builds the expression that yields a modality code, and
 * ModalidadeComFundamento tells whether such a code takes a legal basis. FundamentoLegalLicitacao
 * finds the basis and may return it with one digit; CodigoFundamentoLegal pads it, and this must
 * come before Retorna_fundamento_legal, whose table has "04" but no "4". The functions share two
 * constant tables and keep no state between calls.
 */
#include "generation/licitacao.h"

#include <QRegularExpression>

namespace quarv::gen {

namespace {

struct Fundamento {
    // Two ASCII digits, with the leading zero. The lookup compares the whole string, so a row
    // entered as "4" would not be found by a padded code.
    const char* codigo;
    const char* texto;  // UTF-8
};

// The dispensation (Art. 24) and inexigibility (Art. 25, codes from 71) cases
// of the procurement law, as the court names them.
const Fundamento kFundamentos[] = {
    {"01", "I- Para obras e serviços de engenharia de valor até 10% (dez por cento) do limite previsto na alínea \"a\", do inciso I do artigo 23 da Lei nº 8.666/93, desde que não se refiram a parcelas de uma mesma obra ou serviço ou ainda para obras e serviços da mesma natureza e no mesmo local que possam ser realizadas conjunta e concomitantemente"},
    {"02", "II - para outros serviços e compras de valor até 10% (dez por cento) do limite previsto na alínea \"a\", do inciso II do artigo 23 da Lei nº 8.666/93 e para alienações, nos casos previstos na Lei nº 8.666/93, desde que não se refiram a parcelas de um mesmo serviço, compra ou alienação de maior vulto que possa ser realizada de uma só vez"},
    {"03", "III - nos casos de guerra ou grave perturbação da ordem"},
    {"04", "IV - nos casos de emergência ou de calamidade pública, quando caracterizada urgência de atendimento de situação que possa ocasionar prejuízo ou comprometer a segurança de pessoas, obras, serviços, equipamentos e outros bens, públicos ou particulares, e somente para os bens necessários ao atendimento da situação emergencial ou calamitosa e para as parcelas de obras e serviços que possam ser concluídas no prazo máximo de 180 (cento e oitenta) dias consecutivos e ininterruptos, contados da ocorrência da emergência ou calamidade, vedada a prorrogação dos respectivos contratos"},
    {"05", "V - quando não acudirem interessados à licitação anterior e esta, justificadamente, não puder ser repetida sem prejuízo para a Administração, mantidas, neste caso, todas as condições preestabelecidas"},
    {"07", "VII - quando as propostas apresentadas consignarem preços manifestamente superiores aos praticados no mercado nacional, ou forem incompatíveis com os fixados pelos órgãos oficiais competentes, casos em que, observado o parágrafo único do art. 48 da Lei nº 8666/93 e, persistindo a situação, será admitida a adjudicação direta dos bens ou serviços, por valor não superior ao constante do registro de preços, ou dos serviços"},
    {"08", "VIII - para a aquisição, por pessoa jurídica de direito público interno, de bens produzidos ou serviços prestados por órgão ou entidade que integre a Administração Pública e que tenha sido criado para esse fim específico em data anterior à vigência desta Lei, desde que o preço contratado seja compatível com o praticado no mercado"},
    {"10", "X - para a compra ou locação de imóvel destinado ao atendimento das finalidades precípuas da administração, cujas necessidades de instalação e localização condicionem a sua escolha, desde que o preço seja compatível com o valor de mercado, segundo avaliação prévia"},
    {"11", "XI - na contratação de remanescente de obra, serviço ou fornecimento, em conseqüência de rescisão contratual, desde que atendida a ordem de classificação da licitação anterior e aceitas as mesmas condições oferecidas pelo licitante vencedor, inclusive quanto ao preço, devidamente corrigido"},
    {"12", "XII - nas compras de hortifrutigranjeiros, pão e outros gêneros perecíveis, no tempo necessário para a realização dos processos licitatórios correspondentes, realizadas diretamente com base no preço do dia"},
    {"14", "XIV - para a aquisição de bens ou serviços nos termos de acordo internacional específico aprovado pelo Congresso Nacional, quando as condições ofertadas forem manifestamente vantajosas para o Poder Público"},
    {"15", "XV - para a aquisição ou restauração de obras de arte e objetos históricos, de autenticidade certificada, desde que compatíveis ou inerentes às finalidades do órgão ou entidade"},
    {"16", "XVI - para a impressão dos diários oficiais, de formulários padronizados de uso da administração, e de edições técnicas oficiais, bem como para prestação de serviços de informática a pessoa jurídica de direito público interno, por órgãos ou entidades que integrem a Administração Pública, criados para esse fim específico"},
    {"17", "XVII - para a aquisição de componentes ou peças de origem nacional ou estrangeira, necessários à manutenção de equipamentos durante o período de garantia técnica, junto ao fornecedor original desses equipamentos, quando tal condição de exclusividade for indispensável para a vigência da garantia"},
    {"18", "XVIII - nas compras ou contratações de serviços para o abastecimento de navios, embarcações, unidades aéreas ou tropas e seus meios de deslocamento quando em estada eventual de curta duração em portos, aeroportos ou localidades diferentes de suas sedes, por motivo de movimentação operacional ou de adestramento, quando a exiguidade dos prazos legais puder comprometer a normalidade e os propósitos das operações e desde que seu valor não exceda ao limite previsto na alínea \"a\" do incico II do art. 23 da Lei nº 8.666/93"},
    {"20", "XX - na contratação de associação de portadores de deficiência física, sem fins lucrativos e de comprovada idoneidade, por órgãos ou entidades da Admininistração Pública, para a prestação de serviços ou fornecimento de mão-de-obra, desde que o preço contratado seja compatível com o praticado no mercado "},
    {"21", "XXI - para a aquisição de bens e insumos destinados exclusivamente à pesquisa científica e tecnológica com recursos concedidos pela Capes, pela Finep, pelo CNPq ou por outras instituições de fomento a pesquisa credenciadas pelo CNPq para esse fim específico "},
    {"22", "XXII - na contratação de fornecimento ou suprimento de energia elétrica e gás natural com concessionário, permissionário ou autorizado, segundo as normas da legislação específica "},
    {"23", "XXIII - na contratação realizada por empresa pública ou sociedade de economia mista com suas subsidiárias e controladas, para a aquisição ou alienação de bens, prestação ou obtenção de serviços, desde que o preço contratado seja compatível com o praticado no mercado"},
    {"24", "XXIV - para a celebração de contratos de prestação de serviços com as organizações sociais, qualificadas no âmbito das respectivas esferas de governo, para atividades contempladas no contrato de gestão"},
    {"25", "XXV - na contratação realizada por Instituição Científica e Tecnológica - ICT ou por agência de fomento para a transferência de tecnologia e para o licenciamento de direito de uso ou de exploração de criação protegida"},
    {"26", "XXVI – na celebração de contrato de programa com ente da Federação ou com entidade de sua administração indireta, para a prestação de serviços públicos de forma associada nos termos do autorizado em contrato de consórcio público ou em convênio de cooperação"},
    {"27", "XXVII - na contratação da coleta, processamento e comercialização de resíduos sólidos urbanos recicláveis ou reutilizáveis, em áreas com sistema de coleta seletiva de lixo, efetuados por associações ou cooperativas formadas exclusivamente por pessoas físicas de baixa renda reconhecidas pelo poder público como catadores de materiais recicláveis, com o uso de equipamentos compatíveis com as normas técnicas, ambientais e de saúde pública"},
    {"30", "XXX - na contratação de instituição ou organização, pública ou privada, com ou sem fins lucrativos, para a prestação de serviços de assistência técnica e extensão rural no âmbito do Programa Nacional de Assistência Técnica e Extensão Rural na Agricultura Familiar e na Reforma Agrária, instituído por lei federal"},
    {"31", "XXXI - nas contratações visando ao cumprimento do disposto nos arts. 3o, 4o, 5o e 20 da Lei no 10.973, de 2 de dezembro de 2004, observados os princípios gerais de contratação dela constantes"},
    {"71", "I - para aquisição de materiais, equipamentos, ou gêneros que só possam ser fornecidos por produtor, empresa ou representante comercial exclusivo, vedada a preferência de marca, devendo a comprovação de exclusividade ser feita através de atestado fornecido pelo órgão de registro do comércio do local em que se realizaria a licitação ou a obra ou o serviço, pelo Sindicato, Federação ou Confederação Patronal, ou, ainda, pelas entidades equivalentes"},
    {"72", "II - para a contratação de serviços técnicos enumerados no art. 13 da lei nº 8.666/93, de natureza singular, com profissionais ou empresas de notória especialização, vedada a inexigibilidade para serviços de publicidade e divulgação"},
    {"73", "III - para contratação de profissional de qualquer setor artístico, diretamente ou através de empresário exclusivo, desde que consagrado pela crítica especializada ou pela opinião pública"},
    {"79", "Caput - Quando houver inviabilidade de competição, exceto nos casos previstos nos incisos I, II e III do artigo nº 25 da Lei nº 8.666/93"},
};

// The incisos of a dispensation that carry a legal basis of their own.
struct Inciso {
    // Upper case, because incisoDe upper-cases what it captures and the comparison is exact; a row
    // in lower case would not match.
    const char* romano;
    // Without the leading zero, unlike the codes of kFundamentos: inciso IV gives "4", which
    // CodigoFundamentoLegal turns into "04" for the lookup.
    const char* codigo;
};
// Searched in order by FundamentoLegalLicitacao. A numeral that has no row here, such as VI, ends
// as code "0", so adding a dispensation takes a row in this table for the code and one in
// kFundamentos for the text.
const Inciso kIncisosDispensa[] = {
    {"I", "1"},       {"II", "2"},     {"III", "3"},     {"IV", "4"},     {"V", "5"},       {"VII", "7"},
    {"VIII", "8"},    {"X", "10"},     {"XI", "11"},     {"XIV", "14"},   {"XVI", "16"},    {"XVII", "17"},
    {"XVIII", "18"},  {"XXI", "21"},   {"XXII", "22"},   {"XXIII", "23"}, {"XXIV", "24"},   {"XXV", "25"},
    {"XXVI", "26"},   {"XXVII", "27"}, {"XXX", "30"},    {"XXXI", "31"},
};

// The Roman numeral that follows the word "inciso" (any case), whole.
QString incisoDe(const QString& artigoInciso) {
    // Static, so the pattern is compiled once and not on each call. The closing word boundary
    // makes the numeral a whole word: in "inciso cinco" the letters "ci" are in the class, but no
    // word ends after them, so nothing matches. "inciso IV-A" still gives IV, as the hyphen ends
    // the word. Space must follow the word "inciso", which leaves out the plural.
    static const QRegularExpression re(QStringLiteral("\\bINCISO\\s+([IVXLC]+)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(artigoInciso);
    // The null string for no match equals none of the numerals the caller compares with, so a
    // missing inciso takes the caller's fallback without a test of its own.
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

bool contem(const QString& texto, const char* parte, bool ignorarCaixa) {
    return texto.contains(QLatin1String(parte), ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

}  // namespace

// The tests run in the order written and the first that holds decides, so a text with both "OUTRO"
// and "CONVITE" gives '00'. The pieces are long enough to keep "CONCORR" and "CONCURSO" apart.
// `modalidade` is inserted eleven times and `obra` three, so a long subquery passed here is
// repeated as often in the statement. There is no ELSE: a NULL modality makes each LIKE unknown
// and the result NULL.
Consulta CaseModalidadeLicitacao(const Consulta& modalidade, const Consulta& obra) {
    Consulta q("CASE WHEN ");
    // COALESCE is needed for the works flag: with a NULL flag, NULL <> 'S' is unknown, the inner
    // CASE would go to its ELSE and an invitation would be coded as works, '04' instead of '03'. A
    // flag other than 'S' counts as not being works.
    q << modalidade << " LIKE '%OUTRO%' THEN '00' WHEN " << modalidade << " LIKE '%CONVITE%' THEN CASE WHEN COALESCE("
      << obra << ", 'N') <> 'S' THEN '03' ELSE '04' END WHEN " << modalidade
      << " LIKE '%TOMADA%' THEN CASE WHEN COALESCE(" << obra << ", 'N') <> 'S' THEN '05' ELSE '06' END WHEN "
      << modalidade << " LIKE '%CONCORR%' THEN CASE WHEN COALESCE(" << obra
      << ", 'N') <> 'S' THEN '07' ELSE '08' END WHEN " << modalidade << " LIKE '%LEILÃO%' OR " << modalidade
      << " LIKE '%LEILAO%' THEN '09' WHEN " << modalidade << " LIKE '%DISPENSA%' THEN '10' WHEN " << modalidade
      << " LIKE '%INEXIG%' THEN '11' WHEN " << modalidade << " LIKE '%CONCURSO%' THEN '12' WHEN " << modalidade
      << " LIKE '%PREGÃO%' OR " << modalidade << " LIKE '%PREGAO%' THEN '13' END";
    return q;
}

// " 4 " gives "04", "12" stays "12" and a blank text becomes empty. The "0" that stands for no
// basis becomes "00", which has no row in kFundamentos and so no text.
QString CodigoFundamentoLegal(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.size() == 1 && c.at(0).isDigit())
        return QLatin1Char('0') + c;
    return c;
}

// Two different texts are examined: `licitacao` decides whether the kept code counts,
// `licitacaoProcesso` decides how a code is derived. With "DISPENSA" in the second and "art. 24,
// inciso XXIV" the result is "24"; with "INEXIG" and "art. 25, inciso II" it is "72". Dispensation
// codes come back without padding.
QString FundamentoLegalLicitacao(const QString& licitacao, const std::optional<QString>& proprio, const QString& licitacaoProcesso,
                                 const QString& artigoInciso, bool ignorarCaixa) {
    // The kept code wins over the procurement record and is returned unchanged, without trimming
    // or a look at the tables. An optional that holds an empty string counts as present and ends
    // the search, so the caller must pass nullopt for an unfilled code.
    if ((contem(licitacao, "INEXIG", ignorarCaixa) || contem(licitacao, "DISPENSA", ignorarCaixa)) &&
        proprio)
        return *proprio;
    const QString inciso = incisoDe(artigoInciso);
    // Tested before inexigibility, so a text that names both is treated as a dispensation, and one
    // without a listed inciso leaves with "0" here and does not go on to the branch below.
    if (contem(licitacaoProcesso, "DISPENSA", ignorarCaixa)) {
        for (const Inciso& i : kIncisosDispensa)
            if (inciso == QLatin1String(i.romano))
                return QString::fromLatin1(i.codigo);
        return QStringLiteral("0");
    }
    if (contem(licitacaoProcesso, "INEXIG", ignorarCaixa)) {
        if (inciso == u"I")
            return QStringLiteral("71");
        if (inciso == u"II")
            return QStringLiteral("72");
        if (inciso == u"III")
            return QStringLiteral("73");
        // Reached when the inciso is missing or is not I, II or III, so "art. 25, caput, inciso I"
        // gives "71" and "art. 25, caput" gives "79". This search ignores case whatever
        // `ignorarCaixa` says.
        if (artigoInciso.contains(QLatin1String("caput"), Qt::CaseInsensitive))
            return QStringLiteral("79");
    }
    return QStringLiteral("0");
}

// A linear search. The codes in the table are distinct, so the order of the rows does not affect
// the result; a duplicate would be hidden by the row before it.
QString Retorna_fundamento_legal(const QString& codigo) {
    for (const Fundamento& f : kFundamentos)
        if (codigo == QLatin1String(f.codigo))
            return QString::fromUtf8(f.texto);
    return QString();
}

// Compares with the values CaseModalidadeLicitacao produces for "DISPENSA" and "INEXIG". The match
// is exact: a padded "10 " or an empty modality gives false.
bool ModalidadeComFundamento(const QString& modalidade) {
    return modalidade == u"10" || modalidade == u"11";
}

}  // namespace quarv::gen
