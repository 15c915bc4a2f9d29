#pragma once
#include <QString>

#include "platform/text/GravacaoAtomica.h"

// A Windows profile file ("gorv.ini", "mulvane.ini", "parSTN.ini"), shared with
// the rest of the suite, which still reads and writes it on Windows. So:
// - the file name is matched without regard to case in its folder ("Gorv.ini"
//   and "gorv.ini" are the same file), and so are section and key names;
// - the file is read and decoded once, at its first look-up, and again only
//   when it changed on the disk (a write of this program or of another copy,
//   a file replaced): the look-ups in between read what was decoded;
// - a missing file, section or key reads as the default (empty unless given);
// - a file or a line beyond any size these files have (kTamanhoMaximo,
//   kLinhaMaxima) is refused: a look-up or a write raises ErroGravacaoIni
//   naming the file, and nothing of it is used;
// - values are trimmed of surrounding blanks, and lose one pair of enclosing
//   quotes ("..." or '...'); lines starting with ";" are comments; the first
//   occurrence of a key wins;
// - a write changes only the one line of its key (the text after its "=") and
//   keeps every other byte of the file: order, comments, blank lines, line
//   ends and the Windows-1252 bytes of other values. A missing key is added at
//   the end of its section, a missing section at the end of the file, a
//   missing file is created. New lines take the file's own line end (CR LF
//   for a new file). The file is replaced atomically, so a failed write leaves
//   the previous file whole. The read and the write hold the file's lock
//   (arquivos::TravaArquivo), so two copies writing keys at once keep both.
// The text of the file is Windows-1252; a value found in UTF-8 (a line typed
// in an editor that saves so) reads as it was typed.
class ArquivoIni {
public:
    // Far above what the program and the suite write (a few keys of folder
    // paths), far below what would hold a look-up.
    static constexpr qint64 kTamanhoMaximo = 1024 * 1024;
    static constexpr qsizetype kLinhaMaxima = 32 * 1024;

    // `caminho` is the folder and file name; only the file name is matched
    // without regard to case.
    explicit ArquivoIni(const QString& caminho);
    ArquivoIni(const QString& pasta, const QString& nome);

    // The path of the file: its existing spelling when there is one.
    QString caminho() const;
    bool existe() const;

    // The look-ups raise ErroGravacaoIni for a file beyond the bounds above.
    QString le(const QString& secao, const QString& chave, const QString& padrao = QString()) const;

    // Writes `valor` (line breaks in it become blanks). Raises ErroGravacaoIni
    // when the file cannot be written, or another copy holds its lock too
    // long, or `valor` has a character the file cannot hold (recusaValor):
    // the text read back would not be the one written (a folder with "?"
    // in its name).
    void grava(const QString& secao, const QString& chave, const QString& valor) const;

    // Empty when the files hold `valor` as it is; otherwise why not
    // (Portuguese, naming the characters Windows-1252 lacks). A value the
    // file holds in UTF-8 with such characters (typed in an editor) is
    // refused the same way at its look-up, naming the file and the key.
    static QString recusaValor(const QString& valor);

private:
    QString pasta_;
    QString nome_;
};

// A profile file that could not be read or written; `mensagem()` is
// Portuguese and names the file.
class ErroGravacaoIni : public arquivos::ErroGravacao {
public:
    using arquivos::ErroGravacao::ErroGravacao;
};
