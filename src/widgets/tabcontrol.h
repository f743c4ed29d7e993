#pragma once

#include <QWidget>

class QTabBar;

// A row of equal tabs along the top edge over pages that cover the whole
// control, so that page controls are placed relative to the control's
// top-left corner. Only the selected page is shown.
class TabControl : public QWidget
{
    Q_OBJECT
public:
    TabControl(const QStringList &captions, int tabHeightPx, QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    int count() const;
    QWidget *page(int index) const;
    QTabBar *tabBar() const { return m_bar; }
    // Disabling the control stops the choice of another tab; the pages
    // stay usable (the list still scrolls).
    void setTabsEnabled(bool enabled);
    bool tabsEnabled() const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showSelectedPage();

    QTabBar *m_bar;
    QList<QWidget *> m_pages;
    int m_tabHeight;
};
