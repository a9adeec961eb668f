/*
 * Turns calls on the avatar service into authorized HTTP requests and hands back typed records.
 * The JSON reads go through Get, which checks the answer and passes the whole document on; GetList
 * adds the reading of items and page links, and GetNext feeds a checked next link back into
 * GetList. The two licence calls build their own requests, and their order matters:
 * PublishDownloadLicense yields the licence whose id GetDownloadLocation needs. Answer callbacks
 * are bound to life_, which ends with the Api.
 */
#include "platform/service/api.h"

#include <algorithm>

namespace tv::service {
namespace {

ApiError Malformed(const std::exception& e) {
  return MakeError("MALFORMED_RESPONSE", std::string("VRoid Hub's answer could not be read: ") + e.what());
}

// Counts outside 1 to 100 are pulled to the nearer end: 0 asks for 1 and 500 asks for 100.
std::string CountQuery(int count) { return "?count=" + std::to_string(std::clamp(count, 1, 100)); }

}  // namespace

// The client is held by reference, so it must outlive this object.
Api::Api(OAuthClient& client) : client_(client) {}

Api::~Api() = default;

void Api::Get(std::string url, std::function<void(const Json& whole)> onData, ErrorCallback onError) {
  HttpRequest r;
  r.url = std::move(url);
  r.max_body_bytes = kMaxAnswerBytes;
  client_.SendAuthorized(std::move(r), Guarded(life_, [onData, onError](HttpResponse resp) {
                           if (!resp.Ok()) return onError(ErrorFromResponse(resp));
                           Json whole;
                           try {
                             // Called for its check and to fill whole; the result is left unused
                             // because lists also need _links, which sits beside data.
                             AnswerData(resp, &whole);
                           } catch (const FormatError& e) {
                             return onError(Malformed(e));
                           }
                           // Outside the try block, so a FormatError thrown by the callback itself
                           // is not reported as a bad answer.
                           onData(whole);
                         }));
}

template <typename T>
void Api::GetList(std::string url, ListCallback<T> onSuccess, ErrorCallback onError) {
  // onError is both captured and passed on because either stage may fail: Get reports request
  // errors and then never reaches this lambda, while the lambda reports records it cannot read.
  Get(std::move(url),
      [onSuccess, onError](const Json& whole) {
        std::vector<T> items;
        Links links;
        try {
          const Json& data = whole["data"];
          if (!data.is_array()) throw FormatError("\"data\" is not a list");
          items.reserve(data.size());
          // One unreadable item fails the whole page; no partial list reaches onSuccess.
          for (const Json& item : data) items.push_back(ReadRecord<T>(item));
          if (auto it = whole.find("_links"); it != whole.end()) links = ReadRecord<Links>(*it);
        } catch (const FormatError& e) {
          return onError(Malformed(e));
        }
        onSuccess(items, links);
      },
      onError);
}

void Api::GetAccount(std::function<void(const Account&)> onSuccess, ErrorCallback onError) {
  Get(client_.GetConfig().Url("/api/account"),
      [onSuccess, onError](const Json& whole) {
        Account account;
        try {
          const Json& data = whole["data"];
          // Each level is tested before it is indexed, so the order matters: the later tests look
          // inside what the earlier ones found.
          if (!data.is_object() || !data.contains("user_detail") || !data["user_detail"].is_object() ||
              !data["user_detail"].contains("user"))
            throw FormatError("no \"data.user_detail.user\"");
          account = ReadRecord<Account>(data["user_detail"]["user"]);
          if (account.id.empty()) throw FormatError("the user has no id");
        } catch (const FormatError& e) {
          return onError(Malformed(e));
        }
        onSuccess(account);
      },
      onError);
}

void Api::GetAccountCharacterModels(int count, ListCallback<CharacterModel> onSuccess, ErrorCallback onError) {
  GetList<CharacterModel>(client_.GetConfig().Url("/api/account/character_models" + CountQuery(count)),
                          std::move(onSuccess), std::move(onError));
}

void Api::GetHearts(int count, ListCallback<CharacterModel> onSuccess, ErrorCallback onError) {
  GetList<CharacterModel>(client_.GetConfig().Url("/api/hearts" + CountQuery(count)), std::move(onSuccess),
                          std::move(onError));
}

void Api::GetStaffPicks(int count, ListCallback<StaffPick> onSuccess, ErrorCallback onError) {
  GetList<StaffPick>(client_.GetConfig().Url("/api/staff_picks" + CountQuery(count)), std::move(onSuccess),
                     std::move(onError));
}

namespace {
// The next link as an absolute URL on the service, or empty when it points elsewhere.
std::string NextUrl(const Config& config, const Links& links) {
  // No next link gives the same empty result as a foreign one, so GetNext answers both with
  // FORBIDDEN_URL.
  if (!links.HasNext()) return {};
  std::string href = links.next->href;
  // A path such as /api/hearts?page=2 gets the configured base in front. One starting with two
  // slashes would name another host, so it stays as it is and must pass the origin test below.
  // That test matters because the request will carry the bearer token.
  if (!href.empty() && href[0] == '/' && (href.size() < 2 || href[1] != '/')) href = config.Url(href);
  return SameOrigin(href, config.base_url) ? href : std::string();
}
}  // namespace

template <typename T>
void Api::GetNext(const Links& links, ListCallback<T> onSuccess, ErrorCallback onError) {
  std::string url = NextUrl(client_.GetConfig(), links);
  if (url.empty()) {
    // Deferred so that the caller is not called back from inside its own GetNext call, just as
    // with a real request.
    client_.Later(Guarded(life_, [onError] {
      onError(MakeError("FORBIDDEN_URL", "Refused to follow a page link that leaves VRoid Hub."));
    }));
    return;
  }
  GetList<T>(std::move(url), std::move(onSuccess), std::move(onError));
}

void Api::GetNextCharacterModels(const Links& links, ListCallback<CharacterModel> onSuccess, ErrorCallback onError) {
  GetNext<CharacterModel>(links, std::move(onSuccess), std::move(onError));
}

void Api::GetNextStaffPicks(const Links& links, ListCallback<StaffPick> onSuccess, ErrorCallback onError) {
  GetNext<StaffPick>(links, std::move(onSuccess), std::move(onError));
}

void Api::GetCharacterModelsProperty(const std::string& modelId,
                                     std::function<void(const CharacterModelProperty&)> onSuccess,
                                     ErrorCallback onError) {
  Get(client_.GetConfig().Url("/api/character_models/" + PercentEncode(modelId)),
      [onSuccess, onError](const Json& whole) {
        CharacterModelProperty p;
        try {
          const Json& data = whole["data"];
          // Two answer shapes are accepted: the model under data.character_model, or data being
          // the model itself.
          const Json& model = data.is_object() && data.contains("character_model") ? data["character_model"] : data;
          auto m = ReadRecord<CharacterModel>(model);
          // Copies just the statistics part of p, so the id is set separately. A model without a
          // latest version still succeeds, with its id and default statistics.
          if (m.latest_character_model_version)
            static_cast<ModelFileStats&>(p) = *m.latest_character_model_version;
          p.id = m.id;
        } catch (const FormatError& e) {
          return onError(Malformed(e));
        }
        onSuccess(p);
      },
      onError);
}

void Api::PublishDownloadLicense(const std::string& modelId, std::function<void(const DownloadLicense&)> onSuccess,
                                 ErrorCallback onError) {
  HttpRequest r;
  r.method = "POST";
  r.url = client_.GetConfig().Url("/api/download_licenses");
  r.headers = {{"Content-Type", "application/json"}};
  r.body = DumpJson(Json{{"character_model_id", modelId}});
  r.max_body_bytes = kMaxAnswerBytes;
  client_.SendAuthorized(std::move(r), Guarded(life_, [onSuccess, onError](HttpResponse resp) {
                           if (!resp.Ok()) return onError(ErrorFromResponse(resp));
                           DownloadLicense license;
                           try {
                             license = ReadRecord<DownloadLicense>(AnswerData(resp));
                             if (license.id.empty()) throw FormatError("the licence has no id");
                           } catch (const FormatError& e) {
                             return onError(Malformed(e));
                           }
                           onSuccess(license);
                         }));
}

void Api::GetDownloadLocation(const std::string& licenseId, std::function<void(const std::string& url)> onSuccess,
                              ErrorCallback onError) {
  HttpRequest r;
  r.url = client_.GetConfig().Url("/api/download_licenses/" + PercentEncode(licenseId) + "/download");
  r.max_body_bytes = kMaxAnswerBytes;
  // A redirect is the wanted answer here, so Ok() is not the test. Request failures come first,
  // then the status: 302 goes on to the address check, 404 becomes the service's error, and 200 is
  // malformed since it names no address.
  client_.SendAuthorized(std::move(r), Guarded(life_, [onSuccess, onError](HttpResponse resp) {
                           if (!resp.error_code.empty()) return onError(ErrorFromResponse(resp));
                           bool redirect = resp.status == 301 || resp.status == 302 || resp.status == 303 ||
                                           resp.status == 307 || resp.status == 308;
                           if (!redirect) {
                             if (resp.status >= 400) return onError(ErrorFromResponse(resp));
                             return onError(MakeError("MALFORMED_RESPONSE",
                                                      "VRoid Hub did not name the model file's address."));
                           }
                           if (!IsAllowedTransport(resp.location))
                             return onError(MakeError("FORBIDDEN_URL",
                                                      "Refused to download the model from an address that is not https."));
                           onSuccess(resp.location);
                         }));
}

}  // namespace tv::service
