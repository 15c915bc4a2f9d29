/*
 * Builds the annex that sets credit operation revenue against capital expense, as six fixed rows
 * spread over three tables: revenue, expense and the result of the two. GeraQuadros recreates the
 * tables, has uRREO_ANX11::Calcula work out the amounts into valores_, adds the rows through
 * Inclui_Conta and saves each table to its own file. The report, the workbook sheet and the text
 * lines read the same tables in memory, so they need GeraQuadros to have run first. The report
 * itself is laid out once, in the constructor.
 */
#include "rreo/anexo11/UnitRel11_Novo.h"

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"

TForm11_Novo* Form11_Novo = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DEMONSTRATIVO DAS RECEITAS OP. CRÉDITO E DESPESA DE CAPITAL"_s,
                           u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s};

const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"RREO - ANEXO XI (LRF, art.53, § 1º, inciso I)"_s,
    .unidade = u"ppunid"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXXII"_s,
           .linhas = kTitulos,
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s},
    .assinaturas = u"ppRegAss1"_s,
};

// The six rows: table, ORDEM, caption, export code, spreadsheet row.
struct LinhaAnexo11 {
    const char* quadro;
    const char* ordem;
    const char* nome;
    const char* exportar;
    const char* linhama;
};
// The first column picks the table in Inclui_Conta: 1 is revenue, 2 expense and 3 the result. An
// empty export code keeps a row out of the text file, as with the net expense in ORDEM 5. The last
// column is the actual sheet row, used without an offset.
const LinhaAnexo11 kLinhas[] = {
    {"1", "1", "RECEITAS DE OPERAÇÃO DE CRÉDITO (I)", "OperCredit", "14"},
    {"2", "2", "DESPESAS DE CAPITAL", "Desp Capit", "20"},
    {"2", "3", " ( - ) Incentivos Fiscais a Contribuinte", "Ince Contr", "21"},
    {"2", "4", " ( - ) Incentivos Fiscais a Contribuinte por Instituições Financeiras", "Ince InFin", "22"},
    {"2", "5", "DESPESAS DE CAPITAL LÍQUIDA (II)", "", "24"},
    {"3", "6", "RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (I - II)", "", "27"},
};
// CODIGO of each row by ORDEM.
const char* const kCodigos[] = {"", "2100.00.00", "4.00.00.00", "4.00.00.01", "4.00.00.02", "4.00.00.00", "DIFERENCA"};

QString pastaDados() { return BuscaCaminho(u"D"_s); }

void salva(ClientDataSet& cds, const QString& nome) { cds.SaveToFile(arquivos::localiza(pastaDados(), nome)); }

}  // namespace

// Members not named here keep their defaults, among them temChValor and arquivoXML, which annex X
// does set. kSecao must stay above, as its address is used while the globals are built.
const JanelaAnexo::Familia kFamiliaAnexo11{
    .nomeForm = u"Form11_Novo"_s,
    .legenda = u"Anexo XI"_s,
    .titulo = u"Receitas Op. Crédito e Despesa de Capital"_s,
    .numero = 11,
    .itensRG = {u"ANEXO 11 STN"_s, u"ANEXO 32 TCE-PI"_s},
    .planilha = u"Anexo XI - Op Crédito"_s,
    .celulaCliente = u"A4"_s,
    .celulaPeriodo = u"B8"_s,
    .celulaUnidade = u"I10"_s,
    .celulaFonte = u"B28"_s,
    .codigoPublicacao = u"RREO_ANX11"_s,
    .tituloPublicacao = u"Anexo 11 - Receita de Operação de Crédito e Despesa de Capital"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_XI.htm"_s,
    .arquivoTexto = u"AN11-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm11_Novo::TForm11_Novo(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo11, dono) {
    vinculaInstancia(Form11_Novo);
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

TForm11_Novo::~TForm11_Novo() = default;

QList<FieldDef> TForm11_Novo::Campos() {
    // One structure serves the three tables, so a field may go unused in some of them.
    return {FieldDef(u"NATUR"_s, FieldType::String, 1),    FieldDef(u"GRUPO"_s, FieldType::Integer),
            FieldDef(u"ORDEM"_s, FieldType::Integer),      FieldDef(u"CODIGO"_s, FieldType::String, 20),
            FieldDef(u"NOME"_s, FieldType::String, 80),    FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
            FieldDef(u"PREV_INICIAL"_s, FieldType::Float), FieldDef(u"PREV_ATUAL"_s, FieldType::Float),
            FieldDef(u"PERIODO"_s, FieldType::Float),      FieldDef(u"ACUMULADA"_s, FieldType::Float),
            FieldDef(u"SALDO"_s, FieldType::Float),        FieldDef(u"LINHAMA"_s, FieldType::Integer),
            FieldDef(u"UNIDADE"_s, FieldType::Integer)};
}

// Appends one row, taking the texts from the arguments and the amounts from valores_ by ORDEM, so
// valores_ must be filled first. The unnamed fifth parameter is ignored. QUADRO values other than
// 1 and 2 go to the result table.
void TForm11_Novo::Inclui_Conta(const QString& QUADRO, const QString& ORDEM, const QString& NOME,
                                const QString& EXPORTAR, const QString&, const QString& LINHAMA) {
    // ORDEM indexes both valores_ and kCodigos, so it has to lie between 1 and 6. A text that is
    // not a number converts to 0.
    const int ordem = ORDEM.toInt();
    ClientDataSet& cds = QUADRO == u"1"_s ? cdsReceitas : QUADRO == u"2"_s ? cdsDespesas : cdsApuracao;
    const uRREO_ANX11::Valores& v = valores_.at(ordem);
    cds.Append();
    cds.FieldByName(u"NATUR"_s).SetAsString(QUADRO == u"1"_s ? u"C"_s : u"D"_s);
    cds.FieldByName(u"GRUPO"_s).SetAsInteger(QUADRO.toInt());
    cds.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
    // kCodigos starts with an empty entry so that ORDEM can index it directly. CODIGO is not
    // unique: ORDEM 2 and 5 both get 4.00.00.00.
    cds.FieldByName(u"CODIGO"_s).SetAsString(QString::fromLatin1(kCodigos[ordem]));
    cds.FieldByName(u"NOME"_s).SetAsString(NOME);
    cds.FieldByName(u"EXPORTAR"_s).SetAsString(EXPORTAR);
    // The result row has no initial figure, and its field is left unset.
    if (ordem != 6) cds.FieldByName(u"PREV_INICIAL"_s).SetAsFloat(v.PREV_INICIAL);
    cds.FieldByName(u"PREV_ATUAL"_s).SetAsFloat(v.PREV_ATUAL);
    cds.FieldByName(u"PERIODO"_s).SetAsFloat(v.PERIODO);
    cds.FieldByName(u"ACUMULADA"_s).SetAsFloat(v.ACUMULADA);
    cds.FieldByName(u"SALDO"_s).SetAsFloat(v.SALDO);
    cds.FieldByName(u"LINHAMA"_s).SetAsInteger(LINHAMA.toInt());
    // The unit the amounts are in: the simplified summary, which prints in
    // reais, refuses a file in R$ 1000.
    cds.FieldByName(u"UNIDADE"_s).SetAsInteger(Divisor());
    cds.Post();
}

void TForm11_Novo::GeraQuadros(const Periodo& p) {
    progresso->setMaximum(90);
    progresso->setValue(30);
    for (ClientDataSet* cds : {&cdsReceitas, &cdsDespesas, &cdsApuracao}) {
        cds->Close();
        // The window can print more than once; without clearing, the field list would be added a
        // second time to the old one.
        cds->ClearFieldDefs();
        for (const FieldDef& f : Campos()) cds->AddFieldDef(f);
        cds->CreateDataSet();
    }
    // Computes all the rows in one go, before the loop below reads them one by one.
    valores_ = uRREO_ANX11::Calcula({p.fim, Divisor(), &dm->Conexao});
    // The captions contain accented letters and are decoded as UTF-8; the other texts are plain
    // ASCII, for which Latin-1 is enough.
    for (const LinhaAnexo11& l : kLinhas)
        Inclui_Conta(QString::fromLatin1(l.quadro), QString::fromLatin1(l.ordem), QString::fromUtf8(l.nome),
                     QString::fromLatin1(l.exportar), QString(), QString::fromLatin1(l.linhama));
    progresso->setValue(60);

    // The annex XVIII summary, the TCE-MS and the SIGAP exports read the
    // tables; the flag only once the files are there.
    if (MODO_SIGAP) {
        salva(cdsReceitas, u"ANX11R_RREO_SIGAP.XML"_s);
        salva(cdsDespesas, u"ANX11D_RREO_SIGAP.XML"_s);
        salva(cdsApuracao, u"ANX11A_RREO_SIGAP.XML"_s);
        // Reached only if the three saves above did not throw.
        SIGAP_ANX11 = true;
    }
    salva(cdsReceitas, u"QUADROXI633R.XML"_s);
    salva(cdsDespesas, u"QUADROXI633D.XML"_s);
    salva(cdsApuracao, u"QUADROXI633A.XML"_s);
    // Appending left each cursor on its last row; the tables go back to the first before they are
    // read.
    for (ClientDataSet* cds : {&cdsReceitas, &cdsDespesas, &cdsApuracao}) cds->First();
    progresso->setValue(90);
}

void TForm11_Novo::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    struct Coluna {
        const char* letra;
        const char* campo;
    };
    auto escreve = [&planilha](ClientDataSet& cds, std::initializer_list<Coluna> colunas) {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int n = cds.FieldByName(u"LINHAMA"_s).AsInteger();
            // A row with LINHAMA 0 has no place in the sheet.
            if (n == 0) continue;
            for (const Coluna& c : colunas)
                planilha.numero(QLatin1String(c.letra) + QString::number(n),
                                cds.FieldByName(QLatin1String(c.campo)).AsFloat());
        }
        cds.First();
    };
    // The letters differ because each block of the sheet has its own columns. The revenue row,
    // with LINHAMA 14, fills C14, E14 and I14, while the result row fills D27, F27 and I27.
    escreve(cdsReceitas, {{"C", "PREV_ATUAL"}, {"E", "ACUMULADA"}, {"I", "SALDO"}});
    escreve(cdsDespesas, {{"C", "PREV_ATUAL"}, {"E", "PERIODO"}, {"G", "ACUMULADA"}, {"I", "SALDO"}});
    escreve(cdsApuracao, {{"D", "PREV_ATUAL"}, {"F", "ACUMULADA"}, {"I", "SALDO"}});
}

// Gives one record for each revenue and expense row that has an export code, revenue first. The
// result table is not passed in and has no record. With the rows of kLinhas that makes one 11Rec
// line and three 11Des lines.
QStringList TForm11_Novo::LinhasArquivo(ClientDataSet& receitas, ClientDataSet& despesas, const Periodo& p) {
    const QString inicio = AjustaTamanho(4, p.fim.toString(u"yyyy"_s)) + AjustaTamanho(2, p.fim.toString(u"MM"_s));
    // The forecast or appropriation as first approved goes only with the
    // first bimester.
    const bool primeiro = p.inicio.month() == 1;
    auto valor = [](ClientDataSet& cds, const char* campo) { return cds.FieldByName(QLatin1String(campo)).AsFloat(); };
    QStringList linhas;
    for (receitas.First(); !receitas.Eof(); receitas.Next()) {
        const QString codigo = receitas.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.isEmpty()) continue;
        // The realised revenue is the row's amount (its PERIODO is always 0).
        linhas << u"11Rec"_s + AjustaTamanho(10, codigo) + inicio +
                      FormataValorSinal(primeiro ? valor(receitas, "PREV_INICIAL") : 0) +
                      FormataValorSinal(valor(receitas, "ACUMULADA")) + QString(32, u' ');
    }
    for (despesas.First(); !despesas.Eof(); despesas.Next()) {
        const QString codigo = despesas.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.isEmpty()) continue;
        // The second amount is the updated appropriation less the initial one and is sent in each
        // bimester: 1200 against 1000 gives 200, while the initial 1000 itself goes out only in
        // the first.
        linhas << u"11Des"_s + AjustaTamanho(10, codigo) + inicio +
                      FormataValorSinal(primeiro ? valor(despesas, "PREV_INICIAL") : 0) +
                      FormataValorSinal(valor(despesas, "PREV_ATUAL") - valor(despesas, "PREV_INICIAL")) +
                      FormataValorSinal(valor(despesas, "PERIODO")) + FormataValorSinal(valor(despesas, "ACUMULADA"));
    }
    // LinhasExportacao passes the window's own tables and not clones, so both are set back to
    // their first row.
    receitas.First();
    despesas.First();
    return linhas;
}

QStringList TForm11_Novo::LinhasExportacao(const Periodo& p) { return LinhasArquivo(cdsReceitas, cdsDespesas, p); }

// ---- the report -------------------------------------------------------------

void TForm11_Novo::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppReceitas;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double wValor = 30;
    // The caption takes what four amount columns of 30 leave. A page 210 mm wide gives 197.3
    // between the margins and 77.3 for the caption.
    const double wNome = largura - 4 * wValor;

    rpt::Band& cab = rel.pageHeader();
    const double y = leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);
    // ACUMULADA takes two column widths, the space PERIODO and ACUMULADA share in the expense
    // table, so that the other columns line up down the page.
    const leiaute::Tabela receitas{
        u"ppRec"_s,
        {{u"NOME"_s, wNome, leiaute::Tipo::Texto, {{"RECEITAS"}}},
         {u"PREV_ATUAL"_s, wValor, leiaute::Tipo::Dinheiro, {{"PREVISÃO"}, {"ATUALIZADA"}, {"(a)"}}},
         {u"ACUMULADA"_s, 2 * wValor, leiaute::Tipo::Dinheiro, {{"Até o Bimestre"}, {"(b)"}}},
         {u"SALDO"_s, wValor, leiaute::Tipo::Dinheiro, {{"SALDO NÃO "}, {"REALIZADO"}, {"(c) = (a-b)"}}}},
        {{u"RECEITAS REALIZADAS"_s, 2, 2, 0}}};
    leiaute::MontaCabecalho(cab, y + 1, receitas);
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), receitas, &ppReceitas);

    rpt::Band& sum = rel.summary();
    rpt::Report& des = sum.addSubReport(u"ppSubDespesas"_s, QRectF(0, 0, largura, 5), false).report();
    des.pipeline = &ppDespesas;
    // PERIODO and ACUMULADA are two separate parts here, the liquidated expense (e) and the amount
    // entered as unprocessed restos a pagar (f), not a bimester and its running total. The balance
    // heading subtracts both: 1200 with 700 and 100 leaves 400. The two bands lie one over the
    // other across columns 2 to 3, counted from 0.
    const leiaute::Tabela despesas{
        u"ppDes"_s,
        {{u"NOME"_s, wNome, leiaute::Tipo::Texto, {{"DESPESAS"}}},
         {u"PREV_ATUAL"_s, wValor, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}, {"(d)"}}},
         {u"PERIODO"_s, wValor, leiaute::Tipo::Dinheiro, {{"LIQUIDADAS"}, {"(e)"}}},
         {u"ACUMULADA"_s,
          wValor,
          leiaute::Tipo::Dinheiro,
          {{"INSCRITAS EM"}, {"RESTOS A "}, {"PAGAR NÃO"}, {"PROCESSADOS"}, {"(f)"}}},
         {u"SALDO"_s, wValor, leiaute::Tipo::Dinheiro, {{"SALDO NÃO "}, {"EXECUTADO"}, {"(g) = ((d)-(e+f))"}}}},
        {{u"DESPESAS EXECUTADAS"_s, 2, 3, 0}, {u"Até o Bimestre"_s, 2, 3, 1}}};
    leiaute::MontaCabecalhoRepetido(des, 3, despesas);
    dinheiro << leiaute::MontaDetalhe(des.detail(), despesas, &ppDespesas);

    rpt::Report& apu = sum.addSubReport(u"ppSubApuracao"_s, QRectF(0, 5, largura, 5), false).report();
    apu.pipeline = &ppApuracao;
    // The headings refer to the letters of the two tables above, so a change of letter there has
    // to be repeated here. ACUMULADA is again double width to keep the columns aligned.
    const leiaute::Tabela apuracao{u"ppApu"_s,
                                   {{u"NOME"_s, wNome, leiaute::Tipo::Texto, {{""}}},
                                    {u"PREV_ATUAL"_s, wValor, leiaute::Tipo::Dinheiro, {{"(a-d)"}}},
                                    {u"ACUMULADA"_s, 2 * wValor, leiaute::Tipo::Dinheiro, {{"(b)-(e+f)"}}},
                                    {u"SALDO"_s, wValor, leiaute::Tipo::Dinheiro, {{"(c-g)"}}}},
                                   {}};
    leiaute::MontaCabecalhoRepetido(apu, 3, apuracao);
    dinheiro << leiaute::MontaDetalhe(apu.detail(), apuracao, &ppApuracao);

    sum.height = 10;
    // Placed below the two sub-report slots, which start at 0 and 5 and are 5 high.
    AdicionaAssinaturas(sum, kSecao.assinaturas, largura, 12);
    FormatoMonetario(rel, dinheiro);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
}

// The string equals nomeForm in kFamiliaAnexo11; keep the two the same.
LC101_REGISTRA_JANELA(TForm11_Novo, "Form11_Novo");
