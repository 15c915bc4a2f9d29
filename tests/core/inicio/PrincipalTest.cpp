// The main window against real database files: start-up (hand-off,
// connections, caption), the chamber detection of the first show, the menus
// by the client's state, the chamber panel with "parSTN.ini", the entity
// picker, the MDI children and "Sair", and the exception routing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include <sys/mount.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/inicio/LC101.h"
#include "core/janelas/PesquisaEmpresa.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/inicio/uJVRModulo.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/ChaveIni.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

// The third entry is the developer word, with which the module is released without a main module.
// As the default of abre it spares most tests from starting a peer process.
const QStringList kDesenvolvedor{u"/opt/gorv/lc101"_s, u"GORV"_s, u"qkirxn"_s};

const QString kNaoECamara = u"Entidade Selecionada não é Câmara, portanto Não Existe a Necessidade de Selecioná-la!"_s;

// A stand-in for a window of another subsystem: counts how often it was
// made and shown; a dialog ends its modal run by itself.
struct Contagem {
    int criadas = 0;
    int mostradas = 0;
    int calculos = 0;
};

// Stands for a window that is run modally. It must end by itself, since nobody is there to close
// it and the test would hang inside the modal loop.
class DialogoFalso : public QDialog {
public:
    DialogoFalso(QWidget* dono, Contagem* c) : QDialog(dono), c_(c) { ++c_->criadas; }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++c_->mostradas;
        // Queued and not called directly: the dialog is still being shown here, and the timer
        // fires once the modal loop runs. With `this` as context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    Contagem* c_;
};

// Stands for a list opened as an MDI child. Unlike DialogoFalso it stays open until something
// closes it, which the tests on closing and reopening depend on.
class ListaFalsa : public QWidget {
public:
    ListaFalsa(QWidget* dono, Contagem* c) : QWidget(dono), c_(c) { ++c_->criadas; }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        ++c_->mostradas;
    }

private:
    Contagem* c_;
};

// Registers stand-ins for the test's duration.
class Registros {
public:
    // The registry belongs to the process and outlives the test, so the names entered here are
    // taken out again. Otherwise a later test would call a factory whose captured counters no
    // longer exist.
    ~Registros() {
        for (const QString& n : nomes_) janelas::removeRegistro(n);
    }
    // The factory keeps the pointer, not a copy, so the counts can be read in the test while the
    // window uses them. The Contagem has to live as long as the registration.
    void dialogo(const QString& nome, Contagem* c) {
        janelas::registra(nome, [c](QWidget* d) { return new DialogoFalso(d, c); });
        nomes_ << nome;
    }
    void lista(const QString& nome, Contagem* c) {
        janelas::registra(nome, [c](QWidget* d) { return new ListaFalsa(d, c); });
        nomes_ << nome;
    }
    // The real entity picker, driven like a user: once its modal run has
    // started, the row of `empresa` is chosen and "&Ok" pressed; with no
    // code, "&Cancela".
    void seletor(QVariant empresa) {
        janelas::registra(u"FrmPesquisaEmpresa"_s, [empresa](QWidget* d) -> QWidget* {
            auto* f = new TFrmPesquisaEmpresa(d);
            // The timer is started before the caller runs the picker modally, so it fires inside
            // that modal loop. `f` is its context, so nothing happens if the picker is freed
            // earlier.
            QTimer::singleShot(0, f, [f, empresa] {
                // An invalid QVariant means the user gives up. It is a state of its own and needs
                // no reserved company number.
                if (!empresa.isValid()) {
                    f->BtnCancela->click();
                    return;
                }
                EXPECT_TRUE(f->cdsEntidade.Locate(u"EMPRESA"_s, empresa));
                f->BtnOk->click();
            });
            return f;
        });
        nomes_ << u"FrmPesquisaEmpresa"_s;
    }
    void registra(const QString& nome, janelas::Fabrica f) {
        janelas::registra(nome, std::move(f));
        nomes_ << nome;
    }

private:
    QStringList nomes_;
};

// These are globals of the program, not members of the window, so they keep their values when a
// window is destroyed. Tests with several cases call this between windows, and the fixture before
// and after each test.
void limpaEstado() {
    LimpaTerminacao();
    LegislativoRGF = false;
    EntidadeLegislativa = false;
    EntidadeCamara.clear();
    NomeEntidadeCamara.clear();
    UsaAudesp.clear();
    AnoExercicio.clear();
}

// One installation (gorv.ini, both years' databases) with the rows of the
// case, the data module and the main window.
class Principal : public ::testing::Test {
protected:
    void SetUp() override { limpaEstado(); }
    // The window and data module go before the installation, whose database files they have open.
    // The globals are reset last, after the destructors have run.
    void TearDown() override {
        fecha();
        amb.reset();
        limpaEstado();
    }

    // The installation; `sql` changes this year's database before the
    // module connects to it (in this process: a test of many cases starts
    // no other program for them).
    void prepara(const QString& sql = QString(), bool comAtual = true) {
        // The new installation is built before the assignment destroys the old one, whose end
        // unsets the installation's variable. Loops therefore call amb.reset() before preparing
        // again; otherwise the variable would be gone for the new one.
        amb = std::make_unique<teste::AmbienteBaseDados>(comAtual, true);
        if (!sql.isEmpty()) {
            // executa returns the error text, and an empty text means the script ran.
            const QString erro = teste::AmbienteBaseDados::executa(amb->bancoAtual, sql);
            ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
    }

    // Creates (FormCreate) and shows (FormShow) the main window.
    TFrmPrincipalKW63& abre(const QStringList& argumentos = kDesenvolvedor, bool mostra = true) {
        // The data module has to exist before the window, whose constructor already does the
        // hand-off and connects. With `mostra` false the steps of the first show, such as the
        // chamber detection, do not run. The reference returned is valid until fecha or the next
        // abre.
        modulo = std::make_unique<Tdm>();
        janela = std::make_unique<TFrmPrincipalKW63>(argumentos);
        if (mostra) janela->show();
        return *janela;
    }

    // The reverse order of abre: the window works on the data module and so must go first. The
    // installation stays, so another abre is a second run on the same files.
    void fecha() {
        janela.reset();
        modulo.reset();
    }

    QString parSTN() const { return amb->raiz.filePath(u"GORV_8/ARQ2012/parSTN.ini"_s); }

    // Starts the module on the installation, whose database does not open:
    // checks the one box it shows (`motivo` in its Portuguese part).
    void confereUmaCaixa(const char* motivo);

    // Declared in order of dependence: C++ destroys members in reverse, so the window goes before
    // the module and the module before the files.
    std::unique_ptr<teste::AmbienteBaseDados> amb;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TFrmPrincipalKW63> janela;
};

}  // namespace

// --- start-up ------------------------------------------------------------------

TEST_F(Principal, HandoffAceitoRecusadoEAusente) {
    // The start-up is tried against a peer that accepts, one that refuses in two ways, and no
    // peer. A refusal shows one box and asks for the program's end, yet the window's creation
    // carries on, so connection and year panel are checked in all cases.
    TfrmJVRModulo::EsperaRespostaMs = 3000;
    struct Caso {
        const char* nome;
        bool comPrincipal;
        QStringList opcoes;
        const char* mensagem;  // nullptr: the module starts without a box
    };
    const Caso casos[] = {
        {"aceito pelo modulo principal", true, {}, nullptr},
        {"recusado: sem permissao", true, {u"--sem-permissao"_s}, "Usuário não tem permissão para abrir o Módulo!!!"},
        {"recusado: ninguem logado",
         true,
         {u"--sem-usuario"_s},
         "Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!"},
        {"modulo principal ausente",
         false,
         {},
         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"},
    };
    prepara();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The request to end is a process-wide flag. A refused case leaves it set and the next one
        // would read it as its own.
        LimpaTerminacao();
        // Sets the channel variable, so it has to come before the window, which reads it during
        // the hand-off.
        const teste::CenarioModuloPrincipal principal(c.comPrincipal, c.opcoes);
        ASSERT_TRUE(principal.pronto());
        ui::ScriptedResponder r;
        // Started without the developer word, so the peer's answer really decides, and not shown,
        // as the hand-off is over once the window is created.
        TFrmPrincipalKW63& j = abre({u"/opt/gorv/lc101"_s, u"GORV"_s}, false);
        if (c.mensagem) {
            EXPECT_EQ(r.textos(), QList<QString>{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(TerminacaoSolicitada());
        } else {
            EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
            EXPECT_FALSE(TerminacaoSolicitada());
        }
        // The remaining steps of the creation still ran: connected, year shown.
        EXPECT_TRUE(dm->Conexao.conectada());
        EXPECT_EQ(j.Paineis[0]->text(), u"2012"_s);
        fecha();
    }
}

// This year's database that does not open at start-up: one failure, one
// box, which says why in Portuguese and names the file there (not only in
// the engine's text that follows); the program ends, and last year's
// database is not tried.
void Principal::confereUmaCaixa(const char* motivo) {
    // In place before abre, because the box already appears while the window is being created.
    ui::ScriptedResponder r;
    abre(kDesenvolvedor, false);
    EXPECT_TRUE(TerminacaoSolicitada());
    EXPECT_FALSE(dm->Conexao.conectada());
    EXPECT_FALSE(dm->ConexaoAnt.conectada()) << "last year's is not tried";
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
    const ui::Caixa& caixa = r.caixas()[0];
    EXPECT_EQ(caixa.icone, ui::Icone::Erro);
    // Takes the part before the technical detail. If that heading is absent, indexOf gives -1 and
    // left(-1) returns the whole text, so the checks then run over the full message.
    const QString portugues = caixa.texto.left(caixa.texto.indexOf(u"Detalhe técnico"_s));
    EXPECT_TRUE(portugues.contains(QString::fromUtf8(motivo))) << caixa.texto.toStdString();
    // With the database removed the path is not demanded of the message; the cut and read-only
    // cases have the file and must name it.
    if (QFileInfo::exists(amb->bancoAtual))
        EXPECT_TRUE(portugues.contains(amb->bancoAtual)) << caixa.texto.toStdString();
    fecha();
}

TEST_F(Principal, BaseDoAnoAusenteOuCortadaUmaCaixaQueNomeiaOArquivo) {
    // Never cuts below 3 x 8192 + 100 = 24676 bytes. A fraction of 0 gives exactly that size, and
    // 0.5 gives half the file when that is larger. The odd 100 bytes end the file inside a block
    // instead of on a multiple of 8192.
    const auto corta = [](const QString& banco, double fracao) {
        QFile f(banco);
        return f.resize(std::max<qint64>(3 * 8192 + 100, static_cast<qint64>(f.size() * fracao)));
    };
    const struct {
        const char* nome;
        std::function<bool(const QString&)> estraga;
        const char* motivo;  // what the box says before the engine's text
    } casos[] = {
        {"ausente", [](const QString& banco) { return QFile::remove(banco); },
         "Base de Dados do sistema não encontrada"},
        // Cut short at its first pages, or halfway.
        {"cortado no início", [&](const QString& banco) { return corta(banco, 0); }, "danificado"},
        {"cortado ao meio", [&](const QString& banco) { return corta(banco, 0.5); }, "danificado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaTerminacao();
        amb.reset();  // its end unsets the installation's variable
        prepara();
        // The file is spoiled after the installation is complete and before abre, so the damage is
        // met by the connection at start-up.
        ASSERT_TRUE(c.estraga(amb->bancoAtual));
        confereUmaCaixa(c.motivo);
    }
}

// The installation's data folder on a disk mounted read-only.
TEST_F(Principal, InstalacaoSomenteLeituraUmaCaixaQueNomeiaOArquivo) {
    prepara();
    const QByteArray pasta = QFile::encodeName(QFileInfo(amb->bancoAtual).absolutePath());
    // Binding the folder onto itself turns it into a mount point of its own. The next call can
    // then make this folder read-only without touching the rest of the disk.
    if (::mount(pasta.constData(), pasta.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "this process cannot mount a folder read-only (needs root)";
    // Undoes the mount when the scope ends, also when the assertion below leaves the test early.
    // Otherwise the fixture could not remove the installation's folder. It is declared after
    // `pasta`, so the path it refers to is still there.
    struct Desmonta {
        const QByteArray& pasta;
        ~Desmonta() { ::umount2(pasta.constData(), MNT_DETACH); }
    } desmonta{pasta};
    // Done as a second step because Linux does not apply the read-only flag in the call that
    // creates a bind mount; a remount is needed.
    ASSERT_EQ(::mount(nullptr, pasta.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    confereUmaCaixa("o arquivo ou a sua pasta está somente para leitura");
}

TEST_F(Principal, TituloComDataDoExecutavelEVersao) {
    prepara();
    TFrmPrincipalKW63& j = abre(kDesenvolvedor, false);
    // The expected title is built from the running executable's own date and version, so the test
    // holds for any build.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    EXPECT_EQ(j.windowTitle(), u"GORV 8.0 - MODULO LC101-STN - Atualizado dia "_s +
                                   TextoDataHoraArquivo(exe.lastModified()) + u" - Versão : "_s + VersaoModulo());
    EXPECT_EQ(j.Paineis[1]->text(), u"Versão: "_s + VersaoModulo());
}

// Midnight counts as a date without a time and prints the date alone. One second later the time is
// printed in full, as in "31/12/2012 00:00:01".
TEST(PrincipalTexto, DataDoTituloSemHoraAMeiaNoite) {
    EXPECT_EQ(TextoDataHoraArquivo(QDateTime(QDate(2012, 3, 5), QTime(0, 0))), u"05/03/2012"_s);
    EXPECT_EQ(TextoDataHoraArquivo(QDateTime(QDate(2012, 3, 5), QTime(14, 7, 9))), u"05/03/2012 14:07:09"_s);
    EXPECT_EQ(TextoDataHoraArquivo(QDateTime(QDate(2012, 12, 31), QTime(0, 0, 1))), u"31/12/2012 00:00:01"_s);
}

// --- chamber detection -------------------------------------------------------------

TEST_F(Principal, CamaraPeloTipoEPeloNome) {
    // `rcl` and `painel` are what the user sees, the RCL menu and the chamber panel. The two flags
    // between them are the globals that the first show sets.
    struct Caso {
        const char* nome;
        const char* sql;
        bool rcl;
        bool legislativa;
        bool legislativoRGF;
        bool painel;
        const char* cliente;
    };
    // The type decides when there is one: type 2 makes a chamber, and the second-last but one case
    // keeps another type although the name says CAMARA. Without a row or with a null type the
    // client's name decides, in any letter case. A chamber found by name sets LegislativoRGF but
    // not EntidadeLegislativa. The panel is offered only to an entity that is no chamber itself
    // and has one in the same database.
    const Caso casos[] = {
        {"tipo 2 na TABEMPRESA", "UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1;", true, true, true, false,
         "PREFEITURA MUNICIPAL"},
        {"sem linha na TABEMPRESA e nome de câmara",
         "DELETE FROM TABEMPRESA; UPDATE CADCLI SET CLNT1 = 'CAMARA MUNICIPAL DE SAO JOSE';", true, false, true, false,
         "CAMARA MUNICIPAL DE SAO JOSE"},
        {"tipo nulo e nome em minúsculas",
         "UPDATE TABEMPRESA SET TIPO = NULL; UPDATE CADCLI SET CLNT1 = 'camara municipal';", true, false, true, false,
         "camara municipal"},
        {"o tipo vence o nome", "UPDATE CADCLI SET CLNT1 = 'CAMARA MUNICIPAL';", false, false, false, false,
         "CAMARA MUNICIPAL"},
        {"prefeitura sozinha", "", false, false, false, false, "PREFEITURA MUNICIPAL"},
        {"prefeitura com uma câmara na mesma base",
         "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de São José', 2);", false, false,
         false, true, "PREFEITURA MUNICIPAL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The flags set by the previous case would otherwise survive into this one, as the windows
        // share them.
        limpaEstado();
        prepara(QString::fromUtf8(c.sql));
        ui::ScriptedResponder r;
        TFrmPrincipalKW63& j = abre();
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
        EXPECT_EQ(j.RCL1->menuAction()->isVisible(), c.rcl);
        EXPECT_EQ(EntidadeLegislativa, c.legislativa);
        EXPECT_EQ(LegislativoRGF, c.legislativoRGF);
        EXPECT_EQ(j.pnlEmpresa->isVisible(), c.painel);
        EXPECT_EQ(AnoExercicio, u"2012"_s);
        EXPECT_EQ(ResolucaoPI, u"Resolução 905/2009"_s);
        EXPECT_EQ(j.Paineis[2]->text(), QString::fromUtf8(c.cliente));
        fecha();
        amb.reset();
    }
}

// The state is compared letter for letter: "MS" and "RO" show their menu, while "ms" and "Ro" show
// neither. The ledger test below expects the opposite for "sp".
TEST_F(Principal, MenusDeExportacaoPeloEstadoExato) {
    struct Caso {
        const char* est;
        bool ms;
        bool ro;
    };
    const Caso casos[] = {
        {"MS", true, false}, {"ms", false, false}, {"RO", false, true}, {"Ro", false, false}, {"GO", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.est);
        prepara(u"UPDATE CADCLI SET EST = '%1';"_s.arg(QString::fromLatin1(c.est)));
        TFrmPrincipalKW63& j = abre();
        EXPECT_EQ(j.LRFMS1->isVisible(), c.ms);
        EXPECT_EQ(j.LRFSIGAPRO1->isVisible(), c.ro);
        fecha();
        amb.reset();
    }
}

// Two conditions are needed for "S": the state SP, here in any letter case, and at least one row
// in CONDIA_TCE. The last case changes nothing in the client's row and still expects "N", as the
// base installation is in MS.
TEST_F(Principal, RazaoAudespSoParaSPComLancamentos) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* usa;
    };
    // One ledger row goes in ahead of each case's own script, so the third case can delete it
    // again.
    const char* lancamento = "INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, BALCO, DEBIT) VALUES (1, 1, '1111', 10);";
    const Caso casos[] = {
        {"SP com lançamentos", "UPDATE CADCLI SET EST = 'SP';", "S"},
        {"sp em minúsculas", "UPDATE CADCLI SET EST = 'sp';", "S"},
        {"SP sem lançamentos", "UPDATE CADCLI SET EST = 'SP'; DELETE FROM CONDIA_TCE;", "N"},
        {"MS com lançamentos", "", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(QString::fromLatin1(lancamento) + QString::fromUtf8(c.sql));
        abre();
        EXPECT_EQ(UsaAudesp, QString::fromLatin1(c.usa));
        fecha();
        amb.reset();
    }
}

// A missing table must read as no entries: the result is "N" as for an empty one, with no box, and
// the steps after the query still run.
TEST_F(Principal, BaseSemRazaoDoTribunalContaComoVazia) {
    prepara(u"DROP TABLE CONDIA_TCE;"_s);
    ui::ScriptedResponder r;
    TFrmPrincipalKW63& j = abre();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(UsaAudesp, u"N"_s);
    EXPECT_TRUE(j.LRFMS1->isVisible());  // the rest of the first show ran
}

// --- chamber panel and parSTN.ini ---------------------------------------------------

TEST_F(Principal, CaixaNaoExibirGravadaEmParSTNValeNaProximaExecucao) {
    // Three runs on one installation: fecha drops the window and module but keeps the files, so
    // what one run writes to parSTN.ini is what the next one reads.
    prepara(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);"_s);
    TFrmPrincipalKW63& j = abre();
    ASSERT_TRUE(j.pnlEmpresa->isVisible());
    EXPECT_FALSE(j.rzChMess->isChecked());
    j.rzChMess->setChecked(true);
    j.BitCancelar->click();
    EXPECT_FALSE(j.pnlEmpresa->isVisible());
    EXPECT_EQ(ArquivoIni(parSTN()).le(u"STN"_s, u"CAMARA"_s), u"1"_s);
    fecha();

    // Next run: the box comes checked and the panel is not offered.
    TFrmPrincipalKW63& j2 = abre();
    EXPECT_TRUE(j2.rzChMess->isChecked());
    EXPECT_FALSE(j2.pnlEmpresa->isVisible());
    // Unchecked and cancelled: an empty value, offered again next time.
    j2.rzChMess->setChecked(false);
    j2.BitCancelar->click();
    ArquivoIni ini(parSTN());
    // Unchecking leaves the key in place with an empty value, and the third run below treats that
    // as not hidden.
    EXPECT_TRUE(teste::chaveExiste(ini, u"STN"_s, u"CAMARA"_s));
    EXPECT_EQ(ini.le(u"STN"_s, u"CAMARA"_s), QString());
    fecha();
    TFrmPrincipalKW63& j3 = abre();
    EXPECT_TRUE(j3.pnlEmpresa->isVisible());
}

// The file is written by hand between prepara, which creates its folder, and abre, which reads it.
// It is closed before that so the text has reached the disk.
TEST_F(Principal, ParSTNPreexistenteEscondeOPainel) {
    prepara(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);"_s);
    QFile f(parSTN());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[STN]\r\nCAMARA=1\r\n");
    f.close();
    TFrmPrincipalKW63& j = abre();
    EXPECT_TRUE(j.rzChMess->isChecked());
    EXPECT_FALSE(j.pnlEmpresa->isVisible());
}

// Opening a list from the panel takes the same closing step as the cancel button: the panel goes
// away and the check box is stored, and then the list is made.
TEST_F(Principal, ListaRREOFechaOPainelEGravaACaixa) {
    prepara(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);"_s);
    Contagem lista;
    Registros reg;
    reg.lista(u"FrmImprime"_s, &lista);
    TFrmPrincipalKW63& j = abre();
    ASSERT_TRUE(j.pnlEmpresa->isVisible());
    j.rzChMess->setChecked(true);
    j.BTN1->click();
    EXPECT_FALSE(j.pnlEmpresa->isVisible());
    EXPECT_EQ(ArquivoIni(parSTN()).le(u"STN"_s, u"CAMARA"_s), u"1"_s);
    EXPECT_EQ(lista.criadas, 1);
}

// --- entity picker --------------------------------------------------------------------

TEST_F(Principal, SeletorDeEntidade) {
    // The picker's choice is given as a company number; 2 is the chamber and 3 an entity of
    // another type, both inserted below.
    struct Caso {
        const char* nome;
        QVariant empresa;  // invalid: the picker is cancelled
        bool camara;
    };
    const Caso casos[] = {
        {"câmara escolhida", 2, true},
        {"entidade que não é câmara", 3, false},
        {"seletor cancelado", QVariant(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaEstado();
        // The database's own entity is a chamber, so the RCL menu starts visible.
        prepara(
            u"UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1;"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de São José', 2);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'Fundo de Previdência', 3);"_s);
        // The picker is registered before abre, since a missing registration leaves its buttons
        // disabled when the window opens. Being local to the loop body, the registration also ends
        // with the case.
        Registros reg;
        reg.seletor(c.empresa);
        Contagem lista;
        reg.lista(u"FrmImprimeGF"_s, &lista);
        TFrmPrincipalKW63& j = abre();
        ASSERT_TRUE(j.RCL1->menuAction()->isVisible());
        ASSERT_TRUE(j.bitEntidade->isEnabled());
        j.BTN2->click();  // an open list is closed and freed by the picker
        // A QPointer turns null when the frame is destroyed, so the check after the click tells a
        // freed list from one that was only hidden.
        QPointer<QMdiSubWindow> filho = j.FilhoAtivo();
        ASSERT_TRUE(filho);
        ui::ScriptedResponder r;
        // Runs the whole path in one call: the picker opens modally, its queued timer chooses and
        // presses a button, and the window acts on the result before click returns.
        j.bitEntidade->click();
        EXPECT_TRUE(filho.isNull());
        // The menu started visible, so the two failing cases show that it is hidden again and not
        // just left as it was.
        EXPECT_EQ(j.RCL1->menuAction()->isVisible(), c.camara);
        EXPECT_EQ(EntidadeLegislativa, c.camara);
        if (c.camara) {
            EXPECT_EQ(EntidadeCamara, u"2"_s);
            EXPECT_EQ(NomeEntidadeCamara, u"Câmara Municipal de São José"_s);
            EXPECT_EQ(j.lblEntidade->text(), u"2 - Câmara Municipal de São José"_s);
            EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
        } else {
            // A refused choice and a cancelled picker end the same way: the entity's code, name
            // and label are empty and the same notice appears.
            EXPECT_TRUE(EntidadeCamara.isEmpty());
            EXPECT_TRUE(NomeEntidadeCamara.isEmpty());
            EXPECT_TRUE(j.lblEntidade->text().isEmpty());
            ASSERT_EQ(r.caixas().size(), 1);
            EXPECT_EQ(r.caixas()[0].texto, kNaoECamara);
            EXPECT_EQ(r.caixas()[0].titulo, u"Operação Cancelada"_s);
            EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
            EXPECT_TRUE(r.caixas()[0].modalSistema);
        }
        // The panel's close step ran: the box state is persisted.
        EXPECT_TRUE(teste::chaveExiste(ArquivoIni(parSTN()), u"STN"_s, u"CAMARA"_s));
        fecha();
        amb.reset();
    }
}

TEST_F(Principal, SemSeletorRegistradoOsBotoesDeEntidadeFicamDesabilitados) {
    prepara(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);"_s);
    // Takes out a registration that may have been made elsewhere in the program. It must happen
    // before abre, which sets the state of the buttons.
    janelas::removeRegistro(u"FrmPesquisaEmpresa"_s);
    TFrmPrincipalKW63& j = abre();
    EXPECT_TRUE(j.pnlEmpresa->isVisible());
    EXPECT_FALSE(j.BitEmpresa->isEnabled());
    EXPECT_FALSE(j.bitEntidade->isEnabled());
    EXPECT_TRUE(j.BitCancelar->isEnabled());  // the panel can still be dismissed
    j.BitCancelar->click();
    EXPECT_FALSE(j.pnlEmpresa->isVisible());
}

// --- buttons, menus and MDI children ---------------------------------------------

TEST_F(Principal, BotoesEMenusSoHabilitadosQuandoRegistrados) {
    // Covers both directions: with no forms registered the entries are disabled, and after
    // registering them one refresh call enables them without reopening the window.
    prepara();
    const QStringList formularios{"FrmImprime",  "FrmImprimeGF",      "FrmImprime109P", "FrmDigita",
                                  "FrmParamEdu", "frmParamentros",    "frmparamRCL",    "FrmMs",
                                  "FrmSigapRO",  "FrmPesquisaEmpresa"};
    // Nothing in this test puts these registrations back, so a test that needs one of the forms
    // has to register its own.
    for (const QString& f : formularios) janelas::removeRegistro(f);
    TFrmPrincipalKW63& j = abre();
    // Reads the state anew at each call. The nine entries here must match the length 9 of the
    // lists it is compared with, so a new entry means changing both checks.
    auto habilitados = [&j] {
        return QList<bool>{j.BTN1->isEnabled(),
                           j.BTN2->isEnabled(),
                           j.BTN3->isEnabled(),
                           j.Digitaodeinformaesdoanoanterior1->isEnabled(),
                           j.ParmetrosdoMdulo1->isEnabled(),
                           j.AssinaturasnosRelatrios1->isEnabled(),
                           j.DigitaodaReceitaCorrenteLquida1->isEnabled(),
                           j.LRFMS1->isEnabled(),  // a hidden entry (SIGAP, for MS) always reads disabled
                           j.BitEmpresa->isEnabled()};
    };
    EXPECT_EQ(habilitados(), QList<bool>(9, false));
    // This button hangs on a registered action and not on a form, so it is compared with what the
    // registry holds at the moment.
    EXPECT_EQ(j.BTN_NET->isEnabled(), janelas::acaoRegistrada(u"BTN_NETClick"_s));
    EXPECT_TRUE(j.btnfechar->isEnabled());
    EXPECT_TRUE(j.Sair1->isEnabled());

    Contagem c;
    Registros reg;
    for (const QString& f : formularios) reg.dialogo(f, &c);
    // Registering alone changes nothing on an open window; this call reads the registry again.
    j.AtualizaDisponibilidade();
    EXPECT_EQ(habilitados(), QList<bool>(9, true));
}

TEST_F(Principal, JanelasModaisSaoCriadasMostradasELiberadas) {
    // Makes the entity a chamber, which shows the RCL menu that one of the actions below belongs
    // to.
    prepara(u"UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1;"_s);
    struct Caso {
        const char* nomeForm;
        QAction* TFrmPrincipalKW63::*acao;
        // Whether the factory is given an owner widget. Those without one have no parent to free
        // them, so the check that they are gone after the modal run matters most there.
        bool comDono;
    };
    const Caso casos[] = {
        {"FrmParamEdu", &TFrmPrincipalKW63::ParmetrosdoMdulo1, false},
        {"frmParamentros", &TFrmPrincipalKW63::AssinaturasnosRelatrios1, false},
        {"frmparamRCL", &TFrmPrincipalKW63::DigitaodaReceitaCorrenteLquida1, false},
        {"FrmMs", &TFrmPrincipalKW63::LRFMS1, true},
        {"FrmSigapRO", &TFrmPrincipalKW63::LRFSIGAPRO1, true},
    };
    Registros reg;
    Contagem contagens[5];
    QPointer<QWidget> criadas[5];
    for (int i = 0; i < 5; ++i) {
        // A copy, captured by value below: the factory runs later, when this loop variable is
        // gone. The arrays are captured by reference, as they last until the end of the test.
        const Caso c = casos[i];
        reg.registra(QString::fromLatin1(c.nomeForm), [&, i, c](QWidget* dono) -> QWidget* {
            EXPECT_EQ(dono != nullptr, c.comDono) << c.nomeForm;
            auto* d = new DialogoFalso(dono, &contagens[i]);
            criadas[i] = d;
            return d;
        });
    }
    TFrmPrincipalKW63& j = abre();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].nomeForm);
        (j.*(casos[i].acao))->trigger();
        EXPECT_EQ(contagens[i].criadas, 1);
        EXPECT_EQ(contagens[i].mostradas, 1);
        EXPECT_TRUE(criadas[i].isNull());  // freed after its modal run
    }
}

// Two kinds of closing are told apart. Switching to the other list hides the first one and keeps
// it for reuse, while "Sair" frees the list in front. With no list in front, the next "Sair" ends
// the program, even though the hidden first list still exists.
TEST_F(Principal, SairFechaAListaAbertaDepoisTerminaOPrograma) {
    prepara();
    Contagem rreo, rgf;
    Registros reg;
    reg.lista(u"FrmImprime"_s, &rreo);
    reg.lista(u"FrmImprimeGF"_s, &rgf);
    TFrmPrincipalKW63& j = abre();
    j.BTN1->click();
    QPointer<QMdiSubWindow> primeira = j.FilhoAtivo();
    ASSERT_TRUE(primeira);
    EXPECT_TRUE(primeira->widget()->isVisible());

    // Opening the RGF list closes the RREO list (closed, not freed).
    j.BTN2->click();
    QPointer<QMdiSubWindow> segunda = j.FilhoAtivo();
    ASSERT_TRUE(segunda);
    EXPECT_NE(segunda, primeira);
    // An ASSERT, because the frame is used in the next line and a freed one would be a null
    // pointer.
    ASSERT_FALSE(primeira.isNull());
    EXPECT_FALSE(primeira->isVisible());
    EXPECT_TRUE(segunda->isMaximized());

    // "Sair" closes and frees the list in front; the program keeps running.
    j.btnfechar->click();
    EXPECT_TRUE(segunda.isNull());
    EXPECT_FALSE(TerminacaoSolicitada());
    EXPECT_EQ(j.FilhoAtivo(), nullptr);
    // The second "Sair" (the menu entry this time) ends the program.
    j.Sair1->trigger();
    EXPECT_TRUE(TerminacaoSolicitada());

    // "RREO 249" again shows the list it had closed, not a second one.
    LimpaTerminacao();
    j.BTN1->click();
    // Still one creation after two clicks: the hidden frame was brought back, which the comparison
    // with `primeira` confirms.
    EXPECT_EQ(rreo.criadas, 1);
    EXPECT_EQ(j.FilhoAtivo(), primeira);
}

// A list that deletes itself on closing must not leave an empty frame in the MDI area, nor may the
// window go on using the dead list at the next click.
TEST_F(Principal, ListaQueSeLiberaAoFecharLevaSuaMoldura) {
    prepara();
    Contagem rreo;
    Registros reg;
    reg.registra(u"FrmImprime"_s, [&rreo](QWidget* d) -> QWidget* {
        auto* w = new ListaFalsa(d, &rreo);
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        return w;
    });
    TFrmPrincipalKW63& j = abre();
    j.BTN1->click();
    QPointer<QMdiSubWindow> moldura = j.FilhoAtivo();
    ASSERT_TRUE(moldura);
    QPointer<QWidget> lista = moldura->widget();
    lista->close();
    for (int i = 0; i < 3 && !moldura.isNull(); ++i) {
        // processEvents alone does not deliver deferred deletions, so they are sent explicitly.
        // The loop allows a few rounds because freeing the list can queue the freeing of its
        // frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(lista.isNull());
    EXPECT_TRUE(moldura.isNull());
    EXPECT_TRUE(j.mdiArea->subWindowList().isEmpty());

    // Opened again, it is a new list in a new frame.
    j.BTN1->click();
    // Two creations here, against one in the previous test, where the list was merely hidden.
    EXPECT_EQ(rreo.criadas, 2);
    ASSERT_TRUE(j.FilhoAtivo());
    EXPECT_TRUE(j.FilhoAtivo()->widget()->isVisible());
}

TEST_F(Principal, EscNaJanelaPrincipalTerminaOPrograma) {
    prepara();
    TFrmPrincipalKW63& j = abre();
    // A first key that must do nothing shows that it is Esc, and not just any key, that ends the
    // program.
    QKeyEvent outra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&j, &outra);
    EXPECT_FALSE(TerminacaoSolicitada());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&j, &esc);
    EXPECT_TRUE(TerminacaoSolicitada());
    EXPECT_FALSE(j.isVisible());
}

// --- ordinance-109 tables ("ANEXO 101") ---------------------------------------------------

TEST_F(Principal, Anexo101) {
    // Three gates in order: in SP the ledger's balance for month 14 must exist, then the question
    // must be answered Sim, and only then is the calculation button pressed. Outside SP the first
    // gate does not apply, so that case gets the question without any balance.
    const QString kSemBalancete =
        u"Não foi encontrado o Balancete Audesp do 14º Mês, Esse relátorio Precisa dessa Informação para Ser "
        "Elaborado."_s;
    const QString kPergunta =
        u"O Calculo desse relatório poderá levar alguns minutos. Deseja realmente calcular esse Anexo ? "_s;
    // The chamber row is there for the panel: it starts visible in all cases, so that its closing
    // can be observed.
    const QString sp =
        u"UPDATE CADCLI SET EST = 'SP';"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, BALCO, DEBIT) VALUES (1, 1, '1111', 10);"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);"_s;
    const QString balancete14 =
        u"INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111110000', 'CAIXA');"
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('111110000', 14, 150.25);"_s;
    struct Caso {
        const char* nome;
        QString sql;
        // Tells apart a case that is asked and answered from one that is stopped earlier. Queuing
        // an answer for the latter would leave it unused.
        std::optional<ui::Botao> resposta;  // none: no question expected
        QList<QString> caixas;
        int calculos;
    };
    const Caso casos[] = {
        {"SP sem o balancete do 14º mês", sp, std::nullopt, {kSemBalancete}, 0},
        {"SP com o balancete, Não", sp + balancete14, ui::Botao::Nao, {kPergunta}, 0},
        {"SP com o balancete, Sim", sp + balancete14, ui::Botao::Sim, {kPergunta}, 1},
        {"fora de SP, Sim",
         u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara', 2);"_s,
         ui::Botao::Sim,
         {kPergunta},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaEstado();
        prepara(c.sql);
        Contagem calc;
        QPointer<QWidget> criada;
        Registros reg;
        reg.registra(u"FrmImprime109P"_s, [&](QWidget* dono) -> QWidget* {
            auto* w = new QWidget(dono);
            auto* b = new QPushButton(u"Calcular"_s, w);
            b->setObjectName(u"btncalcula"_s);
            QObject::connect(b, &QPushButton::clicked, [&calc] { ++calc.calculos; });
            criada = w;
            return w;
        });
        TFrmPrincipalKW63& j = abre();
        ASSERT_TRUE(j.pnlEmpresa->isVisible());
        ui::ScriptedResponder r;
        if (c.resposta) r.responde(*c.resposta);
        j.BTN3->click();
        EXPECT_EQ(r.textos(), c.caixas);
        if (c.resposta) {
            EXPECT_EQ(r.caixas()[0].titulo, u"Atenção"_s);
            EXPECT_EQ(r.caixas()[0].botoes, ui::Botoes(ui::Botao::Sim | ui::Botao::Nao));
            // The default button is Não, so a hasty Enter does not start a long calculation.
            EXPECT_EQ(r.caixas()[0].padrao, ui::Botao::Nao);
        } else {
            EXPECT_EQ(r.caixas()[0].titulo, u"Informação"_s);
        }
        EXPECT_EQ(calc.calculos, c.calculos);
        // Null in both situations: the form was never made, or it was made, used and freed.
        EXPECT_TRUE(criada.isNull());
        // Only a confirmed calculation closes the chamber panel.
        EXPECT_EQ(j.pnlEmpresa->isVisible(), c.calculos == 0);
        fecha();
        amb.reset();
    }
}

// --- exceptions ------------------------------------------------------------------------

TEST_F(Principal, ErroDeBancoNumBotaoChegaAoTratadorDoPrograma) {
    // SP ledger present, but the month table is gone: the button's query fails.
    prepara(
        u"UPDATE CADCLI SET EST = 'SP';"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, BALCO, DEBIT) VALUES (1, 1, '1111', 10);"
        "DROP TABLE CONPLA_TCE_MES;"_s);
    Contagem calc;
    Registros reg;
    // If the handler went on after the failed query it would create this form, so its counter
    // shows where the handler stopped.
    reg.dialogo(u"FrmImprime109P"_s, &calc);
    TFrmPrincipalKW63& j = abre();
    ui::ScriptedResponder r;
    j.BTN3->click();  // does not throw: the handler reports it
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(" | ").toStdString();
    // The box must name the missing table, which shows that the database's error reached the user
    // and was not replaced by a general text.
    EXPECT_TRUE(r.caixas()[0].texto.contains(u"CONPLA_TCE_MES"_s)) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(calc.criadas, 0);  // the rest of the handler did not run
    // A failed query is reported but does not end the program, unlike a database that fails to
    // open at start-up.
    EXPECT_FALSE(TerminacaoSolicitada());
}

// A maximized child fills the area and leaves the menu bar to the program's
// menus (no Qt logo, no minimize/restore/close there); it has no border
// icons nor close shortcut: it closes through its own button.
TEST_F(Principal, FilhoMaximizadoNaoPoeControlesNoMenu) {
    prepara();
    Contagem rreo;
    Registros reg;
    reg.lista(u"FrmImprime"_s, &rreo);
    TFrmPrincipalKW63& j = abre();
    j.BTN1->click();
    QMdiSubWindow* sub = j.FilhoAtivo();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(sub->systemMenu(), nullptr);
    // A maximized MDI child normally puts its icon and its buttons into the corners of the menu
    // bar. A corner widget may exist as long as it is not visible.
    for (Qt::Corner canto : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget* w = j.menuBar()->cornerWidget(canto);
        EXPECT_TRUE(!w || !w->isVisible()) << "corner " << int(canto);
    }
    // Equality with the viewport's rectangle means that no border or title bar takes space from
    // the list.
    EXPECT_EQ(sub->geometry(), j.mdiArea->viewport()->rect());
}

// The header's "Sair" on the black strip: its icon shows at rest, and on
// hover its text stands out from the plate behind it.
TEST_F(Principal, SairDoCabecalhoVisivelEmRepousoELegivelSobOMouse) {
    prepara();
    TFrmPrincipalKW63& j = abre();
    QWidget* cabecalho = j.btnfechar->parentWidget();
    // Counts the pixels of an image that meet a condition. The checks below compare the counts
    // with a floor or with a share of the area, so small differences in drawing do not matter.
    const auto contagem = [](const QImage& img, auto&& cond) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += cond(QColor(img.pixel(x, y))) ? 1 : 0;
        return n;
    };
    const QRect area = j.btnfechar->geometry();
    // The picture is taken from the parent, so the strip behind the button is in it. The button's
    // geometry is in the parent's coordinates and can be used as the area directly.
    const QImage repouso = cabecalho->grab(area).toImage();
    // The icon is looked for in the left third alone, so light text further right cannot pass for
    // it.
    const QImage icone = repouso.copy(0, 0, repouso.width() / 3, repouso.height());
    EXPECT_GT(contagem(icone, [](const QColor& c) { return c.red() > 150 || c.lightness() > 150; }), 30)
        << "the icon shows on black";
    EXPECT_GT(contagem(repouso, [](const QColor& c) { return c.lightness() < 40; }), area.width() * area.height() / 3)
        << "the strip stays black behind it";

    // Sets the state that Qt's styles read as hover, without moving a real pointer, which a test
    // run may not have.
    j.btnfechar->setAttribute(Qt::WA_UnderMouse, true);
    j.btnfechar->update();
    const QImage foco = cabecalho->grab(area).toImage();
    const int fundoClaro = contagem(foco, [](const QColor& c) { return c.lightness() > 200; });
    const int escuros = contagem(foco, [](const QColor& c) { return c.lightness() < 80; });
    // High red and green with low blue: a colour such as (255, 200, 0) counts, while white does
    // not because its blue is 255.
    const int amarelos =
        contagem(foco, [](const QColor& c) { return c.red() > 180 && c.green() > 130 && c.blue() < 110; });
    EXPECT_GT(escuros, area.width() * area.height() / 3) << "a dark plate under the mouse";
    EXPECT_LT(fundoClaro, area.width() * area.height() / 4) << "no light plate under light text";
    EXPECT_GT(amarelos, 10) << "the text in the logo's yellow";
    j.btnfechar->setAttribute(Qt::WA_UnderMouse, false);
}
