/*
 * Builds a throwaway installation on disk, publishes its executable folder in LC101_EXE_DIR and
 * undoes both when the object dies. The constructor makes the folders, writes the ini, sets the
 * variable and then has cria build each requested database with one company and its year row. A
 * test must keep the object alive while it uses the paths, and two objects at once would share the
 * one process-wide variable.
 */
#pragma once
// An installation in a temporary folder for the data module's tests: gorv.ini
// in an "executable" folder, the year's and the previous year's database
// files built from the suite's schema, and a fresh Tdm.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/BaseDados.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"

namespace teste {

struct AmbienteBaseDados {
    QTemporaryDir raiz;
    QString pastaExe;
    QString bancoAtual;
    QString bancoAnterior;

    // Creates the files; `comAtual`/`comAnterior` choose which database files exist.
    explicit AmbienteBaseDados(bool comAtual = true, bool comAnterior = true,
                               const QString& ano = QStringLiteral("2012")) {
        pastaExe = raiz.filePath(QStringLiteral("exe"));
        QDir().mkpath(pastaExe);
        const QString dados = raiz.filePath(QStringLiteral("GORV_8")) + QStringLiteral("/");
        QDir().mkpath(dados + "ARQ" + ano);
        // For ano "2012" this is 2011, which gives ARQ2011/GORV2011.FDB; ano must therefore be
        // numeric.
        const int anterior = ano.toInt() - 1;
        QDir().mkpath(dados + "ARQ" + QString::number(anterior));
        QFile ini(pastaExe + QStringLiteral("/Gorv.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[GORV]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\nDLL=\r\n").arg(ano, dados).toUtf8());
        ini.close();
        qputenv("LC101_EXE_DIR", pastaExe.toLocal8Bit());
        // Both paths are filled in even when their file is not created, so a test can name an
        // absent database.
        bancoAtual = dados + "ARQ" + ano + "/GORV" + ano + ".FDB";
        bancoAnterior = dados + "ARQ" + QString::number(anterior) + "/GORV" + QString::number(anterior) + ".FDB";
        if (comAtual) cria(bancoAtual, ano);
        if (comAnterior) cria(bancoAnterior, QString::number(anterior));
    }

    // A void function because ASSERT_ macros return from the enclosing function, which a
    // constructor does not allow. A failure ends only this call; the constructor carries on.
    static void cria(const QString& arquivo, const QString& ano) {
        const QString erro = suite::criaBancoTeste(arquivo);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const QString dados = suite::executaScript(
            arquivo,
            QStringLiteral(
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Prefeitura Municipal de São José', 1);\n"
                "INSERT INTO CADCLI (EMPRESA, MEXER, EST, CLNT1, CID, ENDERE, CGC, TRANSP_WEB, BLOQBANCO) "
                "VALUES (1, '%1', 'MS', 'PREFEITURA MUNICIPAL', 'São José do Rio Claro', 'Rua A, 1', "
                "'00.000.000/0001-00', 'S', 'N');\nCOMMIT;\n")
                .arg(ano));
        ASSERT_TRUE(dados.isEmpty()) << dados.toStdString();
    }

    ~AmbienteBaseDados() { qunsetenv("LC101_EXE_DIR"); }
};

}  // namespace teste
