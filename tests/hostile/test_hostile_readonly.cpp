// A read-only AppDir: the list still loads and a probe ends in "Error";
// nothing in the folder changes. The suite runs this test as an
// unprivileged user when it runs as root, so the folder binds it and the
// scripts it starts as well.
#include "windowfixture.h"

#include <QGroupBox>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Every file of a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(dir.filePath(name));
        files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

constexpr auto kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
constexpr auto kWritable = kReadOnly | QFile::WriteOwner;
} // namespace

class TestHostileReadOnly : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listLoads();
    void unreadableListIsAnEmptyOne();
    void probeEndsInError();

private:
    void lock();
    QString frameTitle() const { return f->control<QGroupBox>(u"listFrame"_s)->title(); }

    std::optional<WindowFixture> f;
    QMap<QString, QByteArray> m_before;
};

void TestHostileReadOnly::initTestCase()
{
    // Proof that permissions bind this process.
    QTemporaryDir probe;
    QVERIFY(QFile::setPermissions(probe.path(), kReadOnly));
    QFile f(probe.filePath(u"x"_s));
    const bool created = f.open(QIODevice::WriteOnly);
    QFile::setPermissions(probe.path(), kWritable);
    if (created)
        QSKIP("file permissions do not bind this process");
}

void TestHostileReadOnly::init()
{
    f.emplace();
    f->load(5);
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"),
                        f->dir.file(u"qping.bat"_s)));
}

void TestHostileReadOnly::cleanup()
{
    // Writable again, or the temporary folder could not be removed.
    QFile::setPermissions(f->dir.path(), kWritable);
    QFile::setPermissions(f->dir.file(u"slist.txt"_s), kWritable);
    f.reset();
}

void TestHostileReadOnly::lock()
{
    QVERIFY(QFile::setPermissions(f->dir.file(u"slist.txt"_s),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(f->dir.path(), kReadOnly));
    m_before = snapshot(f->dir.path());
}

void TestHostileReadOnly::listLoads()
{
    lock();
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 5);
    QVERIFY(frameTitle().startsWith(u"5: "_s));
    QCOMPARE(snapshot(f->dir.path()), m_before);
}

void TestHostileReadOnly::unreadableListIsAnEmptyOne()
{
    lock();
    QVERIFY(QFile::setPermissions(f->dir.file(u"slist.txt"_s), QFile::Permissions()));
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 0);
    QVERIFY(frameTitle().startsWith(u"0: "_s));
    QVERIFY(QFile::setPermissions(f->dir.file(u"slist.txt"_s), QFile::ReadOwner));
    QCOMPARE(snapshot(f->dir.path()), m_before);
}

void TestHostileReadOnly::probeEndsInError()
{
    // The shipped script runs for real and cannot leave its output.
    f->test.pump.realTimeDivisor = 50;
    f->test.processes.runForReal = true;
    lock();

    f->button(u"listFrame/pingButton"_s, 0)->click();

    QCOMPARE(f->record(0).pingtext, QByteArray("Error"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 0)->text(), u"Error"_s);
    QCOMPARE(f->test.processes.started.size(), 3);
    QVERIFY(f->test.dialogs.shown.isEmpty());
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(f->test.pump.sleeps <= 3 * 30);
    QCOMPARE(snapshot(f->dir.path()), m_before);
}

QTEST_MAIN(TestHostileReadOnly)
#include "test_hostile_readonly.moc"
