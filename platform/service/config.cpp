/*
 * Reads credential.json as text and turns such text into a checked Config. Reading and parsing are
 * separate calls, so ParseConfig also works on text from elsewhere. Parsing stops at the first bad
 * member with a ConfigError, and absent optional members keep the defaults of Config.
 */
#include "platform/service/config.h"

#include "platform/files.h"
#include "platform/json.h"
#include "platform/service/http.h"

namespace tv::service {
namespace {

[[noreturn]] void Bad(const std::string& what) { throw ConfigError("credential.json: " + what); }

// Null counts as absent. The length limit is in bytes, and bytes are compared as unsigned so that
// UTF-8 text above 0x7f is not taken for control characters.
std::optional<std::string> Text(const Json& j, const char* key, size_t max_len) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) Bad(std::string("\"") + key + "\" must be text");
  std::string v = it->get<std::string>();
  if (v.size() > max_len) Bad(std::string("\"") + key + "\" is too long");
  for (unsigned char c : v)
    if (c < 0x20 || c == 0x7f) Bad(std::string("\"") + key + "\" holds control characters");
  return v;
}

}  // namespace

Config ParseConfig(std::string_view text) {
  Json j;
  try {
    j = ParseJson(text);
  } catch (const FormatError&) {
    // The parser's message quotes the text around the fault: leave it out.
    throw ConfigError("credential.json: not valid JSON");
  }
  if (!j.is_object()) Bad("expected a JSON object");
  Config c;
  auto id = Text(j, "client_id", 512);
  if (!id || id->empty()) Bad("\"client_id\" is missing");
  c.client_id = *id;
  c.client_secret = Text(j, "client_secret", 512);
  // An empty secret becomes no secret, since its mere presence decides whether it is sent.
  if (c.client_secret && c.client_secret->empty()) c.client_secret.reset();

  if (auto r = Text(j, "redirect", 32)) {
    if (*r == "loopback")
      c.redirect = RedirectKind::Loopback;
    else if (*r == "oob")
      c.redirect = RedirectKind::OutOfBand;
    else
      Bad("\"redirect\" must be \"loopback\" or \"oob\"");
  }
  if (auto it = j.find("manual_login"); it != j.end() && !it->is_null()) {
    if (!it->is_boolean()) Bad("\"manual_login\" must be true or false");
    c.manual_login = it->get<bool>();
  }
  // Placed after manual_login is read, so oob wins over an explicit false.
  if (c.redirect == RedirectKind::OutOfBand) c.manual_login = true;

  if (auto b = Text(j, "base_url", 256)) {
    // Config::Url joins base and path as they stand, so a trailing slash left here would be
    // doubled by the one that starts /api/account.
    std::string base = *b;
    while (!base.empty() && base.back() == '/') base.pop_back();
    UrlParts p;
    if (!ParseUrl(base, p) || p.path != "/" || base.find('?') != std::string::npos ||
        base.find('#') != std::string::npos)
      Bad("\"base_url\" must be an origin such as https://hub.vroid.com");
    if (!IsAllowedTransport(base)) Bad("\"base_url\" must use https (plain http only to 127.0.0.1)");
    c.base_url = base;
  }
  if (auto s = Text(j, "scope", 128)) {
    if (s->empty()) Bad("\"scope\" is empty");
    c.scope = *s;
  }
  if (auto d = Text(j, "device_authorization_path", 256)) {
    // Refusing a double slash anywhere also refuses a leading one, which would otherwise read as
    // the start of a host name.
    if (d->empty() || (*d)[0] != '/' || d->find("//") != std::string::npos || d->find('#') != std::string::npos)
      Bad("\"device_authorization_path\" must be a path such as /oauth/device_authorization");
    c.device_authorization_path = *d;
  }
  return c;
}

std::filesystem::path CredentialPath() { return Files::PersistentDir() / "credential.json"; }

std::optional<std::string> ReadCredentialText() {
  std::filesystem::path p = CredentialPath();
  if (!Files::Exists(p)) return std::nullopt;
  std::vector<uint8_t> bytes = Files::ReadBytes(p, 64 * 1024);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tv::service
