#include "platform/dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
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

bool Dialogs::askPassword(const QString &, const QString &, QString &)
{
    return false;
}

bool WidgetDialogs::askPassword(const QString &title, const QString &text, QString &password)
{
    QInputDialog box(m_parent);
    box.setWindowTitle(title);
    box.setLabelText(lines(text));
    box.setTextEchoMode(QLineEdit::Password);
    box.setObjectName(u"passwordDialog"_s);
    // The field neither offers the text to the clipboard nor guesses it.
    box.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (box.exec() != QDialog::Accepted)
        return false;
    password = box.textValue();
    return true;
}
