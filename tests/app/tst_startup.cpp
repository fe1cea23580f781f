/*
 * Tests the start-up helpers: the /ih switch, resources built into a static library, the
 * application font, and picking the first installed font family from a list. Each `_data` function
 * feeds rows to the slot of the same name through QTest's data-driven columns. The /ih rows check
 * both the detector and the handler. The handler runs under boxesShownBy, so its message box is
 * recorded rather than left waiting for a click. Font checks skip when the needed families are
 * absent, so their outcome depends on the machine's fonts.
 */
#include "app/startup.h"
#include "modalbox.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // The switch counts only as the exact, case-sensitive second element. The first element is the
    // program name, so a program called /ih does not count, and anything after the switch is
    // ignored.
    void makerInfoSwitch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("wanted");

        const QString program = QStringLiteral("heatfuel");
        QTest::newRow("no arguments") << QStringList{program} << false;
        QTest::newRow("exactly /ih") << QStringList{program, QStringLiteral("/ih")} << true;
        QTest::newRow("further arguments ignored")
            << QStringList{program, QStringLiteral("/ih"), QStringLiteral("x")} << true;
        QTest::newRow("capitals") << QStringList{program, QStringLiteral("/IH")} << false;
        QTest::newRow("mixed case") << QStringList{program, QStringLiteral("/Ih")} << false;
        QTest::newRow("second argument")
            << QStringList{program, QStringLiteral("x"), QStringLiteral("/ih")} << false;
        QTest::newRow("with a blank") << QStringList{program, QStringLiteral("/ih ")} << false;
        QTest::newRow("dash form") << QStringList{program, QStringLiteral("-ih")} << false;
        QTest::newRow("program named /ih") << QStringList{QStringLiteral("/ih")} << false;
    }

    void makerInfoSwitch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, wanted);

        QCOMPARE(wantsMakerInfo(arguments), wanted);
        bool ended = false;
        // `ended` holds what handleMakerInfo returns. It must match `wanted`, so a recognised
        // switch both shows one box and ends start-up.
        const QList<SeenBox> boxes = boxesShownBy([&] { ended = handleMakerInfo(arguments); });
        QCOMPARE(ended, wanted);
        QCOMPARE(boxes.size(), wanted ? 1 : 0);
        if (wanted) {
            // It says truthfully what the program is made with, and which Qt it runs on.
            QCOMPARE(boxes[0].title, QStringLiteral("heatfuel"));
            // The expected text is built from qVersion() at run time, so it names whichever Qt
            // library the test actually loaded.
            QCOMPARE(boxes[0].text, QStringLiteral("Сделано на C++ с Qt ") + QString::fromLatin1(qVersion()) + u'.');
            QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(boxes[0].buttonCount, 1);
            QVERIFY(boxes[0].modal);
        }
        // No window of the program is left behind.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), window->metaObject()->className());
    }

    // The resources live in a static library; they must be there without any explicit set-up.
    void resourcesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        // Each path becomes a row named by itself. A file that opens but is 100 bytes or smaller
        // still fails.
        for (const char *name :
             {":/app/user-guide.md", ":/app/licence.txt", ":/app/pictures/heatfuel.svg", ":/app/pictures/save.svg",
              ":/app/pictures/open.svg", ":/app/pictures/new.svg", ":/app/pictures/wand.svg",
              ":/app/pictures/help.svg", ":/app/pictures/side.svg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void resourcesAreCompiledIn()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 100);
    }

    void applicationFont()
    {
        // The leading :: reaches the global function, which this slot of the same name would
        // otherwise hide inside the class.
        const QFont font = ::applicationFont();
        QCOMPARE(font.pointSize(), 8);
        if (::installedFamily({QStringLiteral("Liberation Sans")}).isEmpty())
            QSKIP("Liberation Sans is not installed (fonts-liberation2)");
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }

    void installedFamily_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("chosen");
        const QString missing = QStringLiteral("No Such Family 1234");
        // An empty string is the result expected when no candidate is installed, including an
        // empty candidate list.
        QTest::newRow("none installed") << QStringList{missing} << QString();
        QTest::newRow("empty list") << QStringList{} << QString();
        // P052 comes from two foundries and is listed with the foundry in brackets.
        QTest::newRow("skips missing")
            << QStringList{missing, QStringLiteral("P052")} << QStringLiteral("P052");
        QTest::newRow("first wins") << QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("P052")}
                                    << QStringLiteral("Liberation Sans");
    }

    void installedFamily()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QString, chosen);
        // filter is a substring match, so a family listed with its foundry appended in brackets
        // still counts as present. Rows expecting an empty string are never skipped.
        if (!chosen.isEmpty() && QFontDatabase::families().filter(chosen).isEmpty())
            QSKIP("fonts-liberation2 and fonts-urw-base35 are needed");
        QCOMPARE(::installedFamily(candidates), chosen);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
