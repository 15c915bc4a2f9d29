/*
 * Turns the annex table into fixed-width text lines. The table is read once into a map keyed by
 * SEQ; each entry of the pass list then walks that map and formats the lines of its blocks with
 * the amounts its kind calls for. The table's cursor and filter are therefore touched only during
 * the one read.
 */
#include "rreo/anexo05/ExportacaoAnexo5.h"

#include <QMap>

#include "core/rotinas/FormatadoresTexto.h"
#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace anexo5 {

namespace {

enum class Tipo { Rec, Des, Con };

struct Passo {
    QList<int> quadros;
    const char* codigo;
    Tipo tipo;
};

// The passes, in the order the file carries them.
const Passo kPassos[] = {
    {{1}, "Rec", Tipo::Rec}, {{7}, "Rio", Tipo::Rec}, {{2, 8}, "Des", Tipo::Des},
    {{6}, "Con", Tipo::Con}, {{4}, "Con", Tipo::Con},
};

}  // namespace

QStringList LinhasExportacao(ClientDataSet& Tabela, const QDate& Inicio, const QDate& Fim) {
    const bool primeiro = Inicio.month() == 1;
    const QString periodo = AjustaTamanho(4, Fim.toString(u"yyyy"_s)) + AjustaTamanho(2, Fim.toString(u"MM"_s));
    const QString zero = FormataValorSinal(0);

    // The table in SEQ order, read once; each pass picks its blocks.
    struct Linha {
        int quadro;
        QString exportar;
        QMap<QString, double> v;
    };
    // QMap iterates by ascending key, so lines come out in SEQ order whatever index the table has;
    // a repeated SEQ would replace the earlier row.
    QMap<int, Linha> linhas;
    const QString filtro = Tabela.Filter();
    const bool filtrado = Tabela.Filtered();
    Tabela.SetFiltered(false);
    for (Tabela.First(); !Tabela.Eof(); Tabela.Next()) {
        Linha l{Tabela.FieldByName(u"QUADRO"_s).AsInteger(), Tabela.FieldByName(u"EXPORTAR"_s).AsString(), {}};
        for (const QString& c : {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s})
            l.v[c] = Tabela.FieldByName(c).AsFloat();
        linhas.insert(Tabela.FieldByName(u"SEQ"_s).AsInteger(), l);
    }
    Tabela.SetFilter(filtro);
    Tabela.SetFiltered(filtrado);

    QStringList r;
    for (const Passo& p : kPassos)
        for (const Linha& l : linhas) {
            if (!p.quadros.contains(l.quadro) || l.exportar.isEmpty()) continue;
            QString t = u"05"_s + QLatin1String(p.codigo) + AjustaTamanho(10, l.exportar) + periodo;
            auto v = [&](const QString& c) { return FormataValorSinal(l.v.value(c)); };
            switch (p.tipo) {
                case Tipo::Rec:
                    // The forecast goes out only when the period starts in January, zero
                    // otherwise. Key 21 + two amounts of 16 + 5 blanks = 58 characters.
                    t += (primeiro ? v(u"PREV_ATUAL"_s) : zero) + v(u"ACUMULADO"_s) + QString(5, u' ');
                    break;
                case Tipo::Des:
                    t += (primeiro ? v(u"PREV_INICIAL"_s) : zero) + v(u"PREV_ATUAL"_s) + v(u"PERIODO"_s) +
                         v(u"ACUMULADO"_s);
                    break;
                case Tipo::Con:
                    // Assets send the previous balance in place of a forecast, under the same
                    // January rule.
                    t += (primeiro ? v(u"ACUMULADO_ANT"_s) : zero) + zero + v(u"ACUMULADO"_s) + zero;
                    break;
            }
            r << t;
        }
    return r;
}

}  // namespace anexo5
