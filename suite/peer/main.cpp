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

#include "core/inicio/RegistrosHandoff.h"
#include "platform/ipc/CanalLocal.h"
#include "platform/ipc/CifraTexto.h"
#include "platform/ipc/ConstantesHandoff.h"
#include "suite/peer/ServidorCanal.h"

using namespace Qt::StringLiterals;

// The message handler runs from app.exec() and captures the parser and both ciphers by reference,
// which holds because these locals live until main returns. The exit status is 1 when the channel
// cannot be opened, and 0 when --uma-vez ends the loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(u"Módulo Principal do GORV 8 (substituto para a liberação de módulos)"_s);
    linha.addHelpOption();
    QCommandLineOption canal(u"canal"_s, u"Nome ou caminho do canal local."_s, u"nome"_s, ipc::nomeCanalPrincipal());
    QCommandLineOption usuario(u"usuario"_s, u"Usuário logado."_s, u"nome"_s, u"MASTER"_s);
    QCommandLineOption semUsuario(u"sem-usuario"_s, u"Responde que ninguém está logado."_s);
    QCommandLineOption semPermissao(u"sem-permissao"_s, u"Responde que o usuário não tem permissão."_s);
    QCommandLineOption semResposta(u"sem-resposta"_s, u"Recebe o pedido e não responde (Módulo Principal antigo)."_s);
    QCommandLineOption outraChave(u"outra-chave"_s, u"Cifra a resposta com outra chave."_s);
    QCommandLineOption umaVez(u"uma-vez"_s, u"Termina depois do primeiro pedido."_s);
    linha.addOptions({canal, usuario, semUsuario, semPermissao, semResposta, outraChave, umaVez});
    linha.process(app);

    const CifraTexto cifra(QString::fromLatin1(handoff::kChave));
    // Requests are still read with the shared key; --outra-chave changes only what the reply is
    // encrypted with.
    const CifraTexto cifraResposta(linha.isSet(outraChave) ? u"@&$?"_s : cifra.Key);

    ipc::ServidorCanal servidor;
    QObject::connect(&servidor, &ipc::ServidorCanal::mensagemRecebida, &app,
                     [&](QLocalSocket* remetente, const ipc::MensagemCopia& msg) {
                         // Diagnostics go to standard error, so that standard output carries
                         // nothing but the ready line.
                         QTextStream err(stderr);
                         handoff::PedidoHandoff pedido;
                         try {
                             pedido = handoff::PedidoHandoff::decifra(msg.dados, cifra);
                         } catch (const std::exception& e) {
                             err << "pedido ilegível: " << e.what() << Qt::endl;
                         }
                         err << "pedido do handle " << pedido.handle << " (grupo " << pedido.grupo << ")" << Qt::endl;
                         if (linha.isSet(semResposta)) {
                             // The requester sees its connection close without having received a
                             // reply.
                             remetente->disconnectFromServer();
                         } else {
                             handoff::RespostaHandoff resposta;
                             resposta.textos[0] = linha.value(usuario);
                             resposta.textos[4] = u"1"_s;
                             // The token goes back as it came in the request, inside the encrypted
                             // reply.
                             resposta.token = pedido.token;
                             // The two flags are independent: --sem-usuario alone sends logado "F"
                             // while permissao stays "T" and the user name is still filled in.
                             resposta.logado = linha.isSet(semUsuario) ? u"F"_s : u"T"_s;
                             resposta.permissao = linha.isSet(semPermissao) ? u"F"_s : u"T"_s;
                             ipc::ServidorCanal::responde(remetente, {0, msg.wParam, resposta.codifica(cifraResposta)});
                         }
                         // Quitting at once could cut off a reply or disconnect still in progress,
                         // so the loop runs another 200 ms. A further request arriving in that
                         // time is handled too. The option also counts requests left unanswered by
                         // --sem-resposta.
                         if (linha.isSet(umaVez)) QTimer::singleShot(200, &app, &QCoreApplication::quit);
                     });
    if (!servidor.escuta(linha.value(canal))) {
        QTextStream(stderr) << "não foi possível escutar em " << linha.value(canal) << ": " << servidor.erro()
                            << Qt::endl;
        return 1;
    }
    // Printed only after listening has succeeded, so a script that waits for this line can connect
    // straight away; connections made before exec starts wait in the queue. The flush matters
    // because output to a pipe is buffered and the line would otherwise stay in the process.
    std::printf("pronto\n");
    std::fflush(stdout);
    return app.exec();
}
