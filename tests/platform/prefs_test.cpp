/*
 * Tests the preference store against a real folder: typed values in memory, backed by one JSON
 * file. Prefs, Log and Files keep static state, so the fixture points the store at a fresh folder
 * and sets its switches before each test. Prefs::Reload stands in for a restart: it drops what is
 * in memory and reads the file again. The later tests damage the file or break off a write, and
 * check that the old bytes stay available and the store goes on working.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "tests/common/temp_dir.h"

using namespace tv;

namespace {

class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come first, so that nothing a test sets lands in a folder used before.
    Prefs::UseFolder(dir_);
    Prefs::SetWriteThrough(true);
    Log::SetQuiet(true);
  }
  fs::path File() const { return dir_ / "prefs.json"; }
  std::string FileText() const { return Files::ReadText(File()); }
  // Finds the copies set aside by their name prefix; rfind with position 0 matches only at the
  // start of the name.
  std::vector<fs::path> Damaged() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(e.path());
    return out;
  }
  std::vector<std::string> Names() const { return test::SortedNames(dir_); }
  // Declared before dir_ because members are initialised in order and dir_ takes its path from
  // this one.
  test::TempDir tmp_{"tv-prefs"};
  fs::path dir_ = tmp_.Path();
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
  EXPECT_FALSE(Files::Exists(File()));  // nothing written until something is set
  EXPECT_EQ(Prefs::GetInt("CHAR_ACTIVE_INDEX_KEY", 0), 0);
  Prefs::SetInt("CHAR_ACTIVE_INDEX_KEY", 2);
  Prefs::SetString("VRM_PATH", "/data/vrm/vroid.vrm");
  Prefs::SetString("Lexilane", R"({"langs":[10,22],"selectedLang":22})");
  // Saved in its shortest form, 0.1, and not as the longer decimal that widening the float to a
  // double would give.
  Prefs::SetFloat("RATIO", 0.1f);
  // Written as 3.0, with the decimal point, so it is still a float after the reload and not an
  // integer.
  Prefs::SetFloat("WHOLE", 3.0f);
  Prefs::SetInt("PORT", -39539);
  Prefs::SetInt("GONE", 1);
  Prefs::DeleteKey("GONE");
  // Written through: the file already holds every change, as compact JSON.
  EXPECT_EQ(FileText(),
            R"({"CHAR_ACTIVE_INDEX_KEY":2,"Lexilane":"{\"langs\":[10,22],\"selectedLang\":22}",)"
            R"("PORT":-39539,"RATIO":0.1,"VRM_PATH":"/data/vrm/vroid.vrm","WHOLE":3.0})");

  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("CHAR_ACTIVE_INDEX_KEY", 0), 2);
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), "/data/vrm/vroid.vrm");
  EXPECT_EQ(Prefs::GetString("Lexilane"), R"({"langs":[10,22],"selectedLang":22})");
  EXPECT_EQ(Prefs::GetFloat("RATIO"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("WHOLE"), 3.0f);
  EXPECT_EQ(Prefs::GetInt("PORT"), -39539);
  EXPECT_FALSE(Prefs::HasKey("GONE"));

  // Reads are typed: another type gives the default.
  EXPECT_TRUE(Prefs::HasKey("VRM_PATH"));
  EXPECT_EQ(Prefs::GetInt("VRM_PATH", 5), 5);
  // Even an integer is not converted to a float: the stored 2 is passed over and the default 1.5
  // comes back.
  EXPECT_EQ(Prefs::GetFloat("CHAR_ACTIVE_INDEX_KEY", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetInt("WHOLE", -1), -1);
  EXPECT_EQ(Prefs::GetString("PORT", "none"), "none");
  Prefs::SetString("PORT", "9000");  // a key may change type
  EXPECT_EQ(Prefs::GetInt("PORT", 1), 1);

  // Values JSON cannot hold are refused and leave the old value.
  Prefs::SetFloat("RATIO", NAN);
  // These bytes are not valid UTF-8, and JSON text has to be.
  Prefs::SetString("VRM_PATH", "\xff\xfe");
  EXPECT_EQ(Prefs::GetFloat("RATIO"), 0.1f);
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), "/data/vrm/vroid.vrm");
  EXPECT_TRUE(Log::Contains("\"RATIO\" not stored"));

  Prefs::DeleteAll();
  Prefs::Reload();
  EXPECT_TRUE(Prefs::Keys().empty());
  // Deleting everything leaves an empty object on disk and does not remove the file.
  EXPECT_EQ(FileText(), "{}");
}

TEST_F(PrefsTest, WithoutWriteThroughOnlySaveWrites) {
  Prefs::SetInt("A", 1);
  Prefs::SetWriteThrough(false);
  Prefs::SetInt("A", 2);
  Prefs::SetString("B", "b");
  // The file still holds the 1 written before the switch went off; 2 and "b" exist only in memory
  // until Save.
  EXPECT_EQ(FileText(), R"({"A":1})");
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(FileText(), R"({"A":2,"B":"b"})");
  Prefs::SetInt("A", 3);
  Prefs::Reload();  // as a crash before the flush
  EXPECT_EQ(Prefs::GetInt("A"), 2);
  // The switch is static and would outlive this test.
  Prefs::SetWriteThrough(true);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStillWorks) {
  // Some cases are not JSON, some are JSON but not an object, and the last has a second value
  // after a good object. The explicit length 10 keeps the leading zero byte, at which a plain
  // string literal would end.
  const std::string cases[] = {"{\"A\":1", "[1,2]", "", std::string("\0\x01\x02garbage", 10), "\"text\"", "{\"A\":1} {}"};
  for (const auto& damaged : cases) {
    // Clears the copy left by the previous case, so that exactly one is expected each time.
    for (const auto& p : Damaged()) fs::remove(p);
    Log::Clear();
    Files::WriteAtomic(File(), damaged);

    Prefs::Reload();
    EXPECT_TRUE(Prefs::Keys().empty());
    auto aside = Damaged();
    ASSERT_EQ(aside.size(), 1u) << damaged;
    EXPECT_EQ(Files::ReadText(aside[0]), damaged);  // the original bytes, kept
    // The damaged file is moved and not copied, so the next write starts from nothing.
    EXPECT_FALSE(Files::Exists(File()));
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back().level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains("damaged")) << damaged;

    Prefs::SetInt("QUALITY_LEVEL_KEY", 5);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("QUALITY_LEVEL_KEY", 3), 5);
    // The second reload reads a good file and sets nothing more aside.
    EXPECT_EQ(Damaged().size(), 1u);
  }
}

TEST_F(PrefsTest, UnreadableEntriesAreDroppedButTheRestIsKept) {
  // B and E have types the store does not hold, and D is 2^32, too large for an int. These are the
  // three entries the log counts.
  const std::string original = R"({"A":1,"B":[1],"C":"c","D":4294967296,"E":true,"F":2.5})";
  Files::WriteAtomic(File(), original);
  Prefs::Reload();
  EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"A", "C", "F"}));
  auto aside = Damaged();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Files::ReadText(aside[0]), original);
  EXPECT_TRUE(Log::Contains("3 entries"));
  EXPECT_EQ(FileText(), R"({"A":1,"C":"c","F":2.5})");  // the readable part saved at once
}

TEST_F(PrefsTest, AnInterruptedWriteLosesNothing) {
  Prefs::SetInt("IK_CHECK_UI_KEY", 1);
  Prefs::SetString("IP_ADDRESS", "192.168.0.2");

  // The write fails after the temporary file is complete, before the rename.
  Files::SetBeforeRenameHookForTests([](const fs::path&) { throw FileError("power cut"); });
  // A failed save does not throw to the caller: it is logged, and the new value stays in memory.
  // Save, called directly, reports it as false.
  Prefs::SetInt("IK_CHECK_UI_KEY", 0);
  EXPECT_TRUE(Log::Contains("Cannot save preferences"));
  EXPECT_EQ(Prefs::GetInt("IK_CHECK_UI_KEY", -1), 0);  // still held in memory
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(FileText(), R"({"IK_CHECK_UI_KEY":1,"IP_ADDRESS":"192.168.0.2"})");
  // An empty function takes the hook out again; left in place it would break later writes, as it
  // is static too.
  Files::SetBeforeRenameHookForTests({});
  EXPECT_TRUE(Prefs::Save());  // the next write carries the change
  EXPECT_EQ(FileText(), R"({"IK_CHECK_UI_KEY":0,"IP_ADDRESS":"192.168.0.2"})");

  // A crash mid-write leaves a partial temporary file beside the store: the
  // store reads the complete file and clears the leftover.
  Files::WriteAtomic(dir_ / "prefs.json.tmp-1a2b3c4d", R"({"IK_CHECK_UI_KEY":7,"IP_AD)");
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("IK_CHECK_UI_KEY", -1), 0);
  EXPECT_EQ(Prefs::GetString("IP_ADDRESS"), "192.168.0.2");
  EXPECT_TRUE(Damaged().empty());
  // The partial file is gone and nothing was set aside, so only the store itself is left.
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"});
}
