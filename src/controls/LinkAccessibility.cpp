#include "controls/LinkAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMetaObject>

#include "controls/HyperLabel.h"
#include "controls/UrlLabel.h"

namespace quarda::controls {
namespace {

// The caption as it reads: "E&xit" is "Exit", "&&" one '&'.
QString spokenCaption(const QString& caption)
{
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        spoken += caption[i];
    }
    return spoken;
}

// What the labels read as now (their captions change), and the key that presses them.
QString spokenName(const THyperLabel& link) { return spokenCaption(link.Caption()); }
QString spokenName(const TUrlLabel& link) { return link.text(); }
QString acceleratorOf(const THyperLabel& link)
{
    return QKeySequence::mnemonic(link.Caption()).toString(QKeySequence::NativeText);
}
QString acceleratorOf(const TUrlLabel&) { return {}; }

// A label that acts on a click: a button or a link, pressed as a click presses it.
template <class Label>
class PressableLabel : public QAccessibleWidget {
public:
    PressableLabel(Label* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return spokenName(label());
        if (kind == QAccessible::Accelerator) return acceleratorOf(label());
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        if (!pressable()) return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Later, as a button's press is: the click may open a modal window, and the screen
        // reader waits for the answer to its request.
        if (action == pressAction() && pressable())
            QMetaObject::invokeMethod(
                widget(), [link = &label()] { link->click(); }, Qt::QueuedConnection);
        else QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString key = acceleratorOf(label());
        if (action == pressAction() && pressable() && !key.isEmpty()) return {key};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Label& label() const { return *static_cast<Label*>(widget()); }
    bool pressable() const { return role() != QAccessible::Graphic; }
};

QAccessibleInterface* linkInterface(const QString&, QObject* object)
{
    if (auto* link = dynamic_cast<THyperLabel*>(object))
        return new PressableLabel<THyperLabel>(link,
                                               link->Caption().isEmpty() ? QAccessible::Graphic : QAccessible::Button);
    if (auto* link = dynamic_cast<TUrlLabel*>(object)) return new PressableLabel<TUrlLabel>(link, QAccessible::Link);
    return nullptr;
}

}  // namespace

void installLinkAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&linkInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace quarda::controls
