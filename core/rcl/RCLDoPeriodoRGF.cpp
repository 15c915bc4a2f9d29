/*
 * Picks the bimester fields of a quadrimester or semester and reads them from the year's row of
 * the RCL store. The last field of the list decides: its value becomes figura, and the result is
 * ok only when that is above zero. Otherwise the caller gets a message to show.
 */
#include "core/rcl/RCLDoPeriodoRGF.h"

#include <QFileInfo>

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

QStringList CamposRCLPeriodo(TipoPeriodoRGF tipo, int numero) {
    if (tipo == TipoPeriodoRGF::Semestre)
        return numero == 1 ? QStringList{u"BIM3"_s} : QStringList{u"BIM3"_s, u"BIM6"_s};
    if (numero == 1) return {u"BIM2"_s};
    if (numero == 2) return {u"BIM2"_s, u"BIM4"_s};
    return {u"BIM2"_s, u"BIM4"_s, u"BIM6"_s};
}

namespace {

QString nomePeriodo(TipoPeriodoRGF tipo, int numero) {
    if (tipo == TipoPeriodoRGF::Semestre) return numero == 1 ? u"1º Semestre"_s : u"2º Semestre"_s;
    if (numero == 1) return u"Quadrimestre Abril"_s;
    if (numero == 2) return u"Quadrimestre Agosto"_s;
    return u"Quadrimestre Dezembro"_s;
}

}  // namespace

namespace dadosrgf {

RCLPeriodoRGF LeRCLPeriodoRGF(TipoPeriodoRGF tipo, int numero, const QString& ano, const QString& NumPortaria) {
    RCLPeriodoRGF r;
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX3_RCL_TOT.XML"_s);
    if (!QFileInfo::exists(arquivo)) {
        r.mensagem =
            u"Atenção: Favor Calcular o Anexo III da Portaria "_s + NumPortaria + u" para o Quadrimestre Desejado!!!"_s;
        return r;
    }
    ClientDataSet cds(u"cdsRCL"_s);
    cds.LoadFromFile(arquivo);
    // ANO is compared as a number, whatever type the store gives it.
    bool achou = false;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // Text that is not a number converts to 0, and the first match wins; " 2024 " and "2024"
        // are the same year.
        if (cds.FieldByName(u"ANO"_s).AsString().trimmed().toInt() == ano.trimmed().toInt()) {
            achou = true;
            break;
        }
    }
    const QStringList campos = CamposRCLPeriodo(tipo, numero);
    // A figure kept as text is not read as whatever its text parses to.
    digitacao::VerificaNumeros(cds, arquivo, campos + QStringList{u"SALD_ANT"_s});
    // The break above left the cursor on the year's row, so the fields are read from it.
    if (achou) {
        for (const QString& c : campos) r.campos.insert(c, cds.FieldByName(c).AsFloat());
        r.saldoAnterior = cds.FieldByName(u"SALD_ANT"_s).AsFloat();
        r.figura = r.campos.value(campos.last());
    }
    // The negated test also refuses a NaN, and a year without a row, whose figura is still 0.
    // Fields already read stay in the result: quadrimester 2 with BIM2 100 and BIM4 0 returns both
    // in campos, figura 0 and ok false.
    if (!(r.figura > 0)) {
        r.mensagem = u"Atenção: A Receita Corrente Líquida para o "_s + nomePeriodo(tipo, numero) +
                     u" não foi Calculada! Efetue o Calculo do Anexo III da Portaria "_s + NumPortaria +
                     u" ou Digite a RCL Manualmente."_s;
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dadosrgf
