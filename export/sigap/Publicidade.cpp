/*
 * Builds the publication records in two passes over the same dataset. The first pass notes the
 * positions of the rows that belong to the screen's entity and to the last day of MesRREO; the
 * second returns to each position and fills one record from it. The count from the first pass
 * sizes the file bar, which then advances once per record.
 */
#include "export/sigap/Publicidade.h"

#include "export/sigap/FonteSigap.h"
#include "export/sigap/FormatacaoSigap.h"
#include "platform/text/Datas.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// A code without its leading zeros, for comparing codes padded to any width.
QString semZerosEsquerda(const QString& codigo) {
    // Width 0 makes FormataCampo strip punctuation without padding, so "0012" and "12" both end as
    // "12".
    QString c = FormataCampo(u"N"_s, codigo, 0).trimmed();
    while (c.startsWith(u'0')) c.remove(0, 1);
    return c;
}

bool dataRefIgual(ClientDataSet& cds, const QDate& referencia, const QString& textoReferencia) {
    const Field f = cds.FieldByName(u"DataRef"_s);
    // DataRef may be a date or a text column. A text must match the "dd/MM/yyyy" form exactly
    // apart from outer blanks, as in "31/08/2012".
    if (f.DataType() == FieldType::Date || f.DataType() == FieldType::DateTime) return f.AsDate() == referencia;
    return f.AsString().trimmed() == textoReferencia;
}

}  // namespace

RegistrosSigap Publicidade(const ContextoSigap& ctx) {
    RegistrosSigap r(u"Publicidade"_s, {campo(u"pubCodigoEntidade"_s, 4),
                                        campo(u"pubMesAnoMovimento"_s, 15),
                                        campo(u"pubDescricao"_s, 255),
                                        campo(u"pubExercicio"_s, 4),
                                        {u"pubDataPublicacao"_s, u"pubDataPublicacao"_s, 0, TipoCampoSaida::Data},
                                        campo(u"pubTipoMeioComunicacao"_s, 2),
                                        campo(u"pubTipoRelatorioFiscal"_s, 2)});
    // The number of parts is not known until the rows are selected, so the bar starts at 0 and the
    // first pass reports through passo instead.
    ctx.barraP1(0);
    const QString ultimoDia = UltimoDiaMesTexto(ctx.MesRREO, ctx.AnoSIGAP);
    const QString textoReferencia = ultimoDia + u'/' + ctx.MesRREO + u'/' + ctx.AnoSIGAP;
    const QDate referencia = QDate::fromString(textoReferencia, u"dd/MM/yyyy"_s);
    // A publication per entity, date, medium, report and description (two
    // newspapers of one kind are two rows): a copy would be written again.
    // The SIGAP generator program types the file: its codes of medium and
    // report are its own, no closed set.
    FonteSigap fonte(
        ctx.pastaDados, u"PublicacaoSIGAP.XML"_s,
        {Chave::umaLinhaPorValor({u"Entidade"_s, u"DataRef"_s, u"TipoComunic"_s, u"TipoRel"_s, u"Descricao"_s})
             .podendoFicarEmBranco({u"TipoComunic"_s, u"TipoRel"_s, u"Descricao"_s})});
    ClientDataSet& cds = fonte.cds();
    const QString entidade = semZerosEsquerda(ctx.CodEntidade);
    // Holds record numbers, not values, so the second pass must not run on a reordered or changed
    // dataset.
    std::vector<int> selecionadas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        ctx.passo();
        if (semZerosEsquerda(fonte.texto(u"Entidade"_s)) == entidade && dataRefIgual(cds, referencia, textoReferencia))
            selecionadas.push_back(cds.RecNo());
    }
    ctx.barraP1(int(selecionadas.size()));
    const QString movimento = ctx.movimento(ctx.MesRREO);
    for (const int linha : selecionadas) {
        // cds is the dataset inside fonte, so this also moves the row that fonte.texto reads.
        cds.SetRecNo(linha);
        r.adiciona();
        r.define(u"pubCodigoEntidade"_s, FormataCampo(u"N"_s, fonte.texto(u"Entidade"_s), 4));
        r.define(u"pubMesAnoMovimento"_s, movimento);
        r.define(u"pubDescricao"_s, fonte.texto(u"Descricao"_s));
        r.define(u"pubExercicio"_s, fonte.texto(u"Exercicio"_s));
        const Field dataPub = cds.FieldByName(u"DataPub"_s);
        // Stays a null QDate when DataPub is a blank text.
        QDate data;
        if (dataPub.DataType() == FieldType::Date || dataPub.DataType() == FieldType::DateTime) {
            data = dataPub.AsDate();
        } else if (!dataPub.AsString().trimmed().isEmpty()) {
            try {
                // A text that is no date stops the build, with the field and file added to the
                // message.
                data = datas::leDataCurta(dataPub.AsString());
            } catch (const ErroConversao& e) {
                throw ErroConversao(e.mensagem() + u" (campo \"DataPub\" do arquivo \"%1\")"_s.arg(fonte.nome()));
            }
        }
        r.defineData(u"pubDataPublicacao"_s, data);
        // The key list lets this code and the next be blank; FormataCampo then writes "00".
        r.define(u"pubTipoMeioComunicacao"_s, FormataCampo(u"N"_s, fonte.texto(u"TipoComunic"_s), 2));
        r.define(u"pubTipoRelatorioFiscal"_s, FormataCampo(u"N"_s, fonte.texto(u"TipoRel"_s), 2));
        ctx.avancaBarraP1();
    }
    // The set has no key field, so the records are written in the order of the source rows.
    return r;
}

}  // namespace sigap
