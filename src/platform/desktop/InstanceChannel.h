#pragma once
// One running program per user and settings store: the first start listens on a local socket
// in the user's runtime folder (a folder only the user may enter); a later start finds it
// there, asks it to come forward and ends. The name comes from the settings folder, so a
// program run with another one (a test's home, say) is an instance of its own.
#include <functional>
#include <memory>

#include <QObject>

class QLocalServer;

namespace quarda::platform::desktop {

class InstanceChannel : public QObject {
public:
    // Claims the instance, or hands over to the one that runs. Needs a QCoreApplication.
    InstanceChannel();
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when another instance runs and was asked to come forward: this one should end.
    bool handedOver() const { return handedOver_; }
    // What this instance does when a later start asks it to come forward.
    void onComeForward(std::function<void()> comeForward) { comeForward_ = std::move(comeForward); }

private:
    void answer();

    bool handedOver_ = false;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> comeForward_;
};

}  // namespace quarda::platform::desktop
