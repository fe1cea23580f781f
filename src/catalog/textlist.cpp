#include "catalog/textlist.h"

QStringList readTextList(QStringView text)
{
    QStringList items;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u'\r')
            continue;
        items.append(text.mid(start, i - start).toString());
        if (i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Whatever follows the last separator is the last item; a separator at the very end leaves
    // nothing behind it and so adds no empty item.
    if (start < size)
        items.append(text.mid(start).toString());
    return items;
}
