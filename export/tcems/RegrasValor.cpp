/*
 * Turns stored and computed amounts into column text and checks a finished document for amounts it
 * cannot carry. Stored floating and currency fields pass through regraFloat as computed values do,
 * so both look alike. valorForaDoDocumento judges that text rather than the number, so its
 * patterns must keep matching what regraFloat writes. confereValores applies it down the anexo,
 * grupo, linha and coluna levels.
 */
#include "export/tcems/RegrasValor.h"

#include "core/anexo/TextosFontes.h"
#include "export/tcems/DocumentoLrf.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/text/Numeros.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tcems {

QString textoDoCampo(const Field& campo) {
    if (campo.IsNull()) return {};
    switch (campo.DataType()) {
        case FieldType::Integer:
            return QString::number(campo.AsLargeInt());
        case FieldType::Float:
        case FieldType::Currency:
            return regraFloat(campo.AsFloat());
        default:
            // Text is not parsed, only its commas change: "12,5" becomes "12.5".
            return campo.AsString().replace(u',', u'.');
    }
}

QString regraTexto(const Field& campo, const QString& padrao) { return campo.IsNull() ? padrao : textoDoCampo(campo); }

QString regraTextoCru(const Field& campo) { return textoDoCampo(campo); }

QString regraFloat(double valor) { return numeros::geral(valor, u'.'); }

bool valorForaDoDocumento(const QString& coluna) {
    const QString t = coluna.trimmed();
    if (t == u"INF"_s || t == u"-INF"_s || t == u"NAN"_s) return true;
    // The general form: "1E15", "-2.5E20"; "1E-7" is a small amount.
    static const QRegularExpression expoente(u"^[-+]?[0-9]+(\\.[0-9]*)?[Ee]\\+?[0-9]+$"_s);
    // The form decides, not the size: "8e+06" matches too, while a minus in the exponent has no
    // place in the pattern.
    return expoente.match(t).hasMatch();
}

namespace {

QString numeroDe(const ElementoXml& e) {
    const ElementoXml* n = e.filho(u"numero"_s);
    return n ? n->texto() : QString();
}

}  // namespace

void confereValores(const ElementoXml& raiz, const QString& arquivo) {
    for (const auto& elementoAnexo : raiz.filhos()) {
        if (elementoAnexo->nome() != u"anexo"_s) continue;
        for (const auto& grupo : elementoAnexo->filhos()) {
            if (grupo->nome() != u"grupo"_s) continue;
            // Counts `linha` elements alone, from 1 in each grupo, so that sibling elements do not
            // shift it. It names the line when its own `numero` is missing or empty.
            int posicaoLinha = 0;
            for (const auto& linha : grupo->filhos()) {
                if (linha->nome() != u"linha"_s) continue;
                ++posicaoLinha;
                int coluna = 0;
                for (const auto& c : linha->filhos()) {
                    if (c->nome() != u"coluna"_s) continue;
                    ++coluna;
                    if (!valorForaDoDocumento(c->texto())) continue;
                    const QString numeroLinha = numeroDe(*linha);
                    // The first refused value ends the walk, so one message names one column.
                    throw ErroExportacaoMS(anexo::TextoValorForaDoDocumento(
                        QFileInfo(arquivo).fileName(), u"coluna %1"_s.arg(coluna),
                        u"da linha %1 do grupo %2 do anexo %3"_s.arg(
                            numeroLinha.isEmpty() ? QString::number(posicaoLinha) : numeroLinha, numeroDe(*grupo),
                            numeroDe(*elementoAnexo)),
                        c->texto()));
                }
            }
        }
    }
}

}  // namespace tcems
