// Stand-in for the suite's main module on the hand-off side: listens under the
// main module's window class name (or LC101_GORV8_SOCKET / --canal) and
// answers each request of a module.
//
//   gorv8_principal [--canal NOME] [--usuario NOME] [--sem-usuario]
//                   [--sem-permissao] [--sem-resposta] [--outra-chave] [--uma-vez]
//
// Prints "pronto" on its standard output once it listens.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "core/RegistrosHandoff.h"
#include "platform/ipc/CanalLocal.h"
#include "platform/ipc/CifraTexto.h"
#include "platform/ipc/ConstantesHandoff.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(
        QStringLiteral("Módulo Principal do GORV 8 (substituto para a liberação de módulos)"));
    linha.addHelpOption();
    QCommandLineOption canal(QStringLiteral("canal"), QStringLiteral("Nome ou caminho do canal local."),
                             QStringLiteral("nome"), ipc::nomeCanalPrincipal());
    QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Usuário logado."), QStringLiteral("nome"),
                               QStringLiteral("MASTER"));
    QCommandLineOption semUsuario(QStringLiteral("sem-usuario"), QStringLiteral("Responde que ninguém está logado."));
    QCommandLineOption semPermissao(QStringLiteral("sem-permissao"),
                                    QStringLiteral("Responde que o usuário não tem permissão."));
    QCommandLineOption semResposta(QStringLiteral("sem-resposta"),
                                   QStringLiteral("Recebe o pedido e não responde (Módulo Principal antigo)."));
    QCommandLineOption outraChave(QStringLiteral("outra-chave"), QStringLiteral("Cifra a resposta com outra chave."));
    QCommandLineOption umaVez(QStringLiteral("uma-vez"), QStringLiteral("Termina depois do primeiro pedido."));
    linha.addOptions({canal, usuario, semUsuario, semPermissao, semResposta, outraChave, umaVez});
    linha.process(app);

    const CifraTexto cifra(QString::fromLatin1(handoff::kChave));
    const CifraTexto cifraResposta(linha.isSet(outraChave) ? QStringLiteral("@&$?") : cifra.Key);

    ipc::ServidorCanal servidor;
    QObject::connect(&servidor, &ipc::ServidorCanal::mensagemRecebida, &app,
                     [&](QLocalSocket* remetente, const ipc::MensagemCopia& msg) {
                         QTextStream err(stderr);
                         handoff::PedidoHandoff pedido;
                         try {
                             pedido = handoff::PedidoHandoff::decifra(msg.dados, cifra);
                         } catch (const std::exception& e) {
                             err << "pedido ilegível: " << e.what() << Qt::endl;
                         }
                         err << "pedido do handle " << pedido.handle << " (grupo " << pedido.grupo << ")" << Qt::endl;
                         if (linha.isSet(semResposta)) {
                             remetente->disconnectFromServer();
                         } else {
                             handoff::RespostaHandoff resposta;
                             resposta.textos[0] = linha.value(usuario);
                             resposta.textos[4] = QStringLiteral("1");
                             resposta.token = pedido.token;
                             resposta.logado = linha.isSet(semUsuario) ? QStringLiteral("F") : QStringLiteral("T");
                             resposta.permissao = linha.isSet(semPermissao) ? QStringLiteral("F") : QStringLiteral("T");
                             ipc::ServidorCanal::responde(remetente, {0, msg.wParam, resposta.codifica(cifraResposta)});
                         }
                         if (linha.isSet(umaVez)) QTimer::singleShot(200, &app, &QCoreApplication::quit);
                     });
    if (!servidor.escuta(linha.value(canal))) {
        QTextStream(stderr) << "não foi possível escutar em " << linha.value(canal) << ": " << servidor.erro()
                            << Qt::endl;
        return 1;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    return app.exec();
}
