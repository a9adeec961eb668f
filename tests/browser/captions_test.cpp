// The browser's captions in both languages, the terms values as shown, the
// user code's form and the language switch.
#include <gtest/gtest.h>

#include "browser/models/character_model_detail.h"
#include "browser/session/api_controller.h"
#include "browser/views/translator.h"

using namespace tv;
using namespace tv::browser;

namespace {

// Sets the language for one scope. The language is kept behind static calls and so outlives a
// test; the destructor puts it back even when the scope ends early. It goes back to English, not
// to the language found before, so a guard inside another one would leave the outer scope in
// English.
struct Locale {
  explicit Locale(Translator::Locales l) { Translator::ChangeTo(static_cast<int>(l)); }
  ~Locale() { Translator::ChangeTo(static_cast<int>(Translator::Locales::EN)); }
};

// Views are enough here because the captions are literals that live as long as the program.
struct CaptionRow {
  std::string_view key, en, ja;
};

// Asks the English and the Japanese table directly, so no language switch is needed and both texts
// of a row are checked side by side.
TEST(BrowserCaptions, EveryKeyHasItsEnglishAndJapaneseText) {
  namespace k = ExampleViewKey;
  // Texts are compared exactly. The Japanese user code line has a no-break space (U+00A0) between
  // "VRoid" and "Hub", written as an escape because it looks like a plain blank; an ordinary blank
  // there would fail.
  const CaptionRow rows[] = {
      {k::ViewLoginAuthorizationCode, "Authorization code", "認可コード"},
      {k::ViewLoginLoginConnect, "Connect to VRoid Hub", "VRoid Hub に接続"},
      {k::ViewLoginLogin, "Login", "ログイン"},
      {k::ViewLoginLogout, "Logout", "ログアウト"},
      {k::ViewLoginConnectionFailureMessage, "Connection Failed", "接続失敗"},
      {k::ViewLoginLoginFailureMessage, "Login Failed", "ログイン失敗"},
      {k::ViewLoginVerificationURIDescription, "Access the URL below on a smartphone or PC.",
       "スマートフォンやパソコンで次のURLにアクセスしてください。"},
      {k::ViewLoginUserCodeDescription, "Log in to VRoid Hub, and enter the code below.",
       "VRoid\u00A0Hubにログインし、次のコードを入力してください。"},
      {k::ViewCharacterModelDetailAcceptLicense, "I agree to use the model according to the conditions of use",
       "利用条件に従って利用する"},
      {k::ViewCharacterModelDetailModelUse, "Download", "利用する"},
      {k::ViewCharacterModelDetailModelUseCancel, "CANCEL", "キャンセル"},
      {k::ViewCharacterModelDetailLoading, "Loading now", "読込中"},
      {k::ViewCharacterModelPropertyTitle, "Model Property", "モデル情報"},
      {k::ViewCharacterModelPropertyModelId, "Model Id", "モデルのId"},
      {k::ViewCharacterModelPropertySpecVersion, "Spec Version", "Spec Version"},
      {k::ViewCharacterModelPropertyExporterVersion, "Exporter Version", "Exporter Version"},
      {k::ViewCharacterModelPropertyTriangleCount, "Triangle Count", "三角ポリゴン数"},
      {k::ViewCharacterModelPropertyMeshCount, "Mesh Count", "メッシュ数"},
      {k::ViewCharacterModelPropertyMeshPrimitiveCount, "SubMesh Count", "サブメッシュ数"},
      {k::ViewCharacterModelPropertyMeshPrimitiveMorphCount, "Morph Count", "モーフ数"},
      {k::ViewCharacterModelPropertyTextureCount, "Texture Count", "テクスチャ数"},
      {k::ViewCharacterModelPropertyJointCount, "Joint Count", "ジョイント数"},
      {k::ViewCharacterModelPropertyMaterialCount, "Material Count", "マテリアル数"},
      {k::ViewCharacterModelPropertyCloseButton, "Close", "閉じる"},
      // The client's terms captions, reached through the browser's tables.
      {service::caption_key::kConditionsOfUse, "Conditions of use for this model", "モデルデータの利用条件"},
      {service::caption_key::kFormat, "Format", "フォーマット"},
  };
  const EnEx en;
  const JaEx ja;
  // The key is printed with a failure, since the line number alone would not tell which row is
  // wrong.
  for (const CaptionRow& r : rows) {
    EXPECT_EQ(en.Get(r.key), r.en) << r.key;
    EXPECT_EQ(ja.Get(r.key), r.ja) << r.key;
  }
  // The rows look captions up through the constants, so they would still pass if a constant and
  // the tables changed together. Two keys are therefore spelled out.
  EXPECT_EQ(std::string(k::ViewLoginAuthorizationCode), "view.login.authorization_code");
  EXPECT_EQ(std::string(k::ViewCharacterModelPropertyCloseButton), "view.character_model_property.close_button");
  // A key no table holds stands for itself.
  EXPECT_EQ(ja.Get("view.nothing.here"), "view.nothing.here");
}

// Locale 0 is Japanese and 1 is English. The test has no guard, so its order matters: it ends on
// English, which the next tests expect.
TEST(BrowserCaptions, TheLanguageChangesOnlyToKnownLocales) {
  Translator::ChangeTo(0);
  EXPECT_EQ(Translator::Lang().Get(ExampleViewKey::ViewLoginLogin), "ログイン");
  Translator::ChangeTo(1);
  EXPECT_EQ(Translator::Lang().Get(ExampleViewKey::ViewLoginLogin), "Login");
  // One number above the range and one below it; both must leave the English set just before.
  Translator::ChangeTo(5);
  Translator::ChangeTo(-1);
  EXPECT_EQ(Translator::Locale(), Translator::Locales::EN);
}

TEST(BrowserCaptions, TermsValuesAreColouredBoldCaptionsInBothLanguages) {
  using service::LicenseType;
  struct Row {
    LicenseType value;
    const char *en, *ja;
  };
  // The three values that grant a use share #B1CC29, and ng and notset share #ADADAD, so the words
  // must tell those apart.
  const Row rows[] = {
      {LicenseType::ok, "<b><color=#B1CC29>YES</color></b>", "<b><color=#B1CC29>OK</color></b>"},
      {LicenseType::ng, "<b><color=#ADADAD>NO</color></b>", "<b><color=#ADADAD>NG</color></b>"},
      {LicenseType::need, "<b><color=#FF2B00>Necessary</color></b>", "<b><color=#FF2B00>必要</color></b>"},
      {LicenseType::noneed, "<b><color=#5C5C5C>Unnecessary</color></b>", "<b><color=#5C5C5C>不要</color></b>"},
      {LicenseType::profit, "<b><color=#B1CC29>YES - For-profit use (donations)</color></b>",
       "<b><color=#B1CC29>OK - ギフティング</color></b>"},
      {LicenseType::nonprofit, "<b><color=#B1CC29>YES - Individual non-profit use</color></b>",
       "<b><color=#B1CC29>OK - 同人</color></b>"},
      {LicenseType::notset, "<b><color=#ADADAD>DEFAULT</color></b>", "<b><color=#ADADAD>未設定</color></b>"},
  };
  for (const Row& r : rows) {
    {
      // The inner block ends this guard before the Japanese one of the same name begins; that one
      // lasts to the end of the row.
      Locale l(Translator::Locales::EN);
      EXPECT_EQ(CharacterModelDetailRenderer::LicenseTypeText(r.value), r.en);
    }
    Locale l(Translator::Locales::JA);
    EXPECT_EQ(CharacterModelDetailRenderer::LicenseTypeText(r.value), r.ja);
  }
  // Numbers that no row covers give an empty text, without even the bold and colour tags.
  EXPECT_EQ(CharacterModelDetailRenderer::LicenseTypeText(static_cast<LicenseType>(7)), "");
  EXPECT_EQ(CharacterModelDetailRenderer::LicenseTypeText(static_cast<LicenseType>(-1)), "");
}

TEST(BrowserCaptions, UserCodesGetABlankHyphenBlankAfterTheirThirdCharacter) {
  // "WDJBMJHT" is cut after "WDJ", then " - " and "BMJHT" follow. Exactly three characters still
  // get the separator, so "ABC" ends in a blank; shorter codes come back unchanged.
  const std::pair<const char*, const char*> rows[] = {
      {"WDJBMJHT", "WDJ - BMJHT"}, {"ABCDEFG", "ABC - DEFG"}, {"ABC", "ABC - "}, {"AB", "AB"}, {"", ""}};
  for (auto [code, shown] : rows) EXPECT_EQ(FormatUserCode(code), shown) << code;
}

}  // namespace
