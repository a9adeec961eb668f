#pragma once
// The stored login: the service's tokens in an owner-only (0600) JSON file,
// written atomically, never logged. A damaged file is refused (removed, with
// an error line that names the file, not its content) and reads as no login.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tv::service {

struct StoredTokens {
  std::string access_token;
  std::string refresh_token;
  std::string token_type = "Bearer";
  std::string scope;
  int64_t expires_at = 0;  // Unix seconds; 0 when the service gave no lifetime
};

class AccountFile {
public:
  explicit AccountFile(std::filesystem::path path);
  // "service/account.json" in the app's persistent folder.
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Path() const { return path_; }
  bool Exists() const;
  std::optional<StoredTokens> Load() const;
  // FileError when it cannot be written.
  void Save(const StoredTokens& tokens) const;
  void Remove() const;

private:
  std::filesystem::path path_;
};

// Creates `dir` (with parents) and makes it owner-only (0700).
void CreatePrivateFolder(const std::filesystem::path& dir);

}  // namespace tv::service
