#pragma once
// Our own help viewer, in place of the platform's help program: a window that shows the help
// document (HTML) with its links.
#include <string>

class QWidget;

namespace quarda::platform {

// Where the help document is. The program's own folder + "quarda.hlp" comes first, as the help
// file always lived beside the program; an installed program keeps its data apart from its
// binaries, so <prefix>/share/pelora-quarda/quarda.hlp, found from the program's location, is
// taken next. When neither exists the answer is the first, so a message names it.
std::string helpFilePath();

// Shows the document's contents page in the help window of owner (one per owner, reused and
// raised when already open; the window does not block). A missing or unreadable document gets
// an error message through the dialogs service instead.
void showHelpContents(QWidget* owner, const std::string& helpFile);

// The message for a document that cannot be shown.
std::string helpMissingText(const std::string& helpFile);

}  // namespace quarda::platform
