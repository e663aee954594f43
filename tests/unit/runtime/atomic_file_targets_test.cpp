// What a save does to each kind of target, with unnamed temporaries and with
// the named ones used where there is no /proc. Cases that need another user
// run the save in a child that drops to nobody when the test runs as root.
#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

constexpr uid_t Nobody = 65534;
constexpr uid_t OtherOwner = 4242;
constexpr gid_t OtherGroup = 4343;
// The two contents differ in length as well as in bytes, so neither a partial overwrite nor an
// append can pass for the new content.
const std::string OldBytes = "old";
const std::string NewBytes = "new content";

// Who saves: the test itself, a user without privileges, or one who may give
// files away (CAP_CHOWN).
enum class Saver { Me, Unprivileged, MayChown };

struct Outcome {
    bool Saved = false;
    std::string Error;
};

// Without Commit the save would not be complete, so success is reported only after it returns.
// Only InOutError becomes an Outcome; any other exception leaves this function.
Outcome SaveHere(const std::string& name, const runtime::SaveCalls& calls)
{
    try {
        runtime::AtomicFile file(name, calls);
        file.BlockWrite(NewBytes.data(), NewBytes.size());
        file.Commit();
        return {true, ""};
    } catch (const runtime::InOutError& error) {
        return {false, error.what()};
    }
}

// The save in a child that has dropped to nobody, its error sent back through a pipe.
Outcome SaveAsNobody(const std::string& name, const runtime::SaveCalls& calls)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // Groups go first, since after setuid the process has no right to change them. Exit code 3
        // keeps a failed drop apart from a failed save, which exits with 1.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(3);
        // The child leaves through _exit, so the destructors of the objects it shares with the
        // test, such as the scene's folder, do not run a second time.
        const Outcome outcome = SaveHere(name, calls);
        [[maybe_unused]] ssize_t sent = ::write(pipe[1], outcome.Error.data(), outcome.Error.size());
        ::_exit(outcome.Saved ? 0 : 1);
    }
    ::close(pipe[1]);
    Outcome outcome;
    char bytes[512];
    // Reads until end of file, which comes only because the parent has closed its own writing end
    // first. Reading before waitpid also means that a long error text cannot fill the pipe and
    // leave both processes waiting.
    for (ssize_t got; (got = ::read(pipe[0], bytes, sizeof bytes)) > 0;)
        outcome.Error.append(bytes, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as not saved, even though it sent no error text.
    outcome.Saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        outcome.Error = "the child could not drop to nobody";
    return outcome;
}

bool Root()
{
    return ::geteuid() == 0;
}

// With followLinks false the status is that of the link itself, which is how the cases check that
// a link is still a link.
struct stat StatusOf(const std::string& name, bool followLinks = true)
{
    struct stat status {};
    (followLinks ? ::stat : ::lstat)(name.c_str(), &status);
    return status;
}

// One target: a scene made in a fresh folder, the name saved, and what must hold.
struct Scene {
    TempFolder Folder;
    std::string Name;          // what the save is given
    struct stat Before {};     // of the file written, when there was one
    // The reading end of a FIFO target, held open from Make until the scene ends; -1 when there is
    // none.
    int FifoReader = -1;
    std::string Acl;           // the ACL as text, when one was set
    // Set by Make when the machine or user cannot build the scene; the test is then skipped before
    // any save.
    std::string SkipReason;

    ~Scene()
    {
        if (FifoReader >= 0)
            ::close(FifoReader);
    }
    std::string File(const std::string& name) const { return Folder.File(name); }
    // The mode is set after the file is made, because the umask could have reduced it. Before is
    // taken last; a case that later changes the owner, mode, ACL or links has to take it again.
    void Regular(const std::string& name, mode_t mode = 0644)
    {
        WriteFile(File(name), OldBytes);
        ::chmod(File(name).c_str(), mode);
        Before = StatusOf(File(name));
    }
};

// One row of the table. Make builds the scene and may leave Name empty, which stands for "target".
// Holds checks the folder after the save, whether that was meant to succeed or to fail.
struct Target {
    const char* Label;
    Saver Who;
    std::function<void(Scene&)> Make;
    std::string Error; // the end of the error's text; empty when the save succeeds
    std::function<void(const Scene&)> Holds;
};

void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.Label;
}

// Despite the name, this does not tell a replaced file from one written in place: it checks
// content, type, mode and owners, but not the inode. Cases that care compare st_ino as well.
void ExpectReplacedKeeping(const Scene& scene, const std::string& name)
{
    const struct stat after = StatusOf(scene.File(name));
    EXPECT_EQ(ReadFile(scene.File(name)), NewBytes);
    EXPECT_EQ(after.st_mode, scene.Before.st_mode);
    EXPECT_EQ(after.st_uid, scene.Before.st_uid);
    EXPECT_EQ(after.st_gid, scene.Before.st_gid);
}

void ExpectWrittenInPlace(const Scene& scene, const std::string& name)
{
    ExpectReplacedKeeping(scene, name);
    // An unchanged inode number shows that the old file itself was written, rather than another
    // renamed over it.
    EXPECT_EQ(StatusOf(scene.File(name)).st_ino, scene.Before.st_ino) << "not the same file";
}

// Compares the complete list of names, so a leftover temporary fails the test as surely as a
// missing file. Both lists are sorted because a folder has no fixed order; names is taken by value
// for that.
void ExpectEntries(const Scene& scene, std::vector<std::string> names)
{
    std::vector<std::string> entries = scene.Folder.Entries();
    std::sort(entries.begin(), entries.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries, names) << "a temporary was left, or a name was lost";
}

// A file without extra entries still yields the entries for owner, group and others, made from its
// mode. An empty text means that the ACL could not be read.
std::string AclText(const std::string& name)
{
    acl_t acl = ::acl_get_file(name.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "";
    char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text ? text : "";
    ::acl_free(text);
    ::acl_free(acl);
    return result;
}

// A missing attribute, or one longer than 64 bytes, gives an empty text, which differs from the
// value "kept" the test expects.
std::string Attribute(const std::string& name, const char* key)
{
    char value[64];
    const ssize_t size = ::getxattr(name.c_str(), key, value, sizeof value);
    return size < 0 ? "" : std::string(value, static_cast<std::size_t>(size));
}

// A folder of the given mode (root's, as the system's temporary folder is) where
// the user linkOwner has planted "x", a link to "victim", a file of the saver's.
void PlantLink(Scene& s, mode_t folderMode, uid_t linkOwner)
{
    if (!Root()) {
        s.SkipReason = "giving a link to another user needs root";
        return;
    }
    s.Regular("victim", 0644);
    ::chown(s.File("victim").c_str(), Nobody, Nobody);
    // Taken again because the victim has just changed hands; the status from Regular would still
    // name root as the owner.
    s.Before = StatusOf(s.File("victim"));
    ::symlink("victim", s.File("x").c_str());
    ::lchown(s.File("x").c_str(), linkOwner, linkOwner);
    ::chmod(s.Folder.Path().c_str(), folderMode);
    // The save is given the link, not the victim, so whether the link is followed decides the
    // outcome. The folder mode set here replaces the one the test gave beforehand.
    s.Name = s.File("x");
}

// A folder of the given mode (root's, as the system's temporary folder is, and
// of nobody's group) where the user owner has planted "target" for the saver:
// a file anyone may write, or a FIFO with a reader waiting, as the planter
// would keep one open.
void Plant(Scene& s, mode_t folderMode, uid_t owner, bool fifo = false)
{
    if (!Root()) {
        s.SkipReason = "planting another user's file needs root";
        return;
    }
    if (fifo) {
        ::mkfifo(s.File("target").c_str(), 0666);
        // Opened without blocking, since no writer exists yet. The waiting reader means a writer's
        // open would not fail with ENXIO, so a refusal must come from the ownership rule.
        s.FifoReader = ::open(s.File("target").c_str(), O_RDONLY | O_NONBLOCK);
    } else {
        s.Regular("target", 0666);
    }
    ::chmod(s.File("target").c_str(), 0666);
    ::chown(s.File("target").c_str(), owner, owner);
    // The mode was set to 0666 after creation, free of the umask, so permission bits alone would
    // let nobody write. Name stays empty and the test falls back to "target".
    s.Before = StatusOf(s.File("target"));
    ::chown(s.Folder.Path().c_str(), 0, Nobody);
    ::chmod(s.Folder.Path().c_str(), folderMode);
}

// Reading takes the bytes out of the FIFO, so a second call on the same scene would find them
// gone. End of file and a failed read both give an empty text.
std::string FifoHolds(const Scene& s)
{
    char bytes[64];
    const ssize_t got = ::read(s.FifoReader, bytes, sizeof bytes);
    return std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
}

// 127 two-byte letters and one more byte: 255 bytes, the longest name there is.
const std::string LongName = [] {
    // 127 * 2 + 1 = 255. A temporary named by adding even one byte to this name could not be
    // created.
    std::string name;
    for (int i = 0; i < 127; ++i)
        name += "\xC5\xBE";
    return name + "x";
}();

// Each row runs once with each kind of temporary. Rows whose owners matter need root to set up and
// are skipped otherwise.
const std::vector<Target> Targets = {
    {"Regular", Saver::Me, [](Scene& s) { s.Regular("target", 0640); }, "",
     [](const Scene& s) {
         ExpectReplacedKeeping(s, "target");
         // The old file still exists while the new one is made, so the new one cannot receive the
         // same inode number by reuse.
         EXPECT_NE(StatusOf(s.File("target")).st_ino, s.Before.st_ino) << "not replaced as a whole";
         ExpectEntries(s, {"target"});
     }},
    {"ReadOnly", Saver::Unprivileged,
     [](Scene& s) {
         // The folder is writable, so a rename over the file would succeed. The expected EACCES
         // shows that the save respects the file's own mode instead of going round it.
         s.Regular("target", 0444);
         if (Root())
             ::chown(s.File("target").c_str(), Nobody, Nobody);
     },
     runtime::SystemReason(EACCES),
     [](const Scene& s) {
         EXPECT_EQ(ReadFile(s.File("target")), OldBytes);
         ExpectEntries(s, {"target"});
     }},
    {"OtherOwnerWithGroupWrite", Saver::Unprivileged,
     [](Scene& s) {
         if (!Root()) {
             s.SkipReason = "giving the file another owner needs root";
             return;
         }
         // Nobody may write here through the group, but cannot give a new file to OtherOwner.
         // Replacing the file would change its owner, so it has to be written in place.
         s.Regular("target", 0664);
         ::chown(s.File("target").c_str(), OtherOwner, Nobody);
         s.Before = StatusOf(s.File("target"));
     },
     "", [](const Scene& s) {
         ExpectWrittenInPlace(s, "target");
         ExpectEntries(s, {"target"});
     }},
    {"WritableFileInUnwritableFolder", Saver::Unprivileged,
     [](Scene& s) {
         // Here the folder is what forbids: no temporary can be created in it, while the file
         // itself can be written. As root the folder is root's with 0755; otherwise the user's own
         // folder loses its write bit.
         s.Regular("target", 0666);
         if (Root())
             ::chown(s.File("target").c_str(), Nobody, Nobody);
         ::chmod(s.Folder.Path().c_str(), Root() ? 0755 : 0555);
         s.Before = StatusOf(s.File("target"));
     },
     "", [](const Scene& s) {
         ::chmod(s.Folder.Path().c_str(), 0755);
         // The folder was made writable again just before, so that its entries can be removed
         // afterwards even when the test does not run as root.
         ExpectWrittenInPlace(s, "target");
         ExpectEntries(s, {"target"});
     }},
    {"OtherOwnerKeptByChown", Saver::MayChown,
     [](Scene& s) {
         // The mode is set again after the chown, which clears the setuid bit of 04750. The later
         // comparison of st_mode therefore also shows that the save kept that bit despite handing
         // the file over.
         s.Regular("target", 04750);
         ::chown(s.File("target").c_str(), OtherOwner, OtherGroup);
         ::chmod(s.File("target").c_str(), 04750);
         s.Before = StatusOf(s.File("target"));
     },
     "", [](const Scene& s) {
         ExpectReplacedKeeping(s, "target");
         EXPECT_NE(StatusOf(s.File("target")).st_ino, s.Before.st_ino) << "not replaced as a whole";
     }},
    {"TwoHardLinks", Saver::Me,
     [](Scene& s) {
         s.Regular("target");
         ::link(s.File("target").c_str(), s.File("other").c_str());
         // Renaming a new file over "target" would leave "other" with the old content, which is
         // why the same inode must be written and both names must show the new bytes.
         s.Before = StatusOf(s.File("target"));
     },
     "", [](const Scene& s) {
         ExpectWrittenInPlace(s, "target");
         EXPECT_EQ(ReadFile(s.File("other")), NewBytes);
         ExpectEntries(s, {"target", "other"});
     }},
    {"AclAndAttribute", Saver::Me,
     [](Scene& s) {
         s.Regular("target", 0640);
         acl_t acl = ::acl_from_text("u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
         const bool set = acl && ::acl_set_file(s.File("target").c_str(), ACL_TYPE_ACCESS, acl) == 0;
         ::acl_free(acl);
         if (!set || ::setxattr(s.File("target").c_str(), "user.quorrin", "kept", 4, 0) != 0) {
             s.SkipReason = "the file system holds no ACLs or user attributes";
             return;
         }
         s.Acl = AclText(s.File("target"));
         // Taken after the ACL is set, because with an ACL the group bits of st_mode show its
         // mask: the 0640 file now reports 0660.
         s.Before = StatusOf(s.File("target"));
     },
     "", [](const Scene& s) {
         ExpectReplacedKeeping(s, "target");
         EXPECT_EQ(AclText(s.File("target")), s.Acl);
         EXPECT_EQ(Attribute(s.File("target"), "user.quorrin"), "kept");
         ExpectEntries(s, {"target"});
     }},
    {"FolderWithDefaultAcl", Saver::Me,
     [](Scene& s) {
         s.Regular("target", 0640);
         // The target's ACL is noted before the folder gets its default one. Files created in the
         // folder from then on inherit the entry for user 65534, so a new file has to shed it to
         // match this text.
         s.Acl = AclText(s.File("target"));
         acl_t acl = ::acl_from_text("u::rwx,u:65534:rwx,g::r-x,m::rwx,o::---");
         if (!acl || ::acl_set_file(s.Folder.Path().c_str(), ACL_TYPE_DEFAULT, acl) != 0)
             s.SkipReason = "the file system holds no ACLs";
         ::acl_free(acl);
     },
     "", [](const Scene& s) {
         ExpectReplacedKeeping(s, "target");
         EXPECT_EQ(AclText(s.File("target")), s.Acl) << "the folder's ACL was given to the new file";
     }},
    {"OtherUsersLinkInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { PlantLink(s, 01777, OtherOwner); }, runtime::SystemReason(EACCES),
     [](const Scene& s) {
         // The victim is the saver's own file and could be written, so only the rule about links
         // keeps its old content.
         EXPECT_EQ(ReadFile(s.File("victim")), OldBytes) << "the link of another user was followed";
         EXPECT_TRUE(S_ISLNK(StatusOf(s.File("x"), false).st_mode));
         ExpectEntries(s, {"victim", "x"});
     }},
    {"OwnLinkInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { PlantLink(s, 01777, Nobody); }, "",
     [](const Scene& s) {
         ExpectReplacedKeeping(s, "victim");
         // "x" is still listed beside the victim, so the save went through the link without
         // removing it.
         ExpectEntries(s, {"victim", "x"});
     }},
    {"FolderOwnersLinkInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { PlantLink(s, 01777, 0); }, "",
     [](const Scene& s) { ExpectReplacedKeeping(s, "victim"); }},
    {"OtherUsersLinkInFolderWithoutStickyBit", Saver::Unprivileged,
     [](Scene& s) { PlantLink(s, 0777, OtherOwner); }, "",
     [](const Scene& s) { ExpectReplacedKeeping(s, "victim"); }},
    {"OtherUsersFileInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01777, OtherOwner); }, runtime::SystemReason(EACCES),
     [](const Scene& s) {
         // The file's mode allows the write and the folder lets nobody create files, so the
         // refusal comes from who owns the target in a sticky folder.
         EXPECT_EQ(ReadFile(s.File("target")), OldBytes) << "written into a file another user planted";
         ExpectEntries(s, {"target"});
     }},
    {"OtherUsersFileInGroupWritableStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01770, OtherOwner); }, runtime::SystemReason(EACCES),
     [](const Scene& s) { EXPECT_EQ(ReadFile(s.File("target")), OldBytes); }},
    {"OtherUsersFifoInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01777, OtherOwner, true); }, runtime::SystemReason(EACCES),
     [](const Scene& s) { EXPECT_EQ(FifoHolds(s), "") << "written into a FIFO another user planted"; }},
    {"OtherUsersFifoInGroupWritableStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01770, OtherOwner, true); }, "",
     [](const Scene& s) { EXPECT_EQ(FifoHolds(s), NewBytes); }},
    {"OwnFileInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01777, Nobody); }, "",
     [](const Scene& s) { EXPECT_EQ(ReadFile(s.File("target")), NewBytes); }},
    {"FolderOwnersFileInStickyFolder", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 01777, 0); }, "",
     [](const Scene& s) { ExpectWrittenInPlace(s, "target"); }},
    {"OtherUsersFileInFolderWithoutStickyBit", Saver::Unprivileged,
     [](Scene& s) { Plant(s, 0777, OtherOwner); }, "",
     [](const Scene& s) { ExpectWrittenInPlace(s, "target"); }},
    {"Symlink", Saver::Me,
     [](Scene& s) {
         s.Regular("target");
         ::symlink("target", s.File("link").c_str());
         s.Name = s.File("link");
     },
     "", [](const Scene& s) {
         // A rename over the given name would have put a regular file where the link was. The new
         // content has to land on the file the link leads to.
         EXPECT_TRUE(S_ISLNK(StatusOf(s.File("link"), false).st_mode));
         ExpectReplacedKeeping(s, "target");
         ExpectEntries(s, {"target", "link"});
     }},
    {"DanglingSymlink", Saver::Me,
     [](Scene& s) {
         ::symlink("made", s.File("link").c_str());
         s.Name = s.File("link");
     },
     "", [](const Scene& s) {
         EXPECT_TRUE(S_ISLNK(StatusOf(s.File("link"), false).st_mode));
         // The link's target did not exist, so there is no earlier status to compare: the save
         // creates "made" and leaves the link pointing to it.
         EXPECT_EQ(ReadFile(s.File("made")), NewBytes);
         ExpectEntries(s, {"made", "link"});
     }},
    {"SymlinkLoop", Saver::Me,
     [](Scene& s) {
         ::symlink("b", s.File("a").c_str());
         ::symlink("a", s.File("b").c_str());
         // "a" leads to "b" and back, so following the links never reaches a file, and the save
         // must end with ELOOP rather than go on.
         s.Name = s.File("a");
     },
     runtime::SystemReason(ELOOP), [](const Scene& s) { ExpectEntries(s, {"a", "b"}); }},
    {"SymlinkIntoMissingFolder", Saver::Me,
     [](Scene& s) {
         ::symlink("nowhere/file", s.File("link").c_str());
         s.Name = s.File("link");
     },
     runtime::SystemReason(ENOENT), [](const Scene& s) { ExpectEntries(s, {"link"}); }},
    {"Fifo", Saver::Me,
     [](Scene& s) {
         ::mkfifo(s.File("fifo").c_str(), 0644);
         // The reader has to be there before the save: without one the outcome is ENXIO, as the
         // next case shows.
         s.FifoReader = ::open(s.File("fifo").c_str(), O_RDONLY | O_NONBLOCK);
         s.Name = s.File("fifo");
     },
     "", [](const Scene& s) {
         char bytes[64];
         const ssize_t got = ::read(s.FifoReader, bytes, sizeof bytes);
         EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), NewBytes);
         EXPECT_TRUE(S_ISFIFO(StatusOf(s.File("fifo")).st_mode));
         ExpectEntries(s, {"fifo"});
     }},
    {"FifoWithoutReader", Saver::Me,
     [](Scene& s) {
         ::mkfifo(s.File("fifo").c_str(), 0644);
         // ENXIO is what a non-blocking open for writing gives when no process reads the FIFO. A
         // blocking open would leave the test waiting.
         s.Name = s.File("fifo");
     },
     runtime::SystemReason(ENXIO), [](const Scene& s) {
         EXPECT_TRUE(S_ISFIFO(StatusOf(s.File("fifo")).st_mode));
         ExpectEntries(s, {"fifo"});
     }},
    {"NullDevice", Saver::Me,
     [](Scene& s) {
         s.Name = s.File("null");
         // Making the node is not proof enough: on a mount with nodev mknod can succeed while
         // opening the device fails. So the device is opened once before the case relies on it.
         const int device = ::mknod(s.Name.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
             ? ::open(s.Name.c_str(), O_WRONLY) : -1;
         if (device < 0)
             s.SkipReason = "no device can be made here (needs CAP_MKNOD and a mount without nodev)";
         else
             ::close(device);
     },
     "", [](const Scene& s) {
         // As root the device could be renamed over like a plain file; it must still be a
         // character device after the save.
         EXPECT_TRUE(S_ISCHR(StatusOf(s.File("null")).st_mode)) << "the device was replaced";
         ExpectEntries(s, {"null"});
     }},
    {"Folder", Saver::Me,
     [](Scene& s) {
         std::filesystem::create_directory(s.File("target"));
         s.Name = s.File("target");
     },
     runtime::SystemReason(EISDIR), [](const Scene& s) {
         EXPECT_TRUE(S_ISDIR(StatusOf(s.File("target")).st_mode));
         ExpectEntries(s, {"target"});
     }},
    {"LongestName", Saver::Me,
     [](Scene& s) {
         s.Regular(LongName);
         s.Name = s.File(LongName);
     },
     "", [](const Scene& s) {
         // The save must work at the length limit too, and the final list shows no temporary with
         // a shortened or changed name.
         ExpectReplacedKeeping(s, LongName);
         ExpectEntries(s, {LongName});
     }},
};

enum class Temporaries { Unnamed, NamedWithoutProc };

void PrintTo(Temporaries temporaries, std::ostream* out)
{
    *out << (temporaries == Temporaries::Unnamed ? "unnamed temporaries" : "named temporaries, no /proc");
}

class SaveTargets : public testing::TestWithParam<std::tuple<Target, Temporaries>> {};

TEST_P(SaveTargets, KeepWhatMustHold)
{
    const auto& [target, temporaries] = GetParam();
    if (target.Who == Saver::MayChown && !Root())
        GTEST_SKIP() << "giving a file to another owner needs CAP_CHOWN (run as root)";
    Scene scene;
    // Lets nobody create files in root's folder. It comes before Make, so a scene can still choose
    // a stricter or sticky mode.
    if (target.Who == Saver::Unprivileged && Root())
        ::chmod(scene.Folder.Path().c_str(), 0777);
    target.Make(scene);
    if (!scene.SkipReason.empty())
        GTEST_SKIP() << scene.SkipReason;
    // Filled in only after Make, which may have chosen another name such as a link.
    if (scene.Name.empty())
        scene.Name = scene.File("target");
    const test_support::FailingSaveCalls calls(test_support::SaveStep::None, temporaries == Temporaries::NamedWithoutProc);

    // Only root needs the child: an ordinary user already lacks the privileges, so the save runs
    // directly. Cases marked MayChown run here as root.
    const Outcome outcome = target.Who == Saver::Unprivileged && Root() ? SaveAsNobody(scene.Name, calls) : SaveHere(scene.Name, calls);
    if (target.Error.empty()) {
        EXPECT_TRUE(outcome.Saved) << outcome.Error;
    } else {
        EXPECT_FALSE(outcome.Saved);
        // Only the end is compared, since the text before the system's reason depends on the
        // target's path.
        EXPECT_TRUE(outcome.Error.ends_with(target.Error)) << outcome.Error;
    }
    // Reached even when the checks above fail, as they do not end the test, so a wrong outcome is
    // reported together with the state it left.
    target.Holds(scene);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveTargets,
    testing::Combine(testing::ValuesIn(Targets), testing::Values(Temporaries::Unnamed, Temporaries::NamedWithoutProc)),
    [](const auto& info) {
        // The suffix keeps the two runs of a row apart, as test names within a suite must be
        // unique.
        return std::string(std::get<0>(info.param).Label)
            + (std::get<1>(info.param) == Temporaries::Unnamed ? "_Unnamed" : "_NamedWithoutProc");
    });

} // namespace
