// A stand-in for the game: a window titled "quake" whose window menu
// (Alt+Space) offers Edit > Paste and Restore, like the game's console
// window. Paste shows the clipboard in its console and appends it, byte
// for byte, to the log file given by --log FILE or FAKEQUAKE_LOG.
//
// Other options:
//   --title TEXT   the window title instead of "quake"
//   --class NAME   the window class (WM_CLASS, both parts) of a game
//                  client; the window then also takes console lines as
//                  such a client does: the grave key opens the console,
//                  the characters typed make the line, Return runs it (the
//                  line and a newline go to the log), grave closes it.
//                  The console comes down over the upper half of the
//                  game's picture. A line that joins a server ("connect",
//                  "observe") keeps the console down over the whole window
//                  for a few frames while it connects, when grave does
//                  nothing, and then leaves it down over the game, as a
//                  game client does.
//   --minimized    starts minimised
//   --frame-ms N   a client's frame time (default 30): as a game does, it
//                  handles the keys that came in since the last frame at
//                  the start of a frame, and the console key takes effect
//                  only after the other keys of that frame; every frame
//                  is drawn anew.
// Game commands on the command line, as a game takes them ("+connect
// 127.0.0.1:27500"), are shown in the console and logged as lines at start.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Options
{
    QString logFile;
    QString title = u"quake"_s;
    QString windowClass;
    bool minimized = false;
    int frameMs = 30;
    QStringList commands; // "+name args..." from the command line, without the "+"
};

// The game commands of a command line: each "+" word starts one, the words
// after it are its arguments; the options above are no game commands.
QStringList gameCommands(const QStringList &args)
{
    QStringList commands;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (word.startsWith(u'+'))
            commands.append(word.mid(1));
        else if (word == u"--minimized"_s)
            continue;
        else if (word.startsWith(u"--"_s))
            ++i; // an option and its value
        else if (!commands.isEmpty())
            commands.last() += u' ' + word;
    }
    return commands;
}

class GameWindow : public QWidget
{
public:
    explicit GameWindow(const Options &options)
        : m_logFile(options.logFile), m_consoleKeys(!options.windowClass.isEmpty())
    {
        setWindowTitle(options.title);
        resize(640, 400);
        setFocusPolicy(Qt::StrongFocus);

        m_console = new QPlainTextEdit(this);
        m_console->setReadOnly(true);
        m_console->setFocusPolicy(Qt::NoFocus);
        QFont mono(u"DejaVu Sans Mono"_s);
        mono.setStyleHint(QFont::Monospace);
        m_console->setFont(mono);
        QPalette p = m_console->palette();
        p.setColor(QPalette::Base, QColor(59, 35, 15));
        p.setColor(QPalette::Text, QColor(215, 167, 107));
        m_console->setPalette(p);
        m_console->appendPlainText(u"Stand-in game console. Alt+Space opens the window menu."_s);
        if (m_consoleKeys) {
            // A game client's console is full of what it printed as it
            // started.
            for (int i = 0; i < 40; ++i)
                m_console->appendPlainText(
                    u"Stand-in game client: started part %1 of 40."_s.arg(i + 1));
            // The game's own picture, behind the console.
            QPalette game = palette();
            game.setColor(QPalette::Window, QColor(40, 120, 60));
            setPalette(game);
            setAutoFillBackground(true);
            placeConsole();
        } else {
            auto *layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_console);
        }

        m_menu = new QMenu(this);
        QMenu *edit = m_menu->addMenu(u"&Edit"_s);
        edit->addAction(u"&Paste"_s, this, [this] { paste(); });
        m_menu->addAction(u"&Restore"_s, this, [this] { showNormal(); });

        for (const QString &command : options.commands)
            run(command);

        if (m_consoleKeys) {
            auto *frames = new QTimer(this);
            connect(frames, &QTimer::timeout, this, [this] { frame(); });
            frames->start(options.frameMs);
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeConsole();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
            m_menu->popup(mapToGlobal(QPoint(8, 8)));
            return;
        }
        if (m_consoleKeys && consoleKey(event))
            return;
        QWidget::keyPressEvent(event);
    }

private:
    void paste()
    {
        const QString text = QGuiApplication::clipboard()->text();
        QString shown = text;
        shown.replace(u'\r', u'\n');
        m_console->appendPlainText(u"]"_s + shown.trimmed());
        appendToLog(text.toUtf8());
    }

    // Keys wait for the next frame, as in a game's main loop.
    bool consoleKey(const QKeyEvent *event)
    {
        if (event->key() == Qt::Key_Shift)
            return true;
        m_keys.append({event->key(), event->text()});
        return true;
    }

    // One frame of a game client: the keys that came in since the last
    // frame go to the console while it is open (else to the game, where
    // they do nothing here); the console key's command runs after them,
    // so keys of the same frame still go where they went before. Then the
    // frame is drawn.
    void frame()
    {
        if (m_connectingFrames > 0)
            --m_connectingFrames;
        int toggles = 0;
        for (const PendingKey &key : std::as_const(m_keys)) {
            if (key.key == Qt::Key_QuoteLeft) {
                ++toggles;
                continue;
            }
            if (!m_consoleOpen)
                continue;
            if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
                run(m_line);
                m_line.clear();
            } else {
                m_line += key.text;
            }
        }
        m_keys.clear();
        if (toggles % 2 == 1 && m_connectingFrames == 0) {
            m_consoleOpen = !m_consoleOpen;
            m_line.clear();
        }
        placeConsole();
        update();
        m_console->viewport()->update();
    }

    // Down over the whole window while connecting, over the upper half
    // while open, else up.
    void placeConsole()
    {
        if (!m_consoleKeys)
            return;
        m_console->setGeometry(0, 0, width(), m_connectingFrames > 0 ? height() : height() / 2);
        m_console->setVisible(m_consoleOpen || m_connectingFrames > 0);
    }

    // A console line: shown, and logged with a newline.
    void run(const QString &line)
    {
        if (m_consoleKeys && (line.startsWith(u"connect "_s) || line.startsWith(u"observe "_s))) {
            m_consoleOpen = true;
            m_connectingFrames = kConnectingFrames;
        }
        m_console->appendPlainText(u"]"_s + line);
        appendToLog(line.toUtf8() + '\n');
    }

    void appendToLog(const QByteArray &bytes) const
    {
        if (m_logFile.isEmpty())
            return;
        QFile log(m_logFile);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(bytes);
    }

    QString m_logFile;
    bool m_consoleKeys;
    bool m_consoleOpen = false;
    // Frames a join takes to connect.
    static constexpr int kConnectingFrames = 10;
    int m_connectingFrames = 0;
    struct PendingKey
    {
        int key;
        QString text;
    };
    QList<PendingKey> m_keys;
    QString m_line;
    QPlainTextEdit *m_console;
    QMenu *m_menu;
};

// The value after the option name, or fallback.
QString optionValue(const QStringList &args, const QString &name, const QString &fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    Options options;
    options.logFile = optionValue(args, u"--log"_s, qEnvironmentVariable("FAKEQUAKE_LOG"));
    options.title = optionValue(args, u"--title"_s, options.title);
    options.windowClass = optionValue(args, u"--class"_s, QString());
    options.minimized = args.contains(u"--minimized"_s);
    options.frameMs = qMax(1, optionValue(args, u"--frame-ms"_s, u"30"_s).toInt());
    options.commands = gameCommands(args);
    // Qt names the window's class after RESOURCE_NAME and the application.
    if (!options.windowClass.isEmpty())
        qputenv("RESOURCE_NAME", options.windowClass.toLocal8Bit());

    QApplication app(argc, argv);
    if (!options.windowClass.isEmpty())
        QCoreApplication::setApplicationName(options.windowClass);
    GameWindow window(options);
    if (options.minimized) {
        window.showMinimized();
    } else {
        window.show();
        window.activateWindow();
    }
    return app.exec();
}
