/*
 * Builds the table of annex entries once, on first use, and looks entries up in it by pair. The
 * helpers derive each entry's key, template name and message name from the annex number, so a
 * table row states only what varies.
 */
#include "export/tcems/CodigosAnexo.h"

namespace tcems {

namespace {

// The number indexes the array unchecked, so it must stay within 0 to 18; a higher annex needs its
// numeral added first.
QString romano(int n) {
    static const char* const r[] = {"",  "I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII", "IX",
                                    "X", "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII"};
    return QString::fromLatin1(r[n]);
}

CodigoAnexo rreo(int n, bool proprio, bool dobrado) {
    const QString numero = QString::number(n);
    return {{u"RREO"_s, numero},
            proprio,
            n == 2 ? QString() : u"ID_ANX"_s + numero + u"_RREO.XML"_s,
            dobrado,
            u"Anexo "_s + romano(n) + u" da RREO"_s};
}

// The power enters the key and the message name, while only the suffix changes the template: 5
// with "L" and "_L" gives "5L" and ID_ANX5_RGF_L.XML, but 1E and 1L share ID_ANX1_RGF.XML.
CodigoAnexo rgf(int n, const QString& poder, const QString& sufixoModelo) {
    const QString nomePoder = poder == u"E"_s ? u" (Executivo)"_s : poder == u"L"_s ? u" (Legislativo)"_s : QString();
    return {{u"RGF"_s, QString::number(n) + poder},
            false,
            u"ID_ANX"_s + QString::number(n) + u"_RGF"_s + sufixoModelo + u".XML"_s,
            false,
            u"Anexo "_s + romano(n) + u" da RGF"_s + nomePoder};
}

}  // namespace

const QList<CodigoAnexo>& codigosAnexo() {
    static const QList<CodigoAnexo> tabela{
        rreo(1, false, false),   rreo(2, true, false),  rreo(3, false, true),    rreo(5, false, true),
        rreo(6, false, true),    rreo(7, false, true),  rreo(9, true, false),    rreo(10, false, true),
        rreo(11, false, true),   rreo(13, true, false), rreo(14, false, true),   rreo(16, false, true),
        rreo(17, true, false),   rreo(18, false, true), rgf(1, u"E"_s, {}),      rgf(1, u"L"_s, {}),
        rgf(2, {}, {}),          rgf(3, {}, {}),        rgf(4, {}, {}),          rgf(5, u"E"_s, {}),
        rgf(5, u"L"_s, u"_L"_s), rgf(6, u"E"_s, {}),    rgf(6, u"L"_s, u"_L"_s), rgf(7, {}, {}),
    };
    return tabela;
}

// The result points into the static table, so callers must not delete it.
const CodigoAnexo* codigoAnexo(const QString& TIPO, const QString& ANX) {
    for (const CodigoAnexo& c : codigosAnexo())
        if (c.par.TIPO == TIPO && c.par.ANX == ANX) return &c;
    return nullptr;
}

}  // namespace tcems
