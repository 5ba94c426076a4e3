#pragma once
// The program after the application object: the progress window, the main window, the loop.
class QApplication;
#include <QStringList>

namespace quarda {

// Sets the application's title, icon and help file.
void initialiseApplication(QApplication& app);
// Creates the progress window and then the main window (whose creation step may end the
// program), shows the main window and runs the loop until it is closed. Returns the exit code.
int runQuarda(QApplication& app, const QStringList& arguments);

}  // namespace quarda
