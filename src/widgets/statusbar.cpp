/*
 * Configures a sunken label that shows its text literally, so markup in a message is not
 * interpreted.
 */
#include "widgets/statusbar.h"

#include "widgets/controls.h"

StatusBar::StatusBar(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setTextFormat(Qt::PlainText);
    setFont(Controls::arial(9, true));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setIndent(3);
    setMouseTracking(true);
}
