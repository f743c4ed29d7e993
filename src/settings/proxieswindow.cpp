/*
 * Edits the list of ignored proxies held in the settings through a single text box. open() fills
 * the box from the settings; after that, leaving the box, Enter or the Close button runs
 * keepEdited(), which parses the text, stores the accepted addresses, writes them back to the box
 * and names the rejected words below it. The settings are held by reference and must outlive the
 * window.
 */
#include "settings/proxieswindow.h"

#include "routes/proxyaddresses.h"
#include "settings/appsettings.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ProxiesWindow::ProxiesWindow(AppSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_settings(settings)
{
    setObjectName(QStringLiteral("proxiesWindow"));
    setWindowTitle(tr("Proxies"));
    auto *caption = new QLabel(tr("&Proxies never to go through (an address for every proxy "
                                  "there, address:port for one), separated by blanks or commas:"),
                               this);
    caption->setWordWrap(true);
    m_ignored = new QLineEdit(this);
    m_ignored->setObjectName(QStringLiteral("ignoredProxiesEdit"));
    Controls::setSpokenName(m_ignored, tr("Proxies never to go through"));
    caption->setBuddy(m_ignored);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ignoredProxiesProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("closeProxiesButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_ignored);
    layout->addWidget(m_problem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    resize(420, 160);

    connect(m_ignored, &QLineEdit::editingFinished, this, &ProxiesWindow::keepEdited);
    // Keeps the text itself, because a click does not take the focus from the box on each
    // platform, and editingFinished would then not have come.
    connect(m_close, &QPushButton::clicked, this, [this] {
        keepEdited();
        close();
    });
}

void ProxiesWindow::open()
{
    m_ignored->setText(m_settings.values().ignoredProxies.join(QStringLiteral(", ")));
    m_problem->clear();
    // Shown only with something to say: an empty label is a control
    // without a name to a screen reader.
    m_problem->hide();
    show();
    raise();
    activateWindow();
    m_ignored->setFocus();
}

void ProxiesWindow::keepEdited()
{
    QStringList rejected;
    // Begins with the current values, since setValues() takes the whole set: a fresh Values would
    // put the other settings back to their defaults.
    AppSettings::Values values = m_settings.values();
    values.ignoredProxies = ProxyAddresses::parse(m_ignored->text(), &rejected);
    m_settings.setValues(values);
    // Puts the accepted list in the box in one form, so "a b,c" comes back as "a, b, c" once all
    // three are accepted.
    m_ignored->setText(values.ignoredProxies.join(QStringLiteral(", ")));
    // Bounded: the box holds what was typed, which may be long.
    m_problem->setText(rejected.isEmpty()
                           ? QString()
                           : tr("Not a proxy's address, so left out: %1")
                                 .arg(rejected.join(QStringLiteral(", ")).left(200)));
    m_problem->setVisible(!rejected.isEmpty());
}
