// The detail, terms of use, download and property views as the app builds
// them, against the fake service: the two condition tables in both
// languages, the download view's progress, the owner's shortcut, the
// licence gate and a double tap on download.
#include <gtest/gtest.h>

#include "browser/models/routes.h"
#include "platform/rich_text.h"
#include "tests/browser/browser_fixture.h"
#include "tests/vrm/vrm_fixtures.h"

using namespace tv;
using namespace tv::browser;

namespace {

// The tests work at two levels. Some build the browser without a credential and hand models to
// renderers or a controller directly, so no login is needed; the others go through the routes, log
// in to the fake service and pump frames until the views have caught up. Shown here returns a
// line's text and hides the base class's functions of that name, which tell visibility, so
// visibility is read with Active().
class ModelsTest : public test::BrowserTest {
protected:
  // Takes the fake service's JSON for the model and replaces the version's spec before parsing it.
  // The spec decides which terms view is shown: "1.0" gives the VRM 1.0 lines, "0.0" or an empty
  // text the older ones.
  service::CharacterModel Record(const std::string& id, const std::string& spec = "1.0") {
    Json j = hub_.ModelJson(id);
    j["latest_character_model_version"]["spec_version"] = spec;
    return service::ReadRecord<service::CharacterModel>(j);
  }
  // What a line shows, without its markup.
  static std::string Shown(const Ref<Message>& m) { return PlainRichText(TextOf(m)); }
  // Counts log lines, not occurrences: a line holding the text twice adds one.
  int LogCount(std::string_view text) const {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(ModelsTest, TheTermsOfUseFollowTheirTablesInBothLanguages) {
  Build("");
  CharacterModelDetailModel detail;
  detail.Active = true;
  // VRM 1.0: eleven conditions from the version's meta.
  detail.CharacterModel = Record("hearts-1", "1.0");
  CharacterModelDetailViewVRM10& v10 = *root_->characterModelDetailViewVRM10;
  // The entries must stay in the order of the two text tables below, because the loop pairs them
  // by index and takes its length from this array.
  const Ref<Message>* lines10[] = {&v10.canUseAvatarByOtherUser, &v10.canUseViolence, &v10.canUseSexuality,
                                   &v10.canUseReligionOrPolitical, &v10.canUseAntisocialOrHatred, &v10.canUseCommercial,
                                   &v10.canUseCorporate, &v10.canRedistribute, &v10.canModify,
                                   &v10.canRedistributeModified, &v10.showCredit};
  // Caption and value are joined by a full-width colon, while the format line further down has an
  // ASCII colon and a blank. The comparison is exact, so the two must not be mixed up.
  const char* en10[] = {"Avatar Use：YES", "Excessive violent acts：NO", "Excessive sexual acts：NO",
                        "Political / religious use：NO", "Antisocial / hate acts：NO",
                        "Commercial use：YES - For-profit use (donations)", "Corporate use：NO", "Redistribution：NO",
                        "Alterations：NO", "Redistribution of altered model：NO", "Attribution：Necessary"};
  const char* ja10[] = {"アバター利用：OK", "暴力表現での利用：NG", "性的表現での利用：NG", "宗教・政治目的での表現：NG",
                        "反社会的・憎悪表現での利用：NG", "商用利用：OK - ギフティング", "法人利用：NG", "再配布：NG",
                        "改変：NG", "改変物の再配布：NG", "クレジット表記：必要"};
  // VRM 0.x: eight conditions from the model's licence.
  CharacterModelDetailView& v0 = *root_->characterModelDetailView;
  const Ref<Message>* lines0[] = {&v0.canUseAvatar, &v0.canUseViolence, &v0.canUseSexuality,
                                  &v0.canUseCorporateCommercial, &v0.canUsePersonalCommercial, &v0.canModify,
                                  &v0.canRedistribute, &v0.showCredit};
  // A condition the licence leaves unset reads DEFAULT, which is not the same answer as NO.
  const char* en0[] = {"Avatar use：YES", "Violence：DEFAULT", "Sexual acts：DEFAULT",
                       "Commercial use by corporates：DEFAULT",
                       "Commercial use by individuals：YES - For-profit use (donations)", "Alterations：NO",
                       "Redistribution：DEFAULT", "Attribution：Necessary"};
  const char* ja0[] = {"アバターでの利用：OK", "暴力表現での利用：未設定", "性的表現での利用：未設定", "法人の商用利用：未設定",
                       "個人の商用利用：OK - ギフティング", "改変：NG", "再配布：未設定", "クレジット表記：必要"};
  // The number is both the locale (1 English, 0 Japanese) and the condition that picks the
  // expected text.
  for (int locale : {1, 0}) {
    SCOPED_TRACE(locale);
    Translator::ChangeTo(locale);
    // Needed on the second pass too: the inner loop leaves a record with an empty spec behind,
    // which would show the other view.
    detail.CharacterModel = Record("hearts-1", "1.0");
    CharacterModelDetailRenderer(detail).Rendering(*root_);
    EXPECT_TRUE(v10.Active());
    EXPECT_TRUE(root_->overlay->Active());
    for (size_t i = 0; i < std::size(lines10); ++i) EXPECT_EQ(Shown(*lines10[i]), locale ? en10[i] : ja10[i]);
    EXPECT_EQ(Shown(v10.vrmFormat), locale ? "Format: VRM1.0" : "フォーマット: VRM1.0");
    EXPECT_EQ(Shown(v10.modelUseConditions), locale ? "Conditions of use for this model" : "モデルデータの利用条件");
    // Any other version, also none, shows the eight lines.
    for (const char* spec : {"0.0", ""}) {
      // Hidden first, so that being active afterwards proves this rendering showed it and not an
      // earlier one.
      v0.SetActive(false);
      detail.CharacterModel = Record("hearts-1", spec);
      CharacterModelDetailRenderer(detail).Rendering(*root_);
      EXPECT_TRUE(v0.Active()) << spec;
      for (size_t i = 0; i < std::size(lines0); ++i) EXPECT_EQ(Shown(*lines0[i]), locale ? en0[i] : ja0[i]);
      // An empty spec is also labelled VRM0.0.
      EXPECT_EQ(Shown(v0.vrmFormat), locale ? "Format: VRM0.0" : "フォーマット: VRM0.0");
    }
  }
  // The loop ended in Japanese. The record left from it has an empty spec, so the name below
  // appears in the older view.
  Translator::ChangeTo(1);
  // Names from the service are shown as written, never as markup.
  detail.CharacterModel->name = "<b>Bold</b> & co";
  CharacterModelDetailRenderer(detail).Rendering(*root_);
  // Shown strips markup, so the tags can be read here only if the renderer kept them from counting
  // as markup.
  EXPECT_EQ(Shown(v0.characterModelName), "<b>Bold</b> & co");
  // Without a record the detail is hidden.
  CharacterModelDetailRenderer(CharacterModelDetailModel{}).Rendering(*root_);
  // A default model has neither the active flag nor a record, and the overlay must go together
  // with the view.
  EXPECT_FALSE(v0.Active());
  EXPECT_FALSE(root_->overlay->Active());
}

TEST_F(ModelsTest, TheDownloadViewShowsItsProgressThenTheLoadingCaption) {
  Build("");
  // The controller is driven by hand and no file is fetched. Each call passes its renderer to the
  // callback, which draws on the real views at once, so no frame has to be pumped between a call
  // and its checks.
  CharacterModelDownloadController download;
  OnResponse render = [this](const IRenderer& r) { r.Rendering(*root_); };
  CharacterModelDownloadView& view = *root_->characterModelDownloadView;
  download.Open(Record("hearts-1"), render);
  EXPECT_TRUE(view.Active());
  EXPECT_FALSE(view.buttonGroup->Active());
  EXPECT_EQ(TextOf(view.characterModelName), "Model hearts-1");
  download.SeekTo(0.5f, render);
  EXPECT_TRUE(view.downloadProgress->Active());
  EXPECT_FLOAT_EQ(view.downloadProgress->Value(), 0.5f);
  EXPECT_FALSE(view.loadingMessage->Active());
  // At 1.0 the bar gives way to the caption: the bytes are there, but the model still has to be
  // loaded.
  download.SeekTo(1.0f, render);
  EXPECT_FALSE(view.downloadProgress->Active());
  EXPECT_TRUE(view.loadingMessage->Active());
  EXPECT_EQ(TextOf(view.loadingMessage), "Loading now");
  // The next download starts at 0, not at the last one's end.
  download.Close(render);
  EXPECT_FALSE(view.Active());
  download.Open(Record("hearts-2"), render);
  // The same controller ended the last download at 1.0. Had that value stayed, the view would open
  // with the loading caption in place of the bar.
  EXPECT_EQ(download.Model().Progress, 0.0f);
  EXPECT_TRUE(view.downloadProgress->Active());
  EXPECT_FALSE(view.loadingMessage->Active());
  // The user's own model: the use and cancel buttons, no bar.
  download.OpenWithoutAccept(Record("mine-1"), render);
  // Opened over the hearts-2 download, which was not closed, so the bar must also disappear.
  EXPECT_TRUE(view.buttonGroup->Active());
  EXPECT_EQ(CaptionOf(view.buttonGroup->acceptButton), "Download");
  EXPECT_EQ(CaptionOf(view.buttonGroup->cancelButton), "CANCEL");
  EXPECT_FALSE(view.downloadProgress->Active());
}

TEST_F(ModelsTest, OwnModelsSkipTheTermsAndOthersDownloadOnlyOnceAccepted) {
  BuildWithHub();
  routes_->ShowCharacterModels();
  AnswerLogin();
  // Three thumbnails mean that the login and the first list are finished before a model is opened.
  ASSERT_TRUE(PumpUntil([&] { return Thumbnails().size() == 3; }));
  // One's own model goes straight to the download view.
  routes_->ShowCharacterModel(Record("mine-1"));
  EXPECT_TRUE(root_->characterModelDownloadView->Active());
  EXPECT_TRUE(root_->characterModelDownloadView->buttonGroup->Active());
  // The record has spec 1.0, so this is the terms view that would have opened for someone else's
  // model.
  EXPECT_FALSE(root_->characterModelDetailViewVRM10->Active());
  routes_->HideDownloadModel();

  // Another's: the terms, with the download off until they are accepted.
  CharacterModelDetailViewVRM10& detail = *root_->characterModelDetailViewVRM10;
  routes_->ShowCharacterModel(Record("hearts-1"));
  EXPECT_TRUE(detail.Active());
  EXPECT_FALSE(detail.acceptButton->Enable());
  EXPECT_FALSE(detail.isAccepted->Checked());
  routes_->UseCharacterModel();  // not accepted: nothing happens
  // Gives a request sent by mistake time to arrive; without the wait a count of 0 would prove
  // nothing.
  PumpFor(0.2);
  EXPECT_EQ(hub_.Count("/api/download_licenses"), 0);
  EXPECT_TRUE(detail.Active());
  detail.isAccepted->SetChecked(true);
  EXPECT_TRUE(detail.acceptButton->Enable());
  // Opening it again starts unticked.
  routes_->ShowCharacterModel(Record("hearts-1"));
  // Acceptance belongs to one opening, not to the model: the same id has to be accepted again.
  EXPECT_FALSE(detail.isAccepted->Checked());
  EXPECT_FALSE(detail.acceptButton->Enable());
}

TEST_F(ModelsTest, ADoubleTapOnDownloadHandsOneModelOver) {
  // The download needs real VRM bytes, since the test follows the model until it is loaded.
  hub_.SetModelFile("hearts-1", test::MakeMiniVrm().Bytes());
  BuildWithHub();
  // Logged out: both taps wait behind the one login.
  routes_->ShowCharacterModel(Record("hearts-1"));
  // Without the tick both taps would be ignored, and the test would wait for a login page that
  // never opens.
  root_->characterModelDetailViewVRM10->isAccepted->SetChecked(true);
  routes_->UseCharacterModel();
  routes_->UseCharacterModel();
  AnswerLogin();
  ASSERT_TRUE(PumpUntil([&] { return LogCount("was loaded with") > 0; }));
  // A second hand-over would come after the first log line, so the counts are read half a second
  // later.
  PumpFor(0.5);
  EXPECT_EQ(hub_.Count("/api/download_licenses"), 1);
  EXPECT_EQ(LogCount("was loaded with"), 1);  // no stage here: the one model is dropped
  EXPECT_FALSE(root_->characterModelDownloadView->Active());
  EXPECT_FALSE(root_->characterModelDetailViewVRM10->Active());
  // Its properties come with it; the view shows them when opened.
  ASSERT_TRUE(PumpUntil([&] { return routes_->Property()->Model().CharacterModelProperty.has_value(); }));
  routes_->ShowCharacterModelProperty();
  EXPECT_EQ(TextOf(root_->characterModelPropertyView->modelId), "Model Id：hearts-1");
  auto* materials = root_->characterModelPropertyView->materialDetails.Get();
  // An assertion that stops the test, because the next checks index both children.
  ASSERT_EQ(materials->GetTransform()->Children().size(), 2u);
  // Skin carries an extension, which is listed with its JSON on a line of its own; Hair has none
  // and shows just its name.
  EXPECT_EQ(materials->GetTransform()->Children()[0]->Owner()->GetComponent<GltfMaterialItem>()->_message->Text(),
            "<b><color=#B1CC29>Skin</color></b>\n\t KHR_materials_unlit：{}\n");
  EXPECT_EQ(materials->GetTransform()->Children()[1]->Owner()->GetComponent<GltfMaterialItem>()->_message->Text(),
            "<b><color=#B1CC29>Hair</color></b>");
}

TEST_F(ModelsTest, SeeMoreAppendsTheNextPagesUntilTheLastAndStaffPicksShowTheirModels) {
  test::FakeHub::Failures f;
  // Two to a page splits three models into a page of two and a last page of one.
  f.page_size = 2;
  hub_.Script(f);
  BuildWithHub();
  routes_->ShowCharacterModels();
  AnswerLogin();
  ASSERT_TRUE(PumpUntil([&] { return Thumbnails().size() == 2; }));
  EXPECT_TRUE(root_->characterModelsView->seeMoreButton->Active());
  // A second tap while the page loads is ignored.
  routes_->SeeMore();
  routes_->SeeMore();
  ASSERT_TRUE(PumpUntil([&] { return Thumbnails().size() == 3; }));
  // Had the second tap been taken as well, its models would arrive in this time and the exact list
  // below would show duplicates.
  PumpFor(0.3);
  EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"mine-1", "mine-2", "mine-3"}));
  EXPECT_FALSE(root_->characterModelsView->seeMoreButton->Active());
  // Compared with a count taken here, so the check does not depend on how many requests the
  // earlier steps made.
  int pages = hub_.Count("/api/account/character_models");
  routes_->SeeMore();  // the last page: nothing to ask for
  PumpFor(0.2);
  EXPECT_EQ(hub_.Count("/api/account/character_models"), pages);
  // The staff picks' models, in order, with their next page.
  routes_->ChangeTab(2);
  // Waits for the first id and not for a size, since the old tab's models may still be listed. The
  // empty test comes first because indexing an empty vector is undefined.
  ASSERT_TRUE(PumpUntil([&] { return !Thumbnails().empty() && Thumbnails()[0] == "picks-1"; }));
  EXPECT_EQ(root_->characterModelsView->selectTab->ActiveIndex(), 2);
  routes_->SeeMore();
  ASSERT_TRUE(PumpUntil([&] { return Thumbnails().size() == 3; }));
  EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"picks-1", "picks-2", "picks-3"}));
  routes_->ChangeTab(3);  // no such tab
  routes_->ChangeTab(-1);
  PumpFor(0.2);
  // Tabs on either side of the range leave the staff picks chosen and their three models listed.
  EXPECT_EQ(routes_->List()->Model().ActiveTab, CharacterModelsModel::Tab::PICKUP);
  EXPECT_EQ(Thumbnails().size(), 3u);
  // Logging out hides the list and offers the login again.
  routes_->ShowLoginPanel();
  routes_->Logout();
  // The list must not stay visible after its user has logged out.
  EXPECT_FALSE(root_->characterModelsView->Active());
  EXPECT_TRUE(root_->loginView->loginConnectButton->Active());
}

TEST_F(ModelsTest, ThePropertyViewShowsItsCaptionsBeforeItsRecordAndTheEntriesFollowTheLanguage) {
  Build("");
  auto* main = scene_.FindObjectOfType<MainSystem>();
  ASSERT_NE(main, nullptr);
  main->OnLangChanged(Translator::Locales::JA);
  EXPECT_EQ(main->_selectModelText->text, "モデル選択");
  EXPECT_EQ(main->_licenseCheckText->text, "ライセンス");
  EXPECT_EQ(main->_modelPropertyText->text, "モデル情報");
  main->OnLangChanged(static_cast<Translator::Locales>(7));
  // An unknown locale keeps the texts last set, here the Japanese ones, and does not fall back to
  // English.
  EXPECT_EQ(main->_selectModelText->text, "モデル選択");
  main->OnLangChanged(Translator::Locales::EN);
  EXPECT_EQ(main->_selectModelText->text, "Select Model");
  EXPECT_EQ(main->_licenseCheckText->text, "License");
  EXPECT_EQ(main->_modelPropertyText->text, "Model Property");

  // Active but without a record, the state in which the view is open before the properties have
  // arrived.
  CharacterModelPropertyModel none;
  none.Active = true;
  CharacterModelPropertyRenderer(none).Rendering(*root_);
  CharacterModelPropertyView& view = *root_->characterModelPropertyView;
  EXPECT_TRUE(view.Active());
  EXPECT_EQ(TextOf(view.headerTitle), "Model Property");
  // The caption and its colon stay, with nothing after them where the value would be.
  EXPECT_EQ(TextOf(view.modelId), "Model Id：");
  EXPECT_EQ(TextOf(view.triangleCount), "Triangle Count：");
  EXPECT_EQ(view.materialDetails->GetTransform()->Children().size(), 0u);
  EXPECT_EQ(CaptionOf(view.closeButton), "Close");
}

}  // namespace
