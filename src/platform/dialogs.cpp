#include "platform/dialogs.h"

#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace {
// Lines may be joined by a lone carriage return; show each on its own.
QString lines(const QString &text)
{
    QString shown = text;
    return shown.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}
} // namespace

bool WidgetDialogs::question(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, lines(text), QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void WidgetDialogs::message(const QString &title, const QString &text, Icon icon)
{
    const QString shown = lines(text);
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, shown, QMessageBox::Ok, m_parent);
    // The texts are ours and the page's: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
