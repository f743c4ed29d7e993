#pragma once

#include <QObject>
#include <QString>

class LocalListener;
class StreamSocket;

// One Dravimor per user. The first to start listens on a local socket in
// the user's private runtime folder; a later start hands its qw:// link
// to it and ends. The socket is the user's alone (mode 0600), and a
// connection from another user is dropped unread.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // $XDG_RUNTIME_DIR/dravimor.socket; empty when that folder is not set,
    // not absolute, or not the user's own private folder (then every start
    // stands alone).
    static QString defaultPath();

    // Listens at path. A socket left there by a run that ended without
    // cleaning up is replaced; false when another instance answers at
    // path, or something other than the user's socket is there.
    bool listen(const QString &path);
    bool isListening() const;

    // Gives text (one line) to the instance listening at path; true once
    // it is on its way. Waits at most timeoutMs; needs no application
    // object, so a second start can hand over before it opens a window.
    static bool handOver(const QString &path, const QString &text, int timeoutMs = 500);

    // The longest text a connection may bring.
    static constexpr qsizetype kMaxText = 1024;

signals:
    // Text that another start handed over; the receiver checks it.
    void textReceived(const QString &text);

private:
    void onNewConnection(StreamSocket *socket);
    void onReadyRead(StreamSocket *socket);

    LocalListener *m_listener;
};
