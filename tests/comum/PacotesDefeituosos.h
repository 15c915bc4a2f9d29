#pragma once
// Data packets spoilt the ways a file on a user's disk gets spoilt, for the
// readers' structure tests: cut short, a field renamed, an amount field
// declared as text, a DOCTYPE put in, written in another encoding. Each takes the packet's
// bytes as the program wrote them and gives the spoilt bytes; write them
// with teste::defeito::grava (through the program's atomic writer).
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringEncoder>

#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"

namespace teste::defeito {

inline QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void grava(const QString& arquivo, const QByteArray& bytes) { arquivos::gravaAtomico(arquivo, bytes); }

// The first half of the file: a copy or a save that stopped.
inline QByteArray truncado(const QByteArray& pacote) { return pacote.left(pacote.size() / 2); }

// Field `campo` renamed to `novo` in the definitions and in every row.
inline QByteArray campoRenomeado(const QByteArray& pacote, const char* campo, const char* novo) {
    QByteArray r = pacote;
    return r.replace(QByteArray("attrname=\"") + campo + '"', QByteArray("attrname=\"") + novo + '"')
        .replace(QByteArray(" ") + campo + "=\"", QByteArray(" ") + novo + "=\"");
}

// Field `campo` declared as text (its values stay as written: "100",
// "8E6"...), as another program may save an amount.
inline QByteArray campoComoTexto(const QByteArray& pacote, const char* campo) {
    QString t = QString::fromLatin1(pacote);
    const QRegularExpression def(QStringLiteral("(<FIELD attrname=\"%1\" )fieldtype=\"[^\"]*\"( SUBTYPE=\"[^\"]*\")?")
                                     .arg(QRegularExpression::escape(QString::fromLatin1(campo))));
    t.replace(def, QStringLiteral("\\1fieldtype=\"string\" WIDTH=\"30\""));
    return t.toLatin1();
}

// A DOCTYPE before the packet, its entity named in every row: what a
// hostile file asks a reader to expand (a packet has no DOCTYPE).
inline QByteArray comDoctype(const QByteArray& pacote) {
    QByteArray r = pacote;
    r.insert(r.indexOf("<DATAPACKET"), "<!DOCTYPE DATAPACKET [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\n");
    return r.replace("<ROW ", "<ROW e=\"&e;&e;&e;\" ");
}

// The same text in UTF-16 (with its byte-order mark), as an editor may save
// it.
inline QByteArray emUtf16(const QByteArray& pacote) {
    const QString texto = win1252::decode(pacote);
    QByteArray r("\xFF\xFE", 2);
    return r + QStringEncoder(QStringEncoder::Utf16LE)(texto);
}

}  // namespace teste::defeito
