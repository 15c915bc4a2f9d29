#include "core/dados/BaseDados.h"

#include <QDateTime>
#include <QFileInfo>

#include <optional>

#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/PublicacaoWeb.h"
#include "core/dados/TextosErro.h"
#include "platform/db/BancoEmUso.h"
#include "platform/db/PastaDeTravas.h"
#include "platform/text/ErroConversao.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

Tdm* dm = nullptr;
db::Transacao Transacao;

namespace {

const QString kSqlCliente =
    u"SELECT  A.*,A.ENDERE||'     -     CNPJ:'||A.CGC AS End_CGC,'Orçamento Programa     -     Exercício de  "
    u"'||A.Mexer "
    "as Ano\nFROM CADCLI A"_s;

QString nomeBanco(const QString& ano) { return u"GORV"_s + ano + u".FDB"_s; }

}  // namespace

Tdm::Tdm(QObject* parent) : QObject(parent) {
    dm = this;
    // DataModuleCreate: this module answers every exception no window handled.
    DefineManipuladorExcecao([this](QObject* sender, std::exception_ptr e) { AppException(sender, e); });
    Conexao.antesDeConectar = [this](db::Conexao&) { ConexaoBeforeConnect(); };
    Conexao.depoisDeConectar = [this](db::Conexao&) { ConexaoAfterConnect(); };
    ConexaoAnt.antesDeConectar = [this](db::Conexao&) { ConexaoAntBeforeConnect(); };
    qrCliente.setSql(kSqlCliente);
}

Tdm::~Tdm() {
    DefineManipuladorExcecao({});
    Transacao.rollback();
    ConexaoAnt.fecha();
    Conexao.fecha();
    if (dm == this) dm = nullptr;
}

namespace {

// Why a database file did not open.
struct FalhaAbertura {
    QString texto;         // Firebird's text, or a non-empty text for any other failure
    bool emUso = false;    // another process holds the file
    bool ausente = false;  // a file on this machine that is not there
    QString travas;        // the engine's lock folder refuses this process: why, and how to mend it
};

// Opens and closes a throw-away connection with `parametros` to the database
// file `Arquivo` in the database folder of `Codigo` ("D" -> "B", "DA" ->
// "BA"). Nothing when it opened; otherwise why not.
std::optional<FalhaAbertura> falhaAoAbrir(db::ParametrosConexao parametros, const QString& Arquivo,
                                          const QString& Codigo) {
    QString codigo = Codigo;
    const qsizetype d = codigo.indexOf(QLatin1Char('D'));
    if (d >= 0) codigo[d] = QLatin1Char('B');
    FalhaAbertura falha;
    try {
        parametros.banco = BuscaCaminho(codigo) + Arquivo;
        db::Conexao teste(parametros);
        teste.abre();
        teste.fecha();
        return std::nullopt;
    } catch (const db::ErroBanco& e) {
        falha.texto = e.mensagem().isEmpty() ? u"?"_s : e.mensagem();
        falha.emUso = db::bancoEmUso(e);
        falha.travas = db::motor::recusaDaPastaDeTravas();
    } catch (...) {
        falha.texto = u"?"_s;
    }
    // A path on this machine can be looked at; a server's ("host:/path")
    // cannot, and is taken as missing when nothing else explains the failure.
    const QString caminho = parametros.banco;
    falha.ausente = !caminho.startsWith(QLatin1Char('/')) || !QFileInfo::exists(caminho);
    return falha;
}

const QString kFinalizado = u"O Sistema será finalizado."_s;
const QString kIncompletos = u"Alguns relatórios ficarão incompletos sem essas informações!"_s;

// The start-up box about the year's database `caminho` that did not open.
QString textoBaseAtual(const FalhaAbertura& falha, const QString& caminho) {
    if (BancoEmManutencao(falha.texto)) return textos::kBancoEmManutencao + falha.texto;
    if (falha.emUso) return db::mensagemBancoEmUso(caminho) + u"\r\r"_s + kFinalizado;
    if (!falha.travas.isEmpty())
        return u"Não foi possível abrir a Base de Dados do sistema \"%1\" !!! "_s.arg(caminho) + kFinalizado +
               u"\r\r"_s + falha.travas + u"\r\rDetalhe técnico: "_s + falha.texto;
    if (falha.ausente) return u"Base de Dados do sistema não encontrada !!! "_s + kFinalizado;
    return u"Não foi possível abrir a Base de Dados do sistema \"%1\" !!! "_s.arg(caminho) +
           textos::motivoAberturaBanco(falha.texto) + kFinalizado + u"\r\rDetalhe técnico: "_s + falha.texto;
}

// The notice about the previous year's database `caminho` that did not open.
QString textoBaseAnterior(const FalhaAbertura& falha, const QString& caminho) {
    if (BancoEmManutencao(falha.texto))
        return u"A Base de Dados do ano Anterior foi fechada para manutenção pelo administrador ! "_s + kIncompletos +
               u"\r\rDetalhe técnico: "_s + falha.texto;
    if (falha.emUso) return db::mensagemBancoEmUso(caminho) + u"\r\r"_s + kIncompletos;
    if (!falha.travas.isEmpty())
        return u"Não foi possível abrir a Base de Dados do ano Anterior \"%1\" ! "_s.arg(caminho) + kIncompletos +
               u"\r\r"_s + falha.travas + u"\r\rDetalhe técnico: "_s + falha.texto;
    if (falha.ausente) return u"Não foi encontrada a Base de Dados do ano Anterior ! "_s + kIncompletos;
    return u"Não foi possível abrir a Base de Dados do ano Anterior \"%1\" ! "_s.arg(caminho) +
           textos::motivoAberturaBanco(falha.texto) + kIncompletos + u"\r\rDetalhe técnico: "_s + falha.texto;
}

}  // namespace

bool Tdm::TestaConexao(const QString& Arquivo, const QString& Codigo) {
    return !falhaAoAbrir(Conexao.parametros(), Arquivo, Codigo);
}

void Tdm::ConexaoBeforeConnect() {
    const QString arquivo = nomeBanco(LeConfiguracaoGorv().Ano);
    // Only the start-up looks for the database: a reconnection (a database
    // is set already) after a lost connection reports the server's own
    // failure, and never calls a server that is down for a moment "não
    // encontrada" and ends the program.
    const bool reconexao = !Conexao.banco().isEmpty();
    if (!reconexao) {
        if (const auto falha = falhaAoAbrir(Conexao.parametros(), arquivo, u"D"_s)) {
            // "não encontrada" only for a file that is not there: one that
            // another program holds, or that its administrator shut down,
            // is there, and the user is told what keeps it closed. Either
            // way the program ends.
            ui::mensagem(u"Erro na Base de Dados"_s, textoBaseAtual(*falha, BuscaCaminho(u"B"_s) + arquivo),
                         ui::Icone::Erro);
            TerminaAplicacao();
            // No database set: the attach that follows fails, and the main
            // window, finding none set, knows the user was told.
            Conexao.setBanco(QString());
            return;
        }
    }
    Conexao.setBanco(BuscaCaminho(u"B"_s) + arquivo);
}

void Tdm::ConexaoAfterConnect() {
    Exercicio = db::valorUnico(Conexao, u"SELECT FIRST 1 MEXER FROM CADCLI"_s).toString();
    NumPortaria = u"249"_s;
    DescPortaria = u"Portaria Nº 249 de 2010"_s;
}

void Tdm::ConexaoAntBeforeConnect() {
    const QString ano = LeConfiguracaoGorv().Ano;
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok) throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(ano));
    const QString arquivo = nomeBanco(QString::number(y - 1));
    if (const auto falha = falhaAoAbrir(Conexao.parametros(), arquivo, u"DA"_s)) {
        BaseAnteriorOK = false;
        // A previous year's database that is there but closed (shut down by
        // its administrator, held by another program): the user is told
        // why, and the reports go on without it as they do when it is
        // missing.
        ui::dialogo(ui::Icone::Informacao, textoBaseAnterior(*falha, BuscaCaminho(u"BA"_s) + arquivo), ui::Botao::Ok);
        throw db::ConexaoAbortada();
    }
    BaseAnteriorOK = true;
    ConexaoAnt.setBanco(BuscaCaminho(u"BA"_s) + arquivo);
}

void Tdm::AppException(QObject* /*Sender*/, std::exception_ptr E) {
    // A connection still unreachable throws: the handler reads why, and the
    // next statement opens it again or reports it again.
    MostraExcecao(E, [this] {
        Conexao.fecha();
        Conexao.abre();
    });
}

void Tdm::SALVA_WEB(const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                    const QString& ARQUIVO) {
    if (!PortalTransparenciaAtivo(Conexao)) return;
    if (!ui::pergunta(u"PUBLICAR WEB ?"_s,
                      u"Deseja publicar ou republicar esse relatório no Portal da Transparência?"_s,
                      ui::Icone::Pergunta, ui::Botao::Nao))
        return;
    if (!qrCliente.aberta() || qrCliente.eof()) qrCliente.abre();
    const QString mexer = qrCliente.eof() ? QString() : qrCliente.valor("MEXER").toString();
    const QString empresa = qrCliente.eof() ? QString() : qrCliente.valor("EMPRESA").toString();
    PublicaPDFWeb(Conexao, mexer, empresa, u"FISCAL"_s, RREO_RGF, SIGLA, TITULO, PERIODO, ARQUIVO);
}

namespace {

QVariant campoCliente(db::Consulta& q, const QString& campo) {
    q.fecha();
    q.abre();
    const QVariant v = q.eof() ? QVariant() : q.valor(campo);
    q.fecha();
    return v;
}

}  // namespace

QString Tdm::EstadoCliente() { return campoCliente(qrCliente, u"EST"_s).toString().trimmed(); }
QString Tdm::AnoCliente() { return campoCliente(qrCliente, u"MEXER"_s).toString().trimmed(); }
QString Tdm::NomeCliente() { return campoCliente(qrCliente, u"CLNT1"_s).toString(); }
