#pragma once
// What the RGF demo tests share to check a text export's figures against
// plain sums over the database: the file's data lines, and an amount in
// reais as the file writes it.
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/FormatadoresTexto.h"
#include "core/Rotinas.h"
#include "platform/text/Arquivos.h"
#include "tests/comum/JanelasDemo.h"

namespace teste::rgf {

// The data lines (the header left out) of the export `nome`, as Latin-1 text.
inline QStringList linhasTexto(const teste::janelas::AmbienteJanela& amb, const QString& nome) {
    QFile f(arquivos::localiza(amb.demo.exporta, nome));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << f.fileName().toStdString();
        return {};
    }
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
}

// An amount in reais as a 16-character signed field of the file.
inline QString campo(double reais) { return FormataValorSinal(ArredondaValor(reais, 2)); }

}  // namespace teste::rgf
