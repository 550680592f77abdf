#pragma once
// One field of a SICOM record as the layout describes it: its name, its kind,
// its width and the value to format. A writer lists the fields of a record in
// the layout's order and hands the list to TDmArqs_2019::GravaRegistro, which
// formats each one with Ret, checks it and writes the line:
//
//   GravaRegistro({
//       {"tipoRegistro", "N", 2, "10"},
//       {"codMunicipio", "N", 4, CdsSql["codmunicipio"].asString()},
//       {"dtGeracao", "DSBARRA", 8, DtGeracao},
//       Sequencial(),
//   });

#include <QString>

struct Campo {
    const char* nome;  // field name of the layout (shown in validation records)
    const char* tipo;  // "N", "S", "ND", "V", "D", "DSBARRA", "CPFSemPontos"
    int tamanho;       // width in characters
    QString valor;     // the value as text (numbers with a decimal comma, dates dd/MM/yyyy)
};
