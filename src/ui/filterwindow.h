#pragma once

#include "filter/listfilter.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The "List filter" window: which servers the Servers page leaves out.
// Every change applies at once; the window stays open beside the list.
class FilterWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FilterWindow(QWidget *parent = nullptr);

    ListFilter filter() const;
    // Shows filter in the controls without announcing a change.
    void setFilter(const ListFilter &filter);

signals:
    void filterChanged(const ListFilter &filter);

private:
    void announce();

    QCheckBox *m_hideEmpty = nullptr;
    QCheckBox *m_hideFull = nullptr;
    QCheckBox *m_hideUnanswered = nullptr;
    QCheckBox *m_streamedOnly = nullptr;
    QSpinBox *m_maxPing = nullptr;
    QComboBox *m_mode = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    bool m_settingUp = false;
};
