// Which qping.bat runs, with real folders, files, links and modes, and a
// real other user: AppDir's own only when AppDir and the script are the
// user's and nobody else may change them; else the installed copy.
#include "otheruser.h"
#include "probe/pingscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
bool setMode(const QString &path, int mode)
{
    return chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n") > 0;
}

// A choice through a line break, to come back from another user's process.
QByteArray packed(const PingScript::Choice &c)
{
    return (c.script + u'\n' + c.refused).toUtf8();
}

PingScript::Choice unpacked(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const qsizetype cut = text.indexOf(u'\n');
    return {text.left(cut), text.mid(cut + 1)};
}
} // namespace

class TestPingScript : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void TestPingScript::choose_data()
{
    QTest::addColumn<int>("folderMode");
    // What stands at AppDir/qping.bat: "file", "none", "folder", or "link"
    // (to a file beside AppDir).
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("scriptMode"); // of the file, or of the link's target
    // "me", or whose the other user makes: "theirFolder" (AppDir is not
    // mine), "theirScript" (AppDir is mine, the script not).
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("installed");
    // Empty: AppDir's own runs. Else a part of the message.
    QTest::addColumn<QString>("reason");

    const QString me = u"me"_s;
    QTest::newRow("own folder and script") << 0700 << u"file"_s << 0644 << me << true << QString();
    QTest::newRow("own, readable by all") << 0755 << u"file"_s << 0755 << me << true << QString();
    QTest::newRow("no script runs as before") << 0700 << u"none"_s << 0 << me << true << QString();
    QTest::newRow("link to an own script") << 0700 << u"link"_s << 0644 << me << true << QString();
    const QString folderOpen = u"other users may change the folder"_s;
    QTest::newRow("folder the group may change")
        << 0770 << u"file"_s << 0644 << me << true << folderOpen;
    QTest::newRow("folder anyone may change")
        << 0757 << u"file"_s << 0644 << me << true << folderOpen;
    QTest::newRow("folder like /tmp") << 01777 << u"file"_s << 0644 << me << true << folderOpen;
    QTest::newRow("no script, in a folder anyone may change")
        << 0777 << u"none"_s << 0 << me << true << folderOpen;
    const QString scriptOpen = u"other users may change it"_s;
    QTest::newRow("script the group may change")
        << 0700 << u"file"_s << 0664 << me << true << scriptOpen;
    QTest::newRow("script anyone may change")
        << 0700 << u"file"_s << 0646 << me << true << scriptOpen;
    QTest::newRow("link to a script anyone may change")
        << 0700 << u"link"_s << 0666 << me << true << scriptOpen;
    QTest::newRow("a folder named qping.bat")
        << 0700 << u"folder"_s << 0700 << me << true << u"it is not a plain file"_s;
    QTest::newRow("refused with nothing installed")
        << 0777 << u"file"_s << 0644 << me << false << folderOpen;
    QTest::newRow("another user's folder")
        << 0755 << u"file"_s << 0644 << u"theirFolder"_s << true << u"belongs to another user"_s;
    QTest::newRow("another user's script")
        << 0755 << u"file"_s << 0644 << u"theirScript"_s << true << u"it belongs to another user"_s;
}

void TestPingScript::choose()
{
    QFETCH(int, folderMode);
    QFETCH(QString, script);
    QFETCH(int, scriptMode);
    QFETCH(QString, owner);
    QFETCH(bool, installed);
    QFETCH(QString, reason);

    QTemporaryDir base;
    const QString appDir = base.filePath(u"start folder"_s);
    const QString own = appDir + u"/qping.bat"_s;
    QVERIFY(QDir().mkdir(appDir));
    const QString target = base.filePath(u"elsewhere.bat"_s);
    if (script == u"file"_s) {
        QVERIFY(writeFile(own));
        QVERIFY(setMode(own, scriptMode));
    } else if (script == u"link"_s) {
        QVERIFY(writeFile(target));
        QVERIFY(setMode(target, scriptMode));
        QVERIFY(QFile::link(target, own));
    } else if (script == u"folder"_s) {
        QVERIFY(QDir().mkdir(own));
    }
    QVERIFY(setMode(appDir, folderMode));
    const QString installedScript = base.filePath(u"installed/qping.bat"_s);
    if (installed) {
        QVERIFY(QDir().mkdir(base.filePath(u"installed"_s)));
        QVERIFY(writeFile(installedScript));
    }

    PingScript::Choice choice;
    if (owner == u"me"_s) {
        choice = PingScript::choose(appDir, installedScript);
    } else {
        // This process made the files; the check runs as another user,
        // who finds the folder or the script not their own.
        if (!OtherUser::available())
            QSKIP("acting as another user needs root");
        QVERIFY(setMode(base.path(), 0755));
        if (owner == u"theirScript"_s)
            QCOMPARE(
                chown(QFile::encodeName(appDir).constData(), OtherUser::uid(), OtherUser::gid()),
                0);
        const auto out = OtherUser::runAsNobody(
            [&] { return packed(PingScript::choose(appDir, installedScript)); });
        QVERIFY(out);
        choice = unpacked(*out);
    }

    if (reason.isEmpty()) {
        QCOMPARE(choice.script, own);
        QCOMPARE(choice.refused, QString());
        return;
    }
    QCOMPARE(choice.script, installed ? installedScript : QString());
    QVERIFY2(choice.refused.startsWith(u"Dravimor does not run "_s + own + u": "_s),
             qPrintable(choice.refused));
    QVERIFY2(choice.refused.contains(reason), qPrintable(choice.refused));
    QVERIFY2(choice.refused.contains(installed ? u"It runs the installed "_s + installedScript
                                               : u"No installed qping.bat was found"_s),
             qPrintable(choice.refused));
    QVERIFY(setMode(appDir, 0700));
}

QTEST_GUILESS_MAIN(TestPingScript)
#include "test_pingscript.moc"
