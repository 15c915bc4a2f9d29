#include "suite/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "platform/db/TerminoPorSinal.h"
#include "platform/processos/ProcessoFilho.h"
#include "platform/text/OperacaoCancelada.h"
#include "platform/text/Win1252.h"
#include "platform/text/GrupoDaPasta.h"

using namespace Qt::StringLiterals;

namespace suite {

namespace {

QString isqlExecutavel() {
    for (const char* nome : {"isql-fb", "isql"}) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!caminho.isEmpty()) return caminho;
    }
    return {};
}

// Text literal for an isql statement: apostrophes doubled.
QString literal(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

}  // namespace

QString executaIsql(const QString& banco, const QByteArray& script) {
    const QString isql = isqlExecutavel();
    if (isql.isEmpty()) return u"isql-fb não encontrado (pacote firebird3.0-utils)."_s;

    QTemporaryFile arquivoScript(QDir::tempPath() + u"/lc101_script_XXXXXX.sql"_s);
    if (!arquivoScript.open())
        return u"Não foi possível criar o arquivo temporário do script: "_s + arquivoScript.errorString();
    arquivoScript.write(script);
    arquivoScript.flush();

    QStringList argumentos{u"-q"_s, u"-b"_s, u"-ch"_s, u"WIN1252"_s};
    if (!banco.isEmpty()) argumentos << u"-user"_s << u"UWNCHGY3"_s << u"-password"_s << u"wuxo"_s << banco;
    argumentos << u"-i"_s << arquivoScript.fileName();

    QProcess processo;
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    // isql hands the engine the database's path as text of the locale's
    // character set; the paths it is given (its arguments, the script's
    // file names) are UTF-8, as the file system names them.
    processo.setProcessEnvironment(processo::ambienteComNomesUtf8());
    processo.start(isql, argumentos);
    if (!processo.waitForStarted(30000))
        return u"Não foi possível executar "_s + isql + u": "_s + processo.errorString();
    processo.closeWriteChannel();
    // Building a database from the schema takes many seconds on a loaded
    // machine: a request to end (SIGTERM, SIGINT) ends the script too, and
    // the generator's step with it.
    while (processo.state() != QProcess::NotRunning && !processo.waitForFinished(100)) {
        if (!db::terminoSolicitado()) continue;
        processo.kill();
        processo.waitForFinished(30000);
        throw OperacaoCancelada();
    }
    // Its messages name files in UTF-8 and quote the statements' texts in
    // WIN1252.
    const QString erros = win1252::decodeAceitandoUtf8(processo.readAllStandardError()).trimmed();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return erros.isEmpty() ? u"isql-fb terminou com o código %1"_s.arg(processo.exitCode()) : erros;
    return {};
}

QString caminhoSchema() {
    QStringList lugares;
    const QByteArray fonte = qgetenv("LC101_SOURCE_DIR");
    if (!fonte.isEmpty()) lugares << QString::fromLocal8Bit(fonte) + u"/suite/schema.sql"_s;
#ifdef LC101_SOURCE_DIR
    lugares << QStringLiteral(LC101_SOURCE_DIR "/suite/schema.sql");
#endif
    lugares << QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u"/schema.sql"_s;
    for (const QString& lugar : lugares)
        if (QFileInfo(lugar).isFile()) return QFileInfo(lugar).absoluteFilePath();
    return {};
}

QString constroiBanco(const QString& caminho, const QString& schema) {
    // The two file names in UTF-8, as isql opens and names them (see
    // executaIsql); the rest of the script is plain ASCII.
    const QByteArray script = "SET SQL DIALECT 3;\nCREATE DATABASE " + literal(caminho).toUtf8() +
                              " USER 'UWNCHGY3' PASSWORD 'wuxo' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252;\n"
                              "INPUT " +
                              literal(schema).toUtf8() + ";\n";
    const QString erro = executaIsql(QString(), script);
    if (!erro.isEmpty()) {
        QFile::remove(caminho);
        return erro;
    }
    if (!QFileInfo::exists(caminho)) return u"isql-fb não criou o arquivo "_s + caminho;
    return {};
}

QString chaveDoSchema(const QString& schema) {
    const QFileInfo info(schema);
    return schema + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
           QString::number(info.size());
}

QString arquivoChaveModelo(const QString& modelo) { return modelo + u".chave"_s; }

namespace {

// Gives the database file `caminho`, just copied, the group access of the
// folder that holds it.
void tomaGrupoDaPasta(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    arquivos::tomaGrupoDaPasta(fd, QFile::encodeName(QFileInfo(caminho).absolutePath()));
    ::close(fd);
}

// The model built once for the whole test run (tests/apoio/BancoModelo.h, run by ctest
// before the tests), when it was built from this very schema.
QString modeloDaExecucao(const QString& chave) {
    const QString modelo = qEnvironmentVariable("LC101_MODELO_BANCO");
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile()) return {};
    QFile f(arquivoChaveModelo(modelo));
    if (!f.open(QIODevice::ReadOnly) || QString::fromUtf8(f.readAll()) != chave) return {};
    return modelo;
}

// Building from the script takes seconds; a test run builds one model
// (tests/apoio/BancoModelo.h) and every test copies it. A process without one builds
// its own model per schema version and copies that. The model lives in a
// private temporary folder that no other process opens.
QString modeloDoSchema(const QString& schema, QString* erro) {
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> pasta;
    static QHash<QString, QString> modelos;
    QMutexLocker trava(&mutex);

    const QString chave = chaveDoSchema(schema);
    if (const QString daExecucao = modeloDaExecucao(chave); !daExecucao.isEmpty()) return daExecucao;
    if (modelos.contains(chave)) return modelos.value(chave);
    if (!pasta) {
        pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/lc101_modelo_XXXXXX"_s);
        if (!pasta->isValid()) {
            *erro = u"Não foi possível criar a pasta temporária: "_s + pasta->errorString();
            pasta.reset();
            return {};
        }
    }
    const QString modelo = pasta->filePath(u"modelo%1.fdb"_s.arg(modelos.size() + 1));
    *erro = constroiBanco(modelo, schema);
    if (!erro->isEmpty()) return {};
    modelos.insert(chave, modelo);
    return modelo;
}

}  // namespace

QString criaBancoTeste(const QString& arquivo) {
    const QString schema = caminhoSchema();
    if (schema.isEmpty()) return u"Arquivo schema.sql não encontrado (defina LC101_SOURCE_DIR)."_s;
    const QFileInfo destino(arquivo);
    if (destino.exists()) return u"O arquivo já existe: "_s + arquivo;
    if (!destino.absoluteDir().exists()) return u"A pasta não existe: "_s + destino.absolutePath();

    QString erro;
    const QString modelo = modeloDoSchema(schema, &erro);
    if (modelo.isEmpty()) return erro;
    const QString caminho = destino.absoluteFilePath();
    QFile origem(modelo);
    if (!origem.copy(caminho)) {
        QFile::remove(caminho);
        return u"Não foi possível copiar a base modelo para "_s + caminho + u": "_s + origem.errorString();
    }
    // The copy keeps the model's permissions; the module writes into it.
    QFile::setPermissions(
        caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    tomaGrupoDaPasta(caminho);
    return {};
}

}  // namespace suite
