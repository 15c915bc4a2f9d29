#pragma once
// A print in R$ 1000 through its window, and the figures it must show: a
// printed amount in thousands is the amount in reais divided by 1000 and
// rounded once, to the printed digits, half to even on the decimal value.
// The data file keeps the exact quotient (or the reais, for a file the
// statement keeps in reais); the PDF's line shows the quotient rounded once.
//
//   teste::milhares::noBimestre<TForm01>(5)();            // prints
//   teste::milhares::confere(amb, arquivo, figura, alvo);  // checks
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/anexo/Dinheiro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/Mensagens.h"
#include "tests/comum/JanelasDemo.h"

namespace teste::milhares {

using namespace Qt::StringLiterals;

// The amount in thousands as a report prints it with `casas` decimals (0 or
// 2), from the amount in centavos: one division, rounded half to even.
inline QString impresso(qint64 centavos, int casas) {
    qint64 passo = 1;  // centavos in one printed digit's unit
    for (int i = casas; i < 5; ++i) passo *= 10;
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    qint64 unidades = absoluto / passo;
    const qint64 resto = absoluto % passo;
    if (2 * resto > passo || (2 * resto == passo && unidades % 2 == 1)) ++unidades;
    double valor = static_cast<double>(centavos < 0 ? -unidades : unidades);
    for (int i = 0; i < casas; ++i) valor /= 10;
    return rpt::displayText(valor, casas == 0 ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s);
}

// Window J shown, its period chosen by `periodo`, printed in R$ 1000; the
// print must run to its end.
template <class J>
void imprime(const std::function<void(J&)>& periodo) {
    J w;
    w.show();
    periodo(w);
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
}

// The print of an RREO window in bimester `item` of its list (0 for the
// first), and of an RGF window in four-month period `item`.
template <class J>
std::function<void()> noBimestre(int item) {
    return [item] { imprime<J>([item](J& w) { janelas::escolheBimestre(w, item); }); };
}
template <class J>
std::function<void()> noQuadrimestre(int item) {
    return [item] { imprime<J>([item](J& w) { janelas::escolhePeriodoRGF(w, false, item); }); };
}

// What a print writes: its data file, the field that keys its rows and the
// unit the file keeps (1000, or 1 for a file in reais); its PDF.
struct Arquivo {
    const char* nome;
    const char* chave;
    int divisor;
    const char* pdf;
};

// A figure of the print: the file's row and field; the amount in reais, in
// centavos (empty: the amount the case prepared); the PDF's line, the first
// whose text starts with `legenda`, its number of words when known (0: not
// checked) and the word that prints the amount (negative: from the end).
struct Figura {
    QVariant linha;
    const char* campo;
    std::optional<qint64> centavos;
    const char* legenda;
    int palavras;
    int coluna;
    int casas = 0;
};

inline void confere(const janelas::AmbienteJanela& amb, const Arquivo& a, const Figura& f, qint64 preparado) {
    SCOPED_TRACE(f.campo);
    const qint64 centavos = f.centavos.value_or(preparado);
    ClientDataSet t;
    t.LoadFromFile(amb.dados(QLatin1String(a.nome)));
    ASSERT_TRUE(t.Locate(QLatin1String(a.chave), f.linha)) << a.nome;
    EXPECT_NEAR(t.FieldByName(QLatin1String(f.campo)).AsFloat(), anexo::Reais(centavos) / a.divisor, 1e-9)
        << "the file keeps the quotient of the cent";

    QString linha;
    for (const QString& l : janelas::textoPdf(amb.pdf(QLatin1String(a.pdf))).split(u'\n'))
        if (l.trimmed().startsWith(QString::fromUtf8(f.legenda))) {
            linha = l;
            break;
        }
    const QStringList palavras = linha.split(u' ', Qt::SkipEmptyParts);
    ASSERT_FALSE(palavras.isEmpty()) << f.legenda;
    if (f.palavras) ASSERT_EQ(palavras.size(), f.palavras) << linha.toStdString();
    EXPECT_EQ(palavras.value(f.coluna < 0 ? palavras.size() + f.coluna : f.coluna), impresso(centavos, f.casas))
        << linha.toStdString();
}

}  // namespace teste::milhares
