/*
 * Builds labels and tables that share one look; they are made without a parent, so the caller must
 * give them one or delete them.
 */
#include "details/detailscontrols.h"

#include "details/quakehtml.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace DetailsControls {

QLabel *valueLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    // Markup in a value is shown as typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidget *table(const QString &objectName, const QStringList &headers)
{
    auto *t = new QTableWidget(0, int(headers.size()));
    t->setObjectName(objectName);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    // The row height follows the font, with 6 pixels to spare.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QuakeHtml::kBackground);
    // Shows only where the caller turns on alternating row colours.
    p.setColor(QPalette::AlternateBase, QuakeHtml::kBackground.lighter(130));
    p.setColor(QPalette::Text, QuakeHtml::colour(QuakeText::Colour::White));
    t->setPalette(p);
    return t;
}

} // namespace DetailsControls
