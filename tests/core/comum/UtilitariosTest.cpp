/*
 * Checks the shared helper functions by calling each with fixed inputs and comparing exact
 * results, down to the spacing of the SQL fragments. The tests that touch the outside world pass
 * state through process-wide settings, the LC101_EXE_DIR variable and the application version,
 * which they set just before the call. Message boxes and external openings are read back from a
 * ScriptedResponder created before the helper runs. The last tests build real windows and look at
 * their widgets and at the pixels on the screen.
 */
#include "core/comum/Utilitarios.h"
#include "platform/text/ErroConversao.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/FiltroSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The result is compared without tolerance, so esperado has to be the very double that the decimal
// literal gives.
struct CasoArredonda {
    double valor;
    int casas;
    double esperado;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoArredonda;
// without it a failing case is printed as raw bytes.
void PrintTo(const CasoArredonda& c, std::ostream* os) { *os << c.valor << " com " << c.casas; }

class ArredondaValorTest : public ::testing::TestWithParam<CasoArredonda> {};

TEST_P(ArredondaValorTest, HalvesOfTheDecimalFormAwayFromZero) {
    const CasoArredonda& c = GetParam();
    const double r = ArredondaValor(c.valor, c.casas);
    EXPECT_EQ(r, c.esperado) << c.valor << " com " << c.casas;
    // -0.0 == 0.0 holds, so the comparison above would let a negative zero through. The case
    // -0.004 with 2 places is the one that would show it.
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << "negative zero for " << c.valor;
}

// Rounding has to look at the stored double, not at a scaled product: 2.675 * 100 gives exactly
// 267.5 in floating point, which would round to 2.68, while the stored value is about
// 2.6749999999999998 and must give 2.67. In the last case 0.1 + 0.2 is slightly above 0.3 and must
// come back as the plain 0.3.
INSTANTIATE_TEST_SUITE_P(Casos, ArredondaValorTest,
                         ::testing::Values(CasoArredonda{2.675, 2, 2.67},    // the double lies just below the half
                                           CasoArredonda{0.125, 2, 0.13},    // an exact half goes up
                                           CasoArredonda{-0.125, 2, -0.13},  // and away from zero when negative
                                           CasoArredonda{2.5, 0, 3.0}, CasoArredonda{-2.5, 0, -3.0},
                                           CasoArredonda{1.005, 2, 1.0},  // 1.00499999999999989...
                                           CasoArredonda{1234567.895, 2, 1234567.9},
                                           CasoArredonda{-1234.5649, 2, -1234.56}, CasoArredonda{0.004, 2, 0.0},
                                           CasoArredonda{-0.004, 2, 0.0}, CasoArredonda{99.995, 2, 100.0},
                                           CasoArredonda{1e-20, 2, 0.0}, CasoArredonda{123.456, 0, 123.0},
                                           CasoArredonda{1234.5678, 3, 1234.568}, CasoArredonda{0.1 + 0.2, 2, 0.3}));

// The month comes first, then the year, which matters for February alone: 29 days in the leap year
// 2012, 28 in 2011.
TEST(UltimoDiaMes, MonthEnds) {
    EXPECT_EQ(UltimoDiaMes(2, 2012), 29);
    EXPECT_EQ(UltimoDiaMes(2, 2011), 28);
    EXPECT_EQ(UltimoDiaMes(12, 2012), 31);
    EXPECT_EQ(UltimoDiaMes(4, 2012), 30);
    EXPECT_EQ(UltimoDiaMes(1, 2012), 31);
}

// The table is indexed by the month number itself, from 1; the neighbours 0 and 13 must answer
// with empty text.
TEST(NomeMes, TheConstantTableMatchesTheNamesOfTheNumbers) {
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(NomesMeses[m], NomeMes(QString::number(m))) << m;
    EXPECT_EQ(NomesMeses[2 * 2], "Abril");
    EXPECT_EQ(NomesMeses[0], "");
    EXPECT_EQ(NomesMeses[13], "");
}

// Two kinds of bad input are kept apart: a number outside 1 to 12 gives an empty name, while text
// that is no number, the empty text included, throws.
TEST(NomeMes, NamesNumbersAndRefusesText) {
    EXPECT_EQ(NomeMes("1"), "Janeiro");
    EXPECT_EQ(NomeMes("03"), QString::fromUtf8("Março"));
    EXPECT_EQ(NomeMes("12"), "Dezembro");
    EXPECT_EQ(NomeMes("13"), "");
    EXPECT_EQ(NomeMes("0"), "");
    EXPECT_THROW(NomeMes("maio"), ErroConversao);
    EXPECT_THROW(NomeMes(""), ErroConversao);
}

TEST(FiltrosSql, MontaFiltroLike) {
    EXPECT_EQ(MontaFiltroLike("11%;12%", "R.CODRE"), " and (R.CODRE like '11%' OR R.CODRE like'12%')");
    EXPECT_EQ(MontaFiltroLike("11%", "R.CODRE"), " and (R.CODRE like '11%')");
    EXPECT_EQ(MontaFiltroLike("", "R.CODRE"), " and (R.CODRE like '')");
    // A negated field joins its patterns with AND, since "neither 11% nor 12%" needs both
    // conditions to hold. The field text is copied as given, so its trailing space leaves two
    // spaces before "like".
    EXPECT_EQ(MontaFiltroLike("11%;12%", "R.CODRE not "), " and (R.CODRE not  like '11%' AND R.CODRE not  like'12%')");
    // a quote cannot end the literal
    EXPECT_EQ(MontaFiltroLike("1' OR 1=1 --", "C"), " and (C like '1'' OR 1=1 --')");
}

TEST(FiltrosSql, MontaFiltroPalavrasParametros) {
    // The first word starts the name, the others are whole words; every
    // piece but the last is trimmed; a quote is a parameter's character.
    struct Caso {
        const char* lista;
        QVariantList padroes;
    };
    // In " a ; b " the first piece is trimmed and gives "A%", while the last keeps its blanks and
    // gives "% B %", which matches B only between spaces.
    const Caso casos[] = {
        {"ESCOLA;MUNICIPAL", {u"ESCOLA%"_s, u"%MUNICIPAL%"_s}},
        {"escola", {u"ESCOLA%"_s}},
        {" a ; b ", {u"A%"_s, u"% B %"_s}},
        {"d'agua", {u"D'AGUA%"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        const FiltroPalavras f = MontaFiltroPalavrasParametros(u"NOME"_s, QString::fromUtf8(c.lista));
        EXPECT_EQ(f.parametros, c.padroes);
        // The expected SQL depends on the number of patterns alone: two words give two conditions
        // joined by AND. The words travel in parametros and never appear in the SQL text.
        QStringList condicoes;
        for (qsizetype i = 0; i < c.padroes.size(); ++i)
            condicoes << u" (Upper(NOME) like cast(? as varchar(32765)))"_s;
        EXPECT_EQ(f.sql, condicoes.join(u" AND "_s));
    }
}

// Each character is replaced by exactly one other, so positions in fixed-width text hold. In the
// first example "&" becomes "E" and the comma a blank, which leaves two spaces before "no"; both
// texts have 16 characters.
TEST(TrocaCaracteresEspeciais, FoldsAndBlanksKeepingLength) {
    const QString entrada = QString::fromUtf8("Ação & Cia, nº 5");
    EXPECT_EQ(TrocaCaracteresEspeciais(entrada), "Acao E Cia  no 5");
    EXPECT_EQ(TrocaCaracteresEspeciais(QString::fromUtf8("ÀÂÊÔÛÃÕÁÉÍÓÚÈÌÒÙÇÜÄËÏÖ")), "AAEOUAOAEIOUEIOUCUAEIO");
    EXPECT_EQ(TrocaCaracteresEspeciais(QString::fromUtf8("âêîôûãõáéíóúàèìòùçäëïöü")), "aeiouaoaeiouaeioucaeiou");
    EXPECT_EQ(TrocaCaracteresEspeciais(QString::fromUtf8("*?!@#´`¨^~\"><§¢¬£³²¹'\f,")), QString(23, ' '));
    EXPECT_EQ(TrocaCaracteresEspeciais(QString::fromUtf8("‡º°ª")), "cooa");
    // Letters outside the folding table, such as Ñ and Å, pass unchanged, and so do the hyphen and
    // the full stop.
    EXPECT_EQ(TrocaCaracteresEspeciais(QString::fromUtf8("Ñ ñ Å x-y.z")), QString::fromUtf8("Ñ ñ Å x-y.z"));
}

TEST(TextosCurtos, SeparadoresEspacosComplemento) {
    EXPECT_EQ(TiraSeparadores("01/02-2012.x"), "01022012x");
    EXPECT_EQ(EspacosEsquerda("12", 5), "   12");
    EXPECT_EQ(EspacosEsquerda("123456", 5), "123456");
    EXPECT_EQ(CompletaDireita("ab", " ", 5), "ab   ");
    // The filler is repeated once per missing character, not cut to the width: 4 - 2 = 2 copies of
    // "xy" give six characters.
    EXPECT_EQ(CompletaDireita("ab", "xy", 4), "abxyxy");
    EXPECT_EQ(CompletaDireita("abcdef", " ", 4), "abcdef");
}

// AbreAjuda looks for the help file in the folder named by LC101_EXE_DIR. Each test gets a new,
// empty folder, and the variable is removed afterwards so that no later test is sent to a deleted
// one.
class AbreAjudaTest : public ::testing::Test {
protected:
    QTemporaryDir exe;
    void SetUp() override { qputenv("LC101_EXE_DIR", exe.path().toUtf8()); }
    void TearDown() override { qunsetenv("LC101_EXE_DIR"); }
};

TEST_F(AbreAjudaTest, MissingFileWarnsAndOpensNothing) {
    ui::ScriptedResponder r;
    AbreAjuda("::/LC101.htm");
    ASSERT_EQ(r.caixas().size(), 1);
    const ui::Caixa& c = r.caixas()[0];
    EXPECT_EQ(c.titulo, "Arquivo de Ajuda");
    EXPECT_EQ(c.icone, ui::Icone::Aviso);
    EXPECT_EQ(c.botoes, ui::Botoes(ui::Botao::Ok));
    EXPECT_FALSE(c.comDono);
    EXPECT_EQ(c.texto,
              "Arquivo de Ajuda S.T.N - KW63: \r" + exe.path() + "/help_kw63.chm\r\r" +
                  QString::fromUtf8("Não foi Encontrado, uma Atualização do Item \"Arquivo de Ajuda do GORV 8.0\"."));
    EXPECT_TRUE(r.caixas(ui::TipoCaixa::AbrirExterno).isEmpty());
}

// The value handed to the viewer is the name as it stands on disk, in capitals, although the
// warning above spells it in small letters.
TEST_F(AbreAjudaTest, ExistingFileGoesToTheViewerWhateverItsCase) {
    QFile f(exe.path() + "/HELP_KW63.CHM");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ui::ScriptedResponder r;
    AbreAjuda("::/LC101.htm");
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].tipo, ui::TipoCaixa::AbrirExterno);
    EXPECT_EQ(r.caixas()[0].valor, exe.path() + "/HELP_KW63.CHM");
}

// The version is read at each call, and missing parts are filled with zeros up to four.
TEST(VersaoModulo, FourNumbers) {
    QCoreApplication::setApplicationVersion("1.2");
    EXPECT_EQ(VersaoModulo(), "1.2.0.0");
    QCoreApplication::setApplicationVersion("3.4.5.6");
    EXPECT_EQ(VersaoModulo(), "3.4.5.6");
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(VersaoModulo(), "0.0.0.0");
}

TEST(MostraAguarde, SmallWindowOnTop) {
    std::unique_ptr<QDialog> janela = MostraAguarde();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), "Aguarde por favor!");
    EXPECT_EQ(janela->size(), QSize(300, 80));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
    FechaSessoes();  // nothing to close, and nothing fails
}

// The work starts as soon as the window is back: by then the screen already
// shows it painted, its text drawn, with no event loop run in between.
TEST(MostraAguarde, JaPintadaNaTelaQuandoOTrabalhoComeca) {
    std::unique_ptr<QDialog> janela = MostraAguarde();
    // The native window must exist and be exposed before the grab; the assertion stops the test
    // otherwise.
    ASSERT_TRUE(janela->windowHandle() && janela->windowHandle()->isExposed());
    const QImage tela = janela->screen()->grabWindow(janela->winId()).toImage();
    // The grabbed image is measured in device pixels, so this also requires a scale of 1; at a
    // scale of 2 it would be 600 by 160.
    ASSERT_EQ(tela.size(), QSize(300, 80));
    const QColor fundo = janela->palette().color(QPalette::Window);
    // Counts the pixels clearly darker than the background: with a background lightness of 240,
    // those below 160. A window shown but not yet painted would have hardly any.
    int texto = 0;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if (QColor(tela.pixel(x, y)).lightness() < fundo.lightness() - 80) ++texto;
    EXPECT_GT(texto, 100) << "\"Calculando...\" is on the screen";
}

// The lock reaches beyond the window passed in, to the main window's menu and its own tool button.
// SpeedButton1 goes the opposite way: enabled by the lock, disabled by the release. As it is a
// child of janela, its being enabled also proves that the widgets are locked one by one and not
// through their parent.
TEST(BloqueiaDigitacao, LocksByKindAndReleases) {
    // Parent of everything below, so its destruction frees the widgets created with new.
    QMainWindow principal;
    QAction* menu = principal.menuBar()->addMenu("Arquivo")->addAction("Sair");
    auto* rapido = new QToolButton(&principal);
    auto* janela = new QWidget(&principal);
    auto* combo = new QComboBox(janela);
    auto* data = new QDateEdit(janela);
    auto* edit = new QLineEdit(janela);
    edit->setText("digitado");
    auto* editDados = new QLineEdit(janela);
    // This property sets the edit apart from the plain one: its text belongs to a record and must
    // survive the lock.
    editDados->setProperty("campoDados", true);
    editDados->setText("do registro");
    auto* check = new QCheckBox(janela);
    auto* incluir = new QToolButton(janela);
    incluir->setObjectName("BtnIncluir");
    auto* ok = new QToolButton(janela);
    ok->setObjectName("SpeedButton1");
    // Starts disabled so that the check after the lock shows a real change.
    ok->setEnabled(false);

    BloqueiaDigitacao(janela);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(data), static_cast<QWidget*>(edit),
                       static_cast<QWidget*>(editDados), static_cast<QWidget*>(check), static_cast<QWidget*>(incluir)})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(editDados->text(), "do registro");
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(rapido->isEnabled());

    // Code can still fill a disabled edit; the release must empty it a second time.
    edit->setText("x");
    LiberaDigitacao(janela);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(data), static_cast<QWidget*>(edit),
                       static_cast<QWidget*>(editDados), static_cast<QWidget*>(check), static_cast<QWidget*>(incluir)})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(rapido->isEnabled());
}

}  // namespace
