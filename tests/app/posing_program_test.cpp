// Custom pose mode through the built program, as a person uses it: open the
// panel, tap a joint marker, turn the bone with the angle sliders or its
// rotation ring, turn the body by the hips handle (whose scale box scales
// nothing), mirror, flip, undo and redo, drag IK handles, and keep the IK
// marks over a restart, checking what the panel and the stage show.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/program_run.h"

namespace {

using tv::test::ProgramRun;

// Each test writes a script of steps with short keys for long control paths, expands it with Fill
// and hands it to RunScript. Most checks are "expect" steps inside the script, so the C++ side
// often looks at nothing but the exit status; the slider caption test instead reads a listing that
// the script writes. Pixel positions in the scripts hold for the 540 x 960 size that every run
// asks for. One test runs the program twice over the same data folder to see what is kept.
class PosingProgram : public tv::test::ProgramTest {};

// Replaces every "$KEY" in `text`.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& keys) {
  // The search goes on behind the inserted value, so a value that contains its own key is not
  // expanded again and the loop ends. Keys are applied in list order: a later key is also replaced
  // inside values put in earlier. A key must not be empty, and one that begins another would also
  // match the start of the longer one.
  for (const auto& [k, v] : keys)
    for (size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + v.size())) text.replace(at, k.size(), v);
  return text;
}

// Mirror mode sets both arms at once: the left at (30, -20, 50) puts the right at (30, 20, -50).
// With mirroring off, the right arm's x alone becomes 10, so the two sides differ and a flip
// shows. The first flip brings the right arm's x to 30, the second back to 10. Slider moves leave
// no history, so the flips are the two entries that two undos and two redos walk through. The left
// arm is tapped last to show that it too is back.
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

// Ends in a slash so that a bone path can be appended. A marker sits under its bone and has the
// bone's name, which is why the last name appears twice in marker paths; the path without the
// repeat is the bone itself.
const std::string kArms = "Stage/Characters/Tolva/Root/Hips/Spine/Chest/UpperChest/";

// Tapping the arm's marker first brings up the bone's angle sliders, so that they are in the
// listing beside the joint size slider.
TEST_F(PosingProgram, TheJointSizeAndBoneAngleSlidersSayWhatTheySet) {
  std::string steps = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"tap": "$L"},
    {"wait": 2},
    {"controls": "pose.txt"}
  ])",
                           {{"$L", kArms + "LeftShoulder/LeftUpperArm/LeftUpperArm"}});
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  // path -> (caption, texts drawn) from the tab-separated listing.
  std::map<std::string, std::pair<std::string, std::string>> listed;
  std::istringstream in(tv::test::ReadWholeFile(dir / "pose.txt"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> c;
    std::istringstream cols(line);
    for (std::string col; std::getline(cols, col, '\t');) c.push_back(col);
    // Column 0 is the path, 5 the caption and 7 the drawn texts, so shorter lines are passed over.
    // A line that ends in an empty eighth column is passed over too, because getline yields no
    // field after a final tab.
    if (c.size() >= 8) listed[c[0]] = {c[5], c[7]};
  }
  const std::string p = "Canvas/Stage/CustomPosePanel/";
  // The order counts: the loop over indices 0 and 1 below takes the first two entries as the
  // sliders that are on screen.
  const std::pair<const char*, const char*> sliders[] = {
      {"JointSize", "Joint size"}, {"Bone/X", "X (degrees)"}, {"Bone/Y", "Y (degrees)"}, {"Bone/Z", "Z (degrees)"}};
  for (auto [path, caption] : sliders) {
    // Looked up with count first, since operator[] would add an empty entry for a missing path and
    // the failure would then read as a wrong caption.
    ASSERT_TRUE(listed.count(p + path)) << path;
    EXPECT_EQ(listed[p + path].first, caption) << path;
  }
  // The two on screen draw their caption above their value.
  for (int i : {0, 1}) {
    // Drawn texts are joined by " | ", so the joint size slider has to begin with "Joint size | "
    // and its value may follow freely.
    const std::string& drawn = listed[p + sliders[i].first].second;
    EXPECT_EQ(drawn.rfind(std::string(sliders[i].second) + " | ", 0), 0u) << sliders[i].first << " shows \"" << drawn << "\"";
  }
}

// The starting angles are checked closely, to 0.001, because the drag's outcome depends on them;
// the angles after the drag get 0.05. One undo must bring back the starting angles and also leave
// Undo inactive, which proves that ten frames of dragging made a single entry. Redo must then give
// the dragged angles again.
TEST_F(PosingProgram, DraggingTheUpperArmsXRingTwistsItInOneUndoableStep) {
  // On a 540 x 960 screen the left upper arm's rotation gizmo shows its
  // local x ring (the twist about the arm) nearly edge-on through these
  // points; the angles after the drag keep the arm's own axis where it was.
  std::string steps = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"tap": "$L"},
    {"wait": 2},
    {"expect": "$P/Bone/X", "value": -3.1493, "tolerance": 0.001},
    {"expect": "$P/Bone/Y", "value": 3.6971, "tolerance": 0.001},
    {"expect": "$P/Bone/Z", "value": 59.9285, "tolerance": 0.001},
    {"drag": [395, 708], "to": [445, 721], "frames": 10},
    {"wait": 1},
    {"expect": "$P/Bone/X", "value": -14.3155, "tolerance": 0.05},
    {"expect": "$P/Bone/Y", "value": -16.8648, "tolerance": 0.05},
    {"expect": "$P/Bone/Z", "value": 63.0984, "tolerance": 0.05},
    {"expect": "$P/Edit/Undo", "active": true},
    {"press": "$P/Edit/Undo"},
    {"wait": 6},
    {"expect": "$P/Edit/Undo", "active": false, "comment": "the drag was one entry"},
    {"expect": "$P/Bone/X", "value": -3.1493, "tolerance": 0.001},
    {"expect": "$P/Bone/Y", "value": 3.6971, "tolerance": 0.001},
    {"expect": "$P/Bone/Z", "value": 59.9285, "tolerance": 0.001},
    {"press": "$P/Edit/Redo"},
    {"wait": 6},
    {"expect": "$P/Bone/X", "value": -14.3155, "tolerance": 0.05},
    {"expect": "$P/Bone/Y", "value": -16.8648, "tolerance": 0.05},
    {"expect": "$P/Bone/Z", "value": 63.0984, "tolerance": 0.05},
    {"expect": "$P/Edit/Redo", "active": false}
  ])",
                           {{"$P", "Canvas/Stage/CustomPosePanel"},
                            {"$L", kArms + "LeftShoulder/LeftUpperArm/LeftUpperArm"}});
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  // Comes before the status check, so a run that could not draw counts as skipped and not as
  // failed.
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  EXPECT_EQ(r.status, 0) << r.output;
}

// The first drag starts 37 pixels right of and 37 below the handle's centre, about 52 away, and so
// on the ring. The head begins 0.555 above the hips and ends 0.2385 beside and 0.5011 above them,
// which is still 0.555 away: a turn of about 25 degrees with the hips in place. The second drag
// starts at the centre, on the scale box. Undo must be active after it, or the unmoved head could
// just mean that the drag missed the handle.
TEST_F(PosingProgram, TheHipsHandleTurnsTheBodyAboutTheHipsAndItsScaleBoxScalesNothing) {
  // On a 540 x 960 screen the hips handle (a universal gizmo in global
  // space) stands at [380, 604] facing the camera: its ring about the view
  // axis is the circle 53 pixels round it, its scale box the centre.
  std::string steps = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"tap": "$H/Hips"},
    {"wait": 2},
    {"expect": "$H/$N", "position": [0, 1.515, 0], "tolerance": 0.002},
    {"drag": [417, 641], "to": [377, 681], "frames": 10},
    {"wait": 1},
    {"expect": "$H/$N", "position": [0.2385, 1.4611, 0], "tolerance": 0.01, "comment": "turned about z"},
    {"expect": "$H", "position": [0, 0.96, 0], "tolerance": 0.002},
    {"press": "$P/Edit/Undo"},
    {"wait": 6},
    {"expect": "$P/Edit/Undo", "active": false},
    {"expect": "$H/$N", "position": [0, 1.515, 0], "tolerance": 0.002},
    {"drag": [380, 604], "to": [440, 700], "frames": 10},
    {"wait": 1},
    {"expect": "$P/Edit/Undo", "active": true, "comment": "the drag was the handle's"},
    {"expect": "$H/$N", "position": [0, 1.515, 0], "tolerance": 0.002, "comment": "no scale channel"},
    {"expect": "$H", "position": [0, 0.96, 0], "tolerance": 0.002}
  ])",
                           {{"$P", "Canvas/Stage/CustomPosePanel"},
                            {"$H", "Stage/Characters/Tolva/Root/Hips"},
                            {"$N", "Spine/Chest/UpperChest/Neck/Head"}});
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  EXPECT_EQ(r.status, 0) << r.output;
}

// Handles are dragged to markers by name, so no pixel positions are needed. Where hand or foot
// should sit exactly on its target, at the start and after the undo, the tolerance is 0.00001;
// after a drag the default one applies. The single undo takes back the foot's drag alone, as that
// came last. The script ends by pressing the gizmo toggle and then switching IK off, which is the
// state the second run has to find.
TEST_F(PosingProgram, IKHandlesPullHandAndFootAndTheirMarksSurviveARestart) {
  const std::string leg = "Stage/Characters/Tolva/Root/Hips/RightUpperLeg/";
  std::string steps = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"expect": "$P/IK/On/Check", "active": true},
    {"expect": "$H", "near": "RightHand IK", "tolerance": 0.00001, "comment": "the target starts on the hand"},
    {"drag": "RightHand IK", "to": "$S", "frames": 10, "comment": "toward the spine's marker on screen"},
    {"wait": 1},
    {"expect": "$H", "near": "RightHand IK", "comment": "the hand reaches its target"},
    {"expect": "$P/Edit/Undo", "active": true},
    {"drag": "RightFoot IK", "to": "$K", "frames": 10, "comment": "up to the knee's marker on screen"},
    {"wait": 1},
    {"expect": "$F", "near": "RightFoot IK"},
    {"press": "$P/Edit/Undo"},
    {"wait": 6},
    {"expect": "$F", "near": "RightFoot IK", "tolerance": 0.00001, "comment": "undo puts the target back on the foot"},
    {"press": "$P/IK/Gizmo/Toggle"},
    {"press": "$P/IK/On/Toggle"},
    {"expect": "RightHand IK", "active": false},
    {"expect": "$P/LookAtCamera", "interactable": false}
  ])",
                           {{"$P", "Canvas/Stage/CustomPosePanel"},
                            {"$H", kArms + "RightShoulder/RightUpperArm/RightLowerArm/RightHand"},
                            {"$S", "Stage/Characters/Tolva/Root/Hips/Spine/Spine"},
                            {"$F", leg + "RightLowerLeg/RightFoot"},
                            {"$K", leg + "RightLowerLeg/RightLowerLeg"}});
  // Shared by both runs: the common data folder is what carries the IK marks from one to the next.
  const std::vector<std::string> args = {"--size", "540x960", "--data-dir", (dir / "data").string()};
  ProgramRun r = RunScript(steps, args);
  // Stops here on failure, since the second run's checks mean nothing unless the first reached its
  // last toggles.
  ASSERT_EQ(r.status, 0) << r.output;

  // Again over the same data: IK stays off, and its gizmos' mark (left on)
  // comes back with it.
  r = RunScript(Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"expect": "$P/IK/On/Check", "active": false},
    {"expect": "$P/IK/Gizmo/Check", "active": false},
    {"press": "$P/IK/On/Toggle"},
    {"expect": "$P/IK/Gizmo/Check", "active": true},
    {"expect": "RightHand IK", "active": true}
  ])",
                     {{"$P", "Canvas/Stage/CustomPosePanel"}}),
                args);
  // With IK off the gizmo check shows inactive even though its mark is kept, so the second script
  // has to switch IK on before it can see the mark.
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
