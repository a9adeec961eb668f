// The test program's main: every test runs in a fresh platform context
// whose persistent and temporary folders lie in a fresh folder of its own,
// so no test sees another's input, UI, preferences, time or files.
#include <gtest/gtest.h>

#include <memory>

#include "platform/context.h"
#include "platform/files.h"
#include "tests/common/temp_dir.h"

namespace {

class FreshContextPerTest final : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    context_ = std::make_unique<tv::PlatformContext>();
    folder_ = std::make_unique<tv::test::TempDir>("tolvane-ctx");
    tv::Files::SetPersistentDir(folder_->Path() / "data");
    tv::Files::SetTemporaryDir(folder_->Path() / "tmp");
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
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
