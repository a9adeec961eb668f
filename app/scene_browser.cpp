// The VRoid Hub browser: its views under "Canvas/VroidHub" (the login
// panels, the model list, the overlay, the two terms-of-use details, the
// download, the properties and the error line, each hidden until a
// renderer shows it), the router and the hand-over to the stage on
// "Browser", and the browser's entries in the stage's character box.
//
// Objects other areas and scripts use:
//   "Browser"                     Routes and MainSystem
//   "Canvas/VroidHub"             the root view (CharacterModelRootView)
//   "Canvas/Stage/BoxesPanel/Boxes/ChangeCharacterBox/VroidHub"   the entries
#include <string>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "browser/models/routes.h"
#include "browser/views/panels.h"
#include "platform/log.h"
#include "platform/service/config.h"
#include "platform/ui.h"

namespace tv::app {

namespace {

using namespace tv::browser;

// The app's setting for the model cache's key (mixed with a random
// per-install key, so it is no secret on its own).
constexpr const char* kModelCachePassword = "tolvane-model-cache";

// Makes the small view parts that BuildViews repeats. Each helper creates an object, puts the
// platform's control on it, adds the browser's view component beside it and links the two, so
// callers only store the returned view in the panel's field. It holds a reference to the scene and
// lives no longer than BuildViews.
struct Builder {
  Scene& scene;

  Transform* Obj(const std::string& name, Transform* parent) { return scene.CreateObject(name, parent)->GetTransform(); }

  // The text starts empty with rich text on, so markup in whatever is set later is read as
  // formatting. The Message is the view the panels hold, and its _text points at the Text on the
  // same object.
  Message* AddMessage(const std::string& name, Transform* parent, int fontSize = 15) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* text = o->AddComponent<tv::Text>("");
    text->richText = true;
    text->fontSize = fontSize;
    auto* m = o->AddComponent<Message>();
    m->_text = text;
    return m;
  }

  // A control with its caption on a child "Caption".
  template <typename V>
  void Caption(V* view, Transform* control) {
    // V can be any view with a Message field; here it is browser::Button or ToggleBox. The caption
    // is centred, and a caller that wants it otherwise changes the alignment after this call.
    view->Message = AddMessage("Caption", control);
    view->Message->_text->alignment = TextAnchor::MiddleCenter;
  }

  // Two components share the object: tv::Button takes the click, and browser::Button is the view
  // that renderers get. Handlers are therefore bound through view->_button. Both names are written
  // with their namespace because the using directive above makes a plain Button ambiguous. The
  // caption stays empty until someone sets it.
  browser::Button* AddButton(const std::string& name, Transform* parent) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<tv::Button>();
    auto* view = o->AddComponent<browser::Button>();
    view->_button = b;
    Caption(view, o->GetTransform());
    return view;
  }

  // A square of the given size, tinted white at 8 percent opacity to begin with. LoadImage keeps
  // the RawImage it is to fill.
  LoadImage* AddImage(const std::string& name, Transform* parent, float size) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* raw = o->AddComponent<RawImage>();
    raw->preferredWidth = size;
    raw->preferredHeight = size;
    raw->color = Color(1, 1, 1, 0.08f);
    auto* image = o->AddComponent<LoadImage>();
    image->_rawImage = raw;
    return image;
  }

  // The component sits on the row itself, so switching the row off hides the icon and the name
  // together.
  IconText* AddIconText(const std::string& name, Transform* parent) {
    Transform* row = Row(scene, name, parent);
    auto* info = row->Owner()->AddComponent<IconText>();
    info->_icon = AddImage("Icon", row, 48.0f);
    info->_text = Add<tv::Text>(scene, "Name", row, "");
    return info;
  }

  // A panel in the middle of the screen, hidden until a renderer shows it,
  // with the view component T on it.
  template <typename T>
  T* AddPanel(const std::string& name, Transform* parent, float width) {
    // The object is switched off before T is added, so T joins an inactive object. Only the alpha
    // of the panel's background is changed here; its default colour stays. The Panel remains
    // reachable through the returned view's owner, which is how callers set a title or another
    // background.
    SceneObject* o = scene.CreateObject(name, parent);
    auto* panel = o->AddComponent<Panel>(PanelSide::Center);
    panel->size = width;
    panel->background.a = 1.0f;  // the stage's panels do not show through
    o->SetActive(false);
    return o->AddComponent<T>();
  }

  // Fills the top part that both terms-of-use panels share, through their common base
  // CharacterModelDetailParts. Children appear in the order they are created, so this runs first,
  // then the permission lines are added, and DetailControls closes the panel.
  void DetailHead(CharacterModelDetailParts* v, Transform* p) {
    Transform* head = Row(scene, "Head", p);
    v->characterModelIcon = AddImage("Portrait", head, 96.0f);
    Transform* names = Group(scene, "Names", head);
    v->characterName = AddMessage("CharacterName", names, 17);
    v->characterModelName = AddMessage("ModelName", names);
    v->characterModelPublisherName = AddMessage("Publisher", names, 13);
    v->modelUseConditions = AddMessage("Conditions", p, 16);
    v->vrmFormat = AddMessage("Format", p, 14);
  }

  // Adds the accept box and the two buttons below the permission lines. It sets isAccepted,
  // acceptButton and cancelButton, which bindDetail dereferences, so it must run before that.
  void DetailControls(CharacterModelDetailParts* v, Transform* p) {
    SceneObject* accept = scene.CreateObject("Accept", p);
    auto* toggle = accept->AddComponent<tv::Toggle>();
    auto* box = accept->AddComponent<ToggleBox>();
    box->_toggle = toggle;
    Caption(box, accept->GetTransform());
    // Caption has just centred this text; beside a check box it goes to the left instead.
    box->Message->_text->alignment = TextAnchor::MiddleLeft;
    v->isAccepted = box;
    Transform* buttons = Row(scene, "Buttons", p);
    v->acceptButton = AddButton("Use", buttons);
    v->cancelButton = AddButton("Cancel", buttons);
  }
};

// Creates every panel under "VroidHub", binds its controls to the router and returns the root view
// that holds them all. The order of creation matters: a later sibling lies over an earlier one, so
// the login panels and the list come first, then the overlay, then the panels it sits behind, and
// the error line last.
CharacterModelRootView* BuildViews(Scene& scene, Transform* canvas, Routes* routes) {
  Builder b{scene};
  SceneObject* rootObj = scene.CreateObject("VroidHub", canvas);
  auto* root = rootObj->AddComponent<CharacterModelRootView>();
  Transform* r = rootObj->GetTransform();
  // The lambdas below keep this Ref rather than the raw pointer and test it on each call, so a
  // click does nothing once the reference is empty.
  Ref<Routes> rt(routes);

  // The login panel (browser login, with the code field).
  auto* login = b.AddPanel<LoginView>("Login", r, 360.0f);
  Transform* lp = login->GetTransform();
  login->Owner()->GetComponent<Panel>()->title = "VRoid Hub";
  login->accountInfo = b.AddIconText("Account", lp);
  login->loginConnectButton = b.AddButton("Connect", lp);
  login->logoutButton = b.AddButton("Logout", lp);
  SceneObject* codeObj = scene.CreateObject("Code", lp);
  // A nested panel with a fully transparent background: it groups the label and the field without
  // painting a box inside the login panel.
  codeObj->AddComponent<Panel>()->background = Color(0, 0, 0, 0);
  auto* code = codeObj->AddComponent<LabelCodeField>();
  code->Label = b.AddMessage("Label", codeObj->GetTransform());
  auto* field = Add<InputField>(scene, "Field", codeObj->GetTransform());
  field->characterLimit = 1024;
  code->Field = field;
  login->codeField = code;
  login->loginButton = b.AddButton("Login", lp);
  login->connectionFailureMessageText = b.AddMessage("ConnectionFailure", lp);
  login->loginFailureMessageText = b.AddMessage("LoginFailure", lp);
  // This is the free AddButton, which takes its caption and returns a control to bind directly.
  // The member b.AddButton returns a view instead, whose control is behind _button.
  AddButton(scene, "Close", "Close", lp)->Bind("Routes.CloseLoginPanel", routes, &Routes::CloseLoginPanel);
  login->loginConnectButton->_button->Bind("Routes.Login", routes, &Routes::Login);
  login->logoutButton->_button->Bind("Routes.Logout", routes, &Routes::Logout);
  // The label carries the field's path below the panel, so a listing of the controls shows where
  // the argument comes from. The click passes the field on whatever it holds.
  login->loginButton->_button->Bind("Routes.SendAuthorizeCode(Code/Field)", [rt, f = Ref<InputField>(field)] {
    if (rt && f) rt->SendAuthorizeCode(f.Get());
  });
  // Ending the edit also sends the code, but an empty field is skipped here, so entering and
  // leaving the field without typing sends nothing.
  field->BindEndEdit("Routes.SendAuthorizeCode", [rt, f = Ref<InputField>(field)](std::string) {
    if (rt && f && !f->Text().empty()) rt->SendAuthorizeCode(f.Get());
  });
  // All the parts start hidden, and only the title and the Close button remain when the panel is
  // first shown. The list type is spelled out because the parts are of different classes and have
  // BaseView as their common base; a new part that should start hidden must be added here.
  for (BaseView* part : std::initializer_list<BaseView*>{
           login->accountInfo.Get(), login->loginConnectButton.Get(), login->logoutButton.Get(), code,
           login->loginButton.Get(), login->connectionFailureMessageText.Get(), login->loginFailureMessageText.Get()})
    part->SetActive(false);

  // The device-code login panel.
  auto* device = b.AddPanel<DeviceLoginView>("DeviceLogin", r, 360.0f);
  Transform* dp = device->GetTransform();
  device->Owner()->GetComponent<Panel>()->title = "VRoid Hub";
  device->accountInfo = b.AddIconText("Account", dp);
  device->loginConnectButton = b.AddButton("Connect", dp);
  device->logoutButton = b.AddButton("Logout", dp);
  Transform* uriObj = Group(scene, "VerificationUri", dp);
  // Group returns a Transform, so the view component is added through its owner. Description and
  // address are children of that object and are shown or hidden with it.
  auto* uri = uriObj->Owner()->AddComponent<VerificationURIField>();
  uri->verificationURIDescription = b.AddMessage("Description", uriObj);
  uri->verificationURI = b.AddMessage("Uri", uriObj, 17);
  device->verificationURIField = uri;
  Transform* userCodeObj = Group(scene, "UserCode", dp);
  auto* userCode = userCodeObj->Owner()->AddComponent<UserCodeField>();
  userCode->userCodeDescription = b.AddMessage("Description", userCodeObj);
  // The user has to read this code and type it on the service's page, so it is larger than the
  // lines around it and bold.
  userCode->userCode = b.AddMessage("Code", userCodeObj, 24);
  userCode->userCode->_text->bold = true;
  device->userCodeField = userCode;
  device->connectionFailureMessageText = b.AddMessage("ConnectionFailure", dp);
  device->loginFailureMessageText = b.AddMessage("LoginFailure", dp);
  AddButton(scene, "Close", "Close", dp)->Bind("Routes.CloseLoginPanel", routes, &Routes::CloseLoginPanel);
  device->loginConnectButton->_button->Bind("Routes.Login", routes, &Routes::Login);
  device->logoutButton->_button->Bind("Routes.Logout", routes, &Routes::Logout);
  // The same start as in the browser login panel. The address and the user code are listed as
  // whole groups, so their child messages need no entries of their own.
  for (BaseView* part : std::initializer_list<BaseView*>{device->accountInfo.Get(), device->loginConnectButton.Get(),
                                                         device->logoutButton.Get(), uri, userCode,
                                                         device->connectionFailureMessageText.Get(),
                                                         device->loginFailureMessageText.Get()})
    part->SetActive(false);

  // The model list: the user's icon, three tabs, the thumbnails, see more.
  auto* list = b.AddPanel<CharacterModelsView>("CharacterModels", r, 500.0f);
  Transform* mp = list->GetTransform();
  list->_routes = routes;
  list->Owner()->GetComponent<Panel>()->title = "VRoid Hub";
  Transform* header = Row(scene, "Header", mp);
  list->userCharacterModelsUserIcon = b.AddImage("UserIcon", header, 40.0f);
  Transform* tabsObj = Row(scene, "Tabs", header);
  auto* tabs = tabsObj->Owner()->AddComponent<browser::Tab>();
  // The position in these two parallel arrays is the tab index that Routes::ChangeTab receives: 0
  // is "Mine", 2 is "StaffPicks". The names are object names and so part of the paths scripts use,
  // while the captions are only shown; reordering means changing both arrays and whatever reads
  // the index.
  const char* tabNames[3] = {"Mine", "Hearts", "StaffPicks"};
  const char* tabCaptions[3] = {"My models", "Hearted", "Staff picks"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* t = scene.CreateObject(tabNames[i], tabsObj);
    // The index is captured by value, so each tab keeps its own number after the loop ends. The
    // third tab is listed as "Routes.ChangeTab(2)".
    t->AddComponent<tv::Button>()->Bind("Routes.ChangeTab(" + std::to_string(i) + ")", [rt, i] {
      if (rt) rt->ChangeTab(i);
    });
    auto* item = t->AddComponent<ToggleImage>();
    // The caption goes first: a button shows the first text below it.
    Add<tv::Text>(scene, "Caption", t->GetTransform(), tabCaptions[i])->alignment = TextAnchor::MiddleCenter;
    // Two images share the tab: a translucent blue one for the chosen state and a fully
    // transparent one for the other.
    auto* on = Add<UIImage>(scene, "Active", t->GetTransform());
    on->color = Color(0.35f, 0.55f, 0.9f, 0.45f);
    auto* off = Add<UIImage>(scene, "Inactive", t->GetTransform());
    off->color = Color(0, 0, 0, 0);
    item->_activeImage = on->Owner();
    item->_nonActiveImage = off->Owner();
    // Both images are assigned before this call. The first tab starts as the chosen one and the
    // other two do not.
    item->ToggleActive(i == 0);
    // Items are added in index order, so an item's place in the list equals the number its button
    // sends.
    tabs->_tabItems.push_back(item);
  }
  list->selectTab = tabs;
  SceneObject* scroll = scene.CreateObject("Models", mp);
  auto* sv = scroll->AddComponent<ScrollView>();
  sv->columns = 3;
  sv->preferredHeight = 560.0f;
  auto* group = scroll->AddComponent<VerticalScrollGroup>();
  // The template is the pattern for one entry of the list: the button, the thumbnail view, a
  // portrait and a name. It is built once and handed to the scroll group, so a change to the look
  // of an entry belongs here.
  SceneObject* thumbTmpl = scene.CreateTemplate("Thumbnail");
  auto* thumbButton = thumbTmpl->AddComponent<tv::Button>();
  thumbButton->preferredHeight = 170.0f;
  auto* thumb = thumbTmpl->AddComponent<CharacterModelThumbnail>();
  {
    SceneObject* portrait = scene.CreateObject("Portrait", thumbTmpl->GetTransform());
    auto* raw = portrait->AddComponent<RawImage>();
    raw->color = Color(1, 1, 1, 0.08f);
    auto* image = portrait->AddComponent<LoadImage>();
    image->_rawImage = raw;
    thumb->_image = image;
    auto* name = Add<tv::Text>(scene, "Name", thumbTmpl->GetTransform(), "");
    name->fontSize = 12;
    name->alignment = TextAnchor::LowerCenter;
    thumb->_name = name;
  }
  // OnClickVerticalItem is named through the base class template, so the thumbnail is cast to that
  // same base and the object and the member pointer agree in type.
  thumbButton->Bind("CharacterModelThumbnail.OnClickVerticalItem",
                    static_cast<VerticalScrollItem<service::CharacterModel>*>(thumb),
                    &VerticalScrollItem<service::CharacterModel>::OnClickVerticalItem);
  group->_instanceTemplate = thumbTmpl;
  list->userCharacterModelsScrollRoot = group;
  list->seeMoreButton = b.AddButton("SeeMore", mp);
  // b.AddButton leaves a caption empty, so this fixed one is set by hand. The button itself starts
  // hidden, as there are no models to continue from yet.
  list->seeMoreButton->Message->SetText("See more");
  list->seeMoreButton->_button->Bind("Routes.SeeMore", routes, &Routes::SeeMore);
  list->seeMoreButton->SetActive(false);
  AddButton(scene, "Close", "Close", mp)->Bind("Routes.HideCharacterModels", routes, &Routes::HideCharacterModels);

  // The overlay behind the details, the download and the properties.
  auto* overlay = b.AddPanel<ModalOverlay>("Overlay", r, 10000.0f);
  {
    // AddPanel made the background opaque; here it becomes black at 55 percent, which dims the
    // panels below while leaving them visible. The panel is 10000 wide, and since it has no
    // content of its own, the empty text gives it a height of 10000 too, so it covers the screen.
    auto* panel = overlay->Owner()->GetComponent<Panel>();
    panel->background = Color(0, 0, 0, 0.55f);
    panel->padding = 0.0f;
    Add<tv::Text>(scene, "Fill", overlay->GetTransform(), "")->preferredHeight = 10000.0f;
  }
  root->overlay = overlay;

  // The terms of use of a VRM 0.x model, then of a VRM 1.0 model.
  auto bindDetail = [&](CharacterModelDetailParts* v) {
    // One binding serves both terms-of-use panels, as the controls are in their shared base. The
    // outer lambda captures by reference and is only called inside this function; the handler it
    // leaves on the toggle outlives the function and therefore copies its references.
    v->acceptButton->_button->Bind("Routes.UseCharacterModel", routes, &Routes::UseCharacterModel);
    v->cancelButton->_button->Bind("Routes.HideCharacterModel", routes, &Routes::HideCharacterModel);
    // The new state passed to the handler is ignored, because the router takes the toggle itself
    // and can read the state from it.
    v->isAccepted->_toggle->Bind("Routes.CheckAccept(Accept)", [rt, t = Ref<tv::Toggle>(v->isAccepted->_toggle)](bool) {
      if (rt && t) rt->CheckAccept(t.Get());
    });
  };
  auto* detail = b.AddPanel<CharacterModelDetailView>("Detail", r, 460.0f);
  {
    Transform* p = detail->GetTransform();
    // Head, permission lines, controls, then bindings: the first three set the order on screen,
    // and the last needs the controls to exist.
    b.DetailHead(detail, p);
    detail->canUseAvatar = b.AddMessage("CanUseAvatar", p, 14);
    detail->canUseViolence = b.AddMessage("CanUseViolence", p, 14);
    detail->canUseSexuality = b.AddMessage("CanUseSexuality", p, 14);
    detail->canUseCorporateCommercial = b.AddMessage("CanUseCorporateCommercial", p, 14);
    detail->canUsePersonalCommercial = b.AddMessage("CanUsePersonalCommercial", p, 14);
    detail->canModify = b.AddMessage("CanModify", p, 14);
    detail->canRedistribute = b.AddMessage("CanRedistribute", p, 14);
    detail->showCredit = b.AddMessage("ShowCredit", p, 14);
    b.DetailControls(detail, p);
    bindDetail(detail);
  }
  auto* detail10 = b.AddPanel<CharacterModelDetailViewVRM10>("DetailVrm10", r, 460.0f);
  {
    Transform* p = detail10->GetTransform();
    b.DetailHead(detail10, p);
    // VRM 1.0 asks for more than 0.x: eleven lines here against eight above. Fields with the same
    // name belong to separate views, so a new line must be added to each panel that should show
    // it.
    detail10->canUseAvatarByOtherUser = b.AddMessage("CanUseAvatarByOtherUser", p, 14);
    detail10->canUseViolence = b.AddMessage("CanUseViolence", p, 14);
    detail10->canUseSexuality = b.AddMessage("CanUseSexuality", p, 14);
    detail10->canUseReligionOrPolitical = b.AddMessage("CanUseReligionOrPolitical", p, 14);
    detail10->canUseAntisocialOrHatred = b.AddMessage("CanUseAntisocialOrHatred", p, 14);
    detail10->canUseCommercial = b.AddMessage("CanUseCommercial", p, 14);
    detail10->canUseCorporate = b.AddMessage("CanUseCorporate", p, 14);
    detail10->canRedistribute = b.AddMessage("CanRedistribute", p, 14);
    detail10->canModify = b.AddMessage("CanModify", p, 14);
    detail10->canRedistributeModified = b.AddMessage("CanRedistributeModified", p, 14);
    detail10->showCredit = b.AddMessage("ShowCredit", p, 14);
    b.DetailControls(detail10, p);
    bindDetail(detail10);
  }

  // The download: progress, then "loading"; for the user's own models the
  // use and cancel buttons.
  auto* download = b.AddPanel<CharacterModelDownloadView>("Download", r, 400.0f);
  {
    Transform* p = download->GetTransform();
    Transform* head = Row(scene, "Head", p);
    download->characterModelIcon = b.AddImage("Portrait", head, 96.0f);
    Transform* names = Group(scene, "Names", head);
    download->characterName = b.AddMessage("CharacterName", names, 17);
    download->characterModelName = b.AddMessage("ModelName", names);
    download->characterModelPublisherName = b.AddMessage("Publisher", names, 13);
    SceneObject* barObj = scene.CreateObject("Progress", p);
    auto* slider = barObj->AddComponent<Slider>();
    // The slider only displays progress, so it does not take input; otherwise the user could drag
    // the bar.
    slider->SetInteractable(false);
    auto* bar = barObj->AddComponent<ProgressBar>();
    bar->_slider = slider;
    download->downloadProgress = bar;
    download->loadingMessage = b.AddMessage("Loading", p);
    Transform* buttons = Row(scene, "Buttons", p);
    // The row carries a ButtonGroup, so both buttons can be shown or hidden as one. Use calls the
    // same router method as in the terms panels, but Cancel calls HideDownloadModel, since it is
    // this panel that has to close.
    auto* groupView = buttons->Owner()->AddComponent<ButtonGroup>();
    groupView->acceptButton = b.AddButton("Use", buttons);
    groupView->cancelButton = b.AddButton("Cancel", buttons);
    groupView->acceptButton->_button->Bind("Routes.UseCharacterModel", routes, &Routes::UseCharacterModel);
    groupView->cancelButton->_button->Bind("Routes.HideDownloadModel", routes, &Routes::HideDownloadModel);
    download->buttonGroup = groupView;
  }

  // The loaded model's properties and its materials.
  auto* property = b.AddPanel<CharacterModelPropertyView>("Property", r, 420.0f);
  {
    Transform* p = property->GetTransform();
    property->headerTitle = b.AddMessage("Title", p, 18);
    property->headerTitle->_text->bold = true;
    property->modelId = b.AddMessage("ModelId", p, 14);
    property->specVersion = b.AddMessage("SpecVersion", p, 14);
    property->exporterVersion = b.AddMessage("ExporterVersion", p, 14);
    property->triangleCount = b.AddMessage("TriangleCount", p, 14);
    property->meshCount = b.AddMessage("MeshCount", p, 14);
    property->meshPrimitiveCount = b.AddMessage("MeshPrimitiveCount", p, 14);
    property->meshPrimitiveMorphCount = b.AddMessage("MeshPrimitiveMorphCount", p, 14);
    property->textureCount = b.AddMessage("TextureCount", p, 14);
    property->jointCount = b.AddMessage("JointCount", p, 14);
    property->materialCount = b.AddMessage("MaterialCount", p, 14);
    SceneObject* materials = scene.CreateObject("Materials", p);
    // A fixed height keeps a model with many materials from stretching the panel; the list scrolls
    // instead.
    materials->AddComponent<ScrollView>()->preferredHeight = 200.0f;
    auto* materialGroup = materials->AddComponent<VerticalScrollGroup>();
    // This repeats the parts of AddMessage by hand, because that helper creates an ordinary object
    // under a parent, and the list needs a template. The GltfMaterialItem on the same object
    // refers to the Message it writes to.
    SceneObject* itemTmpl = scene.CreateTemplate("Material");
    auto* itemText = itemTmpl->AddComponent<tv::Text>("");
    itemText->richText = true;
    itemText->fontSize = 14;
    auto* itemMessage = itemTmpl->AddComponent<Message>();
    itemMessage->_text = itemText;
    itemTmpl->AddComponent<GltfMaterialItem>()->_message = itemMessage;
    materialGroup->_instanceTemplate = itemTmpl;
    property->materialDetails = materialGroup;
    property->closeButton = b.AddButton("Close", p);
    property->closeButton->_button->Bind("Routes.HideCharacterModelProperty", routes,
                                         &Routes::HideCharacterModelProperty);
  }

  // The error line, over every other panel.
  SceneObject* errorObj = scene.CreateObject("Error", r);
  // Built without AddPanel because the view here is a Message, which also needs its _text linked,
  // and the background is a solid red. The Message sits on the panel's object and its text on a
  // child, so the error and its Close button appear together.
  auto* errorPanel = errorObj->AddComponent<Panel>(PanelSide::Center);
  errorPanel->size = 420.0f;
  errorPanel->background = Color(0.45f, 0.12f, 0.12f, 1.0f);
  auto* errorText = Add<tv::Text>(scene, "Text", errorObj->GetTransform(), "");
  errorText->richText = true;
  auto* error = errorObj->AddComponent<Message>();
  error->_text = errorText;
  // Closing only switches this object off. No router method is involved, so the panel underneath
  // stays as it was.
  AddButton(scene, "Close", "Close", errorObj->GetTransform())->Bind("VroidHub.HideError", [e = Ref<SceneObject>(errorObj)] {
    if (e) e->SetActive(false);
  });
  errorObj->SetActive(false);

  // The root view is the router's way to every panel, so a new panel must be stored here as well
  // as created. The overlay was already stored above.
  root->ApiErrorMessage = error;
  root->loginView = login;
  root->deviceLoginView = device;
  root->characterModelsView = list;
  root->characterModelDetailView = detail;
  root->characterModelDetailViewVRM10 = detail10;
  root->characterModelDownloadView = download;
  root->characterModelPropertyView = property;
  return root;
}

// The device-code login is used when the user's settings name the
// service's device endpoint (read quietly here; the router reports a bad file).
bool SettingsAskForDeviceFlow() {
  // No text, text without a device path and text that cannot be parsed all end in false, which
  // leaves the browser login as the default.
  try {
    if (auto text = service::ReadCredentialText())
      return service::ParseConfig(*text).device_authorization_path.has_value();
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace

// Needs ctx.canvas from BuildShell and, for its entries, the character box that is looked up below
// the stage's panels, so it has to run after those areas are built. Routes and MainSystem share
// one object, and the router calls back to MainSystem through _eventHandler.
void BuildBrowser(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.CreateObject("Browser");
  auto* routes = logic->AddComponent<Routes>();
  auto* main = logic->AddComponent<MainSystem>();
  routes->_appPassword = kModelCachePassword;
  routes->_useDeviceFlow = SettingsAskForDeviceFlow();
  routes->_eventHandler = main;
  // The views bind to the router, and the router refers to the views, so the router is created
  // first and gets its root view once BuildViews has returned.
  routes->_rootView = BuildViews(scene, ctx.canvas, routes);

  // The entries in the stage's character box.
  SceneObject* box = UI::FindByPath("Canvas/Stage/BoxesPanel/Boxes/ChangeCharacterBox");
  // Without the character box the entries go into a button bar of their own, so they can still be
  // reached, but under a different path than in the stage's box.
  Transform* parent = box ? box->GetTransform() : ButtonBar(ctx, "BrowserBar");
  Transform* entries = Group(scene, "VroidHub", parent);
  Add<tv::Text>(scene, "Title", entries, "VRoid Hub")->bold = true;
  Ref<Routes> rt(routes);
  // Makes one captioned button bound to a router method and returns the caption's text, so that
  // MainSystem can hold on to it. The label is what a control listing shows and should name the
  // same method as op.
  auto entry = [&](const std::string& name, const std::string& caption, const std::string& label,
                   void (Routes::*op)()) {
    SceneObject* o = scene.CreateObject(name, entries);
    o->AddComponent<tv::Button>()->Bind(label, routes, op);
    auto* text = Add<tv::Text>(scene, "Caption", o->GetTransform(), caption);
    text->alignment = TextAnchor::MiddleCenter;
    return text;
  };
  // MainSystem keeps these three captions; the title and the Account caption are fixed texts that
  // it is not given.
  main->_selectModelText = entry("SelectModel", "Select Model", "Routes.ShowCharacterModels", &Routes::ShowCharacterModels);
  main->_licenseCheckText = entry("License", "License", "Routes.ShowLoadedCharacterModel", &Routes::ShowLoadedCharacterModel);
  main->_modelPropertyText =
      entry("ModelProperty", "Model Property", "Routes.ShowCharacterModelProperty", &Routes::ShowCharacterModelProperty);
  // The first opening while logged out stays hidden (a login started right
  // after it shows its own panel); the account entry wants the panel itself.
  SceneObject* account = scene.CreateObject("Account", entries);
  account->AddComponent<tv::Button>()->Bind("Routes.ShowLoginPanel", [rt] {
    if (!rt) return;
    rt->ShowLoginPanel();
    // The second call is made only when the router is enabled and both login panels are still
    // hidden. On a first press while logged out, the first call leaves both hidden and the second
    // brings one up; if the first call already showed a panel, nothing more happens.
    CharacterModelRootView* root = rt->_rootView.Get();
    if (rt->Enabled() && root && !root->loginView->Active() && !root->deviceLoginView->Active()) rt->ShowLoginPanel();
  });
  Add<tv::Text>(scene, "Caption", account->GetTransform(), "Account")->alignment = TextAnchor::MiddleCenter;
}

}  // namespace tv::app
