// RREO annex II has no line template: its lines are the subfunction rows of
// the annex II data file, the intra-budget rows first, under one `grupo`.
#include "core/rotinas/Caminhos.h"
#include "core/comum/Utilitarios.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Win1252.h"

namespace tcems {

namespace {

const QString kAnexo2 = u"RREO_ANX2_DESPESA.XML"_s;

// GRUPO of the rows of each pass, and the `tipofuncao` they are written with.
struct Passo {
    int grupo;
    int tipofuncao;
};
constexpr Passo kPassos[] = {{3, 1}, {1, 2}};

// A row is left out when all these amounts are zero (a null counts as zero);
// the unprocessed payables count only in the 6th bimester.
const QStringList kTesteVazio = {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s,   u"DEMP_ACUM"_s,
                                 u"DEMP_TPERC"_s,  u"DLIQ_PER"_s, u"DLIQ_ACUM"_s, u"DLIQ_TPERC"_s, u"SALDO"_s};

QStringList colunas(bool sextoBimestre) {
    if (sextoBimestre)
        return {u"DOT_INICIAL"_s, u"DOT_ATUAL"_s,         u"DEMP_PER"_s,   u"DEMP_ACUM"_s,  u"DLIQ_PER"_s,
                u"DLIQ_ACUM"_s,   u"RP_NAO_PROCESSADO"_s, u"DLIQ_TPERC"_s, u"DEMP_TPERC"_s, u"SALDO"_s};
    return {u"DOT_INICIAL"_s, u"DOT_ATUAL"_s,  u"DEMP_PER"_s,   u"DEMP_ACUM"_s, u"DLIQ_PER"_s,
            u"DLIQ_ACUM"_s,   u"DLIQ_TPERC"_s, u"DEMP_TPERC"_s, u"SALDO"_s};
}

qint64 codigo(ClientDataSet& d, const QString& campo, const QString& arquivo) {
    const QString texto = d.FieldByName(campo).AsString();
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroExportacaoMS(
            u"O arquivo \"%1\" tem o %2 \"%3\", que não é um número inteiro."_s.arg(arquivo, campo, texto));
    return n;
}

}  // namespace

void escreveAnexo2RREO(ChamadaAnexo& q) {
    TransparenciaMS& ms = q.DMMS;
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), kAnexo2);
    ClientDataSet& d = ms.carregaDados(kAnexo2, QString(), {u"GRUPO"_s});
    const bool sexto = ms.flags.NUM_BIM == u"6"_s;
    QStringList vazio = kTesteVazio;
    if (sexto) vazio << u"RP_NAO_PROCESSADO"_s;
    const QStringList valores = colunas(sexto);
    // The codes are read as text and converted, the caption is text.
    exigeCamposDados(ms, d, arquivo, QStringList{u"GRUPO"_s} + vazio + valores, SemLinhas::Aceito,
                     {u"FUNCAO"_s, u"CODIGO"_s, u"NOME"_s});
    if (d.IsEmpty()) return;

    ms.y = &ms.LRF->acrescenta(u"anexo"_s);
    ms.y->acrescentaInteiro(u"numero"_s, 2);
    ms.y->acrescenta(u"descricao"_s, u"Anexo II - RREO"_s);
    ms.y->acrescenta(u"tipo"_s, u"1"_s);
    ms.x = &ms.y->acrescenta(u"grupo"_s);
    ms.x->acrescentaInteiro(u"numero"_s, 1);
    ms.x->acrescenta(u"descricao"_s, u"Grupo 1"_s);

    for (const Passo& passo : kPassos)
        for (d.First(); !d.Eof(); d.Next()) {
            const Field grupo = d.FieldByName(u"GRUPO"_s);
            // Subfunction rows only: a function's own total has its code twice.
            if (grupo.IsNull() || grupo.AsLargeInt() != passo.grupo) continue;
            if (d.FieldByName(u"FUNCAO"_s).AsString() == d.FieldByName(u"CODIGO"_s).AsString()) continue;
            bool algum = false;
            for (const QString& c : vazio) algum = algum || valorDe(d, c) != 0;
            if (!algum) continue;
            ms.z = &ms.x->acrescenta(u"linha"_s);
            ms.z->defineInteiro(u"tipofuncao"_s, passo.tipofuncao);
            ms.z->defineInteiro(u"funcao"_s, codigo(d, u"FUNCAO"_s, arquivo));
            ms.z->defineInteiro(u"subfuncao"_s, codigo(d, u"CODIGO"_s, arquivo));
            ms.z->acrescenta(u"descricao"_s, TrocaCaracteresEspeciais(win1252::decode(
                                                 win1252::encode(d.FieldByName(u"NOME"_s).AsString().trimmed()))));
            // A null amount stays an empty `coluna`.
            for (const QString& c : valores) ms.z->acrescenta(u"coluna"_s, regraTextoCru(d.FieldByName(c)));
        }
}

}  // namespace tcems
