// The progress window as a person sees it while a large file is encrypted: its texts painted
// and its animation turning for the whole operation, and no key or close request ending it.
#include <filesystem>
#include <fstream>
#include <set>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QThread>

#include "app/ProgressAnimation.h"
#include "app/ProgressWindow.h"
#include "core/Settings.h"
#include "DesktopDriver.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;

// Sparse, so it costs no disk to make; on a disk as slow as the test makes it, the engine works
// on it for two seconds or more, however fast the machine.
constexpr std::uintmax_t kLargeFile = std::uintmax_t(1) << 29;  // 512 MiB
constexpr const char* kDiskSpeed = "200";  // MiB/s

// The share of pixels of area that look the same in both pictures.
double sameShare(const QImage& seen, const QImage& drawn, const QRect& area)
{
    int same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor a = seen.pixelColor(x, y);
            const QColor b = drawn.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60)
                ++same;
        }
    }
    return double(same) / double(area.width() * area.height());
}

// The progress window as this build draws it, for comparing with the screen.
QImage drawnProgressWindow(TProcessfrm& window, const QString& action)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.lblAction->setText(action);
    window.show();
    QCoreApplication::processEvents();
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    window.hide();
    return image;
}

class ProgressOnDesktopTest : public TemporaryHomeTest {};

TEST_F(ProgressOnDesktopTest, IsDrawnAndAliveWhileALargeFileIsEncrypted)
{
    WriteSetting(quarda::settings::kWarned25, true);
    WriteSetting(quarda::settings::kWarned128, true);
    const std::string path = file("holiday film.mkv");
    {
        std::ofstream(path, std::ios::binary);
    }
    fs::resize_file(path, kLargeFile);

    TProcessfrm reference;
    const QImage drawn = drawnProgressWindow(reference, "Encrypting file");
    const QRect inside = reference.rect();
    const QRect texts[] = {reference.Label1->geometry() & inside, reference.Label2->geometry() & inside,
                           reference.lblAction->geometry() & inside};
    const QRect animation = reference.Animate1->geometry();

    const ScopedEnvironment slowDisk("QUARDA_TEST_SLOW_DISK", kDiskSpeed);
    auto program = startProgram({"/ENCRYPT", QString::fromStdString(path)});
    const unsigned long dialog = waitForWindow("Encrypt File");
    ASSERT_NE(dialog, 0u) << "the single-file dialog never showed";
    activate(dialog);
    typeText("s3cret");
    pressKeys({"Tab"});
    typeText("s3cret");
    pressKeys({"alt+o"});

    const unsigned long progress = waitForWindow("Please wait.", 10000);
    ASSERT_NE(progress, 0u) << "the progress window never showed";

    int shots = 0, painted = 0;
    std::set<QByteArray> frames;
    QElapsedTimer clock;
    clock.start();
    qint64 closeTriedAt = -1, lastSeenAt = -1;
    while (findWindow("Please wait.") != 0 && program->state() == QProcess::Running) {
        const QImage seen = screenOf(progress);
        if (seen.size() != drawn.size() || findWindow("Please wait.") == 0) continue;  // taken as the window went
        bool allTexts = true;
        for (const QRect& text : texts) allTexts = allTexts && sameShare(seen, drawn, text) > 0.9;
        // Any window is shown a moment before its first paint reaches the screen, and on a busy
        // machine the moment is long: from the first painted shot on, every one must be.
        if (shots == 0 && !allTexts && clock.elapsed() < 10000) continue;
        lastSeenAt = clock.elapsed();
        ++shots;
        painted += allTexts ? 1 : 0;

        const QImage frame = seen.copy(animation);
        frames.insert(QByteArray(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes()));
        if (shots == 12)
            keepScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "progress-later-in-encryption");
        if (shots == 2) {
            keepScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "progress-during-encryption");
            // A person presses Escape and asks the window manager to close it.
            runTool("xdotool", {"windowactivate", QString::number(progress)});
            pressKeys({"Escape"});
            runTool("wmctrl", {"-c", "Please wait."});
            closeTriedAt = clock.elapsed();
        }
        QThread::msleep(50);
    }
    // The window goes only once the work is over, and the plain file goes last in the work: a
    // window taken away early leaves it still there. (How soon the program then exits says
    // nothing: a loaded machine can take a second.)
    const bool workedOn = fs::exists(path);
    ASSERT_TRUE(ended(*program, 60000));
    EXPECT_GE(shots, 3) << "the operation was over too soon to be watched";
    EXPECT_EQ(painted, shots) << "a screenshot showed the progress window without its texts";
    EXPECT_GE(frames.size(), 2u) << "the animation stood still";
    if (closeTriedAt >= 0 && workedOn) {
        ADD_FAILURE() << "Escape or the close request took the progress window away";
    }
    EXPECT_GT(lastSeenAt, closeTriedAt + 200) << "the window was not watched after the close request";
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_GT(fs::file_size(path + ".Quarda128"), kLargeFile);
}

}  // namespace
}  // namespace quarda::test
