#pragma once
// An installation with the current year's database (plus the rows a case
// needs, inserted before the program connects), a connected data module and
// the year's data folder, for the data-file routines that read the database.
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace teste {

struct AmbienteArquivos {
    AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    QString pasta;  // BuscaCaminho("D")

    explicit AmbienteArquivos(const QString& sql = QString()) {
        if (!sql.isEmpty()) {
            const QString erro = suite::executaScript(amb.bancoAtual, sql + QStringLiteral("\nCOMMIT;\n"));
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
        EntidadeCamara.clear();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        pasta = BuscaCaminho(QStringLiteral("D"));
    }
    ~AmbienteArquivos() {
        EntidadeCamara.clear();
        modulo.reset();
    }

    static QByteArray conteudo(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

inline QString textoEstrutura(const QString& arquivo) {
    return QStringLiteral(
               "Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\r\n"
               "Exclua o arquivo:\r\n") +
           arquivo + QStringLiteral("\r\nSe necessário Digite as informações novamente.");
}

}  // namespace teste
