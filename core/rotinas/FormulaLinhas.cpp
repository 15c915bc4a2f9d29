/*
 * Evaluates postfix row formulas and writes the results into dataset rows. AvaliaPosfixa is the
 * single arithmetic loop: it cuts the text into terms and asks a callback for each term's column
 * values, so the two ways of finding rows stay out of it. TotaisFormula supplies a callback that
 * filters and sums, and SomaFormula stores those totals in the target row. TotaisFormulaDigitacao
 * supplies one that locates a single row. Both callbacks move the dataset's cursor, so a caller
 * has to position it again before using the current row.
 */
#include "core/rotinas/FormulaLinhas.h"

#include <QLocale>
#include <cmath>

#include "core/rotinas/Rotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;

namespace formula {

namespace {

// Since "-" is always taken as an operator, a term can never carry a sign: "-5+" is an empty term
// followed by "-", then the term 5 with "+".
bool ehOperador(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/');
}

[[noreturn]] void inteiroInvalido(const QString& texto) {
    throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(texto));
}

// A whole number in decimal digits only, as a term of the builders' rule is
// written; any other character (blank, letter, separator, sign) is refused.
int inteiroEstrito(const QString& texto) {
    if (texto.isEmpty()) inteiroInvalido(texto);
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) inteiroInvalido(texto);
    // The digits are already checked, so toInt can fail here only when the number does not fit an
    // int, such as "99999999999"; that raises the same error as a bad character.
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok) inteiroInvalido(texto);
    return v;
}

// A whole number with blanks around it allowed (the SOMA bounds, the entry
// rule's second pass).
int inteiroComBrancos(const QString& texto) {
    const QString t = texto.trimmed();
    // The message quotes the text as received, blanks included, while the checks run on the
    // trimmed copy.
    if (t.isEmpty()) inteiroInvalido(texto);
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) inteiroInvalido(texto);
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) inteiroInvalido(texto);
    return v;
}

double decimalComBrancos(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = !t.isEmpty();
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.'))) ok = false;
    double v = 0;
    if (ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok) throw ErroConversao(u"'%1' is not a valid floating point value"_s.arg(texto));
    return v;
}

// Whether the current row of Cds has the given values in the given fields.
bool linhaTemValores(ClientDataSet& Cds, const QStringList& campos, const QVariantList& valores) {
    // With no fields at all the loop does not run and every row counts as a match.
    for (int i = 0; i < campos.size(); ++i) {
        Field f = Cds.FieldByName(campos[i]);
        const QVariant& v = valores.value(i);
        // A null field never matches, not even against an empty or null value.
        if (f.IsNull()) return false;
        // Numeric fields compare by value, so an integer 10 given by the caller matches whatever
        // numeric type the field has; the others compare as exact, case-sensitive text.
        if (field_values::isNumeric(f.DataType())) {
            if (f.AsFloat() != v.toDouble()) return false;
        } else if (f.AsString() != v.toString()) {
            return false;
        }
    }
    return true;
}

QStringList separaCampos(const QString& campos) {
    QStringList r;
    for (const QString& c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) r << c.trimmed();
    return r;
}

}  // namespace

// "SOMA(3:5)" gives a = 3 and b = 5, and the loop builds "3+4+5+". The closing "+" is needed
// because the evaluator applies a term only when it reaches its operator.
QString ExpandeSoma(const QString& Formula) {
    if (!Formula.contains(QLatin1String("SOMA"))) return Formula;
    const int abre = Formula.indexOf(QLatin1Char('('));
    const int doisPontos = Formula.indexOf(QLatin1Char(':'));
    const int fecha = Formula.indexOf(QLatin1Char(')'));
    // A missing or misplaced delimiter leaves the bound empty, which inteiroComBrancos then
    // refuses, so "SOMA(3)" raises an error instead of summing nothing.
    const QString textoA = (abre >= 0 && doisPontos > abre) ? Formula.mid(abre + 1, doisPontos - abre - 1) : QString();
    const QString textoB =
        (doisPontos >= 0 && fecha > doisPontos) ? Formula.mid(doisPontos + 1, fecha - doisPontos - 1) : QString();
    const int a = inteiroComBrancos(textoA);
    const int b = inteiroComBrancos(textoB);
    QString r;
    // The counter is wider than int so that i <= b still ends when b is the largest int.
    for (qint64 i = a; i <= b; ++i) r += QString::number(i) + QLatin1Char('+');
    return r;
}

// With row 3 holding 10 and row 4 holding 4, "3+4-" runs 0 + 10 = 10, then 10 - 4 = 6. There is no
// precedence: each operator acts on the total so far.
std::vector<double> AvaliaPosfixa(const QString& Formula, int NColunas, GuardaDivisao Guarda,
                                  const std::function<ValoresTermo(const QString&)>& ValorTermo,
                                  const std::function<void(const QString&)>& ValidaCaractere, bool Moeda) {
    std::vector<double> total(static_cast<size_t>(std::max(NColunas, 0)), 0.0);
    QString termo;
    for (QChar c : Formula) {
        if (!ehOperador(c)) {
            termo += c;
            // The callback sees the whole partial term at each character, so a bad character is
            // refused even after the last operator, where the term itself is never evaluated.
            if (ValidaCaractere) ValidaCaractere(termo);
            continue;
        }
        const ValoresTermo valores = ValorTermo(termo);
        // Cleared before the skip below; otherwise the digits of a skipped term would run into the
        // next one.
        termo.clear();
        if (!valores) continue;
        const std::vector<double>& v = *valores;
        // A callback may return fewer values than there are columns; the absent ones count as 0.
        auto valor = [&](size_t k) { return k < v.size() ? v[k] : 0.0; };
        // Only the divisor's first column decides here. The totals go to 0 but the evaluation goes
        // on, so later terms still add to them.
        if (c == QLatin1Char('/') && Guarda == GuardaDivisao::PrimeiraColuna && !total.empty() && valor(0) == 0.0) {
            std::fill(total.begin(), total.end(), 0.0);
            continue;
        }
        for (size_t k = 0; k < total.size(); ++k) {
            const double x = valor(k);
            switch (c.unicode()) {
                case '+':
                    total[k] += x;
                    break;
                case '-':
                    total[k] -= x;
                    break;
                case '*':
                    total[k] *= x;
                    break;
                default:
                    total[k] = (x == 0.0) ? 0.0 : total[k] / x;
                    break;
            }
            // Rounding at each step is part of the result: 10 / 3 * 3 gives 3.3333 and then
            // 9.9999, not 10.
            if (Moeda) total[k] = field_values::roundCurrency(total[k]);
        }
    }
    return total;
}

std::vector<double> TotaisFormula(ClientDataSet& Cds, const QString& CampoChave, const QString& Formula,
                                  const QStringList& Colunas, const std::function<bool(ClientDataSet&)>& EhAlvo) {
    const QString formula = ExpandeSoma(Formula);
    const QString filtroAntes = Cds.Filter();
    const bool filtradoAntes = Cds.Filtered();

    // Puts the caller's filter back however the evaluation ends.
    struct Restaura {
        ClientDataSet& cds;
        QString filtro;
        bool filtrado;
        // Runs also while an exception is unwinding, so nothing may escape from it: a second
        // exception would end the program. The filter is switched off before its text changes and
        // only then returns to its former state.
        ~Restaura() {
            try {
                cds.SetFiltered(false);
                cds.SetFilter(filtro);
                cds.SetFiltered(filtrado);
            } catch (...) {
            }
        }
    } restaura{Cds, filtroAntes, filtradoAntes};

    // Each term replaces the filter of the one before. The caller's own filter does not apply
    // during the sums, so rows it hides are counted too.
    auto valorTermo = [&](const QString& termo) -> ValoresTermo {
        Cds.SetFiltered(false);
        Cds.SetFilter(CampoChave + u" = "_s + termo);
        Cds.SetFiltered(true);
        std::vector<Field> campos;
        campos.reserve(static_cast<size_t>(Colunas.size()));
        for (const QString& c : Colunas) campos.push_back(Cds.FieldByName(c));
        std::vector<double> soma(campos.size(), 0.0);
        for (Cds.First(); !Cds.Eof(); Cds.Next()) {
            // The target row is recognised on each pass, so its old amounts never enter its new
            // total.
            if (EhAlvo && EhAlvo(Cds)) continue;
            for (size_t k = 0; k < campos.size(); ++k) soma[k] += campos[k].AsFloat();
        }
        return soma;
    };
    auto valida = [](const QString& termo) { inteiroEstrito(termo); };
    return AvaliaPosfixa(formula, static_cast<int>(Colunas.size()), GuardaDivisao::PrimeiraColuna, valorTermo, valida);
}

// The totals are complete before the target is located, because the evaluation moves the cursor
// and changes the filter. Locate therefore runs under the caller's restored filter, and a target
// hidden by it may not be found.
bool SomaFormula(ClientDataSet& Cds, const QString& CampoChave, const QString& CamposAlvo,
                 const QVariantList& ValoresAlvo, const QString& Formula, const QStringList& Colunas,
                 const std::function<void(ClientDataSet&)>& Acabamento, int Casas) {
    const QStringList camposAlvo = separaCampos(CamposAlvo);
    auto ehAlvo = [&](ClientDataSet& c) { return linhaTemValores(c, camposAlvo, ValoresAlvo); };
    const std::vector<double> totais = TotaisFormula(Cds, CampoChave, Formula, Colunas, ehAlvo);
    if (!Cds.Locate(CamposAlvo, ValoresAlvo)) return false;
    Cds.Edit();
    try {
        for (int k = 0; k < Colunas.size(); ++k)
            Cds.FieldByName(Colunas[k]).SetAsFloat(ArredondaValor(totais[static_cast<size_t>(k)], Casas));
        if (Acabamento) Acabamento(Cds);
        Cds.Post();
    } catch (...) {
        // Drops the half-filled edit, so a failure in a field, in Acabamento or in Post does not
        // leave the dataset in edit state; the caller still gets the error.
        Cds.Cancel();
        throw;
    }
    return true;
}

bool SomaFormula(ClientDataSet& Cds, const QString& CampoChave, int Alvo, const QString& Formula,
                 const QStringList& Colunas, const std::function<void(ClientDataSet&)>& Acabamento, int Casas) {
    return SomaFormula(Cds, CampoChave, CampoChave, QVariantList{Alvo}, Formula, Colunas, Acabamento, Casas);
}

double Percentual(double Parte, double Todo) {
    if (Parte == 0.0 || Todo == 0.0) return 0.0;
    // Taken to the hundred-thousandth of their unit, amounts to the cent of
    // reais are whole numbers in R$ 1 and in R$ 1000 alike, in the same
    // ratio, and the quotient of two whole numbers is the double nearest to
    // that ratio: the percentage is the one of the amounts in reais whatever
    // the unit. The quotient of the thousands themselves is not (39.414 / 40
    // rounded 98.535 % up to 98.54, 39,414 / 40,000 down to 98.53).
    const double parte = std::nearbyint(Parte * 1e5), todo = std::nearbyint(Todo * 1e5);
    // Tested again because a tiny non-zero amount can round to 0: 0.000004 * 1e5 is 0.4, which
    // becomes 0 and would be a zero divisor.
    if (parte == 0.0 || todo == 0.0) return 0.0;
    return ArredondaValor(parte / todo * 100.0, 2);
}

std::vector<double> TotaisFormulaDigitacao(ClientDataSet& Leitor, const QString& CampoChave, const QString& Formula,
                                           const QStringList& Colunas, TermoDigitacao Termo, const QVariant& ChaveAlvo,
                                           bool Moeda) {
    // A key field that is not numeric is also searched with a whole number.
    const bool chaveInteira = !field_values::isNumeric(Leitor.FieldByName(CampoChave).DataType()) ||
                              Leitor.FieldByName(CampoChave).DataType() == FieldType::Integer;
    auto valorTermo = [&](const QString& termo) -> ValoresTermo {
        if (termo.trimmed().isEmpty()) return std::nullopt;
        const double chave =
            Termo == TermoDigitacao::Decimal ? decimalComBrancos(termo) : double(inteiroComBrancos(termo));
        // A term with a fraction cannot name a row under a whole-number key: 16.1 differs from 16,
        // so the term is skipped rather than cut down to row 16.
        if (chaveInteira && chave != static_cast<double>(static_cast<qint64>(chave))) return std::nullopt;
        // Tested before Locate, so the row being computed is skipped whether or not it is already
        // in the table.
        if (ChaveAlvo.isValid() && !ChaveAlvo.isNull() && chave == ChaveAlvo.toDouble()) return std::nullopt;
        const QVariant valorChave = chaveInteira ? QVariant(static_cast<qint64>(chave)) : QVariant(chave);
        if (!Leitor.Locate(CampoChave, valorChave)) return std::nullopt;
        std::vector<double> v;
        v.reserve(static_cast<size_t>(Colunas.size()));
        for (const QString& c : Colunas) v.push_back(Leitor.FieldByName(c).AsFloat());
        return v;
    };
    return AvaliaPosfixa(Formula, static_cast<int>(Colunas.size()), GuardaDivisao::CadaColuna, valorTermo, {}, Moeda);
}

// N = 3 gives VALOR01, VALOR02 and VALOR03; zero or less gives an empty list. The padding is a
// minimum width, so 100 would give VALOR100.
QStringList ColunasValor(int N) {
    QStringList r;
    for (int i = 1; i <= N; ++i) r << u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    return r;
}

}  // namespace formula
