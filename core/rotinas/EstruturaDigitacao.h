#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/dataset/FieldDef.h"
#include "platform/text/Erro.h"

class ClientDataSet;

// The plain part of the typed-in file support (core/digitacao/ArquivoDigitacao.h), which
// the table builders share: the structure message's text, the structure
// check, the creation of an empty file, the writing of default rows by key,
// the dataset's Tag while a filler works, and closing without writing. No
// message box here: showing the message is the caller's.
namespace digitacao {

// The warning shown when a data file does not have the structure its filler
// expects (four lines, CR LF between them).
QString TextoErroEstrutura(const QString& Arquivo);

// A data file that does not have the structure its filler expects, or that
// does not load: raised by the fillers here, whose callers in the windows
// show it (digitacao::AvisaEstrutura, core/digitacao/ArquivoDigitacao.h). The text is
// TextoErroEstrutura's.
class ArquivoSemEstrutura : public Erro {
public:
    explicit ArquivoSemEstrutura(const QString& Arquivo);
    const QString& arquivo() const { return arquivo_; }

private:
    QString arquivo_;
};

// For a catch block around the reading (and the filling and saving) of
// Arquivo (call it only there): raises ArquivoSemEstrutura naming Arquivo,
// except for what says nothing against the file's content, which passes on
// with its own message: a file that could not be written
// (arquivos::ErroGravacao: the disk or the folder is at fault, and the file
// is whole), an operation already cancelled, a structure error already
// raised, and a reader's refusal of what stands at Arquivo when it is not a
// regular file (a folder, a named pipe, a device, a socket) or one this
// user may not read. There is nothing in those to repair or delete.
[[noreturn]] void RecusaLeitura(const QString& Arquivo);

// For the catch block around a filler's load, fill and save of Arquivo
// (call it only there): closes Cds without writing, then RecusaLeitura.
[[noreturn]] void FalhaNaEstrutura(ClientDataSet& Cds, const QString& Arquivo);

// Rewrites the data file Arquivo with the structure of Cds plus the field
// Campo (type Tipo, width Tamanho for text) and every row of Cds, in order,
// whatever Cds's filter. The file is written atomically. Cds keeps its
// structure and is left after its last row; the caller reloads the file to
// see the new field.
void Add_Campo_XML(ClientDataSet& Cds, const QString& Campo, FieldType Tipo, const QVariant& Tamanho,
                   const QString& Arquivo);

// A default row: the values of the fields of its table, in the table's order.
// An empty text stores an empty (null) cell.
using Linha = QVariantList;

// Raises a DataSetError "Field 'X' not found" for the first field of
// Esperados that Cds (open) lacks (names compared without regard to case),
// or "Field 'X' is not of the expected type" for one that Esperados has as a
// number (an amount, a row number) and the file holds as text or another
// non-numeric type.
void VerificaEstrutura(ClientDataSet& Cds, const QList<FieldDef>& Esperados);

// For a reader of amounts: raises ArquivoSemEstrutura naming Arquivo when
// one of Campos is in Cds (open) but is not a number (an amount stored as
// text). A field Cds lacks is left to the reader, which names it.
void VerificaNumeros(ClientDataSet& Cds, const QString& Arquivo, const QStringList& Campos);

// Creates Arquivo with Campos and no rows when it is missing (the dataset's
// definitions are replaced; it is left closed). The folder is created when
// missing. True when the file was created.
bool CriaArquivoVazio(ClientDataSet& Cds, const QString& Arquivo, const QList<FieldDef>& Campos);

// Writes each row: locates the row whose Chave equals the row's value of
// that field (Chave must be one of Campos); edits it when found, else
// appends; sets every field of Campos from the row; posts. Other fields
// (typed amounts) of an existing row are not touched, nor is a row that
// already holds the row's values (Cds is then not Modified by it).
void GravaLinhas(ClientDataSet& Cds, const QString& Chave, const QStringList& Campos, const QList<Linha>& Linhas);

// Sets the dataset's Tag to 1 for the life of the guard and back to 0 when
// it ends, on every path.
class MarcaPreenchendo {
public:
    explicit MarcaPreenchendo(ClientDataSet& Cds);
    ~MarcaPreenchendo();
    MarcaPreenchendo(const MarcaPreenchendo&) = delete;
    MarcaPreenchendo& operator=(const MarcaPreenchendo&) = delete;

private:
    ClientDataSet& cds_;
};

// Closes Cds without writing anything: pending edits are cancelled and a
// bound file is not written (the file on disk stays as it was).
void FechaSemGravar(ClientDataSet& Cds);

// One formula pass of the prior-year entry window's "Ok" over the saved
// file Arquivo (formula::TotaisFormulaDigitacao, keyed on SEQ, over
// VALOR01..VALOR<NColunas>): with Titulos false the rows with a formula
// whose TPEM is not "TI" (terms read as decimal row numbers), with Titulos
// true those whose TPEM is "TI" (whole row numbers). The rows read hold the
// file's values as they stand when the pass begins; Filtro (empty: none)
// limits both the rows read and the rows written. The file is saved at the
// end, also when a formula fails half-way (the rows done keep their new
// values).
void PasseFormula(const QString& Arquivo, const QString& Filtro, int NColunas, bool Titulos);

}  // namespace digitacao
