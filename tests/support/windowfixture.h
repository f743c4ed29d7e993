#pragma once

// A main window over a temporary AppDir with a loaded list of loopback
// servers, and a stand-in for qping.bat that the tests drive from the
// pump's yields, so no test waits for real polls. Tests reach the controls
// as a user does: by their names.
#include "serverlist/listfile.h"
#include "testplatform.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <optional>

// Server i has the address 127.0.<i / 250>.<i % 250 + 1>, map "dm<i % 7>".
inline QByteArray loopbackAddress(int i)
{
    return "127.0." + QByteArray::number(i / 250) + '.' + QByteArray::number(i % 250 + 1);
}

inline QByteArray listOfServers(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        ServerRecord r;
        r.address = loopbackAddress(i);
        r.location = "Loc";
        r.name = "Server " + QByteArray::number(i);
        r.map = "dm" + QByteArray::number(i % 7);
        r.users = "1";
        r.maxusers = "16";
        bytes += ListFile::formatLine(r);
    }
    return bytes;
}

// A reply line as the shipped qping.bat writes it.
inline QByteArray replyOutput(const QByteArray &time)
{
    return "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n64 bytes from 127.0.0.1: "
           "icmp_seq=1 ttl=64 time=" +
           time + "\n\n--- 127.0.0.1 ping statistics ---\n";
}

inline QByteArray noReplyOutput()
{
    return "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n\n--- ping statistics ---\n"
           "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n";
}

// Plays qping.bat: for each recorded start, after `delayYields` yields,
// puts the answer for that start in place as qping.tmp.
class FakeScript
{
public:
    FakeScript(TestPlatform &test, const TempAppDir &dir) : m_test(test), m_dir(dir) {}

    // The answer to start k (0-based); nullopt: the script writes nothing.
    std::function<std::optional<QByteArray>(int start, const QStringList &args)> answer;
    int delayYields = 0;
    // Before the answer: an empty qping.tmp for this many yields.
    int emptyYields = 0;

    void onYield()
    {
        const int starts = int(m_test.processes.started.size());
        if (starts > m_handled) {
            if (m_waited++ < delayYields)
                return;
            if (m_empty++ < emptyYields) {
                m_dir.write(QStringLiteral("qping.tmp"), QByteArray());
                return;
            }
            const int k = m_handled++;
            m_waited = m_empty = 0;
            if (const auto out = answer(k, m_test.processes.started[k].args))
                m_dir.write(QStringLiteral("qping.tmp"), *out);
        }
    }

private:
    TestPlatform &m_test;
    const TempAppDir &m_dir;
    int m_handled = 0;
    int m_waited = 0;
    int m_empty = 0;
};

class WindowFixture
{
public:
    // Every page is there, as in a window that has been drawn.
    WindowFixture()
    {
        window = std::make_unique<MainWindow>(test.platform(), dir.path());
        window->buildOtherPages();
    }

    // Loads n servers into a window of the given height (4965: five rows).
    void load(int n, int height = 4965)
    {
        dir.write(QStringLiteral("slist.txt"), listOfServers(n));
        window->setWindowHeight(height);
        window->updater().loadServerList();
    }

    void useFakeScript(FakeScript &script)
    {
        test.pump.onYield = [&script] { script.onYield(); };
    }

    ServerRecord record(int i) const { return window->table().at(i).toRecord(); }
    int serverCount() const { return window->table().count(); }

    // The control named name; the index-th of that name for the repeated
    // controls of rows and entries (row i of the list, in the order made).
    // The rows of the list and of the Recent and User Servers pages share
    // their names: "listFrame/pingButton" looks only inside "listFrame".
    template <typename T = QWidget> T *control(const QString &name, int index = 0) const
    {
        const QObject *scope = window.get();
        QString own = name;
        if (const qsizetype slash = name.indexOf(u'/'); slash >= 0) {
            scope = window->findChild<QObject *>(name.left(slash));
            if (!scope)
                qFatal("no control %s", qPrintable(name.left(slash)));
            own = name.mid(slash + 1);
        }
        const QList<T *> found = scope->findChildren<T *>(own);
        if (index < 0 || index >= found.size())
            qFatal("no control %s(%d)", qPrintable(name), index);
        return found[index];
    }
    QPushButton *button(const QString &name, int index = 0) const
    {
        return control<QPushButton>(name, index);
    }
    QLabel *label(const QString &name, int index = 0) const { return control<QLabel>(name, index); }
    QLineEdit *textBox(const QString &name, int index = 0) const
    {
        return control<QLineEdit>(name, index);
    }
    QCheckBox *checkBox(const QString &name) const { return control<QCheckBox>(name); }
    QScrollBar *listScrollBar() const
    {
        return control<QScrollBar>(QStringLiteral("listScrollBar"));
    }
    int rowsMade() const
    {
        return int(control(QStringLiteral("listFrame"))
                       ->findChildren<QPushButton *>(QStringLiteral("pingButton"))
                       .size());
    }
    int visibleRows() const { return window->servers().visibleRows(); }
    int scrollOffset() const { return window->servers().scrollOffset(); }

    TestPlatform test;
    TempAppDir dir;
    std::unique_ptr<MainWindow> window;
};

// Installs a real POSIX script as qping.bat.
inline void writeScript(const TempAppDir &dir, const QByteArray &body)
{
    dir.write(QStringLiteral("qping.bat"), "#!/bin/sh\n" + body);
}

// listOfServers(n) after change has edited its records.
inline QByteArray listOfServers(int n, const std::function<void(QVector<ServerRecord> &)> &change)
{
    QVector<ServerRecord> records;
    for (const RecordView &r : ListFile::parse(listOfServers(n)).records)
        records.append(r.toRecord());
    change(records);
    QByteArray bytes;
    for (const ServerRecord &r : std::as_const(records))
        bytes += ListFile::formatLine(r);
    return bytes;
}
