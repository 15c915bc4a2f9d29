#pragma once
// Reading back the transparency document the tests made: the `linha`
// elements of an annex, the `coluna` texts of a line and a child's text.
#include <QList>
#include <QString>
#include <QStringList>

#include "export/tcems/DocumentoLrf.h"

namespace teste::documento {

// The `linha` elements of every `grupo` of `anexo`, in document order.
inline QList<const tcems::ElementoXml*> linhasDoAnexo(const tcems::ElementoXml& anexo) {
    QList<const tcems::ElementoXml*> r;
    for (const auto& g : anexo.filhos())
        if (g->nome() == QStringLiteral("grupo"))
            for (const auto& l : g->filhos())
                if (l->nome() == QStringLiteral("linha")) r << l.get();
    return r;
}

inline QStringList colunasDe(const tcems::ElementoXml& linha) {
    QStringList r;
    for (const auto& c : linha.filhos())
        if (c->nome() == QStringLiteral("coluna")) r << c->texto();
    return r;
}

// The text of the child `nome`, empty when there is none.
inline QString textoDe(const tcems::ElementoXml& e, const QString& nome) {
    const tcems::ElementoXml* f = e.filho(nome);
    return f ? f->texto() : QString();
}

}  // namespace teste::documento
