#pragma once
// The summary file "ANX17_RESUMO.XML" opened and its fixed lines written
// (ResumoAnexo18.h holds its layout and lines), with the structure message
// when the file does not fit.
#include <QString>

class ClientDataSet;

namespace resumo18 {

// Opens the summary file `Arquivo` (made empty with the summary's fields when
// missing) and writes its 35 fixed lines with zero values
// (PreencheResumoAnexo18). A file whose structure does not fit is reported
// to the user ("Ocorreram erros na estrutura do arquivo XML ...", naming the
// file) and the print ends silently (OperacaoCancelada).
void AbreResumoAnexo18(ClientDataSet& Cds, const QString& Arquivo);
void PreencheResumoAnexo18(ClientDataSet& Cds, const QString& Arquivo);

}  // namespace resumo18
