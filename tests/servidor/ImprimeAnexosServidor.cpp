// One workstation's print of annexes I and II (bimester 6, R$ 1), as a
// program of its own, so that a test can run two workstations at once
// against one database on a server.
//
//   imprime_anexos_servidor <installation folder> [bimester, 6 when absent]
//
// Exit code 0 when both prints ended complete; the message boxes shown are
// written on the standard error output.
#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "core/dados/BaseDados.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/servidor/ImpressaoAnexos.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: imprime_anexos_servidor <pasta da instalação> [bimestre]\n");
        return 2;
    }
    qputenv("LC101_EXE_DIR", argv[1]);
    const int bimestre = argc > 2 ? std::atoi(argv[2]) : 6;
    ui::ScriptedResponder respostas;
    bool ok = false;
    try {
        Tdm modulo;
        modulo.Conexao.abre();
        teste::SessaoAnexos sessao;
        TForm01 anexo1;
        TForm02 anexo2;
        ok = teste::imprimeBimestre(anexo1, bimestre) && teste::imprimeBimestre(anexo2, bimestre);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
    }
    QTextStream err(stderr);
    for (const QString& t : respostas.textos()) err << "caixa: " << t << Qt::endl;
    return ok ? 0 : 1;
}
