#pragma once
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>

// Image lists shared by every window's buttons. Built from the desktop
// style's standard icons; a window takes a glyph by list and index.
struct ListaImagens {
    QSize Tamanho;
    QList<QIcon> Imagens;
    QIcon Icone(int indice) const { return Imagens.value(indice); }
};

class TDMImg : public QObject {
    Q_OBJECT
public:
    explicit TDMImg(QObject* parent = nullptr);

    // Indexes common to every list.
    enum Indice { Ok, Cancela, Imprime, Abre, Pasta, Ajuda, Sair, Entidade, Relatorio, Internet, Salva };

    ListaImagens Img16x16, ImgImpressao, ImgCadastro32x32, Img24x24, ImgCadastro26x26, ImgGeral32x32, ImgGeral26x26,
        ImgGeral48x48;
};

// Created third at start-up; lives for the run.
extern TDMImg* DMImg;
