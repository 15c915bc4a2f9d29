/*
 * Turns the text of a period control and a year into dates, captions and PDF name parts. Each
 * factory sets the year and number first, then defineDatas derives the dates, and the RGF captions
 * are made from those dates, so the order matters. A blank control text returns the default
 * object, whose numero 0 makes vazio() true.
 */
#include "core/anexo/PeriodoAnexo.h"

#include "platform/text/Datas.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;

namespace {

QString doisDigitos(int n) { return u"%1"_s.arg(n, 2, 10, QLatin1Char('0')); }

// The number in the first character of a control's text, within 1..maximo.
int numeroDoItem(const QString& textoCombo, int maximo) {
    // Only the first character counts: "2 - Março - Abril" gives 2. A leading blank passes the
    // caller's empty test but raises here.
    bool ok = false;
    const int n = textoCombo.left(1).toInt(&ok);
    if (!ok || n < 1 || n > maximo) throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(textoCombo.left(1)));
    return n;
}

// The dates and the texts every kind shares, for the months mesInicial..mesFinal of `ano`.
void defineDatas(PeriodoAnexo& p, int mesInicial, int mesFinal) {
    p.inicio = datas::leDataCurta(u"01/"_s + doisDigitos(mesInicial) + u'/' + p.ano);
    // The calendar decides the last day: a period ending in February closes on 29 in 2012 and on
    // 28 in 2011.
    const int ultimoDia = QDate(p.inicio.year(), mesFinal, 1).daysInMonth();
    p.fim = datas::leDataCurta(doisDigitos(ultimoDia) + u'/' + doisDigitos(mesFinal) + u'/' + p.ano);
    // The caption starts in January even when `inicio` is later: mesFinal 4 gives "JAN A ABR
    // 2012".
    p.acumulado = (u"Jan a "_s + datas::nomeMes(mesFinal).left(3) + u' ' + p.ano).toUpper();
}

// The RGF texts: "PERIODO: JANEIRO A AGOSTO/2012", "Referência: MAIO/2012 A AGOSTO/2012".
void textosRGF(PeriodoAnexo& p) {
    const QString fim = datas::nomeMes(p.fim.month()).toUpper();
    p.texto = u"PERIODO: JANEIRO A "_s + fim + u'/' + p.ano;
    p.referencia =
        u"Referência: "_s + datas::nomeMes(p.inicio.month()).toUpper() + u'/' + p.ano + u" A "_s + fim + u'/' + p.ano;
}

}  // namespace

QString PeriodoAnexo::sufixoPdf() const {
    switch (tipo) {
        case Tipo::Quadrimestre:
            return u"QUAD"_s;
        case Tipo::Semestre:
            return u"SEM"_s;
        default:
            return {};
    }
}

QString PeriodoAnexo::nomePdf(const QString& padrao, int anexo) const {
    QString nome = padrao;
    // Plain replacement lets a pattern omit a marker. Annex 5 in the second four-month period
    // turns "STN_RGF_ANX%1_%2%3.PDF" into "STN_RGF_ANX05_2QUAD.PDF".
    nome.replace(u"%1"_s, doisDigitos(anexo));
    nome.replace(u"%2"_s, codigo);
    nome.replace(u"%3"_s, sufixoPdf());
    return nome;
}

PeriodoAnexo PeriodoAnexo::bimestre(const QString& textoCombo, const QString& ano) {
    PeriodoAnexo p;
    if (textoCombo.trimmed().isEmpty()) return p;
    p.tipo = Tipo::Bimestre;
    p.numero = numeroDoItem(textoCombo, 6);
    p.codigo = textoCombo.left(1);
    p.textoControle = textoCombo;
    p.ano = ano;
    // Bimester 2 ends in month 4 and so starts in month 3.
    const int mesFinal = 2 * p.numero;
    defineDatas(p, mesFinal - 1, mesFinal);
    // mid(3) drops "2 -" from the item, leaving " Março - Abril" after the word BIMESTRE.
    p.texto = u"PERIODO: Janeiro a "_s + datas::nomeMes(mesFinal) + u' ' + ano + u"/BIMESTRE"_s + textoCombo.mid(3, 50);
    // the item's text from its fourth character keeps the blank before the months
    p.referencia = u"Referência:"_s + textoCombo.mid(3);
    return p;
}

PeriodoAnexo PeriodoAnexo::quadrimestre(const QString& textoCombo, const QString& ano) {
    PeriodoAnexo p;
    if (textoCombo.trimmed().isEmpty()) return p;
    p.tipo = Tipo::Quadrimestre;
    p.codigo = textoCombo.left(1);
    // Unlike bimestre, an unexpected first character raises nothing and falls to the last period.
    p.numero = p.codigo == u"1"_s ? 1 : p.codigo == u"2"_s ? 2 : 3;
    p.textoControle = textoCombo;
    p.ano = ano;
    // Number 2 gives months 5 to 8.
    defineDatas(p, 4 * p.numero - 3, 4 * p.numero);
    textosRGF(p);
    return p;
}

PeriodoAnexo PeriodoAnexo::semestre(const QString& textoCombo, const QString& ano) {
    PeriodoAnexo p;
    if (textoCombo.trimmed().isEmpty()) return p;
    p.tipo = Tipo::Semestre;
    p.codigo = textoCombo.left(1);
    // Item "7" becomes number 2 while `codigo` stays "7", so the PDF name carries the 7.
    p.numero = p.codigo == u"1"_s ? 1 : 2;
    p.textoControle = textoCombo;
    p.ano = ano;
    // the second semester runs from January: the report is cumulative
    defineDatas(p, 1, 6 * p.numero);
    textosRGF(p);
    return p;
}

PeriodoAnexo PeriodoAnexo::anual(const QString& ano) {
    PeriodoAnexo p;
    p.tipo = Tipo::Ano;
    // A number other than 0 keeps the annual period from counting as empty; `codigo` stays empty,
    // so %2 vanishes from the PDF name.
    p.numero = 1;
    p.ano = ano;
    defineDatas(p, 1, 12);
    textosRGF(p);
    return p;
}
