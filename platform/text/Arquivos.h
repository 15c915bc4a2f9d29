#pragma once
#include <QString>

// File names of the installation. The suite's folders were filled on Windows,
// where "ANX10_MDE.XML", "Anx10_MDE.xml" and "anx10_mde.XML" are one file; on
// Linux they are three. Every file of the data, table-definition and
// executable folders is therefore looked up without regard to case, and every
// path is put together here, never by concatenating a separator by hand.
namespace arquivos {

// `pasta` and `nome` joined by exactly one "/". An empty `pasta` gives `nome`
// unchanged (a name relative to the current folder); a `pasta` that already
// ends with "/" (the folders of BuscaCaminho do) gets no second one.
QString junta(const QString& pasta, const QString& nome);

// The path of `nome` inside `pasta`, matched without regard to case: an
// existing file or folder is returned with its own spelling (an exact match
// wins when there are several); when nothing matches, the caller's spelling
// is returned, so that a new file takes the name the program gives it.
// `nome` may have several components ("PAGINA/2012/x.PDF"); each is matched
// in turn. Use it for every file you read, write, test or delete.
QString localiza(const QString& pasta, const QString& nome);

// Whether `nome` exists in `pasta` in any letter case.
bool existe(const QString& pasta, const QString& nome);

}  // namespace arquivos
