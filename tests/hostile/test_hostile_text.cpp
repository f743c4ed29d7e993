// What a server or a player writes is shown as the text it is, on every
// surface of the program: never read as markup, a mnemonic or an argument
// to fill, and never at any length. Each row gives the server and its one
// player the same hostile name; the row's marker is a piece of the name
// that, wherever it shows, must show with the rest of the name around it.
#include "alerts/alertswindow.h"
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "live/endpoint.h"
#include "live/statusstore.h"
#include "notify/friendnotices.h"
#include "platform/dialogs.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QByteArray kAddress = "127.0.0.6:27500";

// The text a sighted user reads off a control.
QString shownText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString withoutMnemonics(QString caption)
{
    caption.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    return caption;
}

struct Surface
{
    QString where; // "window/control (kind)"
    QString text;
};

void addTexts(QList<Surface> &out, const QString &where, const QWidget *w)
{
    out.append({where + u" (title)"_s, w->windowTitle()});
    out.append({where + u" (spoken)"_s, w->accessibleName()});
    if (const auto *label = qobject_cast<const QLabel *>(w))
        out.append({where, shownText(label)});
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        out.append({where, withoutMnemonics(button->text())});
    if (const auto *frame = qobject_cast<const QGroupBox *>(w))
        out.append({where, withoutMnemonics(frame->title())});
    for (const QAction *action : w->actions()) {
        out.append({where + u" (menu)"_s, withoutMnemonics(action->text())});
        // A submenu, shown or not.
        if (const QMenu *sub = action->menu()) {
            out.append({sub->objectName() + u"/ (spoken)"_s, sub->accessibleName()});
            for (const QAction *entry : sub->actions())
                out.append({sub->objectName() + u"/ (menu)"_s, withoutMnemonics(entry->text())});
        }
    }
    if (const auto *list = qobject_cast<const QListWidget *>(w))
        for (int row = 0; row < list->count(); ++row)
            out.append({where + u" (item)"_s, list->item(row)->text()});
    if (const auto *table = qobject_cast<const QTableWidget *>(w))
        for (int row = 0; row < table->rowCount(); ++row)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem *item = table->item(row, c))
                    out.append({where + u" (cell)"_s, item->text()});
}

// Everything the windows shown (menus and tooltips among them) show or
// say to a screen reader.
QList<Surface> everySurface()
{
    QList<Surface> out;
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        addTexts(out, top->objectName() + u'/', top);
        for (const QWidget *w : top->findChildren<QWidget *>())
            if (w->isVisibleTo(top))
                addTexts(out, top->objectName() + u'/' + w->objectName(), w);
    }
    return out;
}

// The surfaces where the name must show that do not show it.
QStringList surfacesWithout(const QList<Surface> &surfaces, const QString &expected)
{
    const std::pair<const char *, QString> wanted[] = {
        {"the players tooltip", u"qtooltip_label/"_s},
        {"the row's Connect", u"mainWindow/connectButton"_s},
        {"the row menu", u"rowMenu/"_s},
        {"the row menu's alerts", u"tellMeWhenMenu/ (spoken)"_s},
        {"the row menu's streams", u"watchMenu/ (menu)"_s},
        {"the details window's name", u"serverDetailsWindow/serverNameLabel"_s},
        {"the details window's map", u"serverDetailsWindow/mapLabel"_s},
        {"the details window's streams", u"serverDetailsWindow/qtvStreamLabel"_s},
        {"the scoreboard", u"serverDetailsWindow/scoreboardTable (cell)"_s},
        {"Find's results", u"findWindow/findResults (cell)"_s},
        {"the status bar", u"mainWindow/statusBar"_s},
        {"the Alerts window", u"alertsWindow/alertsList (item)"_s},
        {"the wait's ABORT", u"mainWindow/abortWaitButton (spoken)"_s},
        {"the wait's question", u"message box"_s},
    };
    QStringList missing;
    for (const auto &surface : wanted) {
        const QString &where = surface.second;
        const bool shown = std::any_of(surfaces.begin(), surfaces.end(), [&](const Surface &s) {
            return s.where.startsWith(where) && s.text.contains(expected);
        });
        if (!shown)
            missing << QString::fromLatin1(surface.first);
    }
    return missing;
}

// The surfaces that show a piece of the name without the rest around it
// or at any length, and the windows that grew with it.
QStringList misshown(const QList<Surface> &surfaces, const QString &marker, const QString &expected)
{
    QStringList wrong;
    for (const Surface &s : surfaces) {
        if (s.text.contains(marker) && !s.text.contains(expected))
            wrong << u"%1 shows \"%2\""_s.arg(s.where, s.text.left(120));
        if (s.text.size() > 1000)
            wrong << u"%1 shows %2 characters"_s.arg(s.where, QString::number(s.text.size()));
    }
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && (top->width() > 2500 || top->height() > 1500))
            wrong << u"%1 is %2 x %3 pixels"_s.arg(top->objectName(), QString::number(top->width()),
                                                   QString::number(top->height()));
    return wrong;
}
} // namespace

class TestHostileText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everySurfaceShowsTheName_data();
    void everySurfaceShowsTheName();
    void messageBoxesShowTextAsText_data();
    void messageBoxesShowTextAsText();

private:
    void fill(WindowFixture &f, const QByteArray &name);
    void showEverySurface(WindowFixture &f, const QString &marker);
};

void TestHostileText::initTestCase()
{
    // No session bus: a friend newly seen is told in the status bar.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
}

void TestHostileText::everySurfaceShowsTheName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("marker");
    // The players tooltip read this as an image of 4000 × 4000 pixels.
    QTest::newRow("an image") << QByteArray("<img width=4000 height=4000>") << u"4000"_s;
    QTest::newRow("bold") << QByteArray("<b>Bold</b> Bob") << u"Bold"_s;
    QTest::newRow("an entity") << QByteArray("Bob&amp;Ann") << u"Ann"_s;
    // A chained arg() filled the name's own "%1" with the frags.
    QTest::newRow("a place to fill") << QByteArray("%1evil %2") << u"evil"_s;
    QTest::newRow("mnemonics") << QByteArray("Tom & &Jerry") << u"Jerry"_s;
    QTest::newRow("huge") << "Huge" + QByteArray(5000, 'x') << u"Hugexx"_s;
}

void TestHostileText::everySurfaceShowsTheName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, marker);
    // The status keeps at most 64 characters of a player's name; every
    // surface shows at least as much of it.
    const QString expected = QString::fromLatin1(name.left(60));
    WindowFixture f;
    fill(f, name);
    showEverySurface(f, marker);
    if (QTest::currentTestFailed())
        return;

    QList<Surface> surfaces = everySurface();
    // The message boxes asked on the way (shown as plain text: see
    // messageBoxesShowTextAsText).
    for (const RecordingDialogs::Shown &box : std::as_const(f.test.dialogs.shown))
        surfaces.append({u"message box"_s, box.text});
    const QStringList missing = surfacesWithout(surfaces, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));

    const QStringList wrong = misshown(surfaces, marker, expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));

    // Added to the User Servers, the name is kept as the text it is.
    QMenu *menu = f.window->servers().rowMenu();
    QAction *add = menu ? menu->findChild<QAction *>(u"addUserServerAction"_s) : nullptr;
    QVERIFY(add);
    add->trigger();
    const auto *kept = f.window->findChild<QLineEdit *>(u"nameEdit"_s);
    QVERIFY(kept);
    QVERIFY2(kept->text().contains(expected) && kept->text().size() <= 1000,
             qPrintable(kept->text().left(120)));
}

void TestHostileText::messageBoxesShowTextAsText_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("a message") << false;
    QTest::newRow("a question") << true;
}

// The message boxes that carry a server's name (a full server, a wait that
// joins) read it as plain text: an image in it is no image.
void TestHostileText::messageBoxesShowTextAsText()
{
    QFETCH(bool, question);
    const QString name = u"<img width=4000 height=4000><b>Bold</b>"_s;
    QString shown;
    QSize size;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s))
            shown = shownText(label);
        size = box->size();
        box->close();
    });
    WidgetDialogs dialogs;
    const QString text = u"%1 is full: 8 of 8 play."_s.arg(name);
    if (question)
        dialogs.question(u"Dravimor"_s, text);
    else
        dialogs.message(u"Dravimor"_s, text, Dialogs::Icon::None);
    QCOMPARE(shown, text);
    QVERIFY2(size.width() < 2500 && size.height() < 1500, "the box grew with the image");
}

// The name is the first server's, listed, and its one player's, known
// from the server's status; the player is a friend.
void TestHostileText::fill(WindowFixture &f, const QByteArray &name)
{
    f.dir.write(u"slist.txt"_s, listOfServers(8, [&](QVector<ServerRecord> &records) {
                    records[0].address = kAddress;
                    records[0].name = name;
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    // A status reply holds a few kilobytes at most.
    const QByteArray told = name.left(1000);
    StatusStore answer;
    // Its match is streamed twice under that name too.
    answer.keepReply(*parseEndpoint(kAddress), StatusStore::Kind::QuakeWorld,
                     "\xff\xff\xff\xffn\\hostname\\" + told + "\\map\\" + told + "\\countrycode\\" +
                         told + "\\mode\\ffa\\maxclients\\8\n3 7 1 20 \"" + told + "\"\nqtv 1 \"" +
                         told + "\" \"3@127.0.0.1:28000\" 4\nqtv 2 \"" + told +
                         "\" \"4@127.0.0.1:28000\" 0\n");
    f.window->updater().keepStatus(answer, {});
    const ServerDetails kept = *f.window->updater().serverDetails().detailsOfListed(kAddress);
    f.window->setFriends({QString::fromLatin1(kept.clients.value(0).name)});
}

void TestHostileText::showEverySurface(WindowFixture &f, const QString &marker)
{
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->friendNotices().check();
    // The notifier answers from the event loop.
    QCoreApplication::processEvents();
    // The hint of the row's Connect, in the status bar, comes after.
    QCOMPARE(f.window->statusText().contains(marker), true);
    f.window->showServerDetails(QString::fromLatin1(kAddress));
    f.window->showFind();
    f.window->findWindow()->findChild<QLineEdit *>(u"findTextBox"_s)->setText(marker);
    // An alert and a wait on the server: the Alerts window, ABORT and the
    // row menu's entry to stop waiting name it.
    const QString listedName = QString::fromLatin1(f.record(0).name);
    f.window->alerts().watch().add(Alert{AlertKind::SlotFree, kAddress, listedName});
    f.window->alerts().showAlertsWindow();
    f.test.dialogs.nextAnswer = true;
    Scoreboard::Facts full;
    full.players = full.maxPlayers = 8;
    const StatusTarget target{*parseEndpoint(kAddress), Protocol::QuakeWorld, false};
    QVERIFY(f.window->alerts().offerWait(
        {QString::fromLatin1(kAddress), listedName, target, JoinKind::Play, true}, full));
    f.window->servers().showRowMenu(0, QPoint(10, 10));
    QLabel *players = f.label(u"listFrame/playersBox"_s, 0);
    const QPoint at = players->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, players->mapToGlobal(at));
    QCoreApplication::sendEvent(players, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
}

QTEST_MAIN(TestHostileText)
#include "test_hostile_text.moc"
