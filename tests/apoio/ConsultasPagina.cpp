/*
 * Read-only queries over the items of a laid-out page. The find functions return pointers into
 * page.items, so a result is valid only while that page lives and its items are not changed; null
 * means no match.
 */
#include "tests/apoio/ConsultasPagina.h"

#include <algorithm>

namespace rpt {

QStringList texts(const Page& page) {
    QStringList out;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text) out << it.text;
    return out;
}

QStringList lines(const Page& page) {
    QList<const PageItem*> textos;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.text.isEmpty()) textos << &it;
    std::stable_sort(textos.begin(), textos.end(),
                     [](const PageItem* a, const PageItem* b) { return a->rect.top() < b->rect.top(); });
    QList<QList<const PageItem*>> rows;
    for (const PageItem* it : textos) {
        // Measured from the first item of the row, not the previous one, so a row cannot drift
        // downwards: tops 10.0, 10.3 and 10.6 give one row with the first two and a new row for
        // 10.6.
        if (!rows.isEmpty() && it->rect.top() - rows.last().first()->rect.top() < 0.5)
            rows.last() << it;
        else
            rows << QList<const PageItem*>{it};
    }
    QStringList out;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
        QStringList parts;
        for (const PageItem* it : row) parts << it->text;
        out << parts.join(QLatin1Char(' '));
    }
    return out;
}

const PageItem* findText(const Page& page, const QString& text, bool contains) {
    // With contains set, an empty search text matches the first text item.
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && (contains ? it.text.contains(text) : it.text == text)) return &it;
    return nullptr;
}

const PageItem* findComponent(const Page& page, const QString& name) {
    for (const PageItem& it : page.items)
        if (it.component == name) return &it;
    return nullptr;
}

QList<int> pagesWith(const Document& doc, const QString& text) {
    QList<int> out;
    // Lists the page's own number, not its index in the document, and lists it once however many
    // items match.
    for (const Page& p : doc.pages)
        if (findText(p, text, true)) out << p.number;
    return out;
}

}  // namespace rpt
