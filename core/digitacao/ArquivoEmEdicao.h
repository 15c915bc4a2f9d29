#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ClientDataSet;
class GradeEdicao;
class QWidget;

// A typed file that a window reads, lets the user type in and saves later,
// while another copy of the program (another workstation) may save the same
// file meanwhile. A window calls it in this order:
//
//   // 1. Read: the data set is not bound to the file; what was read is kept.
//   cdsDados.SetFileName(QString());
//   edicao_.carrega(cdsDados, arquivo);
//   DBGrid->setDataSet(&cdsDados);
//   // 2. The user types, adds and deletes rows in the grid.
//   // 3. Save ("Ok"): written only over what was read; otherwise the box.
//   const digitacao::Gravacao g = digitacao::GravaDigitado(
//       edicao_, cdsDados, u"SEQ"_s, false, u"Ok"_s,
//       [this](const digitacao::Divergencia& d) {
//           return digitacao::DescreveDivergencia(d, cdsDados, u"SEQ"_s, u"LINHA"_s, u"NOCAT"_s, DBGrid);
//       },
//       this);
//   // 4. The answer: Gravada goes on (formulas, close the grid); Relida (the
//   //    user said "Sim": the grid holds the file as the other copy left it,
//   //    with what was typed here) lays the grid out again for the user to
//   //    check and press "Ok" once more; NaoGravada and Recusada leave what
//   //    was typed on the screen (a closing window closes at NaoGravada only).
//
// `grava` writes only while the file on disk is still what was read (or
// what this window last wrote), under the file's lock (arquivos::TravaArquivo)
// from that check to the write. When another copy changed it, nothing is
// written: the window tells the user (PerguntaRelerArquivo) and, when asked
// to, reads the file again as it stands at the answer, keeping what the
// user did here (`prepara`, `rele`).
//
// Rows are found by a key of one field or of several ("ANO;QUADRIMESTRE");
// a key that more than one row holds (a file made outside the program, or
// by an earlier version) is told apart by its order in the file. That order
// holds only while the file is the one read: once another copy saved such a
// file, nothing is merged (the rows are named, what was typed stays on the
// screen). What the user did here is a cell
// typed, a row added (a key that was not read) and a row deleted (a key
// read that is no longer here; a key changed here is both, so the row
// moves). A save where a row has no key, or a key another row has (more
// often than in the file read), writes nothing and names the row.
//
// "What was read" is the file's content as the data set writes it, so a file
// written again with the same rows (a filler that finds nothing to add) does
// not count as changed.
//
// A cell of a nested field is the whole list of its rows (the filters typed
// in a detail grid): kept, or shown as a Divergencia, as one value. Fields
// the window computes (internalCalc) are never taken as typed.
namespace digitacao {

// Something the user did here that does not go into the file as it was
// done: the box lists it, worded by the window (DescreveDivergencia).
struct Divergencia {
    enum class Tipo {
        Celula,                  // typed here; the other copy wrote another value there, which stays
        ExcluidaLa,              // typed here in a row the other copy removed: the row is not brought back
        ExcluidaAqui,            // a row deleted here (or whose key changed) that the other copy changed: it stays
        ChaveVazia,              // refused save: a row without its key
        ChaveRepetida,           // refused save: a key that more than one row holds
        ChaveRepetidaNoArquivo,  // refused merge: a key more than one row of the file holds
    };
    Tipo tipo = Tipo::Celula;
    QVariant chave;     // the row's key (a list for a key of several fields)
    QString campo;      // the cell typed; ExcluidaAqui: a cell the other copy changed
    QVariant digitado;  // typed here (ExcluidaAqui: the cell as read)
    QVariant gravado;   // written by the other copy (invalid: empty)
    QVariantMap linha;  // ExcluidaAqui: the row as the other copy left it (field names in capitals)
    QList<int> linhas;  // ChaveVazia, ChaveRepetida: the rows' places in the window's order (1 = first);
                        // ChaveRepetidaNoArquivo: in the file's order
};

// What reading again gives: the file as it stands, what the user did here
// that goes into it, and what does not (the box's lines). A row is named by
// its identity: its key and, for a key that more than one row holds, which
// of them in file order.
struct Releitura {
    bool existe = false;
    QByteArray conteudo;
    struct Mantido {
        QString linha;  // the row's identity
        QVariant chave;
        QString campo;
        QVariant valor;
    };
    QList<Mantido> mantidos;   // cells typed here (a row added here: its cells)
    QStringList excluidas;     // rows deleted here that go from the file
    QList<Divergencia> divergencias;
    // Keys that more than one row holds in the file as it stands (or, when
    // it repeats none, in the file as read): rows told apart only by their
    // order cannot be paired, and nothing is read again.
    QList<Divergencia> repetidas;
};

class ArquivoEmEdicao {
public:
    // How a window whose data set has a layout of its own (a computed
    // column, an index, a detail attached) makes it from the file: `Arquivo`
    // is a plain data set open on the file's rows.
    using Leitor = std::function<void(ClientDataSet& Cds, ClientDataSet& Arquivo)>;

    // Loads Arquivo into Cds (its filter and index stay) and keeps what was
    // read. Raises what LoadFromFile raises.
    void carrega(ClientDataSet& Cds, const QString& Arquivo);
    // The same through the window's reader, which reading again uses too.
    // Raises what LoadFromFile or `le` raises.
    void carrega(ClientDataSet& Cds, const QString& Arquivo, Leitor le);
    const QString& arquivo() const { return arquivo_; }

    // Under the file's lock: when the file is still what was read, writes
    // every row of Cds over it and returns true; what was written is then
    // what was read. Otherwise (another copy changed it, removed it or left
    // it unreadable) writes nothing and returns false.
    bool grava(ClientDataSet& Cds);

    // The rows of Cds that a save must refuse (ChaveVazia, ChaveRepetida):
    // a row whose key is empty, or a key more rows hold than held it in the
    // file read (a file's own repeated key does not stop a save).
    QList<Divergencia> chavesRecusadas(ClientDataSet& Cds, const QString& Chave) const;

    // The file as it stands now, with what the user did in Cds since it was
    // read (rows found by `Chave`): a cell typed goes into the file's row
    // unless the other copy changed that cell too, to another value, or
    // removed the row; a row added here is added; a row deleted here goes
    // unless the other copy changed it (each exception a Divergencia).
    // Nothing is changed. Raises what LoadFromFile raises for a file that
    // does not load.
    Releitura prepara(ClientDataSet& Cds, const QString& Chave) const;
    // Whether Cds holds anything the user did since the file was read (a
    // cell typed, a row added or deleted), found as `prepara` finds it: a
    // row posted as it was read is not.
    bool digitado(ClientDataSet& Cds, const QString& Chave) const;
    // Opens Cds on the prepared content with what was kept (Cds is then
    // Modified when anything was), and takes that content as what was read.
    // A file that was gone leaves Cds as it is, to be written anew.
    void rele(ClientDataSet& Cds, const Releitura& r, const QString& Chave);

private:
    // What the user did in Cds since the file was read, over the rows of
    // `disco` (none: the file is gone).
    Releitura junta(ClientDataSet& Cds, const QString& Chave, ClientDataSet* disco) const;

    QString arquivo_;
    bool existia_ = false;
    QByteArray lido_;
    Leitor leitor_;
};

// What a window's save did with what was typed.
enum class Gravacao {
    Gravada,     // written (or nothing to write)
    Relida,      // another copy had changed the file: read again at the user's word, nothing written
    NaoGravada,  // another copy had changed the file: the user said No, nothing written
    Recusada,    // a row without its key or with another's: nothing written, the window stays to correct it
};

// A window's save of Cds (a pending edit is posted first): nothing to do
// when nothing was typed; a row without its key, or with another row's, is
// refused naming the row (closing, the user may close without writing:
// NaoGravada); else `grava`; when another copy changed the file and the
// file repeats a key, nothing is read again and the box names the rows
// (Recusada, or NaoGravada when the user closes without writing); else the box
// (PerguntaRelerArquivo, each Divergencia worded by `descreve`, `botao` the
// caption of the window's button that saves, empty when closing the window
// saves) and, at Yes, `rele` of the file as it is then (a box again when
// that brings what the box did not list); the window then lays its grid
// out again.
Gravacao GravaDigitado(ArquivoEmEdicao& Edicao, ClientDataSet& Cds, const QString& Chave, bool fechando,
                       const QString& botao, const std::function<QString(const Divergencia&)>& descreve,
                       QWidget* dono);

// A Divergencia worded for the box: "LINHA 5 (ISS), JANEIRO: digitado aqui
// 50,00; gravado pela outra cópia 777,00". The row is `rotulo` and its key,
// with the text of the field `campoNome` of that row of Cds (found by the
// field `Chave`; a row deleted here: as the other copy left it) in brackets
// (none when empty); a row without its key is its place in the grid; the
// column is the title `grade` shows for the field (its name without a grid
// or a title). Amounts as "#,0.00", a nested list as its rows' values.
QString DescreveDivergencia(const Divergencia& d, ClientDataSet& Cds, const QString& Chave, const QString& rotulo,
                            const QString& campoNome = QString(), const GradeEdicao* grade = nullptr);
// The same wording with the row and the column named by the window (for a
// key refused, the column is the key's name).
QString DescreveDivergencia(const Divergencia& d, const QString& linha, const QString& coluna);

// Tells the user that `Arquivo` was changed by another copy since the window
// read it and that nothing was written, lists `divergencias` (lines already
// worded by the window) and asks whether to read it again, to check and save
// with the button `botao` (empty: by closing the window). `fechando`: the
// window is closing, and answering No closes it without writing what was
// typed; otherwise No keeps what was typed on the screen. True for Yes.
bool PerguntaRelerArquivo(const QString& Arquivo, const QStringList& divergencias, bool fechando,
                          const QString& botao, QWidget* dono = nullptr);

}  // namespace digitacao
