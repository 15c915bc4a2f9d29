/*
 * Resolves a name on a case-sensitive disk one component at a time: localiza asks entradaSemCaixa
 * for the on-disk spelling and appends it with junta, so each search runs in the folder settled so
 * far. Results are not cached.
 */
#include "platform/text/Arquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace arquivos {

QString junta(const QString& pasta, const QString& nome) {
    if (pasta.isEmpty()) return nome;
    if (nome.isEmpty()) return pasta;
    const bool pastaTermina = pasta.endsWith(QLatin1Char('/'));
    const bool nomeComeca = nome.startsWith(QLatin1Char('/'));
    // Both sides bring a separator, so one is dropped: "a/" and "/b" give "a/b".
    if (pastaTermina && nomeComeca) return pasta + nome.mid(1);
    if (pastaTermina || nomeComeca) return pasta + nome;
    return pasta + QLatin1Char('/') + nome;
}

namespace {

// The entry of `pasta` named `componente` in any case, or empty.
QString entradaSemCaixa(const QString& pasta, const QString& componente) {
    const QDir dir(pasta.isEmpty() ? u"."_s : pasta);
    // An exact hit spares listing the folder.
    if (QFileInfo::exists(dir.filePath(componente))) return componente;
    const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entradas)
        if (e.compare(componente, Qt::CaseInsensitive) == 0) return e;
    return QString();
}

}  // namespace

// Only `nome` is matched; `pasta` is used as spelled.
QString localiza(const QString& pasta, const QString& nome) {
    const QStringList partes = nome.split(QLatin1Char('/'));
    // An absolute name stands on its own.
    QString atual = nome.startsWith(QLatin1Char('/')) ? u"/"_s : pasta;
    bool existeAteAqui = true;
    for (int i = 0; i < partes.size(); ++i) {
        const QString& parte = partes.at(i);
        // An absolute "/a" splits into "" and "a"; joining the empty part leaves "/" unchanged.
        // After the first miss, the remaining parts are appended as given, without searching the
        // disk.
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..") || !existeAteAqui) {
            atual = junta(atual, parte);
            continue;
        }
        const QString achada = entradaSemCaixa(atual, parte);
        if (achada.isEmpty()) existeAteAqui = false;
        atual = junta(atual, achada.isEmpty() ? parte : achada);
    }
    return atual;
}

bool existe(const QString& pasta, const QString& nome) { return QFileInfo::exists(localiza(pasta, nome)); }

}  // namespace arquivos
