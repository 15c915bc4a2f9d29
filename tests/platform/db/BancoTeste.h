#pragma once
// Fresh Firebird database files for the tests of the database layer, made by
// isql-fb with the embedded engine in a temporary folder.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/Conexao.h"

namespace teste {

// Creates `nome` in `pasta` with the WIN1252 default character set and runs
// `ddl` (a script of statements ended by ";") in it. Returns the file path.
inline QString criaBanco(const QTemporaryDir& pasta, const QString& ddl,
                         const QString& nome = QStringLiteral("T.FDB")) {
    const QString arquivo = pasta.filePath(nome);
    const QString script = QStringLiteral(
                               "SET SQL DIALECT 3;\nCREATE DATABASE '%1' USER 'UWNCHGY3' PASSWORD 'wuxo' "
                               "DEFAULT CHARACTER SET WIN1252;\nSET AUTODDL ON;\n%2\nCOMMIT;\n")
                               .arg(arquivo, ddl);
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8")});
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    // Ended before the test opens the file (a loaded machine may take long;
    // the test's own time limit bounds it).
    isql.waitForFinished(-1);
    const QString erros = QString::fromUtf8(isql.readAllStandardError());
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
    return arquivo;
}

inline db::ParametrosConexao parametros(const QString& arquivo) {
    db::ParametrosConexao p;
    p.banco = arquivo;
    return p;
}

}  // namespace teste
