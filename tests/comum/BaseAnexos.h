#pragma once
// A small installation for the annex builders: the year's and the previous
// year's database files from the suite's schema, filled by a test's own
// script, and a data module connected to them.
#include <QApplication>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/AplicacaoTeste.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace teste {

using namespace Qt::StringLiterals;

struct BaseAnexos {
    AmbienteBaseDados amb;
    ui::ScriptedResponder respostas;
    std::unique_ptr<Tdm> modulo;

    // `atual` and `anterior` are isql scripts run before the connection opens.
    explicit BaseAnexos(const QString& atual, const QString& anterior = QString()) {
        garanteAplicacao<QApplication>();  // the gauges need one
        executa(amb.bancoAtual, atual);
        executa(amb.bancoAnterior, anterior);
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        usaAtual();
    }

    static void executa(const QString& banco, const QString& script) {
        if (script.isEmpty()) return;
        const QString erro = suite::executaScript(banco, script + u"\nCOMMIT;\n"_s);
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
    if (!cds.Locate(campos, chave)) return u"<sem linha>"_s;
    return cds.FieldByName(campo).Value();
}

}  // namespace teste
