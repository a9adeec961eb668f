#pragma once
// Fresh persistent, temporary and preference folders for one test (under
// Root(): data/ and tmp/), removed afterwards once file work is done.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/prefs.h"

namespace tv::test {

class AppFolders {
public:
  AppFolders() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    root_ = tmpl;
    std::filesystem::create_directories(root_ / "data");
    Files::SetPersistentDir(root_ / "data");
    Files::SetTemporaryDir(root_ / "tmp");
    Prefs::UseFolder(root_ / "data");
  }
  ~AppFolders() {
    Files::WaitIdle();
    Prefs::UseFolder({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AppFolders(const AppFolders&) = delete;
  AppFolders& operator=(const AppFolders&) = delete;
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Data() const { return root_ / "data"; }

private:
  std::filesystem::path root_;
};

}  // namespace tv::test
