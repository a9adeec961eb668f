/*
 * Checks the Files helpers on a real temporary directory: name rules, atomic writes and copies,
 * bounded reads, clean-up of leftovers, background work and the default folders. Atomic writes go
 * to a temporary sibling that is then renamed over the target, so several tests list the directory
 * afterwards to prove that nothing extra stays behind. Background reads and writes run off the
 * main thread and hand their results to MainQueue, so a test must wait for the work and then run
 * the queue before it looks at results.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

using namespace tv;

namespace {

// Gives each test a fresh directory of its own.
class FilesTest : public ::testing::Test {
protected:
  void TearDown() override {
    // Runs before the members are destroyed, so background writes finish while the directory still
    // exists.
    Files::WaitIdle();
  }
  std::vector<std::string> Names() const { return test::SortedNames(dir_); }
  // Must stay ahead of dir_, which is initialised from it; members are initialised in declaration
  // order.
  test::TempDir tmp_{"tv-files"};
  fs::path dir_ = tmp_.Path();
};

}  // namespace

TEST(FileNames, SafeJoinAcceptsPlainNamesAndRefusesTheRest) {
  const fs::path dir = "/data/poses";
  for (std::string ok : {"pose.json", "my pose (2).vpdloop", "日本語.json", ".hidden", "a.b.c", "-dash"}) {
    EXPECT_TRUE(Files::IsSafeName(ok)) << ok;
    EXPECT_EQ(Files::SafeJoin(dir, ok), dir / ok);
  }
  struct Case {
    std::string name;
    const char* reason;
  };
  // Any ".." is refused, even inside a harmless name such as "a..b". The NUL case passes its
  // length of 3 explicitly, as a plain literal would end after the "a"; that is also why name is a
  // std::string. Each reason is a fragment that the error message must contain.
  const Case refused[] = {
      {"", "empty"},
      {".", "\".\""},
      {"..", "\"..\""},
      {"../etc", "\"..\""},
      {"a..b", "\"..\""},
      {"a/b", "separator"},
      {"/abs", "separator"},
      {"a\\b", "separator"},
      {std::string("a\0b", 3), "NUL"},
      {"line\nbreak", "control"},
      {"tab\there", "control"},
      {"del\x7f", "control"},
      {std::string(256, 'x'), "255"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(Files::IsSafeName(c.name)) << c.name;
    try {
      Files::SafeJoin(dir, c.name);
      ADD_FAILURE() << "accepted " << c.name;
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The limit is inclusive: 255 bytes pass and the 256 above do not.
  EXPECT_TRUE(Files::IsSafeName(std::string(255, 'x')));
}

TEST(FileNames, ExtensionAndNameHelpers) {
  struct Case {
    const char* path;
    const char* ext;
    const char* name;
    const char* stem;
  };
  // The extension starts at the last dot of the final path component and keeps its case. A dot in
  // a folder name does not count, nor does the leading dot of a hidden file.
  const Case cases[] = {
      {"a/b.VRM", ".VRM", "b.VRM", "b"},
      {"loop.tar.vpdloop", ".vpdloop", "loop.tar.vpdloop", "loop.tar"},
      {"dir.d/noext", "", "noext", "noext"},
      {"/x/.hidden", "", ".hidden", ".hidden"},
      {"plain", "", "plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Files::Extension(c.path), c.ext) << c.path;
    EXPECT_EQ(Files::FileName(c.path), c.name) << c.path;
    EXPECT_EQ(Files::FileNameWithoutExtension(c.path), c.stem) << c.path;
  }
}

TEST_F(FilesTest, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
  fs::path target = dir_ / "fav.json";
  Files::WriteAtomic(target, "old");
  // The explicit length of 8 (3 + 1 + 4) carries the NUL byte into the file, showing that content
  // is written by size and not up to a terminator.
  Files::WriteAtomic(target, std::string("new\0data", 8));
  EXPECT_EQ(Files::ReadText(target), std::string("new\0data", 8));
  EXPECT_EQ(Names(), std::vector<std::string>{"fav.json"});

  fs::path secret = dir_ / "account";
  Files::WriteAtomic(secret, "token", FileAccess::OwnerOnly);
  struct stat st {};
  ASSERT_EQ(::stat(secret.c_str(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A missing parent folder is an error; it is not created.
  EXPECT_THROW(Files::WriteAtomic(dir_ / "missing" / "x.json", "x"), FileError);
}

TEST_F(FilesTest, FailureBeforeRenameKeepsTheOldContent) {
  fs::path target = dir_ / "loop.vpdloop";
  Files::WriteAtomic(target, "complete old file");
  fs::path seen;
  // The hook runs after the temporary is complete and before the rename. Throwing from it stands
  // in for a failure at the last moment when the target is still untouched.
  Files::SetBeforeRenameHookForTests([&](const fs::path& temp) {
    seen = temp;
    EXPECT_EQ(Files::ReadText(temp), "half");  // the temporary holds the full new data
    throw FileError("disk went away");
  });
  EXPECT_THROW(Files::WriteAtomic(target, "half"), FileError);
  Files::SetBeforeRenameHookForTests({});

  // The temporary sits beside its target, since a rename can only replace a file within one file
  // system.
  EXPECT_EQ(seen.parent_path(), dir_);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(seen.filename().string().rfind("loop.vpdloop.tmp-", 0), 0u) << seen;
  EXPECT_TRUE(Files::IsTemporarySibling(target, seen));
  EXPECT_FALSE(Files::IsTemporarySibling(target, dir_ / "loop.vpdloop"));
  EXPECT_EQ(Files::ReadText(target), "complete old file");
  EXPECT_EQ(Names(), std::vector<std::string>{"loop.vpdloop"});
}

TEST_F(FilesTest, ReadsRefuseMissingDirectoriesAndOversizedFiles) {
  Files::WriteAtomic(dir_ / "big.bin", std::string(1000, 'x'));
  // The limit is inclusive: 1000 bytes are read with a limit of 1000 and refused with 999.
  EXPECT_EQ(Files::ReadBytes(dir_ / "big.bin", 1000).size(), 1000u);
  EXPECT_THROW(Files::ReadBytes(dir_ / "big.bin", 999), FileError);
  EXPECT_THROW(Files::ReadText(dir_ / "nope"), FileError);
  EXPECT_THROW(Files::ReadText(dir_), FileError);

  Files::CopyAtomic(dir_ / "big.bin", dir_ / "copy.bin");
  EXPECT_EQ(Files::ReadText(dir_ / "copy.bin"), std::string(1000, 'x'));
  // A copy whose source cannot be read must leave the existing destination as it was.
  EXPECT_THROW(Files::CopyAtomic(dir_ / "nope", dir_ / "copy.bin"), FileError);
  EXPECT_EQ(Files::ReadText(dir_ / "copy.bin"), std::string(1000, 'x'));
  EXPECT_THROW(Files::ReadText(dir_ / "copy.bin", 999), FileError) << "stored text files are read within a bound";

  // A named pipe is refused at once, never waited on for a writer.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  // The unary plus turns each lambda into a plain function pointer, giving the list one common
  // element type.
  for (auto read : {+[](const fs::path& p) { Files::ReadBytes(p); }, +[](const fs::path& p) { Files::ReadText(p); },
                    +[](const fs::path& p) { Files::CopyAtomic(p, p.parent_path() / "pipe-copy"); }}) {
    try {
      read(dir_ / "pipe");
      ADD_FAILURE() << "a pipe was read";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "pipe-copy"));
}

TEST_F(FilesTest, LeftoverTemporariesOfKilledRunsAreRemovedAndOthersKept) {
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  // Carries this process's own id, so its writer counts as running and the file is kept despite
  // its age. The string must outlive the table, which stores only its c_str pointer.
  const std::string live = ".tlv-" + std::to_string(::getpid()) + "-1.tmp";
  const Case cases[] = {
      {"prefs.json.tmp-0123abcd", true, true},    // an atomic write cut short
      {"vroid.vrm.loading-3", true, true},        // a picked model's copy
      {"capture_1.mp4.part", true, true},         // a recording cut short
      {".tlv-999999999-4.tmp", false, true},      // a gallery save by a process that is gone
      {"prefs.json.tmp-0123abcd0", true, false},  // not a name of ours
      {"vroid.vrm.loading-9", false, false},      // may still be written
      {live.c_str(), true, false},                // its writer runs
      {"holiday.tmp-notes.png", true, false},
      {"clip.part", true, false},
      {"vroid.vrm", true, false},
  };
  for (const Case& c : cases) {
    Files::WriteAtomic(dir_ / c.name, "x");
    // Backdated by an hour, because for most of these patterns a recent file may still be in use.
    // The .tlv- names are judged by the process id instead: the one from a dead process goes
    // although it is new.
    if (c.old) fs::last_write_time(dir_ / c.name, old_time);
  }
  fs::create_directories(dir_ / "sub");
  Files::WriteAtomic(dir_ / "sub" / "a.tmp-0123abcd", "x");
  fs::last_write_time(dir_ / "sub" / "a.tmp-0123abcd", old_time);

  // The number of rows marked as removed; the old file in sub matches a pattern but is not
  // counted.
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dir_), 4);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "a.tmp-0123abcd")) << "sub-folders are left alone";
}

TEST_F(FilesTest, AsyncWorkCompletesOnTheMainQueueInOrderPerFile) {
  // Clears whatever earlier tests left in the queue, so the count below covers this test alone.
  MainQueue::RunPending();
  fs::path target = dir_ / "async.txt";
  std::vector<std::string> events;
  constexpr int kWrites = 40;
  for (int i = 0; i < kWrites; ++i)
    Files::WriteTextAsync(nullptr, target, "v" + std::to_string(i), [&events, i](std::string error) {
      EXPECT_EQ(error, "");
      events.push_back("w" + std::to_string(i));
    });
  std::string read_text = "unset";
  // Queued after the 40 writes and before the final one to the same file, so it must see "v39" and
  // not "ignored result".
  Files::ReadTextAsync(nullptr, target, [&](std::string text, std::string error) {
    EXPECT_EQ(error, "");
    read_text = text;
    events.push_back("r");
  });
  std::string missing_error;
  Files::ReadTextAsync(nullptr, dir_ / "missing.txt", [&](std::string, std::string error) { missing_error = error; });
  // Even without a callback this job makes a hand-over, so the count below is 40 + 3 = 43.
  Files::WriteTextAsync(nullptr, target, "ignored result", nullptr);

  Files::WaitIdle();
  // Nothing runs until the main thread takes the queue.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(MainQueue::PendingCount(), static_cast<size_t>(kWrites + 3));  // one hand-over per job
  MainQueue::RunPending();

  // 40 writes and one read. The failed read adds no event, as order is promised per file and it
  // uses another one.
  ASSERT_EQ(events.size(), static_cast<size_t>(kWrites + 1));
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(events[i], "w" + std::to_string(i));
  EXPECT_EQ(events.back(), "r");
  EXPECT_EQ(read_text, "v" + std::to_string(kWrites - 1));  // the read saw every earlier write
  EXPECT_NE(missing_error.find("missing.txt"), std::string::npos) << missing_error;
  EXPECT_EQ(Files::ReadText(target), "ignored result");
}

TEST_F(FilesTest, DefaultFoldersFollowTheEnvironment) {
  const char* old_tmp = std::getenv("TMPDIR");
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  std::string saved_tmp = old_tmp ? old_tmp : "", saved_xdg = old_xdg ? old_xdg : "";

  ::setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  // An empty path drops the explicit folder, so the next call works it out from the environment
  // again and creates it.
  Files::SetPersistentDir({});
  EXPECT_EQ(Files::PersistentDir(), dir_ / "xdg" / "tolvane");
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "tolvane"));
  Files::SetPersistentDir(dir_ / "custom");
  // An explicit folder is used as given, with no "tolvane" added.
  EXPECT_EQ(Files::PersistentDir(), dir_ / "custom");
  Files::SetPersistentDir({});

  ::setenv("TMPDIR", dir_.c_str(), 1);
  Files::SetTemporaryDir({});
  // The effective user id in the name keeps the folders of different users apart.
  fs::path expected = dir_ / ("tolvane-" + std::to_string(::geteuid()));
  EXPECT_EQ(Files::TemporaryDir(), expected);
  struct stat st {};
  // lstat reports a link as itself, so the mode checked is that of the entry and not of something
  // it points to.
  ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A planted link in its place is refused, not followed.
  fs::remove(expected);
  // The link leads to a real, usable directory, so the refusal can only be due to the link.
  fs::create_directory(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", expected);
  EXPECT_THROW(Files::TemporaryDir(), FileError);

  // A variable that was not set before is unset again, because an empty value is not the same as
  // none.
  if (old_tmp) ::setenv("TMPDIR", saved_tmp.c_str(), 1); else ::unsetenv("TMPDIR");
  if (old_xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}
