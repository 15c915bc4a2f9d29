#include "suite/InstalacaoDemo.h"

#include "core/ArquivosDigitacaoRREO.h"
#include "core/ArquivosPPP.h"
#include "core/ArquivosResumoRGF.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "core/WebStn.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "suite/ArquivosDemoPrevidencia.h"
#include "suite/CargaDemo.h"
#include "suite/DadosDemo.h"
#include "suite/TabdefDemo.h"

namespace demo {

namespace {

bool pastaVazia(const QString& caminho) {
    return QDir(caminho).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A one-page PDF standing for an annex published in a past year: the
// installation starts in the exercise year, so the previous year's printed
// annexes are examples, marked as such. Written by hand (the installation
// runs without a screen, where Qt cannot lay text out): A4, the standard
// Helvetica in Windows-1252, centred lines.
QByteArray pdfExemplo(const QString& titulo, int bimestre, int ano) {
    const struct {
        QString texto;
        int tamanho;
    } linhas[] = {{QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"), 14},
                  {titulo, 11},
                  {QStringLiteral("%1º Bimestre de %2").arg(bimestre).arg(ano), 12},
                  {QStringLiteral("Exemplo da instalação de demonstração"), 10}};
    QByteArray conteudo = "BT\n";
    int y = 760;
    for (const auto& l : linhas) {
        QByteArray texto = win1252::encode(l.texto);
        texto.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        // Helvetica's average width is about half its size: centred enough.
        const int x = std::max(40, int(297.5 - texto.size() * l.tamanho * 0.26));
        conteudo += "/F1 " + QByteArray::number(l.tamanho) + " Tf 1 0 0 1 " + QByteArray::number(x) + ' ' +
                    QByteArray::number(y) + " Tm (" + texto + ") Tj\n";
        y -= 40;
    }
    conteudo += "ET\n";
    const QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The previous year as the program leaves it once its annexes were printed
// and published: the PDF of each bimester of the annexes the program prints,
// and that year's treasury pages, which the index then links to.
QString publicaAnoAnterior(const QString& gorv8, const QString& tabdef, int ano) {
    const QString pasta = arquivos::junta(gorv8, QStringLiteral("PAGINA/%1").arg(ano));
    if (!QDir().mkpath(pasta)) return QStringLiteral("Não foi possível criar a pasta ") + pasta;
    const struct {
        int numero;
        const char* titulo;
    } anexos[] = {{1, "Anexo I - Balanço Orçamentário"},
                  {2, "Anexo II - Demonstrativo da Execução das Despesas por Função/Subfunção"},
                  {3, "Anexo III - Demonstrativo da Receita Corrente Líquida"},
                  {6, "Anexo VI - Demonstrativo do Resultado Primário"}};
    try {
        for (const auto& a : anexos)
            for (int bimestre = 1; bimestre <= 6; ++bimestre)
                arquivos::gravaAtomico(
                    arquivos::junta(
                        pasta,
                        QStringLiteral("STN_RREO_ANX%1%2.PDF").arg(a.numero, 2, 10, QLatin1Char('0')).arg(bimestre)),
                    pdfExemplo(QString::fromUtf8(a.titulo), bimestre, ano));
        if (!MontaPaginasSTN(tabdef, gorv8 + QLatin1Char('/'), ano))
            return QStringLiteral("Não foi possível montar as páginas de %1.").arg(ano);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The Senate limits the user types in the RGF annex windows, as percentages
// of the RCL in every period column: in the previous year's folder only, so
// that a first print of the year copies them over.
QString gravaLimitesSenado(const QString& pastaAnterior) {
    struct Limite {
        const char* tipo;
        double percentual;
    };
    try {
        for (const char* nome : {kArquivoLimitesDivida, kArquivoLimitesOperacoes}) {
            const QString arquivo = arquivos::junta(pastaAnterior, QString::fromLatin1(nome));
            ClientDataSet cds;
            AbreResumoRGF(cds, arquivo);
            cds.LoadFromFile(arquivo);
            for (cds.First(); !cds.Eof(); cds.Next()) {
                const QString tipo = cds.FieldByName(QStringLiteral("TIPO")).AsString();
                const int seq = cds.FieldByName(QStringLiteral("SEQ")).AsInteger();
                const double p = tipo == QLatin1String("DCL")   ? 120
                                 : tipo == QLatin1String("DGC") ? 22
                                 : seq == 3                     ? 16
                                                                : 7;
                cds.Edit();
                for (const char* c : {"SALD_ANT", "QUAD1", "QUAD2", "QUAD3"})
                    cds.FieldByName(QString::fromLatin1(c)).SetAsFloat(p);
                cds.Post();
            }
            cds.SaveToFile(arquivo);
        }
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível gravar os limites do Senado: ") + QString::fromUtf8(e.what());
    }
    return {};
}

// The public-private partnership tables of RREO annex XVII as the user would
// have typed them for the year: one contract of the municipality, its
// liabilities, guarantees and the expense it commits over ten years against
// the net current revenue.
QString gravaPPP(const QString& pastaAno) {
    try {
        ClientDataSet esp;
        esp.SetFieldDefs(ppp::CamposESP());
        esp.CreateDataSet();
        // SEQ -> SALDO_INICIAL, BIMESTRE, ACUMULADA, SALDO
        const QMap<int, std::array<double, 4>> especificacao{
            {1, {1850000, 0, 150000, 2000000}}, {2, {1850000, 0, 150000, 2000000}}, {5, {1200000, 0, 90000, 1290000}},
            {6, {1200000, 0, 90000, 1290000}},  {9, {400000, 0, 0, 400000}},        {10, {800000, 0, 90000, 890000}},
            {11, {250000, 0, 0, 250000}},       {12, {250000, 0, 0, 250000}}};
        for (int i = 0; i < ppp::TitulosESP().size(); ++i) {
            esp.Append();
            esp.FieldByName(QStringLiteral("SEQ")).SetAsInteger(i + 1);
            esp.FieldByName(QStringLiteral("TITULO")).SetAsString(ppp::TitulosESP()[i]);
            const std::array<double, 4> v = especificacao.value(i + 1, {0, 0, 0, 0});
            for (int c = 0; c < 4; ++c) esp.FieldByName(ppp::ValoresESP()[c]).SetAsFloat(v[c]);
            esp.Post();
        }
        esp.SaveToFile(arquivos::junta(pastaAno, ppp::kArquivoESP));

        ClientDataSet des;
        des.SetFieldDefs(ppp::CamposDES());
        des.CreateDataSet();
        const double rcl = 180000000;
        for (int i = 0; i < ppp::TitulosDES().size(); ++i) {
            des.Append();
            des.FieldByName(QStringLiteral("SEQ")).SetAsInteger(i + 1);
            des.FieldByName(QStringLiteral("TITULO")).SetAsString(ppp::TitulosDES()[i]);
            for (int c = 0; c <= 10; ++c) {
                // The contract's payments start in the exercise (column 1).
                const double ente = c == 0 ? 0 : 240000 + 12000 * (c - 1);
                const double rclAno = c == 0 ? 0.95 * rcl : rcl;
                const double valores[] = {ente, 0, ente, rclAno, ente / rclAno * 100};
                des.FieldByName(ppp::ValoresDES()[c]).SetAsFloat(std::round(valores[i] * 100) / 100);
            }
            des.Post();
        }
        des.SaveToFile(arquivos::junta(pastaAno, ppp::kArquivoDES));
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível gravar as tabelas do Anexo XVII: ") + QString::fromUtf8(e.what());
    }
    return {};
}

// The LDO's fiscal targets as the user would have typed them for the year:
// the nominal result of annex VI and the primary result of annex VII (the
// typed file's row "M"), so that the target lines of the reports and of the
// exports carry an amount.
QString gravaMetasFiscais(const QString& pastaAno) {
    try {
        Cria_Meta_Anx6(pastaAno, 3200000.00);
        ClientDataSet digitado;
        Cria_Tabela_Anx7_RP_P441(digitado, pastaAno);
        const QString arquivo = arquivos::localiza(pastaAno, QStringLiteral("ANX7_RP_P441.XML"));
        digitado.LoadFromFile(arquivo);
        if (!digitado.Locate(QStringLiteral("NORDE"), QStringLiteral("M")))
            return QStringLiteral("A linha da meta fiscal não está em ANX7_RP_P441.XML.");
        digitado.Edit();
        digitado.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(2450000.00);
        digitado.Post();
        digitado.SaveToFile(arquivo);
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível gravar as metas fiscais: ") + QString::fromUtf8(e.what());
    }
    return {};
}

// The personnel-expense limit history of RGF annex I, in the previous
// year's folder only (a first print of the year copies it over): the limit
// exceeded in the second and third quadrimesters, so that the first
// quadrimester's statement shows the path back to the limit.
QString gravaHistoricoPessoal(const QString& pastaAnterior, int anoAnterior) {
    struct Linha {
        int quadrimestre;
        double rcl, despesa;
    };
    const Linha linhas[] = {{1, 98000000.0, 50470000.0}, {2, 99500000.0, 55720000.0}, {3, 101000000.0, 55045000.0}};
    try {
        ClientDataSet cds;
        cds.SetFieldDefs({FieldDef(QStringLiteral("ANO"), FieldType::Integer),
                          FieldDef(QStringLiteral("QUADRIMESTRE"), FieldType::Integer),
                          FieldDef(QStringLiteral("TRCL"), FieldType::Currency),
                          FieldDef(QStringLiteral("TDP"), FieldType::Currency),
                          FieldDef(QStringLiteral("PERC"), FieldType::Float),
                          FieldDef(QStringLiteral("SIT"), FieldType::Boolean)});
        cds.CreateDataSet();
        for (const Linha& l : linhas) {
            const double perc = l.despesa / l.rcl * 100;
            cds.Append();
            cds.FieldByName(QStringLiteral("ANO")).SetAsInteger(anoAnterior);
            cds.FieldByName(QStringLiteral("QUADRIMESTRE")).SetAsInteger(l.quadrimestre);
            cds.FieldByName(QStringLiteral("TRCL")).SetAsCurrency(l.rcl);
            cds.FieldByName(QStringLiteral("TDP")).SetAsCurrency(l.despesa);
            cds.FieldByName(QStringLiteral("PERC")).SetAsFloat(perc);
            cds.FieldByName(QStringLiteral("SIT")).SetAsBoolean(perc > 54);
            cds.Post();
        }
        cds.SaveToFile(arquivos::junta(pastaAnterior, QStringLiteral("ANX01_RGF_RJ36_TPD.XML")));
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível gravar o histórico da despesa com pessoal: ") +
               QString::fromUtf8(e.what());
    }
    return {};
}

QString monta(const OpcoesDemo& o, const QString& raiz, const QString& destinoFinal) {
    auto informa = [&](const QString& t) {
        if (o.progresso) o.progresso(t);
    };
    const QString gorv8 = arquivos::junta(raiz, QStringLiteral("GORV_8"));
    const QString tabdef = arquivos::junta(gorv8, QStringLiteral("TABDEF"));
    const QString exporta = arquivos::junta(gorv8, QStringLiteral("EXPORTA"));
    for (const QString& pasta : {tabdef, exporta, arquivos::junta(gorv8, QStringLiteral("PAGINA/%1").arg(o.ano)),
                                 arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano)),
                                 arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano - 1))})
        if (!QDir().mkpath(pasta)) return QStringLiteral("Não foi possível criar a pasta ") + pasta;

    // The previous year first: its closing is this year's opening.
    Encerramento anterior;
    for (int ano : {o.ano - 1, o.ano}) {
        ParametrosAno p;
        p.ano = ano;
        p.escala = o.escala;
        p.estado = o.estado;
        p.semente = o.semente;
        p.fator = ano == o.ano ? 1.0 : 0.93;
        informa(QStringLiteral("Gerando os dados de %1...").arg(ano));
        const QString nome = QStringLiteral("GORV%1.FDB").arg(ano);
        const QString arquivo = arquivos::junta(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(ano)), nome);
        const Encerramento abertura = anterior;
        int ultimo = -1;
        const QString erro =
            geraBase(p, ano == o.ano ? &abertura : nullptr, arquivo, &anterior, [&](const QString& etapa, int pct) {
                if (pct < 0)
                    informa(QStringLiteral("%1: %2").arg(nome, etapa));
                else if (pct != ultimo) {
                    ultimo = pct;
                    informa(QStringLiteral("%1: %2 %3%").arg(nome, etapa).arg(pct));
                }
            });
        if (!erro.isEmpty()) return erro;
    }

    informa(QStringLiteral("Gravando TABDEF..."));
    QString erro = criaTabdef(tabdef);
    if (!erro.isEmpty()) return erro;
    erro = gravaLimitesSenado(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano - 1)));
    if (!erro.isEmpty()) return erro;
    erro = gravaHistoricoPessoal(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano - 1)), o.ano - 1);
    if (!erro.isEmpty()) return erro;
    // The pension fund's typed projection and previous-year amounts.
    erro = gravaDigitadosPrevidencia(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano)), o.ano, o.escala);
    if (!erro.isEmpty()) return erro;
    erro = gravaPPP(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano)));
    if (!erro.isEmpty()) return erro;
    erro = gravaMetasFiscais(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano)));
    if (!erro.isEmpty()) return erro;
    informa(QStringLiteral("Publicando os anexos de %1...").arg(o.ano - 1));
    erro = publicaAnoAnterior(gorv8, tabdef, o.ano - 1);
    if (!erro.isEmpty()) return erro;

    // Local mode: no server, the data root as this computer sees it.
    const QString raizDados = QDir(destinoFinal).absoluteFilePath(QStringLiteral("GORV_8")) + QLatin1Char('/');
    try {
        const ArquivoIni ini(raiz, QStringLiteral("gorv.ini"));
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Ano"), QString::number(o.ano));
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Servidor"), QString());
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), raizDados);
        ini.grava(QStringLiteral("GORV"), QStringLiteral("DLL"), QString());
        ini.grava(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), raizDados + QStringLiteral("EXPORTA/"));
    } catch (const ErroGravacaoIni& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

QString criaInstalacaoDemo(const OpcoesDemo& o) {
    if (o.destino.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta de destino da instalação de demonstração.");
    if (o.ano < 2010 || o.ano > 2099)
        return QStringLiteral("Ano de exercício inválido: %1 (use 2010 ou posterior).").arg(o.ano);
    if (o.escala < 1 || o.escala > 1000) return QStringLiteral("Escala inválida: %1.").arg(o.escala);
    if (o.estado.size() != 2) return QStringLiteral("Estado inválido: %1 (use a sigla, por exemplo GO).").arg(o.estado);

    const QFileInfo info(o.destino);
    const QString destino = info.absoluteFilePath();
    const bool existe = info.exists() && !(info.isDir() && pastaVazia(destino));
    if (existe && !o.sobrescrever)
        return QStringLiteral("A pasta de destino já existe: %1. Use --sobrescrever para substituí-la.").arg(destino);
    if (info.exists() && !info.isDir()) return QStringLiteral("O destino não é uma pasta: %1").arg(destino);
    const QDir pai = info.absoluteDir();
    if (!pai.exists() && !QDir().mkpath(pai.absolutePath()))
        return QStringLiteral("Não foi possível criar a pasta ") + pai.absolutePath();

    const QString sufixo = QStringLiteral("%1").arg(QCoreApplication::applicationPid());
    const QString temporaria = destino + QStringLiteral(".novo-") + sufixo;
    QDir(temporaria).removeRecursively();
    if (!QDir().mkpath(temporaria)) return QStringLiteral("Não foi possível criar a pasta ") + temporaria;

    const QString erro = monta(o, temporaria, destino);
    if (!erro.isEmpty()) {
        QDir(temporaria).removeRecursively();
        return erro;
    }

    // Swap the new installation in; the old one goes only after that worked.
    const QString antiga = destino + QStringLiteral(".antigo-") + sufixo;
    if (info.exists() && !QDir().rename(destino, antiga)) {
        QDir(temporaria).removeRecursively();
        return QStringLiteral("Não foi possível substituir a pasta ") + destino;
    }
    if (!QDir().rename(temporaria, destino)) {
        if (info.exists()) QDir().rename(antiga, destino);
        QDir(temporaria).removeRecursively();
        return QStringLiteral("Não foi possível mover a instalação para ") + destino;
    }
    if (info.exists()) QDir(antiga).removeRecursively();
    return {};
}

}  // namespace demo
