#include "support/Processes.h"

#include <chrono>
#include <thread>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace quarda::test {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    QProcess process;
    process.start(QString::fromStdString(program), args);
    ProcessResult result;
    if (!process.waitForStarted(-1)) return result;
    process.closeWriteChannel();
    process.waitForFinished(-1);
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = process.readAllStandardError().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
    return result;
}

bool haveProgram(const std::string& program)
{
    return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
}

void placeHelper(const std::filesystem::path& target)
{
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(QUARDA_INTEGRATION_HELPER, target, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

bool waitForContents(const std::filesystem::path& file)
{
    // A launcher may start the program in the background; this is a bound, not a measurement.
    for (int i = 0; i < 300; ++i) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) > 0 && !ec) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string firstLine(const std::string& output) { return output.substr(0, output.find('\n')); }

}  // namespace quarda::test
