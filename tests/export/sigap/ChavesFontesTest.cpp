// The keys of the sources of both court exports (SIGAP and the TCE-MS
// transparency document): a copy of a row with another amount placed first,
// a key value the writer does not know, or a row repeated a hundred thousand
// times is a damaged file. Taken as data, the copy replaced a line's amount
// or was written as one more record, an unknown line number left a line at
// zeros, and the repeated row gave files of a hundred thousand records, all
// "com sucesso". The message names the file, the row, the field and the
// value, and no file is written (the builders raise before the run writes).
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "export/tcems/ChavesFontesMS.h"
#include "platform/text/Erro.h"
#include "tests/ImprimeQString.h"
#include "tests/export/sigap/ApoioSigap.h"
#include "tests/export/tcems/AmbienteMS.h"

using namespace Qt::StringLiterals;

namespace {

enum class Exportacao { Sigap, MS };

struct Caso {
    Exportacao exportacao;
    QString arquivo;
    // SIGAP: the builder that reads the file; TCE-MS: the map's index field.
    std::function<sigap::RegistrosSigap(const sigap::ContextoSigap&)> construtor;
    QString indice;
    QString campo;    // the key's field (or fields, joined by "/") as the message names it
    int linha;        // the row copied (from 1)
    QString valor;    // its key value as the message names it
    QString quantia;  // an amount field of the row
    // An attribute put into the copy to give it a value the writer does not
    // know ("" when every value is known).
    QString desconhecido;
    // TCE-MS: the key values of the file's rows (none: 1, 2, 3).
    QList<int> chaves = {};
};

// The key fields of a TCE-MS file made for the test: text for the resource's
// codes and annex I's line codes, whole numbers otherwise.
FieldDef campoChave(const QString& nome) {
    static const QStringList textos{u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCULADO"_s, u"PODER"_s, u"RECUR"_s};
    return textos.contains(nome) ? FieldDef(nome, FieldType::String, 10) : FieldDef(nome, FieldType::Integer);
}

// The values the declaration of the file `caminho` knows for `campo` (empty:
// any value).
QStringList conhecidos(const QString& caminho, const QString& campo) {
    for (const anexo::ChaveFonte& c : tcems::chavesDaFonte(caminho, {}))
        if (c.campos == QStringList{campo} && !c.conhecidos.isEmpty()) return c.conhecidos;
    return {};
}

// A TCE-MS source of `quantas` rows: key values `valores` as given, or else
// 1, 2, 3... in every key field, where the field's declaration knows them,
// and otherwise the first, second, third... of those it knows (the
// executive's power and an earmarked resource in the fields of those), and
// an amount.
void gravaFonteMS(const QString& caminho, const QStringList& chaves, int quantas = 3, const QList<int>& valores = {}) {
    QList<FieldDef> campos;
    for (const QString& c : chaves) campos << campoChave(c);
    campos << FieldDef(u"VALOR"_s, FieldType::Float);
    QList<QVariantList> linhas;
    for (int i = 1; i <= (valores.isEmpty() ? quantas : int(valores.size())); ++i) {
        const int k = valores.isEmpty() ? i : valores[i - 1];
        QVariantList l;
        for (const QString& c : chaves) {
            const QStringList declarados = valores.isEmpty() ? conhecidos(caminho, c) : QStringList{};
            const QString valor = declarados.isEmpty() || declarados.contains(QString::number(k))
                                      ? QString::number(k)
                                      : declarados.value(k - 1);
            if (c == u"PODER"_s)
                l << u"E"_s;
            else if (c == u"VINCULADO"_s)
                l << u"A"_s;
            else
                l << (campoChave(c).type == FieldType::Integer ? QVariant(valor.toInt()) : QVariant(valor));
        }
        l << k * 1000.5;
        linhas << l;
    }
    teste::gravaTabela(caminho, campos, linhas);
}

// The file with its rows replaced by `rows(rows of the file)`.
void trocaLinhas(const QString& caminho, const std::function<QList<QByteArray>(const QList<QByteArray>&)>& troca) {
    QByteArray b = teste::leArquivo(caminho);
    const qsizetype inicio = b.indexOf("<ROWDATA>") + 9;
    const qsizetype fim = b.indexOf("</ROWDATA>");
    ASSERT_GT(inicio, 8);
    ASSERT_GT(fim, inicio);
    QList<QByteArray> linhas;
    static const QRegularExpression row(u"<ROW\\b[^>]*/>"_s);
    for (auto m = row.globalMatch(QString::fromUtf8(b.mid(inicio, fim - inicio))); m.hasNext();)
        linhas << m.next().captured().toUtf8();
    QByteArray novo = b.left(inicio) + '\n';
    for (const QByteArray& l : troca(linhas)) novo += l + '\n';
    novo += b.mid(fim);
    teste::gravaArquivo(caminho + u".novo"_s, novo);
    QFile::remove(caminho);
    ASSERT_TRUE(QFile::rename(caminho + u".novo"_s, caminho));
}

// The ROW with `campo` set to `valor` (added when the row lacks it).
QByteArray comAtributo(QByteArray linha, const QString& campo, const QString& valor) {
    const QRegularExpression atributo(u"\\b"_s + campo + u"=\"[^\"]*\""_s);
    QString t = QString::fromUtf8(linha);
    const QString novo = campo + u"=\""_s + valor + u'"';
    if (t.contains(atributo))
        t.replace(atributo, novo);
    else
        t.replace(u"<ROW "_s, u"<ROW "_s + novo + u' ');
    return t.toUtf8();
}

QString repete(const QString& arquivo, int linha, const QString& campo, const QString& valor, int anterior) {
    return u"O arquivo \"%1\" está danificado: a linha %2 repete no campo \"%3\" o valor \"%4\" da linha %5, e esse "
           u"valor identifica uma linha só. Nenhum arquivo foi gerado."_s.arg(arquivo)
        .arg(linha)
        .arg(campo, valor)
        .arg(anterior);
}

QString desconhece(const QString& arquivo, int linha, const QString& campo, const QString& valor) {
    return u"O arquivo \"%1\" está danificado: a linha %2 traz no campo \"%3\" o valor \"%4\", que não é um dos que "
           u"identificam as linhas deste arquivo. Nenhum arquivo foi gerado."_s.arg(arquivo)
        .arg(linha)
        .arg(campo, valor);
}

const Caso kCasos[] = {
    // SIGAP, on the fixture files.
    {Exportacao::Sigap, u"ANX2_RGF_SIGAP.XML"_s, sigap::RGFDividaConsolidadaLiquida, {}, u"ORDEM"_s, 1, u"1"_s,
     u"EXER_ANT"_s, u"ORDEM=\"8\""_s},
    {Exportacao::Sigap, u"ANX2_RGF_PREV_SIGAP.XML"_s, sigap::RGFDividaConsolidadaLiquida, {}, u"LINHAMA"_s, 1,
     u"42"_s, u"EXERC_ANT"_s, u"LINHAMA=\"47\""_s},
    {Exportacao::Sigap, u"ANX2_RGF_LIMITES_SIGAP.XML"_s, sigap::RGFTrajetoriaAjusteDividaConsolidada, {}, u"TIPO"_s,
     2, u"DCL"_s, u"QUAD1"_s, u"TIPO=\"XYZ\""_s},
    {Exportacao::Sigap, u"ANX03_P632.XML"_s, sigap::RGFGarantiaContraGarantia, {}, u"SIGAPLRF_RO"_s, 1,
     u"203010100000000"_s, u"EXER_ANT"_s, u"SIGAPLRF_RO=\"203010700000000\""_s},
    {Exportacao::Sigap, u"ANX4_RGF_SIGAP.XML"_s, sigap::RGFOperacaoCredito, {}, u"SIGAPLRF_RO"_s, 1,
     u"204010100000000"_s, u"ACUMULADO"_s, u"SIGAPLRF_RO=\"204010300000000\""_s},
    {Exportacao::Sigap, u"ANX3_RCL_TOT.XML"_s, sigap::RGFOperacaoCredito, {}, u"ANO"_s, 1, u"2011"_s, u"SALD_ANT"_s,
     {}},
    {Exportacao::Sigap, u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, sigap::RGFdisponibilidadeCaixa, {},
     u"VINGRUPO/VINCODIGO/VINCULADO/PODER"_s, 3, u"002/001/B/"_s, u"CAIXA"_s, u"VINCULADO=\"D\""_s},
    {Exportacao::Sigap, u"ANX6_RGF_SIGAP.XML"_s, sigap::RGFRestosPagar, {}, u"VINGRUPO/VINCODIGO/VINCULADO/PODER"_s, 1,
     u"001/101/A/"_s, u"PROCESSADO"_s, u"VINCULADO=\"D\""_s},
    {Exportacao::Sigap, u"PublicacaoSIGAP.XML"_s, sigap::Publicidade, {}, u"Entidade/DataRef/TipoComunic/TipoRel/Descricao"_s,
     1, u"12/2012-04-30/1/2/Publicação no Diário O"_s, u"Exercicio"_s, {}},
    {Exportacao::Sigap, u"ANX6_RREO_SIGAP.XML"_s, sigap::RRresultadoNominalDivida, {}, u"LINHA/SIGAPLRF_RO"_s, 1,
     u"12/106010100000000"_s, u"G"_s, u"LINHA=\"22\""_s},
    {Exportacao::Sigap, u"ANX9_RREO_SIGAP.XML"_s, sigap::RRrestosUnidadeorcamentaria, {},
     u"ORDEM/GRUPO/PODER/ORGAO"_s, 1, u"1/1/01/01"_s, u"RP_EXER"_s, u"ORDEM=\"2\""_s},
    {Exportacao::Sigap, u"ANX10_RREO_SIGAP.XML"_s, sigap::RRreceitaDespesaMDE, {}, u"SEQ"_s, 1, u"1"_s,
     u"ACUMULADO"_s, u"SEQ=\"8\""_s},
    {Exportacao::Sigap, u"ANX11R_RREO_SIGAP.XML"_s, sigap::RRreceitaOpeCreDespesaCapital, {}, u"ORDEM"_s, 1, u"1"_s,
     u"PREV_ATUAL"_s, u"ORDEM=\"2\""_s},
    {Exportacao::Sigap, u"ANX11D_RREO_SIGAP.XML"_s, sigap::RRreceitaOpeCreDespesaCapital, {}, u"ORDEM"_s, 1, u"2"_s,
     u"PREV_ATUAL"_s, u"ORDEM=\"7\""_s},
    {Exportacao::Sigap, u"ANX11A_RREO_SIGAP.XML"_s, sigap::RRreceitaOpeCreDespesaCapital, {}, u"ORDEM"_s, 1, u"6"_s,
     u"PREV_ATUAL"_s, u"ORDEM=\"1\""_s},
    {Exportacao::Sigap, u"ANX13_RREO_SIGAP.XML"_s, sigap::RRprojecaoAtuarialRPPS, {}, u"ANO"_s, 1, u"2012"_s,
     u"RECEITA"_s, {}},
    {Exportacao::Sigap, u"ANX16_RREO_SIGAP.XML"_s, sigap::RRreceitaDespesaSAUDE, {}, u"ORDEM"_s, 1, u"1"_s,
     u"ACUMULADA"_s, u"ORDEM=\"31\""_s},
    // TCE-MS: a file of the map's key, read as every map reads its file;
    // the RREO sources know the line numbers their windows write.
    {Exportacao::MS, u"RREO_ANX01_REC_462.XML"_s, {}, u"LINHAMS"_s, u"LINHAMS"_s, 1, u"1"_s, u"VALOR"_s,
     u"LINHAMS=\"35\""_s},
    {Exportacao::MS, u"RREO_ANX01_DES_462.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"6\""_s},
    {Exportacao::MS, u"RREO_ANX2_DESPESA.XML"_s, {}, {}, u"GRUPO/FUNCAO/CODIGO"_s, 1, u"1/1/1"_s, u"VALOR"_s,
     u"GRUPO=\"5\""_s},
    {Exportacao::MS, u"ANX3_RCL_RJ36_PRINT.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"24\""_s},
    {Exportacao::MS, u"RREO_ANX05_577.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"28\""_s},
    {Exportacao::MS, u"RREO_ANX06_462.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"11\""_s},
    {Exportacao::MS, u"RREO_ANX07_462.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"29\""_s},
    {Exportacao::MS, u"ANX7_RP_P441.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"29\""_s},
    {Exportacao::MS, u"ANX9_MS.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"27\""_s},
    {Exportacao::MS, u"ANX10_577.XML"_s, {}, u"LINHAMS"_s, u"LINHAMS"_s, 1, u"1"_s, u"VALOR"_s, u"LINHAMS=\"66\""_s},
    {Exportacao::MS, u"QUADROXI633D.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"2"_s, u"VALOR"_s, u"ORDEM=\"1\""_s,
     {2, 3, 4}},
    {Exportacao::MS, u"ANX13_RREO_MS.XML"_s, {}, u"ANO"_s, u"ANO"_s, 1, u"1"_s, u"VALOR"_s, {}},
    {Exportacao::MS, u"ANX14_RREO.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"15\""_s},
    {Exportacao::MS, u"RREO_ANX16_462.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"31\""_s},
    {Exportacao::MS, u"ANX17_PPP_ESP.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"18\""_s},
    {Exportacao::MS, u"ANX17_RESUMO.XML"_s, {}, u"ORDEM"_s, u"GRUPO/ORDEM"_s, 1, u"1/1"_s, u"VALOR"_s,
     u"GRUPO=\"8\""_s},
    {Exportacao::MS, u"ANX10_MDE.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"3\""_s, {1, 2}},
    {Exportacao::MS, u"ANX11_RESUMOMS.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"2\""_s, {1, 5}},
    {Exportacao::MS, u"ANX1_RGF_RJ36_PRINT_MS.XML"_s, {}, u"RECUR"_s, u"RECUR/SEQ"_s, 1, u"00010/1"_s, u"VALOR"_s,
     u"RECUR=\"00150\""_s},
    {Exportacao::MS, u"P632AX02AMA.XML"_s, {}, u"LINHAMA"_s, u"LINHAMA"_s, 1, u"41"_s, u"VALOR"_s,
     u"LINHAMA=\"47\""_s},
    {Exportacao::MS, u"P632AX02BMA.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"9\""_s},
    {Exportacao::MS, u"P632AX03AMA.XML"_s, {}, u"SEQ"_s, u"SEQ"_s, 1, u"1"_s, u"VALOR"_s, u"SEQ=\"18\""_s},
    {Exportacao::MS, u"RGF_ANX4.XML"_s, {}, u"LINHAMS"_s, u"LINHAMS/SIGAPLRF_RO"_s, 1, u"1/1"_s, u"VALOR"_s,
     u"LINHAMS=\"33\""_s},
    {Exportacao::MS, u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, {}, {}, u"VINGRUPO/VINCODIGO/VINCULADO/PODER"_s, 1,
     u"1/1/A/E"_s, u"VALOR"_s, u"PODER=\"X\""_s},
    {Exportacao::MS, u"ANX6_RGF_SIGAP.XML"_s, {}, {}, u"VINGRUPO/VINCODIGO/VINCULADO/PODER"_s, 1, u"1/1/A/E"_s,
     u"VALOR"_s, u"VINCULADO=\"D\""_s},
    {Exportacao::MS, u"P632AX07MA.XML"_s, {}, u"ORDEM"_s, u"ORDEM"_s, 1, u"1"_s, u"VALOR"_s, u"ORDEM=\"13\""_s},
    {Exportacao::MS, u"QM58AX16MA.XML"_s, {}, u"LINHA"_s, u"LINHA"_s, 1, u"62"_s, u"VALOR"_s, u"LINHA=\"61\""_s},
};

// The message of reading the case's file (empty: read without a word).
QString mensagemDe(const Caso& c, const teste_sigap::PastaDados& sigapDados, teste::AmbienteMS& ms) {
    try {
        if (c.exportacao == Exportacao::Sigap)
            c.construtor(teste_sigap::contexto(sigapDados.pasta(), QString()));
        else
            ms.ms.carregaDados(c.arquivo, c.indice);
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

TEST(ChavesDasFontes, CopiaValorDesconhecidoOuRepeticaoRecusadosNomeandoArquivoLinhaCampoEValor) {
    teste_sigap::PastaDados sigapDados;
    teste::AmbienteMS ms;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const bool sigap = c.exportacao == Exportacao::Sigap;
        const QString caminho = sigap ? sigapDados.caminho(c.arquivo) : ms.dados + c.arquivo;
        const QString nome = sigap ? c.arquivo : caminho;
        const auto base = [&] {
            if (sigap)
                sigapDados.restaura();
            else
                gravaFonteMS(caminho, c.campo.split(u'/'), 3, c.chaves);
        };
        base();
        ASSERT_EQ(mensagemDe(c, sigapDados, ms), QString());
        QList<QByteArray> linhas;
        trocaLinhas(caminho, [&](const QList<QByteArray>& l) {
            linhas = l;
            return l;
        });
        const int n = int(linhas.size());
        ASSERT_GE(n, c.linha);
        const QByteArray copiada = linhas[c.linha - 1];

        // A copy with another amount placed first: the true row comes after it.
        trocaLinhas(caminho, [&](const QList<QByteArray>& l) {
            return QList<QByteArray>{comAtributo(copiada, c.quantia, u"777777.77"_s)} + l;
        });
        EXPECT_EQ(mensagemDe(c, sigapDados, ms), repete(nome, c.linha + 1, c.campo, c.valor, 1));

        // The row repeated a hundred thousand times: the first copy stops the reading.
        base();
        trocaLinhas(caminho, [&](const QList<QByteArray>& l) { return l + QList<QByteArray>(100000, copiada); });
        EXPECT_EQ(mensagemDe(c, sigapDados, ms), repete(nome, n + 1, c.campo, c.valor, c.linha));

        // A TCE-MS file whose key takes any value: 99,999 rows of their own,
        // then a copy of the first at row 100,000.
        if (!sigap && c.desconhecido.isEmpty()) {
            gravaFonteMS(caminho, c.campo.split(u'/'), 99999);
            trocaLinhas(caminho, [&](const QList<QByteArray>& l) { return l + QList{l.first()}; });
            EXPECT_EQ(mensagemDe(c, sigapDados, ms), repete(nome, 100000, c.campo, c.valor, 1));
        }

        // A value the writer does not know.
        if (c.desconhecido.isEmpty()) continue;
        base();
        const qsizetype igual = c.desconhecido.indexOf(u'=');
        const QString campo = c.desconhecido.left(igual);
        const QString valor = c.desconhecido.mid(igual + 2).chopped(1);
        trocaLinhas(caminho, [&](const QList<QByteArray>& l) { return l + QList{comAtributo(copiada, campo, valor)}; });
        EXPECT_EQ(mensagemDe(c, sigapDados, ms), desconhece(nome, n + 1, campo, valor));
    }
}

// Annex IV on the audit court's ledger: every row has line 0 and no account,
// and none is found by them; the file is the window's, not a damaged one.
TEST(ChavesDasFontes, AnexoIVDoRazaoDoTribunalComLinhaZeroSemContaELido) {
    teste::AmbienteMS ms;
    const QList<FieldDef> campos{FieldDef(u"LINHAMS"_s, FieldType::Integer),
                                 FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
                                 FieldDef(u"ACUMULADO"_s, FieldType::Float)};
    teste::gravaTabela(ms.dados + u"RGF_ANX4.XML"_s, campos,
                       {{0, QString(), 1.0}, {0, QString(), 2.0}, {0, QString(), 3.0}});
    Caso c{Exportacao::MS, u"RGF_ANX4.XML"_s, {}, u"LINHAMS"_s};
    teste_sigap::PastaDados sigapDados;
    EXPECT_EQ(mensagemDe(c, sigapDados, ms), QString());
}
