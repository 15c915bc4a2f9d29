// RREO annex XIII's template gives only its `anexo` and `grupo`: the lines
// are the projection's years of "ANX13_RREO_MS.XML", up to 2044, in every
// grupo, each with its revenue, expense, balance and their result.
#include "core/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kModelo = u"ID_ANX13_RREO.XML"_s;
const QString kAnexo13 = u"ANX13_RREO_MS.XML"_s;
// The court's layout takes the years up to this one.
constexpr int kUltimoAno = 2044;

qint64 numeroDoModelo(const QString& arquivo, const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroExportacaoMS(
            u"O modelo de linhas \"%1\" tem o número \"%2\", que não é um número inteiro."_s.arg(arquivo, texto));
    return n;
}

void exigeModelo(const QString& arquivo, ClientDataSet& d, const QStringList& campos) {
    for (const QString& c : campos)
        if (!d.FindField(c).IsValid())
            throw ErroExportacaoMS(u"O modelo de linhas \"%1\" não tem o campo \"%2\"."_s.arg(arquivo, c));
}

}  // namespace

void escreveAnexo13RREO(ChamadaAnexo& q) {
    TransparenciaMS& ms = q.DMMS;
    const QString modelo = arquivos::localiza(BuscaCaminho(u"TD"_s), kModelo);
    const QString dados = arquivos::localiza(BuscaCaminho(u"D"_s), kAnexo13);
    ms.CdsLinha.SetDataSetField(nullptr);
    ms.CdsGrupo.SetDataSetField(nullptr);
    ms.CdsLinha.Close();
    ms.CdsGrupo.Close();
    ms.CdsID.Close();
    ms.CdsID.LoadFromFile(modelo);
    exigeModelo(modelo, ms.CdsID, {u"numero"_s, u"tipo"_s, u"descricao"_s, u"grupo"_s});
    ms.CdsGrupo.SetDataSetField(&ms.CdsID, u"grupo"_s);

    for (ms.CdsID.First(); !ms.CdsID.Eof(); ms.CdsID.Next()) {
        ms.y = &ms.LRF->acrescenta(u"anexo"_s);
        ms.y->acrescentaInteiro(u"numero"_s, numeroDoModelo(modelo, ms.CdsID.FieldByName(u"numero"_s).AsString()));
        ms.y->acrescenta(u"descricao"_s, ms.CdsID.FieldByName(u"descricao"_s).AsString());
        ms.y->acrescenta(u"tipo"_s, ms.CdsID.FieldByName(u"tipo"_s).AsString());
        for (ms.CdsGrupo.First(); !ms.CdsGrupo.Eof(); ms.CdsGrupo.Next()) {
            exigeModelo(modelo, ms.CdsGrupo, {u"numero"_s, u"descricao"_s});
            ms.x = &ms.y->acrescenta(u"grupo"_s);
            ms.x->acrescentaInteiro(u"numero"_s,
                                    numeroDoModelo(modelo, ms.CdsGrupo.FieldByName(u"numero"_s).AsString()));
            ms.x->acrescenta(u"descricao"_s, ms.CdsGrupo.FieldByName(u"descricao"_s).AsString());
            // The file is read afresh for every grupo.
            ClientDataSet& d = ms.carregaDados(kAnexo13, u"ANO"_s);
            exigeCamposDados(d, dados, {u"ANO"_s, u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s});
            d.SetFilter(u"ANO <= %1"_s.arg(kUltimoAno));
            d.SetFiltered(true);
            for (d.First(); !d.Eof(); d.Next()) {
                ms.z = &ms.x->acrescenta(u"linha"_s);
                ms.z->acrescentaInteiro(u"exercicio"_s, d.FieldByName(u"ANO"_s).AsLargeInt());
                for (const char* c : {"RECEITA", "DESPESA", "SALDO"})
                    ms.z->acrescenta(u"coluna"_s, regraTexto(d.FieldByName(QLatin1String(c))));
                // The result has no default: a zero difference reads "0".
                ms.z->acrescenta(u"coluna"_s, regraFloat(valorDe(d, u"RECEITA"_s) - valorDe(d, u"DESPESA"_s)));
            }
            d.SetFilter(QString());
            d.SetFiltered(false);
        }
    }
}

}  // namespace tcems
