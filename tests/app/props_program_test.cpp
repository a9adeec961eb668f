// Props through the built program: a GLB model, a picture, a broken picture
// and a light placed from the props box; a tap on the model selects it; its
// row deletes it with its objects.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/image.h"
#include "tests/common/program_run.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

using test::Fill;
using test::ProgramRun;

// Prepares a model, a good picture and a broken one in dir, then plays one script through the
// program and checks its exit status and the two control listings that the script saves. The steps
// build on each other: the selection, the row numbers and the dragged position depend on what was
// placed before. The expect steps do their checking inside the program, where a failing one ends
// the run with a non-zero status.
class PropsProgram : public test::ProgramTest {};

void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST_F(PropsProgram, PlaceTapSelectMoveAndDelete) {
  WriteBytes(dir / "doll.glb", test::MakeMiniVrm().Bytes());
  WriteBytes(dir / "wide.png", EncodePng(Image(512, 256, Rgba8{40, 200, 90, 255})));
  // The first four bytes are those of a PNG signature but the rest are not, so the file has a
  // picture's name and cannot be decoded.
  WriteBytes(dir / "broken.png", {0x89, 'P', 'N', 'G', 0, 1, 2});
  // Fill puts the props box's path in for $B, so $B/Selected becomes
  // Canvas/Stage/BoxesPanel/Boxes/PropsBox/Selected.
  const std::string steps = Fill(R"js([
    {"wait": 8},
    {"press": "Canvas/Stage/ShowProps"},
    {"expect": "$B/Selected", "value": "-"},
    {"press": "$B/Add/Glb"},
    {"pick": "doll.glb"},
    {"expect": "$B/Selected", "value": "doll (0.00, 0.00, 0.00)", "within": 10},
    {"expect": "$B/List/PropRow/Name", "value": "doll"},
    {"press": "$B/Add/Picture"},
    {"pick": "wide.png"},
    {"expect": "$B/List/PropRow[1]/Name", "value": "wide.png", "within": 10},
    {"press": "$B/Add/Picture"},
    {"pick": "broken.png"},
    {"expect_log": "Picture prop not placed", "within": 10},
    {"press": "$B/More/Light"},
    {"expect": "$B/List/LightRow/Top/Name", "value": "Point Light", "within": 2},
    {"expect": "$B/Selected", "value": "Point Light (0.00, 0.00, 0.00)", "within": 2},
    {"tap": "Stage/Props/doll/Root/Hips/Spine", "comment": "on the model's skinned mesh"},
    {"expect": "$B/Selected", "value": "doll (0.00, 0.00, 0.00)", "within": 3},
    {"drag": [352, 348], "to": [292, 348], "frames": 20, "comment": "the universal gizmo's X axis, on the prop"},
    {"expect": "$B/Selected", "value": "doll (0.22, 0.00, 0.00)", "within": 5},
    {"controls": "before.txt"},
    {"press": "$B/List/PropRow[0]/Delete"},
    {"wait": 2},
    {"expect": "$B/List/PropRow/Name", "value": "wide.png"},
    {"controls": "after.txt"}
  ])js",
                                 {{"$B", "Canvas/Stage/BoxesPanel/Boxes/PropsBox"}});
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string after = test::ReadWholeFile(dir / "after.txt");
  // Two prop rows are listed before the delete, [0] and [1]; the light has a LightRow and does not
  // count among them.
  EXPECT_NE(test::ReadWholeFile(dir / "before.txt").find("PropRow[1]/Delete"), std::string::npos);
  EXPECT_EQ(after.find("PropRow[1]/Delete"), std::string::npos) << "one prop row left";
}

}  // namespace
}  // namespace tv
