#pragma once
// The model list: three tabs (the user's models, hearted models, staff
// picks), ten models per request, and "see more" paging along the service's
// next links. Answers of a request that a newer one replaced are dropped,
// and "see more" waits while a page is loading.
#include <cstdint>
#include <optional>
#include <vector>

#include "browser/session/api_controller.h"

namespace tv::browser {

struct CharacterModelsModel : ApplicationModel {
  enum class Tab { YOURS = 0, LIKE = 1, PICKUP = 2 };
  Tab ActiveTab = Tab::YOURS;
  std::optional<service::Account> CurrentUser;
  std::optional<std::vector<service::CharacterModel>> CharacterModels;
  std::optional<service::Links> Next;

  void MergeCharacterModels(const std::vector<service::CharacterModel>& list);
};

class CharacterModelsRenderer final : public IRenderer {
public:
  explicit CharacterModelsRenderer(const CharacterModelsModel& model);
  void Rendering(CharacterModelRootView& root) const override;

private:
  std::optional<service::Account> _currentUser;
  bool _active;
  CharacterModelsModel::Tab _activeTab;
  std::vector<service::CharacterModel> _characterModels;
  std::optional<service::Links> _next;
};

class CharacterModelsController final : public BaseController {
public:
  static constexpr int kPageSize = 10;

  explicit CharacterModelsController(ApiController& api) : _api(api) {}
  const CharacterModelsModel& Model() const { return _model; }
  // A list request is under way.
  bool Loading() const { return _loading; }

  void ShowCharacterModels(const OnResponse& onResponse);
  // Tabs outside 0 to 2 are ignored.
  void ChangeTab(int tab, const OnResponse& onResponse);
  void ShowNextCharacterModels(const OnResponse& onResponse);
  void HideCharacterModels(const OnResponse& onResponse);

private:
  void TabRequest(CharacterModelsModel::Tab tab, const OnResponse& onResponse);
  // The callbacks of one request: dropped unless it is still the latest.
  service::ListCallback<service::CharacterModel> OnPage(uint64_t generation, bool append, OnResponse onResponse);
  service::ListCallback<service::StaffPick> OnPicks(uint64_t generation, bool append, OnResponse onResponse);
  service::ErrorCallback OnError(uint64_t generation, OnResponse onResponse);
  bool Latest(uint64_t generation);

  ApiController& _api;
  CharacterModelsModel _model;
  uint64_t _generation = 0;
  bool _loading = false;
};

}  // namespace tv::browser
