// The test program's main: every test runs in a fresh platform context
// whose persistent and temporary folders lie in a fresh folder of its own,
// and with the app's static hub empty, so no test sees another's input, UI,
// preferences, time, files or stage.
#include <gtest/gtest.h>

#include <memory>

#include "platform/context.h"
#include "platform/files.h"
#include "stage/characters/app_static.h"
#include "tests/common/temp_dir.h"

namespace {

class FreshContextPerTest final : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    context_ = std::make_unique<tv::PlatformContext>();
    folder_ = std::make_unique<tv::test::TempDir>("tolvane-ctx");
    tv::Files::SetPersistentDir(folder_->Path() / "data");
    tv::Files::SetTemporaryDir(folder_->Path() / "tmp");
    tv::AppStatic::Reset();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    tv::AppStatic::Reset();
    context_.reset();
    folder_.reset();
  }

private:
  std::unique_ptr<tv::PlatformContext> context_;
  std::unique_ptr<tv::test::TempDir> folder_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
  return RUN_ALL_TESTS();
}
