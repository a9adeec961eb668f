#pragma once
// The photo gallery: albums are folders under the user's pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures; settable). Saving never replaces a
// file: "tolvane.png" becomes "tolvane (1).png", "tolvane (2).png", ... when
// taken. Saves run on a worker thread; their callbacks run on the main thread
// through MainQueue.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_picker.h"
#include "platform/image.h"

namespace tv {

// How a picture from the gallery is to be loaded. `max_size` > 0 scales the
// picture down so that its longer side is at most that many pixels; the
// other flags travel with the picture to the texture it becomes.
struct ImageLoadOptions {
  int max_size = -1;     // -1: no limit beyond the decoder's own caps
  bool readable = true;  // pixels stay readable by code after upload
  bool mipmaps = true;
  bool linear = false;   // pixel values are linear, not sRGB
};

struct GalleryImage {
  Image image;  // rows from the top
  ImageLoadOptions options;
};

class Gallery {
public:
  // `success` and the saved file's path ("" on failure).
  using SaveDone = std::function<void(bool success, const std::string& path)>;

  static std::filesystem::path PicturesDir();
  // Overrides the pictures folder; an empty path goes back to the XDG one.
  static void SetPicturesDir(std::filesystem::path dir);
  // The folder of `album` ("Gallery/TLV": sub-folders by '/'); FormatError
  // when a part of it is not a plain name.
  static std::filesystem::path AlbumDir(std::string_view album);

  // Encodes `image` as PNG or JPEG (by the file name's extension) into the
  // album, on the worker pool, one save after another; `done` runs on the
  // main thread. The image is copied; the caller may change it at once.
  static void SaveImageToGallery(const Image& image, std::string_view album, std::string_view file_name,
                                 SaveDone done);
  // Copies the video (or any) file at `source` into the album.
  static void SaveVideoToGallery(const std::filesystem::path& source, std::string_view album,
                                 std::string_view file_name, SaveDone done);

  // Picking an image goes through the file picker (its busy state and its
  // scripted answers).
  static bool IsBusy() { return FilePicker::IsBusy(); }
  static Permission PickImage(FilePicker::PickDone done, std::string_view title = "",
                              std::string_view mime = "image/*");

  // Loads a PNG or JPEG file; FileError or FormatError when it cannot.
  static GalleryImage LoadImageAtPath(const std::filesystem::path& path, const ImageLoadOptions& options = {});

  // Blocks until every save started so far has done its file work (the
  // callbacks are still queued on the main thread).
  static void WaitIdle();
};

// `dir`/`file_name`, or with " (n)" before the extension when that is
// taken, created from a temporary file by a rename that never replaces.
// Creates `dir`. Returns the path written; FileError or FormatError.
std::filesystem::path WriteUniqueFile(const std::filesystem::path& dir, std::string_view file_name,
                                      std::string_view bytes);
std::filesystem::path CopyToUniqueFile(const std::filesystem::path& from, const std::filesystem::path& dir,
                                       std::string_view file_name);

}  // namespace tv
