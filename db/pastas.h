#pragma once
// The suite's folder layout under the demo folder and its KWEN.INI.

#include "db/basedemo.h"

namespace quarv::demodb {

// Makes the folders of the layout (KWEN_8, ARQ<ano>, TABDEF); throws
// std::runtime_error with a Portuguese message when one cannot be made.
void criarPastas(const Result& caminhos);

// Writes KWEN.INI (WIN1252, CR LF): section KWEN with Ano, Servidor (empty:
// local databases), Caminho_Base_Dados (the KWEN_8 folder, with "/"
// separators and a trailing one), DLL and TERMINAL_SERVICES. Through a
// server: Servidor, SO_Servidor=LINUX, Caminho_Base_Dados the KWEN_8 folder
// as the server sees it and Diretorio_Servidor as this machine sees it.
void escreverKwenIni(const Result& caminhos, int exercicio, const AcessoServidor& acesso = {});

// Writes a whole file, creating or replacing it; throws std::runtime_error.
void gravarArquivo(const QString& caminho, const QByteArray& conteudo);

}  // namespace quarv::demodb
