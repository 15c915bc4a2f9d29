#pragma once
#include <QFlags>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Every message box, question, input box and file dialog of the program goes
// through this one seam, with its exact title, text, icon, buttons and default
// button. The real answerer shows Qt dialogs; the tests install one of their
// own (tests/apoio/RespondedorRoteirizado.h), which records each box and
// answers it without showing anything, so nothing modal ever blocks a test.
//
// Texts are passed exactly as the program words them, "\r" and "\r\n"
// included; the real dialogs turn them into line breaks only for display, and
// the recorded boxes keep them as given.
//
// Typical calls:
//   ui::mensagem("Atenção", "Especifique o Bimestre!", ui::Icone::Aviso);
//   if (ui::pergunta("PUBLICAR WEB ?", texto, ui::Icone::Pergunta, ui::Botao::Nao)) ...
//   ui::mostraMensagem("Especifique o Bimestre!");            // titled with the program's title
//   ui::dialogo(ui::Icone::Informacao, "Selecione uma Entidade...");
//   if (auto nome = ui::entrada("Nova Pasta", "Digite o Nome:", "Nova Pasta")) ...
namespace ui {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

enum class Botao {
    Nenhum = 0,
    Ok = 0x01,
    Cancelar = 0x02,
    Sim = 0x04,
    Nao = 0x08,
    Abortar = 0x10,
    Repetir = 0x20,
    Ignorar = 0x40,
};
Q_DECLARE_FLAGS(Botoes, Botao)
Q_DECLARE_OPERATORS_FOR_FLAGS(Botoes)

enum class TipoCaixa {
    Mensagem,       // a message box or question: title, text, icon, buttons
    Entrada,        // an input box: title, prompt (texto), initial value
    AbrirArquivo,   // a file-open dialog: title, folder (valor), filter
    EscolherPasta,  // a folder dialog: title, initial folder (valor)
    AbrirExterno,   // a file handed to the desktop's viewer (help, spreadsheet, PDF)
};

// One box as the program asked for it.
struct Caixa {
    TipoCaixa tipo = TipoCaixa::Mensagem;
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botao::Ok;
    Botao padrao = Botao::Ok;   // the button that Enter presses
    QString valor;              // input box: initial value; dialogs: folder; AbrirExterno: the file
    QString filtro;             // file dialogs: "Planilhas Excel|*.xls" (the program's own form)
    bool comDono = false;       // shown over an owner window (false: "without owner window")
    bool modalSistema = false;  // the system-modal boxes of the program
};

// What the user did with a box.
struct Resposta {
    Botao botao = Botao::Ok;  // for input boxes and dialogs: Ok or Cancelar
    QString texto;            // input box: the typed text; dialogs: the chosen path
};

// Answers boxes. The real one shows Qt dialogs; the tests' answers from a
// script. `dono` is the owner window, or null.
class Respondedor {
public:
    virtual ~Respondedor() = default;
    virtual Resposta responde(const Caixa& caixa, QWidget* dono) = 0;
};

// The answerer the program asks instead of the real one, when one is
// installed (null in the program; the tests' answerer installs itself
// here). The one point where a box is asked.
inline Respondedor* respondedorInstalado = nullptr;

// The answerer in force: the installed one, else the real Qt one. When there
// is no QApplication, or the platform is "offscreen" (the tests'), the real
// one shows nothing: it answers the default button (an input box or dialog:
// cancelled), writes a warning and opens nothing.
Respondedor& respondedor();

// The box's default answer: its default button; an input box's initial value
// with Ok; a file or folder dialog cancelled; a file handed to the viewer
// opened.
Resposta respostaPadrao(const Caixa& caixa);

// --- the calls the program makes ---------------------------------------------

// A message box with an explicit title (the platform's MessageBox). Returns the
// button pressed.
Botao mensagem(const QString& titulo, const QString& texto, Icone icone = Icone::Nenhum, Botoes botoes = Botao::Ok,
               Botao padrao = Botao::Nenhum, QWidget* dono = nullptr, bool modalSistema = false);

// A Yes/No question; true when the answer is Yes. `padrao` is Sim unless the
// program says No is the default.
bool pergunta(const QString& titulo, const QString& texto, Icone icone = Icone::Pergunta, Botao padrao = Botao::Sim,
              QWidget* dono = nullptr);

// A plain message (the platform's ShowMessage): titled with the program's
// title, no icon, one OK button.
void mostraMensagem(const QString& texto, QWidget* dono = nullptr);

// A dialog of a kind (the platform's MessageDlg): the title comes from the
// icon: "Informação", "Aviso", "Confirmação" (Icone::Pergunta), "Erro".
// Default button: the first of Sim, Ok, the first given.
Botao dialogo(Icone icone, const QString& texto, Botoes botoes = Botao::Ok, QWidget* dono = nullptr);

// An input box (the platform's InputQuery): the typed text, or nothing when
// cancelled.
std::optional<QString> entrada(const QString& titulo, const QString& rotulo, const QString& inicial = QString(),
                               QWidget* dono = nullptr);

// A file-open dialog. `filtro` in the program's form "Planilhas Excel|*.xls"
// (pairs of description and patterns separated by "|"). The chosen path, or
// nothing when cancelled.
std::optional<QString> abreArquivo(const QString& titulo, const QString& filtro, const QString& pasta = QString(),
                                   QWidget* dono = nullptr);

// A folder dialog: the chosen folder, or nothing when cancelled.
std::optional<QString> escolhePasta(const QString& titulo, const QString& pasta = QString(), QWidget* dono = nullptr);

// Hands a file to the desktop's viewer (help file, spreadsheet, PDF). Under an
// installed answerer, or offscreen, it is only recorded. Returns false when the
// desktop could not open it.
bool abreExterno(const QString& caminho);

// The program is ending (a desktop logout, kill, Ctrl+C): every box or dialog
// shown now closes as cancelled, and every later one is answered so without
// being shown (nothing is handed to the desktop's viewer either), so that no
// box waits for a user who is leaving. The cancelled answer is Cancelar, else
// Não, else Anular, else the box's only or default button; input boxes and
// file dialogs are cancelled. Call it on the main thread (never from a
// signal handler). It lasts until the program ends (only the tests clear
// it: tests/apoio/Termino.h).
inline bool caixasEmCancelamento = false;
void cancelaCaixas();

// The program's title, the caption of plain messages. Start-up sets it; the
// default is the module's own title.
QString tituloAplicacao();
void defineTituloAplicacao(const QString& titulo);

// Title used by dialogo() for an icon.
QString tituloDoDialogo(Icone icone);

// While one lives, `antes` runs before every box or dialog is shown (not
// before a file handed to the desktop's viewer): a notice such as the wait
// window of a computation gets out of the way of a message raised inside it.
// They nest; the innermost runs first.
class AntesDeCadaCaixa {
public:
    explicit AntesDeCadaCaixa(std::function<void()> antes);
    ~AntesDeCadaCaixa();
    AntesDeCadaCaixa(const AntesDeCadaCaixa&) = delete;
    AntesDeCadaCaixa& operator=(const AntesDeCadaCaixa&) = delete;

private:
    friend struct Avisos;
    std::function<void()> antes_;
    AntesDeCadaCaixa* anterior_;
};

}  // namespace ui
