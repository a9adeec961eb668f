#pragma once
// The avatar service's configuration: the user's "credential.json".
//
// Our own format, one JSON object:
//   client_id                  text, required: the application id the service issued
//   client_secret              text, optional: sent to the token endpoint only when present
//   redirect                   "loopback" (default: a listener on 127.0.0.1 takes the
//                              browser's answer) or "oob" (the service shows the code and
//                              the user types it in)
//   manual_login               bool, default false (true with "oob"): the login panel
//                              offers the code field
//   base_url                   optional, default "https://hub.vroid.com"; an https origin,
//                              or http://127.0.0.1:<port> for local tests
//   scope                      optional, default "default"
//   device_authorization_path  optional: the service's device-authorisation endpoint
//                              (RFC 8628); without it the device-code login is refused
// Nothing of the file is ever logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace tv::service {

// The configuration text is not a valid configuration (the serialisation
// error of the configuration parse). The message names the member, never its value.
class ConfigError : public FormatError {
public:
  using FormatError::FormatError;
};

enum class RedirectKind { Loopback, OutOfBand };

inline constexpr std::string_view kDefaultBaseUrl = "https://hub.vroid.com";
inline constexpr std::string_view kOutOfBandRedirect = "urn:ietf:wg:oauth:2.0:oob";
inline constexpr std::string_view kApiVersion = "11";

struct Config {
  std::string client_id;
  std::optional<std::string> client_secret;
  RedirectKind redirect = RedirectKind::Loopback;
  bool manual_login = false;
  std::string base_url = std::string(kDefaultBaseUrl);  // no trailing slash
  std::string scope = "default";
  std::optional<std::string> device_authorization_path;

  // The manual-login switch the browser reads.
  bool IsManual() const { return manual_login; }
  // base_url + path ("/api/account" -> "https://hub.vroid.com/api/account").
  std::string Url(std::string_view path) const { return base_url + std::string(path); }
};

// ConfigError on malformed text or values.
Config ParseConfig(std::string_view text);

// Where the user puts the file: "credential.json" in the app's persistent
// folder (--data-dir, else $XDG_DATA_HOME/tolvane, else ~/.local/share/tolvane).
std::filesystem::path CredentialPath();
// The file's text, or none when there is no such file. FileError when it
// cannot be read or is larger than 64 KiB.
std::optional<std::string> ReadCredentialText();

}  // namespace tv::service
