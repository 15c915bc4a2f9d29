#pragma once
// A typed file grown by hand to a chosen size, for the benchmarks that time
// a print against the size of its typed file: rows added after the file's
// own, numbered from 1000, with typed months, one row in four a formula
// over the three rows before it and one in fifty a total over the two
// before it.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>

#include "platform/dataset/ClientDataSet.h"

namespace bancada {

// How a row added by hand looks in one kind of typed file.
struct FormaDigitado {
    int meses;      // VALOR01..VALORnn typed
    bool seqReal;   // SEQ is a float (annex VII) or an integer (annex V)
    bool comNorde;  // the file has NORDE and TPEM (annex VII)
};

// Appends `n` rows by hand after the file's own rows, from the `inicio`-th.
inline void acrescentaLinhas(ClientDataSet& d, const FormaDigitado& g, int inicio, int n) {
    using namespace Qt::StringLiterals;
    for (int i = inicio; i < inicio + n; ++i) {
        const int seq = 1000 + i;
        d.Append();
        d.FieldByName(u"SEQ"_s).SetValue(g.seqReal ? QVariant(double(seq)) : QVariant(qint64(seq)));
        d.FieldByName(u"NOCAT"_s).SetAsString(u"   Linha digitada %1"_s.arg(seq));
        if (g.comNorde) d.FieldByName(u"NORDE"_s).SetAsString(u"C"_s);
        if (i % 50 == 49) {
            if (g.comNorde) d.FieldByName(u"TPEM"_s).SetAsString(u"TI"_s);
            d.FieldByName(u"CALCULO"_s).SetAsString(u"%1+%2+"_s.arg(seq - 1).arg(seq - 2));
        } else if (i % 4 == 3) {
            d.FieldByName(u"CALCULO"_s).SetAsString(u"%1+%2+%3-"_s.arg(seq - 1).arg(seq - 2).arg(seq - 3));
        } else {
            for (int m = 1; m <= g.meses; ++m)
                d.FieldByName(u"VALOR%1"_s.arg(m, 2, 10, QLatin1Char('0'))).SetAsCurrency(100.0 * ((i * 7 + m) % 13));
        }
        d.Post();
    }
}

// Appends `n` rows to the open file, from the `inicio`-th added.
using Acrescenta = std::function<void(ClientDataSet& d, int inicio, int n)>;

// Writes `arquivo` as the data packet `original` grown to about `bytes` by
// rows that `acrescenta` appends (200 first, to learn a row's size); gives
// its real size.
inline qint64 cresceArquivo(const QString& arquivo, const QByteArray& original, const Acrescenta& acrescenta,
                            qint64 bytes) {
    ClientDataSet d;
    d.SetXMLData(original, arquivo);
    const qint64 base = d.XMLData().size();
    acrescenta(d, 0, 200);
    const double porLinha = double(d.XMLData().size() - base) / 200;
    const int faltam = int(std::max<qint64>(0, qint64((bytes - base) / porLinha) - 200));
    acrescenta(d, 200, faltam);
    d.SaveToFile(arquivo);
    return QFile(arquivo).size();
}

// Writes `arquivo` as the typed file `original` grown to about `bytes`;
// gives its real size.
inline qint64 cresceDigitado(const QString& arquivo, const QByteArray& original, const FormaDigitado& g, qint64 bytes) {
    return cresceArquivo(
        arquivo, original, [&g](ClientDataSet& d, int inicio, int n) { acrescentaLinhas(d, g, inicio, n); }, bytes);
}

}  // namespace bancada
