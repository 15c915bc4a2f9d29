#pragma once

// Filling a state audit court's workbook (TCE-MA). The court's own file is
// never written: it is copied (an old-format .xls is first converted to
// .xlsx with LibreOffice, when installed), the annex's sheet is filled cell
// by cell in the copy, and the copy is opened with the desktop's spreadsheet
// program for the user to review and send.

#include <QString>

#include <chrono>

#include "platform/office/PastaTrabalhoXlsx.h"

class QEventLoop;

namespace office {

// How long an .xls conversion may take before it is given up. LibreOffice
// starts slowly, and on a busy machine a conversion of seconds took minutes:
// the bound is for a conversion that hangs, not for a slow one.
inline constexpr std::chrono::milliseconds kLimiteConversaoXls = std::chrono::minutes(10);

// The LibreOffice program used to convert .xls workbooks: the one the tests
// give (tests/apoio/ConversorXlsTeste.h) when it is executable, none when it
// is not; without one (the program), "soffice" and then "libreoffice" on the
// PATH.
inline QString conversorXlsDefinido;
QString conversorXls();  // the program found, or empty

class PlanilhaTCE {
public:
    // Prepares the copy of `origem` in `pastaDestino` and selects the sheet.
    // False, with erro() holding a message for the user, when the file is
    // missing, is neither .xlsx nor .xls, cannot be converted (or its
    // conversion took longer than `limiteConversao`), or lacks the sheet.
    // While an .xls is converted the caller's events flow (its wait window
    // repaints, its Cancelar answers); cancela(), or the end of the
    // application's event loops (a request to end the program), stops the
    // conversion: abre then returns false with cancelada() true.
    bool abre(const QString& origem, const QString& planilha, const QString& pastaDestino,
              std::chrono::milliseconds limiteConversao = kLimiteConversaoXls);
    const QString& erro() const { return erro_; }
    void cancela();
    bool cancelada() const { return cancelada_; }

    void texto(const QString& ref, const QString& valor) { pasta_.escreveTexto(ref, valor); }
    void numero(const QString& ref, double valor) { pasta_.escreveNumero(ref, valor); }

    // Saves the filled copy and opens it with the desktop's program (through
    // the message seam's ui::abreExterno, so tests only record it).
    // False (erro()) when the copy could not be saved; aberta() tells
    // whether a program was started.
    bool conclui();
    bool aberta() const { return aberta_; }
    const QString& copia() const { return copia_; }  // path of the filled copy

private:
    bool converte(const QString& programa, const QString& xls, const QString& pastaSaida,
                  std::chrono::milliseconds limite);

    PastaTrabalhoXlsx pasta_;
    QString copia_, erro_;
    bool aberta_ = false;
    bool cancelada_ = false;
    QEventLoop* espera_ = nullptr;  // while a conversion runs
};

}  // namespace office
