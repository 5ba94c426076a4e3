#include "platform/clipboard/ClipboardGuard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include "platform/FileDescriptor.h"

extern char** environ;

namespace quarda::platform {

namespace {

constexpr std::chrono::milliseconds kPlainTextLifetime{30000};
// A keeper is ready in a quarter of a second; a busy machine can take many times that, and a
// program that stops waiting leaves the clipboard empty.
constexpr int kKeeperReadyMs = 30000;
constexpr int kHandoverMs = 3000;
constexpr char kKeeperName[] = "quarda-clipboard-keeper";
constexpr char kGuardName[] = "ClipboardGuard";

// Beside the program in a build, in the private programs folder when installed.
QString keeperProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + "/" + kKeeperName, here + "/../libexec/" + kKeeperName}) {
        if (QFileInfo(candidate).isExecutable()) return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

// The keeper's word on its standard output: "r" once it owns the clipboard; an end of file is a
// keeper that gave up.
bool keeperReady(int fd)
{
    const QDeadlineTimer deadline(kKeeperReadyMs);
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled != 1) return false;
        char answer = 0;
        const ssize_t got = read(fd, &answer, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 1 && answer == 'r';
    }
}

// Starts the keeper in a session of its own, so it outlives this program, hands it the text on
// its standard input and waits until it says it owns the clipboard.
bool startKeeper(const QString& program, const QByteArray& text, bool secret, bool wayland, qint64 lifetimeMs)
{
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    FileDescriptor inRead(in[0]), inWrite(in[1]);
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    FileDescriptor outRead(out[0]), outWrite(out[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<std::string> arguments{program.toStdString()};
    if (secret) arguments.emplace_back("--secret");
    if (wayland) arguments.emplace_back("--no-x11");
    arguments.push_back(std::to_string(lifetimeMs));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return false;
    inRead.close();
    outWrite.close();

    // A keeper that dies early must not end this program through a broken pipe.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const bool written = writeAll(inWrite.get(), {text.constData(), static_cast<std::size_t>(text.size())});
    sigaction(SIGPIPE, &previous, nullptr);
    inWrite.close();
    if (!written) return false;

    if (keeperReady(outRead.get())) return true;
    // One that answered later would take the clipboard from whoever has it then.
    kill(pid, SIGKILL);
    return false;
}

}  // namespace

ClipboardGuard::ClipboardGuard(QObject* application) : QObject(application)
{
    expiry_.setSingleShot(true);
    // Any change of the clipboard stops the timer, so the text is still the one put there.
    connect(&expiry_, &QTimer::timeout, this, [this] {
        if (holdsOffered()) QGuiApplication::clipboard()->clear();
    });
}

bool ClipboardGuard::holdsOffered() const
{
    // The data object is the clipboard's own while it serves it, and deleted once replaced.
    return offered_ != nullptr && QGuiApplication::clipboard()->mimeData() == offered_.data();
}

ClipboardGuard& ClipboardGuard::instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    // Found by its name: the class has no meta-object of its own for a typed search.
    if (QObject* found = application->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly))
        return *static_cast<ClipboardGuard*>(found);
    auto* guard = new ClipboardGuard(application);
    guard->setObjectName(kGuardName);
    // Another owner, or other text of ours, ends the wait. A Wayland compositor answers our own
    // selection with a change too: that one still serves the data we offered.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, guard, [guard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !guard->holdsOffered()) guard->expiry_.stop();
    });
    return *guard;
}

std::chrono::milliseconds ClipboardGuard::plainTextLifetime()
{
#ifdef QUARDA_TEST_HOOKS
    // An end-to-end test cannot wait half a minute.
    if (const char* ms = std::getenv("QUARDA_TEST_CLIPBOARD_LIFETIME_MS"))
        return std::chrono::milliseconds(std::atoi(ms));
#endif
    return kPlainTextLifetime;
}

void ClipboardGuard::expireLater(QMimeData* offered)
{
    offered_ = offered;
    expiry_.start(plainTextLifetime());
}

bool ClipboardGuard::keepAfterExit()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!clipboard->ownsClipboard() || data == nullptr || !data->hasText()) return false;
    // Plain text is not handed to a manager, which would keep it in its history for good; the
    // keeper takes it off when its time is up. Other text it serves for as long as it may.
    const bool secret = expiry_.isActive() && holdsOffered();
    if (!secret && clipboardManagerRunning()) return false;
    const qint64 lifetime = secret ? std::max<qint64>(expiry_.remainingTime(), 1) : 0;
    const QString program = keeperProgram();
    if (program.isEmpty()) return false;
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    if (!startKeeper(program, data->text().toUtf8(), secret, wayland, lifetime)) return false;
    expiry_.stop();
    // The keeper owns the clipboard once the display server has told us we no longer do; on
    // Wayland that takes a round trip, and leaving before it would let the clipboard go empty.
    QDeadlineTimer handover(kHandoverMs);
    while (clipboard->ownsClipboard() && !handover.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return true;
}

bool clipboardManagerRunning()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    static constexpr char kSelection[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kSelection - 1, kSelection), nullptr);
    if (atom == nullptr) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool running = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}

}  // namespace quarda::platform
