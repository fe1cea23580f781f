#include "app/settings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What the program remembers between sessions, through the one class that names the keys.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // The list of recent projects: the most recent first, each once, five at most; a project used
    // again moves to the top.
    void recentProjects_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("one") << QStringList{u"/p/a.heatfuel"_s} << QStringList{u"/p/a.heatfuel"_s};
        QTest::newRow("most recent first")
            << QStringList{u"/p/a.heatfuel"_s, u"/p/b.heatfuel"_s, u"/p/c.heatfuel"_s}
            << QStringList{u"/p/c.heatfuel"_s, u"/p/b.heatfuel"_s, u"/p/a.heatfuel"_s};
        QTest::newRow("used again moves up")
            << QStringList{u"/p/a.heatfuel"_s, u"/p/b.heatfuel"_s, u"/p/a.heatfuel"_s}
            << QStringList{u"/p/a.heatfuel"_s, u"/p/b.heatfuel"_s};
        QTest::newRow("five at most")
            << QStringList{u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s, u"/p/5"_s, u"/p/6"_s, u"/p/7"_s}
            << QStringList{u"/p/7"_s, u"/p/6"_s, u"/p/5"_s, u"/p/4"_s, u"/p/3"_s};
        QTest::newRow("the same file by another path")
            << QStringList{u"/p/a.heatfuel"_s, u"/p/q/../a.heatfuel"_s} << QStringList{u"/p/a.heatfuel"_s};
    }
    void recentProjects()
    {
        QFETCH(QStringList, used);
        QFETCH(QStringList, listed);
        QTemporaryDir home;
        QSettings store(home.filePath(u"heatfuel.conf"_s), QSettings::IniFormat);
        Settings settings(&store);
        for (const QString &path : used)
            settings.addRecentProject(path);
        QCOMPARE(settings.recentProjects(), listed);
        // Kept: a new session reads the same list.
        store.sync();
        QSettings again(home.filePath(u"heatfuel.conf"_s), QSettings::IniFormat);
        QCOMPARE(Settings(&again).recentProjects(), listed);
    }

    void recentProjectsRemovedAndCleared()
    {
        QTemporaryDir home;
        QSettings store(home.filePath(u"heatfuel.conf"_s), QSettings::IniFormat);
        Settings settings(&store);
        for (const QString &path : {u"/p/a"_s, u"/p/b"_s, u"/p/c"_s})
            settings.addRecentProject(path);
        settings.removeRecentProject(u"/p/b"_s);
        QCOMPARE(settings.recentProjects(), (QStringList{u"/p/c"_s, u"/p/a"_s}));
        settings.removeRecentProject(u"/p/nowhere"_s);
        QCOMPARE(settings.recentProjects().size(), 2);
        settings.clearRecentProjects();
        QVERIFY(settings.recentProjects().isEmpty());

        // A list edited by hand: blanks and repeats are passed over, and only five are shown.
        store.setValue(u"projects/recent"_s,
                       QStringList{u"/p/1"_s, QString(), u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s, u"/p/5"_s, u"/p/6"_s});
        QCOMPARE(settings.recentProjects(), (QStringList{u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s, u"/p/5"_s}));
        // A relative path is kept as the absolute one.
        settings.addRecentProject(u"relative.heatfuel"_s);
        QCOMPARE(settings.recentProjects().first(), QDir::current().absoluteFilePath(u"relative.heatfuel"_s));
    }

    // The keys the program has always written: settings of an earlier version are read.
    void keysOfEarlierVersions()
    {
        QTemporaryDir home;
        QSettings store(home.filePath(u"heatfuel.conf"_s), QSettings::IniFormat);
        store.setValue(u"window/size"_s, QSize(1000, 700));
        store.setValue(u"window/position"_s, QPoint(140, -20));
        store.setValue(u"window/maximised"_s, true);
        store.setValue(u"report/lastFolder"_s, u"/srv/отчеты"_s);
        store.setValue(u"report/lastFolderFor"_s, u"/srv/проекты"_s);
        Settings settings(&store);
        QCOMPARE(settings.windowSize(), std::optional<QSize>(QSize(1000, 700)));
        QCOMPARE(settings.windowPosition(), std::optional<QPoint>(QPoint(140, -20)));
        QVERIFY(settings.windowMaximised());
        QCOMPARE(settings.reportFolder(), u"/srv/отчеты"_s);
        QCOMPARE(settings.reportFolderAskedFor(), u"/srv/проекты"_s);

        settings.setWindowGeometry(QSize(1200, 700), QPoint(0, 0), false);
        QCOMPARE(store.value(u"window/size"_s).toSize(), QSize(1200, 700));
        QCOMPARE(store.value(u"window/position"_s).toPoint(), QPoint(0, 0));
        QCOMPARE(store.value(u"window/maximised"_s).toBool(), false);
        settings.setReportFolder(u"/a"_s, QString());
        QCOMPARE(store.value(u"report/lastFolder"_s).toString(), u"/a"_s);

        // Garbage where a size or place should be reads as never kept.
        store.setValue(u"window/size"_s, u"большое"_s);
        store.setValue(u"window/position"_s, u"слева"_s);
        QCOMPARE(settings.windowSize(), std::nullopt);
        QCOMPARE(settings.windowPosition(), std::nullopt);
    }

    // Without a store nothing is remembered, and nothing fails.
    void withoutAStore()
    {
        Settings settings(nullptr);
        settings.addRecentProject(u"/p/a"_s);
        settings.setWindowGeometry(QSize(1000, 700), QPoint(1, 2), true);
        settings.setReportFolder(u"/a"_s, u"/b"_s);
        QVERIFY(settings.recentProjects().isEmpty());
        QCOMPARE(settings.windowSize(), std::nullopt);
        QCOMPARE(settings.windowPosition(), std::nullopt);
        QVERIFY(!settings.windowMaximised());
        QCOMPARE(settings.reportFolder(), QString());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
