#include "platform/heapahead.h"
#include "sanitizers.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <limits>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#define HEATFUEL_GLIBC_LINUX 1
#endif

namespace {

constexpr qint64 mebibyte = qint64(1) << 20;

#ifdef HEATFUEL_GLIBC_LINUX
std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Whether some mapping between `from` and `to` is marked for transparent huge pages ("hg" among
// its flags in /proc/self/smaps): the mark is there whether or not the kernel has huge pages free.
bool markedForHugePages(std::uintptr_t from, std::uintptr_t to)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    // Its size reads as 0, so it is read to its end rather than line by line.
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    bool inside = false;
    for (const QByteArray &line : lines) {
        // A mapping starts with its range, "start-end", in hexadecimal; its fields follow.
        const QByteArray range = line.left(line.indexOf(' '));
        const qsizetype dash = range.indexOf('-');
        bool startOk = false;
        bool endOk = false;
        const auto start = std::uintptr_t(range.left(dash).toULongLong(&startOk, 16));
        const auto end = std::uintptr_t(range.mid(dash + 1).toULongLong(&endOk, 16));
        if (dash > 0 && startOk && endOk)
            inside = start >= from && end <= to;
        else if (inside && line.startsWith("VmFlags:") && line.split(' ').contains("hg"))
            return true;
    }
    return false;
}
#endif

} // namespace

class TestHeapAhead : public QObject
{
    Q_OBJECT
private slots:
    // What cannot be asked of the C library is not asked, and the heap stays as it is.
    void refusedSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("nothing") << qint64(0);
        QTest::newRow("negative") << qint64(-mebibyte);
        QTest::newRow("beyond the settings' range") << qint64(std::numeric_limits<int>::max()) + 1;
    }

    void refusedSizes()
    {
        QFETCH(qint64, bytes);
#ifdef HEATFUEL_GLIBC_LINUX
        const std::uintptr_t before = heapEnd();
        QVERIFY(!growHeapAhead(bytes, bytes));
        QCOMPARE(heapEnd(), before);
#else
        QVERIFY(!growHeapAhead(bytes, bytes));
#endif
    }

    // The heap grows at once, leaving the stretch asked for free at its top, offered as huge pages;
    // blocks are made from the stretch, a block too large for what is left grows the heap up to the
    // largest heap block and is mapped on its own beyond it, and freeing keeps the stretch.
    void growsOnceAhead()
    {
#ifndef HEATFUEL_GLIBC_LINUX
        QSKIP("the heap is grown ahead only with the GNU C library on Linux");
#else
        if (sanitized)
            QSKIP("the sanitizers' allocator takes no settings of the C library");
        constexpr qint64 stretch = 16 * mebibyte;
        constexpr qint64 largestHeapBlock = 24 * mebibyte;
        const std::uintptr_t before = heapEnd();
        QVERIFY(growHeapAhead(stretch, largestHeapBlock));
        const std::uintptr_t grown = heapEnd();
        QVERIFY(grown > before);
        QVERIFY(mallinfo2().keepcost >= std::size_t(stretch)); // the free top of the heap
        QVERIFY(markedForHugePages(before, grown));

        const auto within = [](void *block, qint64 size, std::uintptr_t from, std::uintptr_t to) {
            const auto at = reinterpret_cast<std::uintptr_t>(block);
            return at >= from && at + std::uintptr_t(size) <= to;
        };
        // From the stretch: the heap stays as it is, also when the block is given back.
        void *small = std::malloc(std::size_t(4 * mebibyte));
        QVERIFY(small);
        QVERIFY(within(small, 4 * mebibyte, before, grown));
        QCOMPARE(heapEnd(), grown);
        std::free(small);
        QCOMPARE(heapEnd(), grown);

        // Larger than the free top but not than the largest heap block: the heap grows for it.
        void *large = std::malloc(std::size_t(20 * mebibyte));
        QVERIFY(large);
        const std::uintptr_t regrown = heapEnd();
        QVERIFY(regrown > grown);
        QVERIFY(within(large, 20 * mebibyte, before, regrown));
        // Larger than the largest heap block: mapped on its own, the heap untouched.
        void *huge = std::malloc(std::size_t(40 * mebibyte));
        QVERIFY(huge);
        QVERIFY(!within(huge, 40 * mebibyte, before, regrown));
        QCOMPARE(heapEnd(), regrown);
        std::free(huge);
        std::free(large);
#endif
    }
};

QTEST_GUILESS_MAIN(TestHeapAhead)
#include "tst_heapahead.moc"
