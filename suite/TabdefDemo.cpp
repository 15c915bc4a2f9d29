#include "suite/TabdefDemo.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QVector>

#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"

namespace demo {

using namespace Qt::StringLiterals;

namespace {

QString escapa(const QString& t) {
    QString r = t;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

// A catalog: an integer ORDEM and one text field per page; the value of a
// field in row n is line n of that page.
struct Catalogo {
    QStringList paginas;
    QVector<QStringList> linhas;  // one per ORDEM, one value per page
};

// Client-dataset XML data packet, Windows-1252, no encoding declared.
QString gravaCatalogo(const QString& arquivo, const Catalogo& c) {
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/>");
    for (const QString& p : c.paginas)
        x += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"string\" WIDTH=\"250\"/>").arg(p);
    x += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    for (int i = 0; i < c.linhas.size(); ++i) {
        x += QStringLiteral("<ROW ORDEM=\"%1\"").arg(i + 1);
        for (int f = 0; f < c.paginas.size(); ++f)
            if (!c.linhas[i][f].isEmpty()) x += QStringLiteral(" %1=\"%2\"").arg(c.paginas[f], escapa(c.linhas[i][f]));
        x += QStringLiteral("/>");
    }
    x += QStringLiteral("</ROWDATA></DATAPACKET>");
    try {
        arquivos::gravaAtomico(arquivo, win1252::encode(x));
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return {};
}

// 40 lines of a simple page; `corpo` fills lines 10 to 39.
QStringList pagina(const QString& titulo, const QString& banner, const QStringList& corpo) {
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">")
      << QStringLiteral("<title>%1</title>").arg(titulo) << QStringLiteral("</head>")
      << QStringLiteral("<body bgcolor=\"#FFFFFF\">")
      << QStringLiteral("<p><img src=\"%1\" alt=\"Secretaria do Tesouro Nacional\"></p>").arg(banner)
      << QStringLiteral("<h2>%1</h2>").arg(titulo) << QStringLiteral("<hr>");
    for (int i = 0; i < 30; ++i) l << (i < corpo.size() ? corpo[i] : QStringLiteral("<br>"));
    l << QStringLiteral("</body></html>");
    return l;  // 40 lines
}

Catalogo monta(const QStringList& paginas, const QVector<QStringList>& conteudo) {
    Catalogo c;
    c.paginas = paginas;
    c.linhas.resize(40);
    for (int i = 0; i < 40; ++i)
        for (int f = 0; f < paginas.size(); ++f) c.linhas[i] << conteudo[f].value(i);
    return c;
}

Catalogo catalogoPrincipal() {
    QStringList indice = pagina(QStringLiteral("Portarias da STN - Lei de Responsabilidade Fiscal"),
                                QStringLiteral("BannerSTN.jpg"), {});
    // Rows 22 to 29 are the years 2004 to 2011.
    for (int ano = 2004; ano <= 2011; ++ano)
        indice[21 + ano - 2004] = QStringLiteral("<p><a href=\"STN_%1.htm\">Exercício de %1</a></p>").arg(ano);
    QStringList anual = pagina(QStringLiteral("Relatórios do exercício"), QStringLiteral("Banner462.JPG"), {});
    anual[7] = QStringLiteral("<p>Relatório de Gestão Fiscal</p>");  // row 8: replaced by the RGF menu link
    anual[9] = QStringLiteral("<p>Relatório Resumido da Execução Orçamentária</p>");  // row 10: RREO
    return monta({QStringLiteral("STN_TOPO"), QStringLiteral("STN_MENU"), QStringLiteral("STN_RODAPE"),
                  QStringLiteral("STN_INDEX"), QStringLiteral("STN_ANO")},
                 {pagina(QStringLiteral("Tesouro Nacional"), QStringLiteral("img_topo1.jpg"), {}),
                  pagina(QStringLiteral("Menu"), QStringLiteral("Banner440.JPG"),
                         {QStringLiteral("<p><a href=\"STN_INDEX.htm\">Início</a></p>")}),
                  pagina(QStringLiteral("Rodapé"), QStringLiteral("Banner441.JPG"), {}), indice, anual});
}

// The RGF or RREO catalog: four fixed pages (the fourth is the menu) and one
// availability page per annex, whose period options sit on the rows the
// site builder replaces.
Catalogo catalogoRelatorio(bool rgf) {
    const QString sigla = rgf ? QStringLiteral("RGF") : QStringLiteral("RREO");
    const int anexos = rgf ? 7 : 17;
    QStringList paginas{sigla + QStringLiteral("_TOPO"), sigla + QStringLiteral("_RODAPE"),
                        sigla + QStringLiteral("_AJUDA"), sigla + QStringLiteral("_MENUP")};
    QVector<QStringList> conteudo;
    conteudo << pagina(sigla, QStringLiteral("../Banner462.JPG"), {})
             << pagina(sigla, QStringLiteral("../Banner441.JPG"), {})
             << pagina(QStringLiteral("Ajuda"), QStringLiteral("../Banner440.JPG"),
                       {QStringLiteral("<p>Escolha o anexo e o período para abrir o relatório publicado.</p>")});
    QStringList menu;
    for (int a = 1; a <= anexos; ++a)
        menu << QStringLiteral("<p><a href=\"%1_ANX%2.htm\">Anexo %3</a></p>")
                    .arg(sigla)
                    .arg(a, 2, 10, QLatin1Char('0'))
                    .arg(a);
    conteudo << pagina(sigla == QLatin1String("RGF") ? QStringLiteral("Relatório de Gestão Fiscal")
                                                     : QStringLiteral("Relatório Resumido da Execução Orçamentária"),
                       QStringLiteral("../Banner462.JPG"), menu);
    for (int a = 1; a <= anexos; ++a) {
        const QString anexo = QStringLiteral("%1").arg(a, 2, 10, QLatin1Char('0'));
        paginas << sigla + QStringLiteral("_ANX") + anexo;
        QStringList l = pagina(QStringLiteral("%1 - Anexo %2").arg(sigla, anexo), QStringLiteral("../Banner462.JPG"),
                               {QStringLiteral("<form><select onchange=\"location=this.value\">")});
        if (rgf) {
            for (int q = 1; q <= 3; ++q)  // rows 21 to 23
                l[19 + q] = QStringLiteral("<option value=\"STN_RGF_ANX%1_%2QUAD.PDF\">%2º Quadrimestre</option>")
                                .arg(anexo)
                                .arg(q);
            l[30] = QStringLiteral("<option value=\"STN_RGF_ANX%1_1SEM.PDF\">1º Semestre</option>").arg(anexo);
            l[31] = QStringLiteral("<option value=\"STN_RGF_ANX%1_7SEM.PDF\">2º Semestre</option>").arg(anexo);
        } else {
            for (int b = 1; b <= 6; ++b)  // rows 21 to 26
                l[19 + b] =
                    QStringLiteral("<option value=\"STN_RREO_ANX%1%2.PDF\">%2º Bimestre</option>").arg(anexo).arg(b);
        }
        l[35] = QStringLiteral("</select></form>");
        conteudo << l;
    }
    return monta(paginas, conteudo);
}

QString gravaBanner(const QString& arquivo, int indice) {
    QImage imagem(468, 60, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient g(0, 0, 468, 0);
    g.setColorAt(0, QColor::fromHsv((indice * 37) % 360, 160, 120));
    g.setColorAt(1, QColor::fromHsv((indice * 37 + 40) % 360, 90, 230));
    p.fillRect(imagem.rect(), g);
    p.fillRect(QRect(8, 8, 44, 44), QColor(255, 255, 255));
    p.fillRect(QRect(16, 16, 28, 28), QColor(0, 102, 51));
    p.end();
    QByteArray jpg;
    QBuffer memoria(&jpg);
    memoria.open(QIODevice::WriteOnly);
    if (!imagem.save(&memoria, "JPG", 85)) return QStringLiteral("Não foi possível gerar a imagem %1").arg(arquivo);
    try {
        arquivos::gravaAtomico(arquivo, jpg);
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return {};
}

// A TCE-MS line template: the annex record with its groups and their lines,
// as a client-dataset packet of three nested tables (`coluna` is part of the
// layout and stays empty).
struct LinhaModeloMS {
    QString numero;
    QString descricao;
};
struct GrupoModeloMS {
    QString numero;
    QString descricao;
    QList<LinhaModeloMS> linhas;
};
struct ModeloMS {
    QString arquivo;
    QString numero;
    QString descricao;
    QString tipo;  // "1" RREO, "2" RGF
    QList<GrupoModeloMS> grupos;
};

QString gravaModeloMS(const QString& pasta, const ModeloMS& m) {
    auto atributo = [](const char* nome, const QString& valor) {
        return u" %1=\"%2\""_s.arg(QLatin1String(nome), escapa(valor));
    };
    QString x =
        u"<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"tipo\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>"
        "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "<FIELD attrname=\"linha\" fieldtype=\"nested\"><FIELDS>"
        "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "<FIELD attrname=\"coluna\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>"_s;
    x += u"<ROW"_s + atributo("numero", m.numero) + atributo("tipo", m.tipo) + atributo("descricao", m.descricao) +
         u"><grupo>"_s;
    for (const GrupoModeloMS& g : m.grupos) {
        x += u"<ROWgrupo"_s + atributo("numero", g.numero) + atributo("descricao", g.descricao) + u"><linha>"_s;
        for (const LinhaModeloMS& l : g.linhas)
            x += u"<ROWlinha"_s + atributo("numero", l.numero) + atributo("descricao", l.descricao) + u"/>"_s;
        x += u"</linha></ROWgrupo>"_s;
    }
    x += u"</grupo></ROW></ROWDATA></DATAPACKET>"_s;
    const QString arquivo = arquivos::junta(pasta, m.arquivo);
    try {
        arquivos::gravaAtomico(arquivo, win1252::encode(x));
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return {};
}

// The templates of the TCE-MS export, with the captions of the printed rows.
QList<ModeloMS> modelosMS() {
    return {
        {u"ID_ANX1_RGF.XML"_s,
         u"1"_s,
         u"Anexo I - RGF"_s,
         u"2"_s,
         {{u"1"_s,
           u"DESPESA COM PESSOAL"_s,
           {{u"1"_s, u"DESPESA BRUTA COM PESSOAL (I)"_s},
            {u"2"_s, u"Pessoal Ativo"_s},
            {u"3"_s, u"Pessoal Inativo e Pensionistas"_s},
            {u"4"_s, u"Outras despesas de pessoal decorrentes de contratos de terceirização (art. 18, § 1º da LRF)"_s},
            {u"5"_s, u"DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF) (II)"_s},
            {u"6"_s, u"Indenizações por Demissão e Incentivos à Demissão Voluntária"_s},
            {u"7"_s, u"Decorrentes de Decisão Judicial"_s},
            {u"8"_s, u"Despesas de Exercícios Anteriores"_s},
            {u"9"_s, u"Inativos e Pensionistas com Recursos Vinculados"_s},
            {u"10"_s, u"DESPESA LÍQUIDA COM PESSOAL (III) = (I - II)"_s}}},
          {u"2"_s,
           u"APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL"_s,
           {{u"11"_s, u"DESPESA TOTAL COM PESSOAL - DTP (IV) = (IIIa + IIIb)"_s},
            {u"12"_s, u"RECEITA CORRENTE LÍQUIDA - RCL (V)"_s},
            {u"13"_s, u"% DA DESPESA TOTAL COM PESSOAL - DTP sobre a RCL (VI) = IV / V * 100"_s},
            {u"14"_s, u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)"_s},
            {u"15"_s, u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)"_s}}}}},
    };
}

}  // namespace

QString criaTabdef(const QString& pasta) {
    QString erro = gravaCatalogo(arquivos::junta(pasta, QStringLiteral("STN462.XML")), catalogoPrincipal());
    if (erro.isEmpty())
        erro = gravaCatalogo(arquivos::junta(pasta, QStringLiteral("462RGF.XML")), catalogoRelatorio(true));
    if (erro.isEmpty())
        erro = gravaCatalogo(arquivos::junta(pasta, QStringLiteral("462RREO.XML")), catalogoRelatorio(false));
    const char* const banners[] = {"Banner440.JPG", "Banner441.JPG", "BannerSTN.jpg", "img_topo1.jpg",
                                   "Banner575.JPG", "Banner574.JPG", "Banner462.JPG"};
    for (int i = 0; erro.isEmpty() && i < 7; ++i)
        erro = gravaBanner(arquivos::junta(pasta, QLatin1String(banners[i])), i);
    for (const ModeloMS& m : modelosMS())
        if (erro.isEmpty()) erro = gravaModeloMS(pasta, m);
    return erro;
}

}  // namespace demo
