// A test for the harness to run: passes, skips a row, skips everything or
// fails, as the environment variable SAMPLE says.
#include <QtTest>

class HarnessSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qgetenv("SAMPLE") == "skipsEverything")
            QSKIP("a part this test needs is missing");
    }
    void rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void rows()
    {
        QFETCH(int, n);
        if (qgetenv("SAMPLE") == "skipsARow" && n == 2)
            QSKIP("this row needs another user");
        if (qgetenv("SAMPLE") == "fails")
            QFAIL("a fault");
    }
};

QTEST_APPLESS_MAIN(HarnessSample)
#include "harness_sample.moc"
