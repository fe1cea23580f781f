#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// The README is the way in: short, and linking every page of docs/. Every link between the pages
// leads to a file that exists, so a page moved or renamed shows here.
namespace {

const QString sourceDir = QStringLiteral(HEATFUEL_SOURCE_DIR);

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The targets of the Markdown links and pictures of a page that point into the repository, without
// their "#section" part.
QStringList localLinks(const QString &markdown)
{
    static const QRegularExpression link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    QStringList found;
    for (auto it = link.globalMatch(markdown); it.hasNext();) {
        QString target = it.next().captured(1);
        if (target.contains(QStringLiteral("://")) || target.startsWith(u'#'))
            continue;
        target.truncate(target.indexOf(u'#') < 0 ? target.size() : target.indexOf(u'#'));
        found.append(target);
    }
    return found;
}

} // namespace

class DocumentationTest : public QObject
{
    Q_OBJECT

private slots:
    void readmeIsShortAndLinksEveryPage()
    {
        const QString readme = readText(sourceDir + QStringLiteral("/README.md"));
        QVERIFY(!readme.isEmpty());
        QVERIFY2(readme.count(u'\n') < 150, qPrintable(QString::number(readme.count(u'\n'))));
        const QStringList linked = localLinks(readme);
        const QStringList pages =
            QDir(sourceDir + QStringLiteral("/docs")).entryList({QStringLiteral("*.md")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("user-guide.md")));
        for (const QString &page : pages)
            QVERIFY2(linked.contains(QStringLiteral("docs/") + page), qPrintable(page));
    }

    void linksLeadSomewhere_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("README.md") << QStringLiteral("README.md");
        for (const QString &page :
             QDir(sourceDir + QStringLiteral("/docs")).entryList({QStringLiteral("*.md")}, QDir::Files))
            QTest::newRow(qPrintable(page)) << QStringLiteral("docs/") + page;
    }

    void linksLeadSomewhere()
    {
        QFETCH(QString, page);
        const QFileInfo file(sourceDir + u'/' + page);
        for (const QString &target : localLinks(readText(file.filePath())))
            QVERIFY2(QFileInfo::exists(file.dir().filePath(target)), qPrintable(page + QStringLiteral(": ") + target));
    }

    // The link reader itself: pictures and pages count, the web and a page's own sections do not.
    void linkReader()
    {
        QCOMPARE(localLinks(QStringLiteral("![a](docs/x.png) [b](docs/y.md#part) [c](https://e.org/z) [d](#own)")),
                 (QStringList{QStringLiteral("docs/x.png"), QStringLiteral("docs/y.md")}));
    }
};

QTEST_GUILESS_MAIN(DocumentationTest)
#include "tst_documentation.moc"
