// The main window on a real X server without a window manager, where
// nothing but the program itself holds the window to its size hints.
#include "join/x11/x11gamewindow.h"
#include "windowfixture.h"
#include "x11outside.h"

#include <QtTest>

class TestWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void outsideResizeKeepsTheDesignWidth_data();
    void outsideResizeKeepsTheDesignWidth();

private:
    std::optional<WindowFixture> f;
};

void TestWindowX11::init()
{
    f.emplace();
    QVERIFY(!X11GameWindow(&f->test.pump).hasWindowManager());
    f->load(50);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestWindowX11::cleanup()
{
    f.reset();
}

void TestWindowX11::outsideResizeKeepsTheDesignWidth_data()
{
    QTest::addColumn<int>("wider");
    QTest::addColumn<int>("taller");
    QTest::newRow("wider") << 150 << 0;
    QTest::newRow("wider and taller") << 90 << 111;
}

// Another client resizes the window past its fixed width; the relayout
// that follows puts the design width back, on the server too.
void TestWindowX11::outsideResizeKeepsTheDesignWidth()
{
    QFETCH(int, wider);
    QFETCH(int, taller);
    MainWindow &w = *f->window;
    const int designWidth = w.width();
    const int height = w.height() + taller;
    const unsigned long window = w.winId();
    QTRY_COMPARE(X11Outside::size(window), w.size());

    int widest = 0;
    int heightSeen = 0;
    struct Watch : QObject
    {
        int &widest, &heightSeen;
        Watch(int &a, int &b) : widest(a), heightSeen(b) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Resize) {
                const QSize s = static_cast<QResizeEvent *>(e)->size();
                widest = qMax(widest, s.width());
                heightSeen = s.height();
            }
            return QObject::eventFilter(o, e);
        }
    } watch(widest, heightSeen);
    w.installEventFilter(&watch);

    QVERIFY(X11Outside::resize(window, {designWidth + wider, height}));
    // Qt takes the size the server reports...
    QTRY_COMPARE(widest, designWidth + wider);
    // ...and the relayout sets the width back.
    QTRY_COMPARE(w.width(), designWidth);
    QTRY_COMPARE(X11Outside::size(window), QSize(designWidth, height));
    QCOMPARE(heightSeen, height);
    QCOMPARE(w.windowWidth(), 5475);
    w.removeEventFilter(&watch);
}

QTEST_MAIN(TestWindowX11)
#include "test_window_x11.moc"
