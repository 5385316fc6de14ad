// SPDX-License-Identifier: GPL-3.0-or-later
// The target is replaced only by a complete database: never without
// --force, never by a failed import, never while another program uses it.
#include "tests/import/ImportTestSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace importtest {
namespace {

// Plain text, not a database. It is compared byte for byte, so any write to the target shows, and
// --force has to replace it even though SQLite could not read it.
const char* const oldContent = "the learner's database, which must survive";

std::string JmdictXml()
{
    return ReadBytes(Fixture("JMdict_e.xml"));
}

// Gives the line, counted from 1, on which the first occurrence of `part` begins: one more than
// the line ends before it. In "a\nb\nc" the part "b" is at offset 2 with one line end before it,
// so the result is 2. `part` must occur in the text.
int LineOf(const std::string& text, const std::string& part)
{
    const std::size_t at = text.find(part);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// The bytes come from a function that is called when the test runs, while the message is a
// finished string, built with its line numbers when the table of cases is made.
struct BrokenSource {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // what GoogleTest allows there; the names below use letters alone.
    const char* name;
    // The bytes of the source; nothing for a source that is not a file.
    std::function<std::optional<std::string>()> bytes;
    // What the message must say; "@LINE" stands for the source's path and
    // the line of the fault.
    std::string message;
};

class BrokenSourceTest : public testing::TestWithParam<BrokenSource> { };

TEST_P(BrokenSourceTest, StopsWithAMessageAndLeavesTheTargetAsItWas)
{
    ScratchFolder folder;
    const std::string source = folder / "source";
    const std::string target = folder / "dict.sqlite";
    // The target exists and --force is given, so an existing target is no reason to stop: the
    // refusal has to come from the source.
    WriteBytes(target, oldContent);
    // No value means that no source file is written, which is the case of the missing file; an
    // empty string still writes a file of no bytes.
    const std::optional<std::string> bytes = GetParam().bytes();
    if (bytes)
        WriteBytes(source, *bytes);

    const CommandResult result = RunImport({"--force", source, target});

    EXPECT_EQ(result.status, 1);
    std::string message = GetParam().message;
    // The path is known only now, because each test has its own scratch folder. Only the "@" is
    // replaced, by the path and a colon; the line number already stands after it, so "@12: text"
    // becomes the path followed by ":12: text".
    if (const std::size_t at = message.find("@"); at != std::string::npos)
        message.replace(at, 1, source + ":");
    EXPECT_TRUE(Contains(result.err, message));
    EXPECT_EQ(ReadBytes(target), oldContent);
    // No temporary file is left beside it.
    const std::vector<std::string> expected =
        bytes ? std::vector<std::string>{"dict.sqlite", "source"} : std::vector<std::string>{"dict.sqlite"};
    // The whole folder is compared, so a leftover file of any name fails the test.
    EXPECT_EQ(folder.Files(), expected);
}

// The line numbers are worked out from the fixture, so it may grow without changes here. An entry
// begins one line above its ent_seq, hence the 1 taken off. A cut right before that entry leaves
// the line above it as the last one, hence the 2. Text after the end stands one line below
// </JMdict>, or two when a blank line comes first.
INSTANTIATE_TEST_SUITE_P(
    Sources, BrokenSourceTest,
    testing::Values(
        BrokenSource{"Missing", [] { return std::nullopt; }, "source: No such file or directory"},
        BrokenSource{"Empty", [] { return std::string(); }, "source: the file is empty"},
        BrokenSource{"Text", [] { return std::string("Hello, world.\nNot a dictionary.\n"); },
                     "source: neither EDICT nor JMdict XML"},
        BrokenSource{"Binary", [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
                     "source: neither EDICT nor JMdict XML"},
        BrokenSource{"TruncatedGzip",
                     [] {
                         // The first half keeps the gzip header, so the file is still recognized
                         // as compressed and fails only when the data runs out.
                         const std::string gz = Gzip(JmdictXml());
                         return gz.substr(0, gz.size() / 2);
                     },
                     "source: the compressed file is truncated"},
        BrokenSource{"DamagedGzip",
                     [] {
                         // Inverts 16 bytes from a third of the way in. The header and the length
                         // stay as they were, so the fault is met while unpacking and is not taken
                         // for a file cut short.
                         std::string gz = Gzip(JmdictXml());
                         for (std::size_t i = gz.size() / 3; i < gz.size() / 3 + 16; ++i)
                             gz[i] = static_cast<char>(~gz[i]);
                         return gz;
                     },
                     "source: the compressed file is damaged"},
        BrokenSource{"MismatchedTag", [] { return Replace(JmdictXml(), "<reb>ゆく</reb>", "<reb>ゆく</rb>"); },
                     "@" + std::to_string(LineOf(JmdictXml(), "<reb>ゆく</reb>")) +
                         ": Opening and ending tag mismatch"},
        BrokenSource{"UndeclaredEntity", [] { return Replace(JmdictXml(), "<pos>&unc;</pos>", "<pos>&v9z;</pos>"); },
                     "@" + std::to_string(LineOf(JmdictXml(), "<pos>&unc;</pos>")) + ": Entity 'v9z' not defined"},
        // Whatever libxml2 makes of it, a file cut short says so, and where.
        BrokenSource{"CutShortXmlInAnEntry",
                     [] { return JmdictXml().substr(0, JmdictXml().find("die</gloss>")); },
                     "source: the file ends early, in line " +
                         std::to_string(LineOf(JmdictXml(), "<gloss>to die</gloss>")) +
                         ", inside the entry 1578850 that begins at line " +
                         std::to_string(LineOf(JmdictXml(), "<ent_seq>1578850</ent_seq>") - 1) +
                         " (cut short?); the last complete entry is 1000000"},
        BrokenSource{"CutShortXmlBetweenEntries",
                     [] { return JmdictXml().substr(0, JmdictXml().find("<entry>\n<ent_seq>1578850")); },
                     "source: the file ends early, in line " +
                         std::to_string(LineOf(JmdictXml(), "<ent_seq>1578850</ent_seq>") - 2) +
                         " (cut short?); the last complete entry is 1000000"},
        BrokenSource{"CutShortXmlInItsDoctype",
                     [] { return JmdictXml().substr(0, JmdictXml().find("<!ENTITY n ")); },
                     "source: the file ends early, in line " + std::to_string(LineOf(JmdictXml(), "<!ENTITY n ") - 1) +
                         " (cut short?); no entry before it is complete"},
        // The fixture ends with a line end: the text stands two lines below.
        BrokenSource{"TextAfterTheEndOfJmdict", [] { return JmdictXml() + "\ntrailing text\n"; },
                     "@" + std::to_string(LineOf(JmdictXml(), "</JMdict>") + 2) +
                         ": text after the end of the dictionary (</JMdict> in line " +
                         std::to_string(LineOf(JmdictXml(), "</JMdict>")) + ")"},
        BrokenSource{"EntryAfterTheEndOfJmdict",
                     [] { return JmdictXml() + "<entry><ent_seq>1</ent_seq></entry>\n"; },
                     "@" + std::to_string(LineOf(JmdictXml(), "</JMdict>") + 1) +
                         ": text after the end of the dictionary (</JMdict> in line " +
                         std::to_string(LineOf(JmdictXml(), "</JMdict>")) + ")"},
        BrokenSource{"OtherXml", [] { return std::string("<?xml version=\"1.0\"?>\n<html><body/></html>\n"); },
                     "source: XML, but not JMdict (its root element is <html>)"},
        // EUC-JP at the start, where the encoding is told, Shift-JIS after it.
        BrokenSource{"EdictMostlyInAnotherEncoding",
                     [] {
                         const std::string utf8 = ReadBytes(Fixture("edict.utf8"));
                         std::string bytes;
                         for (int i = 0; i < 5; ++i)
                             bytes += ToEucJp(utf8);
                         for (int i = 0; i < 20; ++i)
                             bytes += ToEncoding(utf8, "SHIFT_JIS");
                         return bytes;
                     },
                     "source: 260 of 400 lines are not valid EUC-JP text (the first is line 83); the file is in "
                     "another encoding or damaged, so nothing was imported"},
        BrokenSource{"EdictWithoutAGoodLine", [] { return ToEucJp("４° [しど] /\n"); },
                     "source: no word could be read from it"}),
    [](const testing::TestParamInfo<BrokenSource>& info) { return info.param.name; });

// The source is a good dictionary of one word, so an import here succeeds or fails by its target.
// The target is not created: each test first puts there what it needs.
class TargetTest : public testing::Test {
protected:
    void SetUp() override { WriteBytes(source, ToEucJp("日本 [にほん] /(n) Japan/\n")); }

    // Must stay above the paths, which are built from it in order of declaration.
    ScratchFolder folder;
    const std::string source = folder / "edict";
    const std::string target = folder / "dict.sqlite";
};

TEST_F(TargetTest, AnExistingTargetIsReplacedOnlyWithForce)
{
    WriteBytes(target, oldContent);
    // Without --force, and with a good source: the existing file alone is the reason to refuse.
    const CommandResult refused = RunImport({source, target});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, target + ": already exists; use --force to replace it"));
    EXPECT_EQ(ReadBytes(target), oldContent);

    const CommandResult forced = RunImport({"--force", source, target});
    ASSERT_EQ(forced.status, 0) << forced.err;
    // Reading the gloss back shows that the target is now a database with the new word, not merely
    // that its old bytes are gone.
    EXPECT_EQ(Rows(target, "SELECT english FROM english"), (Texts{"Japan"}));
    EXPECT_EQ(folder.Files(), (Texts{"dict.sqlite", "edict"}));
}

TEST_F(TargetTest, KeepsThePermissionsOfTheFileItReplaces)
{
    WriteBytes(target, oldContent);
    // Under the usual umask of 022 a new file would not get 0640, so a replacement that did not
    // copy the mode would fail the check below.
    chmod(target.c_str(), 0640);
    ASSERT_EQ(RunImport({"-f", source, target}).status, 0);
    struct stat info { };
    stat(target.c_str(), &info);
    // st_mode also holds the file's type; the mask leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(TargetTest, RefusesADatabaseThatAnotherProgramHasOpen)
{
    // Makes a real database first, since the other program's connection below needs one to open.
    ASSERT_EQ(RunImport({source, target}).status, 0);
    {
        // The program keeps its database in WAL mode: replacing the file
        // under a live log would let that log damage the new file.
        const dictimport::SqliteConnection open = dictimport::OpenSqlite(target, SQLITE_OPEN_READWRITE);
        // In WAL mode the update goes to the log beside the database and reaches the main file at
        // a checkpoint. The connection lives until the end of the block, so it is still open while
        // the import tries to replace the file.
        dictimport::Exec(open.get(), "PRAGMA journal_mode = WAL; UPDATE main SET frequency_id = 3");
        const CommandResult refused = RunImport({"--force", source, target});
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(Contains(refused.err, "is open in another program"));
    }
    // Read after the connection has closed. The 3 shows that the refused import cost the other
    // program none of its writing.
    EXPECT_EQ(Rows(target, "SELECT frequency_id FROM main"), (Texts{"3"}));
    // The same command as before now succeeds, so it was the open connection that stopped it. The
    // 0 is the value of a newly imported word: the old database was really replaced.
    const CommandResult replaced = RunImport({"--force", source, target});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Rows(target, "SELECT frequency_id FROM main"), (Texts{"0"}));
}

TEST_F(TargetTest, AWrongTargetStopsTheImportBeforeAnyWork)
{
    // A source that would take long to read, were it read: OUT is checked first.
    const std::string big = folder / "never-read";
    // One mebibyte of "<", which is no dictionary: an import that did read it would complain about
    // this file by name.
    WriteBytes(big, std::string(1 << 20, '<'));
    mkdir((folder / "folder").c_str(), 0755);
    // The two cases with the existing folder show the order of the checks: without --force it is
    // refused as something that exists, and only with --force as a folder. An empty name gets the
    // same answer either way. In the messages "/" binds tighter than "+", so the text is added to
    // the finished path.
    const struct {
        std::string target;
        bool force;
        std::string message;
    } cases[] = {
        {"", false, "OUT.sqlite is an empty name"},
        {"", true, "OUT.sqlite is an empty name"},
        {folder / "folder", true, folder / "folder" + ": is a folder; name the database file to write"},
        {folder / "folder", false, folder / "folder" + ": already exists; use --force"},
        {folder / "no-such-folder/dict.sqlite", false, ": the folder " + folder / "no-such-folder" + " does not exist"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {big, c.target};
        if (c.force)
            arguments.insert(arguments.begin(), "--force");
        const CommandResult refused = RunImport(arguments);
        EXPECT_EQ(refused.status, 1) << c.target;
        EXPECT_TRUE(Contains(refused.err, c.message)) << c.target;
        // The message must be about the target alone; the source's name in it would mean that the
        // source was looked at first.
        EXPECT_FALSE(Contains(refused.err, "never-read")) << c.target;
    }
    // No temporary file is left, and the folder that did not exist has not been made.
    EXPECT_EQ(folder.Files(), (Texts{"edict", "folder", "never-read"}));
}

TEST_F(TargetTest, ForceOntoALinkReplacesTheFileItPointsTo)
{
    mkdir((folder / "data").c_str(), 0755);
    const std::string real = folder / "data/real.sqlite";
    WriteBytes(real, oldContent);
    // A relative link is resolved from the folder it lies in, so this one leads to the data folder
    // beside it, whatever the working directory is.
    ASSERT_EQ(symlink("data/real.sqlite", target.c_str()), 0);
    const CommandResult forced = RunImport({"--force", source, target});
    ASSERT_EQ(forced.status, 0) << forced.err;
    struct stat info { };
    // lstat describes the link itself; stat would follow it and could not tell a kept link from a
    // file put in its place.
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Rows(real, "SELECT english FROM english"), (Texts{"Japan"}));
    // Files names the folder data but not what lies in it, so this covers only leftovers beside
    // the link.
    EXPECT_EQ(folder.Files(), (Texts{"data", "dict.sqlite", "edict"}));

    // A link to nothing is refused, and stays as it is.
    const std::string dangling = folder / "dangling.sqlite";
    ASSERT_EQ(symlink("data/gone.sqlite", dangling.c_str()), 0);
    const CommandResult refused = RunImport({"--force", source, dangling});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, dangling + ": is a symbolic link to a file that cannot be reached"));
    // lstat succeeds although the file behind the link does not exist, so a 0 means that the link
    // is still there.
    EXPECT_EQ(lstat(dangling.c_str(), &info), 0);
}

struct UsageCase {
    std::vector<std::string> arguments;
    // 0 for help and version, 2 for arguments that cannot be used. An import that was tried and
    // failed gives 1, so a caller can tell the two apart.
    int status;
    const char* output; // on stdout for status 0, else on stderr
};

class UsageTest : public testing::TestWithParam<UsageCase> { };

TEST_P(UsageTest, AnswersInTheUsualForm)
{
    const CommandResult result = RunImport(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(Contains(GetParam().status == 0 ? result.out : result.err, GetParam().output));
}

// The names "a" and "b" need not exist: the arguments are turned down with status 2 before a file
// matters. In the last case the option is the final word, so nothing is left to serve as its
// argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageTest,
    testing::Values(UsageCase{{"--help"}, 0, "Usage: vokabo-import [OPTION]... SOURCE OUT.sqlite\n"},
                    UsageCase{{"-h"}, 0, "--keep-progress=OLD.sqlite"},
                    UsageCase{{"--version"}, 0, "vokabo-import (vokabo) "},
                    UsageCase{{}, 2, "SOURCE and OUT.sqlite are needed\nTry 'vokabo-import --help'"},
                    UsageCase{{"only-one"}, 2, "SOURCE and OUT.sqlite are needed"},
                    UsageCase{{"a", "b", "c"}, 2, "too many arguments"},
                    UsageCase{{"--frobnicate", "a", "b"}, 2, "unknown option '--frobnicate'"},
                    UsageCase{{"-x", "a", "b"}, 2, "unknown option '-x'"},
                    UsageCase{{"a", "b", "--keep-progress"}, 2, "option '--keep-progress' needs an argument"}));

} // namespace
} // namespace importtest
