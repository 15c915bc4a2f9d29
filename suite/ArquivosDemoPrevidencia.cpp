/*
 * Computes the pension fund's typed amounts by arithmetic alone, so the same scale and the same
 * rows give the same figures. The projection is built from nothing and saved whole, while the
 * previous-year table is created, loaded from the folder, filled in row by row and saved back
 * under its own name. Both run in sequence from one entry point, which turns a standard exception
 * into the returned text.
 */
#include "suite/ArquivosDemoPrevidencia.h"

#include <cmath>
#include <exception>

#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

double centavos(double v) { return std::round(v * 100) / 100; }

// A funded plan that pays more than it collects after a few decades: the
// contributions grow 3 % a year, the benefits 5 %, the balance earns 6 %.
void gravaProjecao(const QString& pasta, int ano, int escala) {
    ClientDataSet q(u"Q"_s);
    q.SetFieldDefs({FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
                    FieldDef(u"DESPESA"_s, FieldType::Currency), FieldDef(u"SALDO"_s, FieldType::Currency)});
    q.CreateDataSet();
    double receita = 11.2e6 * escala, despesa = 6.4e6 * escala, saldo = 78.0e6 * escala;
    for (int i = 0; i < 75; ++i) {
        // The first row keeps the starting amounts; later rows grow from the previous row's
        // rounded value.
        receita = centavos(receita * (i ? 1.03 : 1));
        despesa = centavos(despesa * (i ? 1.05 : 1));
        // The return is earned on the opening balance, in the first row too: at scale 1,
        // 78,000,000 * 1.06 + 11,200,000 - 6,400,000 = 87,480,000.
        saldo = centavos(saldo * 1.06 + receita - despesa);
        q.Append();
        q.FieldByName(u"ANO"_s).SetAsInteger(ano - 1 + i);
        q.FieldByName(u"RECEITA"_s).SetAsCurrency(receita);
        q.FieldByName(u"DESPESA"_s).SetAsCurrency(despesa);
        q.FieldByName(u"SALDO"_s).SetAsCurrency(saldo);
        q.Post();
    }
    q.SaveToFile(arquivos::junta(pasta, u"ANX13_RREO_RJ36.XML"_s));
}

// Last year's amounts up to each bimester, on the lines that take amounts;
// the subtotal rows keep their formulas.
void gravaAnoAnterior(const QString& pasta, int escala) {
    ClientDataSet d(u"cdsXMLAnt"_s);
    Cria_Tabela_Anx5_PREV_KW63(d, pasta);
    d.LoadFromFile(arquivos::junta(pasta, u"ANX5_PREV_KW63.XML"_s));
    for (d.First(); !d.Eof(); d.Next()) {
        if (!d.FieldByName(u"CALCULO"_s).AsString().trimmed().isEmpty()) continue;
        const int seq = d.FieldByName(u"SEQ"_s).AsInteger();
        // The remainder spreads the rows between 3 and 99 thousand times the scale: SEQ 3 gives
        // 111 % 97 + 3 = 17, so 17,000 at scale 1.
        const double anual = 1000.0 * escala * ((seq * 37) % 97 + 3);
        d.Edit();
        for (int b = 1; b <= 6; ++b)
            d.FieldByName(u"VALOR%1"_s.arg(b, 2, 10, QLatin1Char('0'))).SetAsCurrency(centavos(anual * b / 6));
        d.Post();
    }
    d.SaveToFile(arquivos::junta(pasta, u"ANX5_PREV_KW63.XML"_s));
}

}  // namespace

// A failure in the second step leaves the projection file already written.
QString gravaDigitadosPrevidencia(const QString& pastaDados, int ano, int escala) {
    try {
        gravaProjecao(pastaDados, ano, escala);
        gravaAnoAnterior(pastaDados, escala);
    } catch (const std::exception& e) {
        return u"Não foi possível gravar os arquivos digitados do RPPS: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace demo
