#pragma once
// An installation in a temporary folder for the data module's tests: gorv.ini
// in an "executable" folder, the year's and the previous year's database
// files built from the suite's schema, and a fresh Tdm.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>
#include <memory>

#include "core/dados/BaseDados.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/MotorEmbutido.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"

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
        const int anterior = ano.toInt() - 1;
        QDir().mkpath(dados + "ARQ" + QString::number(anterior));
        QFile ini(pastaExe + QStringLiteral("/Gorv.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[GORV]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\nDLL=\r\n").arg(ano, dados).toUtf8());
        ini.close();
        qputenv("LC101_EXE_DIR", pastaExe.toLocal8Bit());
        bancoAtual = dados + "ARQ" + ano + "/GORV" + ano + ".FDB";
        bancoAnterior = dados + "ARQ" + QString::number(anterior) + "/GORV" + QString::number(anterior) + ".FDB";
        if (comAtual) cria(bancoAtual, ano);
        if (comAnterior) cria(bancoAnterior, QString::number(anterior));
    }

    // The database file of the year `ano` with the entity's rows: a copy
    // of the process's model of that year, built once (the suite's model
    // and the rows), so that a test that makes many installations starts
    // no other program for them.
    static void cria(const QString& arquivo, const QString& ano) {
        const QString modelo = modeloDoAno(ano);
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(QFile::copy(modelo, arquivo)) << arquivo.toStdString();
        // The copy keeps the model's permissions; the module writes into it.
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::WriteGroup);
    }

    // Runs `script` (statements ended by ";", text in single quotes) on the
    // database file `arquivo` through this process's embedded engine, each
    // statement committed on its own ("COMMIT" lines are skipped). Empty on
    // success, else the engine's message with the statement.
    static QString executa(const QString& arquivo, const QString& script) {
        QStringList comandos;
        QString atual;
        bool emTexto = false;
        for (const QChar c : script) {
            if (c == u'\'') emTexto = !emTexto;
            if (c == u';' && !emTexto) {
                comandos << atual.trimmed();
                atual.clear();
            } else {
                atual += c;
            }
        }
        comandos << atual.trimmed();
        db::ParametrosConexao parametros;
        parametros.banco = arquivo;
        db::Conexao conexao(parametros);
        try {
            conexao.abre();
            for (const QString& comando : std::as_const(comandos))
                if (!comando.isEmpty() && comando.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) != 0)
                    db::executaSql(conexao, comando);
            conexao.fecha();
        } catch (const db::ErroBanco& e) {
            return e.mensagem();
        }
        return {};
    }

private:
    static QString modeloDoAno(const QString& ano) {
        static QTemporaryDir pasta;
        static QMap<QString, QString> modelos;
        if (modelos.contains(ano)) return modelos.value(ano);
        const QString arquivo = pasta.filePath(QStringLiteral("GORV") + ano + QStringLiteral(".FDB"));
        const QString erro = suite::criaBancoTeste(arquivo);
        if (!erro.isEmpty()) {
            ADD_FAILURE() << erro.toStdString();
            return {};
        }
        const QString dados = suite::executaScript(
            arquivo,
            QStringLiteral(
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Prefeitura Municipal de São José', 1);\n"
                "INSERT INTO CADCLI (EMPRESA, MEXER, EST, CLNT1, CID, ENDERE, CGC, TRANSP_WEB, BLOQBANCO) "
                "VALUES (1, '%1', 'MS', 'PREFEITURA MUNICIPAL', 'São José do Rio Claro', 'Rua A, 1', "
                "'00.000.000/0001-00', 'S', 'N');\nCOMMIT;\n")
                .arg(ano));
        if (!dados.isEmpty()) {
            ADD_FAILURE() << dados.toStdString();
            QFile::remove(arquivo);
            return {};
        }
        modelos.insert(ano, arquivo);
        return arquivo;
    }

public:

    ~AmbienteBaseDados() { qunsetenv("LC101_EXE_DIR"); }
};

// The administrator's maintenance switch on the database file `arquivo`, as
// `gfix -shut full -force 0` (`desliga`) and `gfix -online normal` do it,
// through the embedded engine of this process, started in the program's
// mode. A forced shutdown ends this process's attachments to the file at
// once. Empty on success, else Firebird's text.
inline QString manutencaoBanco(const QString& arquivo, bool desliga) {
    db::motor::prepara();
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    const QByteArray usuario("SYSDBA");
    dpb.append(char(isc_dpb_user_name)).append(char(usuario.size())).append(usuario);
    if (desliga) {
        dpb.append(char(isc_dpb_shutdown)).append(char(1)).append(char(isc_dpb_shut_full | isc_dpb_shut_force));
        dpb.append(char(isc_dpb_shutdown_delay)).append(char(2)).append(char(0)).append(char(0));
    } else {
        dpb.append(char(isc_dpb_online)).append(char(1)).append(char(isc_dpb_shut_normal));
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    ISC_STATUS_ARRAY status;
    isc_db_handle h = 0;
    isc_attach_database(status, static_cast<short>(caminho.size()), caminho.constData(), &h,
                        static_cast<short>(dpb.size()), dpb.constData());
    if (status[0] != 1 || status[1] == 0) {
        isc_detach_database(status, &h);
        return QString();
    }
    QString texto;
    const ISC_STATUS* s = status;
    char linha[1024];
    while (fb_interpret(linha, sizeof linha, &s) > 0) texto += QString::fromLocal8Bit(linha) + u'\n';
    // A full shutdown refuses every attachment, the one that asked for it
    // too: the engine answers the switch with "database <file> shutdown".
    if (desliga && texto.startsWith(QStringLiteral("database ")) && texto.contains(QStringLiteral(" shutdown")))
        return QString();
    return texto.isEmpty() ? QStringLiteral("?") : texto;
}

}  // namespace teste
