#pragma once
// A fixed text of Messages.h as the person reads it: translated where the program's translation
// for the user's language has it (the windows load one; the command line shows English). The
// whole texts are translated where they are shown; texts made of parts around a file's name
// are made of their translated parts here.
#include <string>

#include <QCoreApplication>

namespace quarda::messages {

inline std::string shown(const char* text) { return QCoreApplication::translate("Ui", text).toStdString(); }

}  // namespace quarda::messages
