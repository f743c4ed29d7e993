// A stand-in for the game: a window titled "quake" whose window menu
// (Alt+Space) offers Edit > Paste and Restore, like the game's console
// window. Paste shows the clipboard in its console and appends it, byte
// for byte, to the log file given by --log FILE or FAKEQUAKE_LOG.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class GameWindow : public QWidget
{
public:
    explicit GameWindow(const QString &logFile) : m_logFile(logFile)
    {
        setWindowTitle(u"quake"_s);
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
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_console);

        m_menu = new QMenu(this);
        QMenu *edit = m_menu->addMenu(u"&Edit"_s);
        edit->addAction(u"&Paste"_s, this, [this] { paste(); });
        m_menu->addAction(u"&Restore"_s, this, [this] { showNormal(); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
            m_menu->popup(mapToGlobal(QPoint(8, 8)));
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void paste()
    {
        const QString text = QGuiApplication::clipboard()->text();
        QString shown = text;
        shown.replace(u'\r', u'\n');
        m_console->appendPlainText(u"]"_s + shown.trimmed());
        if (m_logFile.isEmpty())
            return;
        QFile log(m_logFile);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(text.toUtf8());
    }

    QString m_logFile;
    QPlainTextEdit *m_console;
    QMenu *m_menu;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString logFile = qEnvironmentVariable("FAKEQUAKE_LOG");
    const QStringList args = QCoreApplication::arguments();
    const qsizetype i = args.indexOf(u"--log"_s);
    if (i >= 0 && i + 1 < args.size())
        logFile = args.at(i + 1);
    GameWindow window(logFile);
    window.show();
    window.activateWindow();
    return app.exec();
}
