#pragma once
// The workbook as the tests read it (platform/office/PastaTrabalhoXlsx.h):
// a blank workbook to fill, a cell and the sheets' names read back.
//
//   office::PastaTrabalhoLida copia;
//   ASSERT_TRUE(copia.abre(arquivo) && copia.selecionaPlanilha(u"Anexo I"_s));
//   EXPECT_EQ(copia.celula(u"A4"_s).toString(), u"PREFEITURA MUNICIPAL"_s);
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/office/PastaTrabalhoXlsx.h"

namespace office {

class PastaTrabalhoLida : public PastaTrabalhoXlsx {
public:
    // Value of a cell of the selected sheet: a double for numbers, a QString
    // for texts, an invalid QVariant for an empty or missing cell.
    QVariant celula(const QString& ref) const;
    // The sheet names in the workbook's order.
    QStringList planilhas() const;
    // A blank workbook with the given sheets.
    static bool criaVazia(const QString& caminho, const QStringList& planilhas, QString* erro = nullptr);

private:
    QStringList textosCompartilhados() const;
};

}  // namespace office
