#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>

// A datum as a field or a formula input holds it: a whole number, a real, a text,
// none (a source with nothing to give), or the marker a failed evaluator leaves as its result.
class Value
{
public:
    enum class Kind
    {
        None,
        Integer,
        Real,
        Text,
        Error
    };
    enum class ErrorKind
    {
        Syntax,
        Calculation
    };

    Value() = default;
    Value(int v) : m_data(std::int64_t(v)) {}
    Value(std::int64_t v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const QString &v) : m_data(v) {}
    Value(const char *utf8) : m_data(QString::fromUtf8(utf8)) {}

    static Value error(ErrorKind kind)
    {
        Value v;
        v.m_data = kind;
        return v;
    }

    Kind kind() const { return Kind(m_data.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isError() const { return kind() == Kind::Error; }
    ErrorKind errorKind() const;

    // Conversions when read as another kind. An error marker reads as 0 / "" here; readers that
    // must fail on it (the formula evaluator) check isError() first.
    double toReal() const;
    QString toText() const;
    std::int64_t toInteger() const;

    bool operator==(const Value &other) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, ErrorKind> m_data;
};

// A value as its reader sees it: read anew on every call. An empty function is an
// unconnected input and reads as none.
using ValueSource = std::function<Value()>;

inline Value read(const ValueSource &source)
{
    return source ? source() : Value();
}
