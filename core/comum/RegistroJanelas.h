#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// Opening a window "by its form name": the way one subsystem opens another's
// window without depending on it. A window class registers a factory under
// its form name; callers find the window among the application's windows or
// have it created.
//
// Registering, in the window's .cpp (the program links every window library
// whole, so the registration runs at start-up):
//     LC101_REGISTRA_JANELA(TForm07, "Form07")
// The class needs a constructor taking the owner (`QWidget* dono`, nullptr =
// the application) and sets its object name to the form name.
//
// Opening, anywhere:
//     if (QWidget* w = janelas::localizaOuCria("Form07")) { ... MostraSobreFundo(w) ...; delete w; }
//     auto* f = janelas::localizaOuCria<TForm07>("Form07");   // typed
//
// Actions that are not a window (building the treasury pages, for instance)
// register the same way under a name:
//     LC101_REGISTRA_ACAO("BTN_NETClick", [] { ... });
// The main window enables a button or menu entry only when what it opens is
// registered; nothing else pretends to work.
namespace janelas {

using Fabrica = std::function<QWidget*(QWidget* dono)>;
using Acao = std::function<void()>;

// Registers (or replaces) the factory of `nomeForm`. Names compare without
// regard to case, as form names always have.
void registra(const QString& nomeForm, Fabrica fabrica);
bool registrada(const QString& nomeForm);

namespace interno {
// The registry: the factories by key, the name trimmed and in lower case.
QHash<QString, Fabrica>& fabricas();
QString chave(const QString& nomeForm);
}  // namespace interno

// The existing window named `nomeForm` among the application's windows (those
// made here, the top-level windows and the main window's MDI children),
// preferring a visible one; nullptr when there is none.
QWidget* localiza(const QString& nomeForm);

// Always a new window (nullptr when the form is not registered). With an
// owner the window is freed with it; without one the caller frees it. The
// result is always a window of its own, never a child widget.
QWidget* cria(const QString& nomeForm, QWidget* dono = nullptr);

// localiza, or else cria.
QWidget* localizaOuCria(const QString& nomeForm, QWidget* dono = nullptr);

template <class T>
T* localizaOuCria(const QString& nomeForm, QWidget* dono = nullptr) {
    return qobject_cast<T*>(localizaOuCria(nomeForm, dono));
}

void registraAcao(const QString& nome, Acao acao);
bool acaoRegistrada(const QString& nome);
// Runs the action; false when nothing is registered under `nome`.
bool executaAcao(const QString& nome);

struct Registrador {
    Registrador(const QString& nomeForm, Fabrica f) { registra(nomeForm, std::move(f)); }
    Registrador(const QString& nome, Acao a, int) { registraAcao(nome, std::move(a)); }
};

}  // namespace janelas

#define LC101_CONCAT_(a, b) a##b
#define LC101_CONCAT(a, b) LC101_CONCAT_(a, b)

#define LC101_REGISTRA_JANELA(Classe, nomeForm)                                  \
    static const ::janelas::Registrador LC101_CONCAT(registroJanela_, __LINE__)( \
        QStringLiteral(nomeForm), [](QWidget* dono) -> QWidget* { return new Classe(dono); })

#define LC101_REGISTRA_ACAO(nome, ...)                                                              \
    static const ::janelas::Registrador LC101_CONCAT(registroAcao_, __LINE__)(QStringLiteral(nome), \
                                                                              ::janelas::Acao(__VA_ARGS__), 0)
