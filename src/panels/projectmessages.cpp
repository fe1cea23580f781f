// The project reader's messages. Each is written once, in the program's Russian, and marked for
// translation (context "ProjectProblem"); its English is the translation in
// resources/translations/heatfuel_en.ts. A problem carries both, so the window and the batch tool
// each say it in their language.

#include "projectmessages.h"

#include "calc/echotext.h"
#include "calc/messagelanguage.h"
#include "calc/systemreason.h"
#include "panels/projectwriter.h"

#include <QCoreApplication>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// One sentence in both languages: the Russian as written, the English its translation. Values are
// put in with one arg() call, so a value that holds "%2" stays as it is.
struct Sentence
{
    // The English text, or the Russian text when no translation exists.
    QString english;
    QString russian;

    // Looks the source up in the "ProjectProblem" context. When the translation comes back empty,
    // the Russian text is used for English too, so a non-empty source always gives two non-empty
    // texts.
    static Sentence of(const char *source)
    {
        const QString russian = QString::fromUtf8(source);
        QString english = englishTranslation("ProjectProblem", source);
        return {english.isEmpty() ? russian : std::move(english), russian};
    }

    // Each language gets a single multi-argument QString::arg call. That call substitutes all
    // placeholders in one pass, so a "%1" inside a value is left as it is. A Sentence argument
    // gives each language its own text, and a QString argument goes into both.
    template <class... Args> Sentence arg(const Args &...args) const
    {
        return {english.arg(language(args, &Sentence::english)...),
                russian.arg(language(args, &Sentence::russian)...)};
    }
    // Hands the two texts to ProjectProblem, with English first.
    operator ProjectProblem() const { return {english, russian}; }

private:
    // The overload is chosen by the argument's type: plain text is the same in both languages.
    static const QString &language(const QString &text, QString Sentence::*) { return text; }
    // The member pointer picks the English or Russian text of a Sentence argument.
    static const QString &language(const Sentence &sentence, QString Sentence::*which) { return sentence.*which; }
};

} // namespace

namespace ProjectMessages {
namespace {

// names is indexed by the enum's value, so its order must follow ValueKind's enumerators. The
// static_assert checks only the count, through the last enumerator, Object.
Sentence kind(ValueKind kind)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("ProjectProblem", "null"),
        QT_TRANSLATE_NOOP("ProjectProblem", "логическое значение"),
        QT_TRANSLATE_NOOP("ProjectProblem", "число"),
        QT_TRANSLATE_NOOP("ProjectProblem", "текст"),
        QT_TRANSLATE_NOOP("ProjectProblem", "список"),
        QT_TRANSLATE_NOOP("ProjectProblem", "объект"),
    };
    static_assert(std::size(names) == std::size_t(ValueKind::Object) + 1);
    return Sentence::of(names[int(kind)]);
}

// Indexed by Expected's value, like kind(), with Switch as the last entry.
Sentence expectedKind(Expected expected)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("ProjectProblem", "текст"),
        QT_TRANSLATE_NOOP("ProjectProblem", "число"),
        QT_TRANSLATE_NOOP("ProjectProblem", "список"),
        QT_TRANSLATE_NOOP("ProjectProblem", "объект"),
        QT_TRANSLATE_NOOP("ProjectProblem", "true или false"),
    };
    static_assert(std::size(names) == std::size_t(Expected::Switch) + 1);
    return Sentence::of(names[int(expected)]);
}

// Line and column are printed as plain decimal numbers in both languages.
Sentence where(qsizetype line, qsizetype column)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "строка %1, столбец %2"))
        .arg(QString::number(line), QString::number(column));
}

} // namespace

// The text goes through echoText and then the writer's quoting. The message therefore shows the
// value quoted as the project writer would put it in the file.
QString quoted(QStringView text)
{
    QByteArray out;
    ProjectWriter::appendQuoted(out, echoText(text));
    return QString::fromUtf8(out);
}

// Never leaves half of a surrogate pair. If the last kept unit is a high surrogate, one fewer unit
// is kept. bidiClosers is appended in both branches, so direction marks opened inside the text are
// closed before the rest of the message, and a cut text ends in "…".
QString cut(QString text)
{
    if (text.size() > shownLength) {
        qsizetype length = shownLength;
        if (text.at(length - 1).isHighSurrogate())
            --length;
        text.truncate(length);
        return text + bidiClosers(text) + u"…"_s;
    }
    return text + bidiClosers(text);
}

// Each name is quoted on its own, then all are joined with ", ".
QString listed(const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts.append(quoted(name));
    return texts.join(u", "_s);
}

// A key whose quoted form is just two characters longer needed no escaping, so it is shown bare:
// "city" is quoted to 6 characters, which is 4 + 2, so the result is city. An empty key, or one
// that needed escapes, is shown quoted, so "" stays visible.
QString spelled(const QString &key)
{
    const QString inQuotes = quoted(key);
    return key.isEmpty() || inQuotes.size() != key.size() + 2 ? inQuotes : key;
}

// The same "path: " prefix goes before both languages. An empty path returns the problem
// unchanged.
ProjectProblem at(const QString &path, const ProjectProblem &problem)
{
    if (path.isEmpty())
        return problem;
    return {path + u": "_s + problem.english, path + u": "_s + problem.russian};
}

ProjectProblem tooDeep(int limit)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "списки и объекты вложены друг в друга глубже %1 уровней; проекту нужно три"))
        .arg(QString::number(limit));
}

ProjectProblem unknownKey(const QString &shown, const QStringList &keys)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "неизвестный ключ (значение %1); здесь допустимы ключи: %2"))
        .arg(shown, keys.join(u", "_s));
}

// A number given where text is expected also gets a hint: its quoted form, so 2024 is suggested as
// "2024".
ProjectProblem wrongType(Expected expected, ValueKind got, const QString &shown)
{
    if (got == ValueKind::Number && expected == Expected::Text)
        return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                              "ожидается %1, а указано: %2 %3 (запишите его в кавычках, как оно "
                                              "набирается: %4)"))
            .arg(expectedKind(expected), kind(got), shown, quoted(shown));
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "ожидается %1, а указано: %2 %3"))
        .arg(expectedKind(expected), kind(got), shown);
}

ProjectProblem projectIsList()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "проект должен быть объектом JSON { ... }, а указан список"));
}

// Null has no value worth repeating, so only its kind is named. Any other value is shown shortened
// by cut().
ProjectProblem projectIsNoObject(ValueKind got, const QString &shown)
{
    if (got == ValueKind::Null)
        return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "проект должен быть объектом JSON { ... }, а указано: %1"))
            .arg(kind(got));
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "проект должен быть объектом JSON { ... }, а указано: %1 %2"))
        .arg(kind(got), cut(shown));
}

// The shown value is shortened by cut(), since it can be any text from the file.
ProjectProblem unsupportedVersion(const QString &shown)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "%1 — эта версия не поддерживается (программа читает версию 1)"))
        .arg(cut(shown));
}

ProjectProblem notThisFormat(const QString &shown)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "это не проект heatfuel: его \"format\" — %1, а не \"heatfuel-project\""))
        .arg(shown);
}

ProjectProblem tooManyBoilers(int limit)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "котлов больше %1: таблица газового оборудования принимает не больше %1 "
                                          "строк"))
        .arg(QString::number(limit));
}

ProjectProblem keyTwice()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "ключ указан дважды в одном объекте; укажите его один раз"));
}

ProjectProblem emptyProject()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "проект пуст; он должен быть объектом JSON { ... }"));
}

ProjectProblem textTooLong(qsizetype characters)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "текст длиной %1 символов; допустимо не более %2 символов"))
        .arg(QString::number(characters), QString::number(ProjectDocument::maxTextLength));
}

ProjectProblem emptyNumber()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "\"\" — пусто; полю нужно число (\"0\" для нуля)"));
}

ProjectProblem unfinishedNumber(const QString &shown)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 — незаконченное число")).arg(shown);
}

ProjectProblem notANumber(const QString &shown)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 — не число, которое принимает поле")).arg(shown);
}

ProjectProblem notAMinistry(const QString &shown, const QStringList &ministries)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 нет в списке министерств (%2)"))
        .arg(shown, listed(ministries));
}

ProjectProblem notABoilerType(const QString &shown)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 — такого типа котла нет в каталоге")).arg(shown);
}

// The country is quoted, and the known countries are listed, each quoted.
ProjectProblem notACountry(const QString &country, const QStringList &countries)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 — такой страны нет в каталоге (%2)"))
        .arg(quoted(country), listed(countries));
}

// When site.country was not given, the message says so, naming the country it was checked against.
ProjectProblem notARegion(const QString &region, const QString &country, bool countryGiven)
{
    if (countryGiven)
        return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "%1 — такой области нет в стране %2"))
            .arg(quoted(region), quoted(country));
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "%1 — такой области нет в стране %2 (site.country не указана)"))
        .arg(quoted(region), quoted(country));
}

// The country goes in as given, unquoted, unlike the settlement and the region.
ProjectProblem notASettlement(const QString &settlement, const QString &region, const QString &country,
                              bool regionGiven)
{
    if (regionGiven)
        return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                              "%1 — такого населенного пункта нет в области %2 (%3)"))
            .arg(quoted(settlement), quoted(region), country);
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "%1 — такого населенного пункта нет в области %2 (%3); site.region не "
                                          "указана"))
        .arg(quoted(settlement), quoted(region), country);
}

ProjectProblem allNul()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "проект состоит из нулевых байтов (NUL), а не из текста"));
}

ProjectProblem nulByte(qsizetype line, qsizetype column)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "нулевой байт (NUL) (%1); в проекте, тексте, его быть не может"))
        .arg(where(line, column));
}

ProjectProblem unescapedControl(unsigned char character, qsizetype line, qsizetype column)
{
    const QString u = u"U+"_s + QString::number(character, 16).rightJustified(4, u'0').toUpper();
    const QString escape = u"\\u"_s + u.mid(2).toLower();
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "управляющий символ %1 внутри текста без экранирования (%2); запишите "
                                          "его как %3"))
        .arg(u, where(line, column), escape);
}

// causes is indexed by Syntax's value, so its order must follow the enum; the static_assert checks
// only the count. The cause is itself translated before it is put into the sentence.
ProjectProblem notJson(Syntax syntax, qsizetype line, qsizetype column)
{
    static const char *const causes[] = {
        QT_TRANSLATE_NOOP("ProjectProblem", "недопустимое значение"),
        QT_TRANSLATE_NOOP("ProjectProblem", "проект обрывается, не будучи завершен"),
        QT_TRANSLATE_NOOP("ProjectProblem", "лишний текст после конца проекта"),
        QT_TRANSLATE_NOOP("ProjectProblem", "ожидается ключ в кавычках"),
        QT_TRANSLATE_NOOP("ProjectProblem", "после ключа ожидается ':'"),
        QT_TRANSLATE_NOOP("ProjectProblem", "ожидается ',' или '}'"),
        QT_TRANSLATE_NOOP("ProjectProblem", "ожидается ',' или ']'"),
        QT_TRANSLATE_NOOP("ProjectProblem", "недопустимая escape-последовательность в тексте"),
        QT_TRANSLATE_NOOP("ProjectProblem", "текст не закрыт кавычкой '\"'"),
        QT_TRANSLATE_NOOP("ProjectProblem", "недопустимая последовательность UTF-8"),
        QT_TRANSLATE_NOOP("ProjectProblem", "недопустимое число"),
    };
    static_assert(std::size(causes) == std::size_t(Syntax::InvalidNumber) + 1);
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "это не документ JSON: %1 (%2)"))
        .arg(Sentence::of(causes[int(syntax)]), where(line, column));
}

ProjectProblem notUtf8()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "проект не в кодировке UTF-8 (похоже на UTF-16); сохраните его в UTF-8"));
}

ProjectProblem tooLarge()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "файл проекта больше допустимых 256 МиБ"));
}

ProjectProblem unreadable(const QString &deviceError)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "не удалось прочитать проект: %1")).arg(deviceError);
}

// The system's reason for the error is taken in each language and wrapped as a Sentence, so each
// side gets its own wording.
ProjectProblem cannotRead(int error)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "не удалось прочитать проект: %1"))
        .arg(Sentence{systemEnglishReason(error), systemReason(error)});
}

// fileKind is called once per language for the same mode.
ProjectProblem notAFile(unsigned mode)
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem", "не удалось прочитать проект: %1"))
        .arg(Sentence{ProjectDocument::fileKind(mode, false), ProjectDocument::fileKind(mode, true)});
}

ProjectProblem changedWhileRead()
{
    return Sentence::of(QT_TRANSLATE_NOOP("ProjectProblem",
                                          "файл проекта изменился во время чтения; повторите, когда запись в "
                                          "него закончится"));
}

} // namespace ProjectMessages

namespace ProjectDocument {

// Classifies the file by its S_IFMT type bits. A regular file gives an empty string, meaning there
// is nothing to report. Every type other than regular file, directory, FIFO or socket, such as a
// character or block device, takes the device text.
QString fileKind(unsigned mode, bool russian)
{
    const char *text = nullptr;
    switch (mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFDIR:
        text = QT_TRANSLATE_NOOP("ProjectProblem", "это папка");
        break;
    case S_IFIFO:
        text = QT_TRANSLATE_NOOP("ProjectProblem", "это именованный канал, а не файл");
        break;
    case S_IFSOCK:
        text = QT_TRANSLATE_NOOP("ProjectProblem", "это сокет, а не файл");
        break;
    default:
        text = QT_TRANSLATE_NOOP("ProjectProblem", "это устройство, а не файл");
        break;
    }
    // The same lookup as every message, with Russian as the fallback; only one language is
    // returned.
    const Sentence words = Sentence::of(text);
    return russian ? words.russian : words.english;
}

// Gives the system's English reason for the error code.
QString englishReason(int error)
{
    return systemEnglishReason(error);
}

} // namespace ProjectDocument
