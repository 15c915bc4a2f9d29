#pragma once
// A small installation for the builders of annexes II, III and VI: the year's
// and the previous year's database files from the suite's schema, filled by a
// test's own script, and a data module connected to them.
#include <QApplication>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

#include "core/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/core/AmbienteBaseDados.h"

namespace teste236 {

// The QApplication the gauges need (one per test program).
inline void garanteAplicacao() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nome[] = "test_rreo_anexos_1_2_3_6";
    static char* argv[] = {nome, nullptr};
    new QApplication(argc, argv);
}

struct BaseAnexos {
    teste::AmbienteBaseDados amb;
    ui::ScriptedResponder respostas;
    std::unique_ptr<Tdm> modulo;

    // `atual` and `anterior` are isql scripts run before the connection opens.
    explicit BaseAnexos(const QString& atual, const QString& anterior = QString()) {
        garanteAplicacao();
        executa(amb.bancoAtual, atual);
        executa(amb.bancoAnterior, anterior);
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        usaAtual();
    }

    static void executa(const QString& banco, const QString& script) {
        if (script.isEmpty()) return;
        const QString erro = suite::executaScript(banco, script + QStringLiteral("\nCOMMIT;\n"));
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    }

    // The window points the builders' queries at one of the two years.
    void usaAtual() {
        modulo->sqlClasse.setConexao(modulo->Conexao);
        modulo->qrClasse.setConexao(modulo->Conexao);
    }
    void usaAnterior() {
        modulo->ConexaoAnt.abre();
        modulo->sqlClasse.setConexao(modulo->ConexaoAnt);
        modulo->qrClasse.setConexao(modulo->ConexaoAnt);
    }
};

// The value of `campo` in the row whose key fields hold `chave`.
inline QVariant valor(ClientDataSet& cds, const QString& campos, const QVariantList& chave, const QString& campo) {
    if (!cds.Locate(campos, chave)) return QStringLiteral("<sem linha>");
    return cds.FieldByName(campo).Value();
}

}  // namespace teste236
