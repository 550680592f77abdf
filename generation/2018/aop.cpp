// AOP of 2018: the annulments of payment orders made in the month, in the
// records of the 2019 file (AOP + MM + YY + ".txt", 391 characters, trailer of
// 383 blanks), with the rules of the 2018 file (VarianteAOP): an annulment
// per annulled parcel with its lines written liquidation by liquidation, the
// amounts paid without the amounts withheld, additions and their returns on
// the parent commitment's earlier order, an extra-budgetary annulment per
// commitment, the documents of the month's annulments or of the earlier
// cheque orders, the flags compared as written.

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/anulacoesop_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

static_assert(linhaMensal2018("AOP") == linhaMensal2019("AOP"));

void quarv::gen::escreverAOP_2018(TDmArqs_2019& g) {
    escreverAOP(g, VarianteAOP::exercicio2018());
}
