// The shared demo installation of the end-to-end tests: each client state has
// an installation of its own, and each test works on a copy of it.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/suite/IsqlConsulta.h"

using namespace Qt::StringLiterals;

TEST(DemoCompartilhada, CadaEstadoTemSuaInstalacaoECadaTesteSuaCopia) {
    teste::CopiaDemo ms(u"MS"_s);
    ASSERT_FALSE(ms.pasta.isEmpty());
    EXPECT_EQ(testes::valor(ms.banco, u"SELECT EST FROM CADCLI"_s), u"MS"_s);
    EXPECT_EQ(testes::valor(ms.banco, u"SELECT ESTADO FROM CADCLI"_s), u"MATO GROSSO DO SUL"_s);

    // What a test writes stays in its copy.
    const QString erro = suite::executaScript(ms.banco, u"UPDATE CADCLI SET EST = 'PI';\nCOMMIT;\n"_s);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    teste::CopiaDemo outra(u"MS"_s);
    EXPECT_EQ(testes::valor(outra.banco, u"SELECT EST FROM CADCLI"_s), u"MS"_s);
    EXPECT_TRUE(QFileInfo::exists(outra.pasta + u"/gorv.ini"_s));
}
