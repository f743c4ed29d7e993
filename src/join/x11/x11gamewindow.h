#pragma once

#include "join/gameclients.h"
#include "join/gamewindow.h"

#include <functional>
#include <memory>

class EventPump;
namespace X11Support {
class FrameWatch;
}

// The game's window on an X server (the one named by DISPLAY). Keys are
// sent to the game's window itself, so a window manager's own binding of
// Alt+Space cannot take them; the focus is asked for through the window
// manager when one runs, else set directly. Windows are looked up in the
// window manager's client list, so a minimised window, or one on another
// desktop, is found too. Console lines go in once the game has drawn the
// frames after its console key; when the key has closed a console that
// was down (a join leaves it down), as the text gone from the window's
// picture shows, it is pressed again to open it.
class X11GameWindow final : public GameWindow
{
public:
    explicit X11GameWindow(EventPump *pump);
    ~X11GameWindow() override;

    // The clipboard as Qt keeps it for this program's display.
    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    bool activate(const QString &title, const QSet<qint64> &gameStarts) override;
    void sendKeys(const QString &keys) override;
    bool activateClient() override;
    bool typeConsoleLine(const QString &line) override;
    bool typeConsoleLines(const QStringList &lines) override;

    // The window that activate() would pick, 0 when none (or no X server):
    // the topmost titled title in any letter case that the game made.
    // Without gameStarts, the topmost so titled whoever made it: a look,
    // never a window for keys.
    unsigned long findWindow(const QString &title, const QSet<qint64> *gameStarts = nullptr);
    // The window that activateClient() would pick, 0 when none.
    unsigned long findClient();
    // Whether a window manager announces itself on the screen.
    bool hasWindowManager();

private:
    unsigned long
    pickWindow(const std::function<qsizetype(const QList<GameClients::WindowInfo> &)> &pick);
    bool focusTarget();
    void pressConsoleKey(unsigned int consoleKey, X11Support::FrameWatch &frames);
    void waitForConsole(X11Support::FrameWatch &frames);

    struct Impl;
    std::unique_ptr<Impl> d;
    EventPump *m_pump;
};
