/*
 * Builds the model database and its key file from the schema script, and runs scripts through isql
 * on databases that already exist. Failures come back as text, an empty text meaning success.
 */
#include "tests/apoio/BancoModelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "suite/BancoTeste.h"

using namespace Qt::StringLiterals;

namespace suite {

QString criaModeloBanco(const QString& arquivo) {
    const QString schema = caminhoSchema();
    if (schema.isEmpty()) return u"Arquivo schema.sql não encontrado (defina LC101_SOURCE_DIR)."_s;
    const QFileInfo destino(arquivo);
    if (!destino.absoluteDir().exists() && !QDir().mkpath(destino.absolutePath()))
        return u"Não foi possível criar a pasta "_s + destino.absolutePath();
    // Built beside and renamed into place: a failed build leaves the old
    // model, and its key, as they were.
    const QString caminho = destino.absoluteFilePath();
    const QString novo = caminho + u".novo"_s;
    // An interrupted run may have left a partial file under this name.
    QFile::remove(novo);
    const QString erro = constroiBanco(novo, schema);
    if (!erro.isEmpty()) return erro;
    // The key goes before the database is replaced: a stop between these steps leaves a missing
    // key, not an old key beside a new database.
    QFile::remove(arquivoChaveModelo(caminho));
    // QFile::rename does not overwrite, so the old file must be gone first.
    QFile::remove(caminho);
    if (!QFile::rename(novo, caminho)) {
        QFile::remove(novo);
        return u"Não foi possível gravar a base modelo "_s + caminho;
    }
    try {
        // Written last, once the database stands under its final name.
        arquivos::gravaAtomico(arquivoChaveModelo(caminho), chaveDoSchema(schema).toUtf8());
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}

QString executaScript(const QString& arquivo, const QString& script) {
    if (!QFileInfo::exists(arquivo)) return u"Base de dados não encontrada: "_s + arquivo;
    return executaIsql(QFileInfo(arquivo).absoluteFilePath(), win1252::encode(script));
}

}  // namespace suite
