// The data lines of "AN05-560.TXT" from the pension-fund table of the demo:
// the five passes in order, the widths, and the amounts each kind carries in
// the first bimester and after it.
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/ExportacaoAnexo5.h"
#include "rreo/anexo05/LinhasAnexo5.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

// The lines the layout exports, in file order: "kind + code" per line.
QStringList esperadas() {
    struct P {
        QList<int> quadros;
        QString tipo;
    };
    // Each pass gathers its blocks and writes them under one kind. Blocks 2 and 8 share a pass, so
    // their lines come out merged by line number, and blocks 6 and 4 both use "Con" but stay in
    // separate passes.
    const P passos[] = {{{1}, u"Rec"_s}, {{7}, u"Rio"_s}, {{2, 8}, u"Des"_s}, {{6}, u"Con"_s}, {{4}, u"Con"_s}};
    // The map iterates by ascending line number, which fixes the order inside a pass whatever
    // order the steps are declared in. Formula steps are left out, so only data lines can be
    // expected.
    QMap<int, anexo5::PassoAnexo5> porSeq;
    for (const anexo5::PassoAnexo5& p : anexo5::Passos())
        if (!p.formula) porSeq.insert(p.seq, p);
    QStringList r;
    for (const P& passo : passos)
        for (const anexo5::PassoAnexo5& l : porSeq)
            if (passo.quadros.contains(l.quadro) && *l.exportar)
                r << passo.tipo + AjustaTamanho(10, QString::fromUtf8(l.exportar));
    return r;
}

}  // namespace

TEST(ExportacaoAnexo5, PassesWidthsAndAmountsInTheFirstAndFourthBimesters) {
    teste::CopiaDemo copia;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    ClientDataSet cds(u"cdsREC_DESP"_s);
    for (int b : {1, 4}) {
        SCOPED_TRACE(b);
        // The last day comes from the calendar: for bimester 1, 1 February plus a month less a day
        // is 29 February 2012.
        const QDate inicio(2012, 2 * b - 1, 1), fim = QDate(2012, 2 * b, 1).addMonths(1).addDays(-1);
        TRREO_ANX5::GeraQuadro(cds, {inicio, fim, true, QString(), &modulo.Conexao, &modulo.ConexaoAnt});
        // No pass exports block 3, so the line count below can match only if the export looks past
        // this filter.
        cds.SetFilter(u"QUADRO = 3"_s);
        cds.SetFiltered(true);
        const QStringList linhas = anexo5::LinhasExportacao(cds, inicio, fim);
        EXPECT_TRUE(cds.Filtered());  // the caller's filter is left in place
        EXPECT_EQ(cds.Filter(), u"QUADRO = 3"_s);
        cds.SetFiltered(false);

        const QStringList ordem = esperadas();
        // Stops the test on a mismatch, because the loop indexes both lists with the same
        // position.
        ASSERT_EQ(linhas.size(), ordem.size());
        const QString periodo = fim.toString(u"yyyyMM"_s);
        const QString zero = FormataValorSinal(0);
        for (int i = 0; i < linhas.size(); ++i) {
            const QString& l = linhas[i];
            SCOPED_TRACE(l.toStdString());
            EXPECT_EQ(l.mid(0, 2), u"05"_s);
            // Three characters of kind and ten of padded code; with the leading "05" and the six
            // of the period, the amounts start at position 21.
            EXPECT_EQ(l.mid(2, 13), ordem[i]);
            EXPECT_EQ(l.mid(15, 6), periodo);
            const QString tipo = l.mid(2, 3);
            EXPECT_EQ(l.size(), tipo == u"Rec"_s || tipo == u"Rio"_s ? 58 : 85);
        }

        // One line of each kind against the table.
        auto campo = [&](int seq, const char* c) {
            EXPECT_TRUE(cds.Locate(u"SEQ"_s, seq));
            return FormataValorSinal(cds.FieldByName(QLatin1String(c)).AsFloat());
        };
        // Returns an empty string when no line matches, which the last checks use to prove
        // absence.
        auto linha = [&](const QString& inicioLinha) {
            for (const QString& l : linhas)
                if (l.startsWith(inicioLinha)) return l;
            return QString();
        };
        // The first amount of each kind is written only in the first bimester; in the fourth it
        // must be zero.
        const bool primeiro = b == 1;
        EXPECT_EQ(linha(u"05RecAtivoCivil"_s).mid(21),
                  (primeiro ? campo(5, "PREV_ATUAL") : zero) + campo(5, "ACUMULADO") + u"     "_s);
        EXPECT_EQ(linha(u"05Des"_s + AjustaTamanho(10, u"PC Aposent"_s)).mid(21),
                  (primeiro ? campo(36, "PREV_INICIAL") : zero) + campo(36, "PREV_ATUAL") + campo(36, "PERIODO") +
                      campo(36, "ACUMULADO"));
        EXPECT_EQ(linha(u"05Con"_s + AjustaTamanho(10, u"Cta Movto"_s)).mid(21),
                  (primeiro ? campo(76, "ACUMULADO_ANT") : zero) + zero + campo(76, "ACUMULADO") + zero);
        // Intra-budget revenue of block 7 carries its own kind; the result
        // line (block 3) is not written.
        EXPECT_FALSE(linha(u"05Rio"_s + AjustaTamanho(10, u"RecCorrent"_s)).isEmpty());
        EXPECT_TRUE(linha(u"05Rec"_s + AjustaTamanho(10, u"ResConRPPS"_s)).isEmpty());
        EXPECT_TRUE(linha(u"05Des"_s + AjustaTamanho(10, u"ResConRPPS"_s)).isEmpty());
    }
    UsaAudesp.clear();
}
