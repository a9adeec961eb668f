/*
 * Turns a JSON list of steps into a run against the UI, starting at most one step per frame. Load
 * reads the file and hands its text to Parse, which refuses a malformed step before anything runs,
 * so that Run can read members without testing their types again. BeforeFrame first works off a
 * running wait, settle or gesture and then starts the next step through Run. Screenshots and
 * control listings are only noted there, in shot_ and listing_, and AfterFrame carries them out.
 * Failures go through Fail, which stops the run with a code and a message, or merely records them
 * while a "within" check still has tries left.
 */
#include "app/script.h"

#include "platform/render/camera.h"

#include <cmath>
#include <set>
#include <sstream>

#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/input.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui.h"
#include "platform/ui_painter.h"

namespace tv::app {

namespace {

// 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB; Load passes it to Files::ReadBytes as
// the limit.
constexpr uint64_t kMaxScriptBytes = 4u << 20;
constexpr int kMaxGestureFrames = 3600;
// Upper bound for "wait", "settle" and "within". It fits an int, which is what BeforeFrame and Run
// read these numbers as.
constexpr int kMaxWaitFrames = 10'000'000;

// Members each step may have besides its kind and "comment"; required ones
// are marked with a '!'.
const std::vector<std::pair<std::string, std::vector<std::string>>>& StepForms() {
  // Parse finds a step's kind by looking for these names among its members, so no member may share
  // its name with a kind: a step using it would seem to name two steps. The table is static
  // because Parse keeps a pointer to the member list of the kind it found.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> forms = {
      {"press", {}},
      {"toggle", {"value"}},
      {"set", {"!value"}},
      {"choose", {"!option"}},
      {"tap", {}},
      {"drag", {"!to", "frames"}},
      {"pinch", {"!from", "!to", "frames"}},
      {"type", {}},
      {"key", {"mods"}},
      {"wait", {}},
      {"settle", {}},
      {"expect", {"value", "tolerance", "interactable", "shown", "active", "near", "position", "within"}},
      {"expect_log", {"within"}},
      {"pick", {}},
      {"drop", {}},
      {"screenshot", {}},
      {"controls", {}},
      {"quit", {}},
  };
  return forms;
}

std::string Quoted(const Json& j) { return j.dump(); }

// Both elements must pass as floats here, because point_of in Run reads them with get<float>() and
// no further check.
bool IsPoint(const Json& j) {
  return j.is_array() && j.size() == 2 && CheckedNumber<float>(j[0]) && CheckedNumber<float>(j[1]);
}
bool IsPath(const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }
// Accepts only integer literals, so 3.0 is refused although its value is whole. A number above the
// int64 range wraps to a negative one, which fails the lower bound as long as lo is 0 or more, as
// it is in the calls here.
bool IsWhole(const Json& j, int64_t lo, int64_t hi) {
  if (!j.is_number_integer()) return false;
  int64_t v = j.get<int64_t>();
  return v >= lo && v <= hi;
}
bool IsPositive(const Json& j) {
  // The fallback of 0 lets a value that is no float fail the same comparison as a zero distance.
  return CheckedNumber<float>(j).value_or(0.0f) > 0.0f;
}

// Combines the named modifiers into one bit mask; an empty list gives 0 and a repeated name
// changes nothing. There are two kinds of failure: when j is no list, bad stays untouched, and
// when an entry is unknown, bad receives that entry. Parse words its message by that difference.
std::optional<uint32_t> ModsFrom(const Json& j, std::string* bad) {
  uint32_t m = 0;
  if (!j.is_array()) return std::nullopt;
  for (auto& e : j) {
    // An entry that is not text becomes "", which matches no name and so ends in the refusal
    // below.
    std::string s = e.is_string() ? e.get<std::string>() : "";
    if (s == "shift") m |= kModShift;
    else if (s == "ctrl" || s == "control") m |= kModControl;
    else if (s == "alt") m |= kModAlt;
    else if (s == "cmd" || s == "command") m |= kModCommand;
    else {
      *bad = e.dump();
      return std::nullopt;
    }
  }
  return m;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  // Reads the two digits at i and i + 1 as one byte. A valid pair gives 0 to 255, which leaves -1
  // free to mean a bad digit.
  auto hex = [&](size_t i) -> int {
    auto d = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int a = d(s[i]), b = d(s[i + 1]);
    return a < 0 || b < 0 ? -1 : a * 16 + b;
  };
  // Alpha starts at 255 and keeps that value when only six digits follow. "#FF8000" has (7 - 1) /
  // 2 = 3 pairs, at positions 1, 3 and 5, and gives 255, 128, 0, 255.
  int v[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < (s.size() - 1) / 2; ++k) {
    v[k] = hex(1 + 2 * k);
    if (v[k] < 0) return std::nullopt;
  }
  return Color32(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                 static_cast<uint8_t>(v[3])).ToColor();
}

// Hidden is tested first, so a control that is both hidden and not interactable is listed as
// "hidden".
std::string ControlState(const Selectable* c) {
  if (!c->IsShown()) return "hidden";
  if (!c->IsInteractable()) return "disabled";
  return "shown";
}

}  // namespace

Script Script::Parse(std::string_view text, const std::filesystem::path& base_dir) {
  // The depth is measured on the raw text, before the parser builds a tree from it.
  if (JsonNestedDeeperThan(text, kMaxJsonDepth))
    throw ScriptError("script: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  // The last argument turns the parser's exceptions off. Broken text then gives a discarded value,
  // and the caller gets a ScriptError like for the other refusals.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) throw ScriptError("script: not valid JSON");
  if (!doc.is_array()) throw ScriptError("script: expected a JSON list of steps");
  Script s;
  s.base_ = base_dir;
  // Steps count from 1 in messages. Each one is either stored or ends the parse, so step n lies at
  // index n - 1 of steps_; "settle" relies on this.
  size_t n = 0;
  for (const Json& j : doc) {
    ++n;
    std::string where = "script step " + std::to_string(n);
    if (!j.is_object()) throw ScriptError(where + ": a step is a JSON object, got " + j.dump());
    const std::vector<std::string>* extra = nullptr;
    std::string kind;
    // The search goes on after a match, since that is how a step naming two kinds, such as "press"
    // and "tap" together, is noticed.
    for (auto& [k, members] : StepForms())
      if (j.contains(k)) {
        if (!kind.empty()) throw ScriptError(where + ": names two steps, \"" + kind + "\" and \"" + k + "\"");
        kind = k;
        extra = &members;
      }
    if (kind.empty()) {
      // An empty object has no first key to quote, and begin().key() must not be called on it.
      std::string first = j.empty() ? std::string("nothing") : "\"" + j.begin().key() + "\"";
      throw ScriptError(where + ": unknown step " + first);
    }
    where += " (" + kind + ")";
    // Unknown members are errors and not skipped; a misspelt "tolerance" would otherwise silently
    // leave the default in force.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == kind || key == "comment") continue;
      bool ok = false;
      for (auto& m : *extra)
        if (m == key || m == "!" + key) ok = true;
      if (!ok) throw ScriptError(where + ": unknown member \"" + key + "\"");
    }
    // Must come before the checks below: they read required members with j["..."], and on a const
    // object that operator needs the key to exist.
    for (auto& m : *extra)
      if (m[0] == '!' && !j.contains(m.substr(1)))
        throw ScriptError(where + ": missing member \"" + m.substr(1) + "\"");

    const Json& v = j.at(kind);
    auto bad = [&](const std::string& what) { throw ScriptError(where + ": " + what + ", got " + v.dump()); };
    auto frames_ok = [&] {
      if (j.contains("frames") && !IsWhole(j["frames"], 1, kMaxGestureFrames))
        throw ScriptError(where + ": \"frames\" must be a whole number from 1 to " +
                          std::to_string(kMaxGestureFrames) + ", got " + j["frames"].dump());
    };
    if (j.contains("within") && !IsWhole(j["within"], 1, kMaxWaitFrames))
      throw ScriptError(where + ": \"within\" must be a whole number of frames from 1 to " +
                        std::to_string(kMaxWaitFrames) + ", got " + j["within"].dump());
    // These kinds share the rule that their own value is an object path. Whether an object is
    // there, and of what kind, can only be told when the step runs.
    if (kind == "press" || kind == "toggle" || kind == "set" || kind == "choose" || kind == "expect") {
      if (!IsPath(v)) bad("expected the object path of a control");
      if (kind == "toggle" && j.contains("value") && !j["value"].is_boolean())
        throw ScriptError(where + ": \"value\" must be true or false, got " + j["value"].dump());
      if (kind == "set" && !(j["value"].is_number() || j["value"].is_string() || j["value"].is_boolean()))
        throw ScriptError(where + ": \"value\" must be a number, text or true/false, got " + j["value"].dump());
      // The INT32_MAX limit lets Run read the index with get<int>() without overflow.
      if (kind == "choose" && !(IsWhole(j["option"], 0, INT32_MAX) || j["option"].is_string()))
        throw ScriptError(where + ": \"option\" must be an option index or its text, got " + j["option"].dump());
      if (kind == "expect") {
        // Set by each member that states an expectation. "within" and "tolerance" do not count, so
        // a step with a path and only "within": 5 is refused as having nothing to expect.
        bool any = false;
        for (const char* m : {"interactable", "shown", "active"})
          if (j.contains(m)) {
            any = true;
            if (!j[m].is_boolean())
              throw ScriptError(where + ": \"" + m + "\" must be true or false, got " + j[m].dump());
          }
        if (j.contains("value")) {
          any = true;
          const Json& ev = j["value"];
          if (!(ev.is_number() || ev.is_string() || ev.is_boolean()))
            throw ScriptError(where + ": \"value\" must be a number, text or true/false, got " + ev.dump());
        }
        if (j.contains("near")) {
          any = true;
          if (!IsPath(j["near"]))
            throw ScriptError(where + ": \"near\" must be the path of a stage object, got " + j["near"].dump());
        }
        if (j.contains("position")) {
          any = true;
          const Json& p = j["position"];
          if (!p.is_array() || p.size() != 3 || !CheckedNumber<float>(p[0]) || !CheckedNumber<float>(p[1]) ||
              !CheckedNumber<float>(p[2]))
            throw ScriptError(where + ": \"position\" must be a world point [x, y, z], got " + p.dump());
        }
        // A tolerance needs a number or a distance to apply to. Beside "value": true alone it
        // would have no effect, so it is refused.
        bool numeric = (j.contains("value") && j["value"].is_number()) || j.contains("near") || j.contains("position");
        if (j.contains("tolerance") && (!j["tolerance"].is_number() || j["tolerance"].get<double>() < 0 || !numeric))
          throw ScriptError(where + ": \"tolerance\" must be a number of 0 or more beside a number \"value\", \"near\" or "
                            "\"position\", got " + j["tolerance"].dump());
        if (!any)
          throw ScriptError(where + ": nothing to expect (give \"value\", \"interactable\", \"shown\", \"active\", "
                            "\"near\" or \"position\")");
      }
    } else if (kind == "tap") {
      if (!IsPoint(v) && !IsPath(v)) bad("expected a screen point [x, y] or a control's path");
    } else if (kind == "drag") {
      if (!IsPoint(v) && !IsPath(v)) bad("expected a screen point [x, y] or a control's path");
      if (!IsPoint(j["to"]) && !IsPath(j["to"]))
        throw ScriptError(where + ": \"to\" must be a screen point [x, y] or a control's path, got " + j["to"].dump());
      frames_ok();
    } else if (kind == "pinch") {
      if (!IsPoint(v) && !IsPath(v)) bad("expected the pinch centre [x, y] or a control's path");
      if (!IsPositive(j["from"]) || !IsPositive(j["to"]))
        throw ScriptError(where + ": \"from\" and \"to\" must be finger distances in pixels above 0");
      frames_ok();
    } else if (kind == "type" || kind == "expect_log") {
      if (!v.is_string()) bad("expected text");
    } else if (kind == "key") {
      if (!v.is_string() || KeyCodeFromName(v.get<std::string>()) == KeyCode::None) bad("expected a key name");
      if (j.contains("mods")) {
        std::string what;
        // The text in what stays empty when "mods" is not a list at all; the message then ends
        // without a "got" part.
        if (!ModsFrom(j["mods"], &what))
          throw ScriptError(where + ": \"mods\" must be a list of \"shift\", \"ctrl\", \"alt\", \"cmd\"" +
                            (what.empty() ? std::string() : ", got " + what));
      }
    } else if (kind == "wait" || kind == "settle") {
      if (!IsWhole(v, 0, kMaxWaitFrames)) bad("expected a whole number of frames");
    } else if (kind == "pick") {
      // null is the one value that is not text allowed here, and Run turns it into a cancelled
      // pick. Empty text is refused, so it cannot be taken for a cancel.
      if (!v.is_null() && !(v.is_string() && !v.get<std::string>().empty()))
        bad("expected a file name, or null to cancel");
    } else if (kind == "drop") {
      if (!IsPath(v)) bad("expected a file name");
    } else if (kind == "screenshot") {
      if (!v.is_string() || Files::Extension(v.get<std::string>()) != ".png") bad("expected a file name ending in .png");
    } else if (kind == "controls") {
      if (!IsPath(v)) bad("expected a file name");
    } else if (kind == "quit") {
      if (!IsWhole(v, 0, 255)) bad("expected an exit status from 0 to 255");
    }
    s.steps_.push_back(Step{n, kind, j});
  }
  return s;
}

// Read errors are rethrown as ScriptError with the file's name, so a caller handles an unreadable
// script and a malformed one alike.
Script Script::Load(const std::filesystem::path& file) {
  std::string text;
  try {
    auto bytes = Files::ReadBytes(file, kMaxScriptBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const PlatformError& e) {
    throw ScriptError("--script " + file.string() + ": " + e.what());
  }
  std::filesystem::path base = file.parent_path();
  // A bare name such as "a.json" has an empty parent path; "." makes the base the working
  // directory. Relative names in "pick", "drop", "screenshot" and "controls" are joined to this
  // base.
  if (base.empty()) base = ".";
  return Parse(text, base);
}

// A stopped run is finished at once, whatever is still pending. Otherwise the last step must also
// have played out: its wait, settle, gesture frames and screenshot count as unfinished work.
bool Script::Finished() const {
  return stopped_ ||
         (next_ >= steps_.size() && wait_ == 0 && !settle_ && !shot_ && InputGestures::PendingFrames() == 0);
}

// To be called once per frame, since waits, settles and retries are counted in calls. The order
// matters: a wait or settle that is still running returns before the next step is looked at.
void Script::BeforeFrame() {
  if (stopped_) return;
  // "wait": 2 started in frame 10 uses up frames 11 and 12, and the next step runs in frame 13.
  // With 0 it runs in frame 11.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (settle_) {
    // When the jobs are done, control falls through and the next step may start in this same
    // frame.
    if (Jobs::PendingCount() == 0) {
      settle_.reset();
    } else if (settle_->second-- <= 0) {
      const Step& s = steps_[settle_->first];
      settle_.reset();
      Fail(s, kCheckFailed, "background work still running after the frames it was given");
      return;
    } else {
      return;
    }
  }
  // A gesture is played over several frames, and the next step holds back until its last one has
  // been used.
  if (InputGestures::PendingFrames() > 0 || next_ >= steps_.size()) return;
  // next_ moves on before the step runs. Inside Run the current step is therefore next_ - 1, and a
  // retry takes the move back.
  const Step& s = steps_[next_++];
  // A check "within" N frames runs again in each following frame until it
  // holds; it fails when it still does not after N more.
  if (s.json.contains("within")) {
    // While trial_ is set, Fail only records what went wrong. It is cleared before the final Fail
    // below, which could not stop the run otherwise.
    trial_ = true;
    trial_failed_.reset();
    Run(s);
    trial_ = false;
    if (trial_failed_) {
      // With "within": 2 the check runs in frame 10, again in 11 and 12, and fails for good in 12.
      // Bad steps are retried as well, so the check may name an object that does not exist yet.
      if (tries_ < s.json["within"].get<int>()) {
        ++tries_;
        --next_;
        return;
      }
      Fail(s, trial_code_, *trial_failed_ + " (within " + std::to_string(tries_) + " frames)");
    }
    // Reached on success and on final failure, so that the next "within" step starts with its full
    // number of tries.
    tries_ = 0;
    return;
  }
  Run(s);
}

// Carries out what Run noted in this frame. A listing that cannot be written is only logged and
// the run goes on, whereas a screenshot that fails also fails its step.
void Script::AfterFrame() {
  if (listing_) {
    auto path = *listing_;
    listing_.reset();
    try {
      Files::WriteAtomic(path, ListControls());
    } catch (const std::exception& e) {
      Log::Error(std::string("Controls listing not written: ") + e.what());
    }
  }
  if (!shot_) return;
  // The index was stored with the request, so a failure names the screenshot step whatever next_
  // says by now. The request is cleared before the work, so an error cannot make it repeat.
  auto [index, path] = *shot_;
  shot_.reset();
  if (stopped_) return;
  try {
    Image img = read_screen();
    if (img.Empty()) throw PlatformError("the screen is empty");
    SavePng(img, path);
    Log::Info("Screenshot: " + path.string() + " (" + std::to_string(img.Width()) + "x" +
              std::to_string(img.Height()) + ")");
  } catch (const std::exception& e) {
    Fail(steps_[index], kCheckFailed, e.what());
  }
}

// Returns normally in both modes, so a caller has to leave its step by itself. In a trial the
// first failure is kept, as later ones are often its consequences.
void Script::Fail(const Step& s, int code, const std::string& what) {
  if (trial_) {
    if (!trial_failed_) {
      trial_failed_ = what;
      trial_code_ = code;
    }
    return;
  }
  stopped_ = true;
  exit_code_ = code;
  const Json& v = s.json.at(s.kind);
  std::string arg = v.is_string() ? Quoted(v) : v.dump();
  // For a third step that presses a missing object this reads: script step 3 (press "Canvas/X"):
  // no object at this path.
  error_ = "script step " + std::to_string(s.number) + " (" + s.kind + " " + arg + "): " + what;
}

// Relies on Parse for the presence, type and range of members, and tests only what depends on the
// running scene. A step that cannot be carried out fails with kBadStep; an expectation that does
// not hold fails with kCheckFailed.
void Script::Run(const Step& s) {
  const Json& v = s.json.at(s.kind);
  auto path_of = [](const Json& j) { return j.get<std::string>(); };

  // The control a step names, of kind T; none (and the run stopped) when
  // the path names nothing or something else.
  auto object_at = [&](const Json& j) -> SceneObject* {
    SceneObject* o = UI::FindByPath(path_of(j));
    if (!o) Fail(s, kBadStep, "no object at this path");
    return o;
  };
  // Scripts act on a control only while it is shown and interactable. The layout is brought up to
  // date first, because earlier steps may have changed what is shown.
  auto usable = [&](Selectable* c) {
    UI::Layout();
    if (!c->IsShown()) {
      Fail(s, kBadStep, std::string("the ") + std::string(c->KindName()) + " is not shown");
      return false;
    }
    if (!c->IsInteractable()) {
      Fail(s, kBadStep, std::string("the ") + std::string(c->KindName()) + " is not interactable");
      return false;
    }
    return true;
  };
  auto wrong_kind = [&](SceneObject* o, const std::string& wanted) {
    Selectable* c = o->GetComponent<Selectable>();
    std::string is = c ? "a " + std::string(c->KindName()) : std::string("not a control");
    Fail(s, kBadStep, "is " + is + ", not " + wanted);
  };
  // A screen point, or the middle of a shown control.
  auto point_of = [&](const Json& j, Vector2& out) {
    if (IsPoint(j)) {
      out = Vector2(j[0].get<float>(), j[1].get<float>());
      return true;
    }
    SceneObject* o = object_at(j);
    if (!o) return false;
    UI::Layout();
    UIElement* e = o->GetComponent<UIElement>();
    // An object of the scene (a joint marker, a bone): where the main
    // camera shows it, when it is active and in front of the camera.
    if (!e) {
      Camera* cam = Camera::Main();
      // Without a main camera p is never used: the test below refuses a missing camera first.
      Vector3 p = cam ? cam->WorldToScreenPoint(o->GetTransform()->Position()) : Vector3(0.0f);
      if (!cam || !o->ActiveInHierarchy() || p.z <= 0.0f) {
        Fail(s, kBadStep, "not shown by the main camera");
        return false;
      }
      out = Vector2(p.x, p.y);
      return true;
    }
    // The middle of the visible part is used, not of the whole element, so a partly clipped
    // control is touched where it can be seen.
    Rect r = e->VisibleRect();
    if (r.width <= 0 || r.height <= 0) {
      Fail(s, kBadStep, "nothing shown at this path to touch");
      return false;
    }
    out = r.center();
    return true;
  };
  auto frames = [&] { return s.json.contains("frames") ? s.json["frames"].get<int>() : 10; };

  if (s.kind == "press") {
    SceneObject* o = object_at(v);
    if (!o) return;
    Selectable* c = o->GetComponent<Selectable>();
    if (!c) return wrong_kind(o, "a control");
    if (usable(c)) c->Press();
  } else if (s.kind == "toggle") {
    SceneObject* o = object_at(v);
    if (!o) return;
    Toggle* t = o->GetComponent<Toggle>();
    if (!t) return wrong_kind(o, "a Toggle");
    if (!usable(t)) return;
    // Without "value" the step always flips the toggle. With it, a toggle already in the wanted
    // state is not pressed, yet it must still be usable for the step to pass.
    if (!s.json.contains("value") || s.json["value"].get<bool>() != t->IsOn()) t->Press();
  } else if (s.kind == "set") {
    SceneObject* o = object_at(v);
    if (!o) return;
    Selectable* c = o->GetComponent<Selectable>();
    if (!c) return wrong_kind(o, "a control");
    const Json& val = s.json["value"];
    auto wrong_value = [&](const char* takes) {
      Fail(s, kBadStep, "a value of the wrong kind: a " + std::string(c->KindName()) + " takes " + takes +
                            ", got " + val.dump());
    };
    if (auto* sl = dynamic_cast<Slider*>(c)) {
      std::optional<float> v = CheckedNumber<float>(val);
      if (!v) return wrong_value("a number");
      if (usable(c)) sl->SetValue(*v);
    } else if (auto* f = dynamic_cast<InputField*>(c)) {
      if (!val.is_string()) return wrong_value("text");
      if (!usable(c)) return;
      if (f->readOnly) return Fail(s, kBadStep, "the InputField is read-only");
      f->SubmitText(val.get<std::string>());
    } else if (auto* t = dynamic_cast<Toggle*>(c)) {
      if (!val.is_boolean()) return wrong_value("true or false");
      if (usable(c) && t->IsOn() != val.get<bool>()) t->Press();
    } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
      // -2 marks a value that is neither text nor a whole number, such as 1.5. It is sorted out
      // before the range test, which would report it as a missing option.
      int idx = val.is_string() ? d->IndexOf(val.get<std::string>())
                : IsWhole(val, 0, INT32_MAX) ? val.get<int>() : -2;
      if (idx == -2) return wrong_value("an option index or its text");
      if (idx < 0 || idx >= static_cast<int>(d->Options().size()))
        return Fail(s, kBadStep, "the Dropdown has no option " + val.dump());
      if (usable(c)) d->SetValue(idx);
    } else if (auto* cp = dynamic_cast<ColorPicker*>(c)) {
      auto col = val.is_string() ? ParseHexColor(val.get<std::string>()) : std::nullopt;
      if (!col) return wrong_value("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      if (usable(c)) cp->SetColor(*col);
    } else {
      Fail(s, kBadStep, "a " + std::string(c->KindName()) + " has no value to set (press it instead)");
    }
  } else if (s.kind == "choose") {
    SceneObject* o = object_at(v);
    if (!o) return;
    Dropdown* d = o->GetComponent<Dropdown>();
    if (!d) return wrong_kind(o, "a Dropdown");
    const Json& opt = s.json["option"];
    int idx = opt.is_string() ? d->IndexOf(opt.get<std::string>()) : opt.get<int>();
    if (idx < 0 || idx >= static_cast<int>(d->Options().size()))
      return Fail(s, kBadStep, "the Dropdown has no option " + opt.dump());
    if (!usable(d)) return;
    d->Hide();
    d->SetValue(idx);
  } else if (s.kind == "tap") {
    Vector2 p;
    if (point_of(v, p)) InputGestures::Tap(p);
  } else if (s.kind == "drag") {
    Vector2 a, b;
    // Both ends are fixed before the drag begins, so a target that moves meanwhile is not
    // followed. If the start cannot be found, the end is not looked up.
    if (point_of(v, a) && point_of(s.json["to"], b)) InputGestures::Drag(a, b, frames());
  } else if (s.kind == "pinch") {
    Vector2 c;
    if (point_of(v, c))
      InputGestures::Pinch(c, s.json["from"].get<float>(), s.json["to"].get<float>(), frames());
  } else if (s.kind == "type") {
    Input::Text(v.get<std::string>());
  } else if (s.kind == "key") {
    std::string unused;
    // The result is dereferenced unchecked, since Parse has already refused a list for which
    // ModsFrom gives nothing.
    uint32_t mods = s.json.contains("mods") ? *ModsFrom(s.json["mods"], &unused) : 0;
    Input::SetKeyboardPresent(true);
    InputGestures::KeyPress(KeyCodeFromName(v.get<std::string>()), mods);
  } else if (s.kind == "wait") {
    wait_ = v.get<int>();
  } else if (s.kind == "settle") {
    settle_ = std::make_pair(static_cast<size_t>(s.number - 1), v.get<int>());
  } else if (s.kind == "expect") {
    SceneObject* o = object_at(v);
    if (!o) return;
    UI::Layout();
    Selectable* c = o->GetComponent<Selectable>();
    auto check = [&](const char* what, bool got, bool want) {
      if (got != want && !stopped_)
        Fail(s, kCheckFailed, std::string(what) + " is " + (got ? "true" : "false") + ", expected " +
                                  (want ? "true" : "false"));
    };
    if (s.json.contains("active")) check("active", o->ActiveInHierarchy(), s.json["active"].get<bool>());
    if (s.json.contains("shown")) {
      UIElement* e = o->GetComponent<UIElement>();
      // An object without a UIElement counts as not shown and is no error, so "shown": false holds
      // for a plain scene object.
      check("shown", e && e->IsShown(), s.json["shown"].get<bool>());
    }
    if (s.json.contains("interactable")) {
      if (!c) return wrong_kind(o, "a control");
      check("interactable", c->IsInteractable(), s.json["interactable"].get<bool>());
    }
    if (s.json.contains("near")) {
      SceneObject* other = object_at(s.json["near"]);
      if (!other) return;
      // The limit applies to the straight distance and includes its end. By default two objects
      // 0.0005 apart are near each other, and 0.002 apart they are not.
      double tolerance = s.json.contains("tolerance") ? s.json["tolerance"].get<double>() : 1e-3;
      double d = glm::distance(o->GetTransform()->Position(), other->GetTransform()->Position());
      if (d > tolerance && !stopped_)
        Fail(s, kCheckFailed, "is " + std::to_string(d) + " from it, expected at most " + std::to_string(tolerance));
    }
    if (s.json.contains("position") && !stopped_) {
      const Json& p = s.json["position"];
      Vector3 want(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
      Vector3 got = o->GetTransform()->Position();
      double tolerance = s.json.contains("tolerance") ? s.json["tolerance"].get<double>() : 1e-3;
      // One distance is compared, not three axes: being off by 0.0008 on both x and y gives about
      // 0.00113 and fails the default of 0.001.
      if (glm::distance(got, want) > tolerance) {
        std::ostringstream got_text;
        got_text << "[" << got.x << ", " << got.y << ", " << got.z << "]";
        Fail(s, kCheckFailed, "position is " + got_text.str() + ", expected " + p.dump());
      }
    }
    if (stopped_ || !s.json.contains("value")) return;
    const Json& want = s.json["value"];
    std::string got_text;
    // Two separate answers: a "value" of the wrong type is an error in the script (kBadStep),
    // while one that merely differs is a failed check.
    bool kind_ok = true, equal = false;
    if (auto* sl = dynamic_cast<Slider*>(c)) {
      kind_ok = want.is_number();
      if (kind_ok) {
        // The default tolerance grows with the wanted number but never falls below 0.0001: for 250
        // it is 0.025, for 0.5 it is 0.0001.
        double w = want.get<double>();
        double tolerance =
            s.json.contains("tolerance") ? s.json["tolerance"].get<double>() : 1e-4 * std::max(1.0, std::fabs(w));
        equal = std::fabs(sl->Value() - w) <= tolerance;
      }
      got_text = sl->ValueText();
    } else if (auto* t = dynamic_cast<Toggle*>(c)) {
      kind_ok = want.is_boolean();
      equal = kind_ok && t->IsOn() == want.get<bool>();
      got_text = t->ValueText();
    } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
      kind_ok = want.is_string() || IsWhole(want, 0, INT32_MAX);
      // Text is compared with the caption and a number with the index of the chosen option.
      equal = want.is_string() ? d->CaptionText() == want.get<std::string>()
                               : kind_ok && d->Value() == want.get<int>();
      got_text = d->ValueText();
    } else if (auto* f = dynamic_cast<InputField*>(c)) {
      kind_ok = want.is_string();
      equal = kind_ok && f->Text() == want.get<std::string>();
      got_text = f->ValueText();
    } else if (auto* cp = dynamic_cast<ColorPicker*>(c)) {
      auto col = want.is_string() ? ParseHexColor(want.get<std::string>()) : std::nullopt;
      kind_ok = col.has_value();
      if (kind_ok) {
        Color a = cp->GetColor(), b = *col;
        // Neighbouring 8-bit levels lie 1/255 apart, so 0.6/255 accepts rounding to a byte but not
        // the next level. A channel of 0.5 is 127.5/255 and matches a wanted 128.
        equal = std::fabs(a.r - b.r) < 0.6f / 255 && std::fabs(a.g - b.g) < 0.6f / 255 &&
                std::fabs(a.b - b.b) < 0.6f / 255 && std::fabs(a.a - b.a) < 0.6f / 255;
      }
      got_text = cp->ValueText();
    } else if (!c) {
      // An object without a control is compared by its Text, character for character. The message
      // shows it as JSON, which makes line breaks and quotes visible.
      Text* t = o->GetComponent<Text>();
      if (!t) return Fail(s, kBadStep, "has neither a control nor a Text to compare");
      kind_ok = want.is_string();
      equal = kind_ok && t->text == want.get<std::string>();
      got_text = Json(t->text).dump();
    } else {
      return Fail(s, kBadStep, "a " + std::string(c->KindName()) + " has no value to expect");
    }
    if (!kind_ok)
      return Fail(s, kBadStep, "a value of the wrong kind for a " +
                                   std::string(c ? c->KindName() : std::string_view("Text")) + ": " + want.dump());
    if (!equal) Fail(s, kCheckFailed, "value is " + got_text + ", expected " + want.dump());
  } else if (s.kind == "expect_log") {
    if (!Log::Contains(v.get<std::string>())) Fail(s, kCheckFailed, "no log line contains this text");
  } else if (s.kind == "pick") {
    if (v.is_null()) {
      FilePicker::PushCancel();
    } else {
      std::filesystem::path p = v.get<std::string>();
      FilePicker::PushAnswer((p.is_absolute() ? p : base_ / p).string());
    }
  } else if (s.kind == "drop") {
    std::filesystem::path p = v.get<std::string>();
    FilePicker::DropFile((p.is_absolute() ? p : base_ / p).string());
  } else if (s.kind == "screenshot") {
    std::filesystem::path p = v.get<std::string>();
    if (!p.is_absolute()) p = base_ / p;
    // read_screen is optional. Without it the step fails right here, before a request is stored
    // that AfterFrame could not fulfil.
    if (!read_screen) return Fail(s, kCheckFailed, "no screen to read in this run");
    shot_.emplace(next_ - 1, p);
  } else if (s.kind == "controls") {
    std::filesystem::path p = v.get<std::string>();
    listing_ = p.is_absolute() ? p : base_ / p;
  } else if (s.kind == "quit") {
    // Ends the run without setting error_, even when the status is not 0. The quit callback is
    // optional; Finished reports true either way.
    stopped_ = true;
    exit_code_ = v.get<int>();
    if (quit) quit(exit_code_);
  }
}

// Writes one line per control with tab-separated columns, where "-" stands for missing handlers,
// caption, rectangle or drawn texts.
std::string ListControls() {
  UI::Layout();
  std::ostringstream out;
  const auto& drawn = UIPainter::LastDrawnTexts();
  for (Selectable* c : UI::AllControls(true)) {
    std::string handlers;
    for (auto& h : c->HandlerLabels()) handlers += (handlers.empty() ? "" : ", ") + h;
    Rect r = c->VisibleRect();
    std::string rect = "-";
    if (r.width > 0 && r.height > 0) {
      std::ostringstream rs;
      // Coordinates are rounded to whole pixels: x 10.4, y 20.6, width 100 and height 30 become
      // "10,21,100,30".
      rs << std::lround(r.x) << ',' << std::lround(r.y) << ',' << std::lround(r.width) << ',' << std::lround(r.height);
      rect = rs.str();
    }
    std::string texts;
    // A control may have drawn several texts; they share one column, joined by " | ".
    for (const DrawnText& d : drawn)
      if (d.control.Get() == c) texts += (texts.empty() ? "" : " | ") + d.text;
    std::string caption = c->CaptionText();
    // A tab or line break inside a caption would split the column or the row, so both become
    // spaces.
    for (char& ch : caption)
      if (ch == '\t' || ch == '\n') ch = ' ';
    out << UI::PathOf(c->Owner()) << '\t' << c->KindName() << '\t' << c->ValueText() << '\t' << ControlState(c)
        << '\t' << (handlers.empty() ? "-" : handlers) << '\t' << (caption.empty() ? "-" : caption) << '\t' << rect
        << '\t' << (texts.empty() ? "-" : texts) << '\n';
  }
  return out.str();
}

}  // namespace tv::app
