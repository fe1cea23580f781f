/*
 * Shortens texts to a length budget; `cutPath` keeps a quarter of it at the start and the rest at
 * the end.
 */
#include "shorttext.h"

QString ShortText::cut(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    qsizetype end = most;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + u'…';
}

QString ShortText::cutPath(const QString &path)
{
    const qsizetype most = 2 * nameLength;
    if (path.size() <= most)
        return path;
    const qsizetype head = most / 4;
    qsizetype tail = path.size() - (most - head);
    if (path.at(tail).isLowSurrogate())
        ++tail;
    // `cut` ends with «…»; chopping it leaves the bare head. With a budget of 400, the result is
    // 100 units, «…», then the last 300.
    return cut(path, head).chopped(1) + u'…' + path.sliced(tail);
}
