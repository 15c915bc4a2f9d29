#pragma once
// What the demo tests share to check a text export's figures against plain
// sums over the database: the file's data lines, an amount as the file
// writes it, and a condition on an account or revenue code's starts.
#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/Rotinas.h"
#include "platform/text/Arquivos.h"
#include "tests/comum/JanelasDemo.h"

namespace teste::texto {

// The data lines (the header left out) of the export `nome`, as Latin-1 text.
inline QStringList linhasTexto(const teste::janelas::AmbienteJanela& amb, const QString& nome) {
    QFile f(arquivos::localiza(amb.demo.exporta, nome));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << f.fileName().toStdString();
        return {};
    }
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
}

// The same lines by their line code: the ten characters after the annex
// number and the line's three-letter group ("04Rec" + "MobExterna"), blanks
// trimmed.
inline QMap<QString, QString> linhasPorCodigo(const teste::janelas::AmbienteJanela& amb, const QString& nome) {
    QMap<QString, QString> linhas;
    for (const QString& l : linhasTexto(amb, nome)) linhas[l.mid(5, 10).trimmed()] = l;
    return linhas;
}

// An amount in reais as a 16-character signed field of the file, in the
// report's unit (1 or 1000).
inline QString campo(double reais, int divisor = 1) { return FormataValorSinal(ArredondaValor(reais / divisor, 2)); }

// "(coluna STARTING WITH 'p1' OR coluna STARTING WITH 'p2' ...)": the starts
// are the tests' own constants, never user text.
inline QString prefixos(const QString& coluna, const QStringList& ps) {
    QStringList t;
    for (const QString& p : ps) t << coluna + QStringLiteral(" STARTING WITH '") + p + QStringLiteral("'");
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

}  // namespace teste::texto
