#pragma once
// How a generator prints its validation list. Laying a report out needs the
// graphical libraries, which a program without windows (quarv-gerar) does
// not load: the generation window names the printing as it opens
// (imprimirRelatorioErros, generation/relatorioerros.h), and a generator
// asked to print without it prints nothing.

class QString;

namespace quarv::db {
class DataSet;
}

namespace quarv::gen {

using ImpressaoRelatorioErros = void (*)(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                                         const QString& fornecedor);

void definirImpressaoRelatorioErros(ImpressaoRelatorioErros impressao);
ImpressaoRelatorioErros impressaoRelatorioErros();

}  // namespace quarv::gen
