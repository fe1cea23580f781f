#include "projectmessages.h"

#include "panels/projectwriter.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ProjectMessages {
namespace {

QString englishKind(ValueKind kind)
{
    static const char *const names[] = {"null", "a boolean", "a number", "a text", "a list", "an object"};
    return QString::fromLatin1(names[int(kind)]);
}

QString russianKind(ValueKind kind)
{
    static const char *const names[] = {"null", "логическое значение", "число", "текст", "список", "объект"};
    return QString::fromUtf8(names[int(kind)]);
}

QString englishExpected(Expected expected)
{
    static const char *const names[] = {"a text", "a number", "a list", "an object", "true or false"};
    return QString::fromLatin1(names[int(expected)]);
}

QString russianExpected(Expected expected)
{
    static const char *const names[] = {"текст", "число", "список", "объект", "true или false"};
    return QString::fromUtf8(names[int(expected)]);
}

QString englishWhere(qsizetype line, qsizetype column)
{
    return u"line "_s + QString::number(line) + u", column "_s + QString::number(column);
}

QString russianWhere(qsizetype line, qsizetype column)
{
    return u"строка "_s + QString::number(line) + u", столбец "_s + QString::number(column);
}

} // namespace

QString quoted(QStringView text)
{
    QByteArray out;
    ProjectWriter::appendQuoted(out, text);
    return QString::fromUtf8(out);
}

QString cut(QString text)
{
    if (text.size() > shownLength)
        text = text.left(shownLength) + u"…"_s;
    return text;
}

QString listed(const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts.append(quoted(name));
    return texts.join(u", "_s);
}

QString spelled(const QString &key)
{
    const QString inQuotes = quoted(key);
    return key.isEmpty() || inQuotes.size() != key.size() + 2 ? inQuotes : key;
}

ProjectProblem at(const QString &path, const ProjectProblem &problem)
{
    if (path.isEmpty())
        return problem;
    return {path + u": "_s + problem.english, path + u": "_s + problem.russian};
}

ProjectProblem tooDeep(int limit)
{
    const QString number = QString::number(limit);
    return {u"lists and objects stand inside each other more than "_s + number +
                u" levels deep; a project needs three"_s,
            u"списки и объекты вложены друг в друга глубже "_s + number + u" уровней; проекту нужно три"_s};
}

ProjectProblem unknownKey(const QString &shown, const QStringList &keys)
{
    return {u"unknown key (value "_s + shown + u"); the keys here are: "_s + keys.join(u", "_s),
            u"неизвестный ключ (значение "_s + shown + u"); здесь допустимы ключи: "_s + keys.join(u", "_s)};
}

ProjectProblem wrongType(Expected expected, ValueKind got, const QString &shown)
{
    QString english = u"expected "_s + englishExpected(expected) + u", got "_s + englishKind(got) + u' ' + shown;
    QString russian =
        u"ожидается "_s + russianExpected(expected) + u", а указано: "_s + russianKind(got) + u' ' + shown;
    if (got == ValueKind::Number && expected == Expected::Text) {
        english += u" (write it in quotes, as typed: "_s + quoted(shown) + u')';
        russian += u" (запишите его в кавычках, как оно набирается: "_s + quoted(shown) + u')';
    }
    return {english, russian};
}

ProjectProblem projectIsList()
{
    return {u"the project must be a JSON object { ... }, got a list"_s,
            u"проект должен быть объектом JSON { ... }, а указан список"_s};
}

ProjectProblem projectIsNoObject(ValueKind got, const QString &shown)
{
    const QString value = got == ValueKind::Null ? QString() : u' ' + cut(shown);
    return {u"the project must be a JSON object { ... }, got "_s + englishKind(got) + value,
            u"проект должен быть объектом JSON { ... }, а указано: "_s + russianKind(got) + value};
}

ProjectProblem unsupportedVersion(const QString &shown)
{
    return {cut(shown) + u" is not a version this program reads (it reads version 1)"_s,
            cut(shown) + u" — эта версия не поддерживается (программа читает версию 1)"_s};
}

ProjectProblem notThisFormat(const QString &shown)
{
    return {u"not a heatfuel project: its \"format\" is "_s + shown + u", not \"heatfuel-project\""_s,
            u"это не проект heatfuel: его \"format\" — "_s + shown + u", а не \"heatfuel-project\""_s};
}

ProjectProblem keyTwice()
{
    return {u"the key appears twice in one object; give it once"_s,
            u"ключ указан дважды в одном объекте; укажите его один раз"_s};
}

ProjectProblem emptyProject()
{
    return {u"the project is empty; it must be a JSON object { ... }"_s,
            u"проект пуст; он должен быть объектом JSON { ... }"_s};
}

ProjectProblem textTooLong(qsizetype characters)
{
    const QString limit = QString::number(ProjectDocument::maxTextLength);
    return {u"the text is "_s + QString::number(characters) + u" characters long; at most "_s + limit +
                u" are allowed"_s,
            u"текст длиной "_s + QString::number(characters) + u" символов; допустимо не более "_s + limit +
                u" символов"_s};
}

ProjectProblem emptyNumber()
{
    return {u"\"\" is empty; the field needs a number (\"0\" for zero)"_s,
            u"\"\" — пусто; полю нужно число (\"0\" для нуля)"_s};
}

ProjectProblem unfinishedNumber(const QString &shown)
{
    return {shown + u" is an unfinished number"_s, shown + u" — незаконченное число"_s};
}

ProjectProblem notANumber(const QString &shown)
{
    return {shown + u" is not a number the field accepts"_s, shown + u" — не число, которое принимает поле"_s};
}

ProjectProblem notAMinistry(const QString &shown, const QStringList &ministries)
{
    return {shown + u" is not in the ministry list ("_s + listed(ministries) + u')',
            shown + u" нет в списке министерств ("_s + listed(ministries) + u')'};
}

ProjectProblem notABoilerType(const QString &shown)
{
    return {shown + u" is not a boiler type of the catalogue"_s, shown + u" — такого типа котла нет в каталоге"_s};
}

ProjectProblem notACountry(const QString &country, const QStringList &countries)
{
    return {quoted(country) + u" is not a country of the catalogue ("_s + listed(countries) + u')',
            quoted(country) + u" — такой страны нет в каталоге ("_s + listed(countries) + u')'};
}

ProjectProblem notARegion(const QString &region, const QString &country, bool countryGiven)
{
    return {quoted(region) + u" is not a region of "_s + quoted(country) +
                (countryGiven ? QString() : u" (site.country is not given)"_s),
            quoted(region) + u" — такой области нет в стране "_s + quoted(country) +
                (countryGiven ? QString() : u" (site.country не указана)"_s)};
}

ProjectProblem notASettlement(const QString &settlement, const QString &region, const QString &country,
                              bool regionGiven)
{
    return {quoted(settlement) + u" is not a settlement of "_s + quoted(region) + u" ("_s + country + u')' +
                (regionGiven ? QString() : u"; site.region is not given"_s),
            quoted(settlement) + u" — такого населенного пункта нет в области "_s + quoted(region) + u" ("_s +
                country + u')' + (regionGiven ? QString() : u"; site.region не указана"_s)};
}

ProjectProblem allNul()
{
    return {u"the project is NUL bytes (zeros), not text"_s,
            u"проект состоит из нулевых байтов (NUL), а не из текста"_s};
}

ProjectProblem nulByte(qsizetype line, qsizetype column)
{
    return {u"a NUL byte (zero) at "_s + englishWhere(line, column) + u"; a project is text and holds none"_s,
            u"нулевой байт (NUL) ("_s + russianWhere(line, column) + u"); в проекте, тексте, его быть не может"_s};
}

ProjectProblem unescapedControl(unsigned char character, qsizetype line, qsizetype column)
{
    const QString u = u"U+"_s + QString::number(character, 16).rightJustified(4, u'0').toUpper();
    const QString escape = u"\\u"_s + u.mid(2).toLower();
    return {u"a control character "_s + u + u" stands unescaped inside a text at "_s + englishWhere(line, column) +
                u"; write it as "_s + escape,
            u"управляющий символ "_s + u + u" внутри текста без экранирования ("_s + russianWhere(line, column) +
                u"); запишите его как "_s + escape};
}

ProjectProblem notJson(Syntax syntax, qsizetype line, qsizetype column)
{
    static const char *const english[] = {
        "illegal value",
        "the project ends before it is complete",
        "more text after the end of the project",
        "a key in quotes expected",
        "':' expected after the key",
        "',' or '}' expected",
        "',' or ']' expected",
        "invalid escape sequence in a text",
        "a text is not closed by '\"'",
        "not valid UTF-8",
        "invalid number",
    };
    static const char *const russian[] = {
        "недопустимое значение",
        "проект обрывается, не будучи завершен",
        "лишний текст после конца проекта",
        "ожидается ключ в кавычках",
        "после ключа ожидается ':'",
        "ожидается ',' или '}'",
        "ожидается ',' или ']'",
        "недопустимая escape-последовательность в тексте",
        "текст не закрыт кавычкой '\"'",
        "недопустимая последовательность UTF-8",
        "недопустимое число",
    };
    static_assert(std::size(english) == std::size_t(Syntax::InvalidNumber) + 1);
    static_assert(std::size(russian) == std::size(english));
    return {u"not a JSON document: "_s + QString::fromUtf8(english[int(syntax)]) + u" at "_s +
                englishWhere(line, column),
            u"это не документ JSON: "_s + QString::fromUtf8(russian[int(syntax)]) + u" ("_s +
                russianWhere(line, column) + u')'};
}

ProjectProblem notUtf8()
{
    return {u"the project is not UTF-8 (it looks like UTF-16); save it as UTF-8"_s,
            u"проект не в кодировке UTF-8 (похоже на UTF-16); сохраните его в UTF-8"_s};
}

ProjectProblem tooLarge()
{
    return {u"the project is larger than the limit of 256 MiB"_s, u"файл проекта больше допустимых 256 МиБ"_s};
}

ProjectProblem unreadable(const QString &deviceError)
{
    return {u"cannot read the project: "_s + deviceError, u"не удалось прочитать проект: "_s + deviceError};
}

ProjectProblem cannotRead(int error)
{
    const QString reason = ProjectDocument::englishReason(error);
    return {u"cannot read the project: "_s + reason,
            u"не удалось прочитать проект: "_s + russianFileError(error, reason)};
}

ProjectProblem notAFile(unsigned mode)
{
    return {u"cannot read the project: "_s + ProjectDocument::fileKind(mode, false),
            u"не удалось прочитать проект: "_s + ProjectDocument::fileKind(mode, true)};
}

ProjectProblem changedWhileRead()
{
    return {u"the project file changed while it was read"_s, u"файл проекта изменился во время чтения"_s};
}

QString russianFileError(int error, const QString &fallback)
{
    switch (error) {
    case ENOENT:
        return u"файл или папка не найдены"_s;
    case EACCES:
    case EPERM:
        return u"нет прав доступа"_s;
    case ENOSPC:
        return u"на диске нет места"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case EISDIR:
        return u"это папка"_s;
    case EDQUOT:
        return u"превышена дисковая квота"_s;
    case EIO:
        return u"ошибка ввода-вывода"_s;
    default:
        return u"системная ошибка ("_s + fallback + u')';
    }
}

} // namespace ProjectMessages

namespace ProjectDocument {

QString fileKind(unsigned mode, bool russian)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFDIR:
        return russian ? u"это папка"_s : u"it is a directory"_s;
    case S_IFIFO:
        return russian ? u"это именованный канал, а не файл"_s : u"it is a named pipe, not a file"_s;
    case S_IFSOCK:
        return russian ? u"это сокет, а не файл"_s : u"it is a socket, not a file"_s;
    default:
        return russian ? u"это устройство, а не файл"_s : u"it is a device, not a file"_s;
    }
}

QString englishReason(int error)
{
    if (const char *text = ::strerrordesc_np(error))
        return QString::fromUtf8(text);
    return u"error "_s + QString::number(error);
}

} // namespace ProjectDocument
