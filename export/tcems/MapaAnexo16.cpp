// The column map of RREO annex XVI, health: most lines take the row of the
// health table whose ORDEM the key table gives; the subfunction lines take
// the rows of codes "301" to "306" wherever they lie; line 41 sums the other
// subfunctions, line 44 rows 44 and 37; line 33 the payables control and
// line 34 the participation from the staging file.
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"
#include "platform/text/ErroConversao.h"

namespace tcems {

namespace {

const QString kSaude = u"RREO_ANX16_462.XML"_s;
const QString kEstagio = u"QM58AX16MA.XML"_s;
// The subfunction's code is compared as text; every other field is a number.
const QStringList kCamposSaude = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s,
                                  u"PERC"_s,         u"CODIGO"_s,     u"GRUPO"_s};
const QStringList kSomados = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"PERC"_s};
const QStringList kSubfuncoes = {u"301"_s, u"302"_s, u"303"_s, u"304"_s, u"305"_s, u"306"_s};

const TabelaChaves kChavesAnexo16{{{31, 33, 32}, {35, 40, 37}, {41, 41, 43}, {42, 42, 50}}};

// Case F: the amounts of a row, the unprocessed payables on lines 16 to 32.
QStringList colunasDaLinhaSaude(ClientDataSet* r, bool comRestos) {
    QStringList campos{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s};
    if (comRestos) campos << u"NPROCESSADO"_s;
    campos << u"PERC"_s;
    return colunasDaLinha(r, campos);
}

}  // namespace

QStringList colunasAnexo16RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    bool ok = false;
    const int numero = LINHA.toInt(&ok);
    if (!ok) throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(LINHA));
    const bool comRestos = numero >= 16 && numero <= 32;

    if (linhaEntre(LINHA, 34, 34)) {
        ClientDataSet& est = q.DMMS.carregaDados(q.DMMS.CDSXML2, kEstagio, u"LINHA"_s);
        exigeCamposDados(q.DMMS, est, arquivos::localiza(BuscaCaminho(u"D"_s), kEstagio), {u"LINHA"_s, u"F"_s});
        return {est.FindKey({62}) ? regraTexto(est.FieldByName(u"F"_s)) : PADRAO_COLUNA};
    }

    const std::optional<QVariant> chave = chaveDaLinha(kChavesAnexo16, LINHA);
    ClientDataSet* r = linhaDoArquivo(q, kSaude, u"ORDEM"_s, chave, kCamposSaude, {u"CODIGO"_s});
    ClientDataSet& d = q.DMMS.CdsXML;

    if (chave && chave->toInt() == 44) {
        // Rows 44 and 37 added; a zero sum shows as "0.00".
        std::vector<double> soma(kSomados.size(), 0.0);
        for (int ordem : {44, 37})
            if (d.FindKey({ordem}))
                for (int i = 0; i < kSomados.size(); ++i) soma[i] += valorDe(d, kSomados[i]);
        QStringList c;
        for (double s : soma) c << (s == 0 ? PADRAO_COLUNA : regraFloat(s));
        return c;
    }
    if (chave && chave->toInt() == 34) return colunasDaLinha(r, {u"ACUMULADA"_s, u"NPROCESSADO"_s});
    if (!r) return repete(comRestos ? 5 : 4);

    if (linhaEntre(LINHA, 35, 40)) {
        // The subfunction by its code, wherever it lies in the table.
        const QString codigo = kSubfuncoes[numero - 35];
        for (d.First(); !d.Eof(); d.Next())
            if (d.FieldByName(u"CODIGO"_s).AsString() == codigo) return colunasDaLinhaSaude(&d, comRestos);
        return repete(4);
    }
    if (linhaEntre(LINHA, 41, 41)) {
        // The subfunctions outside the layout's own lines.
        std::vector<double> soma(kSomados.size(), 0.0);
        for (d.First(); !d.Eof(); d.Next()) {
            if (valorDe(d, u"GRUPO"_s) != 8 || kSubfuncoes.contains(d.FieldByName(u"CODIGO"_s).AsString())) continue;
            for (int i = 0; i < kSomados.size(); ++i) soma[i] += valorDe(d, kSomados[i]);
        }
        QStringList c;
        for (double s : soma) c << regraFloat(s);
        return c;
    }
    return colunasDaLinhaSaude(r, comRestos);
}

}  // namespace tcems
