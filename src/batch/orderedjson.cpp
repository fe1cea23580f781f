/*
 * Builds a JSON tree whose object keys keep the order they were added in, and writes it as
 * indented UTF-8 text. The factories make a text, a boolean, an array or an object; add and append
 * fill objects and arrays; toJson then walks the tree through write, which passes every text and
 * key through quoted. An object keeps keys and values in two parallel vectors, so m_keys[i] names
 * m_items[i]; a repeated key is stored and written twice.
 */
#include "orderedjson.h"

OrderedJson OrderedJson::text(const QString &text)
{
    OrderedJson json(Kind::Text);
    json.m_text = text;
    return json;
}

OrderedJson OrderedJson::boolean(bool value)
{
    OrderedJson json(Kind::Boolean);
    json.m_boolean = value;
    return json;
}

OrderedJson OrderedJson::array()
{
    return OrderedJson(Kind::Array);
}

OrderedJson OrderedJson::object()
{
    return OrderedJson(Kind::Object);
}

OrderedJson &OrderedJson::add(const QString &key, OrderedJson value)
{
    Q_ASSERT(m_kind == Kind::Object);
    // Keys and items are pushed together to keep the two vectors the same length.
    m_keys.push_back(key);
    m_items.push_back(std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    Q_ASSERT(m_kind == Kind::Array);
    m_items.push_back(std::move(value));
    return *this;
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out, 0);
    out += '\n';
    return out;
}

QByteArray OrderedJson::quoted(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    // Runs of characters that need no escape are copied to UTF-8 in one piece rather than one at a
    // time.
    qsizetype plain = 0; // start of the run of characters that need no escape
    const auto flush = [&](qsizetype end) { out += QStringView(text).sliced(plain, end - plain).toUtf8(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const char *escape = nullptr;
        switch (u) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            // A surrogate is at least 0x20, so a pair is never split between runs; continue goes
            // on with the loop and keeps the character in the run.
            if (u >= 0x20)
                continue;
        }
        flush(i);
        plain = i + 1;
        if (escape) {
            out += escape;
        } else {
            out += "\\u00";
            out += "0123456789abcdef"[u >> 4];
            out += "0123456789abcdef"[u & 0xf];
        }
    }
    flush(text.size());
    out += '"';
    return out;
}

void OrderedJson::write(QByteArray &out, int indent) const
{
    switch (m_kind) {
    case Kind::Text:
        out += quoted(m_text);
        return;
    case Kind::Boolean:
        out += m_boolean ? "true" : "false";
        return;
    case Kind::Array:
    case Kind::Object:
        break;
    }
    const bool isObject = m_kind == Kind::Object;
    if (m_items.empty()) {
        out += isObject ? "{}" : "[]";
        return;
    }
    out += isObject ? "{\n" : "[\n";
    // Members go two spaces deeper than their container, whose closing bracket comes back to its
    // own indent.
    const QByteArray inner(qsizetype(indent + 2), ' ');
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        out += inner;
        if (isObject) {
            out += quoted(m_keys[i]);
            out += ": ";
        }
        m_items[i].write(out, indent + 2);
        // Only the last member ends without a comma.
        out += i + 1 < m_items.size() ? ",\n" : "\n";
    }
    out += QByteArray(qsizetype(indent), ' ');
    out += isObject ? '}' : ']';
}
