#pragma once
// The messages both court exports give for a source data file they refuse:
// one text each, so that the TCE-MS and the SIGAP screens say the same thing.
#include <QString>
#include <QStringList>

#include "platform/dataset/DataStore.h"

namespace anexo {

// A field the export reads as a number is stored with another type.
inline QString TextoCampoDeOutroTipo(const QString& campo, const QString& arquivo) {
    return QStringLiteral("O campo \"%1\" do arquivo \"%2\" não é do tipo esperado.").arg(campo, arquivo);
}

// The source holds no row.
inline QString TextoArquivoSemLinhas(const QString& arquivo) {
    return QStringLiteral("O arquivo \"%1\" não tem linhas.").arg(arquivo);
}

// An amount the court document cannot carry (not finite, or beyond the
// digits of its field): `linha` says which row ("da linha 3", "da linha 21
// do grupo 1 do anexo 5"), `valor` is the amount as read.
inline QString TextoValorForaDoDocumento(const QString& arquivo, const QString& campo, const QString& linha,
                                         const QString& valor) {
    return QStringLiteral(
               "O campo \"%1\" %2 do arquivo \"%3\" tem um valor que não cabe no documento: %4. "
               "Nenhum arquivo foi gerado.")
        .arg(campo, linha, arquivo, valor);
}

// A source row without a value in a field the export finds its rows by (the
// line number of a data file, its account, its resource code) is damaged:
// taken as data it would send a line of zeros, or leave the row out, under
// "gerado com sucesso". The message for `linha`, row `numero` (from 1, in
// the file's order) of a file whose fields `linhas` holds, naming the file
// and the first of `chaves` it lacks; empty when it carries them all. A
// field the file lacks is left to the field checks, which name it. Readers
// give it as a load's row check (ClientDataSet::ConfereLinhaLida), so the
// first such row stops the load.
inline QString TextoLinhaSemChave(const DataStore& linhas, const DataRow& linha, qsizetype numero,
                                  const QString& arquivo, const QStringList& chaves) {
    for (const QString& chave : chaves) {
        const int campo = linhas.fieldIndex(chave);
        if (campo < 0) continue;
        const QVariant& valor = linha.values[size_t(campo)];
        // A text of blanks identifies nothing either.
        if (valor.isValid() && !valor.isNull() &&
            (valor.typeId() != QMetaType::QString || !valor.toString().trimmed().isEmpty()))
            continue;
        return QStringLiteral(
                   "O arquivo \"%1\" está danificado: a linha %2 não tem o campo \"%3\", pelo qual as linhas "
                   "do arquivo são identificadas. Nenhum arquivo foi gerado.")
            .arg(arquivo)
            .arg(numero)
            .arg(linhas.defs[campo].name);
    }
    return {};
}

// The same for every row of `linhas`: the message for the first row without
// its key.
inline QString TextoLinhaSemChave(const DataStore& linhas, const QString& arquivo, const QStringList& chaves) {
    for (size_t i = 0; i < linhas.rows.size(); ++i)
        if (QString m = TextoLinhaSemChave(linhas, *linhas.rows[i], qsizetype(i + 1), arquivo, chaves); !m.isEmpty())
            return m;
    return {};
}

}  // namespace anexo
