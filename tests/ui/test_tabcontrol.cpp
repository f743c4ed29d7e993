// The tab row is drawn by a style of its own: tabs of the design's height
// with the classic tab shapes. It must look exactly as the row the design
// was first drawn with, a tab bar given the style sheet
// "QTabBar::tab { height: Hpx; padding: 0 2px; }", in every state a tab
// can be in.
#include "display/pingcolour.h"
#include "widgets/controls.h"
#include "widgets/tabcontrol.h"

#include <QApplication>
#include <QHoverEvent>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>

namespace {

const QStringList kCaptions = {QStringLiteral("Servers"), QStringLiteral("User Servers"),
                               QStringLiteral("Recent"), QStringLiteral("Settings")};

// Every look of the row in turn: each tab chosen, the row disabled, the
// row holding the keyboard focus, and the pointer over each tab.
QList<QImage> looksOf(QWidget *window, QTabBar *bar)
{
    QList<QImage> looks;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return looks;
    const auto look = [&] {
        QCoreApplication::processEvents();
        looks.append(bar->grab().toImage());
    };
    for (int i = 0; i < bar->count(); ++i) {
        bar->setCurrentIndex(i);
        look();
    }
    bar->setEnabled(false);
    look();
    bar->setEnabled(true);
    bar->setCurrentIndex(1);
    window->activateWindow();
    bar->setFocus(Qt::TabFocusReason);
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    bar->update();
    look();
    for (int i = 0; i < bar->count(); ++i) {
        const QPointF at = bar->tabRect(i).center();
        QHoverEvent hover(QEvent::HoverMove, at, at, QPointF(-1, -1));
        QApplication::sendEvent(bar, &hover);
        look();
    }
    window->hide();
    return looks;
}

} // namespace

class TestTabControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void drawnAsTheDesignRow_data()
    {
        QTest::addColumn<int>("tabHeight");
        QTest::addColumn<int>("width");
        QTest::newRow("the window's row") << 17 << 350;
        QTest::newRow("a tall row") << 34 << 700;
        QTest::newRow("a low row") << 12 << 300;
    }
    void drawnAsTheDesignRow()
    {
        QFETCH(int, tabHeight);
        QFETCH(int, width);

        // The control as the main window holds it: given the design's font
        // and grey, which its row does not take.
        QWidget window;
        window.resize(width, tabHeight + 40);
        auto *tabs = new TabControl(kCaptions, tabHeight, &window);
        tabs->setFont(Controls::arial(8.25, false));
        Controls::setBackColour(tabs, Colours::LightGrey);
        tabs->setGeometry(0, 0, width, tabHeight + 40);
        const QList<QImage> ours = looksOf(&window, tabs->tabBar());

        QWidget designWindow;
        designWindow.resize(width, tabHeight + 40);
        auto *design = new QTabBar(&designWindow);
        for (const QString &caption : kCaptions)
            design->addTab(caption);
        design->setExpanding(true);
        design->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; padding: 0 2px; }")
                                  .arg(qMax(8, tabHeight - 2)));
        design->setDrawBase(false);
        design->setGeometry(0, 0, width, tabHeight);
        const QList<QImage> wanted = looksOf(&designWindow, design);

        QCOMPARE(ours.size(), wanted.size());
        QVERIFY(!ours.isEmpty());
        for (qsizetype i = 0; i < ours.size(); ++i)
            QVERIFY2(ours[i] == wanted[i], qPrintable(QStringLiteral("look %1 differs").arg(i)));
        for (int i = 0; i < design->count(); ++i)
            QCOMPARE(tabs->tabBar()->tabRect(i), design->tabRect(i));
    }
};

QTEST_MAIN(TestTabControl)
#include "test_tabcontrol.moc"
