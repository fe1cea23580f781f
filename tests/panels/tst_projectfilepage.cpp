#include "panels/projectfields.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// docs/project-file.md describes every key of the project file in one table per section. These
// tests hold the page to the field tables the reader and writer are made from, so a key added,
// renamed, removed or given another kind shows here until the page follows.
namespace {

struct PageKey
{
    QString key;
    QString kind;
};

struct Page
{
    QStringList sectionOrder;
    QMap<QString, QList<PageKey>> sections;
};

QString kindWord(ProjectFields::Kind kind)
{
    switch (kind) {
    case ProjectFields::Kind::Text:
        return QStringLiteral("text");
    case ProjectFields::Kind::Number:
        return QStringLiteral("number");
    case ProjectFields::Kind::Choice:
        return QStringLiteral("choice");
    case ProjectFields::Kind::Switch:
        return QStringLiteral("switch");
    }
    return {};
}

// A section is a heading "### `key`"; its keys are the table rows "| `key` | kind | ... |" below
// it, up to the next heading.
Page readPage(const QString &text)
{
    static const QRegularExpression heading(QStringLiteral("^#{1,6} "));
    static const QRegularExpression sectionHeading(QStringLiteral("^### `([a-z_]+)`\\s*$"));
    static const QRegularExpression keyRow(QStringLiteral("^\\|\\s*`([^`]+)`\\s*\\|\\s*([^|]*?)\\s*\\|"));
    Page page;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (heading.match(line).hasMatch()) {
            const auto section = sectionHeading.match(line);
            current = section.hasMatch() ? section.captured(1) : QString();
            if (!current.isEmpty()) {
                page.sectionOrder.append(current);
                page.sections[current];
            }
            continue;
        }
        const auto row = keyRow.match(line);
        if (!current.isEmpty() && row.hasMatch())
            page.sections[current].append({row.captured(1), row.captured(2)});
    }
    return page;
}

Page projectFilePage()
{
    QFile file(QStringLiteral(HEATFUEL_SOURCE_DIR "/docs/project-file.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readPage(QString::fromUtf8(file.readAll()));
}

} // namespace

class ProjectFilePageTest : public QObject
{
    Q_OBJECT

private slots:
    void sectionsInTheFilesOrder()
    {
        const Page page = projectFilePage();
        QVERIFY2(!page.sectionOrder.isEmpty(), "docs/project-file.md is missing or has no key tables");
        QStringList expected;
        for (const ProjectFields::Section &section : ProjectFields::sections())
            expected.append(section.keyText());
        QCOMPARE(page.sectionOrder, expected);
    }

    void everyKeyWithItsKind_data()
    {
        QTest::addColumn<int>("section");
        for (const ProjectFields::Section &section : ProjectFields::sections())
            QTest::newRow(section.key) << int(section.id);
    }

    // The page's table lists exactly the section's keys, in the file's order, each with its kind.
    void everyKeyWithItsKind()
    {
        QFETCH(int, section);
        const ProjectFields::Section &fields = ProjectFields::section(ProjectFields::SectionId(section));
        const QList<PageKey> listed = projectFilePage().sections.value(fields.keyText());

        QStringList expectedKeys, listedKeys;
        for (const ProjectFields::Field &field : fields.fields)
            expectedKeys.append(field.keyText());
        for (const PageKey &row : listed)
            listedKeys.append(row.key);
        QCOMPARE(listedKeys, expectedKeys);

        for (qsizetype k = 0; k < listed.size(); ++k)
            QCOMPARE(listed[k].kind, kindWord(fields.fields[std::size_t(k)].kind));
    }

    // The reader of the page itself: a key left out, one too many and a wrong kind are seen.
    void pageReaderSeesDrift()
    {
        const Page page = readPage(QStringLiteral("# Title\n\n### `rooms`\n\n| key | kind | field |\n|---|---|---|\n"
                                                  "| `name` | text | the name |\n| `volume` | number | m³ |\n\n"
                                                  "## Other\n\n| `stray` | text | not a key |\n"));
        QCOMPARE(page.sectionOrder, QStringList{QStringLiteral("rooms")});
        const QList<PageKey> rows = page.sections.value(QStringLiteral("rooms"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].key, QStringLiteral("volume"));
        QCOMPARE(rows[1].kind, QStringLiteral("number"));
    }
};

QTEST_GUILESS_MAIN(ProjectFilePageTest)
#include "tst_projectfilepage.moc"
