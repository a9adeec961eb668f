/*
 * Loads the model list page by page and draws it into the list view. Each request takes a new
 * generation number that its callbacks carry, and an answer touches the model only while that
 * number is still the current one. An accepted answer updates the model, then passes onResponse a
 * renderer that has copied the state it needs. Tab requests replace the list, while "see more"
 * requests append to it.
 */
#include "browser/models/character_models.h"

#include "browser/models/routes.h"
#include "browser/views/panels.h"
#include "platform/log.h"

namespace tv::browser {

using ListTab = CharacterModelsModel::Tab;

// Entries are appended in the order given, without a check for duplicates: a model that the
// service returns on two pages stands in the list twice.
void CharacterModelsModel::MergeCharacterModels(const std::vector<service::CharacterModel>& list) {
  if (!CharacterModels) CharacterModels.emplace();
  CharacterModels->insert(CharacterModels->end(), list.begin(), list.end());
}

// An unset list becomes an empty one here, so Rendering needs no separate case for it.
CharacterModelsRenderer::CharacterModelsRenderer(const CharacterModelsModel& model)
    : _currentUser(model.CurrentUser),
      _active(model.Active),
      _activeTab(model.ActiveTab),
      _characterModels(model.CharacterModels.value_or(std::vector<service::CharacterModel>{})),
      _next(model.Next) {}

// The error line is hidden first, even when there is no list view, so any list rendering clears an
// earlier error. An inactive view is only switched off; its contents stay as they were.
void CharacterModelsRenderer::Rendering(CharacterModelRootView& root) const {
  if (Message* line = root.ApiErrorMessage.Get()) line->SetActive(false);
  CharacterModelsView* view = root.characterModelsView.Get();
  if (!view) return;
  view->SetActive(_active);
  if (!_active) return;
  if (browser::Tab* tab = view->selectTab.Get()) tab->SetActiveIndex(static_cast<int>(_activeTab));
  if (_currentUser)
    if (LoadImage* icon = view->userCharacterModelsUserIcon.Get()) icon->Load(_currentUser->icon.sq170);
  if (VerticalScrollGroup* list = view->userCharacterModelsScrollRoot.Get()) {
    // The click handler keeps the Ref and resolves it at each click, so a thumbnail that outlives
    // its Routes does nothing.
    Ref<Routes> routes = view->_routes;
    list->Insert<CharacterModelThumbnail>(_characterModels, std::function<void(CharacterModelThumbnail*)>(
                                                                [routes](CharacterModelThumbnail* thumbnail) {
                                                                  if (Routes* r = routes.Get())
                                                                    r->ShowCharacterModel(thumbnail->CharacterModel);
                                                                }));
  }
  SetShown(view->seeMoreButton, _next && _next->HasNext());
}

// Example: request 4 is under way when a tab change sends request 5. Answer 4 is dropped and
// _loading stays true, because 5 is still running; answer 5 then clears it.
bool CharacterModelsController::Latest(uint64_t generation) {
  if (generation == _generation) {
    _loading = false;
    return true;
  }
  Log::Info("A model list answer came after a newer request and was dropped.");
  return false;
}

service::ListCallback<service::CharacterModel> CharacterModelsController::OnPage(uint64_t generation, bool append,
                                                                                 OnResponse onResponse) {
  return [this, generation, append, onResponse](const std::vector<service::CharacterModel>& list,
                                                const service::Links& links) {
    if (!Latest(generation)) return;
    _model.Next = links;
    if (append) {
      _model.MergeCharacterModels(list);
    } else {
      // Only a first page opens the view. An appended page leaves Active alone, so it can't reopen
      // a list that was hidden meanwhile.
      _model.CharacterModels = list;
      _model.Active = true;
    }
    onResponse(CharacterModelsRenderer(_model));
  };
}

// Unpacks the model from each pick and passes the result to an OnPage callback, which does the
// generation check and the model update for both kinds of list.
service::ListCallback<service::StaffPick> CharacterModelsController::OnPicks(uint64_t generation, bool append,
                                                                             OnResponse onResponse) {
  auto page = OnPage(generation, append, std::move(onResponse));
  return [page](const std::vector<service::StaffPick>& picks, const service::Links& links) {
    std::vector<service::CharacterModel> models;
    models.reserve(picks.size());
    for (const service::StaffPick& p : picks) models.push_back(p.character_model);
    page(models, links);
  };
}

service::ErrorCallback CharacterModelsController::OnError(uint64_t generation, OnResponse onResponse) {
  return [this, generation, onResponse](const service::ApiError& error) {
    if (!Latest(generation)) return;
    _api.EndSessionOnAuthorizedError(error);
    // The list and its next links are kept, so after a failed "see more" the same page can be
    // requested again.
    _model.ApiError = error;
    onResponse(ApiErrorRenderer(_model));
  };
}

void CharacterModelsController::ShowCharacterModels(const OnResponse& onResponse) {
  CheckLogin(_api, onResponse, [this, onResponse](const service::Account& account) {
    _model.CurrentUser = account;
    TabRequest(_model.ActiveTab, onResponse);
  });
}

// The tab is switched inside the login callback, so ActiveTab keeps its old value until that
// callback runs. The range test makes the cast yield a named Tab value.
void CharacterModelsController::ChangeTab(int tab, const OnResponse& onResponse) {
  if (tab < 0 || tab > 2) return;
  CheckLogin(_api, onResponse, [this, tab, onResponse](const service::Account&) {
    _model.ActiveTab = static_cast<ListTab>(tab);
    TabRequest(_model.ActiveTab, onResponse);
  });
}

void CharacterModelsController::TabRequest(ListTab tab, const OnResponse& onResponse) {
  // The number and the flag are set before the call, so they already hold if the answer comes at
  // once.
  uint64_t generation = ++_generation;
  _loading = true;
  switch (tab) {
    case ListTab::YOURS:
      return _api.GetAccountCharacterModels(kPageSize, OnPage(generation, false, onResponse),
                                            OnError(generation, onResponse));
    case ListTab::LIKE:
      return _api.GetHearts(kPageSize, OnPage(generation, false, onResponse), OnError(generation, onResponse));
    case ListTab::PICKUP:
      return _api.GetStaffPicks(kPageSize, OnPicks(generation, false, onResponse), OnError(generation, onResponse));
  }
  // Reached only for a value that names no tab. No request went out, so no answer would lower the
  // flag, and "see more" would stay blocked.
  _loading = false;
}

void CharacterModelsController::ShowNextCharacterModels(const OnResponse& onResponse) {
  if (_loading) return;
  CheckLogin(_api, onResponse, [this, onResponse](const service::Account&) {
    // Tested again because another request may have started between the first test and the login
    // callback.
    if (_loading || !_model.Next || !_model.Next->HasNext()) return;
    service::Links links = *_model.Next;
    uint64_t generation = ++_generation;
    _loading = true;
    // Staff picks arrive as a different record type and need OnPicks; the other two tabs share one
    // paging call.
    if (_model.ActiveTab == ListTab::PICKUP)
      _api.GetNextStaffPicks(links, OnPicks(generation, true, onResponse), OnError(generation, onResponse));
    else
      _api.GetNextCharacterModels(links, OnPage(generation, true, onResponse), OnError(generation, onResponse));
  });
}

void CharacterModelsController::HideCharacterModels(const OnResponse& onResponse) {
  _model.Active = false;
  onResponse(CharacterModelsRenderer(_model));
}

}  // namespace tv::browser
