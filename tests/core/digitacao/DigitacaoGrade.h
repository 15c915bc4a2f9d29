#pragma once
// Typing into a data-aware grid the way a user does: the cell is focused, its
// editor opened, each character sent as a key press, and Enter confirms.
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/digitacao/GradeEdicao.h"

namespace teste {

// The cell editor left open after typing (confirma false), or null.
inline QLineEdit* digita(GradeEdicao* grade, int linha, const QString& campo, const QString& texto,
                         bool confirma = true) {
    const int coluna = grade->modelo()->coluna(campo);
    EXPECT_GE(coluna, 0) << campo.toStdString();
    const QModelIndex indice = grade->modelo()->index(linha, coluna);
    EXPECT_TRUE(indice.isValid()) << "row " << linha;
    grade->setCurrentIndex(indice);
    grade->edit(indice);
    auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(indice));
    EXPECT_NE(editor, nullptr) << "no editor for " << campo.toStdString();
    if (!editor) return nullptr;
    editor->selectAll();
    for (const QChar ch : texto) {
        QKeyEvent tecla(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &tecla);
    }
    if (!confirma) return editor;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // The delegate commits and closes the editor through the event loop.
    QCoreApplication::processEvents();
    return nullptr;
}

// The grid's row whose key fields `chave` ("ANO;QUADRIMESTRE") hold `linha`
// (the values joined by ';'), as the grid shows them.
inline int linhaDaChave(GradeEdicao* grade, const QString& chave, const QString& linha) {
    const QStringList campos = chave.split(u';'), valores = linha.split(u';');
    auto* m = grade->modelo();
    for (int r = 0; r < m->rowCount(); ++r) {
        bool igual = true;
        for (int i = 0; i < campos.size() && igual; ++i)
            igual = m->data(m->index(r, m->coluna(campos[i])), Qt::EditRole).toString().trimmed() == valores[i];
        if (igual) return r;
    }
    ADD_FAILURE() << "row " << linha.toStdString() << " not in the grid";
    return 0;
}

inline void tecla(QWidget* w, int codigo) {
    QKeyEvent e(QEvent::KeyPress, codigo, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

}  // namespace teste
