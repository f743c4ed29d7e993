#pragma once

#include "filter/listfilter.h"

#include <QWidget>

class CountryLookup;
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
    // countries: where servers are, for the region and country boxes;
    // nullptr offers no country but any.
    explicit FilterWindow(const CountryLookup *countries = nullptr, QWidget *parent = nullptr);

    ListFilter filter() const;
    // Shows filter in the controls without announcing a change.
    void setFilter(const ListFilter &filter);

signals:
    void filterChanged(const ListFilter &filter);

private:
    void announce();
    void offerCountries(const CountryLookup *countries);

    QCheckBox *m_hideEmpty = nullptr;
    QCheckBox *m_hideFull = nullptr;
    QCheckBox *m_hideUnanswered = nullptr;
    QCheckBox *m_streamedOnly = nullptr;
    QSpinBox *m_maxPing = nullptr;
    QComboBox *m_mode = nullptr;
    QLineEdit *m_text = nullptr;
    QComboBox *m_region = nullptr;
    QComboBox *m_country = nullptr; // each item's data is its country code
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    bool m_settingUp = false;
};
