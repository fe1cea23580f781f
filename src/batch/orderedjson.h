#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A JSON value that keeps its object keys in the order they were added, so the project and the
// results read in the order of the tabs rather than alphabetically. Only what the batch tool
// writes: texts, booleans, arrays and objects.
class OrderedJson
{
public:
    static OrderedJson text(const QString &text);
    static OrderedJson boolean(bool value);
    static OrderedJson array();
    static OrderedJson object();

    // Appends a member to an object.
    OrderedJson &add(const QString &key, OrderedJson value);
    // Appends an item to an array.
    OrderedJson &append(OrderedJson value);

    // Indented by two spaces, UTF-8, ending with a line break.
    QByteArray toJson() const;

    // A text as a JSON string literal, quotes included.
    static QByteArray quoted(const QString &text);

private:
    enum class Kind
    {
        Text,
        Boolean,
        Array,
        Object
    };
    explicit OrderedJson(Kind kind) : m_kind(kind) {}
    void write(QByteArray &out, int indent) const;

    Kind m_kind;
    QString m_text;
    bool m_boolean = false;
    std::vector<QString> m_keys; // objects only, one per item
    std::vector<OrderedJson> m_items;
};
