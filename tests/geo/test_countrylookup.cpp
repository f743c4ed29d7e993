/*
 * Checks how a server's address or its own declared countrycode becomes a country, a region and a
 * flag picture. One small location database is written to a temporary folder before the first
 * test, and most lookups are built on that file, so their expected answers depend on the fixture
 * and not on the machine. The exceptions are the test of the installed database and the flag
 * tests, which look in the default flag folder. Tests build their own CountryLookup, so what one
 * lookup has opened or kept does not reach the next test.
 */
#include "geo/countrylookup.h"
#include "geo/flags.h"
#include "locationdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Test data columns hold their values by meta-type, and byAddress_data() has a column of Region.
Q_DECLARE_METATYPE(Region)

namespace {
// The hostname rule stands first, so the country has to be found by its key and not by its place
// in the rules.
ServerDetails declaring(const QByteArray &countryCode)
{
    ServerDetails d;
    d.rules = {{"hostname", "Slipgate"}, {"countrycode", countryCode}};
    return d;
}
} // namespace

class TestCountryLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byAddress_data();
    void byAddress();
    void serverInfoFirst_data();
    void serverInfoFirst();
    void openedOnFirstQuestionOnly();
    void firstDatabaseThatOpensWins();
    void installedDatabase();
    void everyCountryByName();
    void regions();
    void flagPictures_data();
    void flagPictures();

private:
    // Only names the file; it exists once initTestCase() has written it.
    QString placesPath() const { return m_dir.filePath(u"places.db"_s); }
    // The folder is deleted with this object, and the databases the tests write go with it.
    QTemporaryDir m_dir;
};

// When a check fails here, Qt Test runs none of the test functions, so no lookup is tried on a
// database that was not written.
void TestCountryLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeLoopbackPlaces(placesPath()));
}

void TestCountryLookup::byAddress_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Region>("region");

    // The rows with a country differ in the third number of the address: 127.0.0.x is Sweden,
    // 127.0.1.x Germany, and so on up to 127.0.6.x for South Africa.
    QTest::newRow("Europe") << QByteArray("127.0.0.9:27500") << QByteArray("SE") << u"Sweden"_s
                            << Region::Europe;
    QTest::newRow("without a port")
        << QByteArray("127.0.1.200") << QByteArray("DE") << u"Germany"_s << Region::Europe;
    QTest::newRow("North America") << QByteArray("127.0.2.1:28000") << QByteArray("US")
                                   << u"United States"_s << Region::NorthAmerica;
    QTest::newRow("South America")
        << QByteArray("127.0.3.1:27500") << QByteArray("BR") << u"Brazil"_s << Region::SouthAmerica;
    QTest::newRow("Oceania") << QByteArray("127.0.4.1:27500") << QByteArray("AU") << u"Australia"_s
                             << Region::Oceania;
    QTest::newRow("Asia") << QByteArray("127.0.5.1:27500") << QByteArray("JP") << u"Japan"_s
                          << Region::Asia;
    QTest::newRow("Africa") << QByteArray("127.0.6.1:27500") << QByteArray("ZA")
                            << u"South Africa"_s << Region::Africa;
    QTest::newRow("no network holds it")
        << QByteArray("127.0.7.1:27500") << QByteArray() << QString() << Region::Unknown;
    // A host name gets the same empty answer as an address outside the networks: no code, no name,
    // Region::Unknown.
    QTest::newRow("not an address")
        << QByteArray("quake.example:27500") << QByteArray() << QString() << Region::Unknown;
}

void TestCountryLookup::byAddress()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, code);
    const CountryLookup lookup({placesPath()});
    // Twice: the second answer comes from what the first kept.
    for (int round = 0; round < 2; ++round) {
        // Without details there is no declared countrycode, so the address alone decides.
        const Country c = lookup.ofServer(nullptr, address);
        QCOMPARE(c.code, code);
        QTEST(c.name, "name");
        QTEST(c.region, "region");
    }
}

// A server's own countrycode wins over where its address is; a value that
// is no country code is not believed.
void TestCountryLookup::serverInfoFirst_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");

    // The address is in the United States' network.
    QTest::newRow("lower case") << QByteArray("se") << QByteArray("SE") << u"Sweden"_s;
    QTest::newRow("blanks around") << QByteArray(" de ") << QByteArray("DE") << u"Germany"_s;
    // Two letters are enough to be believed: the answer stays XK, with the code serving as the
    // name, and does not fall back to the United States.
    QTest::newRow("unknown to the database") << QByteArray("XK") << QByteArray("XK") << u"XK"_s;
    QTest::newRow("empty") << QByteArray() << QByteArray("US") << u"United States"_s;
    QTest::newRow("three letters") << QByteArray("SWE") << QByteArray("US") << u"United States"_s;
    QTest::newRow("a path") << QByteArray("..") << QByteArray("US") << u"United States"_s;
    QTest::newRow("a digit") << QByteArray("A1") << QByteArray("US") << u"United States"_s;
}

void TestCountryLookup::serverInfoFirst()
{
    QFETCH(QByteArray, declared);
    const CountryLookup lookup({placesPath()});
    const ServerDetails details = declaring(declared);
    const Country c = lookup.ofServer(&details, "127.0.2.7:27500");
    QTEST(c.code, "code");
    QTEST(c.name, "name");
}

void TestCountryLookup::openedOnFirstQuestionOnly()
{
    const CountryLookup lookup({placesPath()});
    QVERIFY(!lookup.isLoaded());
    // The declared code already settles the country here, yet the question is still expected to
    // open the database.
    const ServerDetails details = declaring("se");
    lookup.ofServer(&details, "127.0.2.7:27500");
    QVERIFY(lookup.isLoaded());
    QVERIFY(lookup.hasDatabase());
}

// The newer database comes first; one that is missing or does not read
// gives way to the next.
void TestCountryLookup::firstDatabaseThatOpensWins()
{
    const QString other = m_dir.filePath(u"other.db"_s);
    QVERIFY(writeLocationDatabase(other, {{"127.0.0.0/16", "FI"}}, {{"FI", "EU", "Finland"}}));
    const QString broken = m_dir.filePath(u"broken.db"_s);
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a location database");
    f.close();

    QCOMPARE(CountryLookup({other, placesPath()}).ofAddress(0x7f000001).code, "FI");
    QCOMPARE(
        CountryLookup({m_dir.filePath(u"missing.db"_s), placesPath()}).ofAddress(0x7f000001).code,
        "SE");
    QCOMPARE(CountryLookup({broken, placesPath()}).ofAddress(0x7f000001).code, "SE");
    const CountryLookup none({broken});
    // Asked before hasDatabase(), because the files are opened only on the first question.
    QCOMPARE(none.ofAddress(0x7f000001), Country{});
    QVERIFY(!none.hasDatabase());
    // Without a database a server's own word still counts.
    const ServerDetails details = declaring("fi");
    QCOMPARE(none.ofServer(&details, "127.0.0.1:27500").code, "FI");
}

// The database Debian installs answers for a well-known public address.
void TestCountryLookup::installedDatabase()
{
    const CountryLookup lookup;
    const Country c = lookup.ofAddress(0x08080808); // 8.8.8.8
    // A machine without the database fails this test; it does not skip it.
    QVERIFY2(lookup.hasDatabase(), "libloc-database is needed");
    QCOMPARE(c.code, "US");
    QCOMPARE(c.region, Region::NorthAmerica);
}

void TestCountryLookup::everyCountryByName()
{
    const QList<Country> all = CountryLookup({placesPath()}).allCountries();
    QStringList names;
    for (const Country &c : all)
        names.append(c.name);
    // The order is by name, not by code: South Africa (ZA) comes before Sweden (SE).
    QCOMPARE(names, QStringList({u"Antarctica"_s, u"Australia"_s, u"Brazil"_s, u"Germany"_s,
                                 u"Japan"_s, u"South Africa"_s, u"Sweden"_s, u"United States"_s}));
    QCOMPARE(all.first().region, Region::Unknown); // Antarctica is none of the regions
}

void TestCountryLookup::regions()
{
    for (Region r : Regions::all())
        QCOMPARE(Regions::fromName(Regions::name(r)), r);
    QCOMPARE(Regions::all().size(), 6);
    // Continent codes are accepted in lower case too, while AN gives Unknown, in line with
    // Antarctica's region above.
    QCOMPARE(Regions::ofContinent("eu"), Region::Europe);
    QCOMPARE(Regions::ofContinent("AN"), Region::Unknown);
    QCOMPARE(Regions::fromName(u"Atlantis"_s), Region::Unknown);
    QCOMPARE(Regions::fromName(QString()), Region::Unknown);
}

void TestCountryLookup::flagPictures_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("path");
    const QString folder = QString::fromLatin1(Flags::kDefaultFolder);
    QTest::newRow("upper case") << QByteArray("SE") << folder + u"/se.png"_s;
    QTest::newRow("lower case") << QByteArray("de") << folder + u"/de.png"_s;
    // XK is well formed, so this row covers a code that simply has no picture.
    QTest::newRow("no picture") << QByteArray("XK") << QString();
    QTest::newRow("a path") << QByteArray("..") << QString();
    // Two characters long like a real code, but put into the path it would give "s/.png", a file
    // in a subfolder.
    QTest::newRow("a slash") << QByteArray("s/") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestCountryLookup::flagPictures()
{
    QFETCH(QByteArray, code);
    QTEST(Flags::picturePath(code), "path");
}

// No application object is created, so the code under test has to work without one.
QTEST_APPLESS_MAIN(TestCountryLookup)
#include "test_countrylookup.moc"
