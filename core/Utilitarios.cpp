/*
 * Gathers helpers for windows: rounding and month ends, pieces of SQL filter, text clean-up and
 * padding, the help file, the version text, a wait window and the locking of data entry. Two
 * groups work together. padroesPalavras makes the patterns for both word filters, one with
 * literals and one with parameters; BloqueiaDigitacao and LiberaDigitacao run the same walk over a
 * window and its main window with opposite flags.
 */
#include "core/Utilitarios.h"

#include "core/Caminhos.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Datas.h"
#include "platform/text/Numeros.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Casas is held to 0 to 18, so -2 rounds like 0 and 25 like 18.
double ArredondaValor(double Valor, int Casas) {
    const double v = numeros::comoDouble(numeros::decompoe(Valor, 18, std::clamp(Casas, 0, 18)));
    return v == 0.0 ? 0.0 : v;  // never a negative zero
}

// February 2024 goes to 1 March 2024 and back one day, giving 29, which leaves leap years to
// QDate. December must step into the next year, since there is no month 13. Mes below 0 makes an
// invalid QDate, whose day() is 0.
int UltimoDiaMes(int Mes, int Ano) {
    // The day before the first day of the next month.
    const QDate primeiroSeguinte = Mes >= 12 ? QDate(Ano + 1, 1, 1) : QDate(Ano, Mes + 1, 1);
    return primeiroSeguinte.addDays(-1).day();
}

QString NomeMes(const QString& Mes) { return datas::nomeMes(numeros::leInteiro(Mes)); }

namespace {

QString dobraAspas(QString texto) { return texto.replace(QLatin1Char('\''), QStringLiteral("''")); }

}  // namespace

// With Campo "CONTA", the list "31%;32%" gives " and (CONTA like '31%' OR CONTA like'32%')". Campo
// enters the SQL as it is, so it must come from code and not from typed text.
QString MontaFiltroLike(const QString& Lista, const QString& Campo) {
    // When Campo carries a NOT the conditions are exclusions and all must hold; joined by OR, a
    // row matching one pattern would still pass by not matching another.
    const QString juncao =
        Campo.toUpper().contains(QStringLiteral(" NOT ")) ? QStringLiteral("AND") : QStringLiteral("OR");
    // A quote inside a pattern is doubled, so no pattern can end the literal.
    QString lista = dobraAspas(Lista);
    // Done after the doubling: the quotes inserted here are real delimiters and must stay single.
    lista.replace(QLatin1Char(';'),
                  QStringLiteral("' ") + juncao + QLatin1Char(' ') + Campo + QStringLiteral(" like'"));
    return QStringLiteral(" and (") + Campo + QStringLiteral(" like ") + QLatin1Char('\'') + lista +
           QStringLiteral("')");
}

// Turns a condition on RECDIS into one on R or F: " and (RECDIS.CONTA like '4%')" gives " AND
// (R.CONTA LIKE '4%' OR F.CONTA LIKE '4%') ". AND is removed wherever its letters stand, so Filtro
// should hold a single condition; its values come out in upper case too.
QString DuplicaFiltroConta(const QString& Filtro) {
    QString f = Filtro.toUpper();
    f.remove(QStringLiteral("AND"));
    f.remove(QLatin1Char('('));
    f.remove(QLatin1Char(')'));
    const QString a = QString(f).replace(QStringLiteral("RECDIS."), QStringLiteral("R."));
    const QString b = QString(a).replace(QStringLiteral("R."), QStringLiteral("F."));
    return QStringLiteral(" AND (") + a.trimmed() + QStringLiteral(" OR ") + b.trimmed() + QStringLiteral(") ");
}

namespace {

// The LIKE pattern of each word of a picker's search text: the first word
// starts the name, the others are whole words inside it. Every piece before
// a ";" is trimmed; the last one is taken as typed.
QStringList padroesPalavras(const QString& Lista) {
    // "maria; silva" gives "MARIA%" and "% SILVA%": the last piece keeps its blank, which must
    // then stand before the name. A lone word is also the last one, so it is not trimmed either.
    // Upper case matches the Upper() both callers put around the field.
    const QStringList pedacos = Lista.split(QLatin1Char(';'));
    QStringList padroes;
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const QString palavra = (i + 1 < pedacos.size() ? pedacos.at(i).trimmed() : pedacos.at(i)).toUpper();
        padroes << (i == 0 ? palavra + QLatin1Char('%') : QLatin1Char('%') + palavra + QLatin1Char('%'));
    }
    return padroes;
}

}  // namespace

QString MontaFiltroPalavras(const QString& Campo, const QString& Lista) {
    QStringList condicoes;
    for (const QString& padrao : padroesPalavras(Lista))
        condicoes.append(QStringLiteral(" (Upper(") + Campo + QStringLiteral(") like '") + dobraAspas(padrao) +
                         QStringLiteral("')"));
    return condicoes.join(QStringLiteral(" AND "));
}

FiltroPalavras MontaFiltroPalavrasParametros(const QString& Campo, const QString& Lista) {
    // The longest text a parameter can carry (a Windows-1252 VARCHAR); a
    // longer pattern is cut there: no name of the tables comes near it, so
    // the search finds what the whole pattern would.
    constexpr qsizetype kMaximo = 32765;
    FiltroPalavras f;
    QStringList condicoes;
    // Markers and values are added in the same pass, so the nth "?" belongs to the nth entry of
    // parametros. Quotes are not doubled, as the pattern never becomes part of the SQL text.
    for (const QString& padrao : padroesPalavras(Lista)) {
        condicoes.append(QStringLiteral(" (Upper(") + Campo + QStringLiteral(") like cast(? as varchar(32765)))"));
        f.parametros << padrao.left(kMaximo);
    }
    f.sql = condicoes.join(QStringLiteral(" AND "));
    return f;
}

QString TrocaCaracteresEspeciais(const QString& Texto) {
    struct Linha {
        const char* de;
        const char* para;  // one character for the whole row, or one per character
    };
    static const Linha linhas[] = {
        {"*?!@", " "},
        {"‡", "c"},
        {"&", "E"},
        {"âêîôû", "aeiou"},
        {"ãõ", "ao"},
        {"áéíóú", "aeiou"},
        {"àèìòù", "aeiou"},
        {"ç", "c"},
        {"ÀÂÊÔÛ", "AAEOU"},
        {"ÃÕ", "AO"},
        {"ÁÉÍÓÚ", "AEIOU"},
        {"ÈÌÒÙ", "EIOU"},
        {"Ç", "C"},
        {"Ü", "U"},
        {"º°", "o"},
        {"ª", "a"},
        {"äëïöü", "aeiou"},
        {"ÄËÏÖ", "AEIO"},
        {"#´`¨^~\"><§¢¬£³²¹'\f,", " "},
    };
    // Built once, on the first call. A row whose para has more than one character needs one for
    // each character of de, or at(i) would run past its end.
    static const auto tabela = [] {
        QHash<QChar, QChar> t;
        for (const Linha& l : linhas) {
            const QString de = QString::fromUtf8(l.de);
            const QString para = QString::fromUtf8(l.para);
            for (qsizetype i = 0; i < de.size(); ++i)
                if (!t.contains(de.at(i))) t.insert(de.at(i), para.size() == 1 ? para.at(0) : para.at(i));
        }
        return t;
    }();
    QString out = Texto;
    for (QChar& c : out) c = tabela.value(c, c);
    return out;
}

QString TiraSeparadores(const QString& Texto) {
    QString t = Texto;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t;
}

QString EspacosEsquerda(const QString& Texto, int Tamanho) {
    return Texto.size() >= Tamanho ? Texto : QString(Tamanho - Texto.size(), QLatin1Char(' ')) + Texto;
}

// Complemento is repeated once for each missing character, so Tamanho is met exactly only with a
// single character: "AB", "0" and 5 give "AB000".
QString CompletaDireita(const QString& Texto, const QString& Complemento, int Tamanho) {
    if (Texto.size() >= Tamanho) return Texto;
    return Texto + Complemento.repeated(Tamanho - Texto.size());
}

void AbreAjuda(const QString& Topico) {
    Q_UNUSED(Topico);  // the desktop's viewer opens the file at its start
    const QString nome = QStringLiteral("help_kw63.chm");
    const QString pasta = PastaExecutavel();
    const QString arquivo = arquivos::localiza(pasta, nome);
    if (QFileInfo(arquivo).isFile()) {
        ui::abreExterno(arquivo);
        return;
    }
    ui::mensagem(QStringLiteral("Arquivo de Ajuda"),
                 QStringLiteral("Arquivo de Ajuda S.T.N - KW63: ") + QLatin1Char('\r') + pasta + nome +
                     QStringLiteral("\r\r") +
                     QString::fromUtf8("Não foi Encontrado, uma Atualização do Item \"Arquivo de Ajuda do GORV 8.0\"."),
                 ui::Icone::Aviso);
}

QString VersaoModulo() {
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QStringList numeros;
    for (int i = 0; i < 4; ++i) numeros.append(QString::number(i < partes.size() ? partes.at(i).toInt() : 0));
    return numeros.join(QLatin1Char('.'));
}

// The caller owns the window, which stays on screen until the returned pointer is destroyed or the
// caller hides it.
std::unique_ptr<QDialog> MostraAguarde() {
    auto janela = std::make_unique<QDialog>(
        nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    janela->setWindowTitle(QStringLiteral("Aguarde por favor!"));
    janela->setFixedSize(300, 80);
    auto* rotulo = new QLabel(QStringLiteral("Calculando... "), janela.get());
    QFont fonte = rotulo->font();
    fonte.setPointSize(14);
    rotulo->setFont(fonte);
    rotulo->move(90, 10);
    rotulo->adjustSize();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        janela->move(area.center() - QPoint(150, 40));
    }
    janela->show();
    // The window must be drawn now, because long work in the caller would keep the event loop from
    // painting it. processEvents also delivers other waiting events, so their handlers can run
    // before this returns.
    janela->repaint();
    QCoreApplication::processEvents();
    return janela;
}

void FechaSessoes() {}

namespace {

const char* const kBotoesDeEdicao[] = {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnPesquisar"};

// The released colour is the application's, so a background of its own given to a widget is not
// brought back.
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
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QDateTimeEdit*>(w) || (texto && dadosVinculados)) {
            w->setEnabled(!bloqueia);
            pinta(w, bloqueia);
        } else if (texto) {
            // The line edit inside a combo box or date edit belongs to it.
            if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QDateTimeEdit*>(w->parentWidget()))
                continue;
            w->setEnabled(!bloqueia);
            pinta(w, bloqueia);
            // Happens on locking and on releasing alike, so text without campoDados must be read
            // before either call. Without the skip above, an editable combo box would lose its
            // text here.
            limpaTexto(w);
        } else if (qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(!bloqueia);
        } else if (qobject_cast<QToolButton*>(w)) {
            // The four named editing buttons work while entry is released, the other tool buttons
            // while it is locked.
            w->setEnabled(ehBotaoDeEdicao(w) ? !bloqueia : bloqueia);
        }
    }
}

void trataMenu(const QList<QAction*>& acoes, bool bloqueia) {
    for (QAction* a : acoes) {
        if (a->isSeparator()) continue;
        // A submenu's own item is left alone so that it can still be opened; only its entries
        // change. No earlier state is kept: releasing enables every entry.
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
    const QWidget* barra = principal->findChild<QWidget*>(QStringLiteral("Barra"));
    for (QAbstractButton* b : principal->findChildren<QAbstractButton*>()) {
        // The search also finds the entry window's buttons when that window is a child of the main
        // one.
        if (janela->isAncestorOf(b)) continue;
        if (qobject_cast<QToolButton*>(b) || (barra && barra->isAncestorOf(b))) b->setEnabled(!bloqueia);
    }
}

}  // namespace

// The main window is touched only if it is Janela's direct parent; otherwise just Janela is
// locked.
void BloqueiaDigitacao(QWidget* Janela) {
    if (!Janela) return;
    trataJanela(Janela, true);
    if (auto* principal = qobject_cast<QMainWindow*>(Janela->parentWidget()))
        trataJanelaPrincipal(principal, Janela, true);
}

// Takes the same path as the lock, but text that was emptied does not come back.
void LiberaDigitacao(QWidget* Janela) {
    if (!Janela) return;
    trataJanela(Janela, false);
    if (auto* principal = qobject_cast<QMainWindow*>(Janela->parentWidget()))
        trataJanelaPrincipal(principal, Janela, false);
}
