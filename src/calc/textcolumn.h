#pragma once

#include "numbertext.h"

#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>

// Room for one item that a column makes when it is read.
struct ItemBuffer
{
    char16_t chars[numberTextCapacity];
};

// A per-room list as its reader sees it, item by item: either texts held as they are, or a view
// of a computation whose figures become texts only as each item is read. A large project's lists
// thus go out to the report and the results without ever standing in memory as texts.
class TextColumn
{
public:
    // Where the items of a computed column come from.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual qsizetype size() const = 0;
        // Item `index` (within size()), made in `buffer` where it is not held as a text.
        virtual QStringView item(qsizetype index, ItemBuffer &buffer) const = 0;
    };

    TextColumn() = default;
    TextColumn(QStringList texts) : m_texts(std::move(texts)) {}
    TextColumn(std::initializer_list<QString> texts) : m_texts(texts) {}
    explicit TextColumn(std::shared_ptr<const Source> source) : m_source(std::move(source)) {}

    qsizetype size() const { return m_source ? m_source->size() : m_texts.size(); }
    bool isEmpty() const { return size() == 0; }
    // Item `index`, valid until `buffer` is used again; empty beyond the end.
    QStringView item(qsizetype index, ItemBuffer &buffer) const;
    // Item `index` as a text of its own; empty beyond the end.
    QString value(qsizetype index) const;
    QString at(qsizetype index) const { return value(index); }
    QStringList toList() const;
    // Adds a text at the end; a computed column becomes a list of texts first.
    void append(const QString &text);
    TextColumn &operator<<(const QString &text)
    {
        append(text);
        return *this;
    }

    friend bool operator==(const TextColumn &a, const TextColumn &b);

private:
    QStringList m_texts;
    std::shared_ptr<const Source> m_source;
};

// A figure as its text, in `buffer`: what numberText() gives, without a QString of its own.
QStringView numberItem(double value, ItemBuffer &buffer);
