/*
 * Finds or builds windows by form name and runs named actions, so callers need not know the
 * classes behind them. Factories and actions sit in separate tables under the same kind of key, so
 * a window and an action may share a name. A window built here also enters a list of guarded
 * pointers, which the search reads before it walks the top-level windows and their MDI areas.
 */
#include "core/comum/RegistroJanelas.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace janelas {

namespace interno {

// Function-local statics: registrations run during static initialisation,
// in any order.
QHash<QString, Fabrica>& fabricas() {
    static QHash<QString, Fabrica> f;
    return f;
}

QString chave(const QString& nome) { return nome.trimmed().toLower(); }

}  // namespace interno

namespace {

using interno::chave;
using interno::fabricas;

QHash<QString, Acao>& acoes() {
    static QHash<QString, Acao> a;
    return a;
}
QList<QPointer<QWidget>>& criadas() {
    static QList<QPointer<QWidget>> c;
    return c;
}

bool mesmoNome(const QWidget* w, const QString& nome) {
    return w && w->objectName().compare(nome.trimmed(), Qt::CaseInsensitive) == 0;
}

// A window inside an MDI area also counts as in sight when its frame is visible.
bool aVista(const QWidget* w) {
    if (w->isVisible()) return true;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub && sub->isVisible();
}

}  // namespace

void registra(const QString& nomeForm, Fabrica fabrica) { fabricas().insert(chave(nomeForm), std::move(fabrica)); }
bool registrada(const QString& nomeForm) { return fabricas().contains(chave(nomeForm)); }

QWidget* localiza(const QString& nomeForm) {
    QList<QWidget*> candidatas;
    // A guarded pointer turns null when its window is deleted; those entries go before the search.
    criadas().removeAll(QPointer<QWidget>());
    for (const auto& w : criadas())
        if (mesmoNome(w, nomeForm)) candidatas << w;
    if (qApp) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (mesmoNome(w, nomeForm) && !candidatas.contains(w)) candidatas << w;
            for (auto* area : w->findChildren<QMdiArea*>())
                for (auto* sub : area->subWindowList())
                    if (mesmoNome(sub->widget(), nomeForm) && !candidatas.contains(sub->widget()))
                        candidatas << sub->widget();
        }
    }
    // Searched from the end, so the last visible match wins: with A and B visible and C hidden, in
    // that order, B is returned; with all three hidden, C.
    for (auto it = candidatas.crbegin(); it != candidatas.crend(); ++it)
        if (aVista(*it)) return *it;
    return candidatas.isEmpty() ? nullptr : candidatas.last();
}

QWidget* cria(const QString& nomeForm, QWidget* dono) {
    const auto it = fabricas().constFind(chave(nomeForm));
    if (it == fabricas().constEnd()) return nullptr;
    QWidget* w = (*it)(dono);
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(nomeForm);
    // A widget built with an owner would be drawn inside it; the flag makes it a separate window
    // that the owner still frees.
    if (!w->isWindow()) w->setWindowFlag(Qt::Window, true);
    criadas() << QPointer<QWidget>(w);
    return w;
}

QWidget* localizaOuCria(const QString& nomeForm, QWidget* dono) {
    if (QWidget* w = localiza(nomeForm)) return w;
    return cria(nomeForm, dono);
}

void registraAcao(const QString& nome, Acao acao) { acoes().insert(chave(nome), std::move(acao)); }
bool acaoRegistrada(const QString& nome) { return acoes().contains(chave(nome)); }

bool executaAcao(const QString& nome) {
    const auto it = acoes().constFind(chave(nome));
    if (it == acoes().constEnd()) return false;
    const Acao a = *it;  // the action may register others
    a();
    return true;
}

}  // namespace janelas
