/*
 * Checks the login hand-off between this module and the main module at two levels. The record
 * tests encode request and reply with the cipher and compare sizes, offsets and decoded fields,
 * including cut, short and malformed input. The decision tests start a peer process, or point the
 * channel variable at a socket that does not exist, then create the module and look at its verdict
 * and at the boxes caught by the scripted responder. The channel variable and EsperaRespostaMs
 * belong to the whole process, so they have to be set before the module is created.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include "core/inicio/RegistrosHandoff.h"
#include "core/inicio/uJVRModulo.h"
#include "platform/ipc/CifraTexto.h"
#include "platform/ipc/ConstantesHandoff.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSoPeloPrincipal = u"Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"_s;

using Principal = teste::ModuloPrincipal;

// One run of the decision. `liberado` is the verdict expected of the module and `mensagem` the
// text of the single box. With `semPrincipal` no peer is started at all.
struct Caso {
    const char* nome;
    QStringList opcoesPrincipal;  // empty with `semPrincipal`
    bool semPrincipal;
    bool desenvolvedor;
    bool liberado;
    const char* mensagem;  // nullptr: no box at all
};

}  // namespace

// The request is three fields of 101 bytes, one length byte and 100 bytes of hex digits: 3 x 101 =
// 303. The length bytes therefore stand at 0, 101 and 202. The cipher gives two hex digits per
// character, and digits that do not fill the field are followed by zero bytes.
TEST(HandoffRegistros, PedidoDe303BytesComCamposPrefixadosECortados) {
    const CifraTexto cifra(QString::fromLatin1(handoff::kChave));
    handoff::PedidoHandoff p{u"4242"_s, u"GORV8LC101KW63STN74242"_s,
                             QString(60, QLatin1Char('9'))};  // 120 hex digits: cut to 100
    const QByteArray r = p.codifica(cifra);
    ASSERT_EQ(r.size(), 303);
    EXPECT_EQ(static_cast<unsigned char>(r[0]), 8);     // "4242" -> 8 hex digits
    EXPECT_EQ(static_cast<unsigned char>(r[101]), 44);  // 22 characters
    EXPECT_EQ(static_cast<unsigned char>(r[202]), 100);
    EXPECT_EQ(r.mid(1, 8), cifra.TextToCriptoHex(u"4242"_s).toLatin1());
    // The 8 digits take bytes 1 to 8, which leaves 92 zero bytes up to the second length byte at
    // 101.
    EXPECT_EQ(r.mid(9, 92), QByteArray(92, '\0'));
    const auto lido = handoff::PedidoHandoff::decifra(r, cifra);
    EXPECT_EQ(lido.handle, p.handle);
    EXPECT_EQ(lido.token, p.token);
    // Of the 60 characters sent, the 100 digits that fit give back 50. The cut falls on a whole
    // pair, so the last character read is intact.
    EXPECT_EQ(lido.grupo, QString(50, QLatin1Char('9')));
}

// The reply's fields sit at fixed places: the token's digits start at 647, the length byte of
// `logado` is at 747 with its digits from 748, and the digits of `permissao` start at 860. Each
// one-letter flag takes 2 digits and the 19-character token 38.
TEST(HandoffRegistros, RespostaPorDeslocamento) {
    const CifraTexto cifra(QString::fromLatin1(handoff::kChave));
    handoff::RespostaHandoff resp;
    resp.textos[0] = u"JOSÉ"_s;
    resp.token = u"GORV8LC101KW63STN71"_s;
    resp.logado = u"T"_s;
    resp.permissao = u"T"_s;
    const QByteArray r = resp.codifica(cifra);
    ASSERT_EQ(r.size(), 890);
    EXPECT_EQ(static_cast<unsigned char>(r[747]), 2);
    EXPECT_EQ(r.mid(748, 2), cifra.TextToCriptoHex(u"T"_s).toLatin1());
    EXPECT_EQ(r.mid(860, 2), cifra.TextToCriptoHex(u"T"_s).toLatin1());
    EXPECT_EQ(r.mid(647, 38), cifra.TextToCriptoHex(resp.token).toLatin1());
    const auto lida = handoff::RespostaHandoff::decifra(r, cifra);
    EXPECT_EQ(lida.textos[0], u"JOSÉ"_s);
    EXPECT_EQ(lida.token, resp.token);
    // A reply cut short reads its missing fields as empty.
    const auto curta = handoff::RespostaHandoff::decifra(r.left(700), cifra);
    // The token's digits end at byte 685, inside the 700 bytes kept. The flags at 748 and 860 lie
    // beyond the cut.
    EXPECT_EQ(curta.token, resp.token);
    EXPECT_TRUE(curta.logado.isEmpty());
    EXPECT_TRUE(curta.permissao.isEmpty());
    // A length byte above the field counts as the field's length.
    QByteArray estranho = r;
    estranho[747] = static_cast<char>(200);
    // The length byte claims 200, but the field is 10 bytes wide, so 10 bytes are returned and
    // nothing of the next field.
    EXPECT_EQ(handoff::leCampo(estranho, handoff::kRespostaLogado).size(), 10);
}

TEST(Handoff, DecisaoComOModuloPrincipal) {
    // A static member, so the limit stays in force for later tests of the same process.
    TfrmJVRModulo::EsperaRespostaMs = 3000;
    const Caso casos[] = {
        {"aceito", {}, false, false, true, nullptr},
        {"ninguem logado",
         {u"--sem-usuario"_s},
         false,
         false,
         false,
         "Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!"},
        {"sem permissao",
         {u"--sem-permissao"_s},
         false,
         false,
         false,
         "Usuário não tem permissão para abrir o Módulo!!!"},
        {"sem resposta",
         {u"--sem-resposta"_s},
         false,
         false,
         false,
         "Efetue a atualização do Módulo Principal para a Versão 8.21.14.418 ou superior!!!"},
        {"outra chave",
         {u"--outra-chave"_s},
         false,
         false,
         false,
         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"},
        {"ninguem logado e sem permissao",
         {u"--sem-usuario"_s, u"--sem-permissao"_s},
         false,
         false,
         false,
         "Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!"},
        {"principal ausente",
         {},
         true,
         false,
         false,
         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"},
        {"desenvolvedor sem principal", {}, true, true, true, nullptr},
        {"desenvolvedor com principal que recusa", {u"--sem-permissao"_s}, false, true, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared outside the branch so that the peer lives until the end of the round; the
        // module, created later, is destroyed before it.
        std::unique_ptr<Principal> principal;
        QTemporaryDir vazio;
        if (!c.semPrincipal) {
            principal = std::make_unique<Principal>(c.opcoesPrincipal);
            ASSERT_TRUE(principal->pronto());
        } else {
            // The folder exists but is empty, so the path names a socket nobody listens on.
            qputenv(handoff::kVariavelCanal, vazio.filePath(u"ninguem"_s).toLocal8Bit());
        }
        ui::ScriptedResponder r;
        QStringList argumentos{u"/opt/gorv/lc101"_s, u"GORV"_s};
        // The developer word counts as the second parameter, after the program's path and "GORV".
        // With it the module is released even against a peer that would refuse.
        if (c.desenvolvedor) argumentos << u"qkirxn"_s;
        TfrmJVRModulo modulo(argumentos);
        EXPECT_EQ(modulo.MODULO_LIBERADO(), c.liberado);
        if (c.mensagem) {
            ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(" | ").toStdString();
            EXPECT_EQ(r.caixas()[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(r.caixas()[0].titulo, u"Atenção"_s);
            EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
        } else {
            EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
        }
        if (!c.semPrincipal && !c.desenvolvedor) {
            // The main module got this process's handle and this program's group code.
            const QString reg = principal->registro();
            EXPECT_TRUE(reg.contains(u"pedido do handle %1 (grupo 63)"_s.arg(QCoreApplication::applicationPid())))
                << reg.toStdString();
        }
        // With a peer running, its destructor unsets the variable. Without one it has to be done
        // here, or the next case would start with a stale path.
        if (c.semPrincipal) qunsetenv(handoff::kVariavelCanal);
    }
}

// Another local user's process that bound the main module's socket first
// and answers "logged in, allowed" is no main module: the module refuses it
// with the text of a missing main module, and that process never gets the
// request.
TEST(Handoff, PrincipalDeOutroUsuarioERecusado) {
    // The peer changes its user and group before it runs, which takes root rights; without them
    // the test is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "precisa de root para rodar o Módulo Principal como outro usuário";
    TfrmJVRModulo::EsperaRespostaMs = 3000;
    Principal impostor({}, 65534);
    ASSERT_TRUE(impostor.pronto());
    ui::ScriptedResponder r;
    TfrmJVRModulo modulo({u"/opt/gorv/lc101"_s, u"GORV"_s});
    EXPECT_FALSE(modulo.MODULO_LIBERADO());
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.caixas()[0].texto, kSoPeloPrincipal);
    // With no request logged, registro keeps polling for up to about two seconds before it
    // returns, which leaves a late request time to show up.
    EXPECT_FALSE(impostor.registro().contains(u"pedido"_s));
}

// The three argument lists miss the exact match in one way each: the word in the first parameter,
// in upper case, and with a trailing space. All must be treated as a plain start without a main
// module.
TEST(Handoff, ChaveDesenvolvedorSoNoSegundoParametroExato) {
    QTemporaryDir vazio;
    qputenv(handoff::kVariavelCanal, vazio.filePath(u"ninguem"_s).toLocal8Bit());
    for (const QStringList& args :
         {QStringList{"lc101", "qkirxn"}, QStringList{"lc101", "x", "QKIRXN"}, QStringList{"lc101", "x", "qkirxn "}}) {
        ui::ScriptedResponder r;
        TfrmJVRModulo modulo(args);
        EXPECT_FALSE(modulo.MODULO_LIBERADO()) << args.join(' ').toStdString();
        EXPECT_EQ(r.textos(), QList<QString>{kSoPeloPrincipal});
    }
    qunsetenv(handoff::kVariavelCanal);
}
