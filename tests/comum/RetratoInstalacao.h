#pragma once
// What a program wrote in an installation: every file under it but the
// database files, by name, size and time of change, sorted. Two pictures
// taken around a run that must write nothing are equal.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace teste {

inline QStringList retratoDaInstalacao(const QString& raiz) {
    using namespace Qt::StringLiterals;
    QStringList l;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(u".FDB"_s, Qt::CaseInsensitive)) continue;
        l << u"%1 %2 %3"_s.arg(f).arg(it.fileInfo().size()).arg(it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    l.sort();
    return l;
}

}  // namespace teste
