/*
 * Takes a downloaded model to the app and shows its technical properties. SetLoadedModel remembers
 * the model, starts the property request and gives the scene object to the event handler;
 * MainSystem, as such a handler, passes it on to the character manager. An object that finds no
 * taker is destroyed through Discard. The property controller keeps the newest answer, and its
 * renderer draws from a copy of that record.
 */
#include "browser/models/loaded_model.h"

#include "browser/views/panels.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/screen.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"

namespace tv::browser {

namespace key = ExampleViewKey;

namespace {

// The reason is logged in every case. A null model, or one that belongs to no scene, is only
// logged, since the object is destroyed through its own scene.
void Discard(SceneObject* model, const std::string& why) {
  Log::Error(why);
  if (model && model->GetScene()) model->GetScene()->Destroy(model);
}

}  // namespace

// ---------------------------------------------------------------- MainSystem

void MainSystem::OnModelLoaded(const std::string& modelId, SceneObject* model) {
  // Looked up at each load, so a manager that appears or goes away between two loads is taken into
  // account.
  CharManager* manager = AppStatic::CharManager.Get();
  if (!manager) return Discard(model, "A VRoid Hub model was loaded with no character manager to show it; it is dropped.");
  manager->UseVroidCharacter(model, modelId);
  Log::Info("The VRoid Hub model " + modelId + " is on stage.");
}

void MainSystem::OnLangChanged(Translator::Locales locale) {
  const char* texts[3];
  if (locale == Translator::Locales::EN) {
    texts[0] = "Select Model";
    texts[1] = "License";
    texts[2] = "Model Property";
  } else if (locale == Translator::Locales::JA) {
    texts[0] = "モデル選択";
    texts[1] = "ライセンス";
    texts[2] = "モデル情報";
  } else {
    // Leaving here keeps the captions as they are for any other locale, and keeps the loop below
    // from reading texts that were never set.
    return;
  }
  // The order must match the texts array, since both are read with the same index. A text field
  // that isn't set is skipped.
  Ref<tv::Text>* fields[3] = {&_selectModelText, &_licenseCheckText, &_modelPropertyText};
  for (int i = 0; i < 3; ++i)
    if (tv::Text* t = fields[i]->Get()) t->text = texts[i];
}

// ---------------------------------------------------------------- properties

void CharacterModelPropertyRenderer::Rendering(CharacterModelRootView& root) const {
  // The overlay follows the active flag even when the property view itself is missing.
  SetShown(root.overlay, _isActive);
  CharacterModelPropertyView* view = root.characterModelPropertyView.Get();
  if (!view) return;
  view->SetActive(_isActive);
  if (!_isActive) return;
  const CaptionTable& lang = Translator::Lang();
  if (Message* m = view->headerTitle.Get()) m->SetText(lang.Get(key::ViewCharacterModelPropertyTitle));
  // Points into this renderer's own copy; null means that no record has arrived yet.
  const service::CharacterModelProperty* p = _property ? &*_property : nullptr;
  // Joins caption, full-width colon and value. The value comes from the service, so it is escaped
  // and can't act as rich text markup; the caption is used as it stands.
  auto text = [&](Ref<Message>& line, std::string_view caption, const std::string& value) {
    if (Message* m = line.Get()) m->SetText(lang.Get(caption) + "\uFF1A" + EscapeRichText(value));
  };
  // Without a record the value is left empty instead of "0", so a mesh count of 0 in a real record
  // can be told from a missing one. The zeros passed in by the calls below only avoid reading
  // through a null pointer and are never shown.
  auto count = [&](Ref<Message>& line, std::string_view caption, int64_t value) {
    text(line, caption, p ? std::to_string(value) : std::string());
  };
  text(view->modelId, key::ViewCharacterModelPropertyModelId, p ? p->id : "");
  text(view->specVersion, key::ViewCharacterModelPropertySpecVersion, p ? p->spec_version : "");
  text(view->exporterVersion, key::ViewCharacterModelPropertyExporterVersion, p ? p->exporter_version : "");
  count(view->triangleCount, key::ViewCharacterModelPropertyTriangleCount, p ? p->triangle_count : 0);
  count(view->meshCount, key::ViewCharacterModelPropertyMeshCount, p ? p->mesh_count : 0);
  count(view->meshPrimitiveCount, key::ViewCharacterModelPropertyMeshPrimitiveCount, p ? p->mesh_primitive_count : 0);
  count(view->meshPrimitiveMorphCount, key::ViewCharacterModelPropertyMeshPrimitiveMorphCount,
        p ? p->mesh_primitive_morph_count : 0);
  count(view->textureCount, key::ViewCharacterModelPropertyTextureCount, p ? p->texture_count : 0);
  count(view->jointCount, key::ViewCharacterModelPropertyJointCount, p ? p->joint_count : 0);
  count(view->materialCount, key::ViewCharacterModelPropertyMaterialCount, p ? p->material_count : 0);
  if (Button* close = view->closeButton.Get())
    if (Message* m = close->Message.Get()) m->SetText(lang.Get(key::ViewCharacterModelPropertyCloseButton));
  // Without a record an empty list is inserted. The empty function means that material items get
  // no callback, unlike the thumbnails of the model list.
  if (VerticalScrollGroup* materials = view->materialDetails.Get())
    materials->Insert<GltfMaterialItem>(p ? p->materials : std::vector<service::GltfMaterial>{},
                                        std::function<void(GltfMaterialItem*)>());
}

void CharacterModelPropertyController::GetCharacterModelProperty(const service::CharacterModel& model,
                                                                 const OnResponse& onResponse) {
  // The number is taken before the login check, so the order of the calls decides and not the
  // order in which logins or answers finish. Example: model A takes 1 and model B takes 2; an
  // answer for A is ignored even if it comes last.
  uint64_t generation = ++_generation;
  // Copied because the callback may run after the caller's model is gone.
  std::string id = model.id;
  CheckLogin(_api, onResponse, [this, generation, id, onResponse](const service::Account&) {
    _api.GetCharacterModelsProperty(
        id,
        [this, generation, onResponse](const service::CharacterModelProperty& property) {
          if (generation != _generation) return;
          // Stored even while the view is closed, so that opening it later can draw the record
          // without a new request.
          _model.CharacterModelProperty = property;
          // A view opened before the answer shows its values now.
          if (_model.Active) onResponse(CharacterModelPropertyRenderer(_model));
        },
        [this, generation, onResponse](const service::ApiError& error) {
          if (generation != _generation) return;
          _api.EndSessionOnAuthorizedError(error);
          _model.ApiError = error;
          // An error is passed on whether or not the property view is open, unlike a property
          // answer.
          onResponse(ApiErrorRenderer(_model));
        });
  });
}

void CharacterModelPropertyController::ShowCharacterModelProperty(const OnResponse& onResponse) {
  // Set before the renderer is built, because its constructor copies the flag.
  _model.Active = true;
  onResponse(CharacterModelPropertyRenderer(_model));
}

void CharacterModelPropertyController::HideCharacterModelProperty(const OnResponse& onResponse) {
  // The record is kept, so reopening the view shows it again.
  _model.Active = false;
  onResponse(CharacterModelPropertyRenderer(_model));
}

// ---------------------------------------------------------------- loaded model

void LoadedCharacterModelController::SetLoadedModel(const service::CharacterModel& model, SceneObject* object,
                                                    const OnResponse& onResponse) {
  _model.CharacterModel = model;
  // The property request starts before the handover and doesn't depend on it: it goes out even
  // when no handler takes the object.
  _propertyController.GetCharacterModelProperty(model, onResponse);
  if (CharacterModelExampleEventHandler* handler = _eventHandler.Get()) {
    handler->OnModelLoaded(model.id, object);
    return;
  }
  Discard(object, "A VRoid Hub model was loaded with nobody to take it; it is dropped.");
}

void LoadedCharacterModelController::ShowLoadedCharacterModel(const OnResponse& onResponse) {
  _model.Active = true;
  // Reuses the detail view through the renderer's constructor for a loaded model.
  onResponse(CharacterModelDetailRenderer(_model));
}

// ---------------------------------------------------------------- rotation

void ModelRotationController::OnPoint() {
  const Vector2 position(0.0f, 0.0f);
  if (_isHolding) {
    float width = static_cast<float>(std::max(1, Screen::Width()));
    float degrees = -(position.x - _prevPosition.x) / width * 180.0f;
    Transform* t = GetTransform();
    t->SetRotation(t->Rotation() * Quat::AngleAxis(degrees, Vector3(0, 1, 0)));
  }
  _prevPosition = position;
}

// Overwrites the rotation instead of turning back step by step, so the result doesn't depend on
// earlier turns.
void ModelRotationController::Reset() { GetTransform()->SetRotation(Quat::Identity()); }

}  // namespace tv::browser
