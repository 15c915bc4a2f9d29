// The RREO annexes checked against each other, as an accountant would before
// signing: on one copy of the demo installation every annex is printed
// through its own window in R$ 1 for bimesters 3 and 6, then the simplified
// summary; each summary line must be the line of the annex it comes from.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo18/UnitRel18.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "tests/comum/JanelasDemo.h"

using teste::janelas::AmbienteJanela;

namespace {

// Loads a file once and looks figures up by key. It holds the contents as they were at
// construction, so it must be made after the print that writes the file.
struct Arquivo {
    std::unique_ptr<ClientDataSet> cds = std::make_unique<ClientDataSet>();
    explicit Arquivo(const QString& caminho) { cds->LoadFromFile(caminho); }
    double v(const QString& chave, const QVariant& valor, const char* campo) {
        // An earlier filter could hide the row sought, so it is switched off first. The payables
        // loop below leaves one on the summary; calling v on a dataset while walking it filtered
        // would end the filter and move the cursor.
        cds->SetFiltered(false);
        // Several key fields come as a list, a single one as a plain value. A missing row is a
        // non-fatal failure, since a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(valor.typeId() == QMetaType::QVariantList ? cds->Locate(chave, valor.toList())
                                                              : cds->Locate(chave, valor))
            << chave.toStdString() << " " << valor.toString().toStdString();
        return cds->FieldByName(QLatin1String(campo)).AsFloat();
    }
};

}  // namespace

TEST(AceitacaoRREO, TheSummaryIsTheOtherAnnexesLineForLine) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    // Bimester 3 is in mid-year and 6 closes the year, when the asset sales must appear. The
    // windows count from 0, hence b - 1.
    for (const int b : {3, 6}) {
        SCOPED_TRACE(b);
        // The sources are printed first, because the summary reads the files these prints leave
        // behind.
        teste::janelas::imprimeNoBimestre<TForm01>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm03>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm06>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm07>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm09>(b - 1);
        teste::janelas::imprimeNoBimestre<TFQuadroX_577>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm11_Novo>(b - 1);
        // Bimester 3 falls in the first semester (position 0) and bimester 6 in the second
        // (position 1).
        teste::janelas::imprimeNoBimestre<TForm16>(b == 6 ? 1 : 0);  // the health annex goes by semester here
        teste::janelas::imprimeNoBimestre<TFQuadroV_577>(b - 1);
        teste::janelas::imprimeNoBimestre<TForm13>(0);
        // A fatal failure inside a helper ends only the helper, so it is checked here before the
        // summary is printed from incomplete sources.
        if (HasFatalFailure()) return;
        teste::janelas::imprimeNoBimestre<TForm17>(b - 1);
        if (HasFatalFailure()) return;

        Arquivo resumo(amb.dados("ANX17_RESUMO.XML"));
        // ORDEM alone does not identify a summary line: 11 occurs in groups 1 and 2.
        auto linha = [&](int grupo, int ordem, const char* campo) {
            return resumo.v("GRUPO;ORDEM", QVariantList{grupo, ordem}, campo);
        };
        Arquivo rec(amb.dados("RREO_ANX01_REC_462.XML")), des(amb.dados("RREO_ANX01_DES_462.XML"));
        EXPECT_DOUBLE_EQ(linha(1, 1, "ACUMULADA"), rec.v("ORDEM", 140, "PREV_INICIAL"));
        EXPECT_DOUBLE_EQ(linha(1, 2, "ACUMULADA"), rec.v("ORDEM", 140, "PREV_ATUAL"));
        EXPECT_DOUBLE_EQ(linha(1, 3, "PERIODO"), rec.v("ORDEM", 140, "PERIODO"));
        EXPECT_DOUBLE_EQ(linha(1, 3, "ACUMULADA"), rec.v("ORDEM", 140, "ACUMULADA"));
        EXPECT_DOUBLE_EQ(linha(1, 4, "ACUMULADA"), rec.v("ORDEM", 200, "ACUMULADA"));
        EXPECT_DOUBLE_EQ(linha(1, 5, "ACUMULADA"), rec.v("ORDEM", 180, "ACUMULADA"));
        EXPECT_DOUBLE_EQ(linha(1, 6, "ACUMULADA"), des.v("ORDEM", 80, "DOT_INICIAL"));
        EXPECT_DOUBLE_EQ(linha(1, 8, "ACUMULADA"), des.v("ORDEM", 80, "DOT_ATUAL"));
        EXPECT_DOUBLE_EQ(linha(1, 9, "PERIODO"), des.v("ORDEM", 80, "DEMP_PER"));
        EXPECT_DOUBLE_EQ(linha(1, 10, "ACUMULADA"), des.v("ORDEM", 80, "DLIQ_ACUM"));
        EXPECT_DOUBLE_EQ(linha(1, 11, "ACUMULADA"), des.v("ORDEM", 90, "DLIQ_ACUM"));
        EXPECT_DOUBLE_EQ(linha(2, 11, "ACUMULADA"), des.v("ORDEM", 100, "DEMP_ACUM"));
        EXPECT_DOUBLE_EQ(linha(2, 12, "ACUMULADA"), des.v("ORDEM", 80, "DLIQ_ACUM"));
        // Two zeros would also be equal; this shows that the demo gave real figures.
        EXPECT_GT(linha(1, 3, "ACUMULADA"), 0);

        // The RCL of the bimester, from the store annex III's print wrote.
        Arquivo rcl(amb.dados("ANX3_RCL_TOT.XML"));
        // The column name follows the bimester: BIM3 in the first round, BIM6 in the second.
        EXPECT_DOUBLE_EQ(linha(3, 13, "ACUMULADA"), rcl.v("ANO", 2012, qPrintable(QString("BIM%1").arg(b))));
        EXPECT_GT(linha(3, 13, "ACUMULADA"), 0);

        // Results against their targets.
        Arquivo vi(amb.dados("RREO_ANX06_462.XML")), vii(amb.dados("RREO_ANX07_462.XML"));
        EXPECT_DOUBLE_EQ(linha(5, 22, "ACUMULADA"), vi.v("SEQ", 10, "BIM_ATUAL"));
        // The tolerance is half a unit of the fourth decimal, so a figure kept to four decimals
        // passes.
        EXPECT_NEAR(linha(5, 23, "ACUMULADA"), vii.v("ORDEM", 80.0, "ACUMULADA"), 0.00005);
        for (int o : {22, 23}) {
            const double a = linha(5, o, "PREV_INICIAL"), r = linha(5, o, "ACUMULADA");
            // The percentage is the result over its target, and 0 when the target is zero: -250
            // against -1000 would give 25.
            EXPECT_NEAR(linha(5, o, "PERC"), a == 0 ? 0 : r / a * 100, 0.0001) << o;
        }
        // Pension fund: annex V's revenue, expense and result lines.
        Arquivo v(amb.dados("RREO_ANX05_577.XML"));
        // Each pair is the summary line and the annex V row it must repeat; the accumulated column
        // has a different name in each file.
        for (const auto& [ordem, seq] : {std::pair{19, 27}, std::pair{20, 47}, std::pair{21, 50}}) {
            EXPECT_DOUBLE_EQ(linha(4, ordem, "PERIODO"), v.v("SEQ", seq, "PERIODO")) << seq;
            EXPECT_DOUBLE_EQ(linha(4, ordem, "ACUMULADA"), v.v("SEQ", seq, "ACUMULADO")) << seq;
        }
        // The result line must also follow from the two above it within the summary, to half a
        // cent.
        EXPECT_NEAR(linha(4, 21, "ACUMULADA"), linha(4, 19, "ACUMULADA") - linha(4, 20, "ACUMULADA"), 0.005);
        EXPECT_GT(linha(4, 19, "ACUMULADA"), 0);

        // The projection typed in annex XIII: the year, the 10th, 20th and 35th.
        Arquivo xiii(amb.dados("ANX13_RREO_RJ36.XML"));
        // In group 13 the four value columns stand for four years, whatever their names say:
        // PREV_INICIAL is 2012 and ACUMULADA is 2047.
        const char* colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA"};
        const int anos[] = {2012, 2022, 2032, 2047};
        for (int i = 0; i < 4; ++i) {
            const double r = xiii.v("ANO", anos[i], "RECEITA"), d = xiii.v("ANO", anos[i], "DESPESA");
            EXPECT_NEAR(linha(13, 30, colunas[i]), r, 0.00005) << anos[i];
            EXPECT_NEAR(linha(13, 31, colunas[i]), d, 0.00005) << anos[i];
            EXPECT_NEAR(linha(13, 32, colunas[i]), r - d, 0.00005) << anos[i];
        }

        // Asset sales: the year's annex XIV in the last bimester only.
        ClientDataSet xiv;
        // Annex XIV's table is built directly, without its window, from 1 January to the last day
        // of the bimester: for b = 3, 1 June plus a month less a day is 30 June; for b = 6 it is
        // 31 December.
        TRREO_ANX14_REC_DES::GeraQuadro(
            xiv, {QDate(2012, 1, 1), QDate(2012, 2 * b, 1).addMonths(1).addDays(-1), 1, &amb.modulo->Conexao});
        for (const auto& [ordem, fonte] : {std::pair{34, 1}, std::pair{35, 6}}) {
            // Fatal, so that no value is read from another row when the source row is missing.
            ASSERT_TRUE(xiv.Locate("ORDEM", fonte));
            // In bimester 3 the summary must show 0 even if the table already holds sales.
            EXPECT_DOUBLE_EQ(linha(14, ordem, "ACUMULADA"), b == 6 ? xiv.FieldByName("ACUMULADA").AsFloat() : 0.0);
        }

        // Health: own spending with its unprocessed payables, and its share.
        Arquivo xvi(amb.dados("RREO_ANX16_462.XML"));
        const double proprio = xvi.v("ORDEM", 33, "ACUMULADA") + xvi.v("ORDEM", 33, "NPROCESSADO");
        EXPECT_NEAR(linha(15, 36, "ACUMULADA"), proprio, 0.00005);
        const double base = xvi.v("ORDEM", 1, "ACUMULADA");
        // The share is in percent of annex XVI's row 1, and 0 when that base is zero, which avoids
        // a division by zero.
        EXPECT_NEAR(linha(15, 36, "SALDO"), base == 0 ? 0 : proprio / base * 100, 0.0001);

        // The payables of the powers add up to annex IX's total I; what was
        // inscribed counts the earlier years' payables with the previous
        // year's, as the balance does.
        Arquivo ix(amb.dados("RREO_ANX09_462.XML"));
        // Processed payables are summary group 6 and unprocessed ones group 7; each row names the
        // annex IX columns that feed it.
        const struct {
            int grupo;
            const char *ant, *exer, *canc, *pago, *apagar;
        } lados[] = {{6, "RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RP_APAGAR"},
                     {7, "RPN_ANT", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_APAGAR"}};
        for (const auto& l : lados) {
            // In order: inscribed, cancelled, paid and balance, read from summary columns whose
            // names say something else for these groups.
            double soma[4] = {0, 0, 0, 0};
            resumo.cds->SetFilter(QString("NATU='U' AND GRUPO=%1").arg(l.grupo));
            // The filter stays on after the loop. Until it is replaced for the second side, the
            // summary is read only through this walk.
            resumo.cds->SetFiltered(true);
            int linhas = 0;
            for (resumo.cds->First(); !resumo.cds->Eof(); resumo.cds->Next(), ++linhas) {
                soma[0] += resumo.cds->FieldByName("PREV_INICIAL").AsFloat();
                soma[1] += resumo.cds->FieldByName("PREV_ATUAL").AsFloat();
                soma[2] += resumo.cds->FieldByName("PERIODO").AsFloat();
                soma[3] += resumo.cds->FieldByName("ACUMULADA").AsFloat();
            }
            // Guards against a filter that matches too little, where the sums would say nothing of
            // both powers.
            EXPECT_GE(linhas, 2) << "both powers";
            // Annex IX's key is ORDEM then GRUPO, the reverse of the order used for the summary.
            const QVariantList totalI{1, 0};
            // Inscribed joins two annex columns, so it is compared apart from the other three.
            EXPECT_NEAR(soma[0], ix.v("ORDEM;GRUPO", totalI, l.ant) + ix.v("ORDEM;GRUPO", totalI, l.exer), 0.005)
                << l.exer;
            const char* campos[] = {l.canc, l.pago, l.apagar};
            // The index starts at 1 because soma[0] is already checked; campos therefore runs one
            // behind.
            for (int i = 1; i < 4; ++i)
                EXPECT_NEAR(soma[i], ix.v("ORDEM;GRUPO", totalI, campos[i - 1]), 0.005) << campos[i - 1];
            // inscribed, less cancelled (negative), less paid, is the balance
            EXPECT_NEAR(soma[0] + soma[1] - soma[2], soma[3], 0.005) << l.grupo;
        }
    }
}
