// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: each annex window that is part of the program, opened from its
// label on the export screen, comes locked to the screen's period; printed,
// it raises its flag and leaves its data files; the program's maps then
// write its annex from those files, and the screen's generation run writes
// the period's document. Opened from its own list, the window leaves the
// flag down.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/comum/RegistroJanelas.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/UFrmMs.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo17/uPPP.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo18/UnitRel18.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"
#include "tests/export/tcems/RotuloVermelho.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

// The annex windows register themselves from their own files; naming them
// here links those files into the test program.
[[maybe_unused]] const QMetaObject* const kJanelasLigadas[] = {
    &TForm01::staticMetaObject, &TForm02::staticMetaObject,       &TForm03::staticMetaObject,
    &TForm06::staticMetaObject, &TFQuadroV_577::staticMetaObject, &TFQuadroX_577::staticMetaObject,
    &TForm07::staticMetaObject, &TForm11_Novo::staticMetaObject,  &TForm13::staticMetaObject,
    &TForm14::staticMetaObject, &TForm16::staticMetaObject,       &TfrmPPP::staticMetaObject,
    &TForm17::staticMetaObject, &TForm09::staticMetaObject};

// Runs `passo` on each annex window once it is shown, then closes it.
class AoMostrarJanela : public QObject {
public:
    // Called with the window still open, so it may read the window's controls and print from it.
    // Whatever it learns has to be copied out, because the window is closed as soon as it returns.
    std::function<void(JanelaAnexoBimestre&)> passo;
    explicit AoMostrarJanela(std::function<void(JanelaAnexoBimestre&)> p) : passo(std::move(p)) {
        // Filtering on the application object shows this class the events of every widget, so a
        // window that the screen creates by itself is caught although the test holds no pointer to
        // it.
        qApp->installEventFilter(this);
    }
    // The watch ends with the object's scope: windows shown after that are neither printed nor
    // closed by it.
    ~AoMostrarJanela() override { qApp->removeEventFilter(this); }
    // A filter runs before the widget itself handles the event, so at this point the window has
    // not finished showing. Nothing is done to it here except to schedule the step.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show)
            if (auto* j = qobject_cast<JanelaAnexoBimestre*>(objeto)) {
                // The window may be destroyed between the scheduling and the step; the guarded
                // pointer then reads null and the step is skipped. Having the window as the
                // timer's context drops the call in that case too.
                QPointer<JanelaAnexoBimestre> janela(j);
                // A zero timer fires on the next turn of the event loop, once the show event has
                // been dealt with. The lambda keeps a plain `this`, so the filter object must live
                // until the timer has run; `imprime` ensures that by declaring it before the click
                // and keeping it to the end of the function.
                QTimer::singleShot(0, j, [this, janela] {
                    if (!janela) return;
                    passo(*janela);
                    // Closing comes after the step because the step reads and prints the live
                    // window. The user's part is played by this call: no one else dismisses the
                    // window.
                    janela->reject();
                });
            }
        // False passes the event on; returning true would swallow it and the window would not get
        // its own show event.
        return false;
    }
};

// Gives every name the same type and keeps their order. Lists of different types are joined with
// `+`, as in one integer key followed by the float amounts, to describe a whole table.
QList<QPair<QString, FieldType>> tipos(FieldType tipo, const QStringList& nomes) {
    QList<QPair<QString, FieldType>> r;
    for (const QString& n : nomes) r << qMakePair(n, tipo);
    return r;
}

// A data file a window leaves, with the fields the export reads and their
// types. A typed table is kept before the print: the window saves what the
// user typed.
struct Arquivo {
    QString nome;
    // Checked for presence and exact type only. Further fields in the file do not fail the check,
    // and the values are compared elsewhere.
    QList<QPair<QString, FieldType>> campos;
    // True exempts the file from the deletion before the print, so for such a table finding the
    // file afterwards does not prove that this print wrote it.
    bool digitado = false;
};

// How the screen sets a window's period list.
enum class Periodo { Bimestre, Saude, UnicoItem };

// A label of the screen's bimonthly page and the window it opens.
struct Janela {
    // A pointer to member, since the table is built once with no screen in existence; `imprime`
    // applies it to the screen of its own test.
    RotuloAnexo* TFrmMs::*rotulo;
    QString form;
    int anexo;  // its flag: DMMS->AnexoRREO(anexo)
    // Turned into a list index by `itemDe`, because the windows do not all list six bimesters.
    Periodo periodo;
    // False means that the caption is not compared at all, not that it must be empty.
    bool resolucao;  // gets the screen's resolution caption
    // False skips the visibility check only. The box must still be checked and disabled in every
    // window of the table.
    bool ckmsVisivel;
    QList<Arquivo> arquivos;
};

// The order of the rows matters to the test that prints them all: it follows this list, and the
// summary has to stay last because it reads files left by the windows before it.
const QList<Janela>& janelasDaTela() {
    static const QList<Janela> t = [] {
        const auto inteiro = FieldType::Integer;
        const auto real = FieldType::Float;
        const auto moeda = FieldType::Currency;
        const auto texto = FieldType::String;
        QStringList meses, anos;
        // The number is padded to two digits, so the names run from VALOR01 to VALOR24.
        for (int i = 1; i <= 24; ++i) meses << u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        // Starts at zero: COLUNA00 to COLUNA10, eleven fields.
        for (int i = 0; i <= 10; ++i) anos << u"COLUNA%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        // Shared by the revenue and asset tables of annex XI and by the table of annex XIV.
        const QStringList xi{u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"SALDO"_s};
        return QList<Janela>{
            {&TFrmMs::Label1,
             u"Form01"_s,
             1,
             Periodo::Bimestre,
             true,
             true,
             {{u"RREO_ANX01_REC_462.XML"_s,
               tipos(inteiro, {u"LINHAMS"_s}) + tipos(real, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                                                             u"ACUMULADA"_s, u"PERC1"_s, u"PERC2"_s, u"AREALIZAR"_s})},
              {u"RREO_ANX01_DES_462.XML"_s,
               tipos(inteiro, {u"ORDEM"_s}) +
                   tipos(real, {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s, u"DEMP_ACUM"_s,
                                u"DLIQ_PER"_s, u"DLIQ_ACUM"_s, u"DLIQ_PERC"_s, u"SALDO"_s, u"RP_NAO_PROCESSADO"_s})}}},
            {&TFrmMs::Label2,
             u"Form02"_s,
             2,
             Periodo::Bimestre,
             true,
             true,
             {{u"RREO_ANX2_DESPESA.XML"_s,
               tipos(inteiro, {u"GRUPO"_s}) + tipos(texto, {u"FUNCAO"_s, u"CODIGO"_s, u"NOME"_s}) +
                   tipos(real,
                         {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s, u"DEMP_ACUM"_s, u"DLIQ_PER"_s,
                          u"DLIQ_ACUM"_s, u"SALDO"_s, u"RP_NAO_PROCESSADO"_s, u"DEMP_TPERC"_s, u"DLIQ_TPERC"_s})}}},
            {&TFrmMs::Label19,
             u"Form03"_s,
             3,
             Periodo::Bimestre,
             true,
             true,
             {{u"ANX3_RCL_RJ36_PRINT.XML"_s,
               tipos(inteiro, {u"SEQ"_s}) + tipos(moeda, meses + QStringList{u"PREV_ATUAL"_s})}}},
            // Annex VI keeps its box hidden: the window's own business, not
            // yet done by the window (checked where it is).
            {&TFrmMs::Label21,
             u"Form06"_s,
             6,
             Periodo::Bimestre,
             true,
             false,
             {{u"RREO_ANX06_462.XML"_s,
               tipos(inteiro, {u"SEQ"_s}) + tipos(real, {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s})},
              {u"ANX6_METAFISCAL.XML"_s, tipos(texto, {u"NOME"_s}) + tipos(moeda, {u"VALOR"_s})}}},
            {&TFrmMs::Label20,
             u"FQuadroV_577"_s,
             5,
             Periodo::Bimestre,
             true,
             true,
             {{u"RREO_ANX05_577.XML"_s,
               tipos(inteiro, {u"SEQ"_s}) +
                   tipos(real, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s,
                                u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANT"_s})}}},
            {&TFrmMs::Label22,
             u"Form07"_s,
             7,
             Periodo::Bimestre,
             true,
             true,
             {{u"RREO_ANX07_462.XML"_s,
               tipos(real, {u"ORDEM"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"ACUM_ANTER"_s,
                            u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANTER"_s})}}},
            {&TFrmMs::Label3,
             u"FQuadroX_577"_s,
             10,
             Periodo::Bimestre,
             true,
             true,
             {{u"ANX10_577.XML"_s,
               tipos(inteiro, {u"LINHAMS"_s}) + tipos(real, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                                                             u"ACUMULADO"_s, u"RESTOS"_s, u"PERCENTUAL"_s})},
              {u"ANX10_MDE.XML"_s, tipos(inteiro, {u"SEQ"_s}) + tipos(texto, {u"NOME"_s, u"MINIMO"_s}) +
                                       tipos(moeda, {u"ACUMULADO"_s, u"APLICADO"_s})}}},
            {&TFrmMs::Label30,
             u"Form11_Novo"_s,
             11,
             Periodo::Bimestre,
             true,
             true,
             {{u"QUADROXI633R.XML"_s, tipos(inteiro, {u"ORDEM"_s}) + tipos(real, xi)},
              {u"QUADROXI633D.XML"_s,
               tipos(inteiro, {u"ORDEM"_s}) + tipos(real, {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"SALDO"_s})},
              {u"QUADROXI633A.XML"_s, tipos(inteiro, {u"ORDEM"_s}) + tipos(real, xi)}}},
            {&TFrmMs::Label31,
             u"Form13"_s,
             13,
             Periodo::UnicoItem,
             false,
             true,
             {{u"ANX13_RREO_MS.XML"_s,
               tipos(inteiro, {u"ANO"_s}) + tipos(moeda, {u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s})}}},
            {&TFrmMs::Label32,
             u"Form14"_s,
             14,
             Periodo::UnicoItem,
             true,
             true,
             {{u"ANX14_RREO.XML"_s, tipos(inteiro, {u"ORDEM"_s}) + tipos(real, xi)}}},
            {&TFrmMs::Label24,
             u"Form16"_s,
             16,
             Periodo::Saude,
             true,
             true,
             {{u"RREO_ANX16_462.XML"_s,
               tipos(inteiro, {u"ORDEM"_s, u"GRUPO"_s}) + tipos(texto, {u"CODIGO"_s}) +
                   tipos(real, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s, u"PERC"_s})},
              {u"QM58AX16MA.XML"_s, tipos(inteiro, {u"LINHA"_s}) + tipos(moeda, {u"F"_s})}}},
            {&TFrmMs::Label25,
             u"frmPPP"_s,
             17,
             Periodo::Bimestre,
             false,
             true,
             {{u"ANX17_PPP_ESP.XML"_s,
               tipos(inteiro, {u"SEQ"_s}) + tipos(texto, {u"TITULO"_s}) +
                   tipos(real, {u"SALDO_INICIAL"_s, u"BIMESTRE"_s, u"ACUMULADA"_s, u"SALDO"_s}),
               true},
              {u"ANX17_PPP_DES.XML"_s, tipos(inteiro, {u"SEQ"_s}) + tipos(texto, {u"TITULO"_s}) + tipos(real, anos),
               true}}},
            // The summary reads the files the other windows left.
            {&TFrmMs::Label23,
             u"Form17"_s,
             18,
             Periodo::Bimestre,
             true,
             true,
             {{u"ANX17_RESUMO.XML"_s, tipos(texto, {u"NATU"_s}) + tipos(inteiro, {u"GRUPO"_s, u"ORDEM"_s}) +
                                          tipos(moeda, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                                                        u"ACUMULADA"_s, u"PERC"_s, u"SALDO"_s})},
              {u"ANX11_RESUMOMS.XML"_s,
               tipos(inteiro, {u"SEQ"_s}) + tipos(texto, {u"NOME"_s}) + tipos(real, {u"ACUMULADA"_s, u"SALDO"_s})}}},
        };
    }();
    return t;
}

// Returns a reference into the static table, so it stays valid for the whole run of the program.
const Janela& janelaDoForm(const QString& form) {
    for (const Janela& j : janelasDaTela())
        if (j.form == form) return j;
    // A name that is not in the table is a mistake in the test itself. The exception makes the
    // test fail at once instead of letting it go on with some other window.
    throw std::logic_error("form fora da tabela");
}

// A copy of the demo installation with the screen open on a bimester.
struct TelaNaDemo {
    teste::janelas::AmbienteJanela amb{u"MS"_s};
    ui::ScriptedResponder respostas;
    // Declared after the environment and the responder, so it is destroyed before them: the screen
    // never outlives the database and the answers it works with.
    std::unique_ptr<TFrmMs> tela;
    int bimestre;

    // A constructor cannot use the ASSERT macros, which return from the function. When the
    // environment fails it just leaves `tela` null, and each test must assert `pronto()` before it
    // uses anything else.
    explicit TelaNaDemo(int bim) : bimestre(bim) {
        if (!amb.pronto()) return;
        amb.modulo->ConexaoAnt.abre();
        // No text files for the other accounting system: not what is tested here.
        amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
        // Set before the screen exists; `imprime` later expects this same text in the report
        // caption of the windows marked `resolucao`.
        ResolucaoPI = u"Resolução 905/2009"_s;
        tela = std::make_unique<TFrmMs>();
        tela->show();
        // The list counts from zero: bimester 6 is item 5.
        tela->combomes->setCurrentIndex(bimestre - 1);
    }
    // Besides the screen's existence, this confirms that choosing the item reached the shared
    // module, which keeps the bimester as text: "6" for bimester 6. The null test comes first, so
    // a failed environment does not touch the module.
    bool pronto() const { return tela && DMMS->NUM_BIM == QString::number(bimestre); }

    // The window's period item as the screen sets it.
    int itemDe(Periodo p) const {
        // In bimester 6 a `Bimestre` window must stand on item 5, a `Saude` window on item 1 and a
        // `UnicoItem` window on item 0. In bimester 2 the same three give 1, 0 and 0, as health
        // splits the year after the third bimester.
        return p == Periodo::Bimestre ? bimestre - 1 : p == Periodo::Saude ? (bimestre <= 3 ? 0 : 1) : 0;
    }

    // Clicks the window's label, prints it there, and checks what the screen
    // set on it and the files and flag it left.
    void imprime(const QString& form) {
        // The ASSERTs below only leave this function, so every caller must look at
        // `HasFatalFailure()` after the call and stop there.
        const Janela& c = janelaDoForm(form);
        SCOPED_TRACE(c.form.toStdString());
        RotuloAnexo* rotulo = (*tela).*(c.rotulo);
        ASSERT_TRUE(rotulo->isEnabled());
        // Holds what the callback saw, since the window is already closed when the checks run. The
        // starting values are chosen to fail them: if no window opens, `form` is empty, `item` is
        // -1 and `completa` is false.
        struct {
            QString form;
            int item = -1;
            bool bloqueios = false, ckms = false, completa = false;
            QString resolucao;
        } visto;
        // Must be in place before the label is clicked and stay alive during the click, as the
        // window is shown, printed and closed within it.
        AoMostrarJanela aoMostrar([&](JanelaAnexoBimestre& j) {
            visto.form = j.objectName();
            visto.item = j.combomes->currentIndex();
            // Both the period and the unit must be locked, and the unit list must stand on its
            // first item. One false part is enough to fail the whole check.
            visto.bloqueios = !j.combomes->isEnabled() && !j.grunid->isEnabled() && j.grunid->ItemIndex() == 0;
            visto.ckms = j.ckms->isChecked() && !j.ckms->isEnabled();
            // Asks for visibility relative to the window, which depends on the box and the panels
            // around it and not on whether the window itself is on the screen.
            if (c.ckmsVisivel) EXPECT_TRUE(j.ckms->isVisibleTo(&j)) << "ckms";
            visto.resolucao = j.relatorio().label(u"ppResoPI"_s).caption;
            j.BtnImprimirClick();
            // Has to be read here: after this lambda returns, the window is rejected and may no
            // longer exist.
            visto.completa = j.UltimaImpressaoCompleta();
        });
        // Removing the old files first makes the later load meaningful: a file that is found then
        // was written by this print and did not come with the demo copy or from an earlier one.
        for (const Arquivo& a : c.arquivos)
            if (!a.digitado) QFile::remove(amb.dados(a.nome));
        // Lowered first, so that a raised flag after the click can only come from this opening of
        // the window.
        DMMS->AnexoRREO(c.anexo) = false;
        rotulo->clica();
        EXPECT_EQ(visto.form, c.form);
        EXPECT_EQ(visto.item, itemDe(c.periodo));
        EXPECT_TRUE(visto.bloqueios);
        EXPECT_TRUE(visto.ckms);
        if (c.resolucao) EXPECT_EQ(visto.resolucao, u"Resolução 905/2009"_s);
        // Fatal, because after an incomplete print the flag and file checks below would only add
        // noise. The messages that the program showed are printed as the likely explanation.
        ASSERT_TRUE(visto.completa) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(DMMS->AnexoRREO(c.anexo));
        EXPECT_TRUE(teste::vermelho(rotulo));
        for (const Arquivo& a : c.arquivos) {
            // Runs for the typed tables as well: they are not deleted beforehand, but they must
            // load and have the right fields after the print.
            ClientDataSet d(u"d"_s);
            ASSERT_NO_THROW(d.LoadFromFile(amb.dados(a.nome))) << a.nome.toStdString();
            for (const auto& [nome, tipo] : a.campos) {
                // The index is -1 for a field the file lacks, so the ASSERT has to come before the
                // definition is read by that index.
                const int i = d.FieldDefIndex(nome);
                ASSERT_GE(i, 0) << a.nome.toStdString() << " " << nome.toStdString();
                EXPECT_EQ(d.FieldDefs()[i].type, tipo) << a.nome.toStdString() << " " << nome.toStdString();
            }
        }
    }

    // The document of `anexos` written by the program's writers, saved and
    // checked against the court's schema.
    void escreve(tcems::TransparenciaMS& ms, const QStringList& anexos) {
        // Each call adds its annex to the same document, so the order of `anexos` is the order of
        // the elements in it.
        for (const QString& anx : anexos) ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, anx)) << anx.toStdString();
        // One child for each annex asked for. `imprimeEConfere` depends on this when it pairs the
        // names with the children by position.
        ASSERT_EQ(ms.documento.raiz().filhos().size(), size_t(anexos.size()));
        const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
        ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
        // An empty text means that the validation found nothing to report; otherwise the failure
        // message shows the complaint itself.
        EXPECT_EQ(teste::validaEsquema(arquivo), QString());
    }
};

// One line of an annex in the document: its grupo, and what names it (the
// `numero`, the `exercicio` of a projection year or the `ente`).
struct LinhaEscrita {
    int grupo;
    QString nome;
    QStringList colunas;
};

// Flattens the annex into a list in document order. Children that are not a `grupo`, such as the
// annex's own `numero`, are passed over, and so is whatever in a grupo is not a `linha`.
QList<LinhaEscrita> linhasEscritas(const tcems::ElementoXml& anexo) {
    QList<LinhaEscrita> r;
    for (const auto& g : anexo.filhos()) {
        if (g->nome() != u"grupo"_s) continue;
        const int grupo = textoDe(*g, u"numero"_s).toInt();
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            // The three names are tried in turn, as a line may carry no `numero`: annex XIII names
            // its lines by year, for instance "2012", and part of annex XVII by text, such as "Do
            // Ente Federado".
            QString nome = textoDe(*l, u"numero"_s);
            if (nome.isEmpty()) nome = textoDe(*l, u"exercicio"_s);
            if (nome.isEmpty()) nome = textoDe(*l, u"ente"_s);
            r << LinhaEscrita{grupo, nome, colunasDe(*l)};
        }
    }
    return r;
}

// Columns `desde` onwards of a line (grupo 0: any grupo) are the fields
// `campos` of the row of `arquivo` whose `chave` is `valor`, by the text rule
// with `padrao`.
struct Confere {
    int grupo;
    QString linha;
    QString arquivo;
    QString chave;
    QVariant valor;
    QStringList campos;
    QString padrao = u"0.00"_s;
    // Counts from zero: 1 starts at the second column. Only as many columns as there are `campos`
    // are compared, which leaves the rest of the line unchecked.
    int desde = 0;
};

// An annex as the bimester-6 document must hold it: its lines' column
// counts, how many lines (-1: not counted), and some lines' values.
struct AnexoEsperado {
    QString anx;
    // Gets the line's name converted to a number, which is 0 for a name in words. Annexes with
    // such lines must therefore decide by the grupo alone, as annex XVII does.
    std::function<int(int grupo, int linha)> colunas;
    int linhas;
    QList<Confere> valores;
};

// Checks the shape of the whole annex first, then the sample values. As with `imprime`, a failed
// ASSERT ends only this function.
void confereAnexo(teste::janelas::AmbienteJanela& amb, const tcems::ElementoXml& anexo, const AnexoEsperado& e) {
    SCOPED_TRACE("RREO " + e.anx.toStdString());
    ASSERT_EQ(textoDe(anexo, u"numero"_s), e.anx);
    const QList<LinhaEscrita> linhas = linhasEscritas(anexo);
    if (e.linhas >= 0) EXPECT_EQ(linhas.size(), e.linhas);
    for (const LinhaEscrita& l : linhas)
        EXPECT_EQ(l.colunas.size(), e.colunas(l.grupo, l.nome.toInt()))
            << "grupo " << l.grupo << " linha " << l.nome.toStdString();
    // Each data file is loaded once, on the first entry that names it, and reused by the later
    // ones; annex XVII has five entries on the same file.
    std::map<QString, std::unique_ptr<ClientDataSet>> arquivos;
    bool algumValor = false;
    for (const Confere& c : e.valores) {
        SCOPED_TRACE(c.linha.toStdString());
        // Indexing the map creates an empty pointer for a new name, and that is what the next test
        // looks for.
        auto& d = arquivos[c.arquivo];
        if (!d) {
            d = std::make_unique<ClientDataSet>(c.arquivo);
            d->LoadFromFile(amb.dados(c.arquivo));
        }
        // Leaves the dataset on the row that is then read. It is fatal because without a match the
        // fields below would belong to some other row.
        ASSERT_TRUE(d->Locate(c.chave, c.valor)) << c.arquivo.toStdString();
        QStringList esperado;
        for (const QString& campo : c.campos) esperado << tcems::regraTexto(d->FieldByName(campo), c.padrao);
        // The search does not stop at the first hit, so the last matching line wins. Where a name
        // occurs in more than one grupo, the entry has to give its grupo instead of 0.
        const LinhaEscrita* linha = nullptr;
        for (const LinhaEscrita& l : linhas)
            if (l.nome == c.linha && (c.grupo == 0 || l.grupo == c.grupo)) linha = &l;
        ASSERT_NE(linha, nullptr);
        // `mid` yields a shorter list when the line has too few columns, so such a line fails the
        // comparison and nothing is read past its end.
        EXPECT_EQ(linha->colunas.mid(c.desde, c.campos.size()), esperado);
        // "0.00" stands for a null and "0" for a stored zero. Without one real amount in the
        // annex, the comparisons could all pass on rows that hold nothing.
        for (const QString& v : esperado) algumValor = algumValor || (v != u"0.00"_s && v != u"0"_s);
    }
    EXPECT_TRUE(algumValor) << "the demo has amounts on these lines";
}

// Annex code and the annexes' expectations in bimester 6.
const QList<AnexoEsperado>& anexosDoSextoBimestre() {
    static const QList<AnexoEsperado> t = [] {
        const QStringList cincoV{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s};
        const QStringList receitaVII{u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"ACUM_ANTER"_s};
        const QStringList cincoX{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"PERCENTUAL"_s};
        const QStringList tresXI{u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"SALDO"_s};
        const QStringList quatroXVI{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"PERC"_s};
        const QStringList espXVII{u"SALDO_INICIAL"_s, u"BIMESTRE"_s, u"ACUMULADA"_s, u"SALDO"_s};
        QStringList anos;
        // The same eleven names as in the window table. They match the eleven columns expected in
        // the second and third grupos of annex XVII.
        for (int i = 0; i <= 10; ++i) anos << u"COLUNA%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        const QString v = u"RREO_ANX05_577.XML"_s, vii = u"RREO_ANX07_462.XML"_s, x = u"ANX10_577.XML"_s,
                      xiii = u"ANX13_RREO_MS.XML"_s, xiv = u"ANX14_RREO.XML"_s, xvi = u"RREO_ANX16_462.XML"_s,
                      esp = u"ANX17_PPP_ESP.XML"_s, des = u"ANX17_PPP_DES.XML"_s;
        // Columns of annex X by grupo in bimester 6: the expense grupos carry
        // the payables to inscribe.
        static const std::map<int, int> colunasX{{1, 5}, {2, 5}, {3, 5},  {4, 1},  {5, 6},  {6, 1}, {7, 1},
                                                 {8, 5}, {9, 6}, {10, 1}, {11, 6}, {12, 2}, {13, 1}};
        return QList<AnexoEsperado>{
            {u"5"_s,
             [](int, int n) {
                 return n == 56 ? 1 : n >= 57 && n <= 60 ? 3 : n >= 28 && n <= 46 ? 7 : 5;
             },
             86,
             {{0, u"5"_s, v, u"SEQ"_s, 5, cincoV},
              {0,
               u"30"_s,
               v,
               u"SEQ"_s,
               32,
               {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"RP_NAO_PROCESSADO"_s,
                u"ACUMULADO_ANT"_s, u"RP_NAO_PROCESSADO_ANT"_s}},
              {0, u"56"_s, v, u"SEQ"_s, 70, {u"ACUMULADO"_s}}}},
            {u"7"_s,
             [](int, int n) { return n == 56  ? 1
                                     : n > 37 ? 6
                                              : 4; },
             56,
             {{0, u"1"_s, vii, u"ORDEM"_s, 1.0, receitaVII},
              {0, u"19"_s, vii, u"ORDEM"_s, 16.1, receitaVII},
              {0,
               u"54"_s,
               vii,
               u"ORDEM"_s,
               80.0,
               {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"RP_NAO_PROCESSADO"_s, u"ACUM_ANTER"_s,
                u"RP_NAO_PROCESSADO_ANTER"_s}}}},
            {u"10"_s,
             [](int g, int) { return colunasX.at(g); },
             -1,
             {{1, u"1"_s, x, u"LINHAMS"_s, 1, cincoX},
              {5,
               u"68"_s,
               x,
               u"LINHAMS"_s,
               68,
               {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"RESTOS"_s, u"PERCENTUAL"_s}},
              {12, u"109"_s, x, u"LINHAMS"_s, 109, {u"PERIODO"_s, u"ACUMULADO"_s}},
              {13, u"111"_s, x, u"LINHAMS"_s, 111, {u"ACUMULADO"_s}}}},
            {u"11"_s,
             [](int g, int) { return g == 2 ? 4 : 3; },
             6,
             {{1, u"1"_s, u"QUADROXI633R.XML"_s, u"ORDEM"_s, 1, tresXI},
              {2,
               u"2"_s,
               u"QUADROXI633D.XML"_s,
               u"ORDEM"_s,
               2,
               {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"SALDO"_s}},
              {3, u"6"_s, u"QUADROXI633A.XML"_s, u"ORDEM"_s, 6, tresXI}}},
            {u"13"_s,
             [](int, int) { return 4; },
             34,
             {{0, u"2012"_s, xiii, u"ANO"_s, 2012, {u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s}},
              {0, u"2044"_s, xiii, u"ANO"_s, 2044, {u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s}}}},
            {u"14"_s,
             [](int g, int) { return g == 2 ? 4 : 3; },
             12,
             {{0, u"1"_s, xiv, u"ORDEM"_s, 2, {u"PREV_ATUAL"_s}},
              {0, u"1"_s, xiv, u"ORDEM"_s, 2, {u"ACUMULADA"_s, u"SALDO"_s}, u"0"_s, 1},
              {0, u"12"_s, xiv, u"ORDEM"_s, 14, {u"SALDO"_s}, u"0"_s, 3}}},
            {u"16"_s,
             [](int, int n) {
                 return n == 34 ? 1 : n == 33 ? 2 : n >= 16 && n <= 32 ? 5 : 4;
             },
             44,
             {{0, u"1"_s, xvi, u"ORDEM"_s, 1, quatroXVI},
              {0,
               u"16"_s,
               xvi,
               u"ORDEM"_s,
               16,
               {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s, u"PERC"_s}},
              {0, u"34"_s, u"QM58AX16MA.XML"_s, u"LINHA"_s, 62, {u"F"_s}}}},
            {u"17"_s,
             [](int g, int) { return g == 1 ? 4 : 11; },
             22,
             {{1, u"1"_s, esp, u"SEQ"_s, 1, espXVII},
              {1, u"10"_s, esp, u"SEQ"_s, 10, espXVII},
              {2, u"Do Ente Federado"_s, des, u"TITULO"_s, u"Do Ente Federado"_s, anos},
              {2, u"Das Estatais Não-Dependentes"_s, des, u"TITULO"_s, u"Das Estatais Não-Dependentes"_s, anos},
              {3, u"18"_s, des, u"TITULO"_s, u"TOTAL DAS DESPESAS"_s, anos},
              {3, u"19"_s, des, u"TITULO"_s, u"RECEITA CORRENTE LÍQUIDA (RCL)"_s, anos},
              {3, u"20"_s, des, u"TITULO"_s, u"TOTAL DAS DESPESAS / RCL (%)"_s, anos}}},
        };
    }();
    return t;
}

// Holds bimester 6 only; the column counts and line totals it returns must not be used for a
// document of another period.
const AnexoEsperado& esperadoDe(const QString& anx) {
    for (const AnexoEsperado& e : anexosDoSextoBimestre())
        if (e.anx == anx) return e;
    throw std::logic_error("anexo fora da tabela");
}

// The screen's "Gerar &XML" for the bimester into a new folder: the
// document's path, after the success message.
QString geraPelaTela(TelaNaDemo& t) {
    // The closing slash is needed because the file name is simply appended to this text, here and
    // in the message that is expected.
    const QString pasta = t.amb.demo.raiz.filePath(u"Transparência"_s) + u'/';
    // This function returns a value, so it can only use EXPECT: after a failure it still goes on
    // and hands back the path, and the caller's own checks then show what is wrong.
    EXPECT_TRUE(QDir().mkpath(pasta));
    const QString documento = pasta + tcems::ARQUIVO_BIMESTRAL;
    t.tela->EdtLocal->setText(pasta);
    // Drops the messages of the earlier prints, so that the comparison below proves that the run
    // showed exactly one message and that it was the success one.
    t.respostas.limpa();
    t.tela->RzBitBtn1->click();
    EXPECT_EQ(t.respostas.textos(), QList<QString>{u"XML "_s + documento + u" gerado com sucesso!!!"_s});
    EXPECT_EQ(teste::validaEsquema(documento), QString());
    return documento;
}

// The `numero` of each `anexo` of a document's bytes, in order.
QList<QByteArray> numerosDosAnexos(const QByteArray& documento) {
    QList<QByteArray> r;
    // Searches the raw bytes, so indentation and line ends count as well: an `anexo` is found only
    // when it is indented by two spaces and followed by CR LF. A document laid out differently
    // gives an empty list.
    for (qsizetype i = documento.indexOf("  <anexo>\r\n"); i >= 0; i = documento.indexOf("  <anexo>\r\n", i + 1)) {
        // 8 is the length of "<numero>". The first one after the opening tag is taken as the
        // annex's own, so it must come before those of its grupos; "<numero>10</numero>" yields
        // "10".
        const qsizetype n = documento.indexOf("<numero>", i) + 8;
        r << documento.mid(n, documento.indexOf('<', n) - n);
    }
    return r;
}

// Bimester 6: the windows of `forms` printed from the screen, then their
// annexes `anexos` written and checked against the files.
void imprimeEConfere(const QStringList& forms, const QStringList& anexos) {
    // The same object serves both halves: the writers read the data files that the windows have
    // just left in its copy of the installation.
    TelaNaDemo t(6);
    ASSERT_TRUE(t.pronto());
    for (const QString& form : forms) {
        t.imprime(form);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Works on the same shared module as the screen, so it sees the period that was chosen there.
    tcems::TransparenciaMS ms(*DMMS);
    t.escreve(ms, anexos);
    if (::testing::Test::HasFatalFailure()) return;
    // Child i belongs to `anexos[i]`, which holds because `escreve` has checked the count and
    // added the annexes in this order.
    for (qsizetype i = 0; i < anexos.size(); ++i)
        confereAnexo(t.amb, *ms.documento.raiz().filhos().at(i), esperadoDe(anexos[i]));
}

}  // namespace

TEST(TelaMsDemo, AnexosDaRREOAbertosDaTelaImprimemEExportam) {
    TelaNaDemo t(6);
    ASSERT_TRUE(t.pronto());
    for (const QString& form : {u"Form01"_s, u"Form02"_s, u"Form03"_s, u"Form06"_s}) {
        t.imprime(form);
        if (HasFatalFailure()) return;
    }

    // The program's maps write each annex from the files just left.
    teste::janelas::AmbienteJanela& amb = t.amb;
    tcems::TransparenciaMS ms(*DMMS);
    // The test's own readings of the files, compared with the document field by field. `FindKey`
    // needs the index set on each one.
    ClientDataSet rec(u"rec"_s), rcl(u"rcl"_s), rn(u"rn"_s);
    rec.LoadFromFile(amb.dados(u"RREO_ANX01_REC_462.XML"_s));
    rec.SetIndexFieldNames(u"LINHAMS"_s);
    rcl.LoadFromFile(amb.dados(u"ANX3_RCL_RJ36_PRINT.XML"_s));
    rcl.SetIndexFieldNames(u"SEQ"_s);
    rn.LoadFromFile(amb.dados(u"RREO_ANX06_462.XML"_s));
    rn.SetIndexFieldNames(u"SEQ"_s);
    t.escreve(ms, {u"1"_s, u"2"_s, u"3"_s, u"6"_s});
    if (HasFatalFailure()) return;
    const auto& anexos = ms.documento.raiz().filhos();
    int achadas = 0;
    for (const auto* l : linhasDoAnexo(*anexos[0])) {
        const QStringList c = colunasDe(*l);
        const bool receita = c.size() == 7;
        EXPECT_TRUE(receita || c.size() == 10) << textoDe(*l, u"numero"_s).toStdString();
        // Revenue lines without a row in the file are skipped here, so the loop alone would pass
        // with none found. The count after it requires more than 100 real matches.
        if (receita && rec.FindKey({textoDe(*l, u"numero"_s).toInt()})) {
            ++achadas;
            EXPECT_EQ(c[1], tcems::regraTexto(rec.FieldByName(u"PREV_ATUAL"_s)));
            EXPECT_EQ(c[4], tcems::regraTexto(rec.FieldByName(u"ACUMULADA"_s)));
        }
    }
    EXPECT_GT(achadas, 100);
    const auto linhas2 = linhasDoAnexo(*anexos[1]);
    EXPECT_FALSE(linhas2.isEmpty());
    for (const auto* l : linhas2) EXPECT_EQ(colunasDe(*l).size(), 10);
    for (const auto* l : linhasDoAnexo(*anexos[2])) {
        const QStringList c = colunasDe(*l);
        // Fatal, because the indices 0 and 13 below need all fourteen columns.
        ASSERT_EQ(c.size(), 14);
        if (textoDe(*l, u"numero"_s) == u"1"_s) {
            ASSERT_TRUE(rcl.FindKey({1}));
            // The first column comes from VALOR13, not from VALOR01: the file holds 24 monthly
            // fields and the line begins in the second dozen.
            EXPECT_EQ(c[0], tcems::regraTexto(rcl.FieldByName(u"VALOR13"_s)));
            EXPECT_EQ(c[13], tcems::regraTexto(rcl.FieldByName(u"PREV_ATUAL"_s)));
        }
    }
    for (const auto* l : linhasDoAnexo(*anexos[3])) {
        const int n = textoDe(*l, u"numero"_s).toInt();
        EXPECT_EQ(colunasDe(*l).size(), n == 11 ? 1 : n == 10 ? 2 : 3) << n;
        if (n == 10 && rn.FindKey({10})) EXPECT_EQ(colunasDe(*l)[1], tcems::regraTexto(rn.FieldByName(u"BIM_ATUAL"_s)));
    }
}

// The pension fund, the primary result, education and credit operations.
TEST(TelaMsDemo, AnexosVVIIXEXIAbertosDaTelaEscritosPelosMapas) {
    imprimeEConfere({u"FQuadroV_577"_s, u"Form07"_s, u"FQuadroX_577"_s, u"Form11_Novo"_s},
                    {u"5"_s, u"7"_s, u"10"_s, u"11"_s});
}

// The actuarial projection, asset sales, health and the partnerships.
TEST(TelaMsDemo, AnexosXIIIXIVXVIEXVIIAbertosDaTelaEscritosPelosMapas) {
    imprimeEConfere({u"Form13"_s, u"Form14"_s, u"Form16"_s, u"frmPPP"_s}, {u"13"_s, u"14"_s, u"16"_s, u"17"_s});
}

// Bimester 2 needs annexes I, II and X: the screen's run writes their three
// `anexo` elements. Without the education table the run names it and leaves
// the document as it was.
TEST(TelaMsDemo, SegundoBimestrePelaTelaEscreveOsTresAnexos) {
    TelaNaDemo t(2);
    ASSERT_TRUE(t.pronto());
    // Just the three windows whose annexes this period needs; the other labels of the page stay
    // unprinted, and the run must still succeed.
    for (const QString& form : {u"Form01"_s, u"Form02"_s, u"FQuadroX_577"_s}) {
        t.imprime(form);
        if (HasFatalFailure()) return;
    }
    const QString documento = geraPelaTela(t);
    // Kept so that the file can be compared byte for byte after the failed run below.
    const QByteArray escrito = teste::leArquivo(documento);
    EXPECT_EQ(numerosDosAnexos(escrito), (QList<QByteArray>{"1", "2", "10"}));

    const QString educacao = t.amb.dados(u"ANX10_577.XML"_s);
    // Takes away the file but not the raised flag of annex X, so the run gets as far as opening
    // the file and fails there.
    ASSERT_TRUE(QFile::remove(educacao));
    t.respostas.limpa();
    t.tela->RzBitBtn1->click();
    // Fatal because the next check reads the first message. It also requires that the error is
    // reported once, with no success message beside it.
    ASSERT_EQ(t.respostas.textos().size(), 1);
    // Only the beginning is compared, up to the file's full path; what follows it is left open.
    EXPECT_TRUE(t.respostas.textos()[0].startsWith(
        u"Erro ao Gerar o XML!!!\rErro: Não foi possível abrir o arquivo \""_s + educacao + u"\""_s))
        << t.respostas.textos()[0].toStdString();
    EXPECT_EQ(teste::leArquivo(documento), escrito);
    // The folder must hold nothing but the earlier document: the failed run may leave no partial
    // or temporary file beside it.
    EXPECT_EQ(teste::conteudoDaPasta(QFileInfo(documento).path()), QStringList{tcems::ARQUIVO_BIMESTRAL});
}

// Bimester 6 with every label of the page printed, the summary last: the
// screen's run writes the fourteen annexes in the court's order.
TEST(TelaMsDemo, SextoBimestreComTodosOsRotulosEscreveOsQuatorzeAnexos) {
    TelaNaDemo t(6);
    ASSERT_TRUE(t.pronto());
    // Follows the order of the table, in which annex VI is printed before V. The document must
    // come out in ascending order all the same, so its order cannot depend on that of the prints.
    for (const Janela& j : janelasDaTela()) {
        if (j.form == u"Form17"_s) {
            // The summary repeats annex IX, which the screen does not open:
            // the accountant prints it from the RREO list first.
            std::unique_ptr<JanelaAnexoBimestre> ix(janelas::localizaOuCria<JanelaAnexoBimestre>(u"Form09"_s));
            ASSERT_NE(ix, nullptr);
            ix->show();
            teste::janelas::escolheBimestre(*ix, 5);
            ix->BtnImprimirClick();
            // Checked here because this window bypasses `imprime`; the summary opened next repeats
            // its figures.
            ASSERT_TRUE(ix->UltimaImpressaoCompleta()) << t.respostas.textos().join(u" | "_s).toStdString();
        }
        t.imprime(j.form);
        if (HasFatalFailure()) return;
    }
    const QString documento = geraPelaTela(t);
    // The thirteen labels of the table plus annex IX make fourteen. The numbers compared are those
    // in the document, so the window `Form17` counts as 18.
    EXPECT_EQ(numerosDosAnexos(teste::leArquivo(documento)),
              (QList<QByteArray>{"1", "2", "3", "5", "6", "7", "9", "10", "11", "13", "14", "16", "17", "18"}));
}

// The counterpart of the tests above: no export screen is created, so the window is neither locked
// nor tied to it, and a complete print must leave the flag alone.
TEST(TelaMsDemo, JanelaAbertaPelaListaNaoLevantaAFlag) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    for (const QString& form : {u"Form01"_s, u"Form02"_s, u"Form03"_s, u"Form06"_s}) {
        SCOPED_TRACE(form.toStdString());
        std::unique_ptr<JanelaAnexoBimestre> janela(janelas::localizaOuCria<JanelaAnexoBimestre>(form));
        ASSERT_NE(janela, nullptr);
        janela->show();
        // The box that is checked and locked when the export screen opens the window must not be
        // seen at all here.
        EXPECT_FALSE(janela->ckms->isVisible());
        teste::janelas::escolheBimestre(*janela, 2);
        // Cleared before the print, so that a true value afterwards could only have been set by
        // it.
        janela->FlagMS() = false;
        janela->BtnImprimirClick();
        // Without a complete print the last check would prove nothing, since a print that stopped
        // early might not have reached the flag.
        ASSERT_TRUE(janela->UltimaImpressaoCompleta()) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_FALSE(janela->FlagMS());
    }
}
