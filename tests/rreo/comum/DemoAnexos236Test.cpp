// Annexes II, III and VI on the demo installation: every total and formula
// row equals the sum of its rows in every column and every bimester, and
// every row that the demo municipality can fill is filled.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/rreo/anexo02/InstrucaoAnexo2.h"

using namespace Qt::StringLiterals;

namespace {

struct Periodo {
    // The number as text: it labels the failure traces, marks the last bimester when compared with
    // "6", and is turned into an int for annex VI.
    const char* bim;
    QDate inicio;
    QDate fim;
};
// Both ends belong to the period, so the first one closes on 29 February, 2012 being a leap year.
const Periodo kBimestres[] = {
    {"1", QDate(2012, 1, 1), QDate(2012, 2, 29)},  {"2", QDate(2012, 3, 1), QDate(2012, 4, 30)},
    {"3", QDate(2012, 5, 1), QDate(2012, 6, 30)},  {"4", QDate(2012, 7, 1), QDate(2012, 8, 31)},
    {"5", QDate(2012, 9, 1), QDate(2012, 10, 31)}, {"6", QDate(2012, 11, 1), QDate(2012, 12, 31)}};

// Rows of a table by key, as values per column.
using Linhas = std::map<int, std::map<QString, double>>;

// One entry per key: if two rows shared a key, the later one would overwrite the earlier, so this
// suits only tables whose key is unique. Callers read the result with operator[], where an absent
// row counts as zero.
Linhas le(ClientDataSet& cds, const QString& chave, const QStringList& colunas) {
    Linhas r;
    for (cds.First(); !cds.Eof(); cds.Next())
        for (const QString& c : colunas) r[cds.FieldByName(chave).AsInteger()][c] = cds.FieldByName(c).AsFloat();
    return r;
}

// ---- annex II ----------------------------------------------------------------

const QStringList kDinheiro2 = {"DOT_INICIAL", "CRED_ADD",  "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM",
                                "DLIQ_PER",    "DLIQ_ACUM", "SALDO",     "SALDOEMP", "RP_NAO_PROCESSADO"};

void Anexo2SomaEmTodosOsBimestres(Tdm& modulo) {
    modulo.sqlClasse.setConexao(modulo.Conexao);
    ClientDataSet cds;
    for (const Periodo& p : kBimestres) {
        SCOPED_TRACE(p.bim);
        // One dataset serves the six bimesters, so the rows of the previous one must go before the
        // next fill or they would be added into the sums below.
        if (cds.Active()) cds.EmptyDataSet();
        TRREO_ANX2_DESPESA::GeraQuadro(cds, {p.inicio, p.fim, 1, false, &modulo.Conexao});
        teste236::confereComSeteBlocos(cds, modulo.Conexao, p.inicio, p.fim);

        // Per block: the total, the function rows and their subfunctions.
        std::map<int, std::map<QString, double>> total, funcoes;
        // Keyed by block and function together, because the same function code may appear in both
        // block 1 and block 3.
        std::map<std::pair<int, QString>, std::map<QString, double>> funcao, subfuncoes;
        std::set<int> grupos;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int g = cds.FieldByName("GRUPO").AsInteger();
            const QString f = cds.FieldByName("FUNCAO").AsString();
            // Only the three leading spaces of the name tell a subfunction from its function. With
            // a function of 100 split into 60 and 40, losing the indentation would make the
            // block's functions add up to 200 against a total of 100.
            const bool sub = cds.FieldByName("NOME").AsString().startsWith("   ");
            grupos.insert(g);
            for (const QString& c : kDinheiro2) {
                const double v = cds.FieldByName(c).AsFloat();
                // Blocks 0, 2 and 4 hold totals; 1 and 3 hold the detail behind 0 and 2. Adding
                // instead of assigning makes a repeated total row show up as a doubled amount.
                if (g == 0 || g == 2 || g == 4)
                    total[g][c] += v;
                else if (sub)
                    subfuncoes[{g, f}][c] += v;
                else {
                    // The same amount goes to two places: the block's sum, compared with its total
                    // row, and the function's own sum, compared with its subfunctions.
                    funcoes[g][c] += v;
                    funcao[{g, f}][c] += v;
                }
            }
        }
        // Checked first because the maps give zero for an absent key: without blocks 2 and 3, for
        // instance, the comparison between them would hold as 0 = 0.
        EXPECT_EQ(grupos, (std::set<int>{0, 1, 2, 3, 4}));
        for (const QString& c : kDinheiro2) {
            SCOPED_TRACE(c.toStdString());
            EXPECT_NEAR(total[0][c], funcoes[1][c], 0.005);
            EXPECT_NEAR(total[2][c], funcoes[3][c], 0.005);
            EXPECT_NEAR(total[4][c], total[0][c] + total[2][c], 0.005);
            // A function row with an amount but no subfunctions fails here, since the lookup in
            // subfuncoes then gives zero.
            for (const auto& [chave, valores] : funcao)
                EXPECT_NEAR(valores.at(c), subfuncoes[chave][c], 0.005) << chave.second.toStdString();
        }
        // Every money column of the grand total is filled (the unprocessed
        // payables only at the year's end).
        for (const QString& c : kDinheiro2)
            if (c != "RP_NAO_PROCESSADO" || QLatin1String(p.bim) == QLatin1String("6"))
                EXPECT_NE(total[4][c], 0) << c.toStdString();
    }
}

// The budget-balance annex's expense total with refinancing (XII) is the
// function annex's grand total (III), column by column.
void Anexo1IgualAnexo2(Tdm& modulo) {
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    // DLIQ_ACUM is left out on purpose: the two annexes place the payables differently in the last
    // bimester, so it is compared further down together with them.
    const QStringList colunas = {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER"};
    for (const Periodo& p : kBimestres) {
        SCOPED_TRACE(p.bim);
        ClientDataSet anexo1;
        TRREO_ANX1_DESPESA::GeraQuadro(anexo1, {p.inicio, p.fim, 1, {}, false, false, nullptr, &modulo.Conexao});
        ClientDataSet anexo2;
        TRREO_ANX2_DESPESA::GeraQuadro(anexo2, {p.inicio, p.fim, 1, false, &modulo.Conexao});
        // Locate also leaves the cursor on the total row, which every FieldByName below reads. A
        // failed ASSERT leaves this function, skipping the remaining bimesters, but not the test
        // that called it.
        ASSERT_TRUE(anexo1.Locate("ORDEM", 80));
        ASSERT_TRUE(anexo2.Locate("GRUPO", 4));
        for (const QString& c : colunas)
            EXPECT_NEAR(anexo1.FieldByName(c).AsFloat(), anexo2.FieldByName(c).AsFloat(), 0.005) << c.toStdString();
        // In the last bimester the budget balance's total carries the
        // unprocessed payables inside its liquidated column.
        auto executado = [](ClientDataSet& d) {
            // Adding both columns cancels the difference in placement: 90 liquidated and 10
            // payable in annex II match 100 liquidated and 0 payable in annex I.
            return d.FieldByName("DLIQ_ACUM").AsFloat() + d.FieldByName("RP_NAO_PROCESSADO").AsFloat();
        };
        EXPECT_NEAR(executado(anexo1), executado(anexo2), 0.005);
        // Keeps two empty totals from passing as equal.
        EXPECT_GT(executado(anexo2), 0);
    }
}

// ---- annex III ---------------------------------------------------------------

QStringList colunas3() {
    QStringList c;
    for (int m = 1; m <= 12; ++m) c << u"VALOR%1"_s.arg(m);
    return c << "PREV_ATUAL";
}

void Anexo3SomaNosDoisAnos(Tdm& modulo) {
    const QStringList colunas = colunas3();
    // The class-level query object has to follow the connection of the year being built, so it is
    // switched on each pass.
    for (db::Conexao* conexao : {&modulo.ConexaoAnt, &modulo.Conexao}) {
        const bool atual = conexao == &modulo.Conexao;
        SCOPED_TRACE(atual ? "2012" : "2011");
        modulo.sqlClasse.setConexao(*conexao);
        ClientDataSet cds;
        TRREO_ANX3_RCL::GeraQuadro(cds, {atual ? "2012" : "2011", conexao});
        Linhas l = le(cds, "SEQ", colunas);
        auto soma = [&](std::initializer_list<int> termos, const QString& c) {
            double s = 0;
            for (int t : termos) s += l[t][c];
            return s;
        };
        for (const QString& c : colunas) {
            SCOPED_TRACE(c.toStdString());
            // Rows 2 and 13 are subtotals, so row 1 takes them and not the rows beneath them,
            // which would count twice. Row 30 is row 1 less row 23.
            EXPECT_NEAR(l[2][c], soma({3, 4, 5, 6, 7}, c), 1e-6);
            EXPECT_NEAR(l[13][c], soma({14, 15, 16, 17, 18, 19, 20, 21}, c), 1e-6);
            EXPECT_NEAR(l[1][c], soma({2, 8, 9, 10, 11, 12, 13, 22}, c), 1e-6);
            EXPECT_NEAR(l[23][c], soma({25, 27, 28}, c), 1e-6);
            EXPECT_NEAR(l[30][c], l[1][c] - l[23][c], 1e-6);
        }
        // Every line of the statement holds an amount in the year.
        for (const auto& [seq, valores] : l) {
            // The formulas above insert any term they do not find, with zeros in every column, so
            // a missing row fails here instead of going unnoticed.
            double ano = 0;
            // Absolute values, so that months of opposite sign do not cancel: +100 and -100 count
            // as 200.
            for (int m = 1; m <= 12; ++m) ano += std::abs(valores.at(u"VALOR%1"_s.arg(m)));
            EXPECT_GT(ano, 0) << "SEQ " << seq;
            EXPECT_NE(valores.at("PREV_ATUAL"), 0) << "SEQ " << seq;
        }
    }
    // The loop already ends on the current year; this keeps it so for the next annex even if the
    // order of the connections changes.
    modulo.sqlClasse.setConexao(modulo.Conexao);
}

// ---- annex VI ----------------------------------------------------------------

const QStringList kColunas6 = {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"};

void Anexo6SomaEmTodosOsBimestres(Tdm& modulo) {
    modulo.sqlClasse.setConexao(modulo.Conexao);
    // A global, also handed to the annex below; the test empties it at the end.
    UsaAudesp = "N";
    // Adds up over bimesters, divisors and columns, so a row needs an amount in just one of them.
    std::map<int, double> preenchidas;
    for (const Periodo& p : kBimestres) {
        // In thousands the formulas must still hold to 1e-6, which rows rounded one by one would
        // not ensure: 0.004 + 0.004 gives 0.00 from rounded terms but 0.01 from the rounded sum.
        for (int divisor : {1, 1000}) {
            SCOPED_TRACE(u"%1 / %2"_s.arg(p.bim).arg(divisor).toStdString());
            ClientDataSet cds;
            // Designated initializers must keep the order in which the struct declares its fields.
            TRREO_ANX6::GeraQuadro(cds, {.DataInicial = p.inicio,
                                         .DataFinal = p.fim,
                                         .Divisor = divisor,
                                         .MEXER = "2012",
                                         .BIM = QByteArray(p.bim).toInt(),
                                         .UNID = divisor,
                                         .UsaAudesp = UsaAudesp,
                                         .EST = modulo.EstadoCliente(),
                                         .Conexao = &modulo.Conexao});
            Linhas l = le(cds, "SEQ", kColunas6);
            for (const QString& c : kColunas6) {
                SCOPED_TRACE(c.toStdString());
                // Row 2 never goes below zero: 100 + 20 - 150 gives 0, not -30, and row 6 then
                // equals row 1.
                EXPECT_NEAR(l[2][c], std::max(0.0, l[3][c] + l[4][c] - l[5][c]), 1e-6);
                EXPECT_NEAR(l[6][c], l[1][c] - l[2][c], 1e-6);
                EXPECT_NEAR(l[9][c], l[6][c] + l[7][c] - l[8][c], 1e-6);
                EXPECT_NEAR(l[20][c], l[21][c] + l[22][c], 1e-6);
                // Unlike row 2, this one has no floor and may be negative, in which case row 28
                // exceeds row 20.
                EXPECT_NEAR(l[23][c], l[24][c] + l[25][c] + l[26][c] - l[27][c], 1e-6);
                EXPECT_NEAR(l[28][c], l[20][c] - l[23][c], 1e-6);
                EXPECT_NEAR(l[30][c], l[28][c] - l[29][c], 1e-6);
            }
            // Row 10 holds changes in row 9, not balances, so its columns mean something else:
            // with row 9 at 100, 120 and 150, it shows 30 under BIM_ANT (against the previous
            // bimester) and 50 under BIM_ATUAL (against the previous year).
            EXPECT_NEAR(l[10]["BIM_ANT"], l[9]["BIM_ATUAL"] - l[9]["BIM_ANT"], 1e-6);
            EXPECT_NEAR(l[10]["BIM_ATUAL"], l[9]["BIM_ATUAL"] - l[9]["EXER_ANT"], 1e-6);
            for (const auto& [seq, valores] : l)
                for (const auto& [c, v] : valores) preenchidas[seq] += std::abs(v);
        }
    }
    // Every row but the pension investments (a title without accounts) is
    // filled in some bimester.
    for (const auto& [seq, total] : preenchidas)
        if (seq != 25) EXPECT_GT(total, 0) << "SEQ " << seq;
}

}  // namespace

// The installation is built once (it takes some seconds) and checked annex
// by annex.
TEST(DemoAnexos236, TotalsAndFormulaRowsAddUpAndEveryRowIsFilled) {
    // Declared outside the inner block so that the folder is removed only after the module using
    // it is destroyed.
    QTemporaryDir raiz;
    demo::OpcoesDemo o;
    o.destino = raiz.filePath("demo");
    const QString erro = demo::criaInstalacaoDemo(o);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Set before the module is created and removed only after the block has destroyed it.
    qputenv("LC101_EXE_DIR", o.destino.toLocal8Bit());
    {
        // Declared before the module, so it outlives it.
        ui::ScriptedResponder respostas;
        Tdm modulo;
        modulo.Conexao.abre();
        // Annex III builds its 2011 statement on this connection.
        modulo.ConexaoAnt.abre();
        {
            SCOPED_TRACE("annex II");
            Anexo2SomaEmTodosOsBimestres(modulo);
        }
        {
            SCOPED_TRACE("annex I and annex II");
            Anexo1IgualAnexo2(modulo);
        }
        {
            SCOPED_TRACE("annex III");
            Anexo3SomaNosDoisAnos(modulo);
        }
        {
            SCOPED_TRACE("annex VI");
            Anexo6SomaEmTodosOsBimestres(modulo);
        }
        UsaAudesp.clear();
    }
    qunsetenv("LC101_EXE_DIR");
}
