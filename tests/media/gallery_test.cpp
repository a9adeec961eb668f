/*
 * Checks that pictures and videos saved to the gallery land in the right album without replacing
 * files already there, and that images load back with the requested options. Saves are
 * asynchronous: they are settled by waiting for the gallery to go idle and then pumping the main
 * queue, which runs the recorded callbacks. The pictures folder is a static setting, pointed at a
 * temporary folder for each test and cleared afterwards. One test clears it early to check how the
 * folder is found from the user's environment.
 */
#include "platform/gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

struct SaveResult {
  bool ok;
  std::string path;
};

class GalleryTest : public ::testing::Test {
protected:
  void SetUp() override { Gallery::SetPicturesDir(dir_.Path() / "Pictures"); }
  // An empty path drops the override, and the folder is looked up from the environment again.
  void TearDown() override { Gallery::SetPicturesDir({}); }

  Gallery::SaveDone Record() {
    return [this](bool ok, const std::string& p) { results_.push_back({ok, p}); };
  }
  void Settle() {
    // The order matters: the wait lets the saves finish and queue their callbacks, and only then
    // can the main queue run them all.
    Gallery::WaitIdle();
    MainQueue::RunPending();
  }

  test::TempDir dir_{"tolvane-media"};
  std::vector<SaveResult> results_;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(GalleryTest, TwoSavesOfTheSameNameLeaveTwoFiles) {
  Image a(4, 3, {10, 20, 30, 255}), b(5, 2, {200, 100, 0, 128});
  Gallery::SaveImageToGallery(a, "Gallery/TLV", "tolvane.png", Record());
  a.Fill({0, 0, 0, 0});  // the gallery has its own copy
  Gallery::SaveImageToGallery(b, "Gallery/TLV", "tolvane.png", Record());
  EXPECT_TRUE(results_.empty());  // callbacks come on the main thread
  Settle();

  const fs::path album = dir_.Path() / "Pictures" / "Gallery" / "TLV";
  ASSERT_EQ(results_.size(), 2u);
  EXPECT_TRUE(results_[0].ok);
  EXPECT_TRUE(results_[1].ok);
  EXPECT_EQ(results_[0].path, (album / "tolvane.png").string());
  EXPECT_EQ(results_[1].path, (album / "tolvane (1).png").string());
  // The numbered name sorts first because a space comes before a dot in ASCII.
  EXPECT_EQ(test::SortedNames(album), (std::vector<std::string>{"tolvane (1).png", "tolvane.png"}));
  EXPECT_EQ(LoadImageFile(results_[0].path), Image(4, 3, {10, 20, 30, 255}));
  EXPECT_EQ(LoadImageFile(results_[1].path), b);

  // Videos are copied the same way; a JPEG name gives a JPEG.
  const fs::path clip = dir_.Path() / "capture.mp4";
  std::ofstream(clip, std::ios::binary) << "not really a video";
  Gallery::SaveVideoToGallery(clip, "Gallery/TLV", "tlvvideo.mp4", Record());
  Gallery::SaveVideoToGallery(clip, "Gallery/TLV", "tlvvideo.mp4", Record());
  Gallery::SaveImageToGallery(b, "Gallery/TLV", "thumb.jpg", Record());
  Settle();
  // Results add up over the test: two from the first batch and three from this one.
  ASSERT_EQ(results_.size(), 5u);
  EXPECT_EQ(ReadAll(album / "tlvvideo.mp4"), "not really a video");
  EXPECT_EQ(ReadAll(album / "tlvvideo (1).mp4"), "not really a video");
  const std::string jpg = ReadAll(album / "thumb.jpg");
  // The format is read from the file's leading bytes, so a PNG saved under a .jpg name would fail.
  EXPECT_EQ(DetectImageFormat({reinterpret_cast<const uint8_t*>(jpg.data()), jpg.size()}), ImageFileFormat::Jpeg);
  EXPECT_EQ(test::SortedNames(album).size(), 5u);  // no temporary files left
}

TEST_F(GalleryTest, FailuresCallBackWithFalse) {
  Log::SetQuiet(true);
  Image img(2, 2);
  // In turn: a source that does not exist, an album that climbs out of the pictures folder, an
  // album with an empty part, a file name holding a slash, and an image without pixels. Each must
  // still call back, or a caller would wait forever.
  Gallery::SaveVideoToGallery(dir_.Path() / "missing.mp4", "Gallery/TLV", "tlvvideo.mp4", Record());
  Gallery::SaveImageToGallery(img, "../outside", "x.png", Record());
  Gallery::SaveImageToGallery(img, "Gallery//TLV", "x.png", Record());
  Gallery::SaveImageToGallery(img, "Gallery/TLV", "a/b.png", Record());
  Gallery::SaveImageToGallery(Image(), "Gallery/TLV", "empty.png", Record());
  Settle();
  ASSERT_EQ(results_.size(), 5u);
  for (const auto& r : results_) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.path, "");
  }
  EXPECT_FALSE(fs::exists(dir_.Path() / "outside"));
  Log::SetQuiet(false);
}

TEST_F(GalleryTest, ConcurrentWritersNeverReplaceEachOther) {
  const fs::path d = dir_.Path() / "race";
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // The text t * 10 + i is unique because i stays below 10: thread 3 writes 30 to 34. Eight
      // threads with five files each make 40 texts, so a replaced file would lower the count.
      for (int i = 0; i < 5; ++i) WriteUniqueFile(d, "same.txt", std::to_string(t * 10 + i));
    });
  for (auto& t : threads) t.join();
  std::set<std::string> contents;
  for (const auto& e : fs::directory_iterator(d)) contents.insert(ReadAll(e.path()));
  EXPECT_EQ(contents.size(), 40u);
  EXPECT_EQ(test::SortedNames(d).size(), 40u);
}

TEST_F(GalleryTest, PicturesFolderFollowsTheUserDirsFile) {
  Gallery::SetPicturesDir({});
  const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* old_cfg = std::getenv("XDG_CONFIG_HOME");
  // Copied before HOME and the config folder change, because setenv may invalidate pointers from
  // getenv. Afterwards the old pointer only tells whether the variable was set.
  const std::string saved_cfg = old_cfg ? old_cfg : "";
  ::setenv("HOME", dir_.Path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir_.Path() / "cfg").c_str(), 1);
  fs::create_directories(dir_.Path() / "cfg");
  auto write = [&](const std::string& text) { std::ofstream(dir_.Path() / "cfg" / "user-dirs.dirs") << text; };

  EXPECT_EQ(Gallery::PicturesDir(), dir_.Path() / "Pictures");  // no file
  // The comment and the desktop entry before it must be passed over, and $HOME expanded.
  write("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(Gallery::PicturesDir(), dir_.Path() / "Bilder");
  write("XDG_PICTURES_DIR=\"/srv/photos\"\n");
  EXPECT_EQ(Gallery::PicturesDir(), fs::path("/srv/photos"));
  write("XDG_PICTURES_DIR=\"$HOME/\"\n");  // disabled
  EXPECT_EQ(Gallery::PicturesDir(), dir_.Path() / "Pictures");
  // A path that is neither absolute nor under $HOME is ignored in favour of the default.
  write("XDG_PICTURES_DIR=relative\n");
  EXPECT_EQ(Gallery::PicturesDir(), dir_.Path() / "Pictures");
  EXPECT_EQ(Gallery::AlbumDir("Gallery/TLV"), dir_.Path() / "Pictures" / "Gallery" / "TLV");

  ::setenv("HOME", old_home.c_str(), 1);
  // A variable that was unset must be removed again, as an empty value is not the same.
  if (old_cfg)
    ::setenv("XDG_CONFIG_HOME", saved_cfg.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(GalleryTest, LoadImageAtPathAppliesItsOptions) {
  Image img(200, 100, {50, 60, 70, 255});
  SavePng(img, dir_.Path() / "p.png");
  // The longer side is brought down to 50, a quarter of 200, and the height follows from 100 to
  // 25.
  GalleryImage g = Gallery::LoadImageAtPath(dir_.Path() / "p.png", {.max_size = 50, .readable = false});
  EXPECT_EQ(g.image.Width(), 50);
  EXPECT_EQ(g.image.Height(), 25);
  // The source is one flat colour, so scaling must not change it.
  EXPECT_EQ(g.image.At(10, 10), (Rgba8{50, 60, 70, 255}));
  EXPECT_FALSE(g.options.readable);
  EXPECT_TRUE(g.options.mipmaps);
  EXPECT_EQ(Gallery::LoadImageAtPath(dir_.Path() / "p.png").image.Width(), 200);  // no limit
  std::ofstream(dir_.Path() / "q.png") << "garbage";
  // A file that exists but cannot be decoded is a format error; one that is missing is a file
  // error.
  EXPECT_THROW(Gallery::LoadImageAtPath(dir_.Path() / "q.png"), FormatError);
  EXPECT_THROW(Gallery::LoadImageAtPath(dir_.Path() / "none.png"), FileError);
}

}  // namespace
}  // namespace tv
