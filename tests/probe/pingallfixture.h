#pragma once

// A window for the Ping All suites: server 127.0.0.n answers in n ms,
// the scroll offset at each start of the script is kept, and a hook runs
// at each start, to act in the middle of the run.
#include "game/gamecontrol.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QPushButton>

class PingAllFixture : public WindowFixture
{
public:
    PingAllFixture() : script(test, dir)
    {
        script.answer = [](int, const QStringList &args) {
            return replyOutput(args.last().section(u'.', 3).toLatin1() + "ms");
        };
        test.pump.onYield = [this] {
            while (offsetsAtStarts.size() < starts()) {
                offsetsAtStarts.append(scrollOffset());
                if (onStart)
                    onStart();
            }
            script.onYield();
        };
    }

    // Loads n servers; no sort follows a run unless a test asks for it.
    void load(int n, int height = 4965)
    {
        WindowFixture::load(n, height);
        checkBox(QStringLiteral("sortAfterPingAllCheck"))->setChecked(false);
    }

    int starts() const { return int(test.processes.started.size()); }
    TabControl *tabs() const { return control<TabControl>(QStringLiteral("tabs")); }

    // The recent list, as connecting to the servers i of indexes in
    // reverse order leaves it: indexes[0] on top.
    QStringList setRecent(const QList<int> &indexes)
    {
        for (auto i = indexes.crbegin(); i != indexes.crend(); ++i)
            window->game().addRecent(QString::fromLatin1(loopbackAddress(*i)));
        return window->game().recentList();
    }

    FakeScript script;
    // The scroll offset at each start of the script, in order.
    QList<int> offsetsAtStarts;
    std::function<void()> onStart;
};
