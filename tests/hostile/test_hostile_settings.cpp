// A settings file of junk and settings values of 1 MiB, through the real
// store and the readers start-up puts the values through.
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

QTEST_MAIN(TestHostileSettings)
#include "test_hostile_settings.moc"
