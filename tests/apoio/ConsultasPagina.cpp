// The page model's queries (platform/report/PageModel.h) that the tests
// read a laid-out report with.
#include "platform/report/PageModel.h"

#include <algorithm>

namespace rpt {

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& it : items)
        if (it.kind == PageItem::Text) out << it.text;
    return out;
}

QStringList Page::lines() const {
    QList<const PageItem*> texts;
    for (const PageItem& it : items)
        if (it.kind == PageItem::Text && !it.text.isEmpty()) texts << &it;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageItem* a, const PageItem* b) { return a->rect.top() < b->rect.top(); });
    QList<QList<const PageItem*>> rows;
    for (const PageItem* it : texts) {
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

const PageItem* Page::findText(const QString& text, bool contains) const {
    for (const PageItem& it : items)
        if (it.kind == PageItem::Text && (contains ? it.text.contains(text) : it.text == text)) return &it;
    return nullptr;
}

const PageItem* Page::findComponent(const QString& name) const {
    for (const PageItem& it : items)
        if (it.component == name) return &it;
    return nullptr;
}

QList<int> Document::pagesWith(const QString& text) const {
    QList<int> out;
    for (const Page& p : pages)
        if (p.findText(text, true)) out << p.number;
    return out;
}

}  // namespace rpt
