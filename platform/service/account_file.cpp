/*
 * Keeps the login tokens between runs as a small JSON file. Saving restricts the folder first,
 * then writes the file for the owner alone. Loading gives either tokens with an access token or
 * none: a file that fails to read, parse or hold one is logged by name and deleted.
 */
#include "platform/service/account_file.h"

#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace tv::service {
namespace {

// token_type has no default here, unlike in StoredTokens; Load turns an empty one into Bearer.
struct TokenFile {
  std::string access_token;
  std::string refresh_token;
  std::string token_type;
  std::string scope;
  int64_t expires_at = 0;
};
TV_JSON_FIELDS(TokenFile, access_token, refresh_token, token_type, scope, expires_at)

constexpr uint64_t kMaxFileBytes = 64 * 1024;

}  // namespace

void CreatePrivateFolder(const std::filesystem::path& dir) {
  Files::CreateFolder(dir);
  // The mode is set after creation because chmod ignores the umask, and this also tightens a
  // folder that already existed.
  if (::chmod(dir.c_str(), 0700) != 0) throw FileError("Cannot restrict folder " + dir.string());
}

AccountFile::AccountFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path AccountFile::DefaultPath() { return Files::PersistentDir() / "service" / "account.json"; }

bool AccountFile::Exists() const { return Files::Exists(path_); }

std::optional<StoredTokens> AccountFile::Load() const {
  if (!Exists()) return std::nullopt;
  try {
    std::vector<uint8_t> bytes = Files::ReadBytes(path_, kMaxFileBytes);
    auto f = FromJson<TokenFile>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (f.access_token.empty()) throw FormatError("no access token");
    return StoredTokens{f.access_token, f.refresh_token, f.token_type.empty() ? "Bearer" : f.token_type, f.scope,
                        f.expires_at};
  } catch (const std::exception&) {
    // The reason may quote the file; name only the file.
    Log::Error("The stored VRoid Hub login in " + path_.string() + " is damaged; logged out.");
    Remove();
    return std::nullopt;
  }
}

void AccountFile::Save(const StoredTokens& t) const {
  CreatePrivateFolder(path_.parent_path());
  TokenFile f{t.access_token, t.refresh_token, t.token_type, t.scope, t.expires_at};
  Files::WriteAtomic(path_, ToJson(f), FileAccess::OwnerOnly);
}

void AccountFile::Remove() const {
  // The error code overload keeps a failed delete from throwing, which Load relies on inside its
  // catch block.
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace tv::service
