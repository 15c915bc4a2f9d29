/*
 * Asks the user something, or opens a file outside the program, through one path. The public
 * functions fill in a Caixa and hand it to pede, which answers at once if boxes are being
 * cancelled, otherwise runs the AntesDeCadaCaixa callbacks and passes the box to the current
 * Respondedor. The Qt answerer builds a modal dialog and lists it while it runs, so that
 * cancelaCaixas can close it from inside the nested event loop. The answer comes back as a
 * Resposta, which the public functions reduce to a button, an optional text or a bool.
 */
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <utility>

#include "platform/processos/ProcessoFilho.h"

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// Handed out by reference: tituloAplicacao reads this string and defineTituloAplicacao assigns to
// it.
QString& titulo() {
    static QString t = QString::fromUtf8("LC 101 - Portária 249");
    return t;
}

// The dialogs the real answerer is showing, innermost last.
QList<QPointer<QDialog>>& abertas() {
    // QPointer turns null if its dialog is destroyed while still listed; cancelaCaixas tests for
    // that before closing one.
    static QList<QPointer<QDialog>> l;
    return l;
}

// Registers a dialog while it is shown.
class DialogoAberto {
public:
    // The destructor drops the last entry without looking which it is, so these objects must end
    // in the reverse order of their making. As locals of executa they do, since a nested exec
    // returns before the outer one.
    explicit DialogoAberto(QDialog* d) { abertas().append(d); }
    ~DialogoAberto() { abertas().removeLast(); }
    DialogoAberto(const DialogoAberto&) = delete;
    DialogoAberto& operator=(const DialogoAberto&) = delete;
};

}  // namespace

// The chain of AntesDeCadaCaixa in force, innermost first.
struct Avisos {
    static AntesDeCadaCaixa*& ultimo() {
        static AntesDeCadaCaixa* a = nullptr;
        return a;
    }
    static void antesDaCaixa() {
        // The link to the next entry is read after the callback returns, so a callback must not
        // destroy the AntesDeCadaCaixa it belongs to.
        for (AntesDeCadaCaixa* a = ultimo(); a; a = a->anterior_)
            if (a->antes_) a->antes_();
    }
};

// The previous head is saved in anterior_ before the body makes this object the new head.
AntesDeCadaCaixa::AntesDeCadaCaixa(std::function<void()> antes)
    : antes_(std::move(antes)), anterior_(Avisos::ultimo()) {
    Avisos::ultimo() = this;
}

// The walk holds the address of each link, not the object, so the head and a middle entry are
// taken out by the same assignment. With C -> B -> A, ending B first leaves C -> A.
AntesDeCadaCaixa::~AntesDeCadaCaixa() {
    // Unlinked wherever it sits, so that an out-of-order end breaks no chain.
    for (AntesDeCadaCaixa** a = &Avisos::ultimo(); *a; a = &(*a)->anterior_)
        if (*a == this) {
            *a = anterior_;
            break;
        }
}

namespace {

// The text as a dialog shows it: the program's "\r" and "\r\n" are line breaks.
QString paraExibir(QString texto) {
    // The pair goes first: were lone "\r" replaced before it, each "\r\n" would become two line
    // breaks.
    texto.replace(u"\r\n"_s, u"\n"_s);
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// The order of this list decides, not the order in which the caller combined the flags: Nao | Sim
// gives Sim. An empty set gives Ok.
Botao primeiroBotao(Botoes botoes) {
    for (Botao b : {Botao::Ok, Botao::Sim, Botao::Nao, Botao::Cancelar, Botao::Abortar, Botao::Repetir, Botao::Ignorar})
        if (botoes.testFlag(b)) return b;
    return Botao::Ok;
}

// "Planilhas Excel|*.xls|Todos|*.*" -> "Planilhas Excel (*.xls);;Todos (*.*)"
QString filtroQt(const QString& filtro) {
    // Parts are taken two by two, a description and its patterns; a last part without a partner is
    // dropped. Qt separates patterns by spaces, so "*.xls;*.csv" becomes "*.xls *.csv". An empty
    // filter yields an empty string.
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        out.append(
            u"%1 (%2)"_s.arg(partes.at(i), QString(partes.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '))));
    return out.join(u";;"_s);
}

// The answer for a box nobody got to decide: the first of Cancelar, Nao and Abortar that the
// message offers, so Sim | Nao gives Nao. A message with none of them, such as one with Ok alone,
// gets its default button.
Resposta respostaCancelada(const Caixa& c) {
    if (c.tipo != TipoCaixa::Mensagem) return Resposta{Botao::Cancelar, QString()};
    for (Botao b : {Botao::Cancelar, Botao::Nao, Botao::Abortar})
        if (c.botoes.testFlag(b)) return Resposta{b, QString()};
    return Resposta{c.padrao, QString()};
}

// Shows `d` modally unless the program is ending; false when it ended
// cancelled (before or while it was shown).
bool executa(QDialog& d) {
    // Tested again after exec, because cancelaCaixas may run inside the dialog's event loop. An
    // answer given just before the cancellation is then discarded too.
    if (caixasEmCancelamento) return false;
    const DialogoAberto aberto(&d);
    d.exec();
    return !caixasEmCancelamento;
}

class RespondedorQt : public Respondedor {
public:
    Resposta responde(const Caixa& c, QWidget* dono) override {
        // Without a QApplication no widget can be built, and on the offscreen platform nobody
        // could close the dialog, so exec would wait for ever. The box is logged and answered by
        // rule instead.
        const bool semTela = qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
                             QGuiApplication::platformName() == QLatin1String("offscreen");
        if (semTela) {
            qWarning("ui: caixa sem resposta roteirizada (%s): %s", qPrintable(c.titulo), qPrintable(c.texto));
            Resposta r = respostaPadrao(c);
            // respostaPadrao accepts the initial value of an input box; here that becomes a
            // cancel, so entrada returns nullopt rather than a text nobody typed.
            if (c.tipo == TipoCaixa::Entrada) r.botao = Botao::Cancelar;
            return r;
        }
        switch (c.tipo) {
            case TipoCaixa::Mensagem:
                return mensagem(c, dono);
            case TipoCaixa::Entrada: {
                QInputDialog d(dono);
                d.setWindowTitle(c.titulo);
                d.setLabelText(paraExibir(c.texto));
                d.setTextValue(c.valor);
                // An accepted but empty text still comes back as Ok, which lets the caller tell it
                // from a cancel.
                if (!executa(d) || d.result() != QDialog::Accepted) return Resposta{Botao::Cancelar, QString()};
                return Resposta{Botao::Ok, d.textValue()};
            }
            case TipoCaixa::AbrirArquivo: {
                QFileDialog d(dono, c.titulo, c.valor, filtroQt(c.filtro));
                d.setFileMode(QFileDialog::ExistingFile);
                // value(0) gives an empty string when nothing is selected, so that case ends as a
                // cancel like the others.
                const QString f =
                    executa(d) && d.result() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
                return f.isEmpty() ? Resposta{Botao::Cancelar, QString()} : Resposta{Botao::Ok, f};
            }
            case TipoCaixa::EscolherPasta: {
                QFileDialog d(dono, c.titulo, c.valor);
                d.setFileMode(QFileDialog::Directory);
                d.setOption(QFileDialog::ShowDirsOnly, true);
                const QString f =
                    executa(d) && d.result() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
                return f.isEmpty() ? Resposta{Botao::Cancelar, QString()} : Resposta{Botao::Ok, f};
            }
            case TipoCaixa::AbrirExterno: {
                // A file's path or an address, as the desktop's opener takes
                // it; the opener and the viewer keep none of this program's
                // files open.
                const bool ok = processo::abreNoDesktop(c.valor);
                return Resposta{ok ? Botao::Ok : Botao::Cancelar, QString()};
            }
        }
        return Resposta{};
    }

private:
    static Resposta mensagem(const Caixa& c, QWidget* dono) {
        QMessageBox caixa(dono);
        caixa.setWindowTitle(c.titulo);
        caixa.setText(paraExibir(c.texto));
        switch (c.icone) {
            case Icone::Nenhum:
                caixa.setIcon(QMessageBox::NoIcon);
                break;
            case Icone::Informacao:
                caixa.setIcon(QMessageBox::Information);
                break;
            case Icone::Aviso:
                caixa.setIcon(QMessageBox::Warning);
                break;
            case Icone::Erro:
                caixa.setIcon(QMessageBox::Critical);
                break;
            case Icone::Pergunta:
                caixa.setIcon(QMessageBox::Question);
                break;
        }
        if (c.modalSistema) caixa.setWindowModality(Qt::ApplicationModal);
        struct Par {
            Botao botao;
            const char* rotulo;
            QMessageBox::ButtonRole papel;
        };
        static const Par pares[] = {
            {Botao::Sim, "&Sim", QMessageBox::YesRole},
            {Botao::Nao, "&Não", QMessageBox::NoRole},
            {Botao::Ok, "OK", QMessageBox::AcceptRole},
            {Botao::Cancelar, "Cancelar", QMessageBox::RejectRole},
            {Botao::Abortar, "&Anular", QMessageBox::RejectRole},
            {Botao::Repetir, "&Repetir", QMessageBox::AcceptRole},
            {Botao::Ignorar, "&Ignorar", QMessageBox::AcceptRole},
        };
        // Buttons added with a text of their own have no standard button code, so the click is
        // identified by comparing pointers with this list.
        QList<QPair<QAbstractButton*, Botao>> criados;
        for (const Par& p : pares) {
            if (!c.botoes.testFlag(p.botao)) continue;
            QPushButton* b = caixa.addButton(QString::fromUtf8(p.rotulo), p.papel);
            criados.append({b, p.botao});
            if (p.botao == c.padrao) caixa.setDefaultButton(b);
            // Esc goes to Cancelar; to Nao when there is no Cancelar; to Ok when it stands alone.
            // In Sim | Nao | Cancelar, Nao is therefore not the escape button.
            if (p.botao == Botao::Cancelar || (p.botao == Botao::Nao && !c.botoes.testFlag(Botao::Cancelar)) ||
                (p.botao == Botao::Ok && c.botoes == Botoes(Botao::Ok)))
                caixa.setEscapeButton(b);
        }
        if (!executa(caixa)) return respostaCancelada(c);
        for (const auto& [b, botao] : criados)
            if (caixa.clickedButton() == b) return Resposta{botao, QString()};
        // Closed by the window's close button: the escape answer, else the default.
        return Resposta{c.botoes.testFlag(Botao::Cancelar) ? Botao::Cancelar
                        : c.botoes.testFlag(Botao::Nao)    ? Botao::Nao
                                                           : c.padrao,
                        QString()};
    }
};

// Takes the box by value, so comDono is set on a copy. The cancellation test comes before the
// callbacks, which therefore don't run for a box that won't be shown; nor do they run for
// AbrirExterno, which shows no dialog of this program.
Resposta pede(Caixa caixa, QWidget* dono) {
    caixa.comDono = dono != nullptr;
    if (caixasEmCancelamento)
        return caixa.tipo == TipoCaixa::AbrirExterno ? Resposta{Botao::Cancelar, QString()} : respostaCancelada(caixa);
    if (caixa.tipo != TipoCaixa::AbrirExterno) Avisos::antesDaCaixa();
    return respondedor().responde(caixa, dono);
}

}  // namespace

Respondedor& respondedor() {
    // The Qt answerer is made on the first call and kept. The installed one is looked up at each
    // call, so a change takes effect from the next box on.
    static RespondedorQt real;
    return respondedorInstalado ? *respondedorInstalado : real;
}

Resposta respostaPadrao(const Caixa& c) {
    switch (c.tipo) {
        case TipoCaixa::Mensagem:
            return Resposta{c.padrao, QString()};
        case TipoCaixa::Entrada:
            return Resposta{Botao::Ok, c.valor};
        case TipoCaixa::AbrirArquivo:
        case TipoCaixa::EscolherPasta:
            return Resposta{Botao::Cancelar, QString()};
        case TipoCaixa::AbrirExterno:
            return Resposta{Botao::Ok, QString()};
    }
    return Resposta{};
}

Botao mensagem(const QString& titulo, const QString& texto, Icone icone, Botoes botoes, Botao padrao, QWidget* dono,
               bool modalSistema) {
    Caixa c;
    c.titulo = titulo;
    c.texto = texto;
    c.icone = icone;
    // The box needs at least one button, so an empty set becomes Ok.
    c.botoes = botoes ? botoes : Botoes(Botao::Ok);
    // A default that is not among the buttons is replaced: Nao asked of an Ok | Cancelar box
    // becomes Ok.
    c.padrao = (padrao != Botao::Nenhum && c.botoes.testFlag(padrao)) ? padrao : primeiroBotao(c.botoes);
    c.modalSistema = modalSistema;
    return pede(c, dono).botao;
}

// Whatever isn't Sim counts as no, including a closed or cancelled box.
bool pergunta(const QString& titulo, const QString& texto, Icone icone, Botao padrao, QWidget* dono) {
    return mensagem(titulo, texto, icone, Botao::Sim | Botao::Nao, padrao, dono) == Botao::Sim;
}

void mostraMensagem(const QString& texto, QWidget* dono) {
    mensagem(tituloAplicacao(), texto, Icone::Nenhum, Botao::Ok, Botao::Ok, dono);
}

Botao dialogo(Icone icone, const QString& texto, Botoes botoes, QWidget* dono) {
    // Sim comes before Ok here, unlike in primeiroBotao: a box with both gets Sim as its default.
    const Botao padrao = botoes.testFlag(Botao::Sim)  ? Botao::Sim
                         : botoes.testFlag(Botao::Ok) ? Botao::Ok
                                                      : primeiroBotao(botoes);
    return mensagem(tituloDoDialogo(icone), texto, icone, botoes, padrao, dono);
}

std::optional<QString> entrada(const QString& titulo, const QString& rotulo, const QString& inicial, QWidget* dono) {
    Caixa c;
    c.tipo = TipoCaixa::Entrada;
    c.titulo = titulo;
    c.texto = rotulo;
    c.valor = inicial;
    c.botoes = Botao::Ok | Botao::Cancelar;
    c.padrao = Botao::Ok;
    const Resposta r = pede(c, dono);
    if (r.botao != Botao::Ok) return std::nullopt;
    return r.texto;
}

std::optional<QString> abreArquivo(const QString& titulo, const QString& filtro, const QString& pasta, QWidget* dono) {
    Caixa c;
    c.tipo = TipoCaixa::AbrirArquivo;
    c.titulo = titulo;
    c.filtro = filtro;
    c.valor = pasta;
    c.botoes = Botao::Ok | Botao::Cancelar;
    const Resposta r = pede(c, dono);
    // An Ok without a path counts as a cancel, so a caller that gets a value never gets an empty
    // one.
    if (r.botao != Botao::Ok || r.texto.isEmpty()) return std::nullopt;
    return r.texto;
}

std::optional<QString> escolhePasta(const QString& titulo, const QString& pasta, QWidget* dono) {
    Caixa c;
    c.tipo = TipoCaixa::EscolherPasta;
    c.titulo = titulo;
    c.valor = pasta;
    c.botoes = Botao::Ok | Botao::Cancelar;
    const Resposta r = pede(c, dono);
    if (r.botao != Botao::Ok || r.texto.isEmpty()) return std::nullopt;
    return r.texto;
}

bool abreExterno(const QString& caminho) {
    Caixa c;
    c.tipo = TipoCaixa::AbrirExterno;
    c.valor = caminho;
    return pede(c, nullptr).botao == Botao::Ok;
}

void cancelaCaixas() {
    // Set before any dialog is closed, so that executa sees it as each exec returns and a box
    // asked for meanwhile is refused by pede.
    caixasEmCancelamento = true;
    // Innermost first; each exec returns once control is back in its loop.
    const QList<QPointer<QDialog>> l = abertas();
    for (auto d = l.crbegin(); d != l.crend(); ++d)
        if (*d) (*d)->done(QDialog::Rejected);
}

QString tituloAplicacao() { return titulo(); }

void defineTituloAplicacao(const QString& t) { titulo() = t; }

QString tituloDoDialogo(Icone icone) {
    switch (icone) {
        case Icone::Informacao:
            return QString::fromUtf8("Informação");
        case Icone::Aviso:
            return u"Aviso"_s;
        case Icone::Pergunta:
            return QString::fromUtf8("Confirmação");
        case Icone::Erro:
            return u"Erro"_s;
        // A box without an icon has no title of its own and falls through to the application's.
        case Icone::Nenhum:
            break;
    }
    return tituloAplicacao();
}

}  // namespace ui
