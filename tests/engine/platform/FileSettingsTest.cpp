// The durable settings file: format, round trip, backups, corrupt files, crashes between the
// temporary file and the rename, and flushes that cannot write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/FileSettings.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Values = FileSettings::ValueMap;

// rfind with position 0 can match only at the start, so this is a "starts with" test that does not
// search the rest of the line.
int SettingsLogLines() {
  int count = 0;
  for (const auto& line : Log::Lines()) {
    if (line.rfind("FileSettings:", 0) == 0) ++count;
  }
  return count;
}

// With no lines it gives an empty string, so a caller's search for a phrase fails as an ordinary
// expectation instead of calling back() on an empty list.
std::string LastLogLine() {
  const auto lines = Log::Lines();
  return lines.empty() ? std::string() : lines.back();
}

// Every file in the folder whose name starts with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
  // The iterator promises no order, so callers should rely on the count or compare the contents as
  // a set, not on which file comes first.
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// Every key the two sets share has a different value, and kNew has one key more, so a mixture of
// them equals neither. The three entries of kOld are also the "restored 3 settings" the log checks
// look for.
const Values kOld = {{"CafeOneDifficulty0", 3}, {"DayNumber0", 7}, {"Music", 80}};
const Values kNew = {{"CafeOneDifficulty0", 4}, {"DayNumber0", 8}, {"Music", 55}, {"SFX", 0}};

class FileSettingsTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process; clearing it lets each test count its own lines from
  // zero.
  void SetUp() override { Log::Clear(); }
  // The hook is static, so one left in place would also run in the flushes of later tests.
  void TearDown() override { FileSettings::SetBeforeRenameHookForTesting(nullptr); }
  std::filesystem::path File() const { return dir / "settings.txt"; }
  std::filesystem::path Backup() const { return dir / "settings.txt.bak"; }
  TempDir dir;
};

// ---- the format ----

TEST(FileSettingsFormat, SerializesTheDocumentedLayout) {
  const std::string text = FileSettings::Serialize({{"DayNumber0", 1}, {"Music", -5}});
  const std::string body = "catcafe-settings 1\nDayNumber0=1\nMusic=-5\n";
  char checksum[16];
  // %08x pads with zeros to eight digits, so a checksum with leading zeros still gives a line of
  // the same length. Eight digits and the terminator fit in the 16 bytes.
  std::snprintf(checksum, sizeof checksum, "%08x", FileSettings::Checksum(body));
  EXPECT_EQ(text, body + "crc32 " + checksum + "\n");
}

TEST(FileSettingsFormat, ChecksumIsStandardCrc32) {
  // 0xCBF43926 is the well-known check value of CRC-32 for these nine digits; another polynomial
  // or bit order would give a different number.
  EXPECT_EQ(FileSettings::Checksum("123456789"), 0xCBF43926u);
  EXPECT_EQ(FileSettings::Checksum(""), 0u);
}

// Files as the game wrote them before the checksum came from zlib: they must read the same and be
// written back byte for byte, so no player's progress is refused after an update.
TEST(FileSettingsFormat, FilesWrittenByEarlierVersionsReadTheSame) {
  // The checksums are written out, not computed, so a change to the escaping or the checksum shows
  // here even if reader and writer still agree with each other. The last entry covers the escapes:
  // "a=b%c" is stored as "a%3Db%25c", and the two bytes of an accented letter as "%C3%A9".
  const struct {
    const char* text;
    Values values;
  } kEarlier[] = {
      {"catcafe-settings 1\ncrc32 b2300f47\n", {}},
      {"catcafe-settings 1\nMusic=100\nSFX=100\ncrc32 c6f91297\n", {{"Music", 100}, {"SFX", 100}}},
      {"catcafe-settings 1\nCafeOneDifficulty0=1\nCafeThreeDifficulty0=1\nCafeTwoDifficulty0=1\n"
       "Character0=0\nDayNumber0=1\nMusic=100\nSFX=80\ncrc32 ffc217b7\n",
       {{"CafeOneDifficulty0", 1},
        {"CafeThreeDifficulty0", 1},
        {"CafeTwoDifficulty0", 1},
        {"Character0", 0},
        {"DayNumber0", 1},
        {"Music", 100},
        {"SFX", 80}}},
      {"catcafe-settings 1\n=-2147483648\na%3Db%25c=-1\ncaf%C3%A9%20key=42\nline%0Abreak=2147483647\n"
       "crc32 4f2bb0be\n",
       {{"", INT_MIN}, {"a=b%c", -1}, {"caf\xc3\xa9 key", 42}, {"line\nbreak", INT_MAX}}},
  };
  for (const auto& earlier : kEarlier) {
    SCOPED_TRACE(earlier.text);
    std::string reason;
    const auto parsed = FileSettings::Parse(earlier.text, &reason);
    ASSERT_TRUE(parsed.has_value()) << reason;
    EXPECT_EQ(*parsed, earlier.values);
    EXPECT_EQ(FileSettings::Serialize(*parsed), earlier.text);
  }
}

TEST(FileSettingsFormat, AnyKeyAndEveryIntegerRoundTrips) {
  // The key with a NUL inside is given its length, 8, because a plain literal would end at "nul".
  // The key "\xff\x80" is not valid UTF-8, so keys are held to be bytes rather than text.
  const Values values = {{"", 0},
                         {"plain", 1},
                         {"with space", 2},
                         {"a=b", 3},
                         {"100%", 4},
                         {"line\nbreak", 5},
                         {std::string("nul\0byte", 8), 6},
                         {"caf\xc3\xa9", 7},
                         {"\xff\x80", INT_MIN},
                         {"max", INT_MAX},
                         {"minus", -1}};
  const std::string text = FileSettings::Serialize(values);
  const auto parsed = FileSettings::Parse(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, values);
  EXPECT_EQ(FileSettings::Serialize(*parsed), text);
}

TEST(FileSettingsFormat, EmptySettingsAreAValidFile) {
  // An empty set still has its header and checksum line. That sets it apart from a file of zero
  // bytes, which kCorruptions below counts as damaged.
  const auto parsed = FileSettings::Parse(FileSettings::Serialize({}));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(parsed->empty());
}

// A file whose checksum is right but whose body is not what the writer makes.
std::string WithChecksum(const std::string& body) {
  // Gives a bad body a matching checksum, so that the checksum cannot be what refuses it and the
  // line rules have to.
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", FileSettings::Checksum(body));
  return body + "crc32 " + checksum + "\n";
}

TEST(FileSettingsFormat, RejectsLooseTextEvenWithARightChecksum) {
  const std::string header(FileSettings::kHeader);
  // A set has exactly one accepted spelling. Refused are numbers the writer would not produce
  // ("+1", "01", "-0"), values one past either end of int, keys out of order or repeated, and
  // escapes that are broken or not needed: "%41" is "A", which the writer leaves bare.
  for (const std::string& body : std::vector<std::string>{
           header + "novalue\n", header + "k=\n", header + "k=+1\n", header + "k=01\n", header + "k=-0\n",
           header + "k=2147483648\n", header + "k=-2147483649\n", header + "k=1 \n", header + "b=1\na=2\n",
           header + "a=1\na=2\n", header + "%41=1\n", header + "%4=1\n", header + "%zz=1\n",
           header + "sp ace=1\n", header + "\n"}) {
    std::string reason;
    EXPECT_FALSE(FileSettings::Parse(WithChecksum(body), &reason).has_value()) << body;
    EXPECT_FALSE(reason.empty());
  }
  // The counterpart that must pass through the same helper, so the refusals above are due to their
  // bodies. It holds a needed escape and INT_MIN, one above the refused -2147483649.
  EXPECT_TRUE(FileSettings::Parse(WithChecksum(header + "%25=1\nk=-2147483648\n")).has_value());
}

// ---- the store ----

TEST_F(FileSettingsTest, MissingFileIsEmptySilently) {
  auto settings = FileSettings::Open(File());
  EXPECT_TRUE(settings->Values().empty());
  EXPECT_EQ(settings->GetInt("DayNumber0"), 0);
  EXPECT_EQ(settings->GetInt("Music", 100), 100);
  EXPECT_FALSE(settings->HasKey("Music"));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FileSettingsTest, RoundTripThroughTheFile) {
  {
    // The inner scope destroys this object before the file is opened again, so the values checked
    // below come from the disk.
    auto settings = FileSettings::Open(File());
    settings->SetInt("DayNumber0", 3);
    settings->SetInt("Music", 40);
    // Space, "=", "%" and a line break in one key: left unescaped, the "=" or the line break would
    // split the entry in the wrong place.
    settings->SetInt("odd key = %\n", -12);
    settings->SetInt("gone", 1);
    settings->DeleteKey("gone");
    ASSERT_TRUE(settings->Flush());
  }
  auto settings = FileSettings::Open(File());
  EXPECT_EQ(settings->Values(), (Values{{"DayNumber0", 3}, {"Music", 40}, {"odd key = %\n", -12}}));
  EXPECT_FALSE(settings->HasKey("gone"));
  EXPECT_FALSE(std::filesystem::exists(settings->TemporaryPath()));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FileSettingsTest, FlushKeepsThePreviousFileAsBackup) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  // kNew has every key of kOld, so setting its entries leaves exactly kNew without deleting
  // anything.
  for (const auto& [key, value] : kNew) settings->SetInt(key, value);
  ASSERT_TRUE(settings->Flush());
  EXPECT_EQ(ReadFile(File()), FileSettings::Serialize(kNew));
  EXPECT_EQ(ReadFile(Backup()), FileSettings::Serialize(kOld));
}

TEST_F(FileSettingsTest, FlushWithoutChangesWritesNothing) {
  auto settings = FileSettings::Open(File());
  settings->SetInt("DayNumber0", 1);
  ASSERT_TRUE(settings->Flush());
  // With the file gone, any write would bring it back, which makes a flush that does nothing
  // visible.
  std::filesystem::remove(File());
  settings->SetInt("DayNumber0", 1);  // the same value is no change
  EXPECT_TRUE(settings->Flush());
  EXPECT_FALSE(std::filesystem::exists(File()));
  // 1 becomes 2, a real change, so this flush has to write even though the file was removed behind
  // the object's back.
  settings->SetInt("DayNumber0", 2);
  EXPECT_TRUE(settings->Flush());
  EXPECT_TRUE(std::filesystem::exists(File()));
}

// ---- corrupt files ----

struct Corruption {
  const char* name;
  // Takes the text of a sound file and returns the damaged text. Some cases ignore the input and
  // return fixed content. It is a plain function pointer, so the lambdas in the table cannot
  // capture anything.
  std::string (*make)(const std::string& sound);
};

// Used by two tests: one meets the damage when opening the file, the other when flushing over it.
// A new entry must therefore be refused for any sound input, not just for kNew.
const Corruption kCorruptions[] = {
    {"truncated mid-line", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"truncated before the checksum line",
     [](const std::string& s) { return s.substr(0, s.rfind("crc32")); }},
    {"missing last newline", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
    {"flipped byte in a value",
     [](const std::string& s) {
       std::string t = s;
       // Flipping the lowest bit turns one digit into another: the 4 of kNew's first value becomes
       // 5. The line stays well formed, so only the checksum can tell.
       t[t.find("=") + 1] ^= 0x01;
       return t;
     }},
    {"bad checksum",
     [](const std::string& s) {
       std::string t = s;
       // The last character is the newline, so size() - 2 is the final checksum digit. Swapping it
       // for another valid digit keeps the line's shape intact.
       char& digit = t[t.size() - 2];
       digit = digit == '0' ? '1' : '0';
       return t;
     }},
    {"wrong version", [](const std::string& s) { return "catcafe-settings 2" + s.substr(s.find('\n')); }},
    {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"bad line with a right checksum",
     [](const std::string&) {
       return WithChecksum(std::string(FileSettings::kHeader) + "DayNumber0 is seven\n");
     }},
};

TEST_F(FileSettingsTest, CorruptFileIsMovedAsideAndTheBackupUsed) {
  for (const Corruption& corruption : kCorruptions) {
    SCOPED_TRACE(corruption.name);
    // A new folder for each case, so the count of one moved file below cannot include an earlier
    // case's.
    TempDir folder;
    const auto file = folder / "settings.txt";
    const std::string corrupt = corruption.make(FileSettings::Serialize(kNew));
    WriteFile(file, corrupt);
    WriteFile(folder / "settings.txt.bak", FileSettings::Serialize(kOld));
    Log::Clear();

    auto settings = FileSettings::Open(file);
    EXPECT_EQ(settings->Values(), kOld);
    // The move and the restore share a single line, which is why both phrases are looked for in
    // the last one.
    EXPECT_EQ(SettingsLogLines(), 1);
    EXPECT_NE(LastLogLine().find("moved it to"), std::string::npos) << LastLogLine();
    EXPECT_NE(LastLogLine().find("restored 3 settings from the backup"), std::string::npos);
    const auto aside = FilesStartingWith(folder.Path(), "settings.txt.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), corrupt);  // kept byte for byte
    EXPECT_FALSE(std::filesystem::exists(file));

    // The restored settings go back under the main name on the next flush.
    ASSERT_TRUE(settings->Flush());
    // Nothing was set since opening, yet the flush writes: restored values count as unsaved until
    // they are back under the main name.
    EXPECT_EQ(ReadFile(file), FileSettings::Serialize(kOld));
    EXPECT_EQ(ReadFile(folder / "settings.txt.bak"), FileSettings::Serialize(kOld));
  }
}

TEST_F(FileSettingsTest, AMainFileDamagedByAnotherProgramNeverReplacesTheBackup) {
  for (const Corruption& damage : kCorruptions) {
    SCOPED_TRACE(damage.name);
    TempDir folder;
    const auto file = folder / "settings.txt";
    const auto backup = folder / "settings.txt.bak";
    WriteFile(file, FileSettings::Serialize(kOld));
    auto settings = FileSettings::Open(file);
    // This first save changes DayNumber0 from 7 to 8 and puts the file with 7 in the backup. That
    // backup is what the damaged file must not replace.
    settings->SetInt("DayNumber0", 8);
    ASSERT_TRUE(settings->Flush());
    ASSERT_EQ(ReadFile(backup), FileSettings::Serialize(kOld));

    WriteFile(file, damage.make(ReadFile(file)));  // something else scribbles on the file
    Log::Clear();
    settings->SetInt("DayNumber0", 9);
    // Normally the file holding 8 would now become the backup. As it is damaged, the backup stays
    // at 7 while the main file goes straight to 9.
    ASSERT_TRUE(settings->Flush());
    EXPECT_EQ(ReadFile(backup), FileSettings::Serialize(kOld)) << "the sound backup is kept";
    EXPECT_EQ(SettingsLogLines(), 1);
    EXPECT_NE(LastLogLine().find("damaged by something else"), std::string::npos) << LastLogLine();
    EXPECT_EQ(FileSettings::Open(file)->GetInt("DayNumber0"), 9);
  }
}

TEST_F(FileSettingsTest, UnreadableFileIsMovedAsideToo) {
  // Reading a folder as a file fails for root too, which removing read permission would not
  // ensure.
  std::filesystem::create_directory(File());  // a folder where the file should be
  WriteFile(Backup(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  EXPECT_EQ(settings->Values(), kOld);
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("unreadable"), std::string::npos) << LastLogLine();
  EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.txt.corrupt-").size(), 1u);
  // This works only because the folder was moved off the name; a file cannot be renamed over a
  // folder.
  EXPECT_TRUE(settings->Flush());
  EXPECT_EQ(ReadFile(File()), FileSettings::Serialize(kOld));
}

TEST_F(FileSettingsTest, HugeFileIsMovedAsideUnreadAndTheBackupUsed) {
  // 256 MiB of nothing (sparse: no disk is used) where the settings should be.
  WriteFile(File(), FileSettings::Serialize(kNew));
  // The file still begins with the sound text of kNew, so getting kOld below shows that its start
  // was not accepted as settings. The added bytes read as zeros.
  std::filesystem::resize_file(File(), uintmax_t{256} << 20);
  WriteFile(Backup(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  EXPECT_EQ(settings->Values(), kOld);
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("is larger than"), std::string::npos) << LastLogLine();
  const auto aside = FilesStartingWith(dir.Path(), "settings.txt.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // Compares the size only, which avoids reading 256 MiB into memory to check that nothing was cut
  // off.
  EXPECT_EQ(std::filesystem::file_size(aside[0]), uintmax_t{256} << 20) << "kept whole";
}

TEST_F(FileSettingsTest, SettingsTooLargeToReadBackAreNeverWritten) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  // The key alone fills the limit, so with "=1", the header and the checksum line the text is over
  // it whatever the limit is set to.
  settings->SetInt(std::string(FileSettings::kMaxFileBytes, 'k'), 1);
  EXPECT_FALSE(settings->Flush());
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("over the limit"), std::string::npos) << LastLogLine();
  EXPECT_EQ(ReadFile(File()), FileSettings::Serialize(kOld)) << "the file that can be read stays";
  // Without the huge key the values in memory equal kOld again, so flushing succeeds: a refused
  // save does not block later ones.
  settings->DeleteKey(std::string(FileSettings::kMaxFileBytes, 'k'));
  EXPECT_TRUE(settings->Flush());
  EXPECT_EQ(FileSettings::Open(File())->Values(), kOld);
}

TEST_F(FileSettingsTest, CorruptFileWithoutBackupStartsEmpty) {
  // There is no valid header here, and no backup is written, so opening has nothing to fall back
  // on.
  WriteFile(File(), "not settings at all\n");
  auto settings = FileSettings::Open(File());
  EXPECT_TRUE(settings->Values().empty());
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("no backup; starting from empty settings"), std::string::npos);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.txt.corrupt-").size(), 1u);
}

TEST_F(FileSettingsTest, CorruptFileAndCorruptBackupAreBothKept) {
  WriteFile(File(), "broken main\n");
  WriteFile(Backup(), "broken backup\n");
  auto settings = FileSettings::Open(File());
  EXPECT_TRUE(settings->Values().empty());
  // Two files are moved aside, but the player's log still gets one line for the whole event.
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.txt.corrupt-").size(), 1u);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.txt.bak.corrupt-").size(), 1u);
  // A sound new file must not be backed up over by anything broken later.
  settings->SetInt("DayNumber0", 1);
  EXPECT_TRUE(settings->Flush());
  EXPECT_EQ(settings->GetInt("DayNumber0"), 1);
}

TEST_F(FileSettingsTest, MovingAsideNeverOverwritesAnEarlierCorruptFile) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(File(), "broken " + std::to_string(round));
    // The result is dropped on purpose: opening alone moves the broken file, with no flush needed.
    // The rounds follow each other at once, so the names must differ even for files moved at
    // nearly the same time.
    FileSettings::Open(File());
  }
  const auto aside = FilesStartingWith(dir.Path(), "settings.txt.corrupt-");
  ASSERT_EQ(aside.size(), 3u);
  // A set, because the folder is listed in no fixed order. Finding all three texts shows that no
  // move replaced an earlier one.
  std::set<std::string> contents;
  for (const auto& path : aside) contents.insert(ReadFile(path));
  EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(FileSettingsTest, MissingFileWithASoundBackupIsRestored) {
  // Unlike a first start, where neither file exists and nothing is logged, a backup without its
  // main file means settings were lost, so one line is expected.
  WriteFile(Backup(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  EXPECT_EQ(settings->Values(), kOld);
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("was missing; restored 3 settings"), std::string::npos);
}

// ---- crashes between the temporary file and the rename ----

TEST_F(FileSettingsTest, StrayTemporaryFilesFromACrashAreIgnored) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  const std::string half = FileSettings::Serialize(kNew);
  // An earlier version's temporary name, another process's, and our own process id's (a process
  // of the same id that crashed long ago).
  for (const std::string& name : {std::string("settings.txt.tmp"), std::string("settings.txt.tmp-1"),
                                  "settings.txt.tmp-" + std::to_string(getpid())}) {
    // Half a file cannot pass as a set, so if any of these were read, the values or the log would
    // show it.
    WriteFile(dir / name, half.substr(0, half.size() / 2));
  }
  auto settings = FileSettings::Open(File());
  EXPECT_EQ(settings->Values(), kOld);
  EXPECT_TRUE(Log::Lines().empty());
  settings->SetInt("DayNumber0", 99);
  // One of the leftovers has the very name this flush uses, so it must be replaced and not block
  // the save. After the rename that name is free again.
  ASSERT_TRUE(settings->Flush());
  EXPECT_EQ(FileSettings::Open(File())->GetInt("DayNumber0"), 99);
  EXPECT_FALSE(std::filesystem::exists(settings->TemporaryPath()));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FileSettingsTest, CrashJustBeforeTheRenameKeepsThePreviousSettings) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  // The crash happens in a child process, so that it ends for real in the middle of a flush while
  // the parent lives on to look at the folder.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEcho(false);
    auto settings = FileSettings::Open(File());
    for (const auto& [key, value] : kNew) settings->SetInt(key, value);
    // _exit ends the child at once, without running destructors or exit handlers on its copies of
    // the parent's test objects. Status 0 therefore means the hook was reached, and 1 that Flush
    // returned without it.
    FileSettings::SetBeforeRenameHookForTesting([] { _exit(0); });  // the "crash"
    settings->Flush();
    _exit(1);  // the hook did not run
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The name ends in the id of the process that wrote it, here the child's. The text is already
  // complete at this point, so the rename was the only step still to come.
  EXPECT_EQ(ReadFile(dir / ("settings.txt.tmp-" + std::to_string(child))), FileSettings::Serialize(kNew));
  auto settings = FileSettings::Open(File());
  // A complete temporary file is still not used: new values count only once they have been renamed
  // to the main name.
  EXPECT_EQ(settings->Values(), kOld);
  EXPECT_TRUE(Log::Lines().empty());
}

// ---- flushes that cannot write ----

// Makes writes into the folder fail: chmod 0555, or, where that does not stop us (root), a folder
// in the way of the temporary file.
void MakeUnwritable(const std::filesystem::path& folder, const std::filesystem::path& temporary) {
  ::chmod(folder.c_str(), 0555);
  const auto probe = folder / "probe";
  // The stream converts to true when the file could be opened, and it is closed before the body
  // runs and removes the probe.
  if (std::ofstream(probe)) {  // the chmod did not stop us: we are root
    std::filesystem::remove(probe);
    ::chmod(folder.c_str(), 0755);
    // Opening a folder for writing fails for every user, so the flush cannot create its temporary
    // file even as root.
    std::filesystem::create_directory(temporary);
  }
}

// Undoes either way of blocking the folder. Permissions come back first, since entries cannot be
// removed from a folder without write permission.
void MakeWritable(const std::filesystem::path& folder, const std::filesystem::path& temporary) {
  ::chmod(folder.c_str(), 0755);
  std::error_code ignored;
  // The check limits this to the blocking folder; an ordinary file at that name is left alone.
  if (std::filesystem::is_directory(temporary)) std::filesystem::remove(temporary, ignored);
}

TEST_F(FileSettingsTest, ReadOnlyFolderFailsTheFlushWithOneLineAndPlayGoesOn) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  auto settings = FileSettings::Open(File());
  // Has to come after Open, because the settings object supplies the temporary path that may need
  // to be blocked.
  MakeUnwritable(dir.Path(), settings->TemporaryPath());

  settings->SetInt("DayNumber0", 8);
  EXPECT_FALSE(settings->Flush());
  EXPECT_EQ(SettingsLogLines(), 1);
  EXPECT_NE(LastLogLine().find("could not save the settings"), std::string::npos) << LastLogLine();
  EXPECT_EQ(ReadFile(File()), FileSettings::Serialize(kOld));
  EXPECT_EQ(settings->GetInt("DayNumber0"), 8);  // play goes on with the new value
  // Together with the failure above this makes 20 failed saves. The last sets DayNumber0 to 8 + 20
  // = 28, the value that must reach the disk once writing works again.
  for (int save = 2; save <= 20; ++save) {
    settings->SetInt("DayNumber0", 8 + save);
    EXPECT_FALSE(settings->Flush());
  }
  EXPECT_EQ(SettingsLogLines(), 1) << "one line for a run of failed saves, not one a save";
  EXPECT_EQ(settings->FailedFlushesInARow(), 20);

  MakeWritable(dir.Path(), settings->TemporaryPath());
  EXPECT_TRUE(settings->Flush());  // the change was kept for the next chance
  EXPECT_EQ(FileSettings::Open(File())->GetInt("DayNumber0"), 28);
  EXPECT_EQ(settings->FailedFlushesInARow(), 0);
  // One line when the failures began and one when saving worked again; the 19 failures between
  // them add none.
  EXPECT_EQ(SettingsLogLines(), 2);
  EXPECT_NE(LastLogLine().find("again after 20 failed saves"), std::string::npos) << LastLogLine();
}

TEST_F(FileSettingsTest, FullDiskFailsTheFlushAndLeavesTheOldFile) {
  WriteFile(File(), FileSettings::Serialize(kOld));
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // cannot disturb other tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // NOTE: a file size limit makes write() fail part-way exactly as a full disk does, even as root.
    Log::SetEcho(false);
    Log::Clear();
    // By default this signal kills the process that goes over the limit. Ignored, the write
    // returns an error instead, which is the path to be tested.
    signal(SIGXFSZ, SIG_IGN);
    auto settings = FileSettings::Open(File());
    // The shortest of these lines, "key0=0" and its newline, takes 7 bytes, so 100 of them need at
    // least 700, far over the 64 allowed below.
    for (int i = 0; i < 100; ++i) settings->SetInt("key" + std::to_string(i), i);
    rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    const bool flushed = settings->Flush();
    limit = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);  // only lowering is allowed to a non-root user; fine either way
    // Failed expectations in the child would not reach the parent's test result, so each check has
    // its own exit code: 11 for a flush that claimed success, 12 for a wrong number of log lines,
    // 13 for a temporary file left behind.
    if (flushed) _exit(11);
    if (SettingsLogLines() != 1) _exit(12);
    if (std::filesystem::exists(settings->TemporaryPath())) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Checked by the parent, which has no size limit: the failed write stopped at the temporary file
  // and left the main one as it was.
  EXPECT_EQ(ReadFile(File()), FileSettings::Serialize(kOld));
  EXPECT_EQ(FileSettings::Open(File())->Values(), kOld);
}

}  // namespace
}  // namespace engine
