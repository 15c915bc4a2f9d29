#include "core/dados/BaseDados.h"

#include <QDateTime>

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/PublicacaoWeb.h"
#include "core/dados/TextosErro.h"
#include "platform/dataset/ClientDataSet.h"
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

// Opens and closes a throw-away connection with `parametros` to the database
// file `Arquivo` in the database folder of `Codigo` ("D" -> "B", "DA" ->
// "BA"). Empty when it opened; otherwise why not (Firebird's text, or a
// non-empty text for any other failure).
QString falhaAoAbrir(db::ParametrosConexao parametros, const QString& Arquivo, const QString& Codigo) {
    try {
        QString codigo = Codigo;
        const qsizetype d = codigo.indexOf(QLatin1Char('D'));
        if (d >= 0) codigo[d] = QLatin1Char('B');
        parametros.banco = BuscaCaminho(codigo) + Arquivo;
        db::Conexao teste(parametros);
        teste.abre();
        teste.fecha();
        return QString();
    } catch (const db::ErroBanco& e) {
        return e.mensagem().isEmpty() ? u"?"_s : e.mensagem();
    } catch (...) {
        return u"?"_s;
    }
}

}  // namespace

bool Tdm::TestaConexao(const QString& Arquivo, const QString& Codigo) {
    return falhaAoAbrir(Conexao.parametros(), Arquivo, Codigo).isEmpty();
}

void Tdm::ConexaoBeforeConnect() {
    const QString arquivo = nomeBanco(LeConfiguracaoGorv().Ano);
    // Only the start-up looks for the database: a reconnection (a database
    // is set already) after a lost connection reports the server's own
    // failure, and never calls a server that is down for a moment "não
    // encontrada" and ends the program.
    const bool reconexao = !Conexao.banco().isEmpty();
    if (!reconexao) {
        if (const QString falha = falhaAoAbrir(Conexao.parametros(), arquivo, u"D"_s); !falha.isEmpty()) {
            // A database its administrator shut down is there: say so (the
            // print's maintenance message), not that it is missing. Either
            // way the program ends.
            ui::mensagem(u"Erro na Base de Dados"_s,
                         BancoEmManutencao(falha)
                             ? textos::kBancoEmManutencao + falha
                             : u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s,
                         ui::Icone::Erro);
            TerminaAplicacao();
            // No database set: the attach that follows fails and the main
            // window reports it.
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
    if (const QString falha = falhaAoAbrir(Conexao.parametros(), arquivo, u"DA"_s); !falha.isEmpty()) {
        BaseAnteriorOK = false;
        // A previous year's database its administrator shut down is there:
        // the user is told why, and the reports go on without it as they do
        // when it is missing.
        ui::dialogo(ui::Icone::Informacao,
                    BancoEmManutencao(falha)
                        ? u"A Base de Dados do ano Anterior foi fechada para manutenção pelo administrador ! Alguns "
                          "relatórios ficarão incompletos sem essas informações!\r\rDetalhe técnico: "_s +
                              falha
                        : u"Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão "
                          "incompletos sem essas informações!"_s,
                    ui::Botao::Ok);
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

void Tdm::Add_Campo_XML(ClientDataSet& cds, const QString& Campo, FieldType Tipo, const QVariant& Tamanho,
                        const QString& Arquivo) {
    digitacao::AcrescentaCampo(cds, Campo, Tipo, Tamanho, Arquivo);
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
