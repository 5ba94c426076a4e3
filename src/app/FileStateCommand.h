#pragma once
// The file-state check of a chosen file: progress window, the engine of the current mode, the
// answer shown in a message.
#include <QString>

namespace quarda {

void showFileState(const QString& path);

}  // namespace quarda
