#include "WindowDriver.h"

#include <filesystem>

#include <QApplication>
#include <QTimer>

#include "app/FileOpenDialog.h"
#include "app/ProgressWindow.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"

namespace quarda::test {

namespace {

constexpr int kPollMs = 5;
constexpr int kGiveUpPolls = 6000;  // a window that does not come in half a minute never will

}  // namespace

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

void whenShown(const QString& name, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(kPollMs);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (QWidget* w = visibleWindow(name)) {
            timer->stop();
            timer->deleteLater();
            action(w);
            return;
        }
        if (++*polls < kGiveUpPolls)
            return;
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "window " << name.toStdString() << " never showed";
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    timer->start();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

EngineFolder::EngineFolder(Keep keep) : text_(folder_.path().string())
{
    // Each engine's files start with its component's name; the other engine's are left out.
    const std::string drop128 = "QuardaActiveDll";
    const std::string drop25 = "Quarda25ActiveDll";
    for (const auto& entry : std::filesystem::directory_iterator(engineDirectory())) {
        const std::string name = entry.path().filename().string();
        const bool is128 = name.rfind(drop128, 0) == 0;
        const bool is25 = name.rfind(drop25, 0) == 0;
        if ((is128 && keep != Only128) || (is25 && keep != Only25))
            continue;
        std::filesystem::create_symlink(entry.path(), folder_.path() / name);
    }
}

std::string makeEncryptedFile(const std::string& plainPath, const std::string& content,
                              const std::string& password, int mode)
{
    writeFile(plainPath, content);
    ModeEngine(mode).encryptFile(plainPath, password);
    const std::string encrypted = plainPath + (mode == 25 ? kExtension25 : kExtension128);
    std::filesystem::rename(plainPath, encrypted);
    return encrypted;
}

std::string decryptedContent(const std::string& path, const std::string& password, int mode)
{
    TemporaryFolder scratch;
    const std::string copy = scratch.file("copy");
    std::filesystem::copy_file(path, copy);
    ModeEngine(mode).decryptFile(copy, password);
    return readFile(copy);
}

void OperationWindowsTest::SetUp()
{
    if (!Is128BitEngineInstalled() || !Is25BitEngineInstalled())
        GTEST_SKIP() << "the engines of this build are not built";
    if (Processfrm == nullptr)
        Processfrm = new TProcessfrm;
    EncryptionMode = 128;
    ScriptedOpenDialog::clear();
}

void OperationWindowsTest::TearDown()
{
    settle();
    EXPECT_FALSE(Processfrm != nullptr && Processfrm->isVisible()) << "progress window left open";
}

}  // namespace quarda::test
