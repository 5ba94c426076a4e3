#include "app/FileStateCommand.h"

void checkFileState(const QString& path) {}
