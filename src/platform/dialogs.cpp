#include "platform/dialogs.h"

#include <QMessageBox>

void WidgetDialogs::message(const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, m_parent);
    // The texts are ours and the page's: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
