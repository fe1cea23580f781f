#include "catalog/climatecatalog.h"

#include <QTest>

class TestClimateCatalog : public QObject
{
    Q_OBJECT
private slots:
    void smoke()
    {
        const ClimateCatalog &catalog = ClimateCatalog::instance();
        QCOMPARE(catalog.countryNames().size(), 3);
        QCOMPARE(catalog.rowCount(), 531);
        QCOMPARE(catalog.rowOf(0, 0, 0), std::optional<int>(0));
        QCOMPARE(catalog.climateOf(0)->designTemperature, std::optional<QString>(QStringLiteral("-30")));
    }
};

QTEST_GUILESS_MAIN(TestClimateCatalog)
#include "tst_climatecatalog.moc"
