/*
 * Joins the masks of a group with OR, its exceptions with AND NOT and the groups with OR, giving
 * one SQL test.
 */
#include "core/anexo/BaseImpostos.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace anexo {

QString CondicaoCodigosSql(const QList<CodigosReceita>& Codigos, const QString& Campo, const QString& Prefixo) {
    QStringList alternativas;
    for (const CodigosReceita& c : Codigos) {
        QStringList aceita;
        for (const QString& m : QString::fromLatin1(c.codigos).split(u'|', Qt::SkipEmptyParts))
            if (m.startsWith(Prefixo)) aceita << u"%1 LIKE '%2'"_s.arg(Campo, m);
        // Exceptions alone never make a condition. Those of a kept group ignore the prefix:
        // kFpmAlineaB gives (F LIKE '1721.01.02%') AND F NOT LIKE '1721.01.02.02%'.
        if (aceita.isEmpty()) continue;
        QString condicao = u"(%1)"_s.arg(aceita.join(u" OR "_s));
        for (const QString& m : QString::fromLatin1(c.exceto).split(u'|', Qt::SkipEmptyParts))
            condicao += u" AND %1 NOT LIKE '%2'"_s.arg(Campo, m);
        alternativas << u"(%1)"_s.arg(condicao);
    }
    return alternativas.isEmpty() ? u"(1=0)"_s : u"(%1)"_s.arg(alternativas.join(u" OR "_s));
}

}  // namespace anexo
