// The cash-availability table of RGF annex V on a small year-end database
// (BaseCaixaRGF.h): every row against the figures worked out by hand, the
// entity choices, the split by power, the obligation parts that all count,
// the links without cash, and the obligation filter file with its checks.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "core/digitacao/GradeEdicao.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/GrupoRadio.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo05/UParamObrigacoes.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/AplicacaoTeste.h"
#include "tests/rgf/comum/BaseCaixaRGF.h"

using namespace Qt::StringLiterals;
using teste::caixa::BaseCaixa;

namespace {

// One expected row. The caixa and obrigacoes figures are compared after the key matches, and
// LIQUIDO has no field here because linhas checks it on each row it reads.
struct Esperado {
    // The four fields joined by blanks. In a consolidated table PODER adds nothing and the key
    // ends at the block, "001 000 B"; split by power it becomes "001 000 B E".
    const char* chave;  // VINGRUPO VINCODIGO VINCULADO PODER
    double caixa, obrigacoes;
};

// Reads the whole table into a map from key to cash and obligations, checking on the way what must
// hold for each row: a key that has not appeared yet, and LIQUIDO equal to CAIXA less OBRIGACOES.
QMap<QString, std::pair<double, double>> linhas(ClientDataSet& cds) {
    QMap<QString, std::pair<double, double>> m;
    // A filter left on the dataset would hide rows from the walk, and the count in confere would
    // then be wrong.
    cds.SetFiltered(false);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString k =
            QStringList{cds.FieldByName(u"VINGRUPO"_s).AsString(), cds.FieldByName(u"VINCODIGO"_s).AsString(),
                        cds.FieldByName(u"VINCULADO"_s).AsString(), cds.FieldByName(u"PODER"_s).AsString()}
                .join(u' ')
                .trimmed();
        // Checked before the insert, since QMap::insert replaces the value of an existing key and
        // a repeated row would otherwise vanish from the count.
        EXPECT_FALSE(m.contains(k)) << "one row per link, block and power: " << k.toStdString();
        m.insert(k, {cds.FieldByName(u"CAIXA"_s).AsFloat(), cds.FieldByName(u"OBRIGACOES"_s).AsFloat()});
        EXPECT_NEAR(cds.FieldByName(u"LIQUIDO"_s).AsFloat(),
                    cds.FieldByName(u"CAIXA"_s).AsFloat() - cds.FieldByName(u"OBRIGACOES"_s).AsFloat(), 0.001);
    }
    return m;
}

// Compares the table with the expected rows in both directions: the equal size rules out extra
// rows and the key lookup rules out absent ones. The order of the rows is not checked.
void confere(ClientDataSet& cds, const QList<Esperado>& esperado) {
    const auto m = linhas(cds);
    EXPECT_EQ(m.size(), esperado.size()) << QStringList(m.keys()).join(u" | "_s).toStdString();
    for (const Esperado& e : esperado) {
        const QString k = QString::fromUtf8(e.chave);
        // A fatal check, because operator[] on an absent key would insert a zero pair and the next
        // two lines would compare against that. It leaves confere but not the calling test, which
        // goes on.
        ASSERT_TRUE(m.contains(k)) << e.chave << " in " << QStringList(m.keys()).join(u" | "_s).toStdString();
        EXPECT_DOUBLE_EQ(m[k].first, e.caixa) << e.chave;
        EXPECT_DOUBLE_EQ(m[k].second, e.obrigacoes) << e.chave;
    }
}

void gera(ClientDataSet& cds, bool ms = false, const QString& excluida = {}) {
    TRGF462DispCaixa::GeraQuadro(cds, teste::caixa::entradaCaixa(ms, excluida));
}

// The filter file with the GORV chart holding `filtros` (TIPO, CONTA).
void gravaFiltro(const QString& ativo, const QList<std::pair<QString, QString>>& filtros) {
    // plano holds one row per chart, and detalhe is the nested "contas" table of the row plano
    // stands on. So each chart row is posted before its filters are appended, and saving plano
    // writes both levels.
    ClientDataSet plano, detalhe;
    plano.SetFieldDefs(obrigacoes::Campos());
    plano.CreateDataSet();
    detalhe.SetDataSetField(&plano, u"contas"_s);
    for (const QString& tipo : {u"SIAFI"_s, u"GORV"_s}) {
        plano.Append();
        plano.FieldByName(u"tipoplano"_s).SetAsString(tipo);
        // A value of ativo that names neither chart, such as "X", marks both with N and so gives a
        // file with no active chart.
        plano.FieldByName(u"Ativo"_s).SetAsString(tipo == ativo ? u"S"_s : u"N"_s);
        plano.Post();
        // filtros goes to the GORV chart whichever one is active; the SIAFI chart gets the single
        // filter 211% each time.
        const QList<std::pair<QString, QString>> lista =
            tipo == u"SIAFI"_s ? QList<std::pair<QString, QString>>{{u"FILTRA"_s, u"211%"_s}} : filtros;
        for (const auto& [t, c] : lista) {
            detalhe.Append();
            detalhe.FieldByName(u"TIPO"_s).SetAsString(t);
            detalhe.FieldByName(u"CONTA"_s).SetAsString(c);
            detalhe.Post();
        }
    }
    plano.SaveToFile(obrigacoes::CaminhoArquivo());
}

// gtest builds a new fixture for each test, so changes to the database do not pass from one to the
// next through it. The base is declared before the dataset, hence built first and destroyed last.
struct RgfAnexo5Quadro : ::testing::Test {
    BaseCaixa b;
    ClientDataSet cds{u"cdsAnexoV"_s};
};

}  // namespace

TEST_F(RgfAnexo5Quadro, ConsolidadoCadaLinhaDeVinculoComSeuCaixaESuasObrigacoes) {
    anexo::MedidorProgresso medidor;
    TRGF462DispCaixa::GeraQuadro(cds, teste::caixa::entradaCaixa(), medidor.progresso());
    // 001/000: cash of the executive and the chamber; the year's liquidated
    // and unpaid commitments (200, 200), the earlier "3211" one still to pay
    // (350) and the ledger on 323/324 (300, 100), not 3237 nor 211.
    confere(cds, {{"001 000 B", 8300, 1150},
                  {"002 010 A", 2500, 400},  // two equal amounts from two parts
                  {"004 030 A", 0, 700},     // a link of commitments only
                  {"005 050 A", 0, 80},      // a link of the ledger only
                  {"006 001 C", 49000, 460}});
    // The progress must end exactly at its maximum, neither short of it nor beyond.
    EXPECT_EQ(medidor.maximo(), 5);
    EXPECT_EQ(medidor.valor(), 5);
    // The gross cash is the whole cash book.
    double soma = 0;
    // 8300 + 2500 + 49000 = 59800, the links without cash adding zero. Compared with the cash book
    // itself, this shows that no movement is lost or counted under two links.
    for (cds.First(); !cds.Eof(); cds.Next()) soma += cds.FieldByName(u"CAIXA"_s).AsFloat();
    EXPECT_DOUBLE_EQ(soma,
                     db::valorUnico(b.modulo->Conexao, u"SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"_s).toDouble());
    EXPECT_EQ(cds.IndexFieldNames(), u"VINCODIGONOME"_s);
    EXPECT_TRUE(QFile::exists(obrigacoes::CaminhoArquivo())) << "the filter file is created with its defaults";
}

TEST_F(RgfAnexo5Quadro, EntidadesExcluidaEscolhidaEDivisaoPorPoder) {
    struct Caso {
        const char* nome;
        QString camara, excluida;
        bool ms;
        QList<Esperado> esperado;
    };
    // The cases fit together: 001/000 without the chamber (7500, 850) plus the chamber alone (800,
    // 300) gives the consolidated 8300 and 1150, and the split by power shows the same two pairs
    // as its E and L rows.
    const QList<Caso> casos = {
        {"executive without the chamber",
         {},
         u"2"_s,
         false,
         {{"001 000 B", 7500, 850},
          {"002 010 A", 2500, 400},
          {"004 030 A", 0, 700},
          {"005 050 A", 0, 80},
          {"006 001 C", 49000, 460}}},
        {"the chamber chosen", u"2"_s, {}, false, {{"001 000 B", 800, 300}}},
        {"split by power",
         {},
         {},
         true,
         {{"001 000 B E", 7500, 850},
          {"001 000 B L", 800, 300},
          {"002 010 A E", 2500, 400},
          {"004 030 A E", 0, 700},
          {"005 050 A E", 0, 80},
          {"006 001 C P", 49000, 460}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A global, so it is set anew before each build; the last case has it empty and leaves it
        // that way for the tests that follow.
        EntidadeCamara = c.camara;
        // The same dataset is built again for each case, so the row count in confere also shows
        // that nothing remains from the previous table.
        gera(cds, c.ms, c.excluida);
        confere(cds, c.esperado);
    }
}

TEST_F(RgfAnexo5Quadro, ArquivoDeFiltrosEscolheORazaoEAsContas) {
    struct Caso {
        const char* nome;
        QString ativo;
        QList<std::pair<QString, QString>> filtros;
        // A negative value means that the row must be absent, which is not the same as a row of
        // zero.
        double obrigacoes001, obrigacoes005;  // 001/000 and 005/050, consolidated
    };
    // The 750 in each sum is the commitments' part of 001/000, 200 + 200 + 350, which the filter
    // file does not touch. Only the ledger part added to it changes from case to case.
    const QList<Caso> casos = {
        // the audit court's ledger, 211: 444 + 55
        {"SIAFI", u"SIAFI"_s, {}, 750 + 499, -1},
        // no active chart: the suite's ledger with no account condition
        {"nenhum", u"X"_s, {}, 750 + 300 + 999 + 100 + 5000, 80},
        // exclusions only: every account but those
        {"só exclusões", u"GORV"_s, {{u"NÃO FILTRA"_s, u"2%"_s}, {u"NÃO FILTRA"_s, u"3237%"_s}}, 750 + 400, 80},
        // an inclusion and an exclusion inside it: 323101 only
        {"inclusão e exclusão", u"GORV"_s, {{u"FILTRA"_s, u"323%"_s}, {u"NÃO FILTRA"_s, u"3237%"_s}}, 750 + 300, 80},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gravaFiltro(c.ativo, c.filtros);
        gera(cds);
        const auto m = linhas(cds);
        EXPECT_DOUBLE_EQ(m.value(u"001 000 B"_s).second, c.obrigacoes001);
        // 005/050 has obligations from the suite's ledger alone, so when the SIAFI chart turns to
        // the other ledger the link loses its row. Where the row is expected, an absent one would
        // read as 0 through value() and fail against 80.
        if (c.obrigacoes005 < 0)
            EXPECT_FALSE(m.contains(u"005 050 A"_s));
        else
            EXPECT_DOUBLE_EQ(m.value(u"005 050 A"_s).second, c.obrigacoes005);
    }
}

// Needs no database, hence TEST without the fixture: the check looks at the text alone.
TEST(RgfAnexo5Padroes, DigitosPercentESublinhadoApenas) {
    struct Caso {
        const char* conta;
        bool valido;
    };
    // The whole text has to match: "3%;" fails on its last character although it starts as a good
    // pattern. "%" alone passes, while an empty text does not.
    for (const Caso& c : {Caso{"211%", true}, Caso{"3_1%", true}, Caso{"%", true}, Caso{"323", true}, Caso{"", false},
                          Caso{"21.1%", false}, Caso{"32 3%", false}, Caso{"abc", false}, Caso{"1' OR '1'='1", false},
                          Caso{"3%;", false}})
        EXPECT_EQ(obrigacoes::PadraoValido(QString::fromUtf8(c.conta)), c.valido) << c.conta;
}

TEST_F(RgfAnexo5Quadro, PadraoRecusadoNoArquivoParaAImpressaoNomeandoO) {
    // The bad pattern comes after a good one, so the check has to go past the first filter of the
    // chart.
    gravaFiltro(u"GORV"_s, {{u"FILTRA"_s, u"323%"_s}, {u"FILTRA"_s, u"32' OR 1=1 --"_s}});
    // FAIL returns from the test, so if nothing is thrown the second half is not run. An exception
    // of another type is not caught here and fails the test through gtest.
    try {
        gera(cds);
        FAIL() << "a refused pattern must stop the build";
    } catch (const obrigacoes::ErroFiltro& e) {
        EXPECT_TRUE(e.mensagem().contains(u"\"32' OR 1=1 --\""_s)) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u"ANX5_RGF_OBRIGACOES.XML"_s));
    }
    // A pattern of a chart that is not active is not read.
    gravaFiltro(u"SIAFI"_s, {{u"FILTRA"_s, u"abc"_s}});
    // gravaFiltro puts "abc" in the GORV chart while SIAFI is the active one, so the refused text
    // is in the file but not in the chart being used.
    EXPECT_NO_THROW(gera(cds));
}

// A kind of filter mistyped in the file would drop its pattern and change
// the obligations: the build stops naming it instead.
TEST_F(RgfAnexo5Quadro, TipoDeFiltroDesconhecidoNoArquivoParaAImpressao) {
    // Near misses of the two accepted kinds: another case, the tilde left out, a trailing blank,
    // and no kind at all. The comparison is exact, with no trimming or folding.
    for (const QString& tipo : {u"QUALQUER"_s, u"filtra"_s, u"NAO FILTRA"_s, u"FILTRA "_s, QString()}) {
        SCOPED_TRACE(tipo.toStdString());
        // The account of the second row is a valid pattern, so the kind is the one thing that can
        // be refused.
        gravaFiltro(u"GORV"_s, {{u"FILTRA"_s, u"323%"_s}, {tipo, u"3237%"_s}});
        try {
            gera(cds);
            FAIL() << "an unknown kind must stop the build";
        } catch (const obrigacoes::ErroFiltro& e) {
            // The message must quote the kind and its account, name the file and list the accepted
            // kinds. For the empty kind the first part is just a pair of quotes.
            for (const QString& parte : {u"\""_s + tipo + u"\""_s, u"\"3237%\""_s, u"ANX5_RGF_OBRIGACOES.XML"_s,
                                         u"\"FILTRA\" ou \"NÃO FILTRA\""_s})
                EXPECT_TRUE(e.mensagem().contains(parte)) << e.mensagem().toStdString();
        }
    }
    // The two kinds are accepted as they are written.
    for (const QString& tipo : obrigacoes::Tipos()) EXPECT_TRUE(obrigacoes::TipoValido(tipo)) << tipo.toStdString();
    EXPECT_EQ(obrigacoes::Tipos(), (QStringList{u"FILTRA"_s, u"NÃO FILTRA"_s}));
    // The kind is checked first; the pattern's message names the wildcards as typed.
    EXPECT_TRUE(obrigacoes::MotivoRecusa(u"FILTRA"_s, u"3237%"_s).isEmpty());
    // Both values are wrong here, so the message returned tells which check ran first.
    EXPECT_TRUE(obrigacoes::MotivoRecusa(u"X"_s, u"3.2"_s).startsWith(u"Tipo de filtro \"X\""_s));
    EXPECT_EQ(obrigacoes::MotivoRecusa(u"NÃO FILTRA"_s, u"3.2"_s),
              u"Conta \"3.2\" inválida: use apenas dígitos, \"%\" e \"_\"."_s);
}

TEST_F(RgfAnexo5Quadro, ArquivoPadraoPorEstado) {
    struct Caso {
        const char* estado;
        const char* ativo;
        QStringList contas;
    };
    for (const Caso& c : {Caso{"RO", "SIAFI", {u"FILTRA 211%"_s}},
                          Caso{"MS", "GORV", {u"FILTRA 323%"_s, u"FILTRA 324%"_s, u"NÃO FILTRA 3237%"_s}}}) {
        SCOPED_TRACE(c.estado);
        // Carrega writes the defaults when there is no file, so the one left by the previous state
        // has to go first.
        QFile::remove(obrigacoes::CaminhoArquivo());
        ClientDataSet plano, detalhe;
        obrigacoes::Carrega(plano, detalhe, QString::fromLatin1(c.estado));
        // Read back from disk into other datasets, so the checks below concern the file written
        // and not what Carrega left in memory.
        ClientDataSet lido, det;
        lido.LoadFromFile(obrigacoes::CaminhoArquivo());
        det.SetDataSetField(&lido, u"contas"_s);
        QStringList ativos;
        for (lido.First(); !lido.Eof(); lido.Next())
            ativos << lido.FieldByName(u"tipoplano"_s).AsString() + u"="_s + lido.FieldByName(u"Ativo"_s).AsString();
        // The mark of the inactive chart is compared as stored: F for GORV in the RO file, N for
        // SIAFI in the MS one.
        const QStringList esperados = QString::fromLatin1(c.ativo) == u"SIAFI"_s
                                          ? QStringList{u"SIAFI=S"_s, u"GORV=F"_s}
                                          : QStringList{u"SIAFI=N"_s, u"GORV=S"_s};
        EXPECT_EQ(ativos, esperados);
        // The walk above left lido at its end, so LeFiltro has to find the active chart by itself.
        const obrigacoes::Filtro f = obrigacoes::LeFiltro(lido, det);
        EXPECT_EQ(f.tipoplano, QString::fromLatin1(c.ativo));
        QStringList contas;
        for (const QString& x : f.incluir) contas << u"FILTRA "_s + x;
        for (const QString& x : f.excluir) contas << u"NÃO FILTRA "_s + x;
        EXPECT_EQ(contas, c.contas);
    }
}

TEST_F(RgfAnexo5Quadro, JanelaDeParametrosTrocaOPlanoERecusaContaInvalida) {
    // Qt needs a QApplication before the first widget is built.
    teste::garanteAplicacao<QApplication>();
    QFile::remove(obrigacoes::CaminhoArquivo());
    {
        TFrmParamObrigacoes w;
        w.show();
        EXPECT_TRUE(w.RadioGroup1->isVisible()) << "a state that is not SIAFI may switch charts";
        EXPECT_EQ(w.RadioGroup1->ItemIndex(), 0);
        // The three default filters of the GORV chart: 323%, 324% and the exclusion 3237%.
        EXPECT_EQ(w.CdsDetalhe.RecordCount(), 3);
        // A typed pattern that fails the check is refused.
        w.CdsDetalhe.Append();
        w.CdsDetalhe.FieldByName(u"TIPO"_s).SetAsString(u"FILTRA"_s);
        w.CdsDetalhe.FieldByName(u"CONTA"_s).SetAsString(u"3.2.1"_s);
        // The refused row stays in edit after the exception, which lets the next lines correct its
        // account and post it again.
        EXPECT_THROW(w.CdsDetalhe.Post(), DataSetError);
        w.CdsDetalhe.FieldByName(u"CONTA"_s).SetAsString(u"3211%"_s);
        w.CdsDetalhe.Post();
        // To the SIAFI chart and back: each keeps its own filters.
        w.RadioGroup1->setItemIndex(1);
        // The handler is called directly after the index is set, so the test does not depend on
        // the setter firing it.
        w.RadioGroup1Click();
        EXPECT_EQ(w.CdsDetalhe.RecordCount(), 1);
        w.RadioGroup1->setItemIndex(0);
        w.RadioGroup1Click();
        EXPECT_EQ(w.CdsDetalhe.RecordCount(), 4);
        // A row left refused is dropped on close, after its message.
        w.CdsDetalhe.Append();
        w.CdsDetalhe.FieldByName(u"TIPO"_s).SetAsString(u"FILTRA"_s);
        w.CdsDetalhe.FieldByName(u"CONTA"_s).SetAsString(u"x"_s);
        // Stands in for the message boxes and records their texts; it has to exist before close,
        // which would otherwise wait for a user.
        ui::ScriptedResponder r;
        w.close();
        EXPECT_EQ(r.textos().size(), 1);
    }
    ClientDataSet plano, detalhe;
    // The file exists by now, so this reads what the window saved: the added 3211% is there, and
    // the refused "x" is not.
    obrigacoes::Carrega(plano, detalhe, u"MS"_s);
    const obrigacoes::Filtro f = obrigacoes::LeFiltro(plano, detalhe);
    EXPECT_EQ(f.tipoplano, u"GORV"_s);
    EXPECT_EQ(f.incluir, (QStringList{u"323%"_s, u"324%"_s, u"3211%"_s}));

    // A damaged file: the load error as a message, no data open.
    QFile arq(obrigacoes::CaminhoArquivo());
    // WriteOnly truncates, so the broken text replaces the whole saved file.
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write("<DATAPACKET><quebrado");
    arq.close();
    TFrmParamObrigacoes w2;
    // Created before show, because the load error is reported while the window opens.
    ui::ScriptedResponder r2;
    w2.show();
    EXPECT_EQ(r2.textos().size(), 1);
    EXPECT_FALSE(w2.CdsPlanoC.Active());
    ClientDataSet cdsT;
    EXPECT_ANY_THROW(gera(cdsT)) << "the builder stops on the damaged file too";
}

TEST_F(RgfAnexo5Quadro, JanelaDeParametrosEscolheOTipoNaListaEExcluiFiltro) {
    teste::garanteAplicacao<QApplication>();
    QFile::remove(obrigacoes::CaminhoArquivo());
    // sendEvent delivers the key before it returns, so the event may live on the stack;
    // processEvents then runs whatever the key left queued.
    auto tecla = [](QWidget* w, int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
        QKeyEvent e(QEvent::KeyPress, codigo, mod, texto);
        QCoreApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    };
    {
        TFrmParamObrigacoes w;
        w.show();
        GradeEdicao* grade = w.DBGrid1;
        ModeloEdicao* m = grade->modelo();
        const int tipo = m->coluna(u"TIPO"_s);
        // Fatal, because the index is used below to reach into the column list.
        ASSERT_GE(tipo, 0);
        EXPECT_EQ(m->colunas()[tipo].escolhas, obrigacoes::Tipos());
        ASSERT_EQ(m->rowCount(), 3);  // FILTRA 323%, FILTRA 324%, NÃO FILTRA 3237%

        ui::ScriptedResponder r;
        // "324%" becomes an exclusion: its initial typed on the cell.
        grade->setFocus();
        grade->setCurrentIndex(m->index(1, tipo));
        // Only "NÃO FILTRA" begins with N, so one letter is enough to choose it.
        tecla(grade, Qt::Key_N, Qt::NoModifier, u"n"_s);
        grade->setCurrentIndex(m->index(0, tipo));  // leaves the row: posted
        EXPECT_EQ(m->ValorNaLinha(1, u"TIPO"_s).toString(), u"NÃO FILTRA"_s);
        // Browse shows that the change was really posted and is not still pending in the row.
        EXPECT_EQ(w.CdsDetalhe.GetState(), ClientDataSet::State::Browse);

        // A kind outside the list is refused when the row is posted.
        w.CdsDetalhe.Append();
        w.CdsDetalhe.FieldByName(u"TIPO"_s).SetAsString(u"FILTRAR"_s);
        w.CdsDetalhe.FieldByName(u"CONTA"_s).SetAsString(u"3211%"_s);
        try {
            w.CdsDetalhe.Post();
            FAIL() << "an unknown kind must be refused";
        } catch (const DataSetError& e) {
            EXPECT_EQ(
                e.mensagem(),
                u"Tipo de filtro \"FILTRAR\" inválido para a conta \"3211%\": escolha \"FILTRA\" ou \"NÃO FILTRA\"."_s);
        }
        // The refused row is still being inserted; it is cancelled so that the count of 3 below
        // concerns the saved filters alone.
        w.CdsDetalhe.Cancel();

        // "323%" deleted: kept when the question is cancelled, gone when confirmed.
        grade->setCurrentIndex(m->index(0, tipo));
        // The answer is queued before the key is sent, since the question is asked and answered
        // inside that call.
        r.responde(ui::Botao::Cancelar);
        tecla(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(w.CdsDetalhe.RecordCount(), 3);
        r.responde(ui::Botao::Ok);
        tecla(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(w.CdsDetalhe.RecordCount(), 2);
        EXPECT_EQ(r.textos(), (QStringList{u"Excluir registro?"_s, u"Excluir registro?"_s}));
        w.close();
    }
    ClientDataSet plano, detalhe;
    obrigacoes::Carrega(plano, detalhe, u"MS"_s);
    const obrigacoes::Filtro f = obrigacoes::LeFiltro(plano, detalhe);
    EXPECT_EQ(f.tipoplano, u"GORV"_s);
    EXPECT_TRUE(f.incluir.isEmpty()) << f.incluir.join(u" "_s).toStdString();
    // 324% changed kind but kept its place, so it comes before 3237%; with 323% deleted, no
    // inclusion remains.
    EXPECT_EQ(f.excluir, (QStringList{u"324%"_s, u"3237%"_s}));
    // The other chart is untouched.
    plano.SetFilter(u"TIPOPLANO = 'SIAFI' "_s);
    // The detail count follows the chart row plano stands on, so plano is moved to the SIAFI row
    // before counting.
    plano.First();
    EXPECT_EQ(detalhe.RecordCount(), 1);
}
