#include "suite/InstalacaoDemo.h"

#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/digitacao/ArquivosPPP.h"
#include "core/rcl/ArquivosResumoRGF.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "core/janelas/WebStn.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "platform/text/GrupoDaPasta.h"
#include "suite/ArquivosDemoDigitados.h"
#include "suite/ArquivosDemoPrevidencia.h"
#include "suite/CargaDemo.h"
#include "suite/DadosDemo.h"
#include "suite/DadosDemoCenarioSP.h"
#include "suite/DadosDemoCenarioSaude.h"
#include "suite/EstadosDemo.h"
#include "suite/TabdefDemo.h"

using namespace Qt::StringLiterals;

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
    } linhas[] = {{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, 14},
                  {titulo, 11},
                  {u"%1º Bimestre de %2"_s.arg(bimestre).arg(ano), 12},
                  {u"Exemplo da instalação de demonstração"_s, 10}};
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
    const QString pasta = arquivos::junta(gorv8, u"PAGINA/%1"_s.arg(ano));
    if (!arquivos::criaPastas(pasta)) return u"Não foi possível criar a pasta "_s + pasta;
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
                    arquivos::junta(pasta,
                                    u"STN_RREO_ANX%1%2.PDF"_s.arg(a.numero, 2, 10, QLatin1Char('0')).arg(bimestre)),
                    pdfExemplo(QString::fromUtf8(a.titulo), bimestre, ano));
        if (!MontaPaginasSTN(tabdef, gorv8 + QLatin1Char('/'), ano))
            return u"Não foi possível montar as páginas de %1."_s.arg(ano);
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
            dadosrgf::AbreResumoRGF(cds, arquivo);
            cds.LoadFromFile(arquivo);
            for (cds.First(); !cds.Eof(); cds.Next()) {
                const QString tipo = cds.FieldByName(u"TIPO"_s).AsString();
                const int seq = cds.FieldByName(u"SEQ"_s).AsInteger();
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
        return u"Não foi possível gravar os limites do Senado: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

// The public-private partnership tables of RREO annex XVII as the user would
// have typed them for the year: one contract of the municipality, its
// assets and liabilities, guarantees and contingencies, and the expense it
// and a non-dependent state company commit over ten years against the net
// current revenue. The user types the total rows too; here they are the sums
// of their rows, as an accountant would type them.
QString gravaPPP(const QString& pastaAno) {
    try {
        ClientDataSet esp;
        esp.SetFieldDefs(ppp::CamposESP());
        esp.CreateDataSet();
        // SEQ -> SALDO_INICIAL (a), BIMESTRE (b), ACUMULADA (c), SALDO (d = a + c)
        using Valores = std::array<double, 4>;
        QMap<int, Valores> especificacao{{2, {1850000, 25000, 150000, 2000000}},
                                         {3, {600000, 10000, 60000, 660000}},
                                         {4, {300000, 5000, 30000, 330000}},
                                         {6, {1200000, 15000, 90000, 1290000}},
                                         {7, {600000, 10000, 60000, 660000}},
                                         {8, {150000, 3000, 20000, 170000}},
                                         {9, {400000, 0, 0, 400000}},
                                         {12, {250000, 0, 0, 250000}},
                                         {13, {80000, 0, 10000, 90000}},
                                         {14, {40000, 0, 0, 40000}},
                                         {16, {500000, 0, 0, 500000}},
                                         {17, {60000, 0, 5000, 65000}}};
        const auto soma = [&](std::initializer_list<int> mais, int menos = 0) {
            Valores t{};
            for (int c = 0; c < 4; ++c) {
                for (int seq : mais) t[c] += especificacao[seq][c];
                if (menos) t[c] -= especificacao[menos][c];
            }
            return t;
        };
        especificacao[1] = soma({2, 3, 4});
        especificacao[5] = soma({6, 7, 8});
        especificacao[10] = soma({5}, 9);
        especificacao[11] = soma({12, 13, 14});
        especificacao[15] = soma({16, 17});
        for (int i = 0; i < ppp::TitulosESP().size(); ++i) {
            esp.Append();
            esp.FieldByName(u"SEQ"_s).SetAsInteger(i + 1);
            esp.FieldByName(u"TITULO"_s).SetAsString(ppp::TitulosESP()[i]);
            const Valores v = especificacao.value(i + 1, {0, 0, 0, 0});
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
            des.FieldByName(u"SEQ"_s).SetAsInteger(i + 1);
            des.FieldByName(u"TITULO"_s).SetAsString(ppp::TitulosDES()[i]);
            for (int c = 0; c <= 10; ++c) {
                // The contract's payments start in the exercise (column 1).
                const double ente = c == 0 ? 0 : 240000 + 12000 * (c - 1);
                const double estatais = c == 0 ? 0 : 60000 + 3000 * (c - 1);
                const double rclAno = c == 0 ? 0.95 * rcl : rcl;
                const double total = ente + estatais;
                const double valores[] = {ente, estatais, total, rclAno, total / rclAno * 100};
                des.FieldByName(ppp::ValoresDES()[c]).SetAsFloat(std::round(valores[i] * 100) / 100);
            }
            des.Post();
        }
        des.SaveToFile(arquivos::junta(pastaAno, ppp::kArquivoDES));
    } catch (const std::exception& e) {
        return u"Não foi possível gravar as tabelas do Anexo XVII: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

// The LDO's fiscal targets as the user would have typed them for the year:
// the nominal result of annex VI and the primary result of annex VII (the
// typed file's row "M"), so that the target lines of the reports and of the
// exports carry an amount.
QString gravaMetasFiscais(const QString& pastaAno) {
    try {
        Cria_Meta_Anexo6(pastaAno, 3200000.00);
        ClientDataSet digitado;
        Cria_Tabela_Anx7_RP_P441(digitado, pastaAno);
        const QString arquivo = arquivos::localiza(pastaAno, u"ANX7_RP_P441.XML"_s);
        digitado.LoadFromFile(arquivo);
        if (!digitado.Locate(u"NORDE"_s, u"M"_s)) return u"A linha da meta fiscal não está em ANX7_RP_P441.XML."_s;
        digitado.Edit();
        digitado.FieldByName(u"VALOR01"_s).SetAsCurrency(2450000.00);
        digitado.Post();
        digitado.SaveToFile(arquivo);
    } catch (const std::exception& e) {
        return u"Não foi possível gravar as metas fiscais: "_s + QString::fromUtf8(e.what());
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
        cds.SetFieldDefs({FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"QUADRIMESTRE"_s, FieldType::Integer),
                          FieldDef(u"TRCL"_s, FieldType::Currency), FieldDef(u"TDP"_s, FieldType::Currency),
                          FieldDef(u"PERC"_s, FieldType::Float), FieldDef(u"SIT"_s, FieldType::Boolean)});
        cds.CreateDataSet();
        for (const Linha& l : linhas) {
            const double perc = l.despesa / l.rcl * 100;
            cds.Append();
            cds.FieldByName(u"ANO"_s).SetAsInteger(anoAnterior);
            cds.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(l.quadrimestre);
            cds.FieldByName(u"TRCL"_s).SetAsCurrency(l.rcl);
            cds.FieldByName(u"TDP"_s).SetAsCurrency(l.despesa);
            cds.FieldByName(u"PERC"_s).SetAsFloat(perc);
            cds.FieldByName(u"SIT"_s).SetAsBoolean(perc > 54);
            cds.Post();
        }
        cds.SaveToFile(arquivos::junta(pastaAnterior, u"ANX01_RGF_RJ36_TPD.XML"_s));
    } catch (const std::exception& e) {
        return u"Não foi possível gravar o histórico da despesa com pessoal: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

// The publication data of the TCE-RO SIGAP export ("PublicacaoSIGAP.XML"),
// which a client in Rondônia types in the suite's SIGAP configuration
// program: one publication in the official gazette for the end of each
// bimester of the year, for the database's own entity (its code at the
// court, as the export screen reads it), so that the RREO run of the SIGAP
// screen writes its files on a fresh installation.
QString gravaPublicacaoSigap(const QString& pastaAno, const QString& banco, int ano) {
    try {
        db::ParametrosConexao parametros;
        parametros.banco = banco;
        db::Conexao conexao(parametros);
        conexao.abre();
        const QString entidade =
            db::valorUnico(conexao, u"SELECT TABEMPRESA.CODAUDESP FROM TABEMPRESA INNER JOIN CADCLI "
                                    "ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA"_s)
                .toString()
                .trimmed();
        conexao.fecha();
        ClientDataSet pub;
        pub.SetFieldDefs({FieldDef(u"Entidade"_s, FieldType::Integer), FieldDef(u"DataRef"_s, FieldType::Date),
                          FieldDef(u"Descricao"_s, FieldType::String, 255),
                          FieldDef(u"Exercicio"_s, FieldType::String, 4), FieldDef(u"DataPub"_s, FieldType::Date),
                          FieldDef(u"TipoComunic"_s, FieldType::Integer), FieldDef(u"TipoRel"_s, FieldType::Integer)});
        pub.CreateDataSet();
        for (int mes = 2; mes <= 12; mes += 2) {
            const QDate referencia(ano, mes, QDate(ano, mes, 1).daysInMonth());
            pub.Append();
            pub.FieldByName(u"Entidade"_s).SetAsInteger(entidade.toInt());
            pub.FieldByName(u"DataRef"_s).SetAsDate(referencia);
            pub.FieldByName(u"Descricao"_s)
                .SetAsString(u"Diário Oficial do Município - RREO do %1º bimestre de %2"_s.arg(mes / 2).arg(ano));
            pub.FieldByName(u"Exercicio"_s).SetAsString(QString::number(ano));
            pub.FieldByName(u"DataPub"_s).SetAsDate(referencia.addDays(30));
            pub.FieldByName(u"TipoComunic"_s).SetAsInteger(1);
            pub.FieldByName(u"TipoRel"_s).SetAsInteger(1);
            pub.Post();
        }
        pub.SaveToFile(arquivos::junta(pastaAno, u"PublicacaoSIGAP.XML"_s));
    } catch (const db::ErroBanco& e) {
        return u"Não foi possível gravar os dados de publicação do SIGAP: "_s + e.mensagem();
    } catch (const std::exception& e) {
        return u"Não foi possível gravar os dados de publicação do SIGAP: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

QString monta(const OpcoesDemo& o, const QString& raiz, const QString& destinoFinal) {
    auto informa = [&](const QString& t) {
        if (o.progresso) o.progresso(t);
    };
    const QString gorv8 = arquivos::junta(raiz, u"GORV_8"_s);
    const QString tabdef = arquivos::junta(gorv8, u"TABDEF"_s);
    const QString exporta = arquivos::junta(gorv8, u"EXPORTA"_s);
    for (const QString& pasta :
         {tabdef, exporta, arquivos::junta(gorv8, u"PAGINA/%1"_s.arg(o.ano)),
          arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)), arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano - 1))})
        if (!arquivos::criaPastas(pasta)) return u"Não foi possível criar a pasta "_s + pasta;

    // The previous year first: its closing is this year's opening.
    Encerramento anterior;
    for (int ano : {o.ano - 1, o.ano}) {
        ParametrosAno p;
        p.ano = ano;
        p.escala = o.escala;
        p.estado = o.estado;
        p.semente = o.semente;
        p.exercicio = o.ano;
        p.fator = ano == o.ano ? 1.0 : 0.93;
        informa(u"Gerando os dados de %1..."_s.arg(ano));
        const QString nome = u"GORV%1.FDB"_s.arg(ano);
        const QString arquivo = arquivos::junta(arquivos::junta(gorv8, u"ARQ%1"_s.arg(ano)), nome);
        const Encerramento abertura = anterior;
        int ultimo = -1;
        const QString erro =
            geraBase(p, ano == o.ano ? &abertura : nullptr, arquivo, &anterior, [&](const QString& etapa, int pct) {
                if (pct < 0)
                    informa(u"%1: %2"_s.arg(nome, etapa));
                else if (pct != ultimo) {
                    ultimo = pct;
                    informa(u"%1: %2 %3%"_s.arg(nome, etapa).arg(pct));
                }
            });
        if (!erro.isEmpty()) return erro;
        // São Paulo's audit court keeps a ledger of its own.
        if (o.estado == QLatin1String("SP")) {
            informa(u"%1: razão do tribunal de contas"_s.arg(nome));
            if (const QString e = criaRazaoTribunal(arquivo); !e.isEmpty()) return e;
        }
    }

    informa(u"Gravando TABDEF..."_s);
    QString erro = criaTabdef(tabdef);
    if (!erro.isEmpty()) return erro;
    erro = gravaLimitesSenado(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano - 1)));
    if (!erro.isEmpty()) return erro;
    erro = gravaHistoricoPessoal(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano - 1)), o.ano - 1);
    if (!erro.isEmpty()) return erro;
    // The pension fund's typed projection and previous-year amounts.
    erro = gravaDigitadosPrevidencia(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)), o.ano, o.escala);
    if (!erro.isEmpty()) return erro;
    erro = gravaPPP(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)));
    if (!erro.isEmpty()) return erro;
    erro = gravaIndiceSaude(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)));
    if (!erro.isEmpty()) return erro;
    erro = gravaMetasFiscais(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)));
    if (!erro.isEmpty()) return erro;
    erro = gravaDigitadosContador(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)),
                                  arquivos::junta(gorv8, u"ARQ%1/GORV%1.FDB"_s.arg(o.ano)),
                                  arquivos::junta(gorv8, u"ARQ%1/GORV%1.FDB"_s.arg(o.ano - 1)), o.estado);
    if (!erro.isEmpty()) return erro;
    // Rondônia's court takes the SIGAP files, whose RREO run needs the
    // publication data.
    if (o.estado == QLatin1String("RO")) {
        erro = gravaPublicacaoSigap(arquivos::junta(gorv8, u"ARQ%1"_s.arg(o.ano)),
                                    arquivos::junta(gorv8, u"ARQ%1/GORV%1.FDB"_s.arg(o.ano)), o.ano);
        if (!erro.isEmpty()) return erro;
    }
    informa(u"Publicando os anexos de %1..."_s.arg(o.ano - 1));
    erro = publicaAnoAnterior(gorv8, tabdef, o.ano - 1);
    if (!erro.isEmpty()) return erro;

    // Local mode: no server, the data root as this computer sees it.
    const QString raizDados = QDir(destinoFinal).absoluteFilePath(u"GORV_8"_s) + QLatin1Char('/');
    try {
        const ArquivoIni ini(raiz, u"gorv.ini"_s);
        ini.grava(u"GORV"_s, u"Ano"_s, QString::number(o.ano));
        ini.grava(u"GORV"_s, u"Servidor"_s, QString());
        ini.grava(u"GORV"_s, u"Caminho_Base_Dados"_s, raizDados);
        ini.grava(u"GORV"_s, u"DLL"_s, QString());
        ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, raizDados + u"EXPORTA/"_s);
    } catch (const ErroGravacaoIni& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

QString criaInstalacaoDemo(const OpcoesDemo& o) {
    if (o.destino.trimmed().isEmpty()) return u"Informe a pasta de destino da instalação de demonstração."_s;
    if (o.ano < 2010 || o.ano > 2099) return u"Ano de exercício inválido: %1 (use 2010 ou posterior)."_s.arg(o.ano);
    if (o.escala < 1 || o.escala > 1000) return u"Escala inválida: %1."_s.arg(o.escala);
    if (const QString recusa = recusaEstado(o.estado); !recusa.isEmpty()) return recusa;

    const QFileInfo info(o.destino);
    const QString destino = info.absoluteFilePath();
    // gorv.ini names the installation's folders: a folder it cannot hold is
    // refused before anything is built.
    if (const QString porque = ArquivoIni::recusaValor(destino); !porque.isEmpty())
        return u"A pasta de destino %1 não pode ser usada: %2"_s.arg(destino, porque);
    const bool existe = info.exists() && !(info.isDir() && pastaVazia(destino));
    if (existe && !o.sobrescrever)
        return u"A pasta de destino já existe: %1. Use --sobrescrever para substituí-la."_s.arg(destino);
    if (info.exists() && !info.isDir()) return u"O destino não é uma pasta: %1"_s.arg(destino);
    const QDir pai = info.absoluteDir();
    if (!pai.exists() && !arquivos::criaPastas(pai.absolutePath()))
        return u"Não foi possível criar a pasta "_s + pai.absolutePath();

    const QString sufixo = u"%1"_s.arg(QCoreApplication::applicationPid());
    const QString temporaria = destino + u".novo-"_s + sufixo;
    QDir(temporaria).removeRecursively();
    if (!arquivos::criaPastas(temporaria)) return u"Não foi possível criar a pasta "_s + temporaria;

    QString erro;
    try {
        erro = monta(o, temporaria, destino);
    } catch (...) {
        // Stopped (a signal's request, through the progress callback): the
        // half-built folder goes as after a failure.
        QDir(temporaria).removeRecursively();
        throw;
    }
    if (!erro.isEmpty()) {
        QDir(temporaria).removeRecursively();
        return erro;
    }

    // Swap the new installation in; the old one goes only after that worked.
    const QString antiga = destino + u".antigo-"_s + sufixo;
    if (info.exists() && !QDir().rename(destino, antiga)) {
        QDir(temporaria).removeRecursively();
        return u"Não foi possível substituir a pasta "_s + destino;
    }
    if (!QDir().rename(temporaria, destino)) {
        if (info.exists()) QDir().rename(antiga, destino);
        QDir(temporaria).removeRecursively();
        return u"Não foi possível mover a instalação para "_s + destino;
    }
    if (info.exists()) QDir(antiga).removeRecursively();
    return {};
}

}  // namespace demo
