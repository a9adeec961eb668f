// Custom pose mode through the built program, as a person uses it: open the
// panel, tap a joint marker, turn the bone with the angle sliders, mirror,
// flip, undo and redo, checking what the panel shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/program_run.h"

namespace {

using tv::test::ProgramRun;

class PosingProgram : public tv::test::ProgramTest {};

// Replaces every "$KEY" in `text`.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [k, v] : keys)
    for (size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + v.size())) text.replace(at, k.size(), v);
  return text;
}

TEST_F(PosingProgram, MarkersSlidersMirrorFlipUndoAndRedo) {
  const std::string arms = "Stage/Characters/Tolva/Root/Hips/Spine/Chest/UpperChest/";
  std::string steps = Fill(R"([
    {"wait": 8, "comment": "the built-in character reaches its pose"},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"expect": "$P/Edit/Undo", "active": false},
    {"expect": "$P/Edit/Redo", "active": false},
    {"tap": "$L", "comment": "the left upper arm's marker"},
    {"wait": 1},
    {"expect": "$P/Bone/BoneName", "value": "LeftUpperArm"},
    {"set": "$P/Bone/X", "value": 30},
    {"set": "$P/Bone/Y", "value": -20},
    {"press": "$P/Mirror/Toggle"},
    {"set": "$P/Bone/Z", "value": 50},
    {"tap": [530, 300], "comment": "empty space: no bone selected"},
    {"wait": 1},
    {"expect": "$P/Bone", "active": false},
    {"tap": "$R"},
    {"wait": 1},
    {"expect": "$P/Bone/BoneName", "value": "RightUpperArm"},
    {"expect": "$P/Bone/X", "value": 30, "comment": "mirrored: x kept, y and z negated"},
    {"expect": "$P/Bone/Y", "value": 20},
    {"expect": "$P/Bone/Z", "value": -50},
    {"press": "$P/Mirror/Toggle"},
    {"set": "$P/Bone/X", "value": 10},
    {"expect": "$P/Edit/Undo", "active": false, "comment": "slider moves add no history entry"},
    {"press": "$P/Edit/Flip", "comment": "the right arm takes the left one's mirror"},
    {"expect": "$P/Bone/X", "value": 30},
    {"expect": "$P/Bone/Y", "value": 20},
    {"expect": "$P/Bone/Z", "value": -50},
    {"press": "$P/Edit/Flip", "comment": "twice: the pose before"},
    {"expect": "$P/Bone/X", "value": 10},
    {"expect": "$P/Edit/Undo", "active": true},
    {"expect": "$P/Edit/Redo", "active": false},
    {"press": "$P/Edit/Undo"},
    {"wait": 6, "comment": "the pose is reached over five frames"},
    {"expect": "$P/Bone/X", "value": 30},
    {"expect": "$P/Bone/Y", "value": 20},
    {"expect": "$P/Bone/Z", "value": -50},
    {"expect": "$P/Edit/Redo", "active": true},
    {"press": "$P/Edit/Undo"},
    {"wait": 6},
    {"expect": "$P/Edit/Undo", "active": false},
    {"press": "$P/Edit/Redo"},
    {"wait": 6},
    {"press": "$P/Edit/Redo"},
    {"wait": 6},
    {"expect": "$P/Bone/X", "value": 10},
    {"expect": "$P/Bone/Y", "value": 20},
    {"expect": "$P/Bone/Z", "value": -50},
    {"expect": "$P/Edit/Redo", "active": false},
    {"tap": [530, 300]},
    {"wait": 1},
    {"tap": "$L"},
    {"wait": 1},
    {"expect": "$P/Bone/X", "value": 30},
    {"expect": "$P/Bone/Y", "value": -20},
    {"expect": "$P/Bone/Z", "value": 50},
    {"press": "$P/Done"},
    {"wait": 1},
    {"expect": "$P/Bone", "active": false}
  ])",
                           {{"$P", "Canvas/Stage/CustomPosePanel"},
                            {"$L", arms + "LeftShoulder/LeftUpperArm/LeftUpperArm"},
                            {"$R", arms + "RightShoulder/RightUpperArm/RightUpperArm"}});
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
