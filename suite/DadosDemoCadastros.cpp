// The year's name tables, bank accounts and the opening of the ledger.
#include "suite/DadosDemoGerador.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace demo::geracao {

// Builds the fixed part of a generated municipal year in b_: parameter and name tables, budget
// units, supplier names and chart of accounts, then the bank accounts with their opening cash
// rows, then a balanced set of opening ledger postings. Small lookup tables go to b_.simples,
// while the cash and ledger rows are handed to emite. Balances come from the previous year's
// closing when ant_ is set and from built-in figures otherwise. Without ant_, the ledger opening
// reads the accounts in b_.descon and the payables in b_.encerramento.restos, so both must be
// filled before it runs.
void GeradorAno::tabelasFixas() {
    const QString municipio = nomeMunicipio();
    const QString ano = QString::number(p_.ano);

    TabelaSimples cadcli{u"CADCLI"_s,
                         {"EMPRESA", "MEXER", "EST", "ESTADO", "CLNT1", "CID", "ENDERE", "CGC", "TRANSP_WEB",
                          "BLOQBANCO", "BLOQNOME", "BLOQMSG", "RD_DESPESANIVEL", "RREO_RCL_FUNDEB", "RGF_DP_PASEP"},
                         {}};
    cadcli.linhas.append({kPrefeitura, ano, p_.estado, nomeEstado(p_.estado), u"PREFEITURA MUNICIPAL DE "_s + municipio,
                          municipio, s("PRAÇA DA MATRIZ, 100 - CENTRO"), u"01.612.345/0001-07"_s, u"S"_s, u"N"_s,
                          QVariant(), QVariant(), u"F"_s, u"N"_s, u"N"_s});
    b_.simples.append(cadcli);

    TabelaSimples empresas{u"TABEMPRESA"_s, {"EMPRESA", "NOME", "TIPO", "ADM", "CODAUDESP"}, {}};
    empresas.linhas.append({kPrefeitura, u"PREFEITURA MUNICIPAL DE "_s + municipio, 1, u"D"_s, u"0123"_s});
    empresas.linhas.append({kCamara, s("CÂMARA MUNICIPAL DE ") + municipio, 2, u"D"_s, u"0124"_s});
    empresas.linhas.append(
        {kPrevidencia, s("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE ") + municipio, 8, u"I"_s, u"0125"_s});
    // Autarchies take the entity numbers right after kPrevidencia, the same numbering that the
    // budget units and the bank accounts use, so the three loops have to stay in step. The last
    // column continues from 0125: j = 1 gives 126, padded to 0126.
    for (int j = 1; j <= autarquias(); ++j)
        empresas.linhas.append({kPrevidencia + j, s("AUTARQUIA MUNICIPAL DE SERVIÇOS %1 DE ").arg(j) + municipio, 3,
                                u"I"_s, u"%1"_s.arg(125 + j, 4, 10, QLatin1Char('0'))});
    b_.simples.append(empresas);

    // The text export to the export folder is on, as most clients have it;
    // a client in Maranhão sends the TCE-MA workbook instead and leaves it
    // off, so that the annex lists ask for the workbook's path (with the
    // export on, their path box holds the export folder).
    const QString exportaTexto = p_.estado == QLatin1String("MA") ? u"N"_s : u"S"_s;
    b_.simples.append(
        {u"PARAMORC"_s,
         {"EMPENHADOSTN", "ANX_DP_ELEMENTO_34", "EXPORTLRF", "STN_ANX16_TIPO", "VINGRUPO_SUS", "VINCODIGO_SUS"},
         {{u"N"_s, u"N"_s, exportaTexto, u"R"_s, QVariant(), QVariant()}}});
    b_.simples.append({u"PARAMEDU"_s, {"RD"}, {{u"F"_s}}});
    b_.simples.append({u"PARAMRELATORIO"_s,
                       {"ID", "ASSINAR577", "NOME1", "CARGO1", "NOME2", "CARGO2", "NOME3", "CARGO3"},
                       {{1, u"S"_s, s("JOSÉ ANTÔNIO DA SILVA"), u"PREFEITO MUNICIPAL"_s, s("MARIA APARECIDA SOUZA"),
                         s("SECRETÁRIA DE FINANÇAS"), s("JOÃO CARLOS PEREIRA"), u"CONTADOR - CRC GO-012345/O"_s}}});
    b_.simples.append({u"VERSAO"_s, {"NROSCRIPT"}, {{1400}}});

    // Turns a list of code and name pairs into a two-column table and appends it to b_.simples at
    // once. Only the name of the code column varies; the second is NOME.
    auto nomes = [&](const char* tabela, const char* colunaCodigo, std::span<const Nome> lista) {
        TabelaSimples t{QLatin1String(tabela), {QLatin1String(colunaCodigo), "NOME"}, {}};
        for (const Nome& n : lista) t.linhas.append({s(n.codigo), s(n.nome)});
        b_.simples.append(t);
    };
    nomes("TABFUNCAO", "FUNCAO", kFuncoes);
    nomes("TABSUBFUNCAO", "SUBFUNCAO", kSubfuncoes);
    nomes("TABCATEGORIA", "CATEGORIA", kCategorias);
    nomes("TABGRUPO", "GRUPO", kGrupos);
    nomes("TABMODALIDADE", "MODALIDADE", kModalidades);
    nomes("TABELEMENTO", "ELEMENTO", kElementos);
    // Has to stay the last append before the renaming below, which changes the columns of
    // whichever table is then at the end of b_.simples.
    nomes("VINGRUPO", "VINGRUPO", kGruposVinculo);
    // VINGRUPONOME is the name column of VINGRUPO.
    b_.simples.last().colunas = QStringList{"VINGRUPO", "VINGRUPONOME"};

    TabelaSimples vinculos{u"VINCODIGO"_s, {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "VINCODIGO_TCE"}, {}};
    // The test reads the first character of v.tce, so an entry without such a code must hold an
    // empty string, not a null pointer; its cell then becomes a null value instead of empty text.
    for (const Vinculo& v : kVinculos)
        vinculos.linhas.append({s(v.vg), s(v.vc), s(v.nome), s(v.tipo), *v.tce ? QVariant(s(v.tce)) : QVariant()});
    // Every copy of the budget has agreements and loans of its own.
    QSet<QString> codigosNovos;
    for (int copia = 1; copia < copias(); ++copia)
        for (const Vinculo& v : kVinculos) {
            const QString codigo = codigoDaCopia(s(v.vg), s(v.vc), copia);
            // A code that codigoDaCopia leaves unchanged is already in the table from the loop
            // above, and two originals or two copies may arrive at the same new code. The set is
            // keyed by group plus code, so each new pair is listed once and the first one met
            // supplies its name and type.
            if (codigo == s(v.vc) || codigosNovos.contains(s(v.vg) + codigo)) continue;
            codigosNovos.insert(s(v.vg) + codigo);
            // The new code is added to the name so that copies can be told apart; the type and the
            // last column stay those of the original.
            vinculos.linhas.append({s(v.vg), codigo, s(v.nome) + u" %1"_s.arg(codigo), s(v.tipo),
                                    *v.tce ? QVariant(s(v.tce)) : QVariant()});
        }
    b_.simples.append(vinculos);

    TabelaSimples poderes{u"TABPODER"_s, {"PODER", "NOME"}, {}};
    poderes.linhas.append({u"01"_s, u"PODER LEGISLATIVO"_s});
    poderes.linhas.append({u"02"_s, u"PODER EXECUTIVO"_s});
    b_.simples.append(poderes);
    TabelaSimples orgaos{u"TABORGAO"_s, {"PODER", "ORGAO", "NOME"}, {}};
    TabelaSimples unidades{u"TABUNIDADE"_s, {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME"}, {}};
    for (const Orgao& o : kOrgaos) {
        orgaos.linhas.append({s(o.poder), s(o.orgao), s(o.nome)});
        // CODLO is power, organ and unit joined in that order. Unit 01 is the original budget's
        // own, present even when there are no copies.
        unidades.linhas.append({s(o.poder), s(o.orgao), u"01"_s, s(o.poder) + s(o.orgao) + u"01"_s, s(o.nome)});
        // The units of the budget's copies (as many as the codes allow).
        for (int copia = 1; copia < std::min(copias(), 99); ++copia) {
            // The bound keeps copia at 98 or below, however many copies the year has.
            const QString unidade = unidadeDaCopia(copia);
            unidades.linhas.append({s(o.poder), s(o.orgao), unidade, s(o.poder) + s(o.orgao) + unidade,
                                    s(o.nome) + u" - UNIDADE %1"_s.arg(unidade)});
        }
    }
    QSet<QString> orgaosAutarquias;
    for (int j = 1; j <= autarquias(); ++j) {
        const QString orgao = orgaoDaAutarquia(kPrevidencia + j);
        // Several autarchies may share one organ code. The first gives the organ and its unit 01
        // their name and the later ones add no row, although each still has its own row in
        // TABEMPRESA.
        if (orgaosAutarquias.contains(orgao)) continue;
        orgaosAutarquias.insert(orgao);
        const QString nome = s("AUTARQUIA MUNICIPAL DE SERVIÇOS %1").arg(j);
        orgaos.linhas.append({u"02"_s, orgao, nome});
        unidades.linhas.append({u"02"_s, orgao, u"01"_s, u"02"_s + orgao + u"01"_s, nome});
    }
    b_.simples.append(orgaos);
    b_.simples.append(unidades);

    TabelaSimples receitas{u"RECTAB"_s, {"CODRENUMERO", "CODRE", "NOME"}, {}};
    for (const Nome& n : kNomesReceita) {
        // Both spellings of the code are stored: 1530.00.00.00 is kept as CODRE and gives
        // 1530000000 as CODRENUMERO.
        QString digitos = s(n.codigo);
        digitos.remove(QLatin1Char('.'));
        receitas.linhas.append({digitos, s(n.codigo), s(n.nome)});
    }
    b_.simples.append(receitas);

    // Suppliers: the payroll, the pension fund, the banks, then companies.
    b_.fornecedores << u"FOLHA DE PAGAMENTO - SERVIDORES MUNICIPAIS"_s
                    << s("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE ") + municipio << u"CAIXA ECONOMICA FEDERAL"_s;
    // The total includes the three fixed names above: a scale of 1 gives 350 suppliers, 347 of
    // them made by the loop.
    const int quantidade = 250 + 100 * p_.escala;
    for (int i = 0; b_.fornecedores.size() < quantidade; ++i) {
        // The index is split like a number with mixed digits: the prefix changes at every step,
        // the name after a full run of prefixes, and x counts the completed rounds of all pairs.
        // With 10 prefixes and 20 names, i = 205 gives prefix 5, name 0 and x = 1.
        const int a = i % std::size(kPrefixosFornecedor);
        const int n = (i / std::size(kPrefixosFornecedor)) % std::size(kNomesFornecedor);
        const int x = (i / (std::size(kPrefixosFornecedor) * std::size(kNomesFornecedor)));
        QString nome = s(kPrefixosFornecedor[a]) + QLatin1Char(' ') + s(kNomesFornecedor[n]);
        // From the second round on, the pairs repeat, so a number starting at 2 keeps the names
        // distinct.
        if (x > 0) nome += u" %1"_s.arg(x + 1);
        nome += QLatin1Char(' ') + s(kSufixosFornecedor[i % std::size(kSufixosFornecedor)]);
        b_.fornecedores << nome;
    }

    for (const ContaContabil& c : kPlano) b_.conpla.append({s(c.balco), s(c.titulo), s(c.dc), 0});
}

// Opens each bank account three ways at once: an entry in indiceConta_, a row in b_.descon and a
// cash book row. All three are needed, since later steps look accounts up by number and start
// their running balances from the b_.descon row.
void GeradorAno::contasBancarias() {
    for (const ContaFixa& c : kContas) {
        qint64 saldo = reais(c.saldoMilhoes);
        // An account that the previous closing does not know starts at zero, not at the built-in
        // figure.
        if (ant_) saldo = ant_->caixa.value(c.conta, 0);
        // The size before the append is the position the new row is about to take, so this line
        // must come before the append.
        indiceConta_.insert(c.conta, b_.descon.size());
        b_.descon.append({c.conta, c.empresa, s(c.balco), QString(), s(c.tipo), saldo, s(c.vg), s(c.vc), s(c.nome)});
        // The opening balance is one credit dated 1 January (and never any
        // other movement on that day).
        emite(LinhaOrdcai{c.conta, saldo, 0, inicio()});
    }
    // Each autarchy has its account; the executive's transfers fund it.
    for (int j = 1; j <= autarquias(); ++j) {
        const int empresa = kPrevidencia + j;
        const int numero = contaDaAutarquia(empresa);
        // The built-in 0.8 million is divided by the number of budget copies: with 4 copies each
        // autarchy opens with 0.2 million.
        qint64 saldo = reais(0.8 / copias());
        if (ant_) saldo = ant_->caixa.value(numero, 0);
        indiceConta_.insert(numero, b_.descon.size());
        b_.descon.append({numero, empresa, u"311200"_s, QString(), QString(), saldo, u"001"_s, u"000"_s,
                          s("AUTARQUIA MUNICIPAL DE SERVIÇOS %1 - BANCO DO BRASIL").arg(j)});
        emite(LinhaOrdcai{numero, saldo, 0, inicio()});
    }
}

// Balances are signed throughout, positive for debit and negative for credit. Each is posted
// through registra, which also gathers the opposite amount per entity, and the gathered amounts
// are posted last as equity.
void GeradorAno::aberturaRazao() {
    const QString discri = u"Saldo de Balanco do exercicio de %1"_s.arg(p_.ano - 1);
    // Sorts an account by its first two digits: 371100 gives 3, 342101 gives 2, and 313100 or
    // 321101 falls through to 1.
    auto ieDe = [](const QString& balco) {
        if (balco.startsWith(QLatin1String("37")) || balco.startsWith(QLatin1String("38"))) return 3;
        if (balco.startsWith(QLatin1String("33")) || balco.startsWith(QLatin1String("34")) ||
            balco.startsWith(QLatin1String("36")))
            return 2;
        return 1;
    };
    // One posting per balance; each entity's opening closes against its
    // equity account so that debits equal credits.
    auto abre = [&](const QString& balco, int empresa, const QString& vg, const QString& vc, qint64 saldoDevedor,
                    const QString& texto) {
        // A zero balance leaves no posting and uses up no sequence number.
        if (saldoDevedor == 0) return;
        const int ie = ieDe(balco);
        // The sign picks the column and the stored amount is never negative: 1.8 million goes to
        // the second amount, while -0.14 million goes to the first as 0.14 million.
        if (saldoDevedor > 0)
            emite(LinhaCondia{proximaSequencia_++, inicio(), balco, 0, saldoDevedor, ie, texto, empresa, vg, vc});
        else
            emite(LinhaCondia{proximaSequencia_++, inicio(), balco, -saldoDevedor, 0, ie, texto, empresa, vg, vc});
    };
    QMap<int, qint64> patrimonio;  // by entity, in the entities' order
    auto registra = [&](const QString& balco, int empresa, const QString& vg, const QString& vc, qint64 saldo,
                        const QString& texto) {
        abre(balco, empresa, vg, vc, saldo, texto);
        // Keeps the amount that would bring the entity back to zero. After balances of 1.8 and
        // -0.14 million it stands at -1.66 million, which becomes a credit to equity.
        patrimonio[empresa] -= saldo;
    };

    if (ant_) {
        for (const Encerramento::Saldo& x : ant_->razao) {
            // Old equity is left out along with the result accounts because the closing line below
            // works out the new equity from what remains. With assets of 10, debts of -4, old
            // equity of -5 and a result of -1, only 10 and -4 are carried, and equity opens at -6,
            // the old equity and the result together.
            if (x.balco.startsWith(QLatin1Char('5')) || x.balco.startsWith(QLatin1Char('6')) ||
                x.balco.startsWith(QLatin1String("36")))
                continue;  // the year's result closes into equity
            // Balances flagged as older than May 2000 keep their marker in the text, which is what
            // sets them apart from other postings on the same account.
            registra(x.balco, x.empresa, x.vinGrupo, x.vinCodigo, x.saldo,
                     x.anterior2000 ? discri + u" - Precatorios judiciais anteriores a 05/05/2000 (<2000)"_s : discri);
        }
    } else {
        // Taking the bank balances from b_.descon makes the ledger open with the same cash as the
        // cash book. In the other branch they arrive with the previous year's ledger balances.
        for (const LinhaDescon& c : b_.descon)
            registra(c.balco, c.empresa, c.vinGrupo, c.vinCodigo, c.saldoInicial, discri);
        struct Abertura {
            const char* balco;
            int empresa;
            const char *vg, *vc;
            double milhoes;
            const char* texto;
        };
        // Amounts are in millions, with credits negative. The two 342401 rows differ in their text
        // as well as their amount, so they must not be merged into one.
        const Abertura aberturas[] = {
            {"313100", kPrefeitura, "001", "000", 1.8, nullptr},
            {"313200", kPrefeitura, "001", "000", 0.3, nullptr},
            {"313100", kPrevidencia, "006", "001", 0.5, nullptr},
            {"332100", kPrefeitura, "001", "000", 6.5, nullptr},
            {"332200", kPrefeitura, "001", "000", 1.4, nullptr},
            {"332300", kPrefeitura, "001", "000", 0.7, nullptr},
            {"332200", kPrevidencia, "006", "001", 1.0, nullptr},
            {"331000", kPrefeitura, "001", "000", 45.0, nullptr},
            {"331000", kCamara, "001", "000", 2.0, nullptr},
            {"331000", kPrevidencia, "006", "001", 1.2, nullptr},
            {"323101", kPrefeitura, "001", "000", -0.14, nullptr},
            {"341101", kPrefeitura, "005", "001", -18.0, nullptr},
            {"341201", kPrefeitura, "005", "001", -2.0, nullptr},
            {"342101", kPrefeitura, "001", "000", -4.0, nullptr},
            {"342102", kPrefeitura, "001", "000", -1.0, nullptr},
            {"342103", kPrefeitura, "001", "000", -0.5, nullptr},
            {"342201", kPrefeitura, "001", "000", -0.6, nullptr},
            {"342401", kPrefeitura, "001", "000", -0.4, "Precatorios judiciais anteriores a 05/05/2000 (<2000)"},
            {"342401", kPrefeitura, "001", "000", -0.8, "Precatorios judiciais posteriores a 05/05/2000"},
            {"342103", kPrevidencia, "006", "001", -0.2, nullptr},
            {"343101", kPrevidencia, "006", "001", -330.0, nullptr},
            {"371100", kPrefeitura, "001", "000", 0.6, nullptr},
            {"383201", kPrefeitura, "001", "000", -0.4, nullptr},
            {"384101", kPrefeitura, "001", "000", -0.2, nullptr},
            {"374201", kPrefeitura, "001", "000", -0.3, nullptr},
            {"374301", kPrefeitura, "001", "000", -0.1, nullptr},
            {"381100", kPrefeitura, "001", "000", 0.4, nullptr},
            // The balance sheet of the ordinance-109 tables: stock, permanent
            // securities and compensated responsibilities, accounts that no
            // other statement reads.
            {"334100", kPrefeitura, "001", "000", 0.9, nullptr},
            {"334200", kPrefeitura, "001", "000", 0.3, nullptr},
            {"333000", kPrefeitura, "001", "000", 2.5, nullptr},
            {"371000", kPrefeitura, "001", "000", 0.8, nullptr},
            {"372000", kPrefeitura, "001", "000", 1.1, nullptr},
            {"373000", kPrefeitura, "001", "000", 3.0, nullptr},
        };
        for (const Abertura& a : aberturas)
            registra(s(a.balco), a.empresa, s(a.vg), s(a.vc), reais(a.milhoes),
                     a.texto ? discri + u" - "_s + s(a.texto) : discri);
        // Payables inscribed at the made-up previous year's end.
        for (const RestoAPagar& r : b_.encerramento.restos) {
            // The payables are held as positive amounts and are negated here to post as credits.
            // The processed and unprocessed parts go to separate accounts, and a part that is zero
            // posts nothing.
            registra(u"321101"_s, r.empresa, r.vinGrupo, r.vinCodigo, -r.processado, discri);
            registra(u"321201"_s, r.empresa, r.vinGrupo, r.vinCodigo, -r.nprocessado, discri);
        }
    }
    // Must follow every registra call, when the sums are complete. It uses abre directly, as
    // registra would change the map during the walk and count equity against itself. Entities come
    // in ascending number, which fixes the sequence numbers; all but the pension fund, autarchies
    // included, use source 001/000.
    for (auto it = patrimonio.cbegin(); it != patrimonio.cend(); ++it)
        abre(u"361100"_s, it.key(), it.key() == kPrevidencia ? u"006"_s : u"001"_s,
             it.key() == kPrevidencia ? u"001"_s : u"000"_s, it.value(), discri);
}

}  // namespace demo::geracao
