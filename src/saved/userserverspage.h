#pragma once

#include <QObject>
#include <optional>

class AppSettings;
class BusyPointer;
class PingProbe;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The User Servers page: four servers the user types in, each with a
// name, an address, Connect and Ping. What is typed is kept in the
// settings as it changes.
class UserServersPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kEntries = 4;

    UserServersPage(QWidget *page, AppSettings &settings, PingProbe &probe, BusyPointer &busy);

    void connectUserServer(int index);
    void pingUserServer(int index);
    // Puts a server in the first free entry (one whose address was never
    // typed, or was cleared); false when all are taken.
    bool addServer(const QString &name, const QString &address);

    std::optional<QString> hintFor(const QObject *control) const;

signals:
    void connectRequested(const QString &address);
    // A text for the status bar.
    void status(const QString &text);

private:
    struct Entry
    {
        QPushButton *connectButton = nullptr;
        QLineEdit *nameEdit = nullptr;
        QPushButton *pingButton = nullptr;
        QLineEdit *addressEdit = nullptr;
        QLabel *pingTime = nullptr;
        QByteArray pingText;
    };
    void nameEntry(int index);
    // The entries' texts to the settings, and back.
    void keepTyped();
    void showSettings();

    AppSettings &m_settings;
    PingProbe &m_probe;
    BusyPointer &m_busy;
    Entry m_entries[kEntries];
    bool m_showingSettings = false;
};
