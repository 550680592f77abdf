/*
 * Gives a new representative its kind's defaults before any load.
 */
#include "app/usuariorepresentante.h"

TUsuarioRepresentante::TUsuarioRepresentante(quarv::db::Connection* conexao) : TUsuarioKWENInterfacedObject(conexao) {
    ResetarVariaveis(true);
}
