#pragma once
// The avatar service's API object: the account, the three model lists with
// their next-page links, a model's properties, and download licences.
//
// Every request carries the bearer token (through the OAuth client) and
// "X-Api-Version: 11". Each operation calls exactly one of its callbacks, on
// the main thread in a later frame, never after the Api is destroyed. A
// malformed answer is a "MALFORMED_RESPONSE" error, a refused login an
// "AUTHORIZED_ERROR" (after one token refresh).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/service/oauth.h"
#include "platform/service/records.h"

namespace tv::service {

template <typename T>
using ListCallback = std::function<void(const std::vector<T>& items, const Links& links)>;

class Api {
public:
  explicit Api(OAuthClient& client);
  ~Api();
  Api(const Api&) = delete;
  Api& operator=(const Api&) = delete;

  OAuthClient& Client() { return client_; }

  // GET /api/account: the logged-in user (data.user_detail.user).
  void GetAccount(std::function<void(const Account&)> onSuccess, ErrorCallback onError);

  // The first page of each list, `count` models (1 to 100).
  void GetAccountCharacterModels(int count, ListCallback<CharacterModel> onSuccess, ErrorCallback onError);
  void GetHearts(int count, ListCallback<CharacterModel> onSuccess, ErrorCallback onError);
  void GetStaffPicks(int count, ListCallback<StaffPick> onSuccess, ErrorCallback onError);
  // The page a link record's next link names. Links to any other origin than
  // the configured service are refused ("FORBIDDEN_URL") without a request.
  void GetNextCharacterModels(const Links& links, ListCallback<CharacterModel> onSuccess, ErrorCallback onError);
  void GetNextStaffPicks(const Links& links, ListCallback<StaffPick> onSuccess, ErrorCallback onError);

  // The technical properties of a model's latest version
  // (GET /api/character_models/{id}).
  void GetCharacterModelsProperty(const std::string& modelId,
                                  std::function<void(const CharacterModelProperty&)> onSuccess, ErrorCallback onError);

  // The download-licence publisher: POST /api/download_licenses, then the
  // address the licence's file is served from (the Location of
  // GET /api/download_licenses/{id}/download). The address must be https
  // (or http to 127.0.0.1); it is fetched without credentials.
  void PublishDownloadLicense(const std::string& modelId, std::function<void(const DownloadLicense&)> onSuccess,
                              ErrorCallback onError);
  void GetDownloadLocation(const std::string& licenseId, std::function<void(const std::string& url)> onSuccess,
                           ErrorCallback onError);

  // Largest JSON answer accepted.
  static constexpr uint64_t kMaxAnswerBytes = 4u << 20;

private:
  template <typename T>
  void GetList(std::string url, ListCallback<T> onSuccess, ErrorCallback onError);
  template <typename T>
  void GetNext(const Links& links, ListCallback<T> onSuccess, ErrorCallback onError);
  void Get(std::string url, std::function<void(const Json& whole)> onData, ErrorCallback onError);

  OAuthClient& client_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tv::service
