/*
 * Puts a tab row over a stack of full-size pages and keeps the current tab's page visible. The
 * QTabBar holds the selection; a change there, by the user or through setCurrentIndex(), runs
 * showSelectedPage() and is then passed on as currentChanged. Tabs and pages are added in one
 * loop, so an index means the same in both.
 */
#include "widgets/tabcontrol.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TabControl::TabControl(const QStringList &captions, int tabHeightPx, QWidget *parent)
    : QWidget(parent), m_bar(new QTabBar(this)), m_tabHeight(tabHeightPx)
{
    for (const QString &caption : captions) {
        auto *page = new QWidget(this);
        page->setMouseTracking(true);
        m_pages.append(page);
        m_bar->addTab(caption);
    }
    m_bar->setExpanding(true);
    // The tabs are as low as the design's tab row.
    m_bar->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; padding: 0 2px; }")
                             .arg(qMax(8, tabHeightPx - 2)));
    m_bar->setDrawBase(false);
    m_bar->setMouseTracking(true);
    m_bar->raise();
    // Connected after the tabs are added, so the bar's own selection of the first tab is not
    // announced; the constructor's last call shows that page instead. Pages switch before the
    // signal goes out, so listeners find the new page already shown.
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showSelectedPage();
        emit currentChanged(index);
    });
    setMouseTracking(true);
    showSelectedPage();
}

int TabControl::currentIndex() const
{
    return m_bar->currentIndex();
}

void TabControl::setCurrentIndex(int index)
{
    m_bar->setCurrentIndex(index);
}

void TabControl::setTabsEnabled(bool enabled)
{
    m_bar->setEnabled(enabled);
}

bool TabControl::tabsEnabled() const
{
    return m_bar->isEnabled();
}

int TabControl::count() const
{
    return int(m_pages.size());
}

QWidget *TabControl::page(int index) const
{
    // value() gives null for an index out of range.
    return m_pages.value(index);
}

void TabControl::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(0, 0, width(), m_tabHeight);
    for (QWidget *page : m_pages)
        page->setGeometry(0, 0, width(), height());
    // The pages cover the tab row too, so the bar has to stay on top to be seen and clicked.
    m_bar->raise();
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame overlaps the tab row by one pixel: with a tab height of 20 it starts at y = 19.
    frame.rect = rect().adjusted(0, m_tabHeight - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TabControl::showSelectedPage()
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == m_bar->currentIndex());
    m_bar->raise();
}
