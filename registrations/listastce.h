#pragma once
// The court's fixed code lists offered by the look-up windows: the kinds and
// sub-kinds of extra-budget and transfer accounts, the kinds of executing
// units, and the FUNDEB deduction revenue codes.

#include <QString>
#include <vector>

namespace quarv::config {

struct CodigoDescricao {
    QString codigo;
    QString descricao;
};

// The fixed rows of the code list `tipo` ("01" to "07"), in list order; list
// "06" continues with one row per entity (tipoEntidade). Any other `tipo`: none.
std::vector<CodigoDescricao> listaTipos(const QString& tipo);

// Row of list "06" for an entity: "9" and the entity code with at least two
// digits; entities of TIPO 2, 4 or 12 carry the warning suffix.
CodigoDescricao tipoEntidade(int empresa, const QString& nome, int tipoEntidade);
inline const QString kSufixoCasosEspecificos = QStringLiteral(" (SÓ UTILIZE EM CASOS ESPECÍFICOS)");

struct ReceitaFundeb {
    QString codre;
    QString nomre;
    QChar tipo;  // 'S' heading, 'A' analytic
};

// The 55 rows of the FUNDEB deduction list: headings and analytic rows in order.
const std::vector<ReceitaFundeb>& receitasFundeb();

}  // namespace quarv::config
