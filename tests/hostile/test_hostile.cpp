// Outside input that must never crash, freeze or lose data.
#include "serverlist/listfile.h"
#include "testplatform.h"
#include "ui/quake.h"

#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestHostile::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    m_window = new Quake(m_test->platform(), m_dir->path());
}

void TestHostile::cleanup()
{
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestHostile::listFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");

    QTest::newRow("NUL and 8-bit bytes, markup, escapes")
        << fixture(u"hostile/nul-and-8bit.slist"_s) << 2;
    QTest::newRow("CR-only and mixed line ends") << fixture(u"hostile/mixed-line-ends.slist"_s)
                                                 << 4;
    QTest::newRow("a 1 MiB line") << QByteArray(1 << 20, 'x') + ",loc,name,map,1,2\r\n" << 1;
    QTest::newRow("a 1 MiB line of commas") << QByteArray(1 << 20, ',') << 1;
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "127.0.0.1,l,n,m,1,2\r\n";
    QTest::newRow("20,000 lines") << many << kMaxServers;
    QTest::newRow("binary junk") << QByteArray::fromRawData("\xff\xfe\x00\x00\r\r\n,,\x80", 11)
                                 << 2;
}

void TestHostile::listFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    m_dir->write(u"slist.txt"_s, bytes);

    m_window->LoadServerList();

    QCOMPARE(int(m_window->ServerCount()), count);
    QVERIFY(m_window->Frame1->title().startsWith(QString::number(count) + u": "_s));
    // Reading never changes the list file.
    QCOMPARE(m_dir->read(u"slist.txt"_s), bytes);
    for (int i = 0; i < m_window->VisibleRows; ++i)
        QVERIFY(!m_window->rows[i].connect->text().contains(QChar(0)));
}

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
