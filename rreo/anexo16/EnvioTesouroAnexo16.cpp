/*
 * Copies the rows of the health table into four tables of the treasury database, pairing rows by
 * position. leQuadro first splits the annex into two lists; the export then walks three tables
 * with one shared cursor and the fourth with a counter of its own. The order of the walks matters,
 * because each of the first three goes on from the annex row where the one before it stopped.
 */
#include "rreo/anexo16/EnvioTesouroAnexo16.h"

#include <QVector>
#include <array>

#include "platform/dataset/ClientDataSet.h"
#include "platform/office/BancoTesouro.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

struct LinhaAnexo {
    int ordem = 0;
    std::array<double, 4> valores{};
};

// The annex rows the export reads, in ORDEM order: rows 1 to 34, and the
// subfunction rows with their total.
void leQuadro(ClientDataSet& q, QVector<LinhaAnexo>& principais, QVector<LinhaAnexo>& subfuncoes) {
    ClientDataSet c;
    c.CloneCursor(q);
    c.SetFiltered(false);
    c.SetIndexFieldNames(u"ORDEM"_s);
    for (c.First(); !c.Eof(); c.Next()) {
        const int ordem = c.FieldByName(u"ORDEM"_s).AsInteger();
        const LinhaAnexo l{ordem,
                           {c.FieldByName(u"PREV_INICIAL"_s).AsFloat(), c.FieldByName(u"PREV_ATUAL"_s).AsFloat(),
                            c.FieldByName(u"PERIODO"_s).AsFloat(), c.FieldByName(u"ACUMULADA"_s).AsFloat()}};
        if (c.FieldByName(u"NATU"_s).AsString() == u"B"_s) {
            // A NATU "B" row above 50 goes into neither list, since this branch is taken before
            // the test on 1 to 34.
            if (ordem <= 50) subfuncoes.append(l);
        } else if (ordem >= 1 && ordem <= 34) {
            principais.append(l);
        }
    }
}

bool codigo43(const tesouro::TabelaTesouro& t) {
    bool ok = false;
    const int c = t.codigo().toString().trimmed().toInt(&ok);
    return ok && c == 43;
}

}  // namespace

bool EnviaArquivoSTNAnexo16(ClientDataSet& Quadro, int Item, tesouro::BancoTesouro& Banco,
                            const anexo::Progresso& Progresso) {
    if (Item != 1 && Item != 2) return false;
    QVector<LinhaAnexo> principais, subfuncoes;
    leQuadro(Quadro, principais, subfuncoes);
    const QString prefixo = u"BI%1_RSPS"_s.arg(Item);

    // One cursor over rows 1 to 34 for the first three tables; past the end
    // it stays on the last row.
    int cursor = 0;
    auto atual = [&]() -> const LinhaAnexo* {
        if (principais.isEmpty()) return nullptr;
        return &principais[std::min(cursor, int(principais.size()) - 1)];
    };
    auto percorre = [&](const QString& tabela, auto pertence) {
        auto t = Banco.abreTabela(prefixo + tabela);
        Progresso.inicia(t->quantidadeLinhas());
        while (!t->fim()) {
            Progresso.avanca();
            // The cursor advances even when nothing is written. With all 34 rows present, a first
            // table of 17 rows leaves its last two unwritten, and the second table starts at annex
            // row 18.
            if (const LinhaAnexo* l = atual(); l && pertence(l->ordem)) t->gravaValores(l->valores);
            t->proxima();
            ++cursor;
        }
    };
    percorre(u"1"_s, [](int o) { return o <= 15; });
    percorre(u"2"_s, [](int o) { return o > 15 && o < 34; });

    auto restos = Banco.abreTabela(prefixo + u"3"_s);
    if (!restos->fim()) {
        if (const LinhaAnexo* l = atual(); l && l->ordem == 34) restos->gravaValores(l->valores);
        restos->proxima();
    }

    auto sub = Banco.abreTabela(prefixo + u"5"_s);
    Progresso.inicia(sub->quantidadeLinhas());
    int s = 0;
    while (!sub->fim()) {
        Progresso.avanca();
        // Skipping this row leaves s alone, so no subfunction is lost; when it is the table's last
        // row the loop ends before a write past the end.
        if (codigo43(*sub)) {
            sub->proxima();
            if (sub->fim()) break;
        }
        if (s < subfuncoes.size()) sub->gravaValores(subfuncoes[s].valores);
        sub->proxima();
        ++s;
    }
    ui::mostraMensagem(u"Arquivo Exportado Com Sucesso !"_s);
    return true;
}
