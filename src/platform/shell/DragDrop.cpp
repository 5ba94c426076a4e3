#include "platform/shell/DragDrop.h"

#include <map>
#include <mutex>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "platform/shell/DataObject.h"

namespace quarda::platform {
namespace {

constexpr char kBridgeName[] = "quarda-drop-target";

Point screenPoint(QWidget* widget, const QPointF& local)
{
    const QPoint p = widget->mapToGlobal(local.toPoint());
    return {p.x(), p.y()};
}

// Lives as a child of the registered window; its end releases the registration's reference.
class DropBridge final : public QObject {
public:
    DropBridge(QWidget* window, IDropTarget* target) : QObject(window), window_(window), target_(target)
    {
        setObjectName(QString::fromLatin1(kBridgeName));
        target_->AddRef();
        window->setAcceptDrops(true);
        window->installEventFilter(this);
    }
    ~DropBridge() override
    {
        if (window_) window_->removeEventFilter(this);
        target_->Release();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(event);
            data_ = dataObjectFromMimeData(e->mimeData());
            std::uint32_t effect = effectsOf(e->possibleActions());
            target_->DragEnter(data_.get(), keyStateOf(e->modifiers(), e->buttons()),
                               screenPoint(window_, e->position()), &effect);
            // Accepted whatever the effect, so the moves that follow reach the target.
            e->setDropAction(actionOf(effect));
            e->accept();
            return true;
        }
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            std::uint32_t effect = effectsOf(e->possibleActions());
            target_->DragOver(keyStateOf(e->modifiers(), e->buttons()), screenPoint(window_, e->position()), &effect);
            answer(e, effect);
            return true;
        }
        case QEvent::DragLeave:
            data_.reset();
            target_->DragLeave();
            return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            auto data = dataObjectFromMimeData(e->mimeData());
            std::uint32_t effect = effectsOf(e->possibleActions());
            target_->Drop(data.get(), keyStateOf(e->modifiers(), e->buttons()), screenPoint(window_, e->position()),
                          &effect);
            data_.reset();
            answer(e, effect);
            return true;
        }
        default: return false;
        }
    }

private:
    static void answer(QDropEvent* e, std::uint32_t effect)
    {
        if (effect == DROPEFFECT_NONE) {
            e->setDropAction(Qt::IgnoreAction);
            e->ignore();
        } else {
            e->setDropAction(actionOf(effect));
            e->accept();
        }
    }

    QPointer<QWidget> window_;
    IDropTarget* target_;
    com::ComPtr<IDataObject> data_;
};

DropBridge* bridgeOf(QWidget* window)
{
    return window->findChild<DropBridge*>(QString::fromLatin1(kBridgeName), Qt::FindDirectChildrenOnly);
}

std::mutex locksGuard;
std::map<com::IUnknown*, int>& locks()
{
    static std::map<com::IUnknown*, int> table;
    return table;
}

}  // namespace

std::uint32_t keyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    std::uint32_t keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    if (modifiers & Qt::AltModifier) keys |= MK_ALT;
    return keys;
}

std::uint32_t effectsOf(Qt::DropActions actions)
{
    std::uint32_t effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction) effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction) effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction) effects |= DROPEFFECT_LINK;
    return effects;
}

Qt::DropAction actionOf(std::uint32_t effect)
{
    if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

HResult RegisterDragDrop(WindowHandle window, IDropTarget* target)
{
    if (!window) return DRAGDROP_E_INVALIDHWND;
    if (!target) return com::E_INVALIDARG;
    if (bridgeOf(window)) return DRAGDROP_E_ALREADYREGISTERED;
    new DropBridge(window, target);
    return com::S_OK;
}

HResult RevokeDragDrop(WindowHandle window)
{
    if (!window) return DRAGDROP_E_INVALIDHWND;
    DropBridge* bridge = bridgeOf(window);
    if (!bridge) return DRAGDROP_E_NOTREGISTERED;
    window->setAcceptDrops(false);
    delete bridge;
    return com::S_OK;
}

HResult CoLockObjectExternal(com::IUnknown* object, bool lock, bool)
{
    if (!object) return com::E_INVALIDARG;
    {
        std::lock_guard guard(locksGuard);
        int& count = locks()[object];
        if (lock) {
            ++count;
        } else {
            if (count == 0) {
                locks().erase(object);
                return com::S_OK;
            }
            if (--count == 0) locks().erase(object);
        }
    }
    // Outside the lock: the release may free the object.
    if (lock) object->AddRef();
    else object->Release();
    return com::S_OK;
}

HResult DoDragDrop(IDataObject* data, IDropSource* source, std::uint32_t allowed, std::uint32_t* effect)
{
    if (effect) *effect = DROPEFFECT_NONE;
    if (!data || !source || !effect) return com::E_INVALIDARG;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return com::E_FAIL;
    const auto keepData = com::ComPtr<IDataObject>::adopt((data->AddRef(), data));
    const auto keepSource = com::ComPtr<IDropSource>::adopt((source->AddRef(), source));

    QDrag drag(QCoreApplication::instance());
    drag.setMimeData(toMimeData(data));
    QObject::connect(&drag, &QDrag::actionChanged,
                     [source](Qt::DropAction action) { source->GiveFeedback(effectsOf(action)); });
    // Qt's loop ends the drag itself when the buttons are released; the source decides on Escape.
    struct EscapeWatch final : QObject {
        IDropSource* source;
        explicit EscapeWatch(IDropSource* s) : source(s) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape &&
                source->QueryContinueDrag(true, keyStateOf(key->modifiers(), QGuiApplication::mouseButtons())) ==
                    DRAGDROP_S_CANCEL) {
                QDrag::cancel();
                return true;
            }
            return false;
        }
    } watch(source);
    QCoreApplication::instance()->installEventFilter(&watch);
    Qt::DropActions actions;
    if (allowed & DROPEFFECT_COPY) actions |= Qt::CopyAction;
    if (allowed & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
    if (allowed & DROPEFFECT_LINK) actions |= Qt::LinkAction;
    const Qt::DropAction done = drag.exec(actions, Qt::MoveAction);
    QCoreApplication::instance()->removeEventFilter(&watch);
    *effect = effectsOf(done);
    return done == Qt::IgnoreAction ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

}  // namespace quarda::platform
