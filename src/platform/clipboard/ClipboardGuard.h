#pragma once
// What becomes of text this program put on the clipboard: plain text is taken off again after a
// while unless the clipboard changed meanwhile, and at exit the text stays on the clipboard:
// a running X clipboard manager takes cipher text over (Qt hands it over when the application
// object goes, by the freedesktop clipboard-manager protocol); otherwise, and for plain text
// always, a small process of ours serves it until another program takes the clipboard or its
// time is up (quarda-clipboard-keeper).
#include <chrono>

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace quarda::platform {

class ClipboardGuard : public QObject {
public:
    // The guard of the running application, made on first use and owned by it.
    static ClipboardGuard& instance();

    // How long plain text stays: 30 seconds.
    static std::chrono::milliseconds plainTextLifetime();

    // The data just put on the clipboard is taken off after plainTextLifetime(), unless the
    // clipboard serves other data before.
    void expireLater(QMimeData* offered);
    bool expiryPending() const { return expiry_.isActive(); }

    // Call when the program ends, before the application object goes: starts the keeper where
    // no clipboard manager runs and this program owns the clipboard's text. True when a keeper
    // serves it now.
    bool keepAfterExit();

private:
    explicit ClipboardGuard(QObject* application);
    // True while the clipboard still serves the data of the last expireLater().
    bool holdsOffered() const;
    QTimer expiry_;
    QPointer<QMimeData> offered_;
};

// True when a clipboard manager owns the freedesktop CLIPBOARD_MANAGER selection.
bool clipboardManagerRunning();

}  // namespace quarda::platform
