/*
 * Starts a regular user from the non-representative defaults, without reading the database.
 */
#include "app/usuariokwen.h"

TUsuarioKWEN::TUsuarioKWEN(quarv::db::Connection* conexao) : TUsuarioKWENInterfacedObject(conexao) {
    ResetarVariaveis(false);
}
