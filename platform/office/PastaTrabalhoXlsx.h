#pragma once

// An Office Open XML workbook (.xlsx) held in memory: select a sheet by its
// name, write texts and numbers cell by cell, read cells back and save the
// whole workbook under another name. Only the cells written change; every
// other part of the package (styles, merged cells, formulas, other sheets)
// is copied as it was.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace office {

// "B12" -> column 2, row 12. False when the text is not an A1 reference.
bool separaReferencia(const QString& ref, int* coluna, int* linha);
// 1 -> "A", 27 -> "AA".
QString letrasColuna(int coluna);

class PastaTrabalhoXlsx {
public:
    // Reads the package. False (with erro()) when the file cannot be read or
    // is not an .xlsx workbook.
    bool abre(const QString& caminho);
    const QString& erro() const { return erro_; }

    // Makes the named sheet the one written and read; names are compared
    // without regard to case, as the spreadsheet program does.
    bool selecionaPlanilha(const QString& nome);
    QString planilhaSelecionada() const;

    // Writes into the selected sheet; false for a reference that is not A1
    // or when no sheet is selected. The cell keeps its style; a formula that
    // was there is replaced by the value.
    bool escreveTexto(const QString& ref, const QString& texto);
    bool escreveNumero(const QString& ref, double valor);

    // Writes the workbook, with every cell written so far, to a new file
    // (temporary file then rename, so a failure never leaves half a file).
    // The formulas are recalculated when the workbook is next opened.
    bool salvaComo(const QString& caminho);

protected:
    // The package as read, for a reader of its cells (the tests').
    struct Entrada {
        QString nome;
        QByteArray dados;
    };
    static bool gravaZip(const QString& caminho, const QList<Entrada>& partes, QString* erro);
    struct Valor {
        bool texto = false;
        QString s;
        double n = 0;
    };
    struct Planilha {
        QString nome;
        QString parte;
    };  // part name inside the zip

    int indiceEntrada(const QString& nome) const;
    QByteArray aplicaEdicoes(const QByteArray& xml, const QMap<int, QMap<int, Valor>>& edicoes, bool* ok) const;

    QList<Entrada> entradas_;
    QList<Planilha> planilhas_;
    int selecionada_ = -1;
    QMap<QString, QMap<int, QMap<int, Valor>>> edicoes_;  // part -> row -> column
    QString erro_;
};

}  // namespace office
