// A settings file of junk and settings values of 1 MiB, through the real
// store and the readers start-up puts the values through.
#include "settings/appsettings.h"
#include "settings/settingsvalues.h"
#include "testplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace StartupSettings;

namespace {
const QString kDefault = u"default"_s;
// QSettings keeps the FormatError of a file it could not parse, even
// once a sync has replaced that file, so the store calls the save failed.

bool isCheckKey(const QString &key)
{
    static const QStringList checks{u"startquest"_s,  u"sortquest"_s, u"startupquest"_s,
                                    u"sortbyspeed"_s, u"sortbymap"_s, u"updatequest"_s,
                                    u"pingall"_s};
    return checks.contains(key);
}

bool isPlaceKey(const QString &key)
{
    return key == u"Top"_s || key == u"Left"_s || key == u"Height"_s;
}

// Every start-up value as read, and the network host last.
QStringList readAll(const SettingsStore &store)
{
    QStringList values;
    for (const QString &key : writeOrder())
        values << store.read(kSection, key, kDefault);
    values << store.read(u"Network"_s, u"listhost"_s, kDefault);
    return values;
}

// The readers start-up puts the values through make a number of each
// place and 0, 1 or the default of each check.
void checkReaders(const QStringList &values)
{
    const QStringList keys = writeOrder();
    for (int i = 0; i < keys.size(); ++i) {
        if (isPlaceKey(keys[i]))
            QVERIFY(std::isfinite(readPlace(values[i], 10)));
        if (isCheckKey(keys[i]))
            QVERIFY(QList<int>({0, 1, 7}).contains(readCheck(values[i], 7)));
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// 1 MiB of text that a settings file must escape: separators, quotes,
// backslashes, line ends, a NUL, 8-bit and non-Latin characters.
QString awkwardText()
{
    const QString piece =
        u"caf\u00e9 = ; # , \" ' \\ % [Startup] @Variant( \r\n\t"_s + QChar(0) + u"\u00ff\u4e2d "_s;
    QString text;
    while (text.size() + piece.size() <= (1 << 20))
        text += piece;
    return text;
}
} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT
private slots:
    void junkFile_data();
    void junkFile();
    void hugeValues_data();
    void hugeValues();
    void hugeLineWrittenByHand();
    void commasWrittenByHand_data();
    void commasWrittenByHand();
};

void TestHostileSettings::junkFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("allDefaults");
    QTest::newRow("binary junk") << fixture(u"hostile/settings-binary-junk.conf"_s) << true;
    QTest::newRow("broken sections, escapes and typed values")
        << fixture(u"hostile/settings-ini-junk.conf"_s) << false;
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0') << true;
}

void TestHostileSettings::junkFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, allDefaults);
    TestSettings settings;
    const QString path = settings.fileName();
    writeFile(path, bytes);
    settings.reopen();

    const QStringList values = readAll(settings);
    checkReaders(values);
    if (allDefaults)
        QCOMPARE(values, QStringList(values.size(), kDefault));
    // Reading, a sync with nothing written and the next start leave the
    // file as it was, and read the same.
    QVERIFY(settings.sync());
    QCOMPARE(fileBytes(path), bytes);
    settings.reopen();
    QCOMPARE(readAll(settings), values);
    QCOMPARE(fileBytes(path), bytes);

    // The first write replaces the junk with a file that reads back.
    settings.write(kSection, u"quakedir"_s, u"c:\\quake\\"_s);
    QVERIFY(settings.sync());
    settings.reopen();
    QCOMPARE(settings.read(kSection, u"quakedir"_s, kDefault), u"c:\\quake\\"_s);
}

void TestHostileSettings::hugeValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("1 MiB of letters") << u"quakedir"_s << QString(1 << 20, u'x');
    QTest::newRow("1 MiB of awkward text") << u"uname0"_s << awkwardText();
    QTest::newRow("a place of 1 MiB digits") << u"Height"_s << QString(1 << 20, u'9');
    QTest::newRow("a check of 1 MiB") << u"startquest"_s << QString(1 << 20, u'1');
}

void TestHostileSettings::hugeValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestSettings settings;
    settings.write(kSection, u"uaddress0"_s, u"127.0.0.1:26000"_s);
    settings.write(kSection, key, value);
    QVERIFY(settings.sync());
    const QByteArray bytes = fileBytes(settings.fileName());
    QVERIFY(bytes.size() >= (1 << 20));

    settings.reopen();
    QCOMPARE(settings.read(kSection, key, kDefault), value);
    QCOMPARE(settings.read(kSection, u"uaddress0"_s, kDefault), u"127.0.0.1:26000"_s);
    checkReaders(readAll(settings));
    if (isPlaceKey(key))
        QCOMPARE(readPlace(value, 10), 10.0f);
    if (isCheckKey(key))
        QCOMPARE(readCheck(value, 7), 7);
    QVERIFY(settings.sync());
    QCOMPARE(fileBytes(settings.fileName()), bytes);
}

void TestHostileSettings::hugeLineWrittenByHand()
{
    // One 1 MiB line with no line end, as an editor might leave it.
    TestSettings settings;
    const QByteArray bytes = "[Startup]\nupdatetime=" + QByteArray(1 << 20, '5');
    writeFile(settings.fileName(), bytes);
    settings.reopen();
    QCOMPARE(settings.read(kSection, u"updatetime"_s, kDefault), QString(1 << 20, u'5'));
    checkReaders(readAll(settings));
    QVERIFY(settings.sync());
    QCOMPARE(fileBytes(settings.fileName()), bytes);
}

void TestHostileSettings::commasWrittenByHand_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // The value as a person types it into Dravimor.conf.
    QTest::addColumn<QByteArray>("written");
    // What the store reads: the text as written.
    QTest::addColumn<QString>("text");
    // What reads back once the program has written its settings: what it
    // keeps of the value, or for a key it never writes, the parts QSettings
    // wrote again with its own separators.
    QTest::addColumn<QString>("kept");

    const QString startup = kSection;
    QTest::newRow("friends") << u"Friends"_s << u"names"_s << QByteArray("Bolt01, Ranger")
                             << u"Bolt01, Ranger"_s << u"Bolt01, Ranger"_s;
    QTest::newRow("friends, blanks as typed")
        << u"Friends"_s << u"names"_s << QByteArray("Bolt01,Ranger ,\tSly")
        << u"Bolt01,Ranger ,\tSly"_s << u"Bolt01, Ranger, Sly"_s;
    QTest::newRow("friends, a quoted part")
        << u"Friends"_s << u"names"_s << QByteArray("\"Bolt01, Ranger\", Sly")
        << u"Bolt01, Ranger, Sly"_s << u"Bolt01, Ranger, Sly"_s;
    QTest::newRow("text with escapes")
        << startup << u"quakedir"_s << QByteArray("c:\\\\games, old\\\\quake\\\\")
        << u"c:\\games, old\\quake\\"_s << u"c:\\games, old\\quake\\"_s;
    QTest::newRow("minutes") << startup << u"updatetime"_s << QByteArray("1,5") << u"1,5"_s
                             << u"1,5"_s;
    QTest::newRow("a place is no number")
        << startup << u"Top"_s << QByteArray("1,5") << u"1,5"_s << u"10"_s;
    QTest::newRow("a check is no check")
        << startup << u"startquest"_s << QByteArray("0,") << u"0,"_s << u"1"_s;
    QTest::newRow("recent server") << startup << u"recentlist0"_s << QByteArray(",127.0.0.1")
                                   << u",127.0.0.1"_s << u",127.0.0.1"_s;
    QTest::newRow("user server name") << startup << u"uname3"_s << QByteArray("Frag, Inc., East")
                                      << u"Frag, Inc., East"_s << u"Frag, Inc., East"_s;
    QTest::newRow("user server address") << startup << u"uaddress0"_s << QByteArray("127.0.0.1 ,")
                                         << u"127.0.0.1 ,"_s << u"127.0.0.1 ,"_s;
    QTest::newRow("masters") << u"Network"_s << u"masters"_s
                             << QByteArray("127.0.0.1:27000, dp:127.0.0.1:27000")
                             << u"127.0.0.1:27000, dp:127.0.0.1:27000"_s
                             << u"127.0.0.1:27000, dp:127.0.0.1:27000"_s;
    QTest::newRow("list host, never written")
        << u"Network"_s << u"listhost"_s << QByteArray("127.0.0.1:27950,x")
        << u"127.0.0.1:27950,x"_s << u"127.0.0.1:27950, x"_s;
    QTest::newRow("filter text") << u"Filter"_s << u"text"_s << QByteArray("dm4, dm6")
                                 << u"dm4, dm6"_s << u"dm4, dm6"_s;
    QTest::newRow("commas alone") << u"Filter"_s << u"text"_s << QByteArray(" , ") << u","_s
                                  << u","_s;
}

// QSettings reads a value with commas outside quotes as a list, whose text
// is empty: every key must still read as the text typed, and come back
// whole after the program has written its settings.
void TestHostileSettings::commasWrittenByHand()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    TestSettings settings;
    writeFile(settings.fileName(), "[Other]\n" + key.toLatin1() + "=elsewhere\n[" +
                                       section.toLatin1() + "]\n" + key.toLatin1() + " = " +
                                       written + "\r\nnext=1\n");
    settings.reopen();
    QCOMPARE(settings.read(section, key, kDefault), text);

    AppSettings app;
    app.load(settings);
    QVERIFY(app.save(settings));
    settings.reopen();
    QCOMPARE(settings.read(section, key, kDefault), kept);
}

QTEST_MAIN(TestHostileSettings)
#include "test_hostile_settings.moc"
