// The ordinance-109 tables end to end on a copy of the demo installation,
// through the main window's "ANEXO 101" button: the first run computes
// without the recalculation question, "No" prints the stored files, a
// missing balance-sheet file is rebuilt without asking; the seven sections
// on their own pages; and the cross-annex identities of the year's figures
// (category against function, function against RREO annex II in bimester 6,
// revenue against the year's receipts).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <optional>

#include "core/inicio/LC101.h"
#include "core/comum/ServicosImpressao.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/portaria109/ArquivosPortaria109.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using teste::janelas::AmbienteJanela;
using namespace Qt::StringLiterals;
namespace p109 = portaria109;

namespace {

const QStringList kDesenvolvedor{u"/opt/gorv/lc101"_s, u"GORV"_s, u"qkirxn"_s};
const QString kConfirma =
    u"O Calculo desse relatório poderá levar alguns minutos. Deseja realmente calcular esse Anexo ? "_s;

struct Portaria109Demo : ::testing::Test {
    AmbienteJanela amb;
    QTemporaryDir dir;
    std::optional<rpt::Document> paginas;
    QString texto;
    int previas = 0;

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        // What the preview shows, and its PDF text, while the run's datasets
        // are open.
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            ++previas;
            paginas = rpt::documentoMostrado(w);
            const QString pdf = dir.filePath(u"p109.pdf"_s);
            ImprimePDF(rpt::relatorioMostrado(w), u"PDF"_s, pdf);
            texto = teste::janelas::textoPdf(pdf);
        });
    }
    void TearDown() override { rpt::setPreviewRunner({}); }

    QString arquivo(const QString& nome) const { return amb.dados(nome); }
    QByteArray conteudo(const QString& nome) const {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One click of "ANEXO 101" with the answers given; the boxes shown.
    QStringList clica(TFrmPrincipalKW63& j, const QList<ui::Botao>& respostas) {
        ui::ScriptedResponder r;
        for (ui::Botao b : respostas) r.responde(b);
        j.BTN3->click();
        return r.textos();
    }
};

// Sums of a block's amounts by a key field.
std::map<QString, std::vector<double>> somas(const QString& arquivo, const QString& norde, const QString& chave) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    std::map<QString, std::vector<double>> r;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FieldByName(u"NORDE"_s).AsString() != norde) continue;
        std::vector<double>& v = r[d.FieldByName(chave).AsString()];
        v.resize(4);
        for (int i = 0; i < 4; ++i) v[i] += d.FieldByName(i == 0 ? u"VALOR"_s : u"VALOR%1"_s.arg(i)).AsFloat();
    }
    return r;
}

}  // namespace

TEST_F(Portaria109Demo, MainWindowButtonRunsTheTables) {
    TFrmPrincipalKW63 j(kDesenvolvedor);
    j.show();
    ASSERT_TRUE(j.BTN3->isEnabled());
    for (const QString& f : {p109::kArquivoReceita, p109::kArquivoDespesa, p109::kArquivoBalanco})
        QFile::remove(arquivo(f));

    // First run of the year: no recalculation question.
    EXPECT_EQ(clica(j, {ui::Botao::Sim}), QStringList{kConfirma});
    ASSERT_EQ(previas, 1);
    ASSERT_TRUE(paginas.has_value());
    const QStringList secoes{u"BALANÇO PATRIMONIAL - ATIVO"_s,
                             u"BALANÇO PATRIMONIAL - PASSIVO"_s,
                             u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS"_s,
                             u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS - CATEGORIA"_s,
                             u"DESPESAS POR FUNÇÃO"_s,
                             u"DESPESAS - RESTOS A PAGAR"_s,
                             u"FUNÇÕES - RESTOS A PAGAR"_s};
    // Each section starts a page of its own, after the one before it.
    int anterior = -1;
    for (const QString& s : secoes) {
        int primeira = -1;
        for (int i = 0; i < paginas->pages.size() && primeira < 0; ++i)
            if (texts(paginas->pages[i]).contains(s) && i > anterior) primeira = i;
        ASSERT_GE(primeira, 0) << s.toStdString();
        EXPECT_GT(primeira, anterior) << s.toStdString();
        anterior = primeira;
    }
    for (const char* t : {"ANEXO I-A", "ANEXO I-B", "ANEXO I-C", "ANEXO I-D", "ANEXO I-E", "TOTAL",
                          "Quadro dos Dados Contábeis Consolidados Municipais", "FONTE: GORV - Contabilidade"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    // "No" prints the files as they are.
    const QByteArray antes[] = {conteudo(p109::kArquivoReceita), conteudo(p109::kArquivoDespesa),
                                conteudo(p109::kArquivoBalanco)};
    EXPECT_EQ(clica(j, {ui::Botao::Sim, ui::Botao::Nao}), (QStringList{kConfirma, u"Deseja recalcular?"_s}));
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(conteudo(p109::kArquivoReceita), antes[0]);
    EXPECT_EQ(conteudo(p109::kArquivoDespesa), antes[1]);
    EXPECT_EQ(conteudo(p109::kArquivoBalanco), antes[2]);

    // A missing balance sheet: everything again, without the question.
    ASSERT_TRUE(QFile::remove(arquivo(p109::kArquivoBalanco)));
    EXPECT_EQ(clica(j, {ui::Botao::Sim}), QStringList{kConfirma});
    EXPECT_EQ(previas, 3);
    EXPECT_EQ(conteudo(p109::kArquivoBalanco), antes[2]);

    // "No" to the confirmation computes nothing.
    EXPECT_EQ(clica(j, {ui::Botao::Nao}), QStringList{kConfirma});
    EXPECT_EQ(previas, 3);
}

TEST_F(Portaria109Demo, YearFiguresAgreeAcrossBlocksAndAnnexes) {
    const QString pasta = BuscaCaminho(u"D"_s);
    const QString ano = amb.modulo->AnoCliente();
    p109::Recalcula(amb.modulo->Conexao, pasta, ano, false);
    const QString re = arquivo(p109::kArquivoReceita), de = arquivo(p109::kArquivoDespesa),
                  ba = arquivo(p109::kArquivoBalanco);

    // Revenue: the first levels sum to the year's receipts.
    double nivel1 = 0;
    for (const auto& [codigo, v] : somas(re, u"300"_s, u"CODIGO"_s))
        if (codigo.mid(1, 3) == u"000"_s) nivel1 += v[0];
    EXPECT_NEAR(nivel1,
                amb.valor(u"SELECT SUM(VAREC) FROM RECEIT WHERE EXTRACT(YEAR FROM DTLAN) = %1"_s.arg(ano)).toDouble(),
                0.005);

    // Expense: by category and by function, the same year's execution.
    const auto cat = somas(re, u"301"_s, u"CODIGO4"_s);
    const auto fun = somas(de, u"302"_s, u"CODIGO"_s);
    for (int i = 0; i < 3; ++i) {
        double a = 0, b = 0;
        for (const auto& [k, v] : cat) a += v[i];
        for (const auto& [k, v] : fun) b += v[i];
        EXPECT_NEAR(a, b, 0.005) << i;
        EXPECT_NE(a, 0.0) << i;
    }

    // By function, against RREO annex II's function rows up to December.
    ClientDataSet anx2;
    amb.modulo->sqlClasse.setConexao(amb.modulo->Conexao);
    amb.modulo->qrClasse.setConexao(amb.modulo->Conexao);
    TRREO_ANX2_DESPESA::GeraQuadro(
        anx2, {QDate(ano.toInt(), 11, 1), QDate(ano.toInt(), 12, 31), 1, false, &amb.modulo->Conexao});
    // Function rows carry the function's number (no leading zero) and their
    // name unindented; the totals have none, the subfunctions are indented.
    std::map<int, std::pair<double, double>> funcoes;
    for (anx2.First(); !anx2.Eof(); anx2.Next()) {
        const QString funcao = anx2.FieldByName(u"FUNCAO"_s).AsString().trimmed();
        const QString nome = anx2.FieldByName(u"NOME"_s).AsString();
        if (funcao.toInt() == 0 || nome.left(2).trimmed().isEmpty()) continue;
        auto& f = funcoes[funcao.toInt()];
        f.first += anx2.FieldByName(u"DEMP_ACUM"_s).AsFloat();
        f.second += anx2.FieldByName(u"DLIQ_ACUM"_s).AsFloat();
    }
    ASSERT_FALSE(funcoes.empty());
    for (const auto& [funcao, v] : fun) {
        SCOPED_TRACE(funcao.toStdString());
        ASSERT_TRUE(funcoes.count(funcao.toInt()));
        EXPECT_NEAR(v[0], funcoes[funcao.toInt()].first, 0.005);
        EXPECT_NEAR(v[1], funcoes[funcao.toInt()].second, 0.005);
    }

    // Remaining payables of earlier years were paid in the year.
    double pagos = 0;
    for (const auto& [k, v] : somas(re, u"303"_s, u"CODIGO4"_s)) pagos += v[0] + v[2];
    EXPECT_GT(pagos, 0);

    // The balance sheet: its totals add up; a row with an account condition
    // that has no balance is 0, not empty.
    ClientDataSet d;
    d.LoadFromFile(ba);
    auto valor = [&d](int seq) {
        EXPECT_TRUE(d.Locate(u"SEQ"_s, seq)) << seq;
        EXPECT_FALSE(d.FieldByName(u"VALOR"_s).IsNull()) << seq;
        return d.FieldByName(u"VALOR"_s).AsFloat();
    };
    EXPECT_NEAR(valor(1), valor(58) + valor(59), 0.005);
    EXPECT_NEAR(valor(201), valor(247) + valor(248) + valor(252), 0.005);
    EXPECT_NEAR(valor(247), valor(202) + valor(225), 0.005);
    EXPECT_NEAR(valor(4) + valor(5),
                amb.valor(u"SELECT SUM(SALDO) FROM CONPLA WHERE BALCO LIKE '311100%' OR BALCO IN "
                          "('311500','312100','311200','311400')"_s)
                    .toDouble(),
                0.005);
    // Every row has an amount except the rows without an account condition
    // and the totals over them only, and the rows whose accounts the demo's
    // ledger leaves without a balance: financial investments (311300),
    // consignments (3232, 3233, 3231 and 3238 as a whole), the payables
    // registers 321102 to 321105 and the deposits 3241 and 3242, which the
    // cash, debt and payables statements read as well.
    const QSet<int> semValor{9,   11,  12,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  27,  29,  30,
                             31,  32,  33,  35,  36,  37,  40,  41,  44,  46,  47,  48,  49,  50,  54,  55,
                             56,  57,  63,  210, 213, 215, 216, 217, 222, 223, 224, 227, 228, 230, 231, 232,
                             233, 234, 235, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 250, 251};
    const QSet<int> semSaldoNoRazao{6, 203, 204, 205, 208, 211, 212, 214, 220, 221};
    for (d.First(); !d.Eof(); d.Next()) {
        const int seq = d.FieldByName(u"SEQ"_s).AsInteger();
        const bool zero = d.FieldByName(u"VALOR"_s).AsFloat() == 0;
        EXPECT_EQ(zero, semValor.contains(seq) || semSaldoNoRazao.contains(seq)) << seq;
    }
}
