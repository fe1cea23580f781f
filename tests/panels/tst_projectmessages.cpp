/*
 * Builds one instance of every message the project reader can give and checks both language forms:
 * the English present and free of Cyrillic, the Russian containing it. messages() lists each
 * message once, then walks enum ranges and chosen errno and file-mode values so that every variant
 * gets its own test row. A separate slot checks that values holding placeholders come through
 * unchanged in both languages.
 */
#include "panels/projectmessages.h"

#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace ProjectMessages;

class TestProjectMessages : public QObject
{
    Q_OBJECT
private slots:
    // Every message of the reader in both languages: the Russian as written, and an English one
    // from the translation with no Russian word left, whatever the message and its variant. The
    // values shown are Latin, so any Cyrillic letter in the English is an untranslated word.
    void everyMessageHasEnglishWords_data()
    {
        QTest::addColumn<int>("index");
        // One row per entry, named by its index, so a failure points at the entry that built the
        // message.
        for (int i = 0; i < int(messages().size()); ++i)
            QTest::addRow("%d", i) << i;
    }
    void everyMessageHasEnglishWords()
    {
        QFETCH(int, index);
        // The message is built only now, inside its row, from the stored function.
        const ProjectProblem problem = messages().at(std::size_t(index))();
        const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
        QVERIFY2(!problem.english.isEmpty(), qPrintable(problem.russian));
        QVERIFY2(!problem.english.contains(cyrillic), qPrintable(problem.english));
        // The Russian form must itself contain Cyrillic, so a message with English text in both
        // forms fails.
        QVERIFY2(problem.russian.contains(cyrillic), qPrintable(problem.russian));
    }

    // A value holding a placeholder of its own stays as it is in both languages.
    void valuesAreTakenAsTheyAre()
    {
        // The values carry %2, %1 and %3, and the expected texts show them intact after the
        // message is built. Passing false selects the variant ending in the note that site.region
        // is not given.
        const ProjectProblem problem = notASettlement(u"%2 %1"_s, u"R%3"_s, u"C"_s, false);
        QCOMPARE(problem.english, u"\"%2 %1\" is not a settlement of \"R%3\" (C); site.region is not given"_s);
        QCOMPARE(problem.russian,
                 u"\"%2 %1\" — такого населенного пункта нет в области \"R%3\" (C); site.region не указана"_s);
    }

private:
    static const std::vector<std::function<ProjectProblem()>> &messages()
    {
        // Built once on first call and shared by the data and test slots. Each entry is a
        // function, so a message is made only when its row runs.
        static const std::vector<std::function<ProjectProblem()>> all = [] {
            std::vector<std::function<ProjectProblem()>> m = {
                [] { return tooDeep(64); },
                [] { return unknownKey(u"\"x\""_s, {u"a"_s, u"b"_s}); },
                [] { return projectIsList(); },
                [] { return unsupportedVersion(u"2"_s); },
                [] { return notThisFormat(u"\"other\""_s); },
                [] { return keyTwice(); },
                [] { return emptyProject(); },
                [] { return textTooLong(20000); },
                [] { return emptyNumber(); },
                [] { return unfinishedNumber(u"\"1e\""_s); },
                [] { return notANumber(u"\"x\""_s); },
                [] { return notAMinistry(u"\"x\""_s, {u"A"_s}); },
                [] { return notABoilerType(u"\"x\""_s); },
                [] { return notACountry(u"x"_s, {u"A"_s}); },
                [] { return allNul(); },
                [] { return nulByte(2, 3); },
                [] { return unescapedControl(7, 2, 3); },
                [] { return notUtf8(); },
                [] { return tooLarge(); },
                [] { return unreadable(u"Input/output error"_s); },
                [] { return at(u"rooms[0].name"_s, emptyNumber()); },
            };
            // Both values of given, which changes the ending about site.region.
            for (const bool given : {true, false}) {
                m.push_back([given] { return notARegion(u"x"_s, u"C"_s, given); });
                m.push_back([given] { return notASettlement(u"x"_s, u"R"_s, u"C"_s, given); });
            }
            // Every Expected value against every ValueKind, counting from 0 up to the enumerator
            // named in each bound.
            for (int expected = 0; expected <= int(Expected::Switch); ++expected)
                for (int got = 0; got <= int(ValueKind::Object); ++got)
                    m.push_back([expected, got] { return wrongType(Expected(expected), ValueKind(got), u"1"_s); });
            for (int got = 0; got <= int(ValueKind::Object); ++got)
                m.push_back([got] { return projectIsNoObject(ValueKind(got), u"1"_s); });
            for (int syntax = 0; syntax <= int(Syntax::InvalidNumber); ++syntax)
                m.push_back([syntax] { return notJson(Syntax(syntax), 2, 3); });
            // Several errno codes for cannotRead, each giving its own message row.
            for (const int error : {ENOENT, EACCES, EISDIR, EIO, ELOOP})
                m.push_back([error] { return cannotRead(error); });
            // File-type bits for a directory, a pipe, a socket and a character device: paths that
            // are not regular files.
            for (const unsigned mode : {unsigned(S_IFDIR), unsigned(S_IFIFO), unsigned(S_IFSOCK), unsigned(S_IFCHR)})
                m.push_back([mode] { return notAFile(mode); });
            return m;
        }();
        return all;
    }
};

QTEST_GUILESS_MAIN(TestProjectMessages)
#include "tst_projectmessages.moc"
