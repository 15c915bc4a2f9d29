#include "core/inicio/InicioQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/janelas/WebStn.h"

using namespace Qt::StringLiterals;

void preparaAntesDaAplicacao() {
    // The web browser shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    preparaMotorNavegador();
}

bool instalaTraducaoQt() {
    static QTranslator* traducao = nullptr;
    if (traducao) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // "qt_pt_BR" gathers the catalogs of every Qt module installed.
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qt"_s, u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}
