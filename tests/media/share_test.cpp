/*
 * Shares one small file several times and checks the copy in the outbox, the text given to the
 * clipboard hook and the result given to the callback. Results arrive only when
 * MainQueue::RunPending runs. The outbox folder and the hook are static state of ShareSheet, set
 * before the first share and cleared at the end.
 */
#include "platform/share.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

TEST(ShareTest, CopiesIntoTheOutboxAndPutsTheTextOnTheClipboard) {
  test::TempDir dir{"tolvane-media"};
  ShareSheet::SetOutboxDir(dir.Path() / "outbox");
  std::vector<std::string> clipboard;
  ShareSheet::SetClipboardHook([&](const std::string& t) { clipboard.push_back(t); });
  const fs::path file = dir.Path() / "sharedimg.png";
  std::ofstream(file) << "png bytes";

  struct Result {
    ShareResult r;
    std::string target;
  };
  std::vector<Result> results;
  auto rec = [&](ShareResult r, const std::string& t) { results.push_back({r, t}); };
  ShareSheet::Share(file, "", "", "#Tolvane #tolvane", rec);
  ShareSheet::Share(file, "image/png", "Subject", "Text", rec);
  ShareSheet::Share(file, "", "", "", rec);
  Log::SetQuiet(true);
  ShareSheet::Share(dir.Path() / "missing.png", "", "s", "t", rec);
  Log::SetQuiet(false);
  EXPECT_TRUE(results.empty());  // reported in a later frame
  MainQueue::RunPending();

  ASSERT_EQ(results.size(), 4u);
  const fs::path outbox = dir.Path() / "outbox";
  EXPECT_EQ(results[0].r, ShareResult::Shared);
  // Repeated names get a number before the extension, so an earlier copy is not overwritten.
  EXPECT_EQ(results[0].target, (outbox / "sharedimg.png").string());
  EXPECT_EQ(results[1].target, (outbox / "sharedimg (1).png").string());
  EXPECT_EQ(results[2].target, (outbox / "sharedimg (2).png").string());
  EXPECT_EQ(results[3].r, ShareResult::NotShared);
  EXPECT_EQ(results[3].target, "");
  // Two entries for four calls: the third had neither subject nor text, and the fourth had no file
  // to share.
  EXPECT_EQ(clipboard, (std::vector<std::string>{"#Tolvane #tolvane", "Subject\nText"}));
  std::ifstream in(outbox / "sharedimg (1).png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "png bytes");

  EXPECT_EQ(ShareResultName(ShareResult::Shared), "Shared");
  EXPECT_EQ(ShareResultName(ShareResult::NotShared), "NotShared");
  EXPECT_EQ(ShareResultName(ShareResult::Unknown), "Unknown");
  // The hook refers to the local clipboard vector, so it must not outlive this test.
  ShareSheet::SetClipboardHook(nullptr);
  ShareSheet::SetOutboxDir({});
}

}  // namespace
}  // namespace tv
