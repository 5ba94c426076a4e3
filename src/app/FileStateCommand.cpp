#include "app/FileStateCommand.h"
#include "platform/UiText.h"

#include <string>

#include "app/ProgressWindow.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"
#include "platform/Dialogs.h"

void quarda::showFileState(const QString& path)
{
    std::string answer;
    const bool asked = quarda::runReportingErrors([&] {
        quarda::runWithProgress(Ui::tr("Checking Encryption state"), [&](const quarda::OperationContext& context) {
            answer = quarda::checkFileState(context, path.toStdString());
        });
    });
    if (!asked) return;  // the error report was the answer
    quarda::platform::showMessage(quarda::platform::MessageKind::Information, quarda::platform::Buttons::Ok, answer);
}
