// The file-manager menus as installed: each file validates with its format's checker, and each
// menu's command line, expanded the way its file manager expands it, opens the right dialog on
// a file whose path holds blanks, quotes and letters beyond ASCII.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/desktop/DesktopEntry.h"
#include "support/Processes.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDesktop.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
constexpr char kContent[] = "minutes of the meeting\n";

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct ShellRun {
    int status = -1;
    std::string output;
};

// Runs a shell command line, output and errors together.
ShellRun runShell(const std::string& command)
{
    TemporaryFolder scratch;
    const std::string log = scratch.file("out");
    ShellRun run;
    run.status = std::system(("(" + command + ") >" + shellQuoted(log) + " 2>&1").c_str());
    run.output = readFile(log);
    return run;
}

// The value of key in group of a key file, with its escapes undone.
std::string keyFileValue(const std::string& path, const std::string& group, const std::string& key)
{
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            current = line.substr(1, line.find(']') - 1);
            continue;
        }
        if (current != group || line.rfind(key + "=", 0) != 0) continue;
        std::string value;
        const std::string raw = line.substr(key.size() + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const char e = raw[++i];
            value += e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        return value;
    }
    return {};
}

std::string xmlText(std::string text)
{
    for (const auto& [entity, c] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), c);
    }
    return text;
}

std::string replaced(std::string text, const std::string& code, const std::string& by)
{
    const auto at = text.find(code);
    return at == std::string::npos ? text : text.replace(at, code.size(), by);
}

// This build as installed (by the suite's fixture) into a prefix whose path is odd too.
class InstalledMenus : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(prefix_ + "/bin/pelora-quarda")) << "this build is not installed in " << prefix_;
    }

    static std::string share(const std::string& name) { return prefix_ + "/share/" + name; }

    static inline const std::string prefix_ = QUARDA_MENUS_PREFIX;
};

using MenuFilesTest = InstalledMenus;

TEST_F(MenuFilesTest, EveryMenuFileValidates)
{
    if (!haveProgram("desktop-file-validate") || !haveProgram("xmllint"))
        GTEST_SKIP() << "desktop-file-validate or xmllint is not installed";
    for (const char* entry : {"applications/pelora-quarda.desktop"}) {
        const ShellRun check = runShell("desktop-file-validate " + shellQuoted(share(entry)));
        EXPECT_EQ(check.status, 0) << entry << "\n" << check.output;
        EXPECT_EQ(check.output, "") << entry;
    }
    // Dolphin's service menus are desktop files of KDE's own type; the checker knows only the
    // freedesktop types and says so in these words, and must find nothing else.
    const std::regex serviceType(
        R"re(.*(key "(MimeType|Actions)" is present in group "Desktop Entry", but the type is "Service")re"
        R"re(|required key "Name" in group "Desktop Entry" is not present)re"
        R"re(|"all/allfiles" which is an invalid MIME type).*)re");
    for (const char* action : {"encrypt", "decrypt"}) {
        const std::string menu = share("kio/servicemenus/pelora-quarda-" + std::string(action) + ".desktop");
        const ShellRun check = runShell("desktop-file-validate " + shellQuoted(menu));
        std::istringstream lines(check.output);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(std::regex_match(line, serviceType)) << menu << ": " << line;
        EXPECT_FALSE(keyFileValue(menu, "Desktop Action " + std::string(action), "Exec").empty()) << menu;
    }
    // Nemo's actions have no checker of their own: the keys Nemo needs.
    for (const char* action :
         {"nemo/actions/pelora-quarda-encrypt.nemo_action", "nemo/actions/pelora-quarda-decrypt.nemo_action"}) {
        for (const char* key : {"Name", "Exec", "Selection", "Icon-Name"})
            EXPECT_FALSE(keyFileValue(share(action), "Nemo Action", key).empty()) << action << " " << key;
    }
    const ShellRun xml = runShell("xmllint --noout " + shellQuoted(share("pelora-quarda/thunar/uca.xml")));
    EXPECT_EQ(xml.status, 0) << xml.output;
    for (const char* script : {"Encrypt with Pelora.Quarda", "Decrypt with Pelora.Quarda"}) {
        const std::string path = share("pelora-quarda/nautilus-scripts/") + script;
        EXPECT_EQ(runShell("sh -n " + shellQuoted(path)).status, 0) << script;
        EXPECT_EQ(::access(path.c_str(), X_OK), 0) << script << " is not executable";
    }
}

TEST_F(MenuFilesTest, TheInstalledEntryIsTheOneTheProgramWritesForItsPath)
{
    // The prefix holds a blank, a quote and a non-ASCII letter: the Exec argument is quoted.
    const std::string program = prefix_ + "/bin/pelora-quarda";
    EXPECT_EQ(readFile(share("applications/pelora-quarda.desktop")), platform::desktop::desktopEntryText(program));
}

TEST_F(MenuFilesTest, TheSoftwareCentreDescriptionValidates)
{
    if (!haveProgram("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    const std::string metainfo = share("metainfo/example.lumenforge.PeloraQuarda.metainfo.xml");
    // Offline: the screenshots' addresses are checked for form only.
    const ShellRun check = runShell("appstreamcli validate --no-net --no-color " + shellQuoted(metainfo));
    EXPECT_EQ(check.status, 0) << check.output;
    // Infos only: the example domain of the component's name is one no validator knows.
    EXPECT_EQ(check.output.find("\nW:"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("\nE:"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.rfind("W:", 0), std::string::npos) << check.output;
    EXPECT_EQ(check.output.rfind("E:", 0), std::string::npos) << check.output;
}

// "Open With" lists the program for its own type alone: an entry for every file would make it
// the default application of types that have none.
TEST_F(MenuFilesTest, OurApplicationEntriesClaimOurTypeAlone)
{
    int entries = 0;
    for (const auto& item : fs::directory_iterator(share("applications"))) {
        if (item.path().filename().string().find("quarda") == std::string::npos) continue;
        ++entries;
        EXPECT_EQ(keyFileValue(item.path().string(), "Desktop Entry", "MimeType"), "application/x-quarda-encrypted;")
            << item.path();
    }
    EXPECT_EQ(entries, 1);
}

// How one file manager starts the program for a file: the encrypting and the decrypting menu.
struct FileManager {
    const char* name;
    std::string (*encrypt)(const std::string& share, const std::string& file, const fs::path& scratch);
    std::string (*decrypt)(const std::string& share, const std::string& file, const fs::path& scratch);
};

// Test names and messages show the file manager's name, not the bytes of the record.
void PrintTo(const FileManager& manager, std::ostream* out) { *out << manager.name; }

// GLib's own launcher expands a desktop entry's Exec as "Open With" does.
std::string openWith(const std::string& entry, const std::string& file)
{
    return "gio launch " + shellQuoted(entry) + " " + shellQuoted(file);
}

// An action whose Exec follows the desktop entry rules: GLib expands it the same way, from an
// application entry holding the group's Exec line as it stands.
std::string execOfGroup(const std::string& file, const std::string& group, const std::string& name,
                        const std::string& argument, const fs::path& scratch)
{
    std::ifstream in(file);
    std::string line, current, exec;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') current = line;
        if (current == "[" + group + "]" && line.rfind("Exec=", 0) == 0) exec = line;
    }
    const std::string entry = (scratch / (name + ".desktop")).string();
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=" + name + "\n" + exec + "\n");
    return openWith(entry, argument);
}

// A Dolphin service menu's action.
std::string serviceAction(const std::string& menu, const char* action, const std::string& file, const fs::path& scratch)
{
    return execOfGroup(menu, std::string("Desktop Action ") + action, action, file, scratch);
}

// Nemo and Thunar put the path in place of their code quoted as a shell word and parse the
// command line as a shell does.
std::string nemoAction(const std::string& action, const std::string& file)
{
    return replaced(keyFileValue(action, "Nemo Action", "Exec"), "%F", shellQuoted(file));
}

// A freedesktop file-manager action (PCManFM-Qt, Caja): its profile's Exec follows the desktop
// entry rules, %f the file.
std::string fileManagerAction(const std::string& action, const std::string& file, const fs::path& scratch)
{
    return execOfGroup(action, "X-Action-Profile one-file", fs::path(action).stem().string(), file, scratch);
}

// The nautilus-python extension, asked for its menu of the file as GNOME Files asks it.
std::string nautilusExtension(const std::string& extension, const std::string& file, const char* label)
{
    return "python3 " + shellQuoted(std::string(QUARDA_TEST_SOURCE_DIR) + "/nautilus-extension-driver.py") + " " +
           shellQuoted(extension) + " " + shellQuoted(file) + " " + shellQuoted(label);
}

std::string thunarAction(const std::string& uca, int index, const std::string& file)
{
    const std::string xml = readFile(uca);
    std::size_t at = 0;
    for (int i = 0; i <= index; ++i) at = xml.find("<command>", at) + 9;
    const std::string command = xmlText(xml.substr(at, xml.find("</command>", at) - at));
    return replaced(command, "%f", shellQuoted(file));
}

// Nautilus runs a script in the file's folder with the file's name as its argument.
std::string nautilusScript(const std::string& script, const std::string& file)
{
    const fs::path path(file);
    return "cd " + shellQuoted(path.parent_path().string()) + " && " + shellQuoted(script) + " " +
           shellQuoted(path.filename().string());
}

const FileManager kFileManagers[] = {
    {"FileManagerActions",
     [](const std::string& s, const std::string& f, const fs::path& t) {
         return fileManagerAction(s + "file-manager/actions/pelora-quarda-encrypt.desktop", f, t);
     },
     [](const std::string& s, const std::string& f, const fs::path& t) {
         return fileManagerAction(s + "file-manager/actions/pelora-quarda-decrypt.desktop", f, t);
     }},
    {"Dolphin",
     [](const std::string& s, const std::string& f, const fs::path& t) {
         return serviceAction(s + "kio/servicemenus/pelora-quarda-encrypt.desktop", "encrypt", f, t);
     },
     [](const std::string& s, const std::string& f, const fs::path& t) {
         return serviceAction(s + "kio/servicemenus/pelora-quarda-decrypt.desktop", "decrypt", f, t);
     }},
    {"Nemo",
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nemoAction(s + "nemo/actions/pelora-quarda-encrypt.nemo_action", f);
     },
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nemoAction(s + "nemo/actions/pelora-quarda-decrypt.nemo_action", f);
     }},
    {"Thunar",
     [](const std::string& s, const std::string& f, const fs::path&) {
         return thunarAction(s + "pelora-quarda/thunar/uca.xml", 0, f);
     },
     [](const std::string& s, const std::string& f, const fs::path&) {
         return thunarAction(s + "pelora-quarda/thunar/uca.xml", 1, f);
     }},
    {"NautilusExtension",
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nautilusExtension(s + "nautilus-python/extensions/pelora-quarda.py", f, "Encrypt with Pelora.Quarda");
     },
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nautilusExtension(s + "nautilus-python/extensions/pelora-quarda.py", f, "Decrypt with Pelora.Quarda");
     }},
    {"Nautilus",
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nautilusScript(s + "pelora-quarda/nautilus-scripts/Encrypt with Pelora.Quarda", f);
     },
     [](const std::string& s, const std::string& f, const fs::path&) {
         return nautilusScript(s + "pelora-quarda/nautilus-scripts/Decrypt with Pelora.Quarda", f);
     }},
};

class FileManagerMenuTest : public InstalledMenus, public ::testing::WithParamInterface<FileManager> {};

TEST_P(FileManagerMenuTest, EncryptsAndDecryptsAnOddlyNamedFile)
{
    for (const char* tool : {"xdotool", "gio"}) {
        if (!haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const VirtualDesktop desktop;
    if (!desktop.ready()) GTEST_SKIP() << desktop.why();
    const ScopedEnvironment engines("QUARDA_SYSTEM_DIR", prefix_ + "/lib/pelora-quarda");
    const ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    // The notices of a first start are acknowledged, so the single-file dialog comes first.
    WriteSetting(quarda::settings::kWarned25, true);
    WriteSetting(quarda::settings::kWarned128, true);

    const fs::path folder = home() / "Ünterlagen 2026";
    fs::create_directories(folder);
    const std::string file = (folder / "Bericht d'Ärger \"final\".txt").string();
    writeFile(file, kContent);
    const FileManager& manager = GetParam();
    const std::string prefixShare = prefix_ + "/share/";

    const std::string driver = std::string(QUARDA_TEST_SOURCE_DIR) + "/menu-driver.sh";
    const ScopedEnvironment steps("STEPS", "2");
    // Password, Tab, the same again, Alt+O presses "&OK" ("128 bit" is the default choice).
    const ScopedEnvironment launch1("LAUNCH_1", manager.encrypt(prefixShare, file, home()));
    const ScopedEnvironment title1("TITLE_1", "Encrypt File");
    const ScopedEnvironment keys1("KEYS_1", "type:s3cret Tab type:s3cret alt+o");
    // Tab and space tick "Delete Encrypted version", so the plain file alone is left.
    const ScopedEnvironment launch2("LAUNCH_2", manager.decrypt(prefixShare, file + ".Quarda128", home()));
    const ScopedEnvironment title2("TITLE_2", "Decrypt File");
    const ScopedEnvironment keys2("KEYS_2", "type:s3cret Tab space alt+o");
    const ShellRun run = runShell("env -u QT_QPA_PLATFORM bash " + shellQuoted(driver));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("step 2: done"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(file + ".Quarda128")) << run.output;
    ASSERT_TRUE(fs::exists(file)) << run.output;
    EXPECT_EQ(readFile(file), kContent);
}

INSTANTIATE_TEST_SUITE_P(Menus, FileManagerMenuTest, ::testing::ValuesIn(kFileManagers),
                         quarda::test::DescribedBy<&FileManager::name>());

}  // namespace
}  // namespace quarda::test
