/*
 * Builds a dialog whose controls mirror a ListFilter and turns them back into one on request. The
 * constructor fills the controls and connects them to announce, which sends the whole filter with
 * each change. setFilter goes the other way and raises m_settingUp meanwhile, so that showing a
 * filter is not taken for a change by the user. The combo boxes keep the filter's own value as
 * item data, apart from the label, and their first item, "any", stands for an empty value.
 */
#include "ui/filterwindow.h"

#include "geo/countrylookup.h"
#include "widgets/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace {
// Returns the control it was given, with its own type, so that making, naming and storing a
// control is one expression. objectName is read as Latin-1.
template <typename T> T *named(T *control, const char *objectName, const QString &spoken)
{
    control->setObjectName(QString::fromLatin1(objectName));
    Controls::setSpokenName(control, spoken);
    return control;
}
} // namespace

FilterWindow::FilterWindow(const CountryLookup *countries, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"filterWindow"_s);
    setWindowTitle(tr("List filter"));
    m_hideEmpty = named(new QCheckBox(tr("Hide &empty servers"), this), "hideEmptyCheck",
                        tr("Hide empty servers"));
    m_hideFull = named(new QCheckBox(tr("Hide &full servers"), this), "hideFullCheck",
                       tr("Hide full servers"));
    m_hideUnanswered = named(new QCheckBox(tr("Hide servers that did &not answer"), this),
                             "hideUnansweredCheck", tr("Hide servers that did not answer"));
    m_streamedOnly =
        named(new QCheckBox(tr("Streamed &only (matches on QTV, and QTV proxies)"), this),
              "streamedOnlyCheck", tr("Streamed only"));
    m_maxPing = named(new QSpinBox(this), "maxPingBox", tr("Maximum ping in milliseconds"));
    m_maxPing->setRange(0, 9999);
    m_maxPing->setSuffix(tr(" ms"));
    // Qt shows this text in place of the number when the value is the minimum, so 0 reads "no
    // limit" and 1 reads "1 ms".
    m_maxPing->setSpecialValueText(tr("no limit"));
    m_mode = named(new QComboBox(this), "modeBox", tr("Mode"));
    // Each entry holds the mode as the filter keeps it; what it shows may
    // be translated.
    m_mode->addItem(tr("any"), QString());
    for (const QString &mode : ListFilterModes::named())
        m_mode->addItem(mode, mode);
    m_mode->addItem(tr("other"), u"other"_s);
    m_text = named(new QLineEdit(this), "filterTextBox", tr("Name or map contains"));
    m_text->setClearButtonEnabled(true);
    m_region = named(new QComboBox(this), "regionBox", tr("Region"));
    m_region->addItem(tr("any"), QString());
    for (Region r : Regions::all())
        m_region->addItem(Regions::shownName(r), Regions::name(r));
    m_country = named(new QComboBox(this), "countryBox", tr("Country"));
    offerCountries(countries);
    m_clear = named(new QPushButton(tr("&Show all"), this), "showAllButton", tr("Show all"));
    m_close = named(new QPushButton(tr("Close"), this), "closeFilterButton", tr("Close"));

    auto *form = new QFormLayout(this);
    form->addRow(m_hideEmpty);
    form->addRow(m_hideFull);
    form->addRow(m_hideUnanswered);
    form->addRow(m_streamedOnly);
    form->addRow(tr("&Maximum ping:"), m_maxPing);
    form->addRow(tr("Mo&de:"), m_mode);
    form->addRow(tr("Name or map &contains:"), m_text);
    form->addRow(tr("&Region:"), m_region);
    form->addRow(tr("Co&untry:"), m_country);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_close);
    form->addRow(buttons);

    // Connected only now that the boxes are filled: the first item added to an empty combo box
    // makes it current and signals that, which would announce a filter during construction.
    for (QCheckBox *box : {m_hideEmpty, m_hideFull, m_hideUnanswered, m_streamedOnly})
        connect(box, &QCheckBox::toggled, this, &FilterWindow::announce);
    connect(m_maxPing, &QSpinBox::valueChanged, this, &FilterWindow::announce);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &FilterWindow::announce);
    connect(m_text, &QLineEdit::textChanged, this, &FilterWindow::announce);
    connect(m_region, &QComboBox::currentIndexChanged, this, &FilterWindow::announce);
    connect(m_country, &QComboBox::currentIndexChanged, this, &FilterWindow::announce);
    // setFilter announces nothing, so the reset of all nine controls is followed by one
    // announcement of its own.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        setFilter(ListFilter{});
        announce();
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

ListFilter FilterWindow::filter() const
{
    ListFilter f;
    f.hideEmpty = m_hideEmpty->isChecked();
    f.hideFull = m_hideFull->isChecked();
    f.hideUnanswered = m_hideUnanswered->isChecked();
    f.streamedOnly = m_streamedOnly->isChecked();
    f.maxPing = m_maxPing->value();
    f.mode = m_mode->currentData().toString();
    f.text = m_text->text();
    f.region = m_region->currentData().toString();
    f.country = m_country->currentData().toString();
    return f;
}

void FilterWindow::setFilter(const ListFilter &filter)
{
    // The setters below signal at once. Without the flag, listeners could get up to nine filters,
    // most of them half old and half new.
    m_settingUp = true;
    m_hideEmpty->setChecked(filter.hideEmpty);
    m_hideFull->setChecked(filter.hideFull);
    m_hideUnanswered->setChecked(filter.hideUnanswered);
    m_streamedOnly->setChecked(filter.streamedOnly);
    // The box limits the value to its range: 12000 becomes 9999, and filter() then returns 9999.
    m_maxPing->setValue(filter.maxPing);
    // findData gives -1 for a mode that is not offered; qMax turns that into 0, so the box falls
    // back to "any".
    m_mode->setCurrentIndex(qMax(0, m_mode->findData(filter.mode)));
    m_text->setText(filter.text);
    m_region->setCurrentIndex(qMax(0, m_region->findData(filter.region)));
    // Adding the code as its own item keeps it from falling back to "any", so filter() returns it
    // unchanged. The item stays in the box, and a second call with the same code finds it and adds
    // no duplicate.
    if (!filter.country.isEmpty() && m_country->findData(filter.country) < 0)
        m_country->addItem(filter.country, filter.country); // one the database does not know
    m_country->setCurrentIndex(qMax(0, m_country->findData(filter.country)));
    m_settingUp = false;
}

// "any", then every country the location database knows, by name.
void FilterWindow::offerCountries(const CountryLookup *countries)
{
    m_country->addItem(tr("any"), QString());
    if (!countries)
        return;
    for (const Country &c : countries->allCountries())
        m_country->addItem(c.name, QString::fromLatin1(c.code));
}

void FilterWindow::announce()
{
    // Reads all the controls anew, so the receiver gets a complete filter and not just the part
    // that changed.
    if (!m_settingUp)
        emit filterChanged(filter());
}
