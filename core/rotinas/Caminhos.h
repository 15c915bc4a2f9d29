#pragma once
#include "platform/text/ArquivoIni.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Folder and database paths of the installation. Every part of the module that
// opens a database, reads or writes a data file, a PDF or a template asks
// BuscaCaminho for the folder by a short code; nobody else builds these paths.
//
//   BuscaCaminho("D")    the year's data folder            /dados/GORV_8/ARQ2012/
//   BuscaCaminho("DA")   the previous year's data folder   /dados/GORV_8/ARQ2011/
//   BuscaCaminho("TD")   the table-definition folder       /dados/GORV_8/TABDEF/
//   BuscaCaminho("AP")   the page folder                   /dados/
//   BuscaCaminho("B")    the year's database folder        /dados/GORV_8/ARQ2012/  (remote: "srv:/...")
//   BuscaCaminho("TPD")  the year's TEMP folder, created when missing
//
// Folder paths end with a separator: append file names with arquivos::localiza
// (platform/text/Arquivos.h), which also matches them without regard to case.

// Section GORV of "gorv.ini", as written (no defaults filled in).
struct ConfiguracaoGorv {
    QString Ano;
    QString Servidor;
    QString ServidorTABDEF;
    QString SO_Servidor;
    QString Caminho_Base_Dados;
    QString Diretorio_Servidor;
    QString Caminho_Base_Dados_TABDEF;
    QString Diretorio_Servidor_TABDEF;
    QString DLL;
};

// A resolved code: the path, the folders to create (in order) before it is
// used, and whether the path is one this computer can open (false for the
// paths addressed to the database server, "server:folder").
struct CaminhoResolvido {
    QString caminho;
    QStringList pastasACriar;
    bool local = true;
};

// Raised when a working folder cannot be created:
// "Não é possível criar o diretório: " + the folder.
class ErroCriarPasta : public Erro {
public:
    using Erro::Erro;
};

// The pure rule: the path for `Codigo` (any letter case) from the configuration
// values, with `separadorLocal` as this computer's separator ("/" on Linux; the
// tests also run it with "\"). The server's separator inside server paths is
// "/" when SO_Servidor is exactly "LINUX", else "\". Touches no file.
// Raises ErroConversao when a code that computes an earlier year meets an
// `Ano` that is not a number, or a text after "DA"/"BA" that is not a number.
CaminhoResolvido ResolveCaminho(const ConfiguracaoGorv& config, const QString& Codigo, QChar separadorLocal);

// The cut root of a path: everything up to and including the first "GORV_8"
// (found without regard to case, written in capitals); a path without it stays
// whole. "c:\gorv_8\dados\" gives "c:\GORV_8".
QString RaizCortada(const QString& caminho);

// ResolveCaminho with "/" as the local separator, and the folders of the code
// created (one level each). Local paths are matched against the disk without
// regard to case (an existing "Temp" is used for "TEMP"). Raises ErroCriarPasta.
QString BuscaCaminho(const ConfiguracaoGorv& config, const QString& Codigo);

// The same, reading "gorv.ini" of the executable's folder afresh at this call.
// A missing file or key reads as empty.
QString BuscaCaminho(const QString& Codigo);

// Brings the data file `nome` into the new year: when the year's data folder
// (BuscaCaminho("D")) has no file of that name, the previous year's file
// (BuscaCaminho("DA")) is copied there, so what the user typed last year
// carries over. Returns whether the year's file exists afterwards; false when
// there was no previous file or it could not be read or copied, and the caller
// then creates a new one.
bool trazDoAnoAnterior(const QString& nome);

// Section GORV of "gorv.ini" (any letter case) in the executable's folder, read now.
ConfiguracaoGorv LeConfiguracaoGorv();

// "gorv.ini" of the executable's folder (for the EXPORTACAO/PUBLICA key).
ArquivoIni ArquivoGorvIni();

// The executable's folder, ending with "/": the environment variable
// LC101_EXE_DIR when set (tests, the demo), else the program's own folder.
// It holds "gorv.ini", "mulvane.ini" and the help file.
QString PastaExecutavel();
