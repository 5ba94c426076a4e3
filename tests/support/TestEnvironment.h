#pragma once
// A temporary home for one test: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into a fresh
// folder that is removed afterwards, so the registry store and desktop files start empty.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace quarda::test {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Sets the environment for the lifetime of the object and restores it after.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

// A fixture with a temporary home; the engines of this build are the installed ones.
class TemporaryHomeTest : public ::testing::Test {
protected:
    TemporaryHomeTest();
    std::string file(const std::string& name) const { return home_.file(name); }
    const std::filesystem::path& home() const { return home_.path(); }

private:
    TemporaryFolder home_;
    ScopedEnvironment homeVar_;
    ScopedEnvironment configVar_;
    ScopedEnvironment dataVar_;
    ScopedEnvironment stateVar_;
    ScopedEnvironment systemDirVar_;
};

// Folder of this build's engine components, and of its programs.
std::string engineDirectory();
std::string programDirectory();

// Writes and reads whole files.
void writeFile(const std::string& path, const std::string& contents);
std::string readFile(const std::string& path);

}  // namespace quarda::test
