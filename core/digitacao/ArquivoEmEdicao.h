#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class ClientDataSet;
class GradeEdicao;
class QWidget;

// A typed file that a window reads, lets the user type in and saves later,
// while another copy of the program (another workstation) may save the same
// file meanwhile. The window reads the file through `carrega`, which keeps
// what it read; `grava` writes only while the file on disk is still what was
// read (or what this window last wrote), under the file's lock
// (arquivos::TravaArquivo) from that check to the write. When another copy
// changed it, nothing is written: the window tells the user
// (PerguntaRelerArquivo) and, when asked to, reads the file again keeping
// what the user typed (`rele`). Rows are found by a key of one field or of
// several ("ANO;QUADRIMESTRE").
//
// "What was read" is the file's content as the data set writes it, so a file
// written again with the same rows (a filler that finds nothing to add) does
// not count as changed.
//
// A cell of a nested field is the whole list of its rows (the filters typed
// in a detail grid): kept, or shown as a Divergencia, as one value. Fields
// the window computes (internalCalc) are never taken as typed.
namespace digitacao {

// A cell typed in this window that the other copy changed too, to another
// value: reading again keeps the other copy's value, so the user is shown
// what was typed.
struct Divergencia {
    QVariant chave;     // the row's key (a list for a key of several fields)
    QString campo;      // the field
    QVariant digitado;  // typed here
    QVariant gravado;   // written by the other copy (invalid: empty, or its row is gone)
    bool linhaExcluida = false;  // the other copy removed the row
};

// What reading again gives: the file as it stands, the cells typed here that
// go into it, and the cells where both typed.
struct Releitura {
    bool existe = false;
    QByteArray conteudo;
    struct Mantido {
        QVariant chave;
        QString campo;
        QVariant valor;
    };
    QList<Mantido> mantidos;
    QList<Divergencia> divergencias;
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

    // The file as it stands now, with the cells of Cds (rows found by
    // `Chave`) that differ from what was read: each goes into the file's row
    // (a row added here is added) unless the other copy changed that cell
    // too, to another value, or removed the row (a Divergencia). Nothing is
    // changed. Raises what
    // LoadFromFile raises for a file that does not load.
    Releitura prepara(ClientDataSet& Cds, const QString& Chave) const;
    // Opens Cds on the prepared content with the kept cells set (Cds is then
    // Modified when any was kept), and takes that content as what was read.
    // A file that was gone leaves Cds as it is, to be written anew.
    void rele(ClientDataSet& Cds, const Releitura& r, const QString& Chave);

private:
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
};

// A window's save of Cds (a pending edit is posted first): nothing to do
// when nothing changed; else `grava`; when another copy changed the file, the box
// (PerguntaRelerArquivo, each Divergencia worded by `descreve`) and, at Yes,
// `rele` (the window then lays its grid out again).
Gravacao GravaDigitado(ArquivoEmEdicao& Edicao, ClientDataSet& Cds, const QString& Chave, bool fechando,
                       const std::function<QString(const Divergencia&)>& descreve, QWidget* dono);

// A Divergencia worded for the box: "LINHA 5 (ISS), JANEIRO: digitado aqui
// 50,00; gravado pela outra cópia 777,00". The row is `rotulo` and its key,
// with the text of the field `campoNome` of that row of Cds (found by the
// field `Chave`) in brackets (none when empty); the column is the title
// `grade` shows for the field (its name without a grid or a title). Amounts
// as "#,0.00", a nested list as its rows' values.
QString DescreveDivergencia(const Divergencia& d, ClientDataSet& Cds, const QString& Chave, const QString& rotulo,
                            const QString& campoNome = QString(), const GradeEdicao* grade = nullptr);
// The same wording with the row and the column named by the window.
QString DescreveDivergencia(const Divergencia& d, const QString& linha, const QString& coluna);

// Tells the user that `Arquivo` was changed by another copy since the window
// read it and that nothing was written, lists `divergencias` (lines already
// worded by the window) and asks whether to read it again. `fechando`: the
// window is closing, and answering No closes it without writing what was
// typed; otherwise No keeps what was typed on the screen. True for Yes.
bool PerguntaRelerArquivo(const QString& Arquivo, const QStringList& divergencias, bool fechando,
                          QWidget* dono = nullptr);

}  // namespace digitacao
