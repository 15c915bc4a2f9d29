// The limits and summary files of the RGF annexes, on a real installation
// folder of the current and previous year.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "core/rcl/ArquivosResumoRGF.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/OutraCopia.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;
using teste::AmbienteArquivos;

namespace {

// Exercises the summary file ANX07_P632.XML, written through PostaResumoRGF, and the limits files
// set up by PreparaArquivoLimites. A post creates the summary with its default rows if needed,
// then updates the rows whose ORDEM it is given; a file with the wrong structure is refused and
// left as it was. Limits come from the previous year's folder when a file is there, otherwise
// zeroed rows are created. Tests plant or edit a file, call the routine and compare the rows
// returned by this helper, in stored order and with one value per requested field, or the raw
// bytes.
QList<QVariantList> linhas(const QString& arquivo, const QStringList& campos) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    QList<QVariantList> r;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QVariantList l;
        for (const QString& c : campos) l << cds.FieldByName(c).Value();
        r << l;
    }
    return r;
}

// An ASSERT in a helper leaves only the helper, so the calling test goes on after a failed open.
// The destructor of f closes the file, which puts the content on disk before the caller continues.
void grava(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

}  // namespace

TEST(ResumoRGF, CriadoNoPrimeiroLancamentoComAsDozeLinhasPadrao) {
    AmbienteArquivos a;
    // The keys are ORDEM values, not positions: 6 and 7 land at indexes 5 and 6 of the rows read
    // back. Only amounts are given, so VALOR02 stays at zero.
    PostaResumoRGF({{6, {1500.25}}, {7, {2200.0}}});
    const auto l = linhas(arquivos::junta(a.pasta, u"ANX07_P632.XML"_s),
                          {u"GRUPO"_s, u"ORDEM"_s, u"LINHAMA"_s, u"VALOR01"_s, u"VALOR02"_s, u"DISCRICAO"_s});
    ASSERT_EQ(l.size(), 12);
    // LINHAMA has gaps and GRUPO repeats, so neither can be worked out from ORDEM and both are
    // listed in full.
    const int linhama[] = {11, 12, 13, 16, 17, 20, 21, 24, 25, 26, 27, 31};
    const int grupo[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 5};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(l[i][0].toInt(), grupo[i]) << i;
        EXPECT_EQ(l[i][1].toInt(), i + 1);
        EXPECT_EQ(l[i][2].toInt(), linhama[i]);
        const double esperado = i == 5 ? 1500.25 : i == 6 ? 2200.0 : 0.0;
        EXPECT_DOUBLE_EQ(l[i][3].toDouble(), esperado) << i;
        EXPECT_DOUBLE_EQ(l[i][4].toDouble(), 0.0);
    }
    // The captions are the statement's own, the missing parenthesis included.
    EXPECT_EQ(l[2][5].toString(), u"Limite Prudencial (§ único, art. 22 da LRF"_s);
    EXPECT_EQ(l[10][5].toString(), u"Limite Definido p/ Senado Federal para Op. de Crédito por Antec. da Receita"_s);
}

TEST(ResumoRGF, LinhaRemovidaEPuladaSemErroEPercentualSoOndeDado) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX07_P632.XML"_s);
    // An empty post still creates the file with its default rows, which gives the block below
    // something to edit.
    PostaResumoRGF(QMap<int, ValoresResumo>{});
    {
        ClientDataSet cds;
        cds.LoadFromFile(arquivo);
        // Removes a row that the later post will name, to show that it is skipped and not added
        // again.
        ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 10));
        cds.Delete();
        ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 8));
        cds.Edit();
        // Stands in for a percentage stored earlier; the post to row 8 gives none and must not
        // reset it.
        cds.FieldByName(u"VALOR02"_s).SetAsFloat(12.5);
        cds.Post();
        cds.SaveToFile(arquivo);
    }
    ui::ScriptedResponder r;
    // Each entry is the amount, whether a percentage comes with it, and the percentage. Row 8
    // leaves out the last two, row 10 no longer exists, and row 11 sets both columns.
    PostaResumoRGF({{8, {100.0}}, {10, {200.0, true, 3.0}}, {11, {300.0, true, 4.0}}});
    EXPECT_TRUE(r.caixas().isEmpty());
    const auto l = linhas(arquivo, {u"ORDEM"_s, u"VALOR01"_s, u"VALOR02"_s});
    ASSERT_EQ(l.size(), 11);
    // Keyed by ORDEM because positions no longer match once row 10 is gone: row 11 now sits at
    // index 9.
    QMap<int, std::pair<double, double>> porOrdem;
    for (const auto& x : l) porOrdem.insert(x[0].toInt(), {x[1].toDouble(), x[2].toDouble()});
    EXPECT_FALSE(porOrdem.contains(10));
    EXPECT_DOUBLE_EQ(porOrdem[8].first, 100.0);
    EXPECT_DOUBLE_EQ(porOrdem[8].second, 12.5);  // no percentage given: kept
    EXPECT_DOUBLE_EQ(porOrdem[11].first, 300.0);
    EXPECT_DOUBLE_EQ(porOrdem[11].second, 4.0);
}

// Two copies of the program print RGF annexes at once on one installation,
// into a summary file that neither has yet. Each post adds 1 to what the
// file holds, as a writer that computes from what others posted (annex VII)
// does: to its own rows and to row 12, which both change. A post written
// over another's lost it, and a count would come short.
TEST(ResumoRGF, DuasCopiasLancandoAoMesmoTempoNaoPerdemNada) {
    constexpr int kVezes = 40;
    // The other copy: "resumo|<first ORDEM>|<last ORDEM>".
    if (const QStringList papel = teste::papelDeOutraCopia().split(u'|'); papel.first() == u"resumo"_s) {
        // Reports that this copy is up, then blocks until the test answers, so neither copy starts
        // posting while the other is still loading.
        teste::dizAoTeste(u"pronto"_s);
        teste::ouveDoTeste();
        // Row 12 is posted by both copies and is where a lost update would show; the remaining
        // rows belong to one copy each.
        QList<int> ordens{12};
        for (int ordem = papel[1].toInt(); ordem <= papel[2].toInt(); ++ordem) ordens << ordem;
        for (int vez = 1; vez <= kVezes; ++vez)
            dadosrgf::PostaResumoRGF([&](ClientDataSet& cds) {
                // The new amount is computed from the dataset handed to the callback. Read before
                // the call, it could already be out of date and would wipe out an increment of the
                // other copy.
                QMap<int, ValoresResumo> linhas;
                for (int ordem : ordens)
                    if (cds.Locate(u"ORDEM"_s, ordem))
                        linhas.insert(ordem, {cds.FieldByName(u"VALOR01"_s).AsFloat() + 1, true, ordem / 100.0});
                return linhas;
            });
        teste::dizAoTeste(u"feito"_s);
        // The other copy ends here; everything below belongs to the test that started the two.
        return;
    }
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX07_P632.XML"_s);
    // The file must not exist yet, so that its creation is contested as well as the posts.
    ASSERT_FALSE(QFile::exists(arquivo));
    teste::OutraCopia pessoal(u"resumo|1|3"_s);
    teste::OutraCopia garantias(u"resumo|6|7"_s);
    // Waits for both copies before releasing either. Waiting and releasing in a single loop would
    // give the first one a head start and less overlap.
    for (teste::OutraCopia* c : {&pessoal, &garantias}) ASSERT_FALSE(c->espera(u"pronto"_s).isEmpty()) << c->relato();
    for (teste::OutraCopia* c : {&pessoal, &garantias}) c->diz(u"vai"_s);
    for (teste::OutraCopia* c : {&pessoal, &garantias}) {
        EXPECT_FALSE(c->espera(u"feito"_s).isEmpty()) << c->relato();
        EXPECT_TRUE(c->termina()) << c->relato();
    }

    const auto l = linhas(arquivo, {u"ORDEM"_s, u"VALOR01"_s, u"VALOR02"_s});
    // Had both copies added the default rows, there would be more than 12.
    ASSERT_EQ(l.size(), 12) << "the default rows were added by both copies";
    for (int i = 0; i < 12; ++i) {
        const int ordem = i + 1;
        const bool lancada = (ordem >= 1 && ordem <= 3) || ordem == 6 || ordem == 7;
        EXPECT_EQ(l[i][0].toInt(), ordem);
        // Row 12 gets 40 posts from each copy and must reach 80; rows 1 to 3, 6 and 7 get 40 from
        // their own copy, and the rest stay at 0.
        const double esperado = ordem == 12 ? 2 * kVezes : lancada ? kVezes : 0;
        EXPECT_DOUBLE_EQ(l[i][1].toDouble(), esperado) << "ORDEM " << ordem;
        EXPECT_DOUBLE_EQ(l[i][2].toDouble(), lancada || ordem == 12 ? ordem / 100.0 : 0.0) << "ORDEM " << ordem;
    }
}

TEST(ResumoRGF, ArquivoDanificadoMostraAEstruturaEFicaIntacto) {
    AmbienteArquivos a;
    // Two kinds of damage: XML cut off in the middle of a tag, and a well-formed file that has row
    // 6 but no amount fields to post into.
    for (const QByteArray& conteudo :
         {QByteArray("<?xml version=\"1.0\"?><DATAPACKET"),
          QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                     "<ROW ORDEM=\"6\"/></ROWDATA></DATAPACKET>")}) {
        const QString arquivo = arquivos::junta(a.pasta, u"ANX07_P632.XML"_s);
        grava(arquivo, conteudo);
        ui::ScriptedResponder r;
        EXPECT_THROW(PostaResumoRGF({{6, {1.0}}}), OperacaoCancelada);
        EXPECT_EQ(r.textos(), (QList<QString>{teste::textoEstrutura(arquivo)}));
        // Comparing the bytes shows that the refusal came before anything was written.
        EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), conteudo);
    }
}

TEST(ResumoRGF, ValorGuardadoComoTextoMostraAEstruturaENadaEGravado) {
    // The writers check the amounts' types as annex VII reads them: a
    // VALOR01 (or VALOR02) kept as text would take the posted figure as text,
    // and annex VII would then refuse the whole file.
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX07_P632.XML"_s);
    // Each pass declares one amount column as string and the other as r8, so the check has to
    // cover both columns.
    for (const auto& [texto, real] : {std::pair{"VALOR01", "VALOR02"}, std::pair{"VALOR02", "VALOR01"}}) {
        // The replacements fill %T and %R in the field definitions and in the row alike. The
        // stored "0" is a valid number, which leaves the declared type as the only reason for
        // refusal.
        const QByteArray conteudo =
            QByteArray(
                "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                "<FIELD attrname=\"GRUPO\" fieldtype=\"i4\"/><FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/>"
                "<FIELD attrname=\"DISCRICAO\" fieldtype=\"string\" WIDTH=\"80\"/>"
                "<FIELD attrname=\"%T\" fieldtype=\"string\" WIDTH=\"20\"/>"
                "<FIELD attrname=\"%R\" fieldtype=\"r8\"/><FIELD attrname=\"LINHAMA\" fieldtype=\"i4\"/>"
                "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW GRUPO=\"3\" ORDEM=\"6\" "
                "DISCRICAO=\"Total das Garantias\" %T=\"0\" %R=\"0\" LINHAMA=\"20\"/>"
                "</ROWDATA></DATAPACKET>")
                .replace("%T", texto)
                .replace("%R", real);
        grava(arquivo, conteudo);
        ui::ScriptedResponder r;
        // The post carries an amount and a percentage, so both columns would be written whichever
        // of them is text.
        EXPECT_THROW(PostaResumoRGF({{6, {1500.25, true, 2.5}}}), OperacaoCancelada) << texto;
        EXPECT_EQ(r.textos(), (QList<QString>{teste::textoEstrutura(arquivo)})) << texto;
        EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), conteudo) << texto;
    }
}

TEST(LimitesRGF, AnoNovoCopiaOsLimitesDigitadosDoAnoAnterior) {
    AmbienteArquivos a;
    const QString anterior = BuscaCaminho(u"DA"_s);
    // The previous year's folder may not exist in a fresh environment, and the limits file could
    // not be saved without it.
    QDir().mkpath(anterior);
    {
        ClientDataSet cds;
        const QString arq = arquivos::junta(anterior, u"LIMITES_P632.XML"_s);
        // Puts the default limits file in the previous year's folder, from where it is loaded
        // again for editing.
        dadosrgf::AbreResumoRGF(cds, arq);
        cds.LoadFromFile(arq);
        ASSERT_TRUE(cds.Locate(u"TIPO"_s, u"DGC"_s));
        cds.Edit();
        // A value other than the default zero, so a newly created default file could not pass for
        // a copy in the byte comparison below.
        cds.FieldByName(u"QUAD2"_s).SetAsFloat(22.0);
        cds.Post();
        cds.SaveToFile(arq);
    }
    ClientDataSet cds;
    const QString arquivo = PreparaArquivoLimites(cds, u"LIMITES_P632.XML"_s);
    // The name "x" is a dummy: it lets both sides go through the same path normalisation, so only
    // the folders are compared.
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(arquivos::junta(a.pasta, u"x"_s)).absolutePath());
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo),
              AmbienteArquivos::conteudo(arquivos::junta(anterior, u"LIMITES_P632.XML"_s)));
    // A file already there is left alone.
    const QByteArray antes = AmbienteArquivos::conteudo(arquivo);
    PreparaArquivoLimites(cds, u"LIMITES_P632.XML"_s);
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), antes);
}

TEST(LimitesRGF, SemArquivoAnteriorCriaAsQuatroLinhasZeradas) {
    AmbienteArquivos a;
    ClientDataSet cds;
    const QString arquivo = PreparaArquivoLimites(cds, u"LIMITES_TW82.XML"_s);
    const auto l =
        linhas(arquivo, {u"SEQ"_s, u"TIPO"_s, u"DISCRICAO"_s, u"SALD_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s});
    ASSERT_EQ(l.size(), 4);
    // OPE occurs twice, for rows 3 and 4, so TIPO alone does not identify a row; SEQ and the
    // caption do.
    const QStringList tipos{u"DCL"_s, u"DGC"_s, u"OPE"_s, u"OPE"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i][0].toInt(), i + 1);
        EXPECT_EQ(l[i][1].toString(), tipos[i]);
        // Columns 3 to 6 of the requested list are the amounts, SALD_ANT and the three QUAD
        // fields.
        for (int c = 3; c <= 6; ++c) EXPECT_DOUBLE_EQ(l[i][c].toDouble(), 0.0);
    }
    EXPECT_EQ(l[3][2].toString(), u"OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA"_s);
    EXPECT_EQ(cds.Tag(), 0);
}
