// A second workstation on a database file, in a process of its own, driven
// by the lines of its standard input: the tests of the engine's mode start it
// beside their own connection to the same file.
//
//   lc101_outra_estacao <file> <lock wait in seconds>
//
// Answers "pronto" once attached, then one line per command: "trava N" adds
// 1 to CLI.VALOR of row N in its open transaction (starting one), "confirma"
// commits it, "le N" reads the row's VALOR ("valor X"), "raiz" names the
// root its engine started from ("raiz " and the folder, none in the
// system's default mode), "fim" ends. A failure
// answers "erro " and the engine's lines joined by " | ".
#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/MotorEmbutido.h"
#include "platform/db/Transacao.h"

using namespace Qt::StringLiterals;

namespace {

void responde(const QString& linha) { std::cout << linha.toStdString() << std::endl; }

QString umaLinha(const Erro& e) { return e.mensagem().split(u'\n').join(u" | "_s); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <arquivo> <espera em segundos>\n", argv[0]);
        return 2;
    }
    db::ParametrosConexao p;
    p.banco = QString::fromLocal8Bit(argv[1]);
    p.esperaBloqueio = QString::fromLocal8Bit(argv[2]).toInt();
    db::Conexao conexao(p);
    try {
        conexao.abre();
    } catch (const Erro& e) {
        responde(u"erro "_s + umaLinha(e));
        return 1;
    }
    responde(u"pronto"_s);
    db::Transacao transacao;
    std::string entrada;
    while (std::getline(std::cin, entrada)) {
        const QStringList partes = QString::fromStdString(entrada).split(u' ', Qt::SkipEmptyParts);
        if (partes.isEmpty()) continue;
        const QString comando = partes.first();
        const int id = partes.value(1).toInt();
        try {
            if (comando == u"fim"_s) break;
            if (comando == u"trava"_s) {
                if (!transacao.ativa()) transacao.inicia(conexao);
                db::executaSql(conexao, u"UPDATE CLI SET VALOR = VALOR + 1 WHERE ID = ?"_s, {id});
                responde(u"ok"_s);
            } else if (comando == u"confirma"_s) {
                transacao.commit();
                responde(u"ok"_s);
            } else if (comando == u"raiz"_s) {
                responde(u"raiz "_s + db::motor::interno::raizEmUso);
            } else if (comando == u"le"_s) {
                responde(u"valor "_s +
                         db::valorUnico(conexao, u"SELECT VALOR FROM CLI WHERE ID = ?"_s, {id}).toString());
            } else {
                responde(u"erro comando desconhecido: "_s + comando);
            }
        } catch (const Erro& e) {
            responde(u"erro "_s + umaLinha(e));
        }
    }
    return 0;
}
