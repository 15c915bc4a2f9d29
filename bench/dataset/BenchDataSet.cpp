// Posts into an indexed in-memory table: the appends of a file filler, the
// edit pass of an annex builder over every row, and edits that move rows.
// Not a test; run build/bench/dataset/bench_dataset [rows] (100000 by default).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QRandomGenerator g(2024);

    ClientDataSet ds(u"cdsBench"_s);
    ds.AddFieldDef(u"GRUPO"_s, FieldType::Integer);
    ds.AddFieldDef(u"CONTA"_s, FieldType::String, 20);
    ds.AddFieldDef(u"VALOR"_s, FieldType::Float);
    ds.CreateDataSet();
    ds.AddIndex(u"INDICE"_s, u"GRUPO;CONTA"_s);
    ds.SetIndexName(u"INDICE"_s);
    const Field grupo = ds.FieldByName(u"GRUPO"_s);
    const Field conta = ds.FieldByName(u"CONTA"_s);
    const Field valor = ds.FieldByName(u"VALOR"_s);
    auto chave = [&g] { return u"%1"_s.arg(g.bounded(1000000), 7, 10, QLatin1Char('0')); };

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < linhas; ++i) {
        ds.Append();
        ds.FieldByName(u"GRUPO"_s).SetAsInteger(g.bounded(50));
        ds.FieldByName(u"CONTA"_s).SetAsString(chave());
        ds.FieldByName(u"VALOR"_s).SetAsFloat(i);
        ds.Post();
    }
    const qint64 anexar = t.restart();

    // The builders' pattern: walk the rows in index order and post a value.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(u"VALOR"_s).SetAsFloat(valor.AsFloat() * 2);
        ds.Post();
    }
    const qint64 editar = t.restart();

    const int moves = linhas / 10;
    for (int i = 0; i < moves; ++i) {
        ds.SetRecNo(int(g.bounded(linhas)) + 1);
        ds.Edit();
        ds.FieldByName(u"CONTA"_s).SetAsString(chave());
        ds.Post();
    }
    const qint64 mover = t.restart();

    // The order is right at the end.
    bool ordenado = true;
    QString anterior;
    int grupoAnterior = -1;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int gr = grupo.AsInteger();
        const QString c = conta.AsString();
        if (gr < grupoAnterior || (gr == grupoAnterior && c < anterior)) ordenado = false;
        grupoAnterior = gr;
        anterior = c;
    }
    std::printf("%d linhas, índice GRUPO;CONTA\n", linhas);
    std::printf("  %d appends:                 %lld ms\n", linhas, static_cast<long long>(anexar));
    std::printf("  %d edições sem mudar chave: %lld ms\n", linhas, static_cast<long long>(editar));
    std::printf("  %d edições mudando a chave: %lld ms\n", moves, static_cast<long long>(mover));
    std::printf("  ordem final %s\n", ordenado ? "correta" : "ERRADA");
    return ordenado ? 0 : 1;
}
