#pragma once
// The data module connected to a fresh current-year database, for the tests
// that drive windows against it. Rows a case needs go in with `sql`.
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "platform/db/Auxiliares.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace teste {

struct ModuloConectado {
    AmbienteBaseDados amb{true, false};
    Tdm modulo;

    ModuloConectado() { modulo.Conexao.abre(); }

    void sql(const QString& comando, const QVariantList& parametros = {}) {
        db::executaSql(modulo.Conexao, comando, parametros);
    }
    QVariant valor(const QString& comando) { return db::valorUnico(modulo.Conexao, comando); }
    db::Resultado linhas(const QString& comando) { return db::buscaTodas(modulo.Conexao, comando); }
};

}  // namespace teste
