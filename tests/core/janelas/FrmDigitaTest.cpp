// The prior-year figures entry: annex, entity and year choices, typing in the
// grid, the files written and the two formula passes.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/janelas/FrmDigita.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;

namespace {

// Positions in the annex list that a town hall sees. A chamber's list has a single entry, so of
// these values just 0 is a valid index there.
enum ItemAnexo { kPessoal = 0, kRCL = 1, kPrevidencia = 2, kResultadoPrimario = 3 };

// Each test drives the real window by setting a combo index and calling its handler. It then
// checks the grid model for what is shown and reloads the XML from disk for what was saved. The
// order is abre, escolheAnexo, an entity where the annex needs one, then escolheAno, which loads
// the grid that digita and linha work on.
class FrmDigitaTest : public ::testing::Test {
protected:
    void SetUp() override {
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        // File names are appended to this folder with no separator in between, so the path has to
        // end with one.
        pasta = BuscaCaminho("D");
    }
    void TearDown() override {
        // The pointer is already null when a test closed the window itself and flushed its
        // deletion.
        if (janela) janela->close();
        // No event loop runs here, so a deletion requested by close() stays queued until it is
        // flushed by hand. Without this the window would outlive the test and still be there when
        // the data module goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A global that outlives the fixture. Left set, it would make the next test's window open
        // as a chamber's.
        EntidadeCamara.clear();
    }
    // The fixture just observes the window, which frees itself after closing. Calling this again
    // overwrites the pointer, so a previous window must be closed first or TearDown will not reach
    // it.
    TFrmDigita* abre() {
        janela = new TFrmDigita;
        janela->show();
        return janela;
    }
    void escolheAnexo(int item) {
        janela->cmbAnexos->setCurrentIndex(item);
        janela->cmbAnexosChange();
        // Harmless when the entity list is not dropped down, so the same helper serves annexes
        // that offer no entity choice.
        janela->cmbEntidade->hidePopup();
    }
    // Picks the first year offered; the list must already be filled by the annex choice. The
    // handler is called directly, so choosing the same year again works too: setting an unchanged
    // index would signal nothing. Tests use that to load the file again after "Ok".
    void escolheAno() {
        janela->cmbAno->setCurrentIndex(0);
        janela->cmbAnoChange();
    }
    GradeEdicao* grade() { return janela->DBGrid; }
    // Grid row of a SEQ (as shown), -1 when not shown.
    int linha(const QString& seq) {
        // Compares the displayed text, not the number, so a decimal row has to be asked for as
        // "16,1", with the comma the grid shows.
        auto* m = grade()->modelo();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, m->coluna("SEQ")), Qt::DisplayRole).toString() == seq) return r;
        return -1;
    }
    void digita(const QString& seq, const QString& campo, const QString& texto) {
        // The row is looked up on every call, since loading the file again or hiding rows can
        // change its position.
        const int r = linha(seq);
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // with the cell untyped.
        ASSERT_GE(r, 0) << "row " << seq.toStdString() << " not shown";
        teste::digita(grade(), r, campo, texto);
    }
    // A value of the file on disk: nullopt when null.
    std::optional<double> valor(const QString& arquivo, double seq, const QString& campo) {
        // A separate data set read from disk, so figures that the window holds but has not saved
        // do not show up here.
        ClientDataSet cds;
        cds.LoadFromFile(pasta + arquivo);
        // Rows are compared as floating point with a small tolerance because SEQ can be
        // fractional, as 16.1 is in annex VII.
        for (cds.First(); !cds.Eof(); cds.Next())
            if (qAbs(cds.FieldByName("SEQ").AsFloat() - seq) < 1e-9) {
                const Field f = cds.FieldByName(campo);
                return f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat());
            }
        // Nullopt also means an empty cell, so a missing row is reported as a failure; otherwise a
        // test expecting an empty value would pass without the row.
        ADD_FAILURE() << "no row " << seq << " in " << arquivo.toStdString();
        return std::nullopt;
    }
    QString titulo(const QString& campo) {
        auto* m = grade()->modelo();
        return m->headerData(m->coluna(campo), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Looks at the first row as a sample of the column, so a file with at least one visible row
    // must be loaded.
    bool editavel(const QString& campo) {
        auto* m = grade()->modelo();
        return m->flags(m->index(0, m->coluna(campo))) & Qt::ItemIsEditable;
    }
    bool oculta(const QString& campo) { return grade()->isColumnHidden(grade()->modelo()->coluna(campo)); }

    // Declared before the data module so that it is destroyed after it: the connection goes away
    // while its database environment still exists.
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    QString pasta;
    // Becomes null by itself when the window is deleted, which is how the tests tell a window that
    // closed from one that stayed open.
    QPointer<TFrmDigita> janela;
};

const QString kRCLDados = u"ANX3_RCL_RJ36_Dados.XML"_s;
const QString kRP = u"ANX7_RP_P441.XML"_s;

}  // namespace

// Opening alone must fill the choices and create the annex files, before any annex is picked.
// Closing must delete the window and reset the global pointer to it.
TEST_F(FrmDigitaTest, AnexosOferecidosEArquivosCriadosAoAbrir) {
    ASSERT_TRUE(janelas::registrada("FrmDigita"));
    ui::ScriptedResponder r;
    abre();
    EXPECT_EQ(FrmDigita, janela.data());
    QStringList itens;
    for (int i = 0; i < janela->cmbAnexos->count(); ++i) itens << janela->cmbAnexos->itemText(i);
    EXPECT_EQ(itens,
              QStringList({"I   - Despesa com Pessoal  (P.249)", "III - Receita corrente Líquida  (P.249)",
                           "V   - Receita e Despesa Previdenciárias (P.249)", "VII - Resultado Primário  (P.249)"}));
    EXPECT_EQ(janela->cmbEntidade->count(), 1);
    EXPECT_EQ(janela->cmbEntidade->itemText(0), "1  -  Prefeitura Municipal de São José");
    for (const char* f : {"ANX3_RCL_RJ36_CONF.XML", "ANX7_RP_P441.XML", "ANX1_DP_TW82_Dados.XML", "ANX5_PREV_P441.XML"})
        EXPECT_TRUE(QFileInfo::exists(pasta + f)) << f;
    EXPECT_FALSE(janela->paginas->isVisibleTo(janela));
    EXPECT_TRUE(r.caixas().isEmpty());
    janela->close();
    // The deletion has to be flushed before the two checks below; until then both pointers would
    // still refer to the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull()) << "the window frees itself";
    EXPECT_EQ(FrmDigita, nullptr);
}

// The chosen chamber entity wins over the kind stored in the database, and the client's name
// counts when that kind is null. With "3" chosen, TIPO = 1 still gives a chamber; with nothing
// chosen, TIPO = 2 is enough.
TEST_F(FrmDigitaTest, CamaraVeSoODespesaComPessoal) {
    struct Caso {
        const char* nome;
        const char* camaraEscolhida;
        const char* sql;
        bool camara;
    };
    const Caso casos[] = {
        {"prefeitura", "", "UPDATE TABEMPRESA SET TIPO = 1", false},
        {"camara escolhida", "3", "UPDATE TABEMPRESA SET TIPO = 1", true},
        {"tipo 2", "", "UPDATE TABEMPRESA SET TIPO = 2", true},
        {"sem tipo, nome do cliente com C", "", "UPDATE TABEMPRESA SET TIPO = NULL", false},
    };
    // The order matters: the last case leaves TIPO null and no entity chosen, so the check after
    // the loop depends on the client's name alone.
    for (const Caso& c : casos) {
        db::executaSql(modulo->Conexao, c.sql);
        EntidadeCamara = c.camaraEscolhida;
        EXPECT_EQ(TFrmDigita::EhCamara(), c.camara) << c.nome;
    }
    // CLNT1 stands in when the entity has no kind: "câmara..." counts.
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET CLNT1 = 'camara municipal'");
    EXPECT_TRUE(TFrmDigita::EhCamara());

    // A chamber's one item; its file is named after the chosen entity.
    db::executaSql(modulo->Conexao, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'Câmara Municipal', 2)");
    ui::ScriptedResponder r;
    abre();
    ASSERT_EQ(janela->cmbAnexos->count(), 1);
    EXPECT_EQ(janela->cmbAnexos->itemText(0), " I    -   Despesa com Pessoal  (TW82)");
    escolheAnexo(0);
    EXPECT_TRUE(janela->cmbEntidade->isVisibleTo(janela));
    // Index 1 is the entity inserted above with code 3. The file name must carry the code and not
    // the list position, hence Dados3 below.
    janela->cmbEntidade->setCurrentIndex(1);
    janela->cmbAno->hidePopup();
    escolheAno();
    EXPECT_TRUE(QFileInfo::exists(pasta + "ANX1_DP_P632_Dados3.XML"));
    EXPECT_FALSE(QFileInfo::exists(pasta + "ANX1_DP_P632_Dados1.XML"));
    EXPECT_EQ(janela->ArquivoAtual, pasta + "ANX1_DP_P632_Dados3.XML");
}

// For personnel spending the year handler refuses to load until an entity is chosen. Choosing the
// entity afterwards does not load by itself in this flow; the year is chosen again to open the
// file.
TEST_F(FrmDigitaTest, PessoalSemEntidadePedeAEntidade) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kPessoal);
    EXPECT_EQ(janela->cmbAno->count(), 1);
    EXPECT_EQ(janela->cmbAno->itemText(0), "2011");
    escolheAno();
    // Fatal on purpose: the next lines index the first box, which would be out of range if none
    // had been shown.
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, "Selecione uma Entidade Antes de Continuar.");
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
    EXPECT_FALSE(janela->cdsDados.Active());
    janela->cmbEntidade->hidePopup();

    janela->cmbEntidade->setCurrentIndex(0);
    janela->cmbAno->hidePopup();
    escolheAno();
    EXPECT_TRUE(QFileInfo::exists(pasta + "ANX1_DP_P632_Dados1.XML"));
    EXPECT_TRUE(janela->cdsDados.Active());
    // Only the typed rows (SEQ < 11) are shown, with month titles.
    auto* m = grade()->modelo();
    ASSERT_GT(m->rowCount(), 0);
    for (int r2 = 0; r2 < m->rowCount(); ++r2)
        EXPECT_LT(m->data(m->index(r2, m->coluna("SEQ")), Qt::DisplayRole).toInt(), 11);
    EXPECT_EQ(titulo("VALOR01"), "JANEIRO");
    EXPECT_EQ(titulo("VALOR12"), "DEZEMBRO");
    EXPECT_TRUE(oculta("VALOR13"));
    EXPECT_TRUE(oculta("CATEC"));
    // Annex and year stay locked while a file is open for typing, so the grid cannot be switched
    // to another file under unsaved figures. "Ok" and "Cancela" unlock them.
    EXPECT_FALSE(janela->cmbAno->isEnabled());
    EXPECT_FALSE(janela->cmbAnexos->isEnabled());
    EXPECT_TRUE(janela->btnok->isEnabled());
}

// The annex III file: typed months, then "Ok" twice.
TEST_F(FrmDigitaTest, ReceitaCorrenteLiquidaDuasPassagensEOkDuasVezes) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kRCL);
    escolheAno();
    ASSERT_TRUE(janela->cdsDados.Active());
    // Layout: code and caption without titles, months titled, later columns hidden.
    EXPECT_EQ(titulo("SEQ"), "LINHA");
    EXPECT_EQ(titulo("NOCAT"), "");
    EXPECT_EQ(titulo("VALOR03"), "MARÇO");
    EXPECT_FALSE(editavel("NOCAT"));
    EXPECT_FALSE(editavel("SEQ"));
    EXPECT_TRUE(editavel("CALCULO"));
    EXPECT_TRUE(editavel("VALOR01"));
    EXPECT_FALSE(editavel("TOTAL"));
    EXPECT_TRUE(oculta("CODRE"));
    EXPECT_TRUE(oculta("VALOR24"));
    EXPECT_FALSE(oculta("VALOR12"));
    EXPECT_EQ(grade()->columnWidth(grade()->modelo()->coluna("NOCAT")), 360);

    // January figures picked so that each total is distinct: rows 3 to 7 add up to 100 + 200 + 50
    // + 25 + 25 = 400, row 14 brings 1000 and the deduction is 30.
    digita("3", "VALOR01", "100");  // IPTU
    digita("4", "VALOR01", "200");  // ISS
    digita("4", "VALOR02", "10,5");
    digita("5", "VALOR01", "50");     // ITBI
    digita("6", "VALOR01", "25");     // IRRF
    digita("7", "VALOR01", "25");     // other taxes
    digita("14", "VALOR01", "1000");  // FPM
    digita("25", "VALOR01", "30");    // deduction
    janela->btnokClick();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join("|").toStdString();
    EXPECT_FALSE(janela->cdsDados.Active()) << "the grid stays empty until the year is chosen again";
    EXPECT_TRUE(janela->cmbAno->isEnabled());

    // Typed cells as typed; untouched ones stay null.
    EXPECT_EQ(valor(kRCLDados, 3, "VALOR01"), 100);
    EXPECT_EQ(valor(kRCLDados, 4, "VALOR02"), 10.5);
    // Empty and zero are different in the file: a typed row without a figure stays null, while a
    // formula row over empty cells is written as 0, as row 2 shows for VALOR03.
    EXPECT_EQ(valor(kRCLDados, 3, "VALOR02"), std::nullopt);
    EXPECT_EQ(valor(kRCLDados, 8, "VALOR01"), std::nullopt);
    // First pass: the value rows with a formula.
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), 400);
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR02"), 10.5);
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR03"), 0);
    EXPECT_EQ(valor(kRCLDados, 13, "VALOR01"), 1000);
    // Second pass: the totals, from the values at the start of the pass.
    EXPECT_EQ(valor(kRCLDados, 1, "VALOR01"), 1400) << "the typed rows summed directly";
    EXPECT_EQ(valor(kRCLDados, 23, "VALOR01"), 30);
    EXPECT_EQ(valor(kRCLDados, 30, "VALOR01"), 0) << "rows 1 and 23 as they were before the press";

    // The grid is closed by now, yet "Ok" still recomputes the file. Rows 1 and 23 hold their
    // values from the first press, so row 30 becomes 1400 - 30 = 1370. In February it is 10.5 with
    // nothing to deduct.
    janela->btnokClick();
    EXPECT_EQ(valor(kRCLDados, 30, "VALOR01"), 1370);
    EXPECT_EQ(valor(kRCLDados, 30, "VALOR02"), 10.5);
    EXPECT_EQ(valor(kRCLDados, 1, "VALOR01"), 1400);
    EXPECT_TRUE(r.caixas().isEmpty());

    // Choosing the year again shows the file with its computed rows.
    escolheAno();
    auto* m = grade()->modelo();
    EXPECT_EQ(m->data(m->index(linha("30"), m->coluna("VALOR01")), Qt::DisplayRole).toString(), "1.370,00");
}

// Text in an amount cell is refused; rows already posted and saved stay.
TEST_F(FrmDigitaTest, ValorNaoNumericoERecusadoSemPerderNada) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kRCL);
    escolheAno();
    digita("3", "VALOR01", "100");
    // Saving row 3 and loading the file again puts three states side by side: row 3 on disk, row 4
    // posted in memory and row 5 being edited when the bad text is refused.
    janela->btnokClick();
    escolheAno();
    digita("4", "VALOR01", "200");
    digita("5", "VALOR01", "1O0");  // a letter O
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, "Número inválido favor redigitá-lo!");
    auto* m = grade()->modelo();
    EXPECT_EQ(m->data(m->index(linha("5"), m->coluna("VALOR01")), Qt::DisplayRole).toString(), "");
    // The refused cell is empty again and accepts a new figure, so row 2 ends as 100 + 200 + 100 =
    // 400.
    digita("5", "VALOR01", "100");
    janela->btnokClick();
    EXPECT_EQ(valor(kRCLDados, 3, "VALOR01"), 100);
    EXPECT_EQ(valor(kRCLDados, 4, "VALOR01"), 200);
    EXPECT_EQ(valor(kRCLDados, 5, "VALOR01"), 100);
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), 400);
}

// "Cancela" keeps every row the cursor left and evaluates nothing.
TEST_F(FrmDigitaTest, CancelaGuardaAsLinhasPostadas) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kRCL);
    escolheAno();
    digita("3", "VALOR01", "100");
    digita("4", "VALOR01", "200");
    digita("5", "VALOR01", "300");  // leaving row 4 posts it; row 5 is still being edited
    // Rows 3 and 4 were posted when the cursor moved on, so they reach the file. The cursor is
    // still on row 5, so its 300 is discarded.
    janela->btncancelClick();
    EXPECT_EQ(valor(kRCLDados, 3, "VALOR01"), 100);
    EXPECT_EQ(valor(kRCLDados, 4, "VALOR01"), 200);
    EXPECT_EQ(valor(kRCLDados, 5, "VALOR01"), std::nullopt) << "the row being edited is dropped";
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), std::nullopt) << "no formula evaluated";
    EXPECT_TRUE(janela->cmbAno->isEnabled());
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Closing with figures typed and not saved says what it does: "Sim" saves
// them as "Ok" does (formula rows filled) and closes; "Não" closes writing
// nothing; "Cancelar" goes back to the grid. Closing with nothing pending
// asks nothing.
TEST_F(FrmDigitaTest, FecharComValoresNaoGravadosPerguntaESimGravaComoOk) {
    struct Caso {
        const char* nome;
        ui::Botao resposta;
        bool fecha;
        std::optional<double> linha3, linha2;  // January of IPTU and of the tax revenue (its formula)
    };
    const Caso casos[] = {
        {"Sim", ui::Botao::Sim, true, 100, 100},
        {"Não", ui::Botao::Nao, true, std::nullopt, std::nullopt},
        {"Cancelar", ui::Botao::Cancelar, false, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from an empty file that the window builds again. Otherwise the 100
        // saved by the "Sim" case would still be there when "Não" expects nothing written.
        QFile::remove(pasta + kRCLDados);
        ui::ScriptedResponder r;
        abre();
        escolheAnexo(kRCL);
        escolheAno();
        digita("3", "VALOR01", "100");
        // The answer is queued before closing, because the question is asked and answered inside
        // close().
        r.responde(c.resposta);
        janela->close();
        // After "Cancelar" no deletion is pending, so the window survives this flush and the
        // branch below can go on using it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(r.caixas().size(), 1) << r.textos().join("|").toStdString();
        EXPECT_EQ(r.caixas()[0].texto,
                  u"Os valores digitados nesta janela ainda não foram gravados no arquivo %1.\r\n\r\nDeseja "
                  "gravá-los antes de fechar a janela? Sim grava e calcula as linhas de fórmula, como o botão "
                  "\"Ok\"; Não fecha a janela sem gravar; Cancelar volta à digitação."_s.arg(pasta + kRCLDados));
        EXPECT_EQ(janela.isNull(), c.fecha);
        EXPECT_EQ(valor(kRCLDados, 3, "VALOR01"), c.linha3);
        EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), c.linha2);
        if (janela) {
            // Still typing: "Ok" saves it.
            EXPECT_TRUE(janela->cdsDados.Active());
            janela->btnokClick();
            EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), 100);
            // Drops the question already answered, so the count below covers the second close
            // alone.
            r.limpa();
            janela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(janela.isNull());
            EXPECT_TRUE(r.caixas().isEmpty()) << "nothing pending, nothing asked";
        }
    }
}

// Annex VII: the LDO target row is never shown nor changed; row 16.1 counts
// in "15+16+16.1+17+"; "/" by a month that is 0 gives 0 in that month only.
TEST_F(FrmDigitaTest, ResultadoPrimarioLinhaDecimalMetaEDivisao) {
    ui::ScriptedResponder r;
    abre();
    {  // the target of the LDO, typed in by the annex VII window
        // Done after opening, which creates the file, and before the annex is chosen, so that the
        // window loads the target along with the other rows.
        ClientDataSet cds;
        cds.LoadFromFile(pasta + kRP);
        ASSERT_TRUE(cds.Locate("NORDE", QVariant("M")));
        cds.Edit();
        cds.FieldByName("VALOR01").SetAsCurrency(12345.67);
        cds.Post();
        cds.SaveToFile(pasta + kRP);
    }
    escolheAnexo(kResultadoPrimario);
    escolheAno();
    auto* m = grade()->modelo();
    for (int i = 0; i < m->rowCount(); ++i)
        EXPECT_NE(m->data(m->index(i, m->coluna("NORDE")), Qt::DisplayRole).toString(), "M");
    digita("15", "VALOR01", "10");
    digita("16", "VALOR01", "20");
    // Typed with a comma, while the formula that refers to this row writes 16.1 with a point. Row
    // 14 then adds 10 + 20 + 5 + 1 = 36.
    digita("16,1", "VALOR01", "5");
    digita("17", "VALOR01", "1");
    digita("19", "VALOR01", "100");
    digita("19", "VALOR02", "100");
    digita("20", "VALOR01", "4");
    digita("20", "VALOR02", "0");
    // In a formula the operator follows its row number: "19+20/" adds row 19 and then divides by
    // row 20. January gives 100 / 4 = 25; February has a typed 0 as divisor and March has empty
    // cells, and both give 0.
    digita("18", "CALCULO", "19+20/");
    janela->btnokClick();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join("|").toStdString();
    EXPECT_EQ(valor(kRP, 14, "VALOR01"), 36);
    EXPECT_EQ(valor(kRP, 18, "VALOR01"), 25);
    EXPECT_EQ(valor(kRP, 18, "VALOR02"), 0);
    EXPECT_EQ(valor(kRP, 18, "VALOR03"), 0);

    // Read from disk after both passes: the target keeps its cents, and its empty February stays
    // null instead of being filled with 0 as formula rows are.
    ClientDataSet cds;
    cds.LoadFromFile(pasta + kRP);
    ASSERT_TRUE(cds.Locate("NORDE", QVariant("M")));
    EXPECT_DOUBLE_EQ(cds.FieldByName("VALOR01").AsFloat(), 12345.67);
    EXPECT_TRUE(cds.FieldByName("VALOR02").IsNull());
}

// A formula term that is not a row number: the conversion error is shown,
// the rows evaluated before it keep their new values, and the window is
// usable again.
TEST_F(FrmDigitaTest, TermoNaoNumericoMostraErroEGuardaOQueFoiCalculado) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kRCL);
    escolheAno();
    digita("3", "VALOR01", "100");
    digita("14", "VALOR01", "7");
    // Row 14 is a valid term worth 7 and comes before the bad one, so the empty row 13 checked
    // below shows that no partial sum is stored.
    digita("13", "CALCULO", "14+x+");
    janela->btnokClick();
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.contains("'x'")) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(valor(kRCLDados, 2, "VALOR01"), 100) << "row 2 came before the faulty row";
    EXPECT_EQ(valor(kRCLDados, 13, "VALOR01"), std::nullopt);
    EXPECT_EQ(valor(kRCLDados, 3, "VALOR01"), 100);
    // The error must not leave the choices locked, or the user could not load the file again to
    // correct the formula.
    EXPECT_TRUE(janela->cmbAno->isEnabled());
    EXPECT_TRUE(janela->cmbAnexos->isEnabled());
}

// Social security figures are not kept per entity, so the year loads without one. The value
// columns are six two-month periods, and formulas are locked here although annex III lets them be
// edited.
TEST_F(FrmDigitaTest, PrevidenciaPorBimestre) {
    ui::ScriptedResponder r;
    abre();
    escolheAnexo(kPrevidencia);
    EXPECT_FALSE(janela->cmbEntidade->isVisibleTo(janela));
    escolheAno();
    ASSERT_TRUE(janela->cdsDados.Active());
    EXPECT_EQ(titulo("NOCAT"), "DESCRIÇÃO");
    EXPECT_EQ(titulo("VALOR01"), "1º BIM");
    EXPECT_EQ(titulo("VALOR06"), "6º BIM");
    EXPECT_FALSE(editavel("CALCULO"));
    EXPECT_FALSE(editavel("NOCAT"));
    EXPECT_TRUE(editavel("VALOR06"));
    EXPECT_TRUE(oculta("TPEM"));
}
