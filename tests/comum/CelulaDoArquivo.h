#pragma once
// One cell of a typed file of the installation, found by its key: written
// as another copy of the program writes it (under the file's lock), and
// read back as text.
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/TravaArquivo.h"

namespace teste {

// The row whose key fields `chave` ("ANO;QUADRIMESTRE") hold `linha` (the
// values joined by ';').
inline bool localizaLinha(ClientDataSet& c, const QString& chave, const QString& linha) {
    QVariantList valores;
    for (const QString& v : linha.split(u';')) valores << v;
    return c.Locate(chave, valores);
}

// Sets the cell under the file's lock, as a writer of the program does.
inline void gravaCelula(const QString& arquivo, const QString& chave, const QString& linha, const QString& campo,
                        const QString& valor) {
    const arquivos::TravaArquivo trava(arquivo);
    ClientDataSet c;
    c.LoadFromFile(arquivo);
    EXPECT_TRUE(localizaLinha(c, chave, linha)) << linha.toStdString();
    c.Edit();
    c.FieldByName(campo).SetAsString(valor);
    c.Post();
    c.SaveToFile(arquivo);
}

// The cell as text: an amount as its number, a nested list as its rows'
// accounts, "(sem linha)" when no row holds the key.
inline QString celula(const QString& arquivo, const QString& chave, const QString& linha, const QString& campo) {
    ClientDataSet c;
    c.LoadFromFile(arquivo);
    if (!localizaLinha(c, chave, linha)) return QStringLiteral("(sem linha)");
    const Field f = c.FieldByName(campo);
    if (f.DataType() == FieldType::Nested) {
        ClientDataSet d;
        d.SetDataSetField(&c, campo);
        QStringList contas;
        for (d.First(); !d.Eof(); d.Next()) contas << d.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
        d.SetDataSetField(nullptr);
        return contas.join(u' ');
    }
    if (f.IsNull()) return QString();
    if (f.DataType() == FieldType::String) return f.AsString().trimmed();
    return QString::number(f.AsFloat());
}

}  // namespace teste
