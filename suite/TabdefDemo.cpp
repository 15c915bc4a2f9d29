/*
 * Builds the demo's TABDEF folder: three page catalogs, seven banner images and the line templates
 * of the TCE-MS export. Data goes through two stages: pure functions first assemble the content in
 * memory as Catalogo or ModeloMS values, then a writer turns each value into bytes and saves it
 * with arquivos::gravaAtomico. Text is built as Unicode, escaped for XML and encoded as
 * Windows-1252 only at the moment of writing. Writers report by text, where empty means success
 * and anything else is the reason, and criaTabdef at the end chains them so that the first reason
 * stops further writing. No state is shared between the functions, and position carries much of
 * the meaning: page order, row number and field order must agree between the lists that are paired
 * up.
 */
#include "suite/TabdefDemo.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QVector>

#include <algorithm>

#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "suite/DadosDemoTabelas.h"

namespace demo {

using namespace Qt::StringLiterals;

namespace {

// Makes a text fit for a double-quoted XML attribute, which is where both writers put their
// values. A page line such as <hr> is stored as &lt;hr&gt; and comes back as markup only after the
// reader has parsed the packet. Apostrophes are left alone because neither writer delimits a value
// with them.
QString escapa(const QString& t) {
    QString r = t;
    // The ampersand has to be replaced first. The later replacements introduce ampersands of their
    // own, so doing this last would turn &lt; into &amp;lt; and the reader would get the entity's
    // text instead of the character.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Needed because the page lines are full of quoted HTML attributes. An unescaped quote in
    // <p><a href="STN_INDEX.htm"> would end the XML attribute in the middle of the link.
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

// A catalog: an integer ORDEM and one text field per page; the value of a
// field in row n is line n of that page.
struct Catalogo {
    // Page names, which double as field names. They are written into the packet unescaped, as
    // attribute names, so each must be a valid XML name: no spaces and no leading digit. Their
    // order fixes the order of the values in each entry of linhas.
    QStringList paginas;
    QVector<QStringList> linhas;  // one per ORDEM, one value per page
};

// Client-dataset XML data packet, Windows-1252, no encoding declared.
QString gravaCatalogo(const QString& arquivo, const Catalogo& c) {
    // The whole packet is collected in one string and saved at the end, so a reader never meets a
    // file whose rows are still being added. ORDEM is declared first and as an integer (i4); it is
    // the only field here that is not text.
    QString x =
        u"<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/>"_s;
    // One text field per page, declared in the order of paginas. The width of 250 is only
    // declared: nothing here measures or cuts a line, so page lines have to be kept within it
    // where they are composed.
    for (const QString& p : c.paginas) x += u"<FIELD attrname=\"%1\" fieldtype=\"string\" WIDTH=\"250\"/>"_s.arg(p);
    x += u"</FIELDS><PARAMS/></METADATA><ROWDATA>"_s;
    // Rows come out in ascending ORDEM, numbered from the position and not from any stored key.
    // Inserting or dropping an entry of linhas therefore renumbers everything after it and moves
    // the lines that are addressed by a fixed row.
    for (int i = 0; i < c.linhas.size(); ++i) {
        x += u"<ROW ORDEM=\"%1\""_s.arg(i + 1);
        // An empty value writes no attribute at all, so the field is simply absent from that row.
        // Name and value go into one arg call with two arguments, which fills both places in a
        // single pass; with two chained calls, a "%2" inside a name already inserted could be
        // taken for the next place marker.
        for (int f = 0; f < c.paginas.size(); ++f)
            if (!c.linhas[i][f].isEmpty()) x += u" %1=\"%2\""_s.arg(c.paginas[f], escapa(c.linhas[i][f]));
        x += u"/>"_s;
    }
    x += u"</ROWDATA></DATAPACKET>"_s;
    // A failed save reaches this code as an exception and leaves it as text, which lets criaTabdef
    // chain the writers with a plain test for emptiness. Only ErroGravacao is turned into text;
    // any other exception passes through to the caller.
    try {
        // The encoding takes place once, on the finished packet, so escaping and concatenation
        // work on Unicode throughout. As the XML declaration names no encoding, the reader has to
        // know by itself that accented letters are single Windows-1252 bytes.
        arquivos::gravaAtomico(arquivo, win1252::encode(x));
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    // The empty string is the success value that the callers test with isEmpty.
    return {};
}

// 40 lines of a simple page; `corpo` fills lines 10 to 39.
QStringList pagina(const QString& titulo, const QString& banner, const QStringList& corpo) {
    // The row count comes from 9 fixed opening lines, 30 body lines and 1 closing line. Entry k of
    // corpo lands at index 9 + k, which is row 10 + k: the first entry is row 10 and the thirtieth
    // is row 39. The callers that overwrite single rows by index rely on this layout, so adding or
    // removing an opening line shifts every one of them.
    QStringList l;
    // These are rows 1 to 9, one list entry each: the banner is row 7, the h2 heading row 8 and
    // the rule row 9. The title appears twice, in row 4 and row 8, and is inserted as HTML without
    // escaping, so it must not contain markup characters. The banner path is used as given; the
    // main catalog passes bare file names, while the report catalogs pass paths starting with
    // "../".
    l << u"<html>"_s << u"<head>"_s
      << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"_s
      << u"<title>%1</title>"_s.arg(titulo) << u"</head>"_s << u"<body bgcolor=\"#FFFFFF\">"_s
      << u"<p><img src=\"%1\" alt=\"Secretaria do Tesouro Nacional\"></p>"_s.arg(banner) << u"<h2>%1</h2>"_s.arg(titulo)
      << u"<hr>"_s;
    // A short body is padded with <br> so that the row count does not depend on the content. With
    // the single entry of the menu page, row 10 holds the link and rows 11 to 39 hold <br>.
    // Entries beyond the thirtieth are dropped without notice, so a longer body has to be split or
    // the layout changed.
    for (int i = 0; i < 30; ++i) l << (i < corpo.size() ? corpo[i] : u"<br>"_s);
    // Both closing tags share one row; giving each its own would make 41 rows, and monta takes
    // only the first 40.
    l << u"</body></html>"_s;
    return l;  // 40 lines
}

Catalogo monta(const QStringList& paginas, const QVector<QStringList>& conteudo) {
    Catalogo c;
    c.paginas = paginas;
    // The row count is fixed at 40, the length that pagina produces. The rows must exist before
    // the loop below, since it appends to them by index.
    c.linhas.resize(40);
    // The outer loop walks the rows and the inner one the pages, so the appends leave each row's
    // values in page order. value(i) gives an empty string past the end of a page, where an index
    // would be out of range; a shorter page thus keeps its place in the row and the columns stay
    // aligned.
    for (int i = 0; i < 40; ++i)
        for (int f = 0; f < paginas.size(); ++f) c.linhas[i] << conteudo[f].value(i);
    return c;
}

// Builds the catalog saved as STN462.XML: header, menu, footer, the index of years and the page of
// one year. Index and year page start as ordinary pages with an empty body, and single rows are
// then overwritten by index, which keeps their length at 40.
Catalogo catalogoPrincipal() {
    // The empty body leaves rows 10 to 39 as <br>, and the loop below replaces eight of them. Year
    // 2004 goes to index 21 (row 22) and 2011 to index 28 (row 29). The range is fixed and does
    // not follow the exercise year chosen for the demo.
    QStringList indice = pagina(u"Portarias da STN - Lei de Responsabilidade Fiscal"_s, u"BannerSTN.jpg"_s, {});
    // Rows 22 to 29 are the years 2004 to 2011.
    for (int ano = 2004; ano <= 2011; ++ano)
        indice[21 + ano - 2004] = u"<p><a href=\"STN_%1.htm\">Exercício de %1</a></p>"_s.arg(ano);
    // The year page is a template: its title names no particular year. Its two report captions sit
    // on rows that later processing addresses by number, so they may not move.
    QStringList anual = pagina(u"Relatórios do exercício"_s, u"Banner462.JPG"_s, {});
    // Index 7 is the heading that pagina wrote, so this page loses its h2 and shows the caption in
    // its place; the title in row 4 remains.
    anual[7] = u"<p>Relatório de Gestão Fiscal</p>"_s;                   // row 8: replaced by the RGF menu link
    // Index 9 is the first body line. Row 9 between the two captions keeps the rule from pagina.
    anual[9] = u"<p>Relatório Resumido da Execução Orçamentária</p>"_s;  // row 10: RREO
    // Names and contents are two parallel lists of five, and monta pairs them by position only:
    // STN_TOPO with the first page and STN_ANO with anual. Swapping entries in just one list
    // compiles and puts the pages under the wrong names. The banner names here have to match those
    // criaTabdef writes, including the case of the extension, for file systems that tell .jpg from
    // .JPG.
    return monta({u"STN_TOPO"_s, u"STN_MENU"_s, u"STN_RODAPE"_s, u"STN_INDEX"_s, u"STN_ANO"_s},
                 {pagina(u"Tesouro Nacional"_s, u"img_topo1.jpg"_s, {}),
                  pagina(u"Menu"_s, u"Banner440.JPG"_s, {u"<p><a href=\"STN_INDEX.htm\">Início</a></p>"_s}),
                  pagina(u"Rodapé"_s, u"Banner441.JPG"_s, {}), indice, anual});
}

// The RGF or RREO catalog: four fixed pages (the fourth is the menu) and one
// availability page per annex, whose period options sit on the rows the
// site builder replaces.
Catalogo catalogoRelatorio(bool rgf) {
    // The abbreviation is the prefix of each page name and each link of this catalog, so one
    // function serves both reports: RGF gives RGF_TOPO and RGF_ANX01, RREO gives RREO_TOPO and
    // RREO_ANX01.
    const QString sigla = rgf ? u"RGF"_s : u"RREO"_s;
    // The annex count drives both the menu and the availability pages, which keeps a link and its
    // page together. With the four fixed pages the RGF catalog has 11 pages and the RREO catalog
    // 21. More than 30 annexes would not fit, since pagina keeps only 30 body lines for the menu.
    const int anexos = rgf ? 7 : 17;
    // The fixed names come first and conteudo is filled in the same order below: header, footer,
    // help, menu. The annex loop then adds one entry to each list per pass, so the two stay
    // parallel until monta pairs them.
    QStringList paginas{sigla + u"_TOPO"_s, sigla + u"_RODAPE"_s, sigla + u"_AJUDA"_s, sigla + u"_MENUP"_s};
    QVector<QStringList> conteudo;
    // These are the contents of the first three names; the fourth follows once the menu lines are
    // ready. The image paths climb one level with "../", unlike those of the main catalog, so they
    // resolve only for pages placed one folder below the banners.
    conteudo << pagina(sigla, u"../Banner462.JPG"_s, {}) << pagina(sigla, u"../Banner441.JPG"_s, {})
             << pagina(u"Ajuda"_s, u"../Banner440.JPG"_s,
                       {u"<p>Escolha o anexo e o período para abrir o relatório publicado.</p>"_s});
    // Collects one link per annex, to be used as the body of the menu page. Annex a lands on row 9
    // + a: annex 1 on row 10, RGF annex 7 on row 16 and RREO annex 17 on row 26.
    QStringList menu;
    // The link target pads the number to two digits, to match the page names built further down,
    // while the visible caption does not. RGF annex 3 gives RGF_ANX03.htm with the text "Anexo 3".
    for (int a = 1; a <= anexos; ++a)
        menu << u"<p><a href=\"%1_ANX%2.htm\">Anexo %3</a></p>"_s.arg(sigla).arg(a, 2, 10, QLatin1Char('0')).arg(a);
    // This has to be the fourth entry of conteudo, the partner of the _MENUP name. It carries the
    // report's full title, where the other fixed pages show the abbreviation or "Ajuda".
    conteudo << pagina(sigla == QLatin1String("RGF") ? u"Relatório de Gestão Fiscal"_s
                                                     : u"Relatório Resumido da Execução Orçamentária"_s,
                       u"../Banner462.JPG"_s, menu);
    // Each pass adds exactly one name and one page, so the annex number equals the position after
    // the four fixed pages: annex 1 is entry 4 of both lists, counted from 0.
    for (int a = 1; a <= anexos; ++a) {
        // Padded to two digits, as in the menu links: 1 becomes "01" and 17 stays "17". The same
        // text goes into the page name, the title and the PDF names, so a change of width has to
        // be made in the menu too.
        const QString anexo = u"%1"_s.arg(a, 2, 10, QLatin1Char('0'));
        paginas << sigla + u"_ANX"_s + anexo;
        // The page opens its form and selection list in row 10, the only body line given. The
        // period options and the closing tags are placed by index afterwards, and what is not
        // overwritten stays <br>. The quotes of the onchange attribute are harmless in the packet
        // because gravaCatalogo escapes the line when it writes it.
        QStringList l = pagina(u"%1 - Anexo %2"_s.arg(sigla, anexo), u"../Banner462.JPG"_s,
                               {u"<form><select onchange=\"location=this.value\">"_s});
        // The two reports differ in their periods. RGF gets three four-month options and two
        // half-year options, the half-years in a separate block lower on the page; RREO gets six
        // two-month options. Each option's value is the name of the PDF to open.
        if (rgf) {
            // The offset 19 + q gives indexes 20 to 22. For annex 01 and q = 2, index 21 (row 22)
            // opens STN_RGF_ANX01_2QUAD.PDF under the label "2º Quadrimestre".
            for (int q = 1; q <= 3; ++q)  // rows 21 to 23
                l[19 + q] = u"<option value=\"STN_RGF_ANX%1_%2QUAD.PDF\">%2º Quadrimestre</option>"_s.arg(anexo).arg(q);
            // Index 30 is row 31, well clear of the four-month options, so rows 24 to 30 remain
            // <br> between the two blocks.
            l[30] = u"<option value=\"STN_RGF_ANX%1_1SEM.PDF\">1º Semestre</option>"_s.arg(anexo);
            // Row 32. The file name carries the number 7 although the label says 2º, so the name
            // cannot be derived from the label as it can for the other periods.
            l[31] = u"<option value=\"STN_RGF_ANX%1_7SEM.PDF\">2º Semestre</option>"_s.arg(anexo);
        } else {
            // Indexes 20 to 25. The RREO name has no separator between annex and period, unlike
            // the RGF one: annex 01 with b = 3 gives STN_RREO_ANX013.PDF, where the last digit is
            // the period. The fixed two-digit annex is what keeps such a name unambiguous.
            for (int b = 1; b <= 6; ++b)  // rows 21 to 26
                l[19 + b] = u"<option value=\"STN_RREO_ANX%1%2.PDF\">%2º Bimestre</option>"_s.arg(anexo).arg(b);
        }
        // Row 36 closes what row 10 opened. It has to stay below the last option, which is row 32
        // for RGF and row 26 for RREO, and above row 40, which closes the page.
        l[35] = u"</select></form>"_s;
        // Added after all the replacements, because the list stores the page as it is at this
        // moment; later changes to l would not reach it.
        conteudo << l;
    }
    // At this point both lists hold 4 plus the annex count entries, which is what monta needs to
    // pair them.
    return monta(paginas, conteudo);
}

// Draws one banner of 468 by 60 pixels and saves it as a JPEG. The index only selects the colours,
// so the same index gives the same picture on each run. No text is drawn, which keeps the result
// independent of the fonts installed. Returns an empty text, or the reason when encoding or saving
// fails.
QString gravaBanner(const QString& arquivo, int indice) {
    // A new QImage has uninitialised pixels, so the gradient below must cover the whole rectangle;
    // a smaller fill would leave arbitrary colours in the picture. RGB32 has no transparency,
    // which suits JPEG.
    QImage imagem(468, 60, QImage::Format_RGB32);
    QPainter p(&imagem);
    // The gradient runs from the left edge to the right edge; with both ends at the same height,
    // each column has a single colour.
    QLinearGradient g(0, 0, 468, 0);
    // The hue advances by 37 degrees per banner and the remainder keeps it within the 0 to 359
    // that fromHsv accepts. Indexes 0 to 6 start at 0, 37, 74, 111, 148, 185 and 222, so the seven
    // banners can be told apart.
    g.setColorAt(0, QColor::fromHsv((indice * 37) % 360, 160, 120));
    // The right end lies 40 degrees further on, paler and brighter. Index 6 runs from hue 222 to
    // 262. The remainder is taken after adding the 40, since that sum may pass 359 as well.
    g.setColorAt(1, QColor::fromHsv((indice * 37 + 40) % 360, 90, 230));
    p.fillRect(imagem.rect(), g);
    // A white square of 44 pixels with a margin of 8, which centres it vertically: 8 + 44 + 8 =
    // 60. It is painted after the gradient, otherwise it would be covered.
    p.fillRect(QRect(8, 8, 44, 44), QColor(255, 255, 255));
    // The green square lies inside the white one with a border of 8 pixels on each side: 8 + 28 +
    // 8 = 44.
    p.fillRect(QRect(16, 16, 28, 28), QColor(0, 102, 51));
    // Painting is finished before the image is read for encoding. An active painter still holds
    // the image, and its work has to be complete when save runs.
    p.end();
    // The picture is encoded in memory first. The file is thus written in one go by the same
    // atomic save as the other files, and an encoding failure leaves nothing on disk.
    QByteArray jpg;
    QBuffer memoria(&jpg);
    // QBuffer accepts data only when open. It writes straight into jpg, so the bytes are complete
    // as soon as save returns and no close is needed before they are used.
    memoria.open(QIODevice::WriteOnly);
    // The format is named because a memory buffer has no file name from which Qt could tell it. 85
    // is the quality on a scale of 0 to 100. A false result, for instance when Qt has no JPEG
    // writer available, becomes a message that names the target file.
    if (!imagem.save(&memoria, "JPG", 85)) return u"Não foi possível gerar a imagem %1"_s.arg(arquivo);
    try {
        // Reached only with a fully encoded picture; a failure to write becomes text in the same
        // way as in the other writers.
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
    // Line number as text, unique within an annex and continuing from one group to the next. It is
    // written as it stands, and modelosRGFFimDeAnoMS sorts by its integer value, so it should hold
    // digits only.
    QString numero;
    // Caption of the line. The packet declares 255 characters for it and nothing here shortens a
    // longer one. It does not identify a line: captions such as "Impostos" occur more than once in
    // the same annex.
    QString descricao;
};
// One group of an annex, written as a nested row that holds its lines. Values are built with
// positional braces, so the order of the fields is part of how the tables below are read.
struct GrupoModeloMS {
    // Counts from 1 within each annex, unlike the line numbers, which do not start again with a
    // new group.
    QString numero;
    QString descricao;
    // Written in list order, without sorting. The list may be empty: the group is still written,
    // with an empty line table.
    QList<LinhaModeloMS> linhas;
};
// One template file, equal to one packet with a single top row. The tables fill it by position and
// the first four fields are all strings, so exchanging two of them compiles without complaint and
// shows only in the file written.
struct ModeloMS {
    // Bare file name, joined to the target folder when written. It is what tells templates apart,
    // because number, caption and type can all be equal, as for the executive and legislative
    // versions of RGF annex V.
    QString arquivo;
    // Annex number in digits, while the caption uses Roman numerals: "10" goes with "Anexo X -
    // RREO". Both reports have an annex "1", so the number means something only together with
    // tipo.
    QString numero;
    QString descricao;
    QString tipo;  // "1" RREO, "2" RGF
    QList<GrupoModeloMS> grupos;
};

// Writes one template as a packet whose single row contains the groups, each of which contains its
// lines. The structure is declared in full first and the rows then repeat the same nesting, so a
// field added or renamed has to be changed in both places. Returns an empty text or the reason of
// the failure.
QString gravaModeloMS(const QString& pasta, const ModeloMS& m) {
    // Gives one attribute with its leading space, so calls can simply be joined after an element
    // name. Unlike the catalog writer, it writes the attribute even when the value is empty. The
    // value is escaped here, so callers pass plain text and must not escape it again.
    auto atributo = [](const char* nome, const QString& valor) {
        // Name and value are filled in by one call, in a single pass, so a percent sign in a
        // caption such as "% da DC sobre a RCL (I/RCL)" is copied as it is.
        return u" %1=\"%2\""_s.arg(QLatin1String(nome), escapa(valor));
    };
    // The nesting of the FIELDS elements mirrors the three levels: annex, then grupo, then linha.
    // Each nested field closes its own FIELDS and PARAMS before its FIELD ends, which is why the
    // closing sequence appears three times at the end. The numbers are declared as strings of 10
    // characters and not as integers, in keeping with the text fields of the structs.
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
    // The top row stays open after its attributes, since nested tables are child elements and not
    // attributes. The element that holds the groups has the name of the nested field, grupo.
    x += u"<ROW"_s + atributo("numero", m.numero) + atributo("tipo", m.tipo) + atributo("descricao", m.descricao) +
         u"><grupo>"_s;
    // A nested row is named ROW followed by the name of its field, so the groups are ROWgrupo and
    // their lines ROWlinha. These names have to follow the attrname values declared above.
    for (const GrupoModeloMS& g : m.grupos) {
        x += u"<ROWgrupo"_s + atributo("numero", g.numero) + atributo("descricao", g.descricao) + u"><linha>"_s;
        // A line is a leaf and closes itself. The first line of RGF annex III becomes <ROWlinha
        // numero="1" descricao="EXTERNAS (I)"/>. For a group without lines the loop adds nothing
        // and <linha></linha> remains.
        for (const LinhaModeloMS& l : g.linhas)
            x += u"<ROWlinha"_s + atributo("numero", l.numero) + atributo("descricao", l.descricao) + u"/>"_s;
        // Closes the line table before the group that contains it, once per group.
        x += u"</linha></ROWgrupo>"_s;
    }
    // Closes from the inside out, once for the single top row and the packet around it.
    x += u"</grupo></ROW></ROWDATA></DATAPACKET>"_s;
    const QString arquivo = arquivos::junta(pasta, m.arquivo);
    try {
        // The finished text is encoded as a whole. The captions go beyond plain ASCII, with
        // accents, superscript digits and, in annex XVIII, an en dash; all of these exist in
        // Windows-1252.
        arquivos::gravaAtomico(arquivo, win1252::encode(x));
    } catch (const arquivos::ErroGravacao& e) {
        // The reason goes back as text and this function does not try again; criaTabdef then skips
        // the templates that remain.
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
        // RGF annex II: the consolidated debt, the pension debt and the
        // obligations outside the debt, lines 1 to 39.
        {u"ID_ANX2_RGF.XML"_s,
         u"2"_s,
         u"Anexo II - RGF"_s,
         u"2"_s,
         {{u"1"_s,
           u"DÍVIDA CONSOLIDADA"_s,
           {{u"1"_s, u"DÍVIDA CONSOLIDADA - DC (I)"_s},
            {u"2"_s, u"Dívida Mobiliária"_s},
            {u"3"_s, u"Dívida Contratual"_s},
            {u"4"_s, u"Interna"_s},
            {u"5"_s, u"Externa"_s},
            {u"6"_s, u"Precatórios posteriores a 05/05/2000 (inclusive)"_s},
            {u"7"_s, u"Demais Dívidas"_s},
            {u"8"_s, u"DEDUÇÕES (II)"_s},
            {u"9"_s, u"Disponibilidade de Caixa Bruta"_s},
            {u"10"_s, u"Demais Haveres Financeiros"_s},
            {u"11"_s, u"(-) Restos a Pagar Processados (Exceto Precatórios)"_s},
            {u"12"_s, u"DÍVIDA CONSOLIDADA LÍQUIDA (DCL) (III) = (I - II)"_s},
            {u"13"_s, u"RECEITA CORRENTE LÍQUIDA - RCL"_s},
            {u"14"_s, u"% da DC sobre a RCL (I/RCL)"_s},
            {u"15"_s, u"% da DCL sobre a RCL (III/RCL)"_s},
            {u"16"_s, u"LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - 120%"_s},
            {u"17"_s, u"DÍVIDA DE PPP"_s},
            {u"18"_s, u"PARCELAMENTO DE DÍVIDAS"_s},
            {u"19"_s, u"De Tributos"_s},
            {u"20"_s, u"De Contribuições Sociais"_s},
            {u"21"_s, u"Previdenciárias"_s},
            {u"22"_s, u"Demais Contribuições Sociais"_s},
            {u"23"_s, u"Do FGTS"_s},
            {u"24"_s, u"DEMAIS DÍVIDAS CONTRATUAIS"_s},
            {u"25"_s, u"PRECATÓRIOS ANTERIORES A 05/05/2000"_s},
            {u"26"_s, u"INSUFICIÊNCIA FINANCEIRA"_s},
            {u"27"_s, u"OUTRAS OBRIGAÇÕES"_s},
            {u"28"_s, u"RP NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES"_s},
            {u"29"_s, u"ANTECIPAÇÕES DE RECEITA ORÇAMENTÁRIA - ARO"_s},
            {u"30"_s, u"DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)"_s},
            {u"31"_s, u"Passivo Atuarial"_s},
            {u"32"_s, u"Demais Dívidas"_s},
            {u"33"_s, u"DEDUÇÕES (V)"_s},
            {u"34"_s, u"Disponibilidade de Caixa Bruta"_s},
            {u"35"_s, u"Investimentos"_s},
            {u"36"_s, u"Demais Haveres Financeiros"_s},
            {u"37"_s, u"(-) Restos a Pagar Processados"_s},
            {u"38"_s, u"OBRIGAÇÕES NÃO INTEGRANTES DA DC"_s},
            {u"39"_s, u"DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI) = (IV - V)"_s}}}}},
        {u"ID_ANX3_RGF.XML"_s,
         u"3"_s,
         u"Anexo III - RGF"_s,
         u"2"_s,
         {{u"1"_s,
           u"GARANTIAS CONCEDIDAS"_s,
           {{u"1"_s, u"EXTERNAS (I)"_s},
            {u"2"_s, u"Aval ou fiança em Operações de Crédito"_s},
            {u"3"_s, u"Outras Garantias nos Termos da LRF"_s},
            {u"4"_s, u"INTERNAS (II)"_s},
            {u"5"_s, u"Aval ou fiança em Operações de Crédito"_s},
            {u"6"_s, u"Outras Garantias nos Termos da LRF"_s},
            {u"7"_s, u"TOTAL GARANTIAS CONCEDIDAS (III) = (I + II)"_s},
            {u"8"_s, u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"_s},
            {u"9"_s, u"% do TOTAL DAS GARANTIAS sobre a RCL"_s},
            {u"10"_s, u"LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL"_s}}},
          {u"2"_s,
           u"CONTRAGARANTIAS RECEBIDAS"_s,
           {{u"11"_s, u"EXTERNAS (V)"_s},
            {u"12"_s, u"Aval ou fiança em Operações de Crédito"_s},
            {u"13"_s, u"Outras Garantias nos Termos da LRF"_s},
            {u"14"_s, u"INTERNAS (VI)"_s},
            {u"15"_s, u"Aval ou fiança em Operações de Crédito"_s},
            {u"16"_s, u"Outras Garantias nos Termos da LRF"_s},
            {u"17"_s, u"TOTAL CONTRAGARANTIAS RECEBIDAS (VII) = (V + VI)"_s}}}}},
        {u"ID_ANX4_RGF.XML"_s,
         u"4"_s,
         u"Anexo IV - RGF"_s,
         u"2"_s,
         {{u"1"_s,
           u"OPERAÇÕES DE CRÉDITO"_s,
           {{u"1"_s, u"SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (I)"_s},
            {u"2"_s, u"Mobiliária"_s},
            {u"3"_s, u"Internas"_s},
            {u"4"_s, u"Externas"_s},
            {u"5"_s, u"Contratual"_s},
            {u"6"_s, u"Internas"_s},
            {u"7"_s, u"Abertura de Crédito"_s},
            {u"8"_s, u"Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"_s},
            {u"9"_s, u"Derivadas de PPP"_s},
            {u"10"_s, u"Demais Aquisições Financiadas"_s},
            {u"11"_s, u"Antecipação de Receita"_s},
            {u"12"_s, u"Pela Venda a Termo de Bens e Serviços"_s},
            {u"13"_s, u"Demais Antecipações de Receita"_s},
            {u"14"_s, u"Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"_s},
            {u"15"_s, u"Outras Operações de Crédito"_s},
            {u"17"_s, u"Externa"_s},
            {u"18"_s, u"Parcelamentos de Dívidas"_s},
            {u"19"_s, u"De Tributos"_s},
            {u"20"_s, u"De Contribuições Sociais"_s},
            {u"21"_s, u"Previdenciárias"_s},
            {u"22"_s, u"Demais Contribuições Sociais"_s},
            {u"23"_s, u"Do FGTS"_s},
            {u"24"_s, u"Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial"_s},
            {u"25"_s, u"Programa de Iluminação Pública - RELUZ"_s}}},
          {u"2"_s,
           u"APURAÇÃO DO CUMPRIMENTO DOS LIMITES"_s,
           {{u"26"_s, u"RECEITA CORRENTE LÍQUIDA - RCL"_s},
            {u"27"_s, u"OPERAÇÕES VEDADAS (III)"_s},
            {u"28"_s, u"TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (IV) = (Ia)"_s},
            {u"29"_s,
             u"LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS"_s},
            {u"30"_s, u"OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"_s},
            {u"31"_s,
             u"LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"_s},
            {u"32"_s, u"TOTAL CONSIDERADO PARA CONTRATAÇÃO DE NOVAS OPERAÇÕES DE CRÉDITO (V) = (Ia + IIa)"_s}}}}},
        {u"ID_ANX1_RREO.XML"_s,
         u"1"_s,
         u"Anexo I - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITAS"_s,
           {{u"1"_s, u"RECEITAS(EXCETO INTRA-ORÇAMENTÁRIAS)(I)"_s},
            {u"2"_s, u"RECEITAS CORRENTES"_s},
            {u"3"_s, u"RECEITA TRIBUTARIA"_s},
            {u"4"_s, u"Impostos"_s},
            {u"5"_s, u"IPTU"_s},
            {u"6"_s, u"ITBI"_s},
            {u"7"_s, u"ISS"_s},
            {u"8"_s, u"Outros Impostos"_s},
            {u"9"_s, u"Taxas"_s},
            {u"10"_s, u"Contribuicao de Melhoria"_s},
            {u"11"_s, u"RECEITA DE CONTRIBUICOES"_s},
            {u"12"_s, u"Contribuicoes Sociais"_s},
            {u"13"_s, u"Contribuicoes Econômicas"_s},
            {u"14"_s, u"RECEITA PATRIMONIAL"_s},
            {u"15"_s, u"Receitas Imobiliárias"_s},
            {u"16"_s, u"Receitas de Valores Mobiliários"_s},
            {u"17"_s, u"Receitas de Concessões e Permissões"_s},
            {u"18"_s, u"Compensação Financeiras"_s},
            {u"19"_s, u"Outras Receitas Patrimoniais"_s},
            {u"20"_s, u"RECEITA AGROPECUARIA"_s},
            {u"21"_s, u"Receita da Produção Vegetal"_s},
            {u"22"_s, u"Receita da Produção Animal e Derivados"_s},
            {u"23"_s, u"Outras Receitas Agropecuárias"_s},
            {u"24"_s, u"RECEITA INDUSTRIAL"_s},
            {u"25"_s, u"Receita da Indústria de Transformação"_s},
            {u"26"_s, u"Receita da Indústria de Construção"_s},
            {u"27"_s, u"Outras Receitas da Indústria"_s},
            {u"28"_s, u"RECEITA DE SERVIÇOS"_s},
            {u"29"_s, u"TRANSFERENCIAS CORRENTES"_s},
            {u"30"_s, u"Transferências Intergovernamentais"_s},
            {u"31"_s, u"Transferências de Instituições Privadas"_s},
            {u"32"_s, u"Transferências do Exterior"_s},
            {u"33"_s, u"Transferências de Pessoas"_s},
            {u"34"_s, u"Transferências de Convênios"_s},
            {u"36"_s, u"OUTRAS RECEITAS CORRENTES"_s},
            {u"37"_s, u"Multas e Juros de Mora"_s},
            {u"38"_s, u"Indenizações e Restituições"_s},
            {u"39"_s, u"Receita da Dívida Ativa"_s},
            {u"40"_s, u"Receitas Correntes Diversas"_s},
            {u"41"_s, u"RECEITAS DE CAPITAL"_s},
            {u"42"_s, u"OPERAÇÕES DE CRÉDITO"_s},
            {u"43"_s, u"Operações de Crédito Internas"_s},
            {u"44"_s, u"Operações de Crédito Externas"_s},
            {u"45"_s, u"ALIENAÇÃO DE BENS"_s},
            {u"46"_s, u"Alienação de Bens Móveis"_s},
            {u"47"_s, u"Alienação de Bens Imóveis"_s},
            {u"48"_s, u"ARMORTIZAÇÃO DE EMPRÉSTIMOS"_s},
            {u"49"_s, u"TRANSFERENCIAS DE CAPITAL"_s},
            {u"50"_s, u"Transferências Intergovernamentais"_s},
            {u"51"_s, u"Transferências de Instituições Privadas"_s},
            {u"52"_s, u"Transferências do Exterior"_s},
            {u"53"_s, u"Transferências de Pessoas"_s},
            {u"54"_s, u"Transferência de Outras Instit. Públicas"_s},
            {u"55"_s, u"Transferências de Convênios"_s},
            {u"56"_s, u"Transferência para o Combate à Fome"_s},
            {u"57"_s, u"OUTRAS RECEITAS DE CAPITAL"_s},
            {u"58"_s, u"Integralização do Capital Social"_s},
            {u"59"_s, u"Remuneração das Disponibilidades"_s},
            {u"60"_s, u"Receitas de Capital Diversas"_s},
            {u"61"_s, u"RECEITAS INTRA-ORÇAMENTÁRIAS (II)"_s},
            {u"62"_s, u"RECEITAS CORRENTES"_s},
            {u"63"_s, u"RECEITA TRIBUTARIA"_s},
            {u"64"_s, u"Impostos"_s},
            {u"65"_s, u"Taxas"_s},
            {u"66"_s, u"Contribuicao de Melhoria"_s},
            {u"67"_s, u"RECEITA DE CONTRIBUICOES"_s},
            {u"68"_s, u"Contribuicoes Sociais"_s},
            {u"69"_s, u"Contribuicoes Econômicas"_s},
            {u"70"_s, u"RECEITA PATRIMONIAL"_s},
            {u"71"_s, u"Receitas Imobiliárias"_s},
            {u"72"_s, u"Receitas de Valores Mobiliários"_s},
            {u"73"_s, u"Receitas de Concessões e Permissões"_s},
            {u"74"_s, u"Compensação Financeiras"_s},
            {u"75"_s, u"Outras Receitas Patrimoniais"_s},
            {u"76"_s, u"RECEITA AGROPECUARIA"_s},
            {u"77"_s, u"Receita da Produção Vegetal"_s},
            {u"78"_s, u"Receita da Produção Animal e Derivados"_s},
            {u"79"_s, u"Outras Receitas Agropecuárias"_s},
            {u"80"_s, u"RECEITA INDUSTRIAL"_s},
            {u"81"_s, u"Receita da Indústria de Transformação"_s},
            {u"82"_s, u"Receita da Indústria de Construção"_s},
            {u"83"_s, u"Outras Receitas da Indústria"_s},
            {u"84"_s, u"RECEITA DE SERVIÇOS"_s},
            {u"85"_s, u"TRANSFERENCIAS CORRENTES"_s},
            {u"86"_s, u"Transferências Intergovernamentais"_s},
            {u"87"_s, u"Transferências de Instituições Privadas"_s},
            {u"88"_s, u"Transferências do Exterior"_s},
            {u"89"_s, u"Transferências de Pessoas"_s},
            {u"90"_s, u"Transferências de Convênios"_s},
            {u"92"_s, u"OUTRAS RECEITAS CORRENTES"_s},
            {u"93"_s, u"Multas e Juros de Mora"_s},
            {u"94"_s, u"Indenizações e Restituições"_s},
            {u"95"_s, u"Receita da Dívida Ativa"_s},
            {u"96"_s, u"Receitas Correntes Diversas"_s},
            {u"97"_s, u"RECEITAS DE CAPITAL"_s},
            {u"98"_s, u"OPERAÇÕES DE CRÉDITO"_s},
            {u"99"_s, u"Operações de Crédito Internas"_s},
            {u"100"_s, u"Operações de Crédito Externas"_s},
            {u"101"_s, u"ALIENAÇÃO DE BENS"_s},
            {u"102"_s, u"Alienação de Bens Móveis"_s},
            {u"103"_s, u"Alienação de Bens Imóveis"_s},
            {u"104"_s, u"ARMORTIZAÇÃO DE EMPRÉSTIMOS"_s},
            {u"105"_s, u"TRANSFERENCIAS DE CAPITAL"_s},
            {u"106"_s, u"Transferências Intergovernamentais"_s},
            {u"107"_s, u"Transferências de Instituições Privadas"_s},
            {u"108"_s, u"Transferências do Exterior"_s},
            {u"109"_s, u"Transferências de Pessoas"_s},
            {u"110"_s, u"Transferência de Outras Instit. Públicas"_s},
            {u"111"_s, u"Transferências de Convênios"_s},
            {u"112"_s, u"Transferência para o Combate à Fome"_s},
            {u"113"_s, u"OUTRAS RECEITAS DE CAPITAL"_s},
            {u"114"_s, u"Integralização do Capital Social"_s},
            {u"115"_s, u"Remuneração das Disponibilidades"_s},
            {u"116"_s, u"Receitas de Capital Diversas"_s},
            {u"117"_s, u"SUBTOTAL DAS RECEITAS (III)=(I+II)"_s},
            {u"118"_s, u"OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (IV)"_s},
            {u"119"_s, u"Operações de Crédito Internas"_s},
            {u"120"_s, u"Refinanciamento da Dívida Mobiliária"_s},
            {u"121"_s, u"Refinanciamento de Outras Dívidas"_s},
            {u"122"_s, u"Operações de Crédito Externas"_s},
            {u"123"_s, u"Refinanciamento da Dívida Mobiliária"_s},
            {u"124"_s, u"Refinanciamento de Outras Dívidas"_s},
            {u"125"_s, u"SUBTOTAL COM REFINANCIAMENTO (V) = (III+IV)"_s},
            {u"126"_s, u"DÉFICIT (VI)"_s},
            {u"127"_s, u"TOTAL (VII) = (V+VI)"_s},
            {u"129"_s, u"Superávit Financeiro"_s},
            {u"130"_s, u"Reabertura de Créditos Adicionais"_s}}},
          {u"2"_s,
           u"DESPESAS"_s,
           {{u"131"_s, u"DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS)(VIII)"_s},
            {u"132"_s, u"DESPESAS CORRENTES"_s},
            {u"133"_s, u"PESSOAL E ENCARGOS SOCIAIS"_s},
            {u"134"_s, u"JUROS E ENCARGOS DA DÍVIDA"_s},
            {u"135"_s, u"OUTRAS DESPESAS CORRENTES"_s},
            {u"136"_s, u"DESPESAS DE CAPITAL"_s},
            {u"137"_s, u"INVESTIMENTOS"_s},
            {u"138"_s, u"INVERSÕES FINANCEIRAS"_s},
            {u"139"_s, u"AMORTIZAÇÃO DA DÍVIDA"_s},
            {u"140"_s, u"RESERVA DE CONTINGÊNCIA"_s},
            {u"141"_s, u"RESERVA DO RPPS"_s},
            {u"142"_s, u"DESPESAS (INTRA-ORÇAMENTÁRIAS)(IX)"_s},
            {u"143"_s, u"DESPESAS CORRENTES"_s},
            {u"144"_s, u"PESSOAL E ENCARGOS SOCIAIS"_s},
            {u"145"_s, u"JUROS E ENCARGOS DA DÍVIDA"_s},
            {u"146"_s, u"OUTRAS DESPESAS CORRENTES"_s},
            {u"147"_s, u"DESPESAS DE CAPITAL"_s},
            {u"148"_s, u"INVESTIMENTOS"_s},
            {u"149"_s, u"INVERSÕES FINANCEIRAS"_s},
            {u"150"_s, u"AMORTIZAÇÃO DA DÍVIDA"_s},
            {u"151"_s, u"RESERVA DE CONTINGÊNCIA"_s},
            {u"152"_s, u"RESERVA DO RPPS"_s},
            {u"153"_s, u"SUBTOTAL DAS DESPESAS (X)=(VIII+IX)"_s},
            {u"154"_s, u"AMORTIZAÇÃO DA DÍVIDA - REFINANCIAMENTO (XI)"_s},
            {u"155"_s, u"Amortização da Dívida Interna"_s},
            {u"156"_s, u"DÍVIDA MOBILIÁRIA"_s},
            {u"157"_s, u"OUTRAS DÍVIDAS"_s},
            {u"158"_s, u"Amortização da Dívida Externa"_s},
            {u"159"_s, u"DÍVIDA MOBILIÁRIA"_s},
            {u"160"_s, u"OUTRAS DÍVIDAS"_s},
            {u"161"_s, u"SUBTOTAL COM REFINANCIAMENTO (XII)=(X+XI)"_s},
            {u"162"_s, u"SUPERÁVIT (XIII)"_s},
            {u"163"_s, u"TOTAL (XIV)=(XII + XIII)"_s}}}}},
        {u"ID_ANX3_RREO.XML"_s,
         u"3"_s,
         u"Anexo III - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITA CORRENTE LÍQUIDA"_s,
           {{u"1"_s, u"RECEITAS CORRENTES (I)"_s},
            {u"2"_s, u"Receita Tributária"_s},
            {u"3"_s, u"IPTU"_s},
            {u"4"_s, u"ISS"_s},
            {u"5"_s, u"ITBI"_s},
            {u"6"_s, u"IRRF"_s},
            {u"7"_s, u"Outras Receitas Tributárias"_s},
            {u"8"_s, u"Receita de Contribuições"_s},
            {u"9"_s, u"Receita Patrimonial"_s},
            {u"10"_s, u"Receita Agropecuária"_s},
            {u"11"_s, u"Receita Industrial"_s},
            {u"12"_s, u"Receita de Serviço"_s},
            {u"13"_s, u"Transferências Correntes"_s},
            {u"14"_s, u"Cota-Parte do FPM"_s},
            {u"15"_s, u"Cota-Parte do ICMS"_s},
            {u"16"_s, u"Cota-Parte do IPVA"_s},
            {u"17"_s, u"Cota Parte do ITR"_s},
            {u"18"_s, u"Transf. da LC 87/1996"_s},
            {u"19"_s, u"Transf. da LC 61/1989"_s},
            {u"20"_s, u"Transferências do FUNDEB"_s},
            {u"21"_s, u"Outras Transferências Correntes"_s},
            {u"22"_s, u"Outras Receitas Correntes"_s},
            {u"23"_s, u"DEDUÇÕES (II)"_s},
            {u"24"_s, u"Contrib. do Servidor para o Plano de Previdência"_s},
            {u"25"_s, u"Contrib. Plano de Seg. Social Servidor"_s},
            {u"26"_s, u"Servidor"_s},
            {u"27"_s, u"Patronal"_s},
            {u"28"_s, u"Compensação Financ. entre Regimes Previd."_s},
            {u"29"_s, u"Dedução da Receita para Formação do FUNDEB"_s},
            {u"30"_s, u"Transferências obrigatórias da União relativas às emendas individuais"_s},
            {u"31"_s, u"Transferências obrigatórias da União relativas às emendas de bancada"_s},
            {u"32"_s, u"RECEITA CORRENTE LÍQUIDA AJUSTADA"_s},
            {u"33"_s, u"RECEITAS CORRENTE LÍQUIDA (III)=(I)-(II)"_s}}}}},
        {u"ID_ANX10_RREO.XML"_s,
         u"10"_s,
         u"Anexo X - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITA RESULTANTE DE IMPOSTOS"_s,
           {{u"1"_s, u"1. RECEITAS DE IMPOSTOS"_s},
            {u"2"_s, u"1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU"_s},
            {u"3"_s, u"1.1.1 - IPTU"_s},
            {u"4"_s, u"1.1.2 - Multas, Juros de Mora e Outros Encargos do IPTU"_s},
            {u"5"_s, u"1.1.3 - Dívida Ativa do IPTU"_s},
            {u"6"_s,
             u"1.1.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do IPTU"_s},
            {u"7"_s, u"1.1.5 - (-)Deduções da Receita do IPTU"_s},
            {u"8"_s, u"1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI"_s},
            {u"9"_s, u"1.2.1 - ITBI"_s},
            {u"10"_s, u"1.2.2 - Multas, Juros de Mora e Outros Encargos do ITBI"_s},
            {u"11"_s, u"1.2.3 - Dívida Ativa do ITBI"_s},
            {u"12"_s,
             u"1.2.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ITBI"_s},
            {u"13"_s, u"1.2.5 - (-) Deduções da Receita do ITBI"_s},
            {u"14"_s, u"1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS"_s},
            {u"15"_s, u"1.3.1 - ISS"_s},
            {u"16"_s, u"1.3.2 - Multas, Juros de Mora e Outros Encargos do ISS"_s},
            {u"17"_s, u"1.3.3 - Dívida Ativa do ISS"_s},
            {u"18"_s,
             u"1.3.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ISS"_s},
            {u"19"_s, u"1.3.5 - (-) Deduções da Receita de ISS"_s},
            {u"20"_s, u"1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF"_s},
            {u"21"_s, u"1.4.1 - IRRF"_s},
            {u"22"_s, u"1.4.2 - Multas, Juros de Mora e Outros Encargos do IRRF"_s},
            {u"23"_s, u"1.4.3 - Dívida Ativa do IRRF"_s},
            {u"24"_s,
             u"1.4.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do IRRF"_s},
            {u"25"_s, u"1.4.5 - (-) Deduções da Receita do IRRF"_s},
            {u"26"_s,
             u"1.5 - Receitas Resultante do Imposto Territorial Rural - ITR (CF, art. 153, §4º, inciso III)"_s},
            {u"27"_s, u"1.5.1 - ITR"_s},
            {u"28"_s, u"1.5.2 - Multas, Juros de Mora e Outros Encargos do ITR"_s},
            {u"29"_s, u"1.5.3 - Dívida Ativa do ITR"_s},
            {u"30"_s,
             u"1.5.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do ITR"_s},
            {u"31"_s, u"1.5.5 - (-) Deduções da Receita do ITR"_s},
            {u"32"_s, u"2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"_s},
            {u"33"_s, u"2.1 - Cota-Parte FPM"_s},
            {u"34"_s, u"2.1.1 - Parcela referente à CF, art. 159, I alínea b"_s},
            {u"35"_s, u"2.1.2 - Parcela referente à CF, art. 159, I alínea d"_s},
            {u"36"_s, u"2.2 - Cota-Parte ICMS"_s},
            {u"37"_s, u"2.3 - ICMS-Desoneração - L.C. nº87/1996"_s},
            {u"38"_s, u"2.4 - Cota-Parte IPI-Exportação"_s},
            {u"39"_s, u"2.5 - Cota-Parte ITR"_s},
            {u"40"_s, u"2.6 - Cota-Parte IPVA"_s},
            {u"41"_s, u"2.7 - Cota-Parte IOF-Ouro"_s},
            {u"42"_s, u"3. TOTAL DA RECEITA DE IMPOSTOS (1+2)"_s}}},
          {u"2"_s,
           u"RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"_s,
           {{u"43"_s, u"4. RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"_s},
            {u"44"_s, u"5. RECEITA DE TRANSFERÊNCIA DO FNDE"_s},
            {u"45"_s, u"5.1 - Transferências do Salário-Educação"_s},
            {u"46"_s, u"5.2 - Outras Transferências do FNDE"_s},
            {u"47"_s, u"5.3 - Aplicação Financeira dos Recursos do FNDE"_s},
            {u"48"_s, u"6. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS"_s},
            {u"49"_s, u"6.1 - Transferências de Convênios"_s},
            {u"50"_s, u"6.2 - Aplicação Financeira dos Recursos de Convênios"_s},
            {u"51"_s, u"7. RECEITA DE OPERAÇÕES DE CRÉDITO"_s},
            {u"52"_s, u"8. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"_s},
            {u"53"_s, u"9. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (4+5+6+7+8)"_s}}},
          {u"3"_s,
           u"RECEITAS DO FUNDEB"_s,
           {{u"54"_s, u"10. RECEITAS DESTINADAS AO FUNDEB"_s},
            {u"55"_s, u"10.1 - Cota-Parte FPM Destinada ao FUNDEB - (20% de 2.1.1)"_s},
            {u"56"_s, u"10.2 - Cota-Parte ICMS Destinada ao FUNDEB - (20% de 2.2)"_s},
            {u"57"_s, u"10.3 - ICMS - Desoneração Destinada ao FUNDEB - (20% de 2.3)"_s},
            {u"58"_s, u"10.4 - Cota-Parte IPI-Exportação Destinada ao FUNDEB - (20% de 2.4)"_s},
            {u"59"_s, u"10.5 - Cota-Parte ITR Destinada ao FUNDEB - (20% de (1.5 + 2.5))"_s},
            {u"60"_s, u"10.6 - Cota-Parte IPVA Destinada ao FUNDEB - (20% de 2.6)"_s},
            {u"61"_s, u"11. RECEITAS RECEBIDAS DO FUNDEB"_s},
            {u"62"_s, u"11.1 - Transferências de Recursos do FUNDEB"_s},
            {u"63"_s, u"11.2 - Complementação da União ao FUNDEB"_s},
            {u"64"_s, u"11.3 - Receita de Aplicação Financeira dos Recursos do FUNDEB"_s},
            {u"65"_s, u"12. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"_s}}},
          {u"4"_s,
           u"DESPESAS DO FUNDEB - TÍTULOS"_s,
           {{u"66"_s, u"DESPESAS DO FUNDEB"_s},
            {u"67"_s, u"PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO E OUTRAS DESPESAS"_s}}},
          {u"5"_s,
           u"DESPESAS DO FUNDEB"_s,
           {{u"68"_s, u"13. PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO"_s},
            {u"69"_s, u"13.1 - Com Educação Infantil"_s},
            {u"70"_s, u"13.2 - Com Ensino Fundamental"_s},
            {u"71"_s, u"14. OUTRAS DESPESAS"_s},
            {u"72"_s, u"14.1 - Com Educação Infantil"_s},
            {u"73"_s, u"14.2 - Com Ensino Fundamental"_s},
            {u"74"_s, u"15. TOTAL DAS DESPESAS DO FUNDEB (13+14)"_s}}},
          {u"6"_s,
           u"DEDUÇÕES PARA FINS DE LIMITE DO FUNDEB"_s,
           {{u"75"_s,
             u"16. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB"_s},
            {u"76"_s, u"17. DESPESAS VINCULADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB"_s},
            {u"77"_s, u"18. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16+17)"_s},
            {u"78"_s,
             u"19. MÍNIMO DE 60% DO FUNDEB NA RENUMERAÇÃO DO MAGISTÉRIO COM EDUCAÇÃO INFANTIL E ENSINO FUNDAMENTAL¹ ((13-18)/11)x100%)"_s}}},
          {u"7"_s,
           u"CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQÜENTE"_s,
           {{u"79"_s, u"20. RECURSOS RECEBIDOS DO FUNDEB EM 2011 QUE NÃO FORAM UTILIZADOS"_s},
            {u"80"_s, u"21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE 2012"_s}}},
          {u"8"_s,
           u"RECEITAS COM AÇÕES TÍPICAS DE MDE"_s,
           {{u"81"_s, u"22. IMPOSTOS E TRANSFERÊNCIAS DESTINADAS À MDE (25% de 3)"_s}}},
          {u"9"_s,
           u"DESPESAS COM AÇÕES TÍPICAS DE MDE"_s,
           {{u"82"_s, u"23. EDUCAÇÃO INFANTIL"_s},
            {u"83"_s, u"23.1 - Despesas Custeadas com Recursos do FUNDEB"_s},
            {u"84"_s, u"23.2 - Despesas Custeadas com Outros Recursos de Impostos"_s},
            {u"85"_s, u"24. ENSINO FUNDAMENTAL"_s},
            {u"86"_s, u"24.1 - Despesas Custeadas com Recursos do FUNDEB"_s},
            {u"87"_s, u"24.2 - Despesas Custeadas com Outros Recursos de Impostos"_s},
            {u"88"_s, u"25. ENSINO MÉDIO"_s},
            {u"89"_s, u"26. ENSINO SUPERIOR"_s},
            {u"90"_s, u"27. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR"_s},
            {u"91"_s, u"28. OUTRAS"_s},
            {u"92"_s,
             u"29. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO (23+24+25+26+27+28)"_s}}},
          {u"10"_s,
           u"DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"_s,
           {{u"93"_s, u"30. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (12)"_s},
            {u"94"_s, u"31. DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO"_s},
            {u"95"_s, u"32. RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE = (50 h)"_s},
            {u"96"_s, u"33. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB"_s},
            {u"97"_s,
             u"34. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE IMPOSTOS"_s},
            {u"98"_s,
             u"35. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO²"_s},
            {u"99"_s,
             u"36. CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS"_s},
            {u"100"_s,
             u"37. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (30+31+32+33+34+35+36)"_s},
            {u"101"_s, u"38. TOTAL DAS DESPESAS PARA FINS DE LIMITE ((23+24)-37)"_s},
            {u"102"_s, u"39. MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MDE³ ((38)/(3)x100)%"_s}}},
          {u"11"_s,
           u"OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"_s,
           {{u"103"_s,
             u"40. DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"_s},
            {u"104"_s, u"41. DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO"_s},
            {u"105"_s, u"42. DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO, '"_s},
            {u"106"_s, u"43. DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"_s},
            {u"107"_s,
             u"44. TOTAL DAS OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (40+41+42+43)"_s},
            {u"108"_s, u"45. TOTAL GERAL DAS DESPESAS COM MDE (29+44)"_s}}},
          {u"12"_s,
           u"RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA"_s,
           {{u"109"_s, u"46. RESTOS A PAGAR DE DESPESAS COM MDE"_s}}},
          {u"13"_s,
           u"FLUXO FINANCEIRO DOS RECURSOS"_s,
           {{u"110"_s, u"47. SALDO FINANCEIRO DO FUNDEB EM 31 DE DEZEMBRO DE 2011"_s},
            {u"111"_s, u"48. (+) INGRESSO DE RECURSOS DO FUNDEB ATÉ O BIMESTRE"_s},
            {u"112"_s, u"49. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE"_s},
            {u"113"_s, u"50. (+) RECEITAS DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE"_s},
            {u"114"_s, u"51. (=) SALDO FINANCEIRO DO FUNDEB NO EXERCÍCIO ATUAL"_s}}}}},
        {u"ID_ANX7_RREO.XML"_s,
         u"7"_s,
         u"Anexo VII - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITAS PRIMÁRIAS"_s,
           {{u"1"_s, u"RECEITAS PRIMÁRIAS CORRENTES ( I )"_s},
            {u"2"_s, u"Receita Tributária"_s},
            {u"3"_s, u"IPTU"_s},
            {u"4"_s, u"ISS"_s},
            {u"5"_s, u"ITBI"_s},
            {u"6"_s, u"IRRF"_s},
            {u"7"_s, u"Multas e Juros de Mora das Receitas Tributárias"_s},
            {u"8"_s, u"Dívida Ativa das Receitas Tributárias"_s},
            {u"9"_s, u"Outras Receitas Tributárias"_s},
            {u"10"_s, u"Receita de Contribuições"_s},
            {u"11"_s, u"Receita Previdenciária"_s},
            {u"12"_s, u"Outras Contribuições"_s},
            {u"13"_s, u"Receita Patrimonial Líquida"_s},
            {u"14"_s, u"Receita Patrimonial"_s},
            {u"15"_s, u"(-) Aplicações Financeiras"_s},
            {u"16"_s, u"Transferências Correntes"_s},
            {u"17"_s, u"Receitas de Contribuições Intra-Orçamentárias"_s},
            {u"18"_s, u"Demais Receitas Intra-Orçamentárias"_s},
            {u"19"_s, u"Convênios"_s},
            {u"20"_s, u"FPM"_s},
            {u"21"_s, u"ICMS"_s},
            {u"22"_s, u"Transferências Intra-Orçamentárias"_s},
            {u"23"_s, u"Outras Receitas Intra-Orçamentárias"_s},
            {u"24"_s, u"Outras Transferências Correntes"_s},
            {u"25"_s, u"Demais Receitas Correntes"_s},
            {u"26"_s, u"Dívida Ativa"_s},
            {u"27"_s, u"Diversas Receitas Correntes"_s},
            {u"28"_s, u"RECEITAS DE CAPITAL (II)"_s},
            {u"29"_s, u"Operações de Crédito (III)"_s},
            {u"30"_s, u"Amortização de Empréstimos (IV)"_s},
            {u"31"_s, u"Alienação de Ativos (V)"_s},
            {u"32"_s, u"Transferências de Capital"_s},
            {u"33"_s, u"Convênios"_s},
            {u"34"_s, u"Outras Transferências de Capital"_s},
            {u"35"_s, u"Outras Receitas de Capital"_s},
            {u"36"_s, u"RECEITAS PRIMÁRIAS DE CAPITAL (VI)=(II-III-IV-V)"_s},
            {u"37"_s, u"RECEITA PRIMÁRIA TOTAL(VII)=(I+VI)"_s}}},
          {u"2"_s,
           u"DESPESAS PRIMÁRIAS"_s,
           {{u"38"_s, u"DESPESAS CORRENTES (VIII)"_s},
            {u"39"_s, u"Pessoal e Encargos Sociais"_s},
            {u"40"_s, u"Juros e Encargos da Dívida (IX)"_s},
            {u"41"_s, u"Outras Despesas Correntes"_s},
            {u"42"_s, u"DESPESAS PRIMÁRIAS CORRENTES (X) = (VIII-IX)"_s},
            {u"43"_s, u"DESPESAS DE CAPITAL (XI)"_s},
            {u"44"_s, u"Investimentos"_s},
            {u"45"_s, u"Inversões Financeiras"_s},
            {u"46"_s, u"Concessão de Empréstimos (XII)"_s},
            {u"47"_s, u"Aquisição de Título de Capital já Integralizado(XIII)"_s},
            {u"48"_s, u"Demais Inversões Financeiras"_s},
            {u"49"_s, u"Amortização da Dívida (XIV)"_s},
            {u"50"_s, u"DESPESAS PRIMÁRIAS DE CAPITAL (XV)=(XI-XII-XIII-XIV)"_s},
            {u"51"_s, u"RESERVA DE CONTINGÊNCIA (XVI)"_s},
            {u"52"_s, u"RESERVA DO RPPS(XVII)"_s},
            {u"53"_s, u"DESPESAS PRIMÁRIAS TOTAL(XVIII)=(X+XV+XVI+XVII)"_s},
            {u"54"_s, u"RESULTADO PRIMÁRIO (VII-XVIII)"_s},
            {u"55"_s, u"SALDOS DE EXERCÍCIOS ANTERIORES"_s},
            {u"56"_s, u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO"_s}}}}},
        {u"ID_ANX14_RREO.XML"_s,
         u"14"_s,
         u"Anexo XIV - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITAS DE ALIENAÇÃO DE ATIVOS"_s,
           {{u"1"_s, u"ALIENAÇÃO DE ATIVOS"_s},
            {u"2"_s, u"Alienação de Bens Móveis"_s},
            {u"3"_s, u"Alienação de Bens Imóveis"_s}}},
          {u"2"_s,
           u"APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS"_s,
           {{u"4"_s, u"APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS"_s},
            {u"5"_s, u"Despesas de Capital"_s},
            {u"6"_s, u"Investimentos"_s},
            {u"7"_s, u"Inversões Financeiras"_s},
            {u"8"_s, u"Amortização da Dívida"_s},
            {u"9"_s, u"Despesas Correntes dos Regimes de Previdência"_s},
            {u"10"_s, u"Regime Geral de Previdência Social"_s},
            {u"11"_s, u"Regime Próprio dos Servidores Públicos"_s},
            {u"12"_s, u"SALDO FINANCEIRO A APLICAR"_s}}}}},
        {u"ID_ANX11_RREO.XML"_s,
         u"11"_s,
         u"Anexo XI - RREO"_s,
         u"1"_s,
         {{u"1"_s, u"RECEITAS"_s, {{u"1"_s, u"RECEITAS DE OPERAÇÃO DE CRÉDITO (I)"_s}}},
          {u"2"_s,
           u"DESPESAS"_s,
           {{u"2"_s, u"DESPESAS DE CAPITAL"_s},
            {u"3"_s, u" ( - ) Incentivos Fiscais a Contribuinte"_s},
            {u"4"_s, u" ( - ) Incentivos Fiscais a Contribuinte por Instituições Financeiras"_s},
            {u"5"_s, u"DESPESAS DE CAPITAL LÍQUIDA (II)"_s}}},
          {u"3"_s, u"RESULTADO"_s, {{u"6"_s, u"RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (I - II)"_s}}}}},
        {u"ID_ANX9_RREO.XML"_s,
         u"9"_s,
         u"Anexo IX - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RESTOS A PAGAR POR PODER E ÓRGÃO"_s,
           {{u"1"_s, u"RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"_s},
            {u"2"_s, u"PODER EXECUTIVO"_s},
            {u"3"_s, u"Administração Direta"_s},
            {u"4"_s, u"Pessoal e Encargos Sociais"_s},
            {u"5"_s, u"Juros e Encargos da Dívida"_s},
            {u"6"_s, u"Outras Despesas Correntes"_s},
            {u"7"_s, u"Investimentos"_s},
            {u"8"_s, u"Inversões Financeiras"_s},
            {u"9"_s, u"Amortização da Dívida"_s},
            {u"10"_s, u"Administração Indireta"_s},
            {u"11"_s, u"Pessoal e Encargos Sociais"_s},
            {u"12"_s, u"Juros e Encargos da Dívida"_s},
            {u"13"_s, u"Outras Despesas Correntes"_s},
            {u"14"_s, u"Investimentos"_s},
            {u"15"_s, u"Inversões Financeiras"_s},
            {u"16"_s, u"Amortização da Dívida"_s},
            {u"17"_s, u"PODER LEGISLATIVO"_s},
            {u"18"_s, u"Administração Direta"_s},
            {u"19"_s, u"Pessoal e Encargos Sociais"_s},
            {u"20"_s, u"Juros e Encargos da Dívida"_s},
            {u"21"_s, u"Outras Despesas Correntes"_s},
            {u"22"_s, u"Investimentos"_s},
            {u"23"_s, u"Inversões Financeiras"_s},
            {u"24"_s, u"Amortização da Dívida"_s},
            {u"25"_s, u"RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"_s},
            {u"26"_s, u"TOTAL (III) = (I + II)"_s}}}}},
        {u"ID_ANX18_RREO.XML"_s,
         u"18"_s,
         u"Anexo XVIII - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"BALANÇO ORÇAMENTÁRIO"_s,
           {{u"1"_s, u"RECEITAS"_s},
            {u"2"_s, u"Previsão Inicial"_s},
            {u"3"_s, u"Previsão Atualizada"_s},
            {u"4"_s, u"Receitas Realizadas"_s},
            {u"5"_s, u"Déficit Orçamentário"_s},
            {u"6"_s, u"Saldos de Exercícios Anteriores (Utilizados para Créditos Adicionais)"_s},
            {u"7"_s, u"DESPESAS"_s},
            {u"8"_s, u"Dotação Inicial"_s},
            {u"9"_s, u"Créditos Adicionais"_s},
            {u"10"_s, u"Dotação Atualizada"_s},
            {u"11"_s, u"Despesas Empenhadas"_s},
            {u"12"_s, u"Despesas Liquidadas"_s},
            {u"13"_s, u"Superávit Orçamentário"_s}}},
          {u"2"_s,
           u"DESPESAS POR FUNÇÃO/SUBFUNÇÃO"_s,
           {{u"14"_s, u"Despesas Empenhadas"_s}, {u"15"_s, u"Despesas Liquidadas"_s}}},
          {u"3"_s, u"RECEITA CORRENTE LÍQUIDA - RCL"_s, {{u"16"_s, u"Receita Corrente Líquida"_s}}},
          {u"4"_s,
           u"RECEITAS/DESPESAS DOS REGIMES DE PREVIDÊNCIA"_s,
           {{u"17"_s, u"Regime Geral de Previdência Social"_s},
            {u"18"_s, u"Receitas Previdenciárias Realizadas (I)"_s},
            {u"19"_s, u"Despesas Previdenciárias Liquidadas (II)"_s},
            {u"20"_s, u"Resultado Previdenciário (III) = (I – II)"_s},
            {u"21"_s, u"Regime Próprio de Previdência dos Servidores"_s},
            {u"22"_s, u"Receitas Previdenciárias Realizadas (IV)"_s},
            {u"23"_s, u"Despesas Previdenciárias Liquidadas (V)"_s},
            {u"24"_s, u"Resultado Previdenciário (VI) = (IV – V)"_s}}},
          {u"5"_s,
           u"RESULTADOS NOMINAL E PRIMÁRIO"_s,
           {{u"25"_s, u"Resultado Nominal"_s}, {u"26"_s, u"Resultado Primário"_s}}},
          {u"6"_s,
           u"RESTOS A PAGAR POR PODER E MINISTÉRIO PÚBLICO"_s,
           {{u"27"_s, u"RESTOS A PAGAR PROCESSADOS"_s},
            {u"28"_s, u"Poder Executivo"_s},
            {u"29"_s, u"Poder Legislativo"_s},
            {u"30"_s, u"RESTOS A PAGAR NÃO PROCESSADOS"_s},
            {u"31"_s, u"Poder Executivo"_s},
            {u"32"_s, u"Poder Legislativo"_s},
            {u"33"_s, u"TOTAL"_s}}},
          {u"7"_s,
           u"DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE"_s,
           {{u"34"_s, u"Mínimo Anual de 25% das Receitas de Impostos na Manutenção e Desenvolvimento do Ensino"_s},
            {u"35"_s, u"Mínimo Anual de 18% das Receitas de Impostos na Manutenção e Desenvolvimento do Ensino"_s},
            {u"36"_s, u"Mínimo Anual de 60% do FUNDEB na Remuneração do Magistério"_s},
            {u"37"_s, u"Complementação da União ao FUNDEB"_s}}},
          {u"8"_s,
           u"RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"_s,
           {{u"38"_s, u"Receita de Operação de Crédito"_s}, {u"39"_s, u"Despesa de Capital Líquida"_s}}},
          {u"9"_s,
           u"PROJEÇÃO ATUARIAL DOS REGIMES DE PREVIDÊNCIA"_s,
           {{u"40"_s, u"Regime Geral de Previdência Social"_s},
            {u"41"_s, u"Receitas Previdenciárias (I)"_s},
            {u"42"_s, u"Despesas Previdenciárias (II)"_s},
            {u"43"_s, u"Resultado Previdenciário (I – II)"_s},
            {u"44"_s, u"Regime Próprio de Previdência dos Servidores"_s},
            {u"45"_s, u"Receitas Previdenciárias (IV)"_s},
            {u"46"_s, u"Despesas Previdenciárias (V)"_s},
            {u"47"_s, u"Resultado Previdenciário (IV – V)"_s}}},
          {u"10"_s,
           u"RECEITA DA ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"_s,
           {{u"48"_s, u"Receita de Capital Resultante da Alienação de Ativos"_s},
            {u"49"_s, u"Aplicação dos Recursos da Alienação de Ativos"_s}}},
          {u"11"_s,
           u"DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"_s,
           {{u"50"_s, u"Despesas Próprias com Ações e Serviços Públicos de Saúde"_s}}},
          {u"12"_s,
           u"DESPESAS DE CARÁTER CONTINUADO DERIVADAS DE PPP"_s,
           {{u"51"_s, u"Total das Despesas / RCL (%)"_s}}}}},
        {u"ID_ANX16_RREO.XML"_s,
         u"16"_s,
         u"Anexo XVI - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITAS"_s,
           {{u"1"_s, u"RECEITAS DE IMPOSTOS E TRANSF. CONSTITUCIONAIS E LEGAIS (I)"_s},
            {u"2"_s, u"Impostos"_s},
            {u"3"_s, u"Multas, Juros de Mora e Dívida Ativa dos Impostos"_s},
            {u"4"_s, u"Receitas de Transferências Constitucionais e Legais"_s},
            {u"5"_s, u"Da União"_s},
            {u"6"_s, u"Do Estado"_s},
            {u"7"_s, u"TRANSF. DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS (II)"_s},
            {u"8"_s, u"Da União para o Município"_s},
            {u"9"_s, u"Do Estado para Município"_s},
            {u"10"_s, u"Demais Municípios para Município"_s},
            {u"11"_s, u"Outras Receitas do SUS"_s},
            {u"12"_s, u"RECEITAS DE OPERAÇÕES DE CRÉDITO VINC. À SAÚDE (III)"_s},
            {u"13"_s, u"OUTRAS RECEITAS ORÇAMENTÁRIAS"_s},
            {u"14"_s, u"(-) DEDUÇÃO PARA O FUNDEB"_s},
            {u"15"_s, u"TOTAL"_s}}},
          {u"2"_s,
           u"DESPESAS COM SAÚDE (Por Grupo de Natureza da Despesa)"_s,
           {{u"16"_s, u"DESPESAS CORRENTES"_s},
            {u"17"_s, u"Pessoal e Encargos Sociais"_s},
            {u"18"_s, u"Juros e Encargos da Dívida"_s},
            {u"19"_s, u"Outras Despesas Correntes"_s},
            {u"20"_s, u"DESPESAS DE CAPITAL"_s},
            {u"21"_s, u"Investimentos"_s},
            {u"22"_s, u"Inversões Financeiras"_s},
            {u"23"_s, u"Amortização da Dívida"_s},
            {u"24"_s, u"TOTAL (IV)"_s}}},
          {u"3"_s,
           u"DESPESAS PRÓPRIAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"_s,
           {{u"25"_s, u"DESPESAS COM SAÚDE (V)=(IV)"_s},
            {u"26"_s, u"(-) DESPESAS COM INATIVOS E PENSIONISTAS"_s},
            {u"27"_s, u"(-) DESPESAS CUSTEADAS COM OUTROS REC. VINC. À SAÚDE"_s},
            {u"28"_s, u"Recursos do Sistema Único de Saúde - SUS"_s},
            {u"29"_s, u"Recursos de Operações de Crédito"_s},
            {u"30"_s, u"Outros Recursos"_s},
            {u"31"_s, u"(-) RP INSC. NO EXER. SEM DISP. FINANC. VINC. DE RECUR. PRÓPRIOS"_s},
            {u"32"_s, u"TOTAL DESP. PRÓPRIAS C/ AÇÕES E SERV. PÚBLICOS DE SAÚDE (VI)"_s}}},
          {u"4"_s,
           u"CONTROLE DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES"_s,
           {{u"33"_s, u"RP DE DESP. PRÓPRIAS C/ AÇÕES E SERV. PÚBLICOS DE SAÚDE (VII)"_s}}},
          {u"5"_s,
           u"PARTICIPAÇÃO - LIMITE CONSTITUCIONAL"_s,
           {{u"34"_s,
             u"PARTICIPAÇÃO DAS DESPESAS COM SAÚDE NA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"_s}}},
          {u"6"_s,
           u"DESPESAS COM SAÚDE (Por Subfunção)"_s,
           {{u"35"_s, u"Atenção Básica"_s},
            {u"36"_s, u"Assistência Hospitalar e Ambulatorial"_s},
            {u"37"_s, u"Suporte Profilático e Terapêutico"_s},
            {u"38"_s, u"Vigilância Sanitária"_s},
            {u"39"_s, u"Vigilância Epidemiológica"_s},
            {u"40"_s, u"Alimentação e Nutrição"_s},
            {u"41"_s, u"Outras Subfunções"_s},
            {u"42"_s, u"TOTAL DAS DESPESAS"_s},
            {u"43"_s, u"Demais Subfunções"_s},
            {u"44"_s, u"Administração Geral e Subfunções Anteriores"_s}}}}},
        {u"ID_ANX6_RREO.XML"_s,
         u"6"_s,
         u"Anexo VI - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RESULTADO NOMINAL"_s,
           {{u"1"_s, u"DÍVIDA CONSOLIDADA (I)"_s},
            {u"2"_s, u"DEDUÇÕES (II)"_s},
            {u"3"_s, u"Disponibilidade de Caixa Bruta"_s},
            {u"4"_s, u"Demais Haveres Financeiros"_s},
            {u"5"_s, u"(-) Restos a Pagar Processados (Exceto Precatórios)"_s},
            {u"6"_s, u"DÍVIDA CONSOLIDADA LÍQUIDA (III)=(I-II)"_s},
            {u"7"_s, u"RECEITA DE PRIVATIZAÇÕES (IV)"_s},
            {u"8"_s, u"PASSIVOS RECONHECIDOS (V)"_s},
            {u"9"_s, u"DÍVIDA FISCAL LÍQUIDA (III+IV-V)"_s},
            {u"10"_s, u"RESULTADO NOMINAL"_s},
            {u"11"_s,
             u"META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"_s},
            {u"12"_s, u"DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VII)"_s},
            {u"13"_s, u"Passivo Atuarial"_s},
            {u"14"_s, u"Demais Dívidas"_s},
            {u"15"_s, u"DEDUÇÕES (VIII)"_s},
            {u"16"_s, u"Disponibilidade de Caixa Bruta"_s},
            {u"17"_s, u"Investimentos"_s},
            {u"18"_s, u"Demais Haveres Financeiros"_s},
            {u"19"_s, u"(-) Restos a Pagar Processados"_s},
            {u"20"_s, u"DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (IX)=(VII-VIII)"_s},
            {u"21"_s, u"PASSIVOS RECONHECIDOS (X)"_s},
            {u"22"_s, u"DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)"_s}}}}},
        {u"ID_ANX17_RREO.XML"_s,
         u"17"_s,
         u"Anexo XVII - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"ESPECIFICAÇÃO"_s,
           {{u"1"_s, u"TOTAL DE ATIVOS"_s},
            {u"2"_s, u"Direitos Futuros"_s},
            {u"3"_s, u"Ativos Contabilizados na SPE"_s},
            {u"4"_s, u"Contrapartida para Provisões de PPP"_s},
            {u"5"_s, u"TOTAL DE PASSIVO (I)"_s},
            {u"6"_s, u"Obrigações Não Relacionadas a Serviços"_s},
            {u"7"_s, u"Contrapartida para Ativos da SPE"_s},
            {u"8"_s, u"Previsões da PPP"_s},
            {u"9"_s, u"GARANTIAS DE PPP (II)"_s},
            {u"10"_s, u"SALDO LÍQUIDO DE PASSIVOS DE PPP (III)=(I-II)"_s},
            {u"11"_s, u"PASSIVOS CONTINGENTES"_s},
            {u"12"_s, u"Contraprestação Futuras"_s},
            {u"13"_s, u"Riscos Não Provisionados"_s},
            {u"14"_s, u"Outros Passivos Contingentes"_s},
            {u"15"_s, u"ATIVOS CONTINGENTES"_s},
            {u"16"_s, u"Serviços Futuros"_s},
            {u"17"_s, u"Outros Ativos Contingentes"_s}}},
          {u"2"_s, u"DESPESAS DE CARÁTER CONTINUADO DERIVADAS DE PPP"_s, {}},
          {u"3"_s,
           u"TOTAL DAS DESPESAS / RCL"_s,
           {{u"18"_s, u"TOTAL DAS DESPESAS"_s},
            {u"19"_s, u"RECEITA CORRENTE LÍQUIDA (RCL)"_s},
            {u"20"_s, u"TOTAL DAS DESPESAS / RCL (%)"_s}}}}},
    };
}

// The pension fund's templates: annex V's lines one after the other, and
// annex XIII's single grupo (its lines are the projection's years).
QList<ModeloMS> modelosPrevidenciaMS() {
    return {
        {u"ID_ANX5_RREO.XML"_s,
         u"5"_s,
         u"Anexo V - RREO"_s,
         u"1"_s,
         {{u"1"_s,
           u"RECEITAS E DESPESAS PREVIDENCIÁRIAS DO RPPS"_s,
           {{u"1"_s, u"RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s},
            {u"2"_s, u"RECEITAS CORRENTES"_s},
            {u"3"_s, u"Receita de Contribuição dos Segurados"_s},
            {u"4"_s, u"Pessoal Civil"_s},
            {u"5"_s, u"Ativo"_s},
            {u"6"_s, u"Inativo"_s},
            {u"7"_s, u"Pensionista"_s},
            {u"8"_s, u"Pessoal Militar"_s},
            {u"9"_s, u"Ativo"_s},
            {u"10"_s, u"Inativo"_s},
            {u"11"_s, u"Pensionista"_s},
            {u"12"_s, u"Outras Receitas de Contribuições"_s},
            {u"13"_s, u"Receita Patrimonial"_s},
            {u"14"_s, u"Receitas Imobiliárias"_s},
            {u"15"_s, u"Receitas de Valores Mobiliários"_s},
            {u"16"_s, u"Outras Receitas Patrimoniais"_s},
            {u"17"_s, u"Receita de Serviços"_s},
            {u"18"_s, u"Outras Receitas Correntes"_s},
            {u"19"_s, u"Compensação Previdenciária do RGPS para o RPPS"_s},
            {u"20"_s, u"Demais Receitas Correntes"_s},
            {u"21"_s, u"RECEITAS DE CAPITAL"_s},
            {u"22"_s, u"Alienação de Bens, Direitos e Ativos"_s},
            {u"23"_s, u"Amortização de Empréstimo"_s},
            {u"24"_s, u"Outras Receitas de Capital"_s},
            {u"25"_s, u"(-) DEDUÇÕES DA RECEITA"_s},
            {u"26"_s, u"RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)"_s},
            {u"27"_s, u"TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)"_s},
            {u"28"_s, u"DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)"_s},
            {u"29"_s, u"ADMINISTRAÇÃO"_s},
            {u"30"_s, u"Despesas Correntes"_s},
            {u"31"_s, u"Despesas de Capital"_s},
            {u"32"_s, u"PREVIDÊNCIA"_s},
            {u"33"_s, u"Pessoal Civil"_s},
            {u"34"_s, u"Aposentados"_s},
            {u"35"_s, u"Pensões"_s},
            {u"36"_s, u"Outros Benefícios Previdencíarios"_s},
            {u"37"_s, u"Pessoal Militar"_s},
            {u"38"_s, u"Reformas"_s},
            {u"39"_s, u"Pensões"_s},
            {u"40"_s, u"Outros Benefícios Previdencíarios"_s},
            {u"41"_s, u"Outras Despesas Previdencíarias"_s},
            {u"42"_s, u"Compensação Previdencíaria do RPPS para o RGPS"_s},
            {u"43"_s, u"Demais Despesas Previdencíarias"_s},
            {u"44"_s, u"DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)"_s},
            {u"45"_s, u"TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)"_s},
            {u"46"_s, u"RESULTADO PREVIDENCÍARIO (VII) = (III-VI)"_s},
            {u"47"_s, u"TOTAL DOS APORTES PARA O EPPS"_s},
            {u"48"_s, u"Plano Financeiro"_s},
            {u"49"_s, u"Recursos para Cobertura de Insufuciências Financeiras"_s},
            {u"50"_s, u"Recursos para Formatação de Reserva"_s},
            {u"51"_s, u"Outros Aportes para o RPPS"_s},
            {u"52"_s, u"Plano Previdenciário"_s},
            {u"53"_s, u"Recursos para Cobertura de Déficit Financeiro"_s},
            {u"54"_s, u"Recursos para Cobertura de Déficit Atuarial"_s},
            {u"55"_s, u"Outros Aportes para o RPPS"_s},
            {u"56"_s, u"VALOR"_s},
            {u"57"_s, u"CAIXA"_s},
            {u"58"_s, u"BANCOS CONTA MOVIMENTO"_s},
            {u"59"_s, u"INVESTIMENTOS"_s},
            {u"60"_s, u"OUTROS BENS E DIREITOS"_s},
            {u"61"_s, u"RECEITAS CORRENTES (VIII)"_s},
            {u"62"_s, u"Receitas de Contribuições"_s},
            {u"63"_s, u"Patronal"_s},
            {u"64"_s, u"Pessoal Civil"_s},
            {u"65"_s, u"Ativo"_s},
            {u"66"_s, u"Inativo"_s},
            {u"67"_s, u"Pensionista"_s},
            {u"68"_s, u"Pessoal Militar"_s},
            {u"69"_s, u"Ativo"_s},
            {u"70"_s, u"Inativo"_s},
            {u"71"_s, u"Pensionista"_s},
            {u"72"_s, u"Para Cobertura de Déficit Atuarial"_s},
            {u"73"_s, u"Em Regime de Débitos e Parcelamentos"_s},
            {u"74"_s, u"Receita Patrimonial"_s},
            {u"75"_s, u"Receita de Serviços"_s},
            {u"76"_s, u"Outras Receitas Correntes"_s},
            {u"77"_s, u"RECEITAS DE CAPITAL (IX)"_s},
            {u"78"_s, u"Alienação de Bens"_s},
            {u"79"_s, u"Amortização de Empréstimos"_s},
            {u"80"_s, u"Outras Receitas de Capital"_s},
            {u"81"_s, u"DEDUÇÕES DA RECEITA (X)"_s},
            {u"82"_s, u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)"_s},
            {u"83"_s, u"ADMINISTRAÇÃO (XII)"_s},
            {u"84"_s, u"Despesas Correntes"_s},
            {u"85"_s, u"Despesas de Capital"_s},
            {u"86"_s, u"TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)"_s}}}}},
        {u"ID_ANX13_RREO.XML"_s,
         u"13"_s,
         u"Anexo XIII - RREO"_s,
         u"1"_s,
         {{u"1"_s, u"PROJEÇÃO ATUARIAL DO RPPS"_s, {}}}},
    };
}

}  // namespace

namespace {

// RGF annexes V and VI (executive and legislative) and VII. The executive
// templates of V and VI carry the fixed lines 1 and 20 to 25 and one line
// per court code of the demo's earmarked resources, numbered by the code.
QList<ModeloMS> modelosRGFFimDeAnoMS() {
    // Collects the lines for the earmarked resources, which depend on a data table instead of
    // being spelled out like the other templates. The list is shared by the executive versions of
    // annexes V and VI.
    QList<LinhaModeloMS> recursos;
    // Codes already taken, kept only to recognise repeats while the table is read. A linear search
    // is enough for a short list.
    QStringList codigos;
    // Several entries of the table may share a court code, so this reduces them to one line per
    // code. The first entry with a code supplies the caption and later ones are passed over, which
    // makes the order of the table matter.
    for (const geracao::Vinculo& v : geracao::kVinculos) {
        // The code is trimmed before any test, so a code of blanks counts as empty and padded
        // copies of a code count as equal.
        const QString codigo = QString::fromUtf8(v.tce).trimmed();
        if (codigo.isEmpty() || codigo == u"1"_s || codigos.contains(codigo)) continue;
        codigos << codigo;
        // The code itself serves as the line number, so the group's numbering has gaps wherever
        // the table has no such code.
        recursos << LinhaModeloMS{codigo, QString::fromUtf8(v.nome)};
    }
    // Sorts by value and not as text, which would put "10" before "9". A code that is not a number
    // counts as 0 in toInt and would come out ahead of the rest.
    std::sort(recursos.begin(), recursos.end(),
              [](const LinhaModeloMS& a, const LinhaModeloMS& b) { return a.numero.toInt() < b.numero.toInt(); });
    auto executivo = [&](const QString& arquivo, const QString& numero, const QString& descricao,
                         const QString& vinculados, const QString& total) {
        return ModeloMS{
            arquivo,
            numero,
            descricao,
            u"2"_s,
            {{u"1"_s, u"RECURSOS VINCULADOS"_s, QList<LinhaModeloMS>{{u"1"_s, vinculados}} + recursos},
             {u"2"_s, u"TOTAL DOS RECURSOS VINCULADOS"_s, {{u"20"_s, u"TOTAL DOS RECURSOS VINCULADOS (I)"_s}}},
             {u"3"_s,
              u"RECURSOS NÃO VINCULADOS"_s,
              {{u"21"_s, u"Recursos Ordinários do Poder Executivo"_s},
               {u"22"_s, u"Recursos Ordinários do Poder Legislativo"_s},
               {u"23"_s, u"TOTAL DOS RECURSOS NÃO VINCULADOS (II)"_s}}},
             {u"4"_s, u"TOTAL"_s, {{u"24"_s, total}}},
             {u"5"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES"_s, {{u"25"_s, u"RECURSOS DO RPPS"_s}}}}};
    };
    // The legislative version needs a single group with a single line, so it captures nothing; the
    // caption of that line is all that varies in its content.
    auto legislativo = [](const QString& arquivo, const QString& numero, const QString& descricao,
                          const QString& linha) {
        // Group and line both have number 1. The line number repeats that of the executive
        // version, which causes no clash because each version is a file of its own.
        return ModeloMS{arquivo, numero, descricao, u"2"_s, {{u"1"_s, u"PODER LEGISLATIVO"_s, {{u"1"_s, linha}}}}};
    };
    return {
        executivo(u"ID_ANX5_RGF.XML"_s, u"5"_s, u"Anexo V - RGF"_s, u"RECURSOS VINCULADOS (I)"_s,
                  u"TOTAL (III) = (I + II)"_s),
        legislativo(u"ID_ANX5_RGF_L.XML"_s, u"5"_s, u"Anexo V - RGF"_s,
                    u"DISPONIBILIDADE DE CAIXA DO PODER LEGISLATIVO"_s),
        executivo(u"ID_ANX6_RGF.XML"_s, u"6"_s, u"Anexo VI - RGF"_s, u"RESTOS A PAGAR DOS RECURSOS VINCULADOS (I)"_s,
                  u"TOTAL (III) = (I + II)"_s),
        legislativo(u"ID_ANX6_RGF_L.XML"_s, u"6"_s, u"Anexo VI - RGF"_s, u"RESTOS A PAGAR DO PODER LEGISLATIVO"_s),
        {u"ID_ANX7_RGF.XML"_s,
         u"7"_s,
         u"Anexo VII - RGF"_s,
         u"2"_s,
         {{u"1"_s,
           u"DESPESA COM PESSOAL"_s,
           {{u"1"_s, u"Total da Despesa com Pessoal para fins de apuração do Limite - DTP"_s},
            {u"2"_s, u"Limite Máximo (incisos I, II e III, art. 20 da LRF)"_s},
            {u"3"_s, u"Limite Prudencial (§ único, art. 22 da LRF)"_s}}},
          {u"2"_s,
           u"DÍVIDA CONSOLIDADA"_s,
           {{u"4"_s, u"Dívida Consolidada Líquida"_s}, {u"5"_s, u"Limite Definido por Resolução do Senado Federal"_s}}},
          {u"3"_s,
           u"GARANTIAS DE VALORES"_s,
           {{u"6"_s, u"Total das Garantias"_s}, {u"7"_s, u"Limite Definido por Resolução do Senado Federal"_s}}},
          {u"4"_s,
           u"OPERAÇÕES DE CRÉDITO"_s,
           {{u"8"_s, u"Operações de Crédito Internas e Externas"_s},
            {u"9"_s, u"Operações de Crédito por Antecipação da Receita"_s},
            {u"10"_s, u"Limite Definido p/ Senado Federal para Op. de Crédito Internas e Externas"_s},
            {u"11"_s, u"Limite Definido p/ Senado Federal para Op. de Crédito por Antec. da Receita"_s}}},
          {u"5"_s, u"RESTOS A PAGAR"_s, {{u"12"_s, u"Valor Apurado nos Demonstrativos Respectivos"_s}}}}},
    };
}

}  // namespace

// Fills the folder with 32 files: 3 catalogs, 7 banners and 22 templates, all with different
// names. Returns an empty text on success, otherwise the first reason met. After a failure nothing
// more is written, but the files already saved stay in place, so removing a partly filled folder
// is up to the caller.
QString criaTabdef(const QString& pasta) {
    // The first step runs unconditionally and sets erro; each later step runs only while erro is
    // empty. Without that test, a later success would overwrite the reason with an empty text and
    // the failure would be lost.
    QString erro = gravaCatalogo(arquivos::junta(pasta, u"STN462.XML"_s), catalogoPrincipal());
    // The flag selects the report: true builds the RGF catalog, false in the next step the RREO
    // one. The file names and flags have to stay paired, as the content is not checked against the
    // name.
    if (erro.isEmpty()) erro = gravaCatalogo(arquivos::junta(pasta, u"462RGF.XML"_s), catalogoRelatorio(true));
    if (erro.isEmpty()) erro = gravaCatalogo(arquivos::junta(pasta, u"462RREO.XML"_s), catalogoRelatorio(false));
    // The position in this list is the index that sets a banner's colours, so reordering the names
    // recolours the images. The pages built here use five of them; Banner575.JPG and Banner574.JPG
    // are written as well but no page of these catalogs refers to them. Upper and lower case must
    // match the src attributes of the pages.
    const char* const banners[] = {"Banner440.JPG", "Banner441.JPG", "BannerSTN.jpg", "img_topo1.jpg",
                                   "Banner575.JPG", "Banner574.JPG", "Banner462.JPG"};
    // The loop stops at the first failure because erro is part of its condition. The 7 is the
    // number of names above and has to change with the list: too large a bound would read past the
    // array.
    for (int i = 0; erro.isEmpty() && i < 7; ++i)
        erro = gravaBanner(arquivos::junta(pasta, QLatin1String(banners[i])), i);
    // The three lists are joined into one of 15 + 2 + 5 templates, and the joined list lives until
    // the loop ends, so the reference to each element stays valid. The lists are built even if an
    // earlier step failed; in that case the loop runs through them without writing.
    for (const ModeloMS& m : modelosMS() + modelosPrevidenciaMS() + modelosRGFFimDeAnoMS())
        if (erro.isEmpty()) erro = gravaModeloMS(pasta, m);
    // Still empty if every step worked. Otherwise it holds the text of the step that failed, since
    // no later step could replace it.
    return erro;
}

}  // namespace demo
