#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <exception>

#include "core/dados/EstadoExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace rpt {
class Report;
}

// The shared data module: the connections to the current year's database
// (`Conexao`) and to the previous year's (`ConexaoAnt`), the shared scratch
// queries, and the services every window reaches. One instance, `dm`,
// created first at start-up and living for the whole run.
//
// Connections: the main window opens them (`dm->Conexao.abre()`); their
// before/after-connect handlers below find the database files from gorv.ini.
// The previous year's connection stays closed when its file is missing
// (`BaseAnteriorOK` false).
class Tdm : public QObject {
    Q_OBJECT
public:
    // Installs AppException as the program's exception handler and makes
    // itself `dm`.
    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;

    db::Conexao Conexao;
    db::Conexao ConexaoAnt;

    // The client row with the derived End_CGC and Ano (entity header of
    // the reports); its SQL is fixed.
    db::Consulta qrCliente{Conexao};
    // Scratch queries: the caller closes, sets the SQL and opens.
    db::Consulta qrAtualiza{Conexao};
    db::Consulta QrAux{Conexao};
    db::Consulta sqlClasse{Conexao};  // the builders' row queries; may be pointed at ConexaoAnt
    db::Consulta qrClasse{Conexao};   // the builders' single sums; may be pointed at ConexaoAnt
    // A second row chain, walked while sqlClasse is busy (annex XVI's
    // subfunction list); its user sets the connection before each use.
    db::Consulta sqlClasseA{Conexao};
    db::Consulta qrXML1{Conexao};
    db::Consulta qrXML2{Conexao};
    db::Consulta qrXML3{Conexao};
    db::Consulta qrXML4{Conexao};
    db::Consulta qrXML5{Conexao};
    db::Consulta qrXML_Ant{ConexaoAnt};
    db::Consulta qrAtualAnt{ConexaoAnt};
    db::Consulta sqlAUX1{Conexao};

    // Fields of the client row, read afresh (the row is reopened and closed
    // again): the state CADCLI.EST and the exercise year MEXER, trimmed, and
    // the name CLNT1.
    QString EstadoCliente();
    QString AnoCliente();
    QString NomeCliente();

    // Connection handlers (installed on the connections by the constructor).
    void ConexaoBeforeConnect();
    void ConexaoAfterConnect();
    void ConexaoAntBeforeConnect();

    // True when a throw-away connection to the database file `Arquivo` in the
    // database folder of `Codigo` ("D": this year's, "DA": last year's) opens.
    bool TestaConexao(const QString& Arquivo, const QString& Codigo);

    // The program's exception handler: shows the Portuguese message for any
    // exception that no window handled; reopens Conexao after a lost
    // connection.
    void AppException(QObject* Sender, std::exception_ptr E);

    // Header line of the fixed-width text exports; ENTIDADE empty means the
    // database's own entity.
    QString CABECALHO_PUBLICA_RREO(const QString& ENTIDADE, const QDate& DATA_FINAL);
    QString CABECALHO_PUBLICA_RGF(const QString& ENTIDADE, const QDate& DATA_FINAL);

    // Offers to publish the PDF `ARQUIVO` on the transparency portal and
    // stores it when the user agrees and the portal is on.
    void SALVA_WEB(const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                   const QString& ARQUIVO);

    // Prints or previews a report (the print service of core/comum/ServicosImpressao.h).
    void RelPrint(rpt::Report& Relatorio);

private:
    QString cabecalho(const QString& entidade, const QDate& dataFinal, const QString& codigoRelatorio);
};

// The data module of the run.
extern Tdm* dm;

// The explicit transaction of dm->Conexao shared by the windows that write:
// begin it when `dm->Conexao.emTransacao()` is false; commit or rollback
// ends it.
extern db::Transacao Transacao;
