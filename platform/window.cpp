/*
 * Runs an SDL window with an OpenGL 3.3 core context and turns its events into calls on the static
 * Input, Screen, FilePicker and InputGestures interfaces. Window::Open builds the Impl, sizes the
 * screen and registers the clipboard; after that PumpEvents drains the SDL queue through
 * Impl::Handle, and Clear and Present frame the drawing. Positions are converted from SDL's
 * top-left origin to drawable pixels with y up before they leave here. Ctrl with a left drag, and
 * the wheel over the stage, are turned into pinches, so zooming works without a touch screen.
 */
#include "platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/app_services.h"
#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace tv {

namespace {

// The three range tests rely on both SDL and KeyCode numbering letters, digits and F1 to F12
// consecutively: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. Reordering those enumerators
// would break the mapping without a compile error. Keys not listed give None, which Handle drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    default: return KeyCode::None;
  }
}

// Pixels the emulated pinch fingers start apart, and pixels per wheel notch.
constexpr float kWheelPinchStart = 200.0f;
// Scaled by the wheel delta: one notch up spreads the fingers from 200 to 224, a ratio of 1.12,
// and one notch down closes them to 176, a ratio of 0.88.
constexpr float kWheelPinchPerNotch = 24.0f;

}  // namespace

// Owns the SDL handles and the event state. It is created only after SDL_InitSubSystem succeeds,
// because its destructor always makes the matching quit call.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  // Set by a quit or window close event and never reset, so a close request persists across pumps.
  bool close = false;
  int win_w = 0, win_h = 0;  // points
  int px_w = 0, px_h = 0;    // drawable pixels
  // Ctrl + left drag: two mirrored pinch fingers around the press point.
  bool pinch_drag = false;
  // Midpoint between the two emulated fingers; it stays fixed for the whole drag.
  Vector2 pinch_anchor{0.0f};
  // Where the mouse is, as of the events handled so far (Input's position
  // is the frame's, older than the events of this pump).
  Vector2 pointer{0.0f};

  // Also runs when Open throws halfway, hence the null checks. The clipboard callbacks go first
  // because they call SDL, then the context before its window, and the video subsystem last.
  ~Impl() {
    AppServices::SetClipboardBackend({});
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The pixel to point ratio scales a base of 96 DPI: 1600 pixels across 800 points gives 192. A
  // zero width falls back to a ratio of 1.
  void UpdateSize() {
    SDL_GetWindowSize(window, &win_w, &win_h);
    SDL_GL_GetDrawableSize(window, &px_w, &px_h);
    Screen::SetSize(px_w, px_h);
    float ratio = win_w > 0 ? static_cast<float>(px_w) / static_cast<float>(win_w) : 1.0f;
    Screen::SetDpi(96.0f * ratio);
  }

  // SDL window points (y down) to screen pixels (y up).
  Vector2 ToScreen(float x, float y) const {
    // With an 800x600 point window on 1600x1200 pixels, the point (100, 50) becomes (200, 1100).
    float sx = win_w > 0 ? static_cast<float>(px_w) / static_cast<float>(win_w) : 1.0f;
    float sy = win_h > 0 ? static_cast<float>(px_h) / static_cast<float>(win_h) : 1.0f;
    return Vector2(x * sx, static_cast<float>(px_h) - y * sy);
  }
  // Touch coordinates arrive as 0 to 1 fractions of the window, so they scale by the pixel size
  // directly, with no point ratio.
  Vector2 FromNormalized(float nx, float ny) const {
    return Vector2(nx * static_cast<float>(px_w), static_cast<float>(px_h) - ny * static_cast<float>(px_h));
  }

  // The second finger is the first reflected through the anchor, so the midpoint never moves and
  // only the spread changes. With the anchor at (340, 200), a pointer at (300, 200) puts the
  // mirror at (380, 200), 80 pixels apart; dragging to (280, 200) widens that to 120.
  void PinchFingers(Vector2 pos, bool down) {
    Vector2 mirror = pinch_anchor * 2.0f - pos;
    if (down) {
      Input::FingerDown(Input::kPinchFingerBase + 100, pos, true);
      Input::FingerDown(Input::kPinchFingerBase + 101, mirror, true);
    } else {
      Input::FingerMove(Input::kPinchFingerBase + 100, pos);
      Input::FingerMove(Input::kPinchFingerBase + 101, mirror);
    }
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        close = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
        // Releases that happen while another window has focus may not arrive here, so held input
        // is let go now. Clearing pinch_drag makes later motion count as plain mouse movement
        // again.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          pinch_drag = false;
          Input::ReleaseAll();
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::SetMousePresent(false);
        if (e.window.event == SDL_WINDOWEVENT_ENTER) Input::SetMousePresent(true);
        break;
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as a touch
        Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        pointer = p;
        Input::SetMousePresent(true);
        // While pinching, the motion drives the fingers alone and Input's mouse position is left
        // where it was.
        if (pinch_drag) {
          PinchFingers(p, false);
        } else {
          Input::MouseMove(p);
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        // Buttons other than left, right and middle are ignored.
        if (b < 0) break;
        Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointer = p;
        if (b == 0 && down && (SDL_GetModState() & KMOD_CTRL)) {
          pinch_drag = true;
          // The 40 pixel offset starts the fingers 80 pixels apart. Anchoring on the press itself
          // would put both on one spot, with no starting distance to measure a zoom against.
          pinch_anchor = p + Vector2(40.0f, 0.0f);
          PinchFingers(p, true);
          break;
        }
        // Tests pinch_drag rather than Ctrl, so the fingers are lifted even if Ctrl was released
        // first. Input saw no button press for this drag, so it gets no button release either.
        if (b == 0 && !down && pinch_drag) {
          pinch_drag = false;
          Input::FingerUp(Input::kPinchFingerBase + 100, p);
          Input::FingerUp(Input::kPinchFingerBase + 101, pinch_anchor * 2.0f - p);
          break;
        }
        // The position goes first so that the button change applies where the click happened.
        Input::MouseMove(p);
        Input::MouseButton(b, down);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float dy = static_cast<float>(e.wheel.y);
        float dx = static_cast<float>(e.wheel.x);
        // A flipped direction means the system reports reversed deltas; negating them restores the
        // usual sign.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dx = -dx;
          dy = -dy;
        }
        Input::MouseWheel(Vector2(dx, dy));
        // Over the stage the wheel zooms as a pinch would; over the UI it scrolls.
        Vector2 at = pointer;
        // A pinch starts only when no touches are down and no earlier gesture still has frames
        // pending, so emulated fingers don't mix with others. Notches arriving meanwhile still
        // reach Input::MouseWheel but add no zoom.
        if (dy != 0.0f && Input::TouchCount() == 0 && InputGestures::PendingFrames() == 0 && !UI::IsPointerOverUI(at))
          InputGestures::Pinch(at, kWheelPinchStart, kWheelPinchStart + kWheelPinchPerNotch * dy, 2);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
        // Keeps the low 40 bits, which makes the id non-negative. Down, move and up share the
        // mask, so one finger keeps one id throughout.
        int64_t id = static_cast<int64_t>(e.tfinger.fingerId) & ((int64_t(1) << 40) - 1);
        if (e.type == SDL_FINGERDOWN) Input::FingerDown(id, p);
        else if (e.type == SDL_FINGERMOTION) Input::FingerMove(id, p);
        else Input::FingerUp(id, p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Input::SetKeyboardPresent(true);
        KeyCode k = MapKey(e.key.keysym.sym);
        // Auto-repeat is filtered out so that a held key counts as a single press.
        if (k != KeyCode::None && !(e.type == SDL_KEYDOWN && e.key.repeat)) Input::Key(k, e.type == SDL_KEYDOWN);
        // Held keys that repeat still edit text.
        if (e.type == SDL_KEYDOWN && e.key.repeat && k == KeyCode::Backspace) Input::Text("\b");
        break;
      }
      case SDL_TEXTINPUT:
        Input::Text(e.text.text);
        break;
      case SDL_DROPFILE:
        if (e.drop.file) {
          // SDL hands over ownership of the string, so it is copied before being freed.
          std::string path = e.drop.file;
          SDL_free(e.drop.file);
          FilePicker::DropFile(path);
        }
        break;
      default:
        break;
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const Options& o) {
  // Mouse input must not also arrive as touches. Touches do produce mouse events, but those carry
  // SDL_TOUCH_MOUSEID and Handle skips them.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw PlatformError(std::string("cannot open a window: ") + SDL_GetError());
  auto impl = std::make_unique<Impl>();
  // GL attributes only affect windows created afterwards, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(16, o.width), std::max(16, o.height), flags);
  if (!impl->window) throw PlatformError(std::string("cannot open a window: ") + SDL_GetError());
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->gl) throw PlatformError(std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError());
  // The swap interval and glGetString below both need a current context.
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  SDL_GL_SetSwapInterval(1);
  impl->UpdateSize();
  Input::SetMousePresent(true);
  SDL_StartTextInput();
  AppServices::SetClipboardBackend({
      [] {
        // SDL allocates the returned text, so it is copied into a string and released with
        // SDL_free.
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
      },
      [](const std::string& s) { SDL_SetClipboardText(s.c_str()); },
  });
  Log::Info(std::string("window: ") + std::to_string(impl->px_w) + "x" + std::to_string(impl->px_h) +
            " pixels, OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->gl); }

// Handles everything queued, even after a close event, and returns false once closing has been
// requested.
bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e);
  return !impl_->close;
}

bool Window::CloseRequested() const { return impl_->close; }

void Window::Clear(float r, float g, float b) {
  // Rendering elsewhere may leave another framebuffer or viewport bound, so both are set back to
  // the window, in pixels rather than points.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, impl_->px_w, impl_->px_h);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

int Window::DrawableWidth() const { return impl_->px_w; }
int Window::DrawableHeight() const { return impl_->px_h; }
float Window::PixelRatio() const {
  return impl_->win_w > 0 ? static_cast<float>(impl_->px_w) / static_cast<float>(impl_->win_w) : 1.0f;
}

}  // namespace tv
