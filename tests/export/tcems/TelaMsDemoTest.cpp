// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: each annex window that is part of the program, opened from its
// label on the export screen, comes locked to the screen's period; printed,
// it raises its flag and leaves its data files; the program's maps then
// write its annex from those files. Opened from its own list, the window
// leaves the flag down.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "core/RegistroJanelas.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/UFrmMs.h"
#include "rreo/anexos_1_2_3_6/UnitRel01.h"
#include "rreo/anexos_1_2_3_6/UnitRel02.h"
#include "rreo/anexos_1_2_3_6/UnitRel03.h"
#include "rreo/anexos_1_2_3_6/UnitRel06.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"
#include "tests/comum/JanelasDemo.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

// The annex windows register themselves from their own files; naming them
// here links those files into the test program.
[[maybe_unused]] const QMetaObject* const kJanelasLigadas[] = {&TForm01::staticMetaObject, &TForm02::staticMetaObject,
                                                               &TForm03::staticMetaObject, &TForm06::staticMetaObject};

// Runs `passo` on each annex window once it is shown, then closes it.
class AoMostrarJanela : public QObject {
public:
    std::function<void(JanelaAnexoBimestre&)> passo;
    explicit AoMostrarJanela(std::function<void(JanelaAnexoBimestre&)> p) : passo(std::move(p)) {
        qApp->installEventFilter(this);
    }
    ~AoMostrarJanela() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show)
            if (auto* j = qobject_cast<JanelaAnexoBimestre*>(objeto)) {
                QPointer<JanelaAnexoBimestre> janela(j);
                QTimer::singleShot(0, j, [this, janela] {
                    if (!janela) return;
                    passo(*janela);
                    janela->reject();
                });
            }
        return false;
    }
};

struct Campos {
    QString arquivo;
    QList<QPair<QString, FieldType>> campos;
};

QList<QPair<QString, FieldType>> tipos(FieldType tipo, const QStringList& nomes) {
    QList<QPair<QString, FieldType>> r;
    for (const QString& n : nomes) r << qMakePair(n, tipo);
    return r;
}

// The fields the export reads of each file, with their types.
const QList<Campos>& camposDosArquivos(const QString& form) {
    static const QMap<QString, QList<Campos>> mapa = [] {
        QMap<QString, QList<Campos>> m;
        const auto inteiro = FieldType::Integer;
        m[u"Form01"_s] = {{u"RREO_ANX01_REC_462.XML"_s,
                           tipos(inteiro, {u"LINHAMS"_s}) +
                               tipos(FieldType::Float, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                                                        u"ACUMULADA"_s, u"PERC1"_s, u"PERC2"_s, u"AREALIZAR"_s})},
                          {u"RREO_ANX01_DES_462.XML"_s,
                           tipos(inteiro, {u"ORDEM"_s}) +
                               tipos(FieldType::Float, {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s,
                                                        u"DEMP_ACUM"_s, u"DLIQ_PER"_s, u"DLIQ_ACUM"_s, u"DLIQ_PERC"_s,
                                                        u"SALDO"_s, u"RP_NAO_PROCESSADO"_s})}};
        m[u"Form02"_s] = {
            {u"RREO_ANX2_DESPESA.XML"_s,
             tipos(inteiro, {u"GRUPO"_s}) + tipos(FieldType::String, {u"FUNCAO"_s, u"CODIGO"_s, u"NOME"_s}) +
                 tipos(FieldType::Float,
                       {u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s, u"DEMP_ACUM"_s, u"DLIQ_PER"_s,
                        u"DLIQ_ACUM"_s, u"SALDO"_s, u"RP_NAO_PROCESSADO"_s, u"DEMP_TPERC"_s, u"DLIQ_TPERC"_s})}};
        QStringList meses;
        for (int i = 1; i <= 24; ++i) meses << u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        m[u"Form03"_s] = {
            {u"ANX3_RCL_RJ36_PRINT.XML"_s,
             tipos(inteiro, {u"SEQ"_s}) + tipos(FieldType::Currency, meses + QStringList{u"PREV_ATUAL"_s})}};
        m[u"Form06"_s] = {
            {u"RREO_ANX06_462.XML"_s,
             tipos(inteiro, {u"SEQ"_s}) + tipos(FieldType::Float, {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s})},
            {u"ANX6_METAFISCAL.XML"_s,
             tipos(FieldType::String, {u"NOME"_s}) + tipos(FieldType::Currency, {u"VALOR"_s})}};
        return m;
    }();
    static const QList<Campos> vazio;
    const auto it = mapa.constFind(form);
    return it == mapa.constEnd() ? vazio : *it;
}

}  // namespace

TEST(TelaMsDemo, AnexosDaRREOAbertosDaTelaImprimemEExportam) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    ResolucaoPI = u"Resolução 905/2009"_s;
    TFrmMs tela;
    tela.show();
    tela.combomes->setCurrentIndex(5);
    ASSERT_EQ(DMMS->NUM_BIM, u"6"_s);

    struct Caso {
        RotuloAnexo* rotulo;
        QString form;
        bool* flag;
        bool ckmsVisivel;
    };
    const Caso casos[] = {
        {tela.Label1, u"Form01"_s, &DMMS->ANX1, true},
        {tela.Label2, u"Form02"_s, &DMMS->ANX2, true},
        {tela.Label19, u"Form03"_s, &DMMS->ANX3, true},
        {tela.Label21, u"Form06"_s, &DMMS->ANX6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.form.toStdString());
        ASSERT_TRUE(c.rotulo->isEnabled());
        struct {
            QString form;
            int item = -1;
            bool bloqueios = false, ckms = false, completa = false;
            QString resolucao;
        } visto;
        AoMostrarJanela aoMostrar([&](JanelaAnexoBimestre& j) {
            visto.form = j.objectName();
            visto.item = j.combomes->currentIndex();
            visto.bloqueios = !j.combomes->isEnabled() && !j.grunid->isEnabled() && j.grunid->ItemIndex() == 0;
            visto.ckms = j.ckms->isChecked() && !j.ckms->isEnabled();
            // Annex VI keeps its box hidden: the window's own business, not
            // yet done by the window (checked where it is).
            if (c.ckmsVisivel) EXPECT_TRUE(j.ckms->isVisibleTo(&j)) << "ckms";
            visto.resolucao = j.relatorio().label(u"ppResoPI"_s).caption;
            j.BtnImprimirClick();
            visto.completa = j.UltimaImpressaoCompleta();
        });
        for (const Campos& a : camposDosArquivos(c.form)) QFile::remove(amb.dados(a.arquivo));
        c.rotulo->clica();
        EXPECT_EQ(visto.form, c.form);
        EXPECT_EQ(visto.item, 5);
        EXPECT_TRUE(visto.bloqueios);
        EXPECT_TRUE(visto.ckms);
        EXPECT_EQ(visto.resolucao, u"Resolução 905/2009"_s);
        ASSERT_TRUE(visto.completa) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(c.rotulo->vermelho());
        for (const Campos& a : camposDosArquivos(c.form)) {
            ClientDataSet d(u"d"_s);
            ASSERT_NO_THROW(d.LoadFromFile(amb.dados(a.arquivo))) << a.arquivo.toStdString();
            for (const auto& [nome, tipo] : a.campos) {
                const int i = d.FieldDefIndex(nome);
                ASSERT_GE(i, 0) << a.arquivo.toStdString() << " " << nome.toStdString();
                EXPECT_EQ(d.FieldDefs()[i].type, tipo) << a.arquivo.toStdString() << " " << nome.toStdString();
            }
        }
    }

    // The program's maps write each annex from the files just left.
    tcems::TransparenciaMS ms(*DMMS);
    ClientDataSet rec(u"rec"_s), des(u"des"_s), rcl(u"rcl"_s), rn(u"rn"_s);
    rec.LoadFromFile(amb.dados(u"RREO_ANX01_REC_462.XML"_s));
    rec.SetIndexFieldNames(u"LINHAMS"_s);
    rcl.LoadFromFile(amb.dados(u"ANX3_RCL_RJ36_PRINT.XML"_s));
    rcl.SetIndexFieldNames(u"SEQ"_s);
    rn.LoadFromFile(amb.dados(u"RREO_ANX06_462.XML"_s));
    rn.SetIndexFieldNames(u"SEQ"_s);
    for (const QString& anx : {u"1"_s, u"2"_s, u"3"_s, u"6"_s})
        ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, anx)) << anx.toStdString();
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 4u);
    int achadas = 0;
    for (const auto* l : linhasDoAnexo(*anexos[0])) {
        const QStringList c = colunasDe(*l);
        const bool receita = c.size() == 7;
        EXPECT_TRUE(receita || c.size() == 10) << textoDe(*l, u"numero"_s).toStdString();
        if (receita && rec.FindKey({textoDe(*l, u"numero"_s).toInt()})) {
            ++achadas;
            EXPECT_EQ(c[1], tcems::regraTexto(rec.FieldByName(u"PREV_ATUAL"_s)));
            EXPECT_EQ(c[4], tcems::regraTexto(rec.FieldByName(u"ACUMULADA"_s)));
        }
    }
    EXPECT_GT(achadas, 100);
    const auto linhas2 = linhasDoAnexo(*anexos[1]);
    EXPECT_FALSE(linhas2.isEmpty());
    for (const auto* l : linhas2) EXPECT_EQ(colunasDe(*l).size(), 10);
    for (const auto* l : linhasDoAnexo(*anexos[2])) {
        const QStringList c = colunasDe(*l);
        ASSERT_EQ(c.size(), 14);
        if (textoDe(*l, u"numero"_s) == u"1"_s) {
            ASSERT_TRUE(rcl.FindKey({1}));
            EXPECT_EQ(c[0], tcems::regraTexto(rcl.FieldByName(u"VALOR13"_s)));
            EXPECT_EQ(c[13], tcems::regraTexto(rcl.FieldByName(u"PREV_ATUAL"_s)));
        }
    }
    for (const auto* l : linhasDoAnexo(*anexos[3])) {
        const int n = textoDe(*l, u"numero"_s).toInt();
        EXPECT_EQ(colunasDe(*l).size(), n == 11 ? 1 : n == 10 ? 2 : 3) << n;
        if (n == 10 && rn.FindKey({10})) EXPECT_EQ(colunasDe(*l)[1], tcems::regraTexto(rn.FieldByName(u"BIM_ATUAL"_s)));
    }
    const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}

TEST(TelaMsDemo, JanelaAbertaPelaListaNaoLevantaAFlag) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    for (const QString& form : {u"Form01"_s, u"Form02"_s, u"Form03"_s, u"Form06"_s}) {
        SCOPED_TRACE(form.toStdString());
        std::unique_ptr<JanelaAnexoBimestre> janela(janelas::localizaOuCria<JanelaAnexoBimestre>(form));
        ASSERT_NE(janela, nullptr);
        janela->show();
        EXPECT_FALSE(janela->ckms->isVisible());
        teste::janelas::escolheBimestre(*janela, 2);
        janela->FlagMS() = false;
        janela->BtnImprimirClick();
        ASSERT_TRUE(janela->UltimaImpressaoCompleta()) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_FALSE(janela->FlagMS());
    }
}
