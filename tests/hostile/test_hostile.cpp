// Outside input that must never crash, freeze or lose data.
#include "serverlist/listfile.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listFiles_data();
    void listFiles();

private:
    // Held in an optional so that init can build a new window for each data row and cleanup can
    // destroy it before the next.
    std::optional<WindowFixture> f;
};

void TestHostile::init()
{
    f.emplace();
}

void TestHostile::cleanup()
{
    f.reset();
}

void TestHostile::listFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");

    QTest::newRow("NUL and 8-bit bytes, markup, escapes")
        << fixture(u"hostile/nul-and-8bit.slist"_s) << 2;
    QTest::newRow("CR-only and mixed line ends")
        << fixture(u"hostile/mixed-line-ends.slist"_s) << 4;
    QTest::newRow("a 1 MiB line") << QByteArray(1 << 20, 'x') + ",loc,name,map,1,2\r\n" << 1;
    QTest::newRow("a 1 MiB line of commas") << QByteArray(1 << 20, ',') << 1;
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "127.0.0.1,l,n,m,1,2\r\n";
    // Lines past kMaxServers are dropped, so the expected count is the cap and not the number of
    // lines.
    QTest::newRow("20,000 lines") << many << kMaxServers;
    // The explicit length keeps the zero bytes in: ten written bytes and the literal's closing NUL
    // make 11. The blank line between the carriage returns is no record, which leaves two.
    QTest::newRow("binary junk") << QByteArray::fromRawData("\xff\xfe\x00\x00\r\r\n,,\x80", 11)
                                 << 2;
}

void TestHostile::listFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    f->dir.write(u"slist.txt"_s, bytes);

    f->window->updater().loadServerList();

    QCOMPARE(f->serverCount(), count);
    QVERIFY(f->control<QGroupBox>(u"listFrame"_s)
                ->title()
                .startsWith(QString::number(count) + u": "_s));
    // Reading never changes the list file.
    QCOMPARE(f->dir.read(u"slist.txt"_s), bytes);
    // With no visible row the loop below would pass without checking anything.
    QVERIFY(f->visibleRows() > 0);
    for (int i = 0; i < f->visibleRows(); ++i)
        QVERIFY(!f->button(u"listFrame/connectButton"_s, i)->text().contains(QChar(0)));
}

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
