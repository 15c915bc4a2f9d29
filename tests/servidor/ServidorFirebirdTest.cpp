// The suite's database on a real Firebird server shared by workstations,
// as municipalities keep it: two workstations printing at once (with data
// folders of their own or one shared), the server going away in the middle
// of the work and coming back, a row held by another workstation, and a
// database locked or shut down for maintenance.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo03/UnitRel03.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/servidor/EstacaoServidor.h"
#include "tests/servidor/ImpressaoAnexos.h"
#include "tests/servidor/ServidorFirebird.h"

using namespace Qt::StringLiterals;

namespace {

// The demo installation whose databases the server opens (nothing of this
// process opens them: the embedded engine and the server must not share a
// file), and the server.
struct Ambiente {
    teste::CopiaDemo central;
    teste::ServidorFirebird servidor;
    QTemporaryDir estacoes;

    Ambiente() { qunsetenv("LC101_EXE_DIR"); }
    bool pronto() const { return !central.pasta.isEmpty() && servidor.pronto(); }

    // A workstation of its own; with `dadosDe`, one whose data folders are
    // those of that other workstation.
    QString estacao(const QString& nome, const QString& dadosDe = {}) {
        const QString destino = estacoes.filePath(nome);
        const QString erro = teste::criaEstacao(central.pasta, destino, servidor.servidor(), central.dados,
                                                dadosDe.isEmpty() ? QString() : dadosDe + u"/GORV_8/"_s);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return destino;
    }

    // A connection of another workstation, straight to the database.
    std::unique_ptr<db::Conexao> outraConexao() {
        db::ParametrosConexao p;
        p.banco = servidor.endereco(central.banco);
        auto c = std::make_unique<db::Conexao>(p);
        c->abre();
        return c;
    }

    // The prints here publish no transparency pages: only the data files
    // are compared.
    void semPublicacao() { db::executaSql(*outraConexao(), u"UPDATE CADCLI SET TRANSP_WEB = 'N'"_s); }
};

// The data files a print leaves in a workstation's data folder, by name.
QMap<QString, QByteArray> arquivosDeDados(const QString& estacao) {
    QMap<QString, QByteArray> m;
    QDirIterator it(estacao + u"/GORV_8/ARQ2012"_s, {u"*.XML"_s}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        m.insert(it.fileName(), f.readAll());
    }
    return m;
}

// What the atomic writer leaves behind when it is cut short: its hidden
// temporary files.
QStringList temporarios(const QString& estacao) {
    return QDir(estacao + u"/GORV_8/ARQ2012"_s).entryList({u".*"_s}, QDir::Files | QDir::Hidden);
}

QProcess* imprimeEm(const QString& estacao, int bimestre = 6) {
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QStringLiteral(LC101_IMPRIME_EXE), {estacao, QString::number(bimestre)});
    return p;
}

// The data module of a workstation, connected; the run state of the annex
// windows; the message boxes answered.
struct Estacao {
    explicit Estacao(const QString& pasta) { qputenv("LC101_EXE_DIR", pasta.toLocal8Bit()); }
    ~Estacao() { qunsetenv("LC101_EXE_DIR"); }
    ui::ScriptedResponder respostas;
    Tdm modulo;
    teste::SessaoAnexos sessao;
    QString caixas() const { return respostas.textos().join(u" | "_s); }
};

QString conclui(QProcess* p) {
    const bool fim = p->waitForFinished(300000);
    const QString saida = QString::fromUtf8(p->readAllStandardError());
    const QString r = fim && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0
                          ? QString()
                          : u"código %1: %2"_s.arg(p->exitCode()).arg(saida);
    delete p;
    return r;
}

// A print started as the user starts it: an exception that escapes the
// period choice or the click goes to the application-wide handler, as the
// program's event loop sends it.
bool imprimeComoOPrograma(JanelaAnexoBimestre& w, int bimestre) {
    try {
        return teste::imprimeBimestre(w, bimestre);
    } catch (...) {
        TrataExcecaoNaoTratada(nullptr, std::current_exception());
        return false;
    }
}

}  // namespace

// Two workstations printing annexes I and II at the same moment write the
// same data files as a workstation printing alone.
TEST(ServidorFirebird, DuasEstacoesImprimindoAoMesmoTempoGeramOsMesmosArquivos) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString sozinha = amb.estacao(u"sozinha"_s);
    const QString a = amb.estacao(u"a"_s);
    const QString b = amb.estacao(u"b"_s);

    ASSERT_EQ(conclui(imprimeEm(sozinha)), QString());
    const QMap<QString, QByteArray> esperado = arquivosDeDados(sozinha);
    ASSERT_TRUE(esperado.contains(u"RREO_ANX01_REC_462.XML"_s)) << esperado.keys().join(u' ').toStdString();
    ASSERT_TRUE(esperado.contains(u"RREO_ANX01_DES_462.XML"_s));
    ASSERT_GE(esperado.size(), 3) << "annex II writes its file too";

    QProcess* pa = imprimeEm(a);
    QProcess* pb = imprimeEm(b);
    EXPECT_EQ(conclui(pa), QString());
    EXPECT_EQ(conclui(pb), QString());
    for (const QString& estacao : {a, b}) {
        const QMap<QString, QByteArray> obtido = arquivosDeDados(estacao);
        EXPECT_EQ(obtido.keys(), esperado.keys());
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_TRUE(obtido.value(it.key()) == it.value())
                << it.key().toStdString() << " em " << estacao.toStdString();
    }
}

// Two workstations whose data folder is one share on the server print
// annexes I and II at the same moment, one bimester 5 and the other 6: every
// data file is whole and is the file of one of the two prints made alone,
// never a mixture; no temporary file is left behind.
TEST(ServidorFirebird, DuasEstacoesNaMesmaPastaDeDadosImprimindoAoMesmoTempo) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString a = amb.estacao(u"a"_s);
    const QString b = amb.estacao(u"b"_s, a);

    ASSERT_EQ(conclui(imprimeEm(a, 5)), QString());
    const QMap<QString, QByteArray> bimestre5 = arquivosDeDados(a);
    ASSERT_EQ(conclui(imprimeEm(b, 6)), QString());
    const QMap<QString, QByteArray> bimestre6 = arquivosDeDados(a);
    ASSERT_TRUE(bimestre6.contains(u"RREO_ANX01_REC_462.XML"_s)) << bimestre6.keys().join(u' ').toStdString();
    ASSERT_EQ(bimestre5.keys(), bimestre6.keys());
    ASSERT_NE(bimestre5.value(u"RREO_ANX01_REC_462.XML"_s), bimestre6.value(u"RREO_ANX01_REC_462.XML"_s))
        << "b writes into a's folder, and the two prints write different files";

    for (int rodada = 1; rodada <= 3; ++rodada) {
        QProcess* pa = imprimeEm(a, 5);
        QProcess* pb = imprimeEm(b, 6);
        EXPECT_EQ(conclui(pa), QString()) << "rodada " << rodada;
        EXPECT_EQ(conclui(pb), QString()) << "rodada " << rodada;
        const QMap<QString, QByteArray> obtido = arquivosDeDados(a);
        EXPECT_EQ(obtido.keys(), bimestre6.keys());
        for (auto it = obtido.begin(); it != obtido.end(); ++it)
            EXPECT_TRUE(it.value() == bimestre5.value(it.key()) || it.value() == bimestre6.value(it.key()))
                << it.key().toStdString() << ", rodada " << rodada;
        EXPECT_EQ(temporarios(a), QStringList()) << "rodada " << rodada;
    }
}

// Another workstation's open transaction holds the entity row that annex
// III's print updates: the print waits no longer than the connections' lock
// time (lowered here, so as not to wait the program's 30 s), then ends with
// the Portuguese message; the program goes on and every data file is as it
// was. Once the other transaction ends, the same print is complete.
TEST(ServidorFirebird, RegistroPresoPorOutraEstacaoEncerraAImpressaoComMensagem) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString pasta = amb.estacao(u"estacao"_s);
    Estacao e(pasta);
    EXPECT_EQ(e.modulo.Conexao.parametros().esperaBloqueio, db::kEsperaMaximaBloqueio);
    e.modulo.Conexao.parametros().esperaBloqueio = 2;
    e.modulo.Conexao.abre();
    TForm03 anexo3;
    ASSERT_TRUE(teste::imprimeBimestre(anexo3, 6)) << e.caixas().toStdString();
    const QMap<QString, QByteArray> antes = arquivosDeDados(pasta);
    ASSERT_FALSE(antes.isEmpty());

    auto outra = amb.outraConexao();
    db::Transacao t;
    t.inicia(*outra);
    db::executaSql(*outra, u"UPDATE CADCLI SET RREO_RCL_FUNDEB = 'S'"_s);
    e.respostas.limpa();
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(teste::imprimeBimestre(anexo3, 5));
    EXPECT_LT(relogio.elapsed(), 120000) << "the print gave up waiting";
    ASSERT_EQ(e.respostas.caixas().size(), 1) << e.caixas().toStdString();
    EXPECT_EQ(e.respostas.caixas()[0].texto, textos::kDadosEmUso);
    EXPECT_FALSE(TerminacaoSolicitada());
    EXPECT_TRUE(arquivosDeDados(pasta) == antes);
    EXPECT_EQ(temporarios(pasta), QStringList());

    t.rollback();
    e.respostas.limpa();
    EXPECT_TRUE(teste::imprimeBimestre(anexo3, 5)) << e.caixas().toStdString();
    EXPECT_FALSE(arquivosDeDados(pasta) == antes) << "the bimester-5 print wrote its files";
}

// The administrator shuts the database down for maintenance (gfix -shut)
// while a workstation is connected: choosing the period and printing each
// end with one Portuguese message, no file is written, the program goes on;
// with the database back online the next print is complete.
TEST(ServidorFirebird, BancoFechadoParaManutencaoDaMensagemPortuguesa) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString pasta = amb.estacao(u"estacao"_s);
    Estacao e(pasta);
    e.modulo.Conexao.abre();
    TForm01 anexo1;
    ASSERT_TRUE(teste::imprimeBimestre(anexo1, 5)) << e.caixas().toStdString();
    const QMap<QString, QByteArray> antes = arquivosDeDados(pasta);

    ASSERT_EQ(amb.servidor.gfix(amb.central.banco, {u"-shut"_s, u"full"_s, u"-force"_s, u"0"_s}), QString());
    e.respostas.limpa();
    // Two actions of the user, each told once: choosing the period (which
    // reads the database) and printing.
    EXPECT_FALSE(imprimeComoOPrograma(anexo1, 6));
    ASSERT_EQ(e.respostas.caixas().size(), 2) << e.caixas().toStdString();
    for (const auto& caixa : e.respostas.caixas())
        EXPECT_TRUE(caixa.texto.startsWith(textos::kBancoEmManutencao)) << caixa.texto.toStdString();
    EXPECT_FALSE(TerminacaoSolicitada());
    EXPECT_TRUE(arquivosDeDados(pasta) == antes);

    ASSERT_EQ(amb.servidor.gfix(amb.central.banco, {u"-online"_s, u"normal"_s}), QString());
    e.respostas.limpa();
    EXPECT_TRUE(imprimeComoOPrograma(anexo1, 6)) << e.caixas().toStdString();
}

// The server stops in the middle of annex I's print, after its revenue
// table is built and while its expense table is: the print ends with the
// lost-connection message, and every data file an earlier print wrote is as
// it was (not the new revenue file beside the old expense file), with no
// temporary file left.
TEST(ServidorFirebird, ImpressaoInterrompidaPeloServidorParadoDeixaOsArquivosComoEstavam) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString pasta = amb.estacao(u"estacao"_s);
    Estacao e(pasta);
    e.modulo.Conexao.abre();
    TForm01 anexo1;
    ASSERT_TRUE(teste::imprimeBimestre(anexo1, 5)) << e.caixas().toStdString();
    const QMap<QString, QByteArray> antes = arquivosDeDados(pasta);
    ASSERT_TRUE(antes.contains(u"RREO_ANX01_DES_462.XML"_s));

    bool parou = false;
    QObject::connect(anexo1.findChild<QProgressBar*>(u"progressoDES"_s), &QProgressBar::valueChanged, [&](int v) {
        if (v > 0 && !parou) {
            parou = true;
            amb.servidor.para();
        }
    });
    e.respostas.limpa();
    EXPECT_FALSE(teste::imprimeBimestre(anexo1, 6));
    ASSERT_TRUE(parou);
    ASSERT_EQ(e.respostas.caixas().size(), 1) << e.caixas().toStdString();
    EXPECT_TRUE(e.respostas.caixas()[0].texto.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s))
        << e.respostas.caixas()[0].texto.toStdString();
    const QMap<QString, QByteArray> depois = arquivosDeDados(pasta);
    EXPECT_EQ(depois.keys(), antes.keys());
    for (auto it = antes.begin(); it != antes.end(); ++it)
        EXPECT_TRUE(depois.value(it.key()) == it.value()) << it.key().toStdString();
    EXPECT_EQ(temporarios(pasta), QStringList());
}

// The server goes away while the program works: the lost-connection
// message, once, and once the server is back the next statement works on
// the connection the data module opens again. Then the same in the middle of
// an annex print: the print ends with the message and the next print, with
// the server back, is complete.
TEST(ServidorFirebird, ServidorParadoDaAMensagemDeConexaoPerdidaEAVoltaReconecta) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    amb.semPublicacao();
    const QString estacao = amb.estacao(u"estacao"_s);
    qputenv("LC101_EXE_DIR", estacao.toLocal8Bit());
    {
        ui::ScriptedResponder r;
        Tdm modulo;
        modulo.Conexao.abre();
        EXPECT_EQ(modulo.Conexao.banco(), amb.servidor.endereco(amb.central.dados + u"ARQ2012/GORV2012.FDB"_s));
        EXPECT_EQ(db::valorUnico(modulo.Conexao, u"SELECT MEXER FROM CADCLI"_s).toString().trimmed(), u"2012"_s);

        // A statement of the program, through the application-wide handler.
        amb.servidor.para();
        try {
            db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s);
            ADD_FAILURE() << "a consulta funcionou com o servidor parado";
        } catch (...) {
            modulo.AppException(nullptr, std::current_exception());
        }
        ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s))
            << r.caixas()[0].texto.toStdString();
        EXPECT_FALSE(TerminacaoSolicitada());
        ASSERT_TRUE(amb.servidor.inicia()) << amb.servidor.motivo().toStdString();
        EXPECT_GT(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s).toInt(), 0);

        // An annex print: the server stops once the print has started.
        r.limpa();
        teste::SessaoAnexos sessao;
        TForm01 anexo1;
        QTimer::singleShot(0, [&] { amb.servidor.para(); });
        EXPECT_FALSE(teste::imprimeBimestre6(anexo1));
        ASSERT_FALSE(r.caixas().isEmpty());
        EXPECT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s))
            << r.caixas()[0].texto.toStdString();
        EXPECT_FALSE(TerminacaoSolicitada());

        ASSERT_TRUE(amb.servidor.inicia()) << amb.servidor.motivo().toStdString();
        r.limpa();
        EXPECT_TRUE(teste::imprimeBimestre6(anexo1)) << r.textos().join(u" | "_s).toStdString();
    }
    qunsetenv("LC101_EXE_DIR");
}

// Another connection locked the database for maintenance: the program's write
// shows who locked it and why, through the server (the lock is read on a
// connection of its own to the same server), and the connection test of the
// start-up still finds the database.
TEST(ServidorFirebird, BancoBloqueadoPorOutraConexaoMostraQuemBloqueou) {
    Ambiente amb;
    if (!amb.servidor.pronto()) GTEST_SKIP() << amb.servidor.motivo().toStdString();
    ASSERT_TRUE(amb.pronto());
    const QString estacao = amb.estacao(u"estacao"_s);
    auto outra = amb.outraConexao();
    db::executaSql(*outra, u"CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"_s);
    {
        db::Consulta q(*outra);
        q.setSql(
            u"CREATE TRIGGER TABEMPRESA_BLOQ FOR TABEMPRESA BEFORE UPDATE AS "
            "BEGIN IF ((SELECT BLOQBANCO FROM CADCLI) = 'S') THEN EXCEPTION E_BLOQUEIO; END"_s);
        q.executa();
    }
    db::executaSql(*outra, u"UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'JOSÉ', BLOQMSG = 'Fechamento do mês'"_s);

    qputenv("LC101_EXE_DIR", estacao.toLocal8Bit());
    {
        ui::ScriptedResponder r;
        Tdm modulo;
        EXPECT_TRUE(modulo.TestaConexao(u"GORV2012.FDB"_s, u"D"_s)) << "não é 'não encontrada'";
        modulo.Conexao.abre();
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        QString mensagem;
        try {
            db::executaSql(modulo.Conexao, u"UPDATE TABEMPRESA SET NOME = 'X'"_s);
        } catch (const db::ErroBanco& e) {
            mensagem = e.mensagem();
        }
        ASSERT_FALSE(mensagem.isEmpty());
        TrataErroBanco(mensagem);
        ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(r.caixas()[0].texto,
                  textos::kBancoBloqueado + u"JOSÉ\rMensagem do usuário: Fechamento do mês\r\rErro:"_s + mensagem);
    }
    qunsetenv("LC101_EXE_DIR");
}
