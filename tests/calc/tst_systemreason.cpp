/*
 * Checks that systemReason turns each errno code into one fixed Russian phrase and that
 * systemEnglishReason gives the system's English text for the same code. It also checks that
 * systemReason answers in English while the translator from installEnglishMessages is installed,
 * and in Russian again once it is removed. Codes with no phrase of their own fall back to a
 * generic Russian phrase that wraps the English text.
 */
#include "calc/messagelanguage.h"
#include "calc/systemreason.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <cerrno>

using namespace Qt::StringLiterals;

class TestSystemReason : public QObject
{
    Q_OBJECT
private slots:
    // One wording for every cause, whoever failed (the report, the project file): the program's
    // Russian, and with the English messages the system's own text.
    void reasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("missing") << ENOENT << u"файл или папка не найдены"_s << u"No such file or directory"_s;
        QTest::newRow("permission") << EACCES << u"нет прав доступа"_s << u"Permission denied"_s;
        QTest::newRow("not permitted") << EPERM << u"операция не разрешена"_s << u"Operation not permitted"_s;
        QTest::newRow("no space") << ENOSPC << u"на диске нет свободного места"_s << u"No space left on device"_s;
        QTest::newRow("quota") << EDQUOT << u"превышена дисковая квота"_s << u"Disk quota exceeded"_s;
        QTest::newRow("read-only") << EROFS << u"файловая система доступна только для чтения"_s
                                   << u"Read-only file system"_s;
        QTest::newRow("not a folder") << ENOTDIR << u"это не папка"_s << u"Not a directory"_s;
        QTest::newRow("a folder") << EISDIR << u"это папка"_s << u"Is a directory"_s;
        QTest::newRow("I/O") << EIO << u"ошибка ввода-вывода"_s << u"Input/output error"_s;
        QTest::newRow("too large") << EFBIG << u"файл слишком велик"_s << u"File too large"_s;
        QTest::newRow("long name") << ENAMETOOLONG << u"слишком длинное имя"_s << u"File name too long"_s;
        QTest::newRow("memory") << ENOMEM << u"не хватило памяти"_s << u"Cannot allocate memory"_s;
        QTest::newRow("open files") << EMFILE << u"открыто слишком много файлов"_s << u"Too many open files"_s;
        QTest::newRow("open files in the system")
            << ENFILE << u"открыто слишком много файлов в системе"_s << u"Too many open files in system"_s;
        // ELOOP has no phrase of its own, so the Russian text is the generic one with the system's
        // English text in brackets.
        QTest::newRow("any other") << ELOOP << u"системная ошибка (Too many levels of symbolic links)"_s
                                   << u"Too many levels of symbolic links"_s;
        // A number the system does not know still gets a text: "error" followed by the number.
        QTest::newRow("no such number") << 100000 << u"системная ошибка (error 100000)"_s << u"error 100000"_s;
    }
    void reasons()
    {
        QFETCH(int, error);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QCOMPARE(systemReason(error), russian);
        QCOMPARE(systemEnglishReason(error), english);
        // A null result means the English messages could not be installed, and the English
        // comparison below would then have nothing to test.
        QTranslator *translator = installEnglishMessages(*QCoreApplication::instance());
        QVERIFY(translator);
        const QString translated = systemReason(error);
        // The translator is removed and freed before any comparison, since a failing QCOMPARE
        // returns at once and would otherwise leave English installed for the next row.
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(translated, english);
        QCOMPARE(systemReason(error), russian);
    }
};

QTEST_GUILESS_MAIN(TestSystemReason)
#include "tst_systemreason.moc"
