#pragma once
// Every annex printed through its own window on a demo installation, as the
// accountant prints it: RREO in bimesters 3 and 6 (annex III first, whose
// bimesters write the net current revenue the RGF annexes read, and the
// summary last, which reads the other annexes' files of its bimester); RGF
// in the third four-month period and the second semester, for the
// executive, the chamber and, where the window offers it, the consolidated
// statement. Each print that runs to its end hands the pages the preview
// received to the test; one that does not is listed in `falhas`.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "core/dados/EstadoExecucao.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "rgf/comum/JanelaAnualRGF.h"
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
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

namespace teste {

using namespace Qt::StringLiterals;

// An amount as the reports print it: "1.234,56", "-0,50", "(12,00)",
// "3,25%". A text without a decimal comma (a year, a row number) is not one.
inline bool ehValor(const QString& texto, bool& zero) {
    static const QRegularExpression valor(u"^\\(?-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]+\\)?\\s*%?$"_s);
    if (!valor.match(texto).hasMatch()) return false;
    zero = std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit() && c != u'0'; });
    return true;
}

class ImpressaoTodosAnexos {
public:
    // The annex ("RREO I"), the print's case ("item 5", "câmara 2º
    // semestre") and the pages the preview received.
    using Conferencia = std::function<void(const QString& anexo, const QString& caso, const rpt::Document& paginas)>;

    // `uf`: the demo's state; the run state is set as the main window sets
    // it for that client, and put back at the end.
    ImpressaoTodosAnexos(janelas::AmbienteJanela& amb, const QString& uf, Conferencia confere)
        : amb_(amb), confere_(std::move(confere)) {
        amb.modulo->ConexaoAnt.abre();
        MODO_SIGAP = false;
        // As the main window decides it: the audit court's ledger in SP when
        // it has rows.
        UsaAudesp = uf == u"SP"_s && amb.valor(u"SELECT COUNT(*) FROM CONDIA_TCE"_s).toInt() > 0 ? u"S"_s : u"N"_s;
        NumPortaria = u"249"_s;
        ResolucaoPI = u"Resolução 905/2009"_s;
        escolhePoder(Poder::Executivo);
        EntidadeLegislativa = false;
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            ultima_ = rpt::documentoMostrado(w);
            ++amb_.previas;
        });
    }
    ~ImpressaoTodosAnexos() {
        rpt::setPreviewRunner({});
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
    }

    // The prints that did not run to their end, with the messages shown.
    QStringList falhas;

    // `somente`: the annexes to print ("RREO IX"), every one when empty.
    void imprimeTodos(const QStringList& somente = {}) {
        somente_ = somente;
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
    }

private:
    janelas::AmbienteJanela& amb_;
    Conferencia confere_;
    rpt::Document ultima_;
    QStringList somente_;

    bool pedido(const QString& anexo) const { return somente_.isEmpty() || somente_.contains(anexo); }

    // Runs `imprime` on the window and hands over what it printed.
    void confere(const QString& anexo, const QString& caso, JanelaAnexo& w, const std::function<void()>& imprime) {
        ui::ScriptedResponder r;
        ultima_ = {};
        imprime();
        if (!w.UltimaImpressaoCompleta() || ultima_.pages.isEmpty()) {
            falhas << u"%1 (%2): a impressão não chegou ao fim: %3"_s.arg(anexo, caso, r.textos().join(u" | "_s));
            return;
        }
        confere_(anexo, caso, ultima_);
    }

    // With the pension fund kept inside the executive (no entity is a
    // fund), the accountant types the fund's link, that of its accounts, in
    // the windows that ask for it.
    template <class J>
    void digitaVinculoPrevidencia(J& w) {
        if constexpr (requires { w.VINGRUPO->setText(QString()); }) {
            if (amb_.valor(u"SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 8"_s).toInt() > 0) return;
            const QString vinculo =
                amb_.valor(u"SELECT FIRST 1 VINGRUPO || VINCODIGO FROM DESCON WHERE TIPO = 'PR' ORDER BY CONTA"_s)
                    .toString();
            w.VINGRUPO->setText(vinculo.left(3));
            w.VINCODIGO->setText(vinculo.mid(3));
        }
    }

    // Bimester `b` (the semester that holds it where the window goes by
    // semester; an annual annex in bimester 6 only).
    template <class J>
    void rreo(const QString& anexo, int b) {
        if (!pedido(anexo)) return;
        J w;
        w.show();
        w.grunid->setItemIndex(0);
        digitaVinculoPrevidencia(w);
        const int itens = w.combomes->count();
        if (itens < 6 && itens != 2 && b != 6) return;
        const int item = itens >= 6 ? b - 1 : (itens == 2 ? (b > 3 ? 1 : 0) : itens - 1);
        confere(anexo, u"item %1"_s.arg(item), w, [&] {
            janelas::escolheBimestre(w, item);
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
            p == Poder::Camara ? amb_.valor(u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"_s).toString() : QString();
    }

    // RGF annexes II to IV and VII: the period's frame, for the chamber and
    // then the executive, so that the summary file the simplified statement
    // reads ends with the executive's guarantees and credit operations, as
    // after the city hall's own run.
    template <class J>
    void rgfPeriodo(const QString& anexo) {
        if (!pedido(anexo)) return;
        for (Poder p : {Poder::Camara, Poder::Executivo}) {
            escolhePoder(p);
            J w;
            w.show();
            w.grunid->setItemIndex(0);
            digitaVinculoPrevidencia(w);
            for (bool semestre : {false, true}) {
                confere(anexo, nomePoder(p) + (semestre ? u" 2º semestre"_s : u" 3º quadrimestre"_s), w, [&] {
                    janelas::escolhePeriodoRGF(w, semestre, semestre ? 1 : 2);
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
        if (!pedido(anexo)) return;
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
        if (!pedido(anexo)) return;
        for (Poder p : {Poder::Executivo, Poder::Camara, Poder::Consolidado}) {
            TFGR_577_Anx01 w;
            w.show();
            w.grunid->setItemIndex(0);
            if (p == Poder::Camara) {
                const int camara = w.cmbEntidade->findText(u"2  -  "_s, Qt::MatchStartsWith);
                if (camara < 0) {
                    falhas << u"RGF I: a câmara não está na lista de entidades"_s;
                    return;
                }
                w.cmbEntidade->setCurrentIndex(camara);
            }
            for (bool semestre : {false, true}) {
                confere(anexo, nomePoder(p) + (semestre ? u" 2º semestre"_s : u" 3º quadrimestre"_s), w, [&] {
                    janelas::escolhePeriodoRGF(w, semestre, semestre ? 1 : 2);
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

}  // namespace teste
