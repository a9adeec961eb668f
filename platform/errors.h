#pragma once
// Exceptions raised at the platform's edge.
#include <stdexcept>
#include <string>

namespace tv {

class PlatformError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file could not be read, written, moved or created.
class FileError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

// Why a file from outside was refused, for a message in the user's language;
// the detail names the one thing the message is about (an extension, a bone).
enum class Refusal {
  Damaged,               // anything else that is malformed or out of bounds
  Empty,                 // the file holds nothing
  Truncated,             // the file ends early
  NotGltf,               // neither GLB nor glTF JSON
  UnsupportedExtension,  // it requires an extension that is not read here
  NotVrm,                // a glTF model without the VRM extensions
  Vrm0NotAccepted,       // a VRM 0.x file where only 1.0 is taken
  NoHumanoid,            // no humanoid record, or its bones make no avatar
  MissingBones,          // required humanoid bones are missing (detail: their names)
  BoneNodeMissing,       // a humanoid bone points at a node that does not exist
  Unreadable,            // the file could not be read at all
};

// Input from outside (a file, a record, a setting) is malformed or out of bounds.
class FormatError : public PlatformError {
public:
  explicit FormatError(const std::string& what, Refusal why = Refusal::Damaged, std::string detail = {})
      : PlatformError(what), why_(why), detail_(std::move(detail)) {}
  Refusal Why() const { return why_; }
  const std::string& Detail() const { return detail_; }

private:
  Refusal why_;
  std::string detail_;
};

// A failure handed on by an asynchronous load: the error's message (empty
// when there was none), why the file was refused and the detail.
struct LoadError {
  std::string message;
  Refusal why = Refusal::Damaged;
  std::string detail;

  explicit operator bool() const { return !message.empty(); }
  // FormatError gives its own reason, FileError reads as Unreadable.
  static LoadError Of(const std::exception& e) {
    LoadError r{e.what(), Refusal::Damaged, {}};
    if (const auto* f = dynamic_cast<const FormatError*>(&e)) {
      r.why = f->Why();
      r.detail = f->Detail();
    } else if (dynamic_cast<const FileError*>(&e)) {
      r.why = Refusal::Unreadable;
    }
    if (r.message.empty()) r.message = "failed";
    return r;
  }
};

}  // namespace tv
