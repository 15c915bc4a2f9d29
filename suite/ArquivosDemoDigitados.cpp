#include "suite/ArquivosDemoDigitados.h"

#include <exception>

#include "core/rcl/DadosPessoalRGF.h"
#include "core/rcl/DadosRCL.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "rgf/comum/FiltroObrigacoes.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

QString coluna(int mes) { return u"VALOR%1"_s.arg(mes, 2, 10, QLatin1Char('0')); }

// Types `valores` (month -> amount) into the row SEQ `seq` of the loaded
// file; false when the row is not there.
bool digita(ClientDataSet& cds, const QVariant& seq, const QList<std::pair<int, double>>& valores) {
    if (!cds.Locate(u"SEQ"_s, seq)) return false;
    cds.Edit();
    for (const auto& [mes, valor] : valores) cds.FieldByName(coluna(mes)).SetAsCurrency(valor);
    cds.Post();
    return true;
}

// The chamber's extraordinary sessions of July and December of the previous
// year, paid through the city hall's payroll and so missing from the
// chamber's own ledger.
QString pessoalCamara(const QString& pasta, db::Conexao& conexao) {
    const QString camara =
        db::valorUnico(conexao, u"SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2 ORDER BY EMPRESA"_s)
            .toString()
            .trimmed();
    if (camara.isEmpty()) return u"A base não tem a entidade da Câmara."_s;
    const QString stem = u"ANX1_DP_P632_Dados"_s;
    ClientDataSet cds;
    dadosrgf::Cria_Tabela_Anx1_Dados(cds, pasta, camara, stem, {conexao, QString()});
    const QString arquivo = ArquivoAnexo1Dados(pasta, camara, stem);
    cds.LoadFromFile(arquivo);
    if (!digita(cds, 10, {{7, kConvocacaoJulho}, {12, kConvocacaoDezembro}}))
        return u"A linha da convocação extraordinária não está em %1."_s.arg(arquivo);
    cds.SaveToFile(arquivo);
    return {};
}

// The entry window's "Ok" on a saved file (the value rows' pass, then the
// totals' pass), pressed until nothing changes: each press's totals read the
// file as the press before left it.
void calculaAteFirmar(const QString& arquivo, const QString& filtro) {
    for (int vez = 0; vez < 10; ++vez) {
        const QByteArray antes = arquivos::leArquivo(arquivo);
        digitacao::PasseFormula(arquivo, filtro, 24, false);
        digitacao::PasseFormula(arquivo, filtro, 24, true);
        if (arquivos::leArquivo(arquivo) == antes) break;
    }
}

// Previous-year months the entry window offers (January to December), then
// its "Ok": the file's formula rows, the target row left out as the window
// leaves it out.
QString mesesAnexo7(const QString& pasta) {
    const QString arquivo = arquivos::localiza(pasta, u"ANX7_RP_P441.XML"_s);
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    QList<std::pair<int, double>> dividaAtiva, outrasCorrentes;
    for (int mes = 1; mes <= 12; ++mes) {
        dividaAtiva << std::pair{mes, kDividaAtivaMensal};
        if (mes % 2 == 0) outrasCorrentes << std::pair{mes, kOutrasCorrentesBimestre};
    }
    if (!digita(cds, 19.0, dividaAtiva) || !digita(cds, 53.0, outrasCorrentes))
        return u"As linhas 19 e 53 não estão em %1."_s.arg(arquivo);
    cds.SaveToFile(arquivo);
    cds.Close();
    // The result, three levels above the typed rows, needs three presses.
    calculaAteFirmar(arquivo, u"NORDE<>'M'"_s);
    return {};
}

// The previous year's employer contributions to the pension fund, month by
// month, typed into row 26 of the net-current-revenue file: the row
// definitions as the annex III window writes them when shown (row 26 and the
// deductions' term 26 exist because the exercise year's chart has the
// sheet), the typed file as the entry window creates it, the months from the
// previous year's receipts, then the entry window's "Ok".
QString patronalAnexo3(const QString& pasta, db::Conexao& atual, db::Conexao& anterior) {
    ClientDataSet cds;
    dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, pasta, atual);
    dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, pasta);
    const QString arquivo = arquivos::localiza(pasta, u"ANX3_RCL_RJ36_Dados.XML"_s);
    const db::Resultado meses =
        db::buscaTodas(anterior,
                       u"SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                       "JOIN RECDIS R ON R.FICHA = E.FICHA "
                       "WHERE R.CODRE LIKE '1210.29.01%' AND COALESCE(R.TIPO, '') <> 'CS' GROUP BY 1"_s);
    QList<std::pair<int, double>> valores;
    for (const auto& l : meses.linhas) valores << std::pair{l.value(0).toInt(), l.value(1).toDouble()};
    if (valores.isEmpty()) return {};
    cds.LoadFromFile(arquivo);
    if (!digita(cds, 26, valores)) return u"A linha da contribuição patronal não está em %1."_s.arg(arquivo);
    cds.SaveToFile(arquivo);
    cds.Close();
    calculaAteFirmar(arquivo, QString());
    return {};
}

// The default filters for the client's state, then the suite's chart
// without the payroll consignments: the accountant reports the ones withheld
// from December's payroll apart, as they are passed on to the banks in
// January from the payroll's own account.
void filtroObrigacoes(const QString& pasta, const QString& estado) {
    ClientDataSet plano, detalhe;
    obrigacoes::CriaPadrao(plano, detalhe, estado, pasta);
    plano.SetFiltered(false);
    if (plano.Locate(u"tipoplano"_s, u"GORV"_s)) {
        detalhe.Append();
        detalhe.FieldByName(u"TIPO"_s).SetAsString(obrigacoes::Tipos().at(1));
        detalhe.FieldByName(u"CONTA"_s).SetAsString(QString::fromLatin1(kObrigacaoExcluida));
        detalhe.Post();
    }
    plano.SaveToFile(arquivos::localiza(pasta, QString::fromLatin1(obrigacoes::kArquivo)));
    detalhe.SetDataSetField(nullptr);
}

}  // namespace

QString gravaDigitadosContador(const QString& pastaDados, const QString& banco, const QString& bancoAnterior,
                               const QString& estado) {
    try {
        db::ParametrosConexao parametros;
        parametros.banco = banco;
        db::Conexao conexao(parametros);
        conexao.abre();
        if (const QString e = pessoalCamara(pastaDados, conexao); !e.isEmpty()) return e;
        db::ParametrosConexao parametrosAnterior;
        parametrosAnterior.banco = bancoAnterior;
        db::Conexao conexaoAnterior(parametrosAnterior);
        conexaoAnterior.abre();
        if (const QString e = patronalAnexo3(pastaDados, conexao, conexaoAnterior); !e.isEmpty()) return e;
        conexaoAnterior.fecha();
        conexao.fecha();
        if (const QString e = mesesAnexo7(pastaDados); !e.isEmpty()) return e;
        filtroObrigacoes(pastaDados, estado);
    } catch (const db::ErroBanco& e) {
        return u"Não foi possível gravar os arquivos digitados: "_s + e.mensagem();
    } catch (const std::exception& e) {
        return u"Não foi possível gravar os arquivos digitados: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace demo
