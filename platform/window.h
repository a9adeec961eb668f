#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. It
// feeds SDL's events to Input (real multi-touch; the mouse as one finger;
// the wheel, or Ctrl with a left drag, as a pinch; files dropped on it to
// FilePicker::DropFile), keeps Screen's size in
// drawable pixels (HiDPI aware, UI::Scale follows the density), puts the
// system clipboard behind AppServices. The program draws into the window's
// back buffer (the scene renderer, then the UI with UIPainter) and presents.
#include <memory>
#include <string>

namespace tv {

class Window {
public:
  struct Options {
    std::string title = "Tolvane";
    int width = 540;   // window points
    int height = 960;
    bool hidden = false;
  };
  // PlatformError when no display, window or GL context can be had.
  static std::unique_ptr<Window> Open(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the window's GL context current on this thread.
  void MakeCurrent();
  // Moves SDL's queued events into Input and Screen. False once the window
  // was asked to close (closing button, Alt+F4, SDL_QUIT).
  bool PumpEvents();
  bool CloseRequested() const;
  // Clears the screen (used when no scene renderer draws).
  void Clear(float r, float g, float b);
  // Shows the frame drawn into the back buffer.
  void Present();

  int DrawableWidth() const;
  int DrawableHeight() const;
  // Drawable pixels per window point.
  float PixelRatio() const;

  struct Impl;

private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
