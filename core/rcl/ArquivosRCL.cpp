/*
 * Gives the revenue-file routines of dadosrcl what they need from the running program, the
 * exercise year and the connection, and runs each one inside digitacao::AvisaEstrutura.
 */
#include "core/rcl/ArquivosRCL.h"

#include <QFileInfo>

#include "core/digitacao/ArquivoDigitacao.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/rcl/DadosRCL.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace {

// The query is closed before opening so that the client row is read again; with no row, an empty
// text goes to leInteiro.
int anoExercicio() {
    db::Consulta& q = dm->qrCliente;
    q.fecha();
    q.abre();
    const QString mexer = q.eof() ? QString() : q.valor(u"MEXER"_s).toString();
    q.fecha();
    return numeros::leInteiro(mexer);
}

}  // namespace

void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds) {
    // The year is read only when the file has to be filled.
    digitacao::AvisaEstrutura([&] {
        const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX3_RCL_TOT.XML"_s);
        // This check holds no lock; the routine below locks the file and fills it only if its own
        // creation step made it.
        if (QFileInfo::exists(arquivo)) return;
        dadosrcl::Cria_Tabela_Anx3_RCL_TOT(Cds, BuscaCaminho(u"D"_s), anoExercicio());
    });
}

void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta) {
    digitacao::AvisaEstrutura([&] { dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_CONF(Cds, Pasta, dm->Conexao); });
}

void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta) {
    digitacao::AvisaEstrutura([&] { dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_Dados(Cds, Pasta); });
}
