/*
 * Helpers for the program's windows: opening the help file, reading the version, showing a wait
 * window, sizing note boxes, and locking or releasing data entry. The wait window is shown and
 * then painted at once, because the caller's work may keep the event loop from running. Locking
 * and releasing share one path with a flag: first the controls inside the window, then, if its
 * parent is the main window, that window's menus and buttons. No state is stored between the two
 * calls; each sets the controls outright from the flag.
 */
#include "core/comum/Utilitarios.h"

#include "core/rotinas/Caminhos.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

void AbreAjuda(const QString& Topico) {
    Q_UNUSED(Topico);  // the desktop's viewer opens the file at its start
    const QString nome = u"help_kw63.chm"_s;
    const QString pasta = PastaExecutavel();
    const QString arquivo = arquivos::localiza(pasta, nome);
    // False for a missing path and also for a folder of that name, so both lead to the warning.
    if (QFileInfo(arquivo).isFile()) {
        ui::abreExterno(arquivo);
        return;
    }
    ui::mensagem(u"Arquivo de Ajuda"_s,
                 u"Arquivo de Ajuda S.T.N - KW63: "_s + QLatin1Char('\r') + pasta + nome + u"\r\r"_s +
                     QString::fromUtf8("Não foi Encontrado, uma Atualização do Item \"Arquivo de Ajuda do GORV 8.0\"."),
                 ui::Icone::Aviso);
}

QString VersaoModulo() {
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QStringList numeros;
    for (int i = 0; i < 4; ++i) numeros.append(QString::number(i < partes.size() ? partes.at(i).toInt() : 0));
    return numeros.join(QLatin1Char('.'));
}

std::unique_ptr<QDialog> MostraAguarde() {
    auto janela = std::make_unique<QDialog>(
        nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    janela->setWindowTitle(u"Aguarde por favor!"_s);
    janela->setFixedSize(300, 80);
    auto* rotulo = new QLabel(u"Calculando... "_s, janela.get());
    QFont fonte = rotulo->font();
    fonte.setPointSize(14);
    rotulo->setFont(fonte);
    rotulo->move(90, 10);
    rotulo->adjustSize();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        // Half of the fixed 300 by 80 size, which centres the window: on a 1920 by 1080 screen at
        // the origin the centre is (959, 539) and the corner lands at (809, 499).
        janela->move(area.center() - QPoint(150, 40));
    }
    janela->show();
    PintaJanelaNaTela(janela.get());
    return janela;
}

void PintaJanelaNaTela(QWidget* janela) {
    // Null while the widget has no native window of its own; the wait is then skipped and only the
    // final painting is done.
    QWindow* nativa = janela->windowHandle();
    const QDeadlineTimer limite(kEsperaTelaMs);
    // Wakes the wait below now and then, so that the bound is kept when no
    // event comes.
    QTimer acorda;
    acorda.start(50);
    while (nativa && !nativa->isExposed() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    acorda.stop();
    // One pass without waiting, so that events already queued are handled even if the loop above
    // never ran; repaint() then draws immediately instead of queueing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    janela->repaint();
}

void TamanhoDasLinhas(QAbstractScrollArea* nota, const QStringList& textos) {
    const QFontMetrics medida(nota->font());
    int maior = 0;
    qsizetype linhas = 0;
    for (const QString& texto : textos) {
        const QStringList partes = texto.split(u'\n');
        linhas = std::max(linhas, partes.size());
        for (const QString& linha : partes) maior = std::max(maior, medida.horizontalAdvance(linha));
    }
    // The document's margins and the cursor, the frame, and room for a
    // vertical scroll bar.
    const int margens = 2 * 4 + 2 * nota->frameWidth();
    nota->setMinimumWidth(maior + margens + 4 + nota->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The tallest text decides, not the sum: for texts of 2 and 5 lines, a line spacing of 16 and
    // a frame of 1, margens is 10 and the height 5 * 16 + 10 + 4 = 94.
    nota->setFixedHeight(static_cast<int>(linhas) * medida.lineSpacing() + margens + 4);
}

void FechaSessoes() {}

namespace {

const char* const kBotoesDeEdicao[] = {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnPesquisar"};

// Both colours come from the application's palette, not from the widget, so repeated locking
// cannot lose the normal background.
void pinta(QWidget* w, bool bloqueado) {
    QPalette p = w->palette();
    const QPalette base = QApplication::palette();
    p.setColor(QPalette::Base, bloqueado ? base.color(QPalette::Button) : base.color(QPalette::Base));
    w->setPalette(p);
}

void limpaTexto(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->clear();
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->clear();
}

bool ehBotaoDeEdicao(const QWidget* w) {
    for (const char* nome : kBotoesDeEdicao)
        if (w->objectName() == QLatin1String(nome)) return true;
    return false;
}

void trataJanela(QWidget* janela, bool bloqueia) {
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        const bool dadosVinculados = w->property("campoDados").toBool();
        const bool texto =
            qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        // Data-bound texts must be caught here, before the plain text branch, which would clear
        // them. A widget without the property reads as not bound.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QDateTimeEdit*>(w) || (texto && dadosVinculados)) {
            w->setEnabled(!bloqueia);
            pinta(w, bloqueia);
        } else if (texto) {
            // The line edit inside a combo box or date edit belongs to it.
            if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QDateTimeEdit*>(w->parentWidget()))
                continue;
            w->setEnabled(!bloqueia);
            pinta(w, bloqueia);
            // Runs on locking and on releasing alike, so unbound text survives neither.
            limpaTexto(w);
        } else if (qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(!bloqueia);
        } else if (qobject_cast<QToolButton*>(w)) {
            w->setEnabled(ehBotaoDeEdicao(w) ? !bloqueia : bloqueia);
        }
    }
}

// Descends into submenus and changes only their end entries; the action that opens a submenu keeps
// its state.
void trataMenu(const QList<QAction*>& acoes, bool bloqueia) {
    for (QAction* a : acoes) {
        if (a->isSeparator()) continue;
        if (QMenu* sub = a->menu())
            trataMenu(sub->actions(), bloqueia);
        else
            a->setEnabled(!bloqueia);
    }
}

// The main window's menu items and speed buttons, and those of its group bar
// "Barra"; the data-entry window's own buttons are left as trataJanela set them.
void trataJanelaPrincipal(QMainWindow* principal, QWidget* janela, bool bloqueia) {
    if (QMenuBar* menu = principal->menuBar()) trataMenu(menu->actions(), bloqueia);
    const QWidget* barra = principal->findChild<QWidget*>(u"Barra"_s);
    for (QAbstractButton* b : principal->findChildren<QAbstractButton*>()) {
        // The search is recursive and Janela is a child of the main window, so its buttons turn up
        // here too.
        if (janela->isAncestorOf(b)) continue;
        if (qobject_cast<QToolButton*>(b) || (barra && barra->isAncestorOf(b))) b->setEnabled(!bloqueia);
    }
}

}  // namespace

// Only the direct parent is tested: a window placed in an MDI frame has that frame as its parent,
// so just its own controls are locked.
void BloqueiaDigitacao(QWidget* Janela) {
    if (!Janela) return;
    trataJanela(Janela, true);
    if (auto* principal = qobject_cast<QMainWindow*>(Janela->parentWidget()))
        trataJanelaPrincipal(principal, Janela, true);
}

void LiberaDigitacao(QWidget* Janela) {
    if (!Janela) return;
    trataJanela(Janela, false);
    if (auto* principal = qobject_cast<QMainWindow*>(Janela->parentWidget()))
        trataJanelaPrincipal(principal, Janela, false);
}
