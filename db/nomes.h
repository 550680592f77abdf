#pragma once
// Fictional names and addresses (accented Portuguese, all within WIN1252).

#include <QString>

namespace quarv::demodb {

class Aleatorio;

QString nomePessoa(Aleatorio& a);            // "Maria da Conceição Araújo"
QString nomeEmpresa(Aleatorio& a);           // "Comercial Araújo & Filhos Ltda"
QString nomeRua(Aleatorio& a);               // "Rua das Acácias"
QString nomeBairro(Aleatorio& a);            // "Setor Central"
// Upper-case form that keeps the accents ("JOSÉ").
QString maiusculas(const QString& texto);
// E-mail user part from a name ("maria.araujo"): ASCII, lower case.
QString usuarioEmail(const QString& nome);

}  // namespace quarv::demodb
