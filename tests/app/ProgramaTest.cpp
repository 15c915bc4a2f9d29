// The program started as the suite's main module starts it, on a real
// installation (gorv.ini and both years' databases): it keeps running only
// when the main module lets it; otherwise it ends with the hand-off's warning
// and without showing its window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "tests/core/AmbienteBaseDados.h"
#include "tests/core/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

struct Execucao {
    bool terminou = false;
    int codigo = -1;
    QString erros;
};

// Starts the program (offscreen, as every test here runs) with `argumentos`
// and waits up to `esperaMs` for it to end; a program still running is
// killed.
Execucao executa(const QStringList& argumentos, int esperaMs) {
    QProcess p;
    p.setProgram(QStringLiteral(LC101_EXE));
    p.setArguments(argumentos);
    p.start();
    Execucao e;
    EXPECT_TRUE(p.waitForStarted(10000));
    e.terminou = p.waitForFinished(esperaMs);
    if (!e.terminou) {
        p.kill();
        p.waitForFinished(5000);
    } else {
        e.codigo = p.exitCode();
    }
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// What the message seam prints for a box nobody answers offscreen.
QString caixa(const char* titulo, const char* texto) {
    return u"(%1): %2"_s.arg(QString::fromUtf8(titulo), QString::fromUtf8(texto));
}

}  // namespace

TEST(Programa, SoContinuaComALiberacaoDoModuloPrincipal) {
    teste::AmbienteBaseDados amb;
    struct Caso {
        const char* nome;
        bool comPrincipal;
        QStringList opcoes;
        const char* aviso;  // nullptr: the program keeps running
    };
    const Caso casos[] = {
        {"liberado", true, {}, nullptr},
        {"sem permissao", true, {u"--sem-permissao"_s}, "Usuário não tem permissão para abrir o Módulo!!!"},
        {"modulo principal ausente",
         false,
         {},
         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const teste::CenarioModuloPrincipal principal(c.comPrincipal, c.opcoes);
        ASSERT_TRUE(principal.pronto());
        const Execucao e = executa({u"GORV"_s}, c.aviso ? 30000 : 4000);
        if (c.aviso) {
            ASSERT_TRUE(e.terminou) << e.erros.toStdString();
            EXPECT_EQ(e.codigo, 1);
            EXPECT_TRUE(e.erros.contains(caixa("Atenção", c.aviso))) << e.erros.toStdString();
        } else {
            EXPECT_FALSE(e.terminou) << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(u"caixa sem resposta"_s)) << e.erros.toStdString();
        }
    }
}

TEST(Programa, SemABaseDoAnoTerminaComAviso) {
    teste::AmbienteBaseDados amb(/*comAtual=*/false, /*comAnterior=*/true);
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    const Execucao e = executa({u"GORV"_s}, 30000);
    ASSERT_TRUE(e.terminou) << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(
        e.erros.contains(caixa("Erro", "Não foi possível conectar com a Base de Dados!\rO Módulo será Finalizado")))
        << e.erros.toStdString();
}
