#pragma once
// Fresh persistent, temporary and preference folders for one test (under
// Root(): data/ and tmp/), removed afterwards once file work is done.
#include <filesystem>

#include "platform/files.h"
#include "platform/prefs.h"
#include "tests/common/temp_dir.h"

namespace tv::test {

class AppFolders {
public:
  AppFolders() {
    std::filesystem::create_directories(root_ / "data");
    Files::SetPersistentDir(root_ / "data");
    Files::SetTemporaryDir(root_ / "tmp");
    Prefs::UseFolder(root_ / "data");
  }
  ~AppFolders() {
    Files::WaitIdle();
    Prefs::UseFolder({});
  }
  AppFolders(const AppFolders&) = delete;
  AppFolders& operator=(const AppFolders&) = delete;
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Data() const { return root_ / "data"; }

private:
  TempDir dir_;
  std::filesystem::path root_ = dir_.Path();
};

}  // namespace tv::test
