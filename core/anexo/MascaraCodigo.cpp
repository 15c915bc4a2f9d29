/*
 * Tests account codes against "%" and "_" masks in memory. CondicaoCodigo splits its lists once,
 * then asks CasaMascara about each mask; an exclusion beats any match, and an empty list accepts
 * nothing.
 */
#include "core/anexo/MascaraCodigo.h"

using namespace Qt::StringLiterals;

namespace anexo {

bool CasaMascara(const QString& Texto, const QString& Mascara) {
    // Classic wildcard walk with one back-tracking point for the last "%".
    int t = 0, m = 0, estrela = -1, marca = 0;
    const int nt = Texto.size(), nm = Mascara.size();
    while (t < nt) {
        // "%" is ruled out here so that a "%" in the text cannot use up the wildcard as a plain
        // character.
        if (m < nm && (Mascara[m] == u'_' || (Mascara[m] != u'%' && Mascara[m] == Texto[t]))) {
            ++t;
            ++m;
        } else if (m < nm && Mascara[m] == u'%') {
            estrela = m++;
            marca = t;
        } else if (estrela >= 0) {
            // Lets the last "%" take one more character: "1%12" on "1112" fails at the third
            // character, retries from there and matches.
            m = estrela + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (m < nm && Mascara[m] == u'%') ++m;
    return m == nm;
}

CondicaoCodigo::CondicaoCodigo(const char* mascaras, const char* exceto)
    : mascaras_(QString::fromUtf8(mascaras).split(u'|', Qt::SkipEmptyParts)),
      exceto_(QString::fromUtf8(exceto).split(u'|', Qt::SkipEmptyParts)) {}

bool CondicaoCodigo::aceita(const QVariant& codigo) const {
    if (!codigo.isValid() || codigo.isNull()) return false;
    const QString c = codigo.toString();
    bool algum = false;
    for (const QString& m : mascaras_)
        if (CasaMascara(c, m)) {
            algum = true;
            break;
        }
    if (!algum) return false;
    for (const QString& m : exceto_)
        if (CasaMascara(c, m)) return false;
    return true;
}

}  // namespace anexo
