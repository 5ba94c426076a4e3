#include "AppTestSupport.h"

#include <filesystem>

#include <QAbstractButton>
#include <QApplication>

#include "interfaces/QuardaActiveDLL_TLB.h"
#include "interfaces/Quarda25ActiveDLL_TLB.h"
#include "platform/Registry.h"

namespace quarda::test {

namespace {

void placeEngine(const std::filesystem::path& folder, const char* fileName)
{
    const std::filesystem::path built = std::filesystem::path(engineDirectory()) / fileName;
    std::error_code ec;
    if (std::filesystem::exists(built, ec))
        std::filesystem::copy_file(built, folder / fileName, ec);
    else
        writeFile((folder / fileName).string(), "");
}

}  // namespace

EngineFolder::EngineFolder(bool with128, bool with25)
    : variable_("QUARDA_SYSTEM_DIR", folder_.path().string())
{
    if (with128) placeEngine(folder_.path(), engine128::kComponentFileName);
    if (with25) placeEngine(folder_.path(), engine25::kComponentFileName);
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> handler) : handler_(std::move(handler))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(5);
}

ModalWatcher::~ModalWatcher() { timer_.stop(); }

void ModalWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_.data() || !modal->isVisible()) return;
    last_ = modal;
    seen_.push_back(modal->objectName().toStdString());
    handler_(modal);
}

void clickChild(QWidget* window, const char* name)
{
    auto* button = window->findChild<QAbstractButton*>(name);
    if (!button) throw std::runtime_error(std::string("no button ") + name);
    button->click();
}

std::string currentUserValue(const std::string& key, const std::string& name)
{
    platform::Registry registry;
    const auto value = registry.readValue(platform::RootKey::CurrentUser, key, name);
    return value ? value->data : "<absent>";
}

}  // namespace quarda::test
