/*
 * Shows one of several stacked pages under a row of tabs. The tab bar holds the selection: its
 * currentChanged signal swaps the visible page and is then passed on as the control's own signal.
 * Tab i belongs to page i, so tabs and pages must be added together. The pages also lie behind the
 * row, which therefore has to stay raised above them. A proxy style set on the bar alone draws the
 * tabs and hands other work to the application's style.
 */
#include "widgets/tabcontrol.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {
// The tab row's look: tabs of the design's height with the classic tab
// shapes, drawn over the application style's palette and focus frame.
// The shapes and labels come from the built-in classic style; every other
// question goes to the application style.
class TabRowStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style created here. The height comes from the constructor
    // of TabControl as the row's height less 2, but at least 8: a row of 24 gives 22, a row of 6
    // gives 8.
    explicit TabRowStyle(int tabHeightPx)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))), m_tabHeight(tabHeightPx)
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (tab && (element == CE_TabBarTab || element == CE_TabBarTabShape)) {
            // For a whole tab the classic style calls back through the proxy for shape and label,
            // so the label still reaches the branch below.
            QProxyStyle::drawControl(element, option, painter, widget);
        } else if (tab && element == CE_TabBarTabLabel) {
            // The label within the tab's padding. The classic style
            // would draw its own dotted focus frame: the application
            // style draws it instead, where the classic one would.
            QStyleOptionTab label(*tab);
            label.rect = withinPadding(tab->rect);
            label.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &label, painter, widget);
            if (tab->state & State_HasFocus) {
                const int inset = 1 + app()->pixelMetric(PM_DefaultFrameWidth);
                QStyleOptionFocusRect focus;
                // Copied from tab and not from label, whose focus flag is already cleared.
                focus.QStyleOption::operator=(*tab);
                // With a frame width of 1 the inset is 2: a label at left 2, top 0, sized 60x20,
                // gets a focus frame at 5, 2, sized 54x16.
                focus.rect.setRect(label.rect.left() + 1 + inset, label.rect.top() + inset,
                                   label.rect.width() - 2 - 2 * inset,
                                   label.rect.height() - 2 * inset);
                app()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
        } else {
            app()->drawControl(element, option, painter, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (tab && element == SE_TabBarTabText) {
            const auto *bar = qobject_cast<const QTabBar *>(widget);
            QStyleOptionTab label(*tab);
            // The bar's own rectangle for the tab is used where the widget is a tab bar and the
            // index is known, otherwise the option's. It is narrowed just as in drawControl(), so
            // that the measured text area agrees with the drawn one.
            label.rect =
                withinPadding(bar && tab->tabIndex != -1 ? bar->tabRect(tab->tabIndex) : tab->rect);
            return QProxyStyle::subElementRect(element, &label, widget);
        }
        if (tab && (element == SE_TabBarTabLeftButton || element == SE_TabBarTabRightButton))
            return QProxyStyle::subElementRect(element, option, widget);
        return app()->subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // Extra space would come on top of kPadding, and a shift would move the selected tab's
        // label.
        switch (metric) {
        case PM_TabBarTabHSpace:
        case PM_TabBarTabVSpace:
        case PM_TabBarTabShiftHorizontal:
        case PM_TabBarTabShiftVertical:
            return 0;
        default:
            return app()->pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        // The height of the contents is ignored: contents 50 wide give a tab 54 wide and
        // m_tabHeight high. The bar may then widen it to fill the row.
        if (type == CT_TabBarTab)
            return {contents.width() + 2 * kPadding, m_tabHeight};
        return app()->sizeFromContents(type, option, contents, widget);
    }

    // The overrides from here to unpolish() pass their call to the application style. Without them
    // QProxyStyle would answer from the classic style it was built on.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        app()->drawPrimitive(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        app()->drawComplexControl(control, option, painter, widget);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        app()->drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
    void drawItemPixmap(QPainter *painter, const QRect &rect, int alignment,
                        const QPixmap &pixmap) const override
    {
        app()->drawItemPixmap(painter, rect, alignment, pixmap);
    }
    QRect itemTextRect(const QFontMetrics &metrics, const QRect &rect, int flags, bool enabled,
                       const QString &text) const override
    {
        return app()->itemTextRect(metrics, rect, flags, enabled, text);
    }
    QRect itemPixmapRect(const QRect &rect, int flags, const QPixmap &pixmap) const override
    {
        return app()->itemPixmapRect(rect, flags, pixmap);
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        return app()->subControlRect(control, option, part, widget);
    }
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &position, const QWidget *widget) const override
    {
        return app()->hitTestComplexControl(control, option, position, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        return app()->styleHint(hint, option, widget, returned);
    }
    int layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second,
                      Qt::Orientation orientation, const QStyleOption *option,
                      const QWidget *widget) const override
    {
        return app()->layoutSpacing(first, second, orientation, option, widget);
    }
    QPixmap standardPixmap(StandardPixmap which, const QStyleOption *option,
                           const QWidget *widget) const override
    {
        return app()->standardPixmap(which, option, widget);
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        return app()->standardIcon(which, option, widget);
    }
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                const QStyleOption *option) const override
    {
        return app()->generatedIconPixmap(mode, pixmap, option);
    }
    QPalette standardPalette() const override { return app()->standardPalette(); }
    void polish(QWidget *widget) override { app()->polish(widget); }
    void unpolish(QWidget *widget) override { app()->unpolish(widget); }

private:
    // The room beside a tab's label, each side.
    static constexpr int kPadding = 2;
    static QRect withinPadding(const QRect &tab) { return tab.adjusted(kPadding, 0, -kPadding, 0); }
    // Asked for at each call, so that a style set later on the application is followed. A
    // TabRowStyle must never become the application style itself, or these calls would recurse
    // without end.
    static QStyle *app() { return QApplication::style(); }

    int m_tabHeight;
};
} // namespace

TabControl::TabControl(const QStringList &captions, int tabHeightPx, QWidget *parent)
    : QWidget(parent), m_bar(new QTabBar(this)), m_tabHeight(tabHeightPx)
{
    for (const QString &caption : captions) {
        auto *page = new QWidget(this);
        page->setMouseTracking(true);
        m_pages.append(page);
        m_bar->addTab(caption);
    }
    // The tabs stretch to share the full width of the row.
    m_bar->setExpanding(true);
    // The tabs are as low as the design's tab row. The style is the
    // control's child made after the row, and so is deleted after it.
    auto *rowStyle = new TabRowStyle(qMax(8, tabHeightPx - 2));
    // QWidget::setStyle() takes no ownership, so the parent is what deletes the style.
    rowStyle->setParent(this);
    m_bar->setStyle(rowStyle);
    // The row keeps the application's font and colours, whatever the
    // control around it is given.
    QFont rowFont = QApplication::font(m_bar);
    // With every property marked as set, here and in the palette below, the row inherits nothing
    // from its parent.
    rowFont.setResolveMask(QFont::AllPropertiesResolved);
    m_bar->setFont(rowFont);
    QPalette rowColours = QApplication::palette(m_bar);
    rowColours.setResolveMask(~QPalette::ResolveMask(0));
    m_bar->setPalette(rowColours);
    // The bar draws no base line of its own; paintEvent() draws the frame that the tabs stand on.
    m_bar->setDrawBase(false);
    m_bar->setMouseTracking(true);
    // The pages were created after the bar and so lie above it until it is raised.
    m_bar->raise();
    // The page is swapped before the signal goes out, so receivers already find the new page
    // shown.
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showSelectedPage();
        emit currentChanged(index);
    });
    setMouseTracking(true);
    // Adding the first tab selected it before the connection was made, so the first page has to be
    // shown by hand.
    showSelectedPage();
}

int TabControl::currentIndex() const
{
    return m_bar->currentIndex();
}

void TabControl::setCurrentIndex(int index)
{
    // An index that is out of range or already current changes nothing and emits nothing. Any
    // other goes through the bar's signal, also while the tabs are disabled.
    m_bar->setCurrentIndex(index);
}

void TabControl::setTabsEnabled(bool enabled)
{
    // The pages are siblings of the bar, not its children, so disabling it does not reach them.
    m_bar->setEnabled(enabled);
}

bool TabControl::tabsEnabled() const
{
    // Also false while the control or one of its parents is disabled, whatever setTabsEnabled()
    // was last given.
    return m_bar->isEnabled();
}

int TabControl::count() const
{
    return int(m_pages.size());
}

QWidget *TabControl::page(int index) const
{
    // value() gives a null pointer for an index out of range, so callers can test the result.
    return m_pages.value(index);
}

void TabControl::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(0, 0, width(), m_tabHeight);
    for (QWidget *page : m_pages)
        page->setGeometry(0, 0, width(), height());
    m_bar->raise();
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame begins on the row's last pixel line, so the two meet without a gap: a row of 24
    // covers 0 to 23 and the frame starts at 23.
    frame.rect = rect().adjusted(0, m_tabHeight - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    // This is the control's own style; TabRowStyle is set on the bar only.
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TabControl::showSelectedPage()
{
    // Without tabs the current index is -1 and there is no page to show.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == m_bar->currentIndex());
    m_bar->raise();
}
