#include "DesktopDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include "support/TestEnvironment.h"

namespace quarda::test {

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) QThread::msleep(50);
    return done();
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

std::vector<unsigned long> findWindows(const QString& title)
{
    const QString regex = "^" + QRegularExpression::escape(title) + "$";
    // A search dies (BadWindow) when a window it looks at goes meanwhile; what it printed then
    // is no answer, so it is asked again.
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        QProcess tool;
        tool.start("xdotool", {"search", "--onlyvisible", "--name", regex});
        tool.waitForFinished(15000);
        if (attempt < kAttempts && tool.readAllStandardError().contains("X Error")) continue;
        std::vector<unsigned long> ids;
        for (const QString& id : QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            ids.push_back(id.toULong());
        return ids;
    }
}

unsigned long findWindow(const QString& title)
{
    const std::vector<unsigned long> ids = findWindows(title);
    return ids.empty() ? 0 : ids.front();
}

unsigned long waitForWindow(const QString& title, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (const unsigned long id = findWindow(title)) return id;
        QThread::msleep(20);
    }
    return 0;
}

void activate(unsigned long window)
{
    runTool("xdotool", {"windowactivate", "--sync", QString::number(window)});
    QThread::msleep(200);
}

void typeText(const QString& text) { runTool("xdotool", {"type", "--delay", "15", text}); }

void pressKeys(const QStringList& keys)
{
    for (const QString& key : keys) runTool("xdotool", {"key", key});
}

QImage screenOf(unsigned long window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(static_cast<WId>(window)).toImage().convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<QProcess> startProgram(const QStringList& arguments)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QString::fromStdString(programDirectory() + "/pelora-quarda"), arguments);
    program->waitForStarted();
    return program;
}

bool ended(QProcess& program, int milliseconds)
{
    return program.state() == QProcess::NotRunning || program.waitForFinished(milliseconds);
}

std::vector<pid_t> keepersWith(const QByteArray& entry)
{
    const QString keeper = QString::fromStdString(programDirectory() + "/quarda-clipboard-keeper");
    std::vector<pid_t> found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (QFile::symLinkTarget("/proc/" + pid + "/exe") != keeper) continue;
        QFile environ("/proc/" + pid + "/environ");
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry))
            found.push_back(pid.toInt());
    }
    return found;
}

void keepScreenshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUARDA_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(folder + "/" + name + ".png");
}

}  // namespace quarda::test
