#pragma once
// The program's operations in one place: settings, engine binding, file operations, clipboard
// operations and desktop integration.
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Integration.h"
#include "core/Settings.h"
