// The view kit: tabs, lists rebuilt from data, the picture cache, and
// pictures loaded from the web onto a view.
#include <gtest/gtest.h>

#include "browser/views/load_image.h"
#include "browser/views/panels.h"
#include "platform/image.h"
#include "platform/render/texture.h"
#include "tests/browser/browser_fixture.h"

using namespace tv;
using namespace tv::browser;

namespace {

TEST(BrowserViews, TabActiveIndexPastTheItemsChangesNothingAndAtTheCountTurnsAllOff) {
  Scene scene;
  scene.MakeCurrent();
  auto* tab = scene.CreateObject("Tabs")->AddComponent<Tab>();
  std::vector<SceneObject*> on;
  for (int i = 0; i < 3; ++i) {
    SceneObject* item = scene.CreateObject("Item" + std::to_string(i), tab->GetTransform());
    auto* t = item->AddComponent<ToggleImage>();
    // Only the "On" object of each item is watched, so the strings below read as one digit per
    // tab, with '1' for the active one.
    t->_activeImage = scene.CreateObject("On", item->GetTransform());
    t->_nonActiveImage = scene.CreateObject("Off", item->GetTransform());
    on.push_back(t->_activeImage.Get());
    tab->_tabItems.push_back(t);
  }
  auto actives = [&] {
    std::string s;
    for (SceneObject* o : on) s += o->ActiveSelf() ? '1' : '0';
    return s;
  };
  tab->SetActiveIndex(1);
  EXPECT_EQ(actives(), "010");
  // With three items, 4 lies past the count and is ignored, so index 1 stays. The 3 used further
  // down equals the count and is accepted: it matches no item, which turns them all off.
  tab->SetActiveIndex(4);
  EXPECT_EQ(tab->ActiveIndex(), 1);
  EXPECT_EQ(actives(), "010");
  tab->SetActiveIndex(3);
  EXPECT_EQ(tab->ActiveIndex(), 3);
  EXPECT_EQ(actives(), "000");
}

// A list item of texts, pressing its button selects it.
class TextItem final : public VerticalScrollItem<std::string> {
public:
  std::string shown;
  void Init(const std::string& datum) override { shown = datum; }
};

TEST(BrowserViews, InsertReplacesEveryItemAndSelectingOneCallsBackWithIt) {
  Scene scene;
  scene.MakeCurrent();
  Application app(scene);
  SceneObject* tmpl = scene.CreateTemplate("Item");
  auto* button = tmpl->AddComponent<tv::Button>();
  auto* item = tmpl->AddComponent<TextItem>();
  // The cast makes the object and the member function name the same class, since
  // OnClickVerticalItem belongs to the base and not to TextItem.
  button->Bind("TextItem.OnClickVerticalItem", static_cast<VerticalScrollItem<std::string>*>(item),
               &VerticalScrollItem<std::string>::OnClickVerticalItem);
  auto* group = scene.CreateObject("List")->AddComponent<VerticalScrollGroup>();
  group->_instanceTemplate = tmpl;

  std::vector<std::string> picked;
  auto insert = [&](std::vector<std::string> data) {
    group->Insert<TextItem>(data, std::function<void(TextItem*)>([&](TextItem* i) { picked.push_back(i->shown); }));
  };
  insert({"a", "b", "c"});
  // No frame runs between the two inserts, so the first three items have not been cleared away by
  // a frame when the new ones arrive.
  insert({"d", "e"});
  app.Step();  // the replaced items are gone after the frame
  std::vector<std::string> shown;
  for (Transform* t : group->GetTransform()->Children()) shown.push_back(t->Owner()->GetComponent<TextItem>()->shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"d", "e"}));
  // Searches the whole scene and not just the list, so the count of 2 shows that the old items are
  // really gone and that the template's own item is not counted.
  EXPECT_EQ(scene.FindObjectsOfType<TextItem>().size(), 2u);
  // The button was bound on the template. Getting "e" shows that the copy's button calls the
  // copy's own item.
  group->GetTransform()->GetChild(1)->Owner()->GetComponent<tv::Button>()->onClick.Invoke();
  EXPECT_EQ(picked, (std::vector<std::string>{"e"}));
}

TEST(BrowserViews, TheCacheKeepsTheNinetyMostRecentlyUsedWhenFull) {
  LoadImageCacheStorage cache;
  auto url = [](int i) { return "https://img/" + std::to_string(i); };
  for (int i = 0; i < 100; ++i) cache.Save(url(i), Texture2D::White());
  EXPECT_EQ(cache.Count(), 100u);
  // A hit refreshes the oldest entry, so the ten after it go instead.
  ASSERT_NE(cache.Load(url(0)), nullptr);
  EXPECT_EQ(cache.Load("https://img/none"), nullptr);
  // The cache holds 100, so this save first trims it to the 90 most recently used and then adds
  // the new entry, giving 91. Loading url(0) made it recent, which leaves 1 to 10 as the oldest.
  cache.Save(url(100), Texture2D::White());
  EXPECT_EQ(cache.Count(), 91u);
  EXPECT_TRUE(cache.Contains(url(0)));
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(cache.Contains(url(i))) << i;
  for (int i = 11; i <= 100; ++i) EXPECT_TRUE(cache.Contains(url(i))) << i;

  // Full again: saving a URL that survives the trim leaves 90.
  for (int i = 101; i < 110; ++i) cache.Save(url(i), Texture2D::White());
  ASSERT_EQ(cache.Count(), 100u);
  cache.Save(url(109), Texture2D::White());
  EXPECT_EQ(cache.Count(), 90u);
}

class LoadImageTest : public test::BrowserTest {
protected:
  void SetUp() override {
    BrowserTest::SetUp();
    Build("");
    image_ = scene_.CreateObject("Picture")->AddComponent<LoadImage>();
    raw_ = image_->Owner()->AddComponent<RawImage>();
    image_->_rawImage = raw_;
    hub_.SetPicture("slow", EncodePng(Image(2, 2, Rgba8{255, 0, 0, 255})));
    hub_.SetPicture("fast", EncodePng(Image(2, 2, Rgba8{0, 0, 255, 255})));
    // The delay of 700 ms lets the fast picture overtake the slow one. The tests pump for 1.0
    // second to outlast it, so the two times must be changed together.
    hub_.SetStorageDelay("slow", 700);
  }
  service::WebImage Picture(const std::string& id) { return {hub_.StorageBase() + "/img/" + id + ".png"}; }
  // A loaded texture is named after its URL, which lets the tests tell the pictures apart without
  // reading pixels. Empty means that nothing is shown yet.
  std::string Shown() const { return raw_->texture ? raw_->texture->Name() : std::string(); }

  LoadImage* image_ = nullptr;
  RawImage* raw_ = nullptr;
};

TEST_F(LoadImageTest, ANewerLoadWinsOverASlowerEarlierOneAndCachedPicturesShowAtOnce) {
  image_->Load(Picture("slow"));
  image_->Load(Picture("fast"));
  // Waits for any picture and not for the fast one, so a slow picture shown first would fail the
  // next check.
  ASSERT_TRUE(PumpUntil([&] { return !Shown().empty(); }));
  EXPECT_EQ(Shown(), Picture("fast").url);
  // The slow answer would have come by now; it was dropped with its load.
  PumpFor(1.0);
  EXPECT_EQ(Shown(), Picture("fast").url);
  EXPECT_FALSE(LoadImageCacheStorage::Instance().Contains(Picture("slow").url));

  // With the view emptied, the picture can only come back through the new load, and the unchanged
  // request count shows that it came from the cache.
  raw_->texture.reset();
  int before = hub_.Count("storage:/img/fast.png");
  image_->Load(Picture("fast"));
  EXPECT_EQ(Shown(), Picture("fast").url);  // in the same step
  EXPECT_EQ(hub_.Count("storage:/img/fast.png"), before);
}

TEST_F(LoadImageTest, ALoadEndsWithItsObject) {
  image_->Load(Picture("slow"));
  // The request is still under way here. The object is gone afterwards, so image_ is not used
  // again and the cache is asked whether the late answer was dropped.
  scene_.Destroy(image_->Owner());
  PumpFor(1.0);
  EXPECT_FALSE(LoadImageCacheStorage::Instance().Contains(Picture("slow").url));
}

}  // namespace
