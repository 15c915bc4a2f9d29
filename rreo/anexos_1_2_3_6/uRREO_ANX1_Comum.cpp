/*
 * Matches account codes against LIKE masks held in memory, reads the period literals and prepares
 * the annex's tables. A condition splits its mask lists once, when it is built, then runs the
 * wildcard match on each code it is asked about. RecriaQuadro closes the table before it calls the
 * builder's field routine and creates the table from those fields; DefineCampos replaces a field
 * list only when it differs.
 */
#include "rreo/anexos_1_2_3_6/uRREO_ANX1_Comum.h"

#include <cmath>

#include "core/Utilitarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/ErroConversao.h"

namespace rreo_anx1 {

bool CasaMascara(const QString& texto, const QString& mascara) {
    // Classic wildcard walk with one back-tracking point for the last "%".
    int t = 0, m = 0, estrela = -1, marca = 0;
    const int nt = texto.size(), nm = mascara.size();
    while (t < nt) {
        if (m < nm && (mascara[m] == QLatin1Char('_') || (mascara[m] != QLatin1Char('%') && mascara[m] == texto[t]))) {
            ++t;
            ++m;
        } else if (m < nm && mascara[m] == QLatin1Char('%')) {
            // Lets the "%" match nothing at first and remembers both positions. With "1212"
            // against "%12" the first "12" matches too early, so the fallback below moves marca to
            // 1, then 2, and the second "12" reaches the end of the text.
            estrela = m++;
            marca = t;
        } else if (estrela >= 0) {
            m = estrela + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (m < nm && mascara[m] == QLatin1Char('%')) ++m;
    return m == nm;
}

// Empty parts are dropped, so an empty `exceto` excludes nothing and empty `mascaras` make vazia()
// true.
CondicaoCodigo::CondicaoCodigo(const char* mascaras, const char* exceto)
    : mascaras_(QString::fromUtf8(mascaras).split(QLatin1Char('|'), Qt::SkipEmptyParts)),
      exceto_(QString::fromUtf8(exceto).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {}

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

QDate DataDoLiteral(const QString& literal, const char* nomeVariavel) {
    QString t = literal.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) t = t.mid(1, t.size() - 2);
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw ErroConversao(
            QStringLiteral("'%1' is not a valid date (%2)").arg(literal, QString::fromUtf8(nomeVariavel)));
    return d;
}

// Positions count from the opening apostrophe: in '31.12.2012' characters 4 and 5, from zero, are
// "12". Unlike DataDoLiteral, it neither trims nor checks the text.
bool EhDezembro(const QString& literalDataFinal) { return literalDataFinal.mid(4, 2) == QLatin1String("12"); }

void DefineCampos(ClientDataSet& cds, const QList<FieldDef>& campos) {
    bool iguais = cds.FieldDefs().size() == campos.size();
    for (int i = 0; iguais && i < campos.size(); ++i)
        iguais = cds.FieldDefs()[i].name.compare(campos[i].name, Qt::CaseInsensitive) == 0 &&
                 cds.FieldDefs()[i].type == campos[i].type;
    if (!iguais) cds.SetFieldDefs(campos);
}

void RecriaQuadro(ClientDataSet& CDS, void (*defineCampos)(ClientDataSet&)) {
    CDS.SetFiltered(false);
    if (CDS.Active()) CDS.EmptyDataSet();
    CDS.Close();
    defineCampos(CDS);
    CDS.CreateDataSet();
    CDS.EmptyDataSet();
}

// A divisor of 0 counts as 1, so the amount stays in reais; 1234567 by 1000 gives 1234.57.
double DivideUnidade(double valor, int divisor) { return ArredondaValor(valor / (divisor == 0 ? 1 : divisor), 2); }

}  // namespace rreo_anx1
