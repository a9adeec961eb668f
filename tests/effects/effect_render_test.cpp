// Every effect switch really changes the rendered picture, and switching it
// off gives the plain picture back.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/effects/effect_passes.h"
#include "tests/effects/effect_render_fixture.h"
#include "tests/effects/effects_scene_fixture.h"

namespace tv::testing {
namespace {

// Adds the app's shell and effect controls to the stage, so the tests throw the same switches a
// user would. The folder member is constructed before SetUp runs, so it is in place when the
// builders are called.
class EffectRender : public EffectRenderFixture {
protected:
  void SetUp() override {
    EffectRenderFixture::SetUp();
    // A skip in the base SetUp does not end this one, and app is still null then, so going on
    // would dereference it below.
    if (IsSkipped()) return;
    app::AppContext ctx(scene, *app);
    app::BuildShell(ctx);
    app::BuildEffects(ctx);
    // The panel would cover the picture; the test looks at the stage only.
    UI::SetShown(false);
    app->Step();
    handler = AppStatic::EffectHandler.Get();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use handler
    // without checking it.
    ASSERT_NE(handler, nullptr);
  }
  void TearDown() override {
    EffectRenderFixture::TearDown();
  }
  EffectHandler* handler = nullptr;
  test::AppFolders folder;
};

// One plain picture serves as the baseline for the whole loop. Each effect is switched off again
// before the next is tried, so a switch that leaves something behind fails under its own name. The
// exact comparison also needs the stage itself to stay still from frame to frame.
TEST_F(EffectRender, EachSwitchChangesThePictureWhenOnAndNothingWhenOff) {
  // The table holds pointers to members, not toggles, and each is resolved against the live
  // handler inside the loop. A new effect is covered only once it has a row here.
  const std::pair<const char*, Ref<Toggle> EffectHandler::*> switches[] = {
      {"ToneMappingACES", &EffectHandler::ToneMappingACESToggle},
      {"Bloom", &EffectHandler::BloomToggle},
      {"Vibrance", &EffectHandler::VibranceToggle},
      {"Contrast", &EffectHandler::ContrastToggle},
      {"Brightness", &EffectHandler::BrightnessToggle},
      {"Pixelate", &EffectHandler::PixelateToggle},
      {"ChromaticAberration", &EffectHandler::ChromaticAberrationToggle},
      {"LensDirt", &EffectHandler::LensDirtToggle},
      {"Sigmoid", &EffectHandler::SigmoidToggle},
      {"Manga", &EffectHandler::MangaToggle},
      {"MangaFlash", &EffectHandler::MangaFlashToggle},
      {"EightBits", &EffectHandler::EightBitsToggle},
      {"RGB", &EffectHandler::RGBToggle},
      {"Sepia", &EffectHandler::SepiaToggle},
      {"Ascii", &EffectHandler::AsciiToggle},
      {"OilPaint", &EffectHandler::OilPaintToggle},
      {"Lines", &EffectHandler::LinesToggle},
      {"Crosshatch", &EffectHandler::CrosshatchToggle},
      {"Vintage", &EffectHandler::VintageToggle},
      {"OldMovie", &EffectHandler::OldMovieToggle},
      {"BrokenScreen", &EffectHandler::BrokenScreenToggle},
      {"Blizzard", &EffectHandler::BlizzardToggle},
      {"Rain", &EffectHandler::RainToggle},
      {"Glitch", &EffectHandler::GlitchToggle},
      {"Chromatical", &EffectHandler::ChromaticalToggle},
      {"Outline", &EffectHandler::OutlineToggle},
  };
  // Cleared first, so the log check at the end sees only messages from the frames drawn in this
  // test.
  Log::Clear();
  Image plain = Frame();
  for (auto& [name, toggle] : switches) {
    SCOPED_TRACE(name);
    Toggle* t = (handler->*toggle).Get();
    ASSERT_NE(t, nullptr);
    t->SetIsOn(true);
    Image on = Frame();
    // The picture has 64 * 64 = 4096 pixels, and 64 of them must each move by more than 6 levels
    // in some channel.
    EXPECT_GE(ChangedPixels(plain, on), 64);  // at least a row's worth
    t->SetIsOn(false);
    EXPECT_TRUE(SamePixels(plain, Frame()));
  }
  // Every pass compiled (a broken one would copy its input and log).
  EXPECT_FALSE(Log::Contains("post-processing pass"));
}

// Bloom is switched on last but is expected second, and Pixelate is switched on third but is
// expected last. No frame is stepped in between, so a toggle has to enable its pass at once. The
// filter passes sit between passes of the stack, so the order is one list across both kinds.
TEST_F(EffectRender, PassesKeepTheirFixedOrderWhateverTheSwitchingOrder) {
  handler->OutlineToggle->SetIsOn(true);
  handler->RainToggle->SetIsOn(true);
  handler->PixelateToggle->SetIsOn(true);
  handler->SigmoidToggle->SetIsOn(true);
  handler->ToneMappingACESToggle->SetIsOn(true);
  handler->BloomToggle->SetIsOn(true);
  std::vector<std::string> got;
  for (const PostProcessPass* p : cam->PostProcess().EnabledPasses()) got.push_back(p->Name());
  const std::vector<std::string> want = {"Stack.Outline", "Stack.Bloom", "Stack.ToneMapping", "Filter.Sigmoid",
                                         "Filter.Rain", "Stack.Pixelate"};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace tv::testing
