// The window at the scale of a high-resolution screen (QT_SCALE_FACTOR,
// set by the test's registration): every caption shown fits its control,
// on every tab, and the design keeps its proportions; in the language of
// the system's locale, as start-up picks it (one registration runs in
// German).
#include "app/translations.h"
#include "display/listlayout.h"
#include "display/twips.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyle>
#include <QTabBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The room a control's caption has, and the caption: none for controls
// without a caption of their own.
std::optional<std::pair<QString, QSize>> captionRoom(QWidget *w)
{
    if (auto *check = qobject_cast<QCheckBox *>(w)) {
        const QStyle *style = check->style();
        const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        return std::pair(check->text(), QSize(check->width() - box, check->height()));
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return std::pair(button->text().replace(u"&&"_s, u"&"_s), button->size() - QSize(4, 2));
    if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap().isNull())
        return std::pair(label->text(), label->contentsRect().size());
    return std::nullopt;
}
} // namespace

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsFitTheirControls();
    void tabCaptionsFitTheirTabs();
    void designKeepsItsSize();

private:
    std::optional<WindowFixture> f;
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
};

void TestScaling::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), "run with QT_SCALE_FACTOR");
    const bool translated = Translations::install(*qApp);
    if (QLocale::system().language() == QLocale::German)
        QVERIFY(translated);
    f.emplace();
    // Short names: a server's own name is cut to its button by design.
    f->dir.write(u"slist.txt"_s, listOfServers(30, [](QVector<ServerRecord> &records) {
                     for (ServerRecord &r : records)
                         r.name = "Fort " + r.name.mid(7);
                     records[0].users = "24";
                     records[0].maxusers = "24";
                 }));
    f->window->setWindowHeight(5280);
    f->window->updater().loadServerList();
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    QVERIFY(f->window->windowHandle()->devicePixelRatio() > 1.4);
}

void TestScaling::captionsFitTheirControls()
{
    QStringList clipped;
    int checked = 0;
    for (int tab = 0; tab < tabs()->count(); ++tab) {
        tabs()->setCurrentIndex(tab);
        for (QWidget *w : f->window->findChildren<QWidget *>()) {
            const auto room = captionRoom(w);
            if (!w->isVisible() || !room || room->first.isEmpty())
                continue;
            ++checked;
            const QFontMetrics metrics = w->fontMetrics();
            const QSize roomSize = room->second;
            QRect ink;
            if (w->property("wordWrap").toBool()) {
                // Each line of a caption that wraps is as wide as the control at most.
                ink =
                    metrics.boundingRect(QRect(QPoint(), roomSize), Qt::TextWordWrap, room->first);
            } else {
                // What is painted: the glyphs' ink where the caption's alignment puts it.
                const QString text = room->first.trimmed();
                ink = metrics.tightBoundingRect(text);
                const auto *label = qobject_cast<QLabel *>(w);
                const bool centred = !label || (label->alignment() & Qt::AlignHCenter);
                if (centred)
                    ink.translate((roomSize.width() - metrics.horizontalAdvance(text)) / 2, 0);
                ink.setTop(0);
                ink.setHeight(metrics.height());
            }
            if (ink.left() < 0 || ink.right() >= roomSize.width() ||
                ink.height() > roomSize.height() + 2)
                clipped << u"%1 \"%2\": ink %3..%4 x%5 in %6x%7"_s.arg(w->objectName(), room->first)
                               .arg(ink.left())
                               .arg(ink.right())
                               .arg(ink.height())
                               .arg(roomSize.width())
                               .arg(roomSize.height());
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"\n"_s)));
    QVERIFY(checked > 60);
}

void TestScaling::tabCaptionsFitTheirTabs()
{
    const QTabBar *bar = tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->fontMetrics().horizontalAdvance(bar->tabText(i)) < bar->tabRect(i).width(),
                 qPrintable(bar->tabText(i)));
}

// The scale works below the design: the twips layout is the same.
void TestScaling::designKeepsItsSize()
{
    QCOMPARE(f->window->width(),
             Twips::toPx(ListLayout::kWindowWidth - ListLayout::kNonClientWidth));
    QCOMPARE(f->visibleRows(), 6);
    const QRect frame = f->control(u"listFrame"_s)->geometry();
    const QRect lastPing = f->button(u"listFrame/pingButton"_s, 5)->geometry();
    QVERIFY(frame.contains(lastPing.translated(frame.topLeft())));
}

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
