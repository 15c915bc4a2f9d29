#pragma once
// The small installation of the transparency export with a database: the
// year's database file (the suite's schema, a client and an entity) in the
// data folder, filled by a test's own script, and a data module connected
// to it, for the maps that read the database (resource court codes, the
// unprocessed payables of RGF annex II).
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/comum/AplicacaoTeste.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace teste {

struct BaseRecursosMS {
    std::unique_ptr<Tdm> modulo;

    // `script`: isql statements run before the connection opens.
    BaseRecursosMS(AmbienteMS& a, const QString& script) {
        garanteAplicacao<QApplication>();
        const QString banco = a.dados + u"GORV2012.FDB"_s;
        AmbienteBaseDados::cria(banco, u"2012"_s);
        if (!script.isEmpty()) {
            const QString erro = suite::executaScript(banco, script + u"\nCOMMIT;\n"_s);
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
    }
};

// The resource table's rows: (VINGRUPO, VINCODIGO, VINCODIGO_TCE), a null
// court code written as NULL.
inline QString scriptRecursos(const QList<std::tuple<QString, QString, QString>>& linhas) {
    QString s;
    for (const auto& [grupo, codigo, tce] : linhas)
        s += u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, VINCODIGO_TCE) VALUES ('%1', '%2', "
             u"'RECURSO %1.%2', 'O', %3);\n"_s.arg(grupo, codigo, tce == u"NULL"_s ? tce : u"'"_s + tce + u"'"_s);
    return s;
}

}  // namespace teste
