// The harness every test of the suite runs through: a skip passes as a
// rule and fails under CI=true; a test that skipped everything is counted
// as skipped; --unprivileged runs a test as another user than root; and
// every test ctest knows goes through the harness.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
struct Run
{
    int status = -2;
    QByteArray output;
};

Run runHarness(const QStringList &args, const QString &ci, const QString &sample = QString())
{
    QProcess harness;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"CI"_s);
    if (!ci.isNull())
        env.insert(u"CI"_s, ci);
    env.insert(u"SAMPLE"_s, sample);
    harness.setProcessEnvironment(env);
    harness.setProcessChannelMode(QProcess::MergedChannels);
    harness.start(u"bash"_s, QStringList{QStringLiteral(DRAVIMOR_RUNTEST)} + args);
    if (!harness.waitForFinished(60000))
        return {-2, "the harness did not end"};
    if (harness.exitStatus() != QProcess::NormalExit)
        return {-1, harness.readAll()};
    return {harness.exitCode(), harness.readAll()};
}

const QString kSample = QStringLiteral(HARNESS_SAMPLE);
} // namespace

class TestHarness : public QObject
{
    Q_OBJECT
private slots:
    void skips_data();
    void skips();
    void unprivilegedRunsAsAnotherUser();
    void everyTestRunsThroughTheHarness();
};

void TestHarness::skips_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("ci"); // null: not set
    QTest::addColumn<int>("status"); // -1: ended by a signal

    const QStringList sample{kSample};
    const QStringList script{u"bash"_s, u"-c"_s, u"echo 'SKIP   : launcher: needs root'"_s};
    QTest::newRow("passes") << sample << u"passes"_s << QString() << 0;
    QTest::newRow("passes, CI") << sample << u"passes"_s << u"true"_s << 0;
    QTest::newRow("skips a row") << sample << u"skipsARow"_s << QString() << 0;
    QTest::newRow("skips a row, CI") << sample << u"skipsARow"_s << u"true"_s << 1;
    QTest::newRow("skips a row, CI=false") << sample << u"skipsARow"_s << u"false"_s << 0;
    QTest::newRow("skips everything") << sample << u"skipsEverything"_s << QString() << 77;
    QTest::newRow("skips everything, CI") << sample << u"skipsEverything"_s << u"true"_s << 1;
    QTest::newRow("fails: its status passes on") << sample << u"fails"_s << QString() << 2;
    QTest::newRow("a script's skip") << script << QString() << QString() << 0;
    QTest::newRow("a script's skip, CI") << script << QString() << u"true"_s << 1;
    QTest::newRow("a crash ends the harness alike")
        << QStringList{u"bash"_s, u"-c"_s, u"kill -SEGV $$"_s} << QString() << QString() << -1;
}

void TestHarness::skips()
{
    QFETCH(QStringList, command);
    QFETCH(QString, sample);
    QFETCH(QString, ci);
    QFETCH(int, status);
    const Run run = runHarness(command, ci, sample);
    QVERIFY2(run.status == status, run.output.constData());
    // The test's own output passes through.
    if (command == QStringList{kSample})
        QVERIFY(run.output.contains("Totals: "));
}

// As root, the test runs as nobody, with a home of its own; as anyone
// else, as itself.
void TestHarness::unprivilegedRunsAsAnotherUser()
{
    const QString printIds = u"echo \"$(id -u) $HOME\"; test -w \"$HOME\""_s;
    const Run run = runHarness({u"--unprivileged"_s, u"bash"_s, u"-c"_s, printIds}, u"true"_s);
    QCOMPARE(run.status, 0);
    const QList<QByteArray> ids = run.output.trimmed().split(' ');
    QCOMPARE(ids.size(), 2);
    if (getuid() == 0)
        QCOMPARE(ids.at(0), QByteArray::number(getpwnam("nobody")->pw_uid));
    else
        QCOMPARE(ids.at(0).toUInt(), getuid());
}

// ctest's list of the suite: each test's command starts with the harness.
void TestHarness::everyTestRunsThroughTheHarness()
{
    QProcess ctest;
    ctest.setWorkingDirectory(QStringLiteral(DRAVIMOR_BINARY_DIR));
    ctest.start(u"ctest"_s, {u"--show-only=json-v1"_s});
    QVERIFY(ctest.waitForFinished(60000));
    const QJsonArray tests =
        QJsonDocument::fromJson(ctest.readAllStandardOutput()).object()[u"tests"_s].toArray();
    QVERIFY(!tests.isEmpty());
    for (const QJsonValue &test : tests) {
        const QJsonArray command = test[u"command"_s].toArray();
        const QString name = test[u"name"_s].toString();
        QVERIFY2(command.size() >= 2 &&
                     command.at(1).toString() == QStringLiteral(DRAVIMOR_RUNTEST),
                 qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestHarness)
#include "test_harness.moc"
