// Every computed row of every annex carries an amount on the demo
// installation: each annex is printed through its own window, as the
// accountant prints it (ImpressaoTodosAnexos.h), and every data row of the
// pages the preview received must show a non-zero amount in at least one
// column, unless tests/apoio/LinhasZeroDemo.cpp says why it cannot.
// A row that is zero on the demo is a row no end-to-end check reaches.
//
// LC101_LISTA_ZEROS=1 prints every zero row found, listed or not.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/PageModel.h"
#include "suite/EstadosDemo.h"
#include "tests/apoio/LinhasZeroDemo.h"
#include "tests/demo/ImpressaoTodosAnexos.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// The data rows of the pages (items of a detail band whose tops lie within
// half a millimetre), as (caption, all amounts zero) for the rows that print
// at least one amount. The caption is the row's texts that are not amounts,
// left to right.
QList<std::pair<QString, bool>> linhasDe(const rpt::Document& documento) {
    QList<std::pair<QString, bool>> linhas;
    for (const rpt::Page& pagina : documento.pages) {
        QList<const rpt::PageItem*> itens;
        for (const rpt::PageItem& it : pagina.items)
            if (it.detail && it.kind == rpt::PageItem::Text) itens << &it;
        std::stable_sort(itens.begin(), itens.end(),
                         [](const rpt::PageItem* a, const rpt::PageItem* b) { return a->rect.top() < b->rect.top(); });
        for (qsizetype i = 0; i < itens.size();) {
            qsizetype j = i;
            while (j < itens.size() && itens[j]->rect.top() - itens[i]->rect.top() < 0.5) ++j;
            QList<const rpt::PageItem*> linha = itens.mid(i, j - i);
            std::sort(linha.begin(), linha.end(),
                      [](const rpt::PageItem* a, const rpt::PageItem* b) { return a->rect.left() < b->rect.left(); });
            QStringList legenda;
            int valores = 0;
            bool todosZero = true;
            for (const rpt::PageItem* it : linha) {
                const QString texto = it->text.simplified();
                bool zero = false;
                if (teste::ehValor(texto, zero)) {
                    ++valores;
                    todosZero = todosZero && zero;
                } else if (!texto.isEmpty()) {
                    legenda << texto;
                }
            }
            if (valores > 0) linhas.append({legenda.join(u' '), todosZero});
            i = j;
        }
    }
    return linhas;
}

struct Estado {
    const char* uf;
};
void PrintTo(const Estado& e, std::ostream* os) { *os << e.uf; }

class DemoCompleta : public ::testing::TestWithParam<Estado> {
protected:
    AmbienteJanela amb{QString::fromLatin1(GetParam().uf)};
    // Annex -> caption -> whether some print of the annex showed an amount
    // on it (a caption printed in several blocks counts once).
    QMap<QString, QMap<QString, bool>> comValor;
    QStringList todas;  // every row left zero, for LC101_LISTA_ZEROS

    void SetUp() override { ASSERT_TRUE(amb.pronto()); }

    // Reads the rows a print showed.
    void confere(const QString& anexo, const QString&, const rpt::Document& paginas) {
        QMap<QString, bool>& linhas = comValor[anexo];
        for (const auto& [linha, zero] : linhasDe(paginas)) linhas[linha] = linhas.value(linha) || !zero;
    }

    // Every row zero in every column of every print of its annex, unless the
    // table says why; and, on the default demo, every row the table names
    // must still be zero.
    void fecha() {
        // The table is the default demo's: a state's rules may fill a row
        // that the plain case leaves zero.
        const bool padrao = GetParam().uf == std::string("GO");
        for (auto a = comValor.cbegin(); a != comValor.cend(); ++a)
            for (auto it = a.value().cbegin(); it != a.value().cend(); ++it) {
                const bool prevista =
                    demo::linhaZeroPrevista(a.key(), it.key(), padrao ? QString() : QString::fromLatin1(GetParam().uf));
                if (!it.value()) todas << u"%1: %2"_s.arg(a.key(), it.key());
                if (!it.value() && !prevista)
                    ADD_FAILURE() << "zero em todas as colunas: " << a.key().toStdString() << ": "
                                  << it.key().toStdString();
                if (it.value() && demo::linhaZeroDoEstado(a.key(), it.key(), QString::fromLatin1(GetParam().uf)))
                    ADD_FAILURE() << "tem valor, mas a tabela do estado a lista: " << a.key().toStdString() << ": "
                                  << it.key().toStdString();
                if (it.value() && prevista && padrao)
                    ADD_FAILURE() << "tem valor, mas a tabela de linhas zeradas a lista: " << a.key().toStdString()
                                  << ": " << it.key().toStdString();
            }
    }
};

}  // namespace

TEST_P(DemoCompleta, TodaLinhaCalculadaTemValor) {
    teste::ImpressaoTodosAnexos impressao(amb, QString::fromLatin1(GetParam().uf),
                                          [this](const QString& anexo, const QString& caso,
                                                 const rpt::Document& paginas) { confere(anexo, caso, paginas); });
    impressao.imprimeTodos();
    fecha();
    for (const QString& f : std::as_const(impressao.falhas)) ADD_FAILURE() << f.toStdString();
    if (qEnvironmentVariableIntValue("LC101_LISTA_ZEROS") == 1)
        for (const QString& z : std::as_const(todas)) std::printf("%s\n", z.toUtf8().constData());
}

// The plain case and every state whose rules the program follows.
INSTANTIATE_TEST_SUITE_P(, DemoCompleta,
                         ::testing::Values(Estado{"GO"}, Estado{"SP"}, Estado{"MS"}, Estado{"RO"}, Estado{"MA"},
                                           Estado{"PR"}, Estado{"PE"}, Estado{"PI"}),
                         [](const ::testing::TestParamInfo<Estado>& i) { return std::string(i.param.uf); });
