#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSemAnterior =
    u"Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão incompletos sem essas "
    "informações!"_s;

class BaseDadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        LimpaTerminacao();
        BaseAnteriorOK = false;
        Exercicio.clear();
    }
    void TearDown() override { LimpaTerminacao(); }
};

TEST_F(BaseDadosTest, AmbasAsBasesConectamSemMensagem) {
    teste::AmbienteBaseDados amb;
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_EQ(dm, &modulo);
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    EXPECT_TRUE(modulo.Conexao.conectada());
    EXPECT_TRUE(modulo.ConexaoAnt.conectada());
    EXPECT_TRUE(BaseAnteriorOK);
    EXPECT_EQ(Exercicio, u"2012"_s);
    EXPECT_EQ(NumPortaria, u"249"_s);
    EXPECT_EQ(DescPortaria, u"Portaria Nº 249 de 2010"_s);
    EXPECT_EQ(modulo.Conexao.banco(), amb.bancoAtual);
    EXPECT_EQ(modulo.ConexaoAnt.banco(), amb.bancoAnterior);
    EXPECT_EQ(db::valorUnico(modulo.ConexaoAnt, "SELECT MEXER FROM CADCLI").toString(), u"2011"_s);
    EXPECT_TRUE(r.caixas().isEmpty());

    modulo.qrCliente.abre();
    EXPECT_EQ(modulo.qrCliente.valor("END_CGC").toString(), u"Rua A, 1     -     CNPJ:00.000.000/0001-00"_s);
    EXPECT_EQ(modulo.qrCliente.valor("ANO").toString(), u"Orçamento Programa     -     Exercício de  2012"_s);
}

TEST_F(BaseDadosTest, BaseAnteriorAusenteAvisaUmaVezESegue) {
    teste::AmbienteBaseDados amb(true, false);
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_THROW(modulo.ConexaoAnt.abre(), db::ConexaoAbortada);
    EXPECT_FALSE(BaseAnteriorOK);
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, kSemAnterior);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(r.caixas()[0].botoes, ui::Botoes(ui::Botao::Ok));
    // The module goes on with the current year.
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
}

TEST_F(BaseDadosTest, BaseAtualAusenteAvisaEPedeTermino) {
    teste::AmbienteBaseDados amb(false, true);
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_THROW(modulo.Conexao.abre(), db::ErroBanco) << "the attach that follows fails for the main window";
    EXPECT_FALSE(modulo.Conexao.conectada());
    EXPECT_TRUE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo, u"Erro na Base de Dados"_s);
    EXPECT_EQ(r.caixas()[0].texto, u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Erro);
}

// The year's database is there but its administrator shut it down for
// maintenance (gfix -shut full -force 0) before the program started: the
// box says so, with Firebird's text for support, instead of calling the
// database missing; the program ends as it does without the database.
// Back online, the next start connects without a message.
TEST_F(BaseDadosTest, BaseAtualEmManutencaoAvisaQueEstaFechadaEPedeTermino) {
    teste::AmbienteBaseDados amb(true, false);
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, true), QString());
    {
        ui::ScriptedResponder r;
        Tdm modulo;
        EXPECT_THROW(modulo.Conexao.abre(), db::ErroBanco) << "the attach that follows fails for the main window";
        EXPECT_FALSE(modulo.Conexao.conectada());
        EXPECT_TRUE(TerminacaoSolicitada());
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].titulo, u"Erro na Base de Dados"_s);
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(textos::kBancoEmManutencao)) << r.caixas()[0].texto.toStdString();
        EXPECT_TRUE(r.caixas()[0].texto.contains(u"shutdown"_s)) << "Firebird's own text follows";
        EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Erro);
    }

    LimpaTerminacao();
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, false), QString());
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_TRUE(modulo.Conexao.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Last year's database shut down for maintenance: the user is told it is
// closed (with Firebird's text), not that it is missing, and the program
// goes on with the current year as it does without it.
TEST_F(BaseDadosTest, BaseAnteriorEmManutencaoAvisaQueEstaFechadaESegue) {
    teste::AmbienteBaseDados amb;
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAnterior, true), QString());
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_THROW(modulo.ConexaoAnt.abre(), db::ConexaoAbortada);
    EXPECT_FALSE(BaseAnteriorOK);
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.startsWith(
        u"A Base de Dados do ano Anterior foi fechada para manutenção pelo administrador !"_s))
        << r.caixas()[0].texto.toStdString();
    EXPECT_TRUE(r.caixas()[0].texto.contains(u"shutdown"_s)) << "Firebird's own text follows";
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAnterior, false), QString());
}

TEST_F(BaseDadosTest, AnoNaoNumericoFazAConexaoAnteriorFalhar) {
    teste::AmbienteBaseDados amb(true, false, u"2012"_s);
    QFile ini(amb.pastaExe + "/Gorv.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[GORV]\r\nAno=20x2\r\n");
    ini.close();
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_ANY_THROW(modulo.ConexaoAnt.abre());
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
}

TEST_F(BaseDadosTest, TestaConexaoSoAceitaArquivoQueAbre) {
    teste::AmbienteBaseDados amb(true, false);
    Tdm modulo;
    EXPECT_TRUE(modulo.TestaConexao("GORV2012.FDB", "D"));
    EXPECT_FALSE(modulo.TestaConexao("GORV2011.FDB", "DA"));
    EXPECT_FALSE(modulo.TestaConexao("GORV1999.FDB", "D"));
    // A file that is not a database.
    QFile lixo(QFileInfo(amb.bancoAtual).path() + "/LIXO.FDB");
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(8192, 'x'));
    lixo.close();
    EXPECT_FALSE(modulo.TestaConexao("LIXO.FDB", "D"));
}

}  // namespace
