/*
 * Fills eight image lists with the same eleven standard icons of the application's style, so that
 * the lists differ only in their nominal size.
 */
#include "core/inicio/UDMImg.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;

TDMImg* DMImg = nullptr;

TDMImg::TDMImg(QObject* parent) : QObject(parent) {
    setObjectName(u"DMImg"_s);
    QList<QIcon> icones;
    if (auto* estilo = QApplication::style()) {
        // The order must follow TDMImg::Indice: the fourth icon has index 3, which is Abre.
        // Without a style the lists stay empty and Icone returns a null icon.
        for (auto p : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_FileDialogDetailedView,
                       QStyle::SP_DialogOpenButton, QStyle::SP_DirIcon, QStyle::SP_DialogHelpButton,
                       QStyle::SP_DialogCloseButton, QStyle::SP_DirHomeIcon, QStyle::SP_FileIcon,
                       QStyle::SP_DriveNetIcon, QStyle::SP_DialogSaveButton})
            icones << estilo->standardIcon(p);
    }
    const auto lista = [&](int lado) { return ListaImagens{QSize(lado, lado), icones}; };
    Img16x16 = lista(16);
    ImgImpressao = lista(24);
    ImgCadastro32x32 = lista(32);
    Img24x24 = lista(24);
    ImgCadastro26x26 = lista(24);
    ImgGeral32x32 = lista(32);
    ImgGeral26x26 = lista(24);
    ImgGeral48x48 = lista(48);
}
