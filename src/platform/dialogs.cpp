#include "platform/dialogs.h"

#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

void WidgetDialogs::message(const QString &title, const QString &text, Icon icon)
{
    // Lines may be joined by a lone carriage return; show each on its own.
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, shown, QMessageBox::Ok, m_parent);
    // The texts are ours and the page's: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
