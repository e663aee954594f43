/*
 * Compiles Inform 6 source to a story file by running the installed compiler. The tools are found
 * first, the compiler along a search path and the library in its folder, and then handed to the
 * compile step. That step writes the source into a temporary folder, runs the compiler there with
 * its output kept in a report, and reads back the story. When there is no story, the report is
 * searched: a size overflow comes back as a result the caller can act on, anything else is thrown.
 */
#include "storyfile/inform_compiler.h"

#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "runtime/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace storyfile {

namespace {

constexpr const char* CompilerName = "inform6";
constexpr const char* LibraryMain = "Parser.h";

// The execute bit alone is not enough, since a folder that may be entered has it too.
bool IsProgram(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

// A folder of its own for one compile, readable by the user alone, removed with
// everything in it.
class PrivateFolder {
public:
    PrivateFolder()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        // mkdtemp writes the name it chose over the six X's, so it needs a string it can change,
        // and the result is read back from there.
        std::string pattern = std::filesystem::absolute(base / "quorrin-story-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw runtime::InOutError("Cannot create a folder for the compiler in " + base.string() + ". "
                                          + runtime::SystemReason(errno),
                                      errno);
        path_ = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        // A destructor must not throw, so a folder that cannot be removed is left behind silently.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs the program with its output going to outputFile and nothing to read; its exit status.
int Run(const std::vector<std::string>& arguments, const std::string& outputFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the child in the order they were added, so standard output is already the
    // report file when standard error is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers borrow the strings in arguments, which outlive the spawn call.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno. It does not search PATH, so
    // the first argument must be the program's path.
    const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw runtime::Error("cannot run " + arguments[0] + ": " + runtime::SystemReason(failed));
    int status = 0;
    // A signal to this process can interrupt the wait; waiting again keeps the child from being
    // left uncollected.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw runtime::Error("cannot wait for " + arguments[0] + ": " + runtime::SystemReason(errno));
    if (!WIFEXITED(status))
        throw runtime::Error(arguments[0] + " was stopped by signal " + std::to_string(WTERMSIG(status)));
    return WEXITSTATUS(status);
}

void WriteFile(const std::string& fileName, std::string_view bytes)
{
    runtime::AtomicFile file(fileName);
    runtime::WriteWhole(file, fileName, bytes);
    file.Commit();
}

// What the compiler's report says of a story too large, or of its first error.
CompiledStory Failure(const std::string& report)
{
    static const std::regex tooLarge(R"(exceeds version-\d limit \((\d+)K\) by (\d+) bytes)");
    static const std::regex firstError(R"(^.*\b(Fatal error|Error):\s*(.*)$)");
    CompiledStory failed;
    std::smatch match;
    if (std::regex_search(report, match, tooLarge)) {
        // A report of "exceeds version-5 limit (256K) by 1234 bytes" gives 256 * 1024 + 1234 =
        // 263378, the size of the whole story.
        failed.StoryBytes = std::stoull(match[1]) * 1024 + std::stoull(match[2]);
        return failed;
    }
    if (report.find("overflowed the maximum readable-memory size") != std::string::npos) {
        failed.TablesOverflow = true;
        return failed;
    }
    // Reached only when neither size case matched, because this part always throws. The first line
    // with an error gives the message, without what stands before "Error:".
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, firstError))
            throw runtime::Error("inform6 could not compile the story: " + match[2].str());
    throw runtime::Error("inform6 could not compile the story and did not say why");
}

} // namespace

InformTools FindInform(std::string_view searchPath, const std::string& libraryFolder)
{
    InformTools tools;
    // The <= lets an empty entry at the end count: "/usr/bin:" is 9 bytes long, so a second round
    // starts at 9 and looks in the current folder.
    for (std::size_t start = 0; start <= searchPath.size();) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        // An empty entry is the current folder, as for the shell.
        const std::filesystem::path folder(end == start ? std::string_view(".") : searchPath.substr(start, end - start));
        if (IsProgram(folder / CompilerName)) {
            tools.Compiler = (folder / CompilerName).string();
            break;
        }
        start = end + 1;
    }
    std::error_code error;
    // Looked up before the compiler is reported missing, so that one message can name both
    // packages to install.
    const bool hasLibrary = std::filesystem::is_regular_file(std::filesystem::path(libraryFolder) / LibraryMain, error);
    if (tools.Compiler.empty())
        throw runtime::Error(std::string("a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install ")
                             + (hasLibrary ? "inform6-compiler" : "inform6-compiler inform6-library"));
    if (!hasLibrary)
        throw runtime::Error("a .z5 or .z8 story needs the Inform 6 library, which is not installed in "
                             + libraryFolder + ": apt-get install inform6-library");
    tools.LibraryFolder = libraryFolder;
    return tools;
}

InformTools FindInform()
{
    const char* path = std::getenv("PATH");
    return FindInform(path ? path : "/usr/bin:/bin");
}

CompiledStory CompileStory(const InformTools& tools, std::string_view source, int version)
{
    // Destroyed on return, after the story or the report has been read into memory, and also when
    // a step throws.
    const PrivateFolder folder;
    const std::string sourceFile = folder.File("story.inf");
    const std::string storyFile = folder.File(version == 8 ? "story.z8" : "story.z5");
    const std::string reportFile = folder.File("report.txt");
    WriteFile(sourceFile, source);
    const int status = Run({tools.Compiler, "-v" + std::to_string(version), "+include_path=" + tools.LibraryFolder,
                            sourceFile, storyFile},
                           reportFile);
    std::error_code error;
    // An exit status of 0 without a story file counts as a failure too, and the report is searched
    // for the reason.
    if (status == 0 && std::filesystem::is_regular_file(storyFile, error))
        return {.Story = runtime::ReadWholeFile(storyFile), .StoryBytes = std::nullopt, .TablesOverflow = false};
    return Failure(runtime::ReadWholeFile(reportFile));
}

} // namespace storyfile
