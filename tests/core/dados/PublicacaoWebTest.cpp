/*
 * Checks how report PDFs are published to the table TAB_TRANSP_WEB, and the fixed-width header
 * line of the export files. SALVA_WEB looks at the portal switch in CADCLI, asks the user and
 * stores the file; PublicaPDFWeb stores without asking and is called directly where the question
 * doesn't matter. The tests share a fixture with a fresh database and a small PDF on disk, whose
 * contents they can replace between two publications. The header tests build on the same fixture
 * and read the line by character position.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/PublicacaoWeb.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

// Shown by SALVA_WEB before it stores anything, provided the portal is on.
const QString kPergunta = u"Deseja publicar ou republicar esse relatório no Portal da Transparência?"_s;

class PublicacaoWebTest : public ::testing::Test {
protected:
    // The path lies in the environment's folder, and `pdf` must be set before escreve, which
    // writes to it.
    void SetUp() override {
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        pdf = amb.raiz.filePath("STN_RREO_ANX011.PDF");
        escreve("%PDF-1.4 primeira versão");
    }
    // WriteOnly truncates the file, so a second call replaces the contents, and closing on return
    // flushes them for the code that reads the file next.
    void escreve(const QByteArray& conteudo) {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    int linhas() { return db::valorUnico(modulo->Conexao, "SELECT COUNT(*) FROM TAB_TRANSP_WEB").toInt(); }
    // The column order fixes the indexes the tests use: 0 is CODIGO, 5 RELATORIO, 7 PERIODO, 8
    // PDF.
    db::Resultado tabela() {
        return db::buscaTodas(modulo->Conexao,
                              "SELECT CODIGO, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL, PERIODO, PDF "
                              "FROM TAB_TRANSP_WEB ORDER BY CODIGO");
    }
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    QString pdf;
};

// The same report and period published twice must leave one row holding the second file's bytes.
// Two answers are queued because each call asks again.
TEST_F(PublicacaoWebTest, PublicarDuasVezesDeixaUmaLinhaComOUltimoPdf) {
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim).responde(ui::Botao::Sim);
    modulo->SALVA_WEB("RREO", "RREO_ANX1", "Anexo 01 - Balanço Orçamentário", "1º Bimestre", pdf);
    escreve("%PDF-1.4 segunda versão");
    modulo->SALVA_WEB("RREO", "RREO_ANX1", "Anexo 01 - Balanço Orçamentário", "1º Bimestre", pdf);
    ASSERT_EQ(r.caixas().size(), 2);
    EXPECT_EQ(r.caixas()[0].titulo, u"PUBLICAR WEB ?"_s);
    EXPECT_EQ(r.caixas()[0].texto, kPergunta);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(r.caixas()[0].padrao, ui::Botao::Nao);
    const db::Resultado t = tabela();
    ASSERT_EQ(t.linhas.size(), 1);
    const auto& l = t.linhas[0];
    EXPECT_GT(l[0].toInt(), 0) << "the key comes from the generator";
    // Year, entity and group are not arguments of SALVA_WEB, so these three checks cover values it
    // fills in itself.
    EXPECT_EQ(l[1].toString(), u"2012"_s);
    EXPECT_EQ(l[2].toString(), u"1"_s);
    EXPECT_EQ(l[3].toString(), u"FISCAL"_s);
    EXPECT_EQ(l[4].toString(), u"RREO"_s);
    EXPECT_EQ(l[5].toString(), u"Anexo 01 - Balanço Orçamentário"_s);
    EXPECT_EQ(l[6].toString(), u"RREO_ANX1"_s);
    EXPECT_EQ(l[7].toString(), u"1º Bimestre"_s);
    EXPECT_EQ(l[8].toByteArray(), QByteArray("%PDF-1.4 segunda versão"));

    // Another period is another row.
    r.responde(ui::Botao::Sim);
    // Only the period differs from the calls above, which is enough to add a row instead of
    // replacing one.
    modulo->SALVA_WEB("RREO", "RREO_ANX1", "Anexo 01 - Balanço Orçamentário", "2º Bimestre", pdf);
    EXPECT_EQ(linhas(), 2);
}

TEST_F(PublicacaoWebTest, PortalDesligadoOuRespostaNaoNaoGravam) {
    // A null pointer becomes an invalid QVariant and is stored as NULL, so a switch that was never
    // set is tried too. The list's type is spelled out because it can't be deduced from strings
    // mixed with nullptr.
    for (const char* valor : std::initializer_list<const char*>{"N", "", nullptr}) {
        db::executaSql(modulo->Conexao, "UPDATE CADCLI SET TRANSP_WEB = ?", {valor ? QVariant(valor) : QVariant()});
        ui::ScriptedResponder r;
        modulo->SALVA_WEB("RGF", "RGF_ANX1", "Anexo 1", "1º Quadrimestre", pdf);
        EXPECT_TRUE(r.caixas().isEmpty()) << "no question when the portal is off";
    }
    EXPECT_FALSE(PortalTransparenciaAtivo(modulo->Conexao));
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET TRANSP_WEB = 'S'");
    EXPECT_TRUE(PortalTransparenciaAtivo(modulo->Conexao));
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Nao);
    modulo->SALVA_WEB("RGF", "RGF_ANX1", "Anexo 1", "1º Quadrimestre", pdf);
    EXPECT_EQ(r.caixas().size(), 1);
    // Covers the whole test: neither the calls with the portal off nor the one answered No left a
    // row.
    EXPECT_EQ(linhas(), 0);
    // Never opened, so the switch can't be read; the answer must be false and not an exception.
    db::Conexao fechada;
    EXPECT_FALSE(PortalTransparenciaAtivo(fechada)) << "an unreadable switch is off";
}

// The inserted row leaves PERIODO out, so it is NULL. Publishing the same report with a period
// must take that row over instead of adding a second one.
TEST_F(PublicacaoWebTest, LinhaSemPeriodoESubstituida) {
    db::executaSql(modulo->Conexao,
                   "INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL) "
                   "VALUES (0, '2012', '1', 'FISCAL', 'RGF', 'Anexo 2', 'RGF_ANX2')");
    ASSERT_TRUE(
        PublicaPDFWeb(modulo->Conexao, "2012", "1", "FISCAL", "RGF", "RGF_ANX2", "Anexo 2", "2º Semestre", pdf));
    const db::Resultado t = tabela();
    ASSERT_EQ(t.linhas.size(), 1);
    EXPECT_EQ(t.linhas[0][7].toString(), u"2º Semestre"_s);
}

// The title holds a quote followed by a DELETE, and must come back from the table unchanged. The
// second call also has to find the first row by a period with an apostrophe, or there would be two
// rows.
TEST_F(PublicacaoWebTest, ApostrofosVaoComoParametros) {
    const QString titulo = u"Anexo d'Água'; DELETE FROM TAB_TRANSP_WEB; --"_s;
    ASSERT_TRUE(PublicaPDFWeb(modulo->Conexao, "2012", "1", "FISCAL", "RREO", "RREO_ANX1", titulo, "Bim' 1", pdf));
    ASSERT_TRUE(PublicaPDFWeb(modulo->Conexao, "2012", "1", "FISCAL", "RREO", "RREO_ANX1", titulo, "Bim' 1", pdf));
    const db::Resultado t = tabela();
    ASSERT_EQ(t.linhas.size(), 1);
    EXPECT_EQ(t.linhas[0][5].toString(), titulo);
    EXPECT_EQ(t.linhas[0][7].toString(), u"Bim' 1"_s);
}

TEST_F(PublicacaoWebTest, ArquivoAusenteNaoGravaEFalhaEAvisada) {
    ui::ScriptedResponder r;
    // A file that doesn't exist counts as success: true, no row and no box.
    EXPECT_TRUE(PublicaPDFWeb(modulo->Conexao, "2012", "1", "FISCAL", "RREO", "X", "T", "P", pdf + ".nao"));
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(r.caixas().isEmpty());
    // Without the column the store has to fail, which must give false and one box that carries the
    // server's text.
    db::executaSql(modulo->Conexao, "ALTER TABLE TAB_TRANSP_WEB DROP PDF");
    EXPECT_FALSE(PublicaPDFWeb(modulo->Conexao, "2012", "1", "FISCAL", "RREO", "X", "T", "P", pdf));
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.startsWith(u"O seguinte erro ocorreu:"_s));
    EXPECT_TRUE(r.caixas()[0].texto.contains(QLatin1String("PDF")));
}

// ---- export header line ----

class CabecalhoTest : public PublicacaoWebTest {};

// Positions count from 0 and follow the widths: the name takes 80 characters from 5, the city 40
// from 178, and the last field is the two characters at 237, which makes 239.
TEST_F(CabecalhoTest, LinhaDe239Caracteres) {
    const QString l = modulo->CABECALHO_PUBLICA_RREO("", QDate(2012, 4, 30));
    ASSERT_EQ(l.size(), 239);
    EXPECT_EQ(l.mid(0, 5), u"00   "_s);
    // Short names are padded with blanks to the full width, so that the fields after them keep
    // their positions.
    EXPECT_EQ(l.mid(5, 80), u"Prefeitura Municipal de São José"_s.leftJustified(80));
    EXPECT_EQ(l.mid(85, 5), u"00000"_s);
    EXPECT_EQ(l.mid(90, 4), u"2012"_s);
    EXPECT_EQ(l.mid(94, 4), u"0112"_s);
    EXPECT_EQ(l.mid(98, 3), u"575"_s);
    const QString hoje = QDate::currentDate().toString("ddMMyyyy");
    EXPECT_EQ(l.mid(101, 8), hoje);
    EXPECT_EQ(l.mid(109, 8), hoje);
    EXPECT_EQ(l.mid(121, 8), hoje);
    EXPECT_EQ(l.mid(129, 5), u"00001"_s);
    EXPECT_EQ(l.mid(134, 3), u"WIN"_s);
    EXPECT_EQ(l.mid(137, 40), u"MASTER"_s.leftJustified(40));
    EXPECT_EQ(l.mid(177, 1), u"1"_s);
    EXPECT_EQ(l.mid(178, 40), u"São José do Rio Claro"_s.leftJustified(40));
    EXPECT_EQ(l.mid(218, 3), u"2NN"_s);
    // The date passed in, written twice as ddMMyyyy: 8 + 8 characters.
    EXPECT_EQ(l.mid(221, 16), u"3004201230042012"_s);
    EXPECT_EQ(l.mid(237, 2), u"01"_s);
    // The RGF line differs from the RREO one at this position, 574 against 575.
    EXPECT_EQ(modulo->CABECALHO_PUBLICA_RGF("1", QDate(2012, 4, 30)).mid(98, 3), u"574"_s);
}

TEST_F(CabecalhoTest, CodigoDoTipoNomeLongoEEntidadeAusente) {
    // Widened so that the 90-character name fits in the column and the cut to 80 is done by the
    // header code.
    db::executaSql(modulo->Conexao, "ALTER TABLE TABEMPRESA ALTER NOME TYPE VARCHAR(100)");
    db::executaSql(modulo->Conexao, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, ?, 2)",
                   {QString(90, QLatin1Char('C'))});
    db::executaSql(modulo->Conexao, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (8, 'Fundo', NULL)");
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET CID = ?", {QString(50, QLatin1Char('x'))});
    const QString camara = modulo->CABECALHO_PUBLICA_RGF("2", QDate(2012, 8, 31));
    ASSERT_EQ(camara.size(), 239);
    EXPECT_EQ(camara.mid(5, 80), QString(80, QLatin1Char('C')));
    // TIPO 2 in the table is written as "5" in the line.
    EXPECT_EQ(camara.mid(177, 1), u"5"_s);
    EXPECT_EQ(camara.mid(178, 40), QString(40, QLatin1Char('x')));
    // The kind code takes one character, so a NULL TIPO gives 239 - 1 = 238 and moves everything
    // from position 177 one place to the left.
    EXPECT_EQ(modulo->CABECALHO_PUBLICA_RGF("8", QDate(2012, 8, 31)).size(), 238) << "no kind code for a NULL TIPO";
    // Codes that match no entity give a blank name and no kind code. "1 OR 1=1" must not find
    // entity 1, so the code has to be used as a value and not as part of the statement.
    for (const char* codigo : {"99", "1 OR 1=1", "x'"}) {
        const QString l = modulo->CABECALHO_PUBLICA_RGF(codigo, QDate(2012, 8, 31));
        ASSERT_EQ(l.size(), 238) << codigo;
        EXPECT_EQ(l.mid(5, 80), QString(80, QLatin1Char(' '))) << codigo;
        // The year stands before position 177, so the missing kind code doesn't move it.
        EXPECT_EQ(l.mid(90, 4), u"2012"_s);
    }
}

}  // namespace
