#pragma once

#include <QString>

class QWidget;

// Message boxes with one OK button. Tests record them instead of blocking.
class Dialogs
{
public:
    enum class Icon
    {
        None,
        Information
    };

    virtual ~Dialogs() = default;
    // Shows text under title and returns when the user has pressed OK.
    virtual void message(const QString &title, const QString &text, Icon icon = Icon::None) = 0;
    // Asks text under title with Yes and No; true when the user chose Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // Asks for a password under title, the typed characters hidden; false
    // when the user cancelled. The default asks nobody and cancels.
    virtual bool askPassword(const QString &title, const QString &text, QString &password);
};

class WidgetDialogs final : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    bool askPassword(const QString &title, const QString &text, QString &password) override;

private:
    QWidget *m_parent;
};
