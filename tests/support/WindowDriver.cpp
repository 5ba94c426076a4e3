#include "support/WindowDriver.h"

#include <memory>
#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace quarda::test {

namespace {

constexpr int kPollMs = 5;
constexpr int kGiveUpPolls = 6000;  // a window that does not come in half a minute never will

}  // namespace

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) return w;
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
        if (++*polls < kGiveUpPolls) return;
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "window " << name.toStdString() << " never showed";
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    timer->start();
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> handler) : handler_(std::move(handler))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(kPollMs);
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

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void clickChild(QWidget* window, const char* name)
{
    auto* button = window->findChild<QAbstractButton*>(name);
    if (!button) throw std::runtime_error(std::string("no button ") + name);
    button->click();
}

}  // namespace quarda::test
