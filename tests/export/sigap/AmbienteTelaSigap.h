#pragma once
// The SIGAP screen's installation for the tests that run it: entity 12 of
// Rondônia, exercise 2012, the fixture data files in the year's data
// folder, an output folder, and a responder that looks at the screen when
// each box comes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/Caminhos.h"
#include "export/sigap/USIGAP_RO.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/export/sigap/ApoioSigap.h"

namespace teste_sigap {

using namespace Qt::StringLiterals;

inline void flagsRGF(bool valor) {
    SIGAP_RGF_ANX1 = SIGAP_RGF_ANX2 = SIGAP_RGF_ANX3 = SIGAP_RGF_ANX4 = SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = valor;
}

inline void flagsRREO(bool valor) {
    SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = valor;
}

// A responder that also looks at the screen when each box comes.
class Observador : public ui::ScriptedResponder {
public:
    using ui::ScriptedResponder::responde;
    std::function<void(const ui::Caixa&)> aoPerguntar;
    ui::Resposta responde(const ui::Caixa& caixa, QWidget* dono) override {
        if (aoPerguntar) aoPerguntar(caixa);
        return ui::ScriptedResponder::responde(caixa, dono);
    }
};

// An installation for entity 12 of Rondônia, exercise 2012, with the fixture
// data files in the year's data folder and an output folder.
struct AmbienteTela {
    teste::AmbienteBaseDados amb;
    std::unique_ptr<Tdm> modulo;
    QString pastaDados;
    QTemporaryDir saida;
    Observador respostas;

    AmbienteTela() {
        const QString erro = suite::executaScript(
            amb.bancoAtual, u"UPDATE CADCLI SET EST = 'RO';\nUPDATE TABEMPRESA SET CODAUDESP = '12';\nCOMMIT;\n"_s);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        pastaDados = BuscaCaminho(u"D"_s);
        restauraDados();
        TFrmSigapRO::Relogio = [] { return QDate(2012, 9, 10); };
    }
    ~AmbienteTela() {
        TFrmSigapRO::Relogio = [] { return QDate::currentDate(); };
        flagsRGF(false);
        flagsRREO(false);
        MODO_SIGAP = false;
    }
    // Every fixture data file, as it is in the source tree, in the year's data folder.
    void restauraDados() const {
        for (const QString& n : QDir(teste_sigap::pastaDadosFixture()).entryList(QDir::Files)) {
            QFile::remove(pastaDados + n);
            QFile::copy(teste_sigap::pastaDadosFixture() + n, pastaDados + n);
        }
    }
    QString pastaSaida() const { return saida.path() + u"/"_s; }
    QStringList arquivosSaida() const {
        return QDir(saida.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

}  // namespace teste_sigap
