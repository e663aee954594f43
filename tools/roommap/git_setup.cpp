// roommap git-setup: git told how to diff and merge room maps.
#include "tools/roommap/version_control.h"

#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "runtime/user_folders.h"
#include "runtime/write_all.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

namespace roommap {

namespace {

// The patterns of room maps: the editor's own name for them and the game's file.
constexpr std::array<const char*, 2> AttributeLines{"*.sobe diff=roommap merge=roommap",
                                                    "Sobe diff=roommap merge=roommap"};
// A .gitattributes larger than this is no file of ours to rewrite.
constexpr std::size_t AttributesLimit = std::size_t{1} << 24;

std::string Bytes(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// Runs git with arguments, never through a shell, and gives its standard output.
std::string RunGit(const QStringList& arguments)
{
    QProcess git;
    git.start(QStringLiteral("git"), arguments);
    if (!git.waitForStarted(-1))
        throw runtime::Error("cannot run git: " + Bytes(git.errorString()));
    git.waitForFinished(-1);
    if (git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0) {
        const std::string said = git.readAllStandardError().trimmed().split('\n').value(0).toStdString();
        throw runtime::Error("git " + Bytes(arguments.join(' ')) + " failed" + (said.empty() ? "" : ": " + runtime::Excerpt(said, 200)));
    }
    return git.readAllStandardOutput().toStdString();
}

// A word the shell git runs its drivers through takes as it is.
std::string ShellQuoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char byte : word)
        quoted += byte == '\'' ? std::string("'\\''") : std::string(1, byte);
    return quoted + "'";
}

// This roommap as git is to run it: by its name when the search path finds this
// very program, else by its full path.
std::string RoommapCommand()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "roommap";
    const QString found = QStandardPaths::findExecutable(QStringLiteral("roommap"));
    if (!found.isEmpty() && std::filesystem::equivalent(Bytes(found), self, error))
        return "roommap";
    return ShellQuoted(self.string());
}

// Adds the lines that .gitattributes lacks, telling each on out.
void AddAttributes(const std::string& fileName, std::ostream& out)
{
    std::string text = runtime::ReadSmallFile(fileName, AttributesLimit).value_or(std::string());
    std::istringstream lines(text);
    std::vector<std::string> present;
    for (std::string line; std::getline(lines, line);)
        present.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    bool added = false;
    for (const char* line : AttributeLines) {
        if (std::find(present.begin(), present.end(), line) != present.end()) {
            out << ".gitattributes has: " << line << '\n';
            continue;
        }
        if (!text.empty() && !text.ends_with('\n'))
            text += '\n';
        text += std::string(line) + '\n';
        out << ".gitattributes gets: " << line << '\n';
        added = true;
    }
    if (!added)
        return;
    runtime::AtomicFile file(fileName);
    runtime::WriteWhole(file, fileName, text);
    file.Commit();
}

} // namespace

int GitSetup(std::ostream& out)
{
    std::string top = RunGit({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
    while (!top.empty() && (top.back() == '\n' || top.back() == '\r'))
        top.pop_back();
    AddAttributes((std::filesystem::path(top) / ".gitattributes").string(), out);

    const std::string roommap = RoommapCommand();
    const std::array<std::pair<const char*, std::string>, 3> settings{{
        {"diff.roommap.textconv", roommap + " textconv"},
        {"merge.roommap.name", "room maps, both sides' edits merged by roommap"},
        {"merge.roommap.driver", roommap + " merge %O %A %B"},
    }};
    for (const auto& [key, value] : settings) {
        RunGit({QStringLiteral("config"), QStringLiteral("--local"), QString::fromLatin1(key), QString::fromLocal8Bit(value.c_str())});
        out << "git config " << key << " " << ShellQuoted(value) << '\n';
    }
    return 0;
}

} // namespace roommap
