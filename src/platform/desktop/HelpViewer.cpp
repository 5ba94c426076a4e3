#include "platform/desktop/HelpViewer.h"

#include <filesystem>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quarda::platform {
namespace {

constexpr char kHelpFileName[] = "quarda.hlp";
constexpr char kViewerName[] = "HelpViewer";
constexpr char kBrowserName[] = "HelpContents";

QWidget* findViewer(QWidget* owner)
{
    if (owner) return owner->findChild<QWidget*>(QString::fromLatin1(kViewerName), Qt::FindDirectChildrenOnly);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kViewerName) && !widget->parentWidget()) return widget;
    return nullptr;
}

QWidget* makeViewer(QWidget* owner)
{
    auto* viewer = new QWidget(owner, Qt::Window);
    viewer->setObjectName(QString::fromLatin1(kViewerName));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("Pelora.Quarda Help"));
    viewer->resize(640, 560);
    auto* browser = new QTextBrowser(viewer);
    browser->setObjectName(QString::fromLatin1(kBrowserName));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Closed from the keyboard as any reading window is.
    QList<QKeySequence> closing{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close))
        if (!closing.contains(keys)) closing << keys;
    for (const QKeySequence& keys : closing) {
        auto* shortcut = new QShortcut(keys, viewer);
        QObject::connect(shortcut, &QShortcut::activated, viewer, &QWidget::close);
    }
    // Over the window that asked for it, or in the middle of the screen.
    const QRect around = owner != nullptr && owner->isVisible()
                             ? owner->frameGeometry()
                             : (viewer->screen() ? viewer->screen()->availableGeometry() : QRect());
    if (around.isValid()) viewer->move(around.center() - viewer->rect().center());
    return viewer;
}

}  // namespace

std::string helpFilePath()
{
    const std::filesystem::path programFolder = std::filesystem::path(programPath()).parent_path();
    const std::filesystem::path beside = programFolder / kHelpFileName;
    const std::filesystem::path shared =
        (programFolder / QUARDA_SHARE_FROM_PROGRAMS / kHelpFileName).lexically_normal();
    if (!fileExists(beside.string()) && fileExists(shared.string())) return shared.string();
    return beside.string();
}

std::string helpMissingText(const std::string& helpFile)
{
    return "The help document \"" + helpFile +
           "\" could not be opened.\r\n\r\nPlease reinstall Pelora.Quarda to restore it.";
}

void showHelpContents(QWidget* owner, const std::string& helpFile)
{
    QFile file(QString::fromStdString(helpFile));
    if (!fileExists(helpFile) || !file.open(QIODevice::ReadOnly)) {
        showMessage(MessageKind::Error, Buttons::Ok, helpMissingText(helpFile), kApplicationTitle);
        return;
    }
    const QString document = QString::fromUtf8(file.readAll());

    QWidget* viewer = findViewer(owner);
    if (!viewer) viewer = makeViewer(owner);
    auto* browser = viewer->findChild<QTextBrowser*>(QString::fromLatin1(kBrowserName));
    // Relative links and pictures of the document resolve beside it.
    browser->setSearchPaths({QFileInfo(file).absolutePath()});
    browser->setHtml(document);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace quarda::platform
