// Every computed row of every annex carries an amount on the demo
// installation: each annex is printed through its own window, as the
// accountant prints it (RREO in bimesters 3 and 6; RGF in the third
// four-month period and the second semester, for the executive, the chamber
// and, where the window offers it, the consolidated statement), and every
// data row of the pages the preview received must show a non-zero amount in
// at least one column, unless suite/LinhasZeroDemo.cpp says why it cannot.
// A row that is zero on the demo is a row no end-to-end check reaches.
//
// LC101_LISTA_ZEROS=1 prints every zero row found, listed or not.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/dados/EstadoExecucao.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rgf/comum/JanelaAnualRGF.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo17/uPPP.h"
#include "rreo/anexo18/UnitRel18.h"
#include "suite/EstadosDemo.h"
#include "suite/LinhasZeroDemo.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// An amount as the reports print it: "1.234,56", "-0,50", "(12,00)",
// "3,25%". A text without a decimal comma (a year, a row number) is not one.
bool ehValor(const QString& texto, bool& zero) {
    static const QRegularExpression valor(u"^\\(?-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]+\\)?\\s*%?$"_s);
    if (!valor.match(texto).hasMatch()) return false;
    zero = std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit() && c != u'0'; });
    return true;
}

// The data rows of the pages (items of a detail band whose tops lie within
// half a millimetre), as (caption, all amounts zero) for the rows that print
// at least one amount. The caption is the row's texts that are not amounts,
// left to right.
QList<std::pair<QString, bool>> linhasDe(const rpt::Document& documento) {
    QList<std::pair<QString, bool>> linhas;
    for (const rpt::Page& pagina : documento.pages) {
        QList<const rpt::PageItem*> itens;
        for (const rpt::PageItem& it : pagina.items)
            if (it.detail && it.kind == rpt::PageItem::Text) itens << &it;
        std::stable_sort(itens.begin(), itens.end(),
                         [](const rpt::PageItem* a, const rpt::PageItem* b) { return a->rect.top() < b->rect.top(); });
        for (qsizetype i = 0; i < itens.size();) {
            qsizetype j = i;
            while (j < itens.size() && itens[j]->rect.top() - itens[i]->rect.top() < 0.5) ++j;
            QList<const rpt::PageItem*> linha = itens.mid(i, j - i);
            std::sort(linha.begin(), linha.end(),
                      [](const rpt::PageItem* a, const rpt::PageItem* b) { return a->rect.left() < b->rect.left(); });
            QStringList legenda;
            int valores = 0;
            bool todosZero = true;
            for (const rpt::PageItem* it : linha) {
                const QString texto = it->text.simplified();
                bool zero = false;
                if (ehValor(texto, zero)) {
                    ++valores;
                    todosZero = todosZero && zero;
                } else if (!texto.isEmpty()) {
                    legenda << texto;
                }
            }
            if (valores > 0) linhas.append({legenda.join(u' '), todosZero});
            i = j;
        }
    }
    return linhas;
}

struct Estado {
    const char* uf;
};
void PrintTo(const Estado& e, std::ostream* os) { *os << e.uf; }

class DemoCompleta : public ::testing::TestWithParam<Estado> {
protected:
    AmbienteJanela amb{QString::fromLatin1(GetParam().uf)};
    rpt::Document ultima;
    // Annex -> caption -> whether some print of the annex showed an amount
    // on it (a caption printed in several blocks counts once).
    QMap<QString, QMap<QString, bool>> comValor;
    QStringList falhas;
    QStringList todas;  // every row left zero, for LC101_LISTA_ZEROS

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        MODO_SIGAP = false;
        // As the main window decides it: the audit court's ledger in SP when
        // it has rows.
        UsaAudesp = GetParam().uf == std::string("SP") && amb.valor(u"SELECT COUNT(*) FROM CONDIA_TCE"_s).toInt() > 0
                        ? u"S"_s
                        : u"N"_s;
        NumPortaria = u"249"_s;
        ResolucaoPI = u"Resolução 905/2009"_s;
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
        EntidadeLegislativa = false;
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            ultima = w.document();
            ++amb.previas;
        });
    }
    void TearDown() override {
        rpt::setPreviewRunner({});
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
    }

    // Runs `imprime` on the window and reads the rows it printed.
    void confere(const QString& anexo, const QString& caso, JanelaAnexo& w, const std::function<void()>& imprime) {
        ui::ScriptedResponder r;
        ultima = {};
        imprime();
        if (!w.UltimaImpressaoCompleta() || ultima.pages.isEmpty()) {
            falhas << u"%1 (%2): a impressão não chegou ao fim: %3"_s.arg(anexo, caso, r.textos().join(u" | "_s));
            return;
        }
        QMap<QString, bool>& linhas = comValor[anexo];
        for (const auto& [linha, zero] : linhasDe(ultima)) linhas[linha] = linhas.value(linha) || !zero;
    }

    // Every row zero in every column of every print of its annex, unless the
    // table says why; and, on the default demo, every row the table names
    // must still be zero.
    void fecha() {
        // The table is the default demo's: a state's rules may fill a row
        // that the plain case leaves zero.
        const bool padrao = GetParam().uf == std::string("GO");
        for (auto a = comValor.cbegin(); a != comValor.cend(); ++a)
            for (auto it = a.value().cbegin(); it != a.value().cend(); ++it) {
                const bool prevista =
                    demo::linhaZeroPrevista(a.key(), it.key(), padrao ? QString() : QString::fromLatin1(GetParam().uf));
                if (!it.value()) todas << u"%1: %2"_s.arg(a.key(), it.key());
                if (!it.value() && !prevista)
                    ADD_FAILURE() << "zero em todas as colunas: " << a.key().toStdString() << ": "
                                  << it.key().toStdString();
                if (it.value() && demo::linhaZeroDoEstado(a.key(), it.key(), QString::fromLatin1(GetParam().uf)))
                    ADD_FAILURE() << "tem valor, mas a tabela do estado a lista: " << a.key().toStdString() << ": "
                                  << it.key().toStdString();
                if (it.value() && prevista && padrao)
                    ADD_FAILURE() << "tem valor, mas a tabela de linhas zeradas a lista: " << a.key().toStdString()
                                  << ": " << it.key().toStdString();
            }
    }

    // With the pension fund kept inside the executive (no entity is a
    // fund), the accountant types the fund's link, that of its accounts, in
    // the windows that ask for it.
    template <class J>
    void digitaVinculoPrevidencia(J& w) {
        if constexpr (requires { w.VINGRUPO->setText(QString()); }) {
            if (amb.valor(u"SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 8"_s).toInt() > 0) return;
            const QString vinculo =
                amb.valor(u"SELECT FIRST 1 VINGRUPO || VINCODIGO FROM DESCON WHERE TIPO = 'PR' ORDER BY CONTA"_s)
                    .toString();
            w.VINGRUPO->setText(vinculo.left(3));
            w.VINCODIGO->setText(vinculo.mid(3));
        }
    }

    // Bimester `b` (the semester that holds it where the window goes by
    // semester; an annual annex in bimester 6 only).
    template <class J>
    void rreo(const QString& anexo, int b) {
        J w;
        w.show();
        w.grunid->setItemIndex(0);
        digitaVinculoPrevidencia(w);
        const int itens = w.combomes->count();
        if (itens < 6 && itens != 2 && b != 6) return;
        const int item = itens >= 6 ? b - 1 : (itens == 2 ? (b > 3 ? 1 : 0) : itens - 1);
        confere(anexo, u"item %1"_s.arg(item), w, [&] {
            teste::janelas::escolheBimestre(w, item);
            w.BtnImprimirClick();
        });
    }

    enum class Poder { Executivo, Camara, Consolidado };
    static QString nomePoder(Poder p) {
        return p == Poder::Executivo ? u"executivo"_s : p == Poder::Camara ? u"câmara"_s : u"consolidado"_s;
    }
    void escolhePoder(Poder p) {
        EntidadeCamara = p == Poder::Camara ? u"2"_s : QString();
        NomeEntidadeCamara =
            p == Poder::Camara ? amb.valor(u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"_s).toString() : QString();
    }

    // RGF annexes II to IV and VII: the period's frame, for the chamber and
    // then the executive, so that the summary file the simplified statement
    // reads ends with the executive's guarantees and credit operations, as
    // after the city hall's own run.
    template <class J>
    void rgfPeriodo(const QString& anexo) {
        for (Poder p : {Poder::Camara, Poder::Executivo}) {
            escolhePoder(p);
            J w;
            w.show();
            w.grunid->setItemIndex(0);
            digitaVinculoPrevidencia(w);
            for (bool semestre : {false, true}) {
                confere(anexo, nomePoder(p) + (semestre ? u" 2º semestre"_s : u" 3º quadrimestre"_s), w, [&] {
                    teste::janelas::escolhePeriodoRGF(w, semestre, semestre ? 1 : 2);
                    w.BtnImprimirClick();
                });
            }
        }
        escolhePoder(Poder::Executivo);
    }

    // RGF V and VI: the year's end, by entity and consolidated, and the
    // chamber's own.
    template <class J>
    void rgfAnual(const QString& anexo) {
        for (Poder p : {Poder::Executivo, Poder::Consolidado, Poder::Camara}) {
            escolhePoder(p);
            J w;
            w.show();
            w.grunid->setItemIndex(0);
            confere(anexo, nomePoder(p), w, [&] {
                if (w.PnConsolida->isVisibleTo(&w)) {
                    if (p == Poder::Consolidado)
                        w.btnConsolidadoClick();
                    else
                        w.btnPoderClick();
                }
                w.BtnImprimirClick();
            });
        }
        escolhePoder(Poder::Executivo);
    }

    // RGF I: the entity in its box; the last period through the panel.
    void rgf1() {
        const QString anexo = u"RGF I"_s;
        for (Poder p : {Poder::Executivo, Poder::Camara, Poder::Consolidado}) {
            TFGR_577_Anx01 w;
            w.show();
            w.grunid->setItemIndex(0);
            if (p == Poder::Camara) {
                const int camara = w.cmbEntidade->findText(u"2  -  "_s, Qt::MatchStartsWith);
                ASSERT_GE(camara, 0);
                w.cmbEntidade->setCurrentIndex(camara);
            }
            for (bool semestre : {false, true}) {
                confere(anexo, nomePoder(p) + (semestre ? u" 2º semestre"_s : u" 3º quadrimestre"_s), w, [&] {
                    teste::janelas::escolhePeriodoRGF(w, semestre, semestre ? 1 : 2);
                    if (!w.pnlConsolidado->isVisibleTo(&w))
                        w.BtnImprimirClick();
                    else if (p == Poder::Consolidado)
                        w.btnConsolidadoClick();
                    else
                        w.btnPoderClick();
                });
            }
        }
    }
};

}  // namespace

TEST_P(DemoCompleta, TodaLinhaCalculadaTemValor) {
    // Each bimester in turn, RREO III first (its bimesters write the net
    // current revenue the RGF annexes read) and the summary last (it reads
    // the other annexes' files of the same bimester).
    for (int b : {3, 6}) {
        rreo<TForm03>(u"RREO III"_s, b);
        rreo<TForm01>(u"RREO I"_s, b);
        rreo<TForm02>(u"RREO II"_s, b);
        rreo<TFQuadroV_577>(u"RREO V"_s, b);
        rreo<TForm06>(u"RREO VI"_s, b);
        rreo<TForm07>(u"RREO VII"_s, b);
        rreo<TForm09>(u"RREO IX"_s, b);
        rreo<TFQuadroX_577>(u"RREO X"_s, b);
        rreo<TForm11_Novo>(u"RREO XI"_s, b);
        rreo<TForm13>(u"RREO XIII"_s, b);
        rreo<TForm14>(u"RREO XIV"_s, b);
        rreo<TForm16>(u"RREO XVI"_s, b);
        rreo<TfrmPPP>(u"RREO XVII"_s, b);
        rreo<TForm17>(u"RREO XVIII"_s, b);
    }
    rgf1();
    rgfPeriodo<TFGF_Anx02>(u"RGF II"_s);
    rgfPeriodo<TFGF_Anx03>(u"RGF III"_s);
    rgfPeriodo<TFGF_Anx04>(u"RGF IV"_s);
    rgfAnual<TFGF_Anx05>(u"RGF V"_s);
    rgfAnual<TFGF_Anx06>(u"RGF VI"_s);
    rgfPeriodo<TFGF_Anx07>(u"RGF VII"_s);
    fecha();
    for (const QString& f : std::as_const(falhas)) ADD_FAILURE() << f.toStdString();
    if (qEnvironmentVariableIntValue("LC101_LISTA_ZEROS") == 1)
        for (const QString& z : std::as_const(todas)) std::printf("%s\n", z.toUtf8().constData());
}

// The plain case and every state whose rules the program follows.
INSTANTIATE_TEST_SUITE_P(, DemoCompleta,
                         ::testing::Values(Estado{"GO"}, Estado{"SP"}, Estado{"MS"}, Estado{"RO"}, Estado{"MA"},
                                           Estado{"PR"}, Estado{"PE"}, Estado{"PI"}),
                         [](const ::testing::TestParamInfo<Estado>& i) { return std::string(i.param.uf); });
