#pragma once
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>

#include "platform/text/Win1252.h"

// Reads query results through isql-fb's list mode ("COLUMN value" lines), so
// the schema and the generator are checked by the engine the module uses.
namespace testes {

// One map per result row, keyed by column name.
inline QList<QMap<QString, QString>> consulta(const QString& banco, const QString& sql, QString* erro = nullptr) {
    QTemporaryFile script;
    script.open();
    script.write(win1252::encode(QStringLiteral("SET LIST ON;\n") + sql + QStringLiteral(";\n")));
    script.flush();
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
            {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
             QStringLiteral("-user"), QStringLiteral("UWNCHGY3"), QStringLiteral("-password"), QStringLiteral("wuxo"),
             banco, QStringLiteral("-i"), script.fileName()});
    p.waitForFinished(-1);
    if (erro) *erro = win1252::decode(p.readAllStandardError()).trimmed();
    QList<QMap<QString, QString>> linhas;
    QMap<QString, QString> atual;
    for (const QString& linha : win1252::decode(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.isEmpty()) {
            if (!atual.isEmpty()) linhas << atual;
            atual.clear();
            continue;
        }
        const int espaco = l.indexOf(QLatin1Char(' '));
        if (espaco < 0)
            atual.insert(l, QString());
        else
            atual.insert(l.left(espaco), l.mid(espaco).trimmed());
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

// The single value of a one-row, one-column query ("<null>" for NULL).
inline QString valor(const QString& banco, const QString& sql) {
    const auto linhas = consulta(banco, sql);
    if (linhas.isEmpty() || linhas.first().isEmpty()) return QStringLiteral("<sem linhas>");
    return linhas.first().first();
}

inline double numero(const QString& banco, const QString& sql) { return valor(banco, sql).toDouble(); }

}  // namespace testes
