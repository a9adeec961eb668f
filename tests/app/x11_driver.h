#pragma once
// What a person does to a window on an X display, done from a test: a
// pointer click through the XTest extension and a file dragged in from
// another program through the XDND protocol (this test is the other
// program: it owns the drag's selection and answers with a file URI).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tv::test {

class X11Driver {
public:
  explicit X11Driver(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    int ev, err, major, minor;
    if (dpy_ && !XTestQueryExtension(dpy_, &ev, &err, &major, &minor)) {
      XCloseDisplay(dpy_);
      dpy_ = nullptr;
    }
  }
  ~X11Driver() {
    if (!dpy_) return;
    if (source_) XDestroyWindow(dpy_, source_);
    XCloseDisplay(dpy_);
  }
  X11Driver(const X11Driver&) = delete;
  X11Driver& operator=(const X11Driver&) = delete;
  bool Ok() const { return dpy_ != nullptr; }

  // The top-level window named `title`, searched through the whole tree.
  Window FindWindow(const std::string& title) { return Find(DefaultRootWindow(dpy_), title); }

  // A point of the window in its drawable pixels, from its bottom-left
  // corner (as the app counts them), on the root window.
  bool ToRoot(Window w, int x, int y_up, int* rx, int* ry) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) return false;
    Window child;
    return XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), x, a.height - 1 - y_up, rx, ry, &child);
  }

  void Click(int rx, int ry) {
    XTestFakeMotionEvent(dpy_, -1, rx, ry, CurrentTime);
    XFlush(dpy_);
    Pause(80);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XFlush(dpy_);
    Pause(120);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
  }

  // Drags `uri_list` (a "text/uri-list" body) onto `target` at a root
  // point and drops it. False (with `why`) when the target does not take
  // part or does not answer.
  bool DropUris(Window target, int rx, int ry, const std::string& uri_list, std::string* why) {
    Atom aware = Intern("XdndAware"), selection = Intern("XdndSelection"), uri_type = Intern("text/uri-list");
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, target, aware, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data) !=
            Success ||
        n == 0) {
      if (data) XFree(data);
      *why = "the window is not XdndAware";
      return false;
    }
    long version = std::min<long>(5, static_cast<long>(*reinterpret_cast<Atom*>(data)));
    XFree(data);
    if (!source_) {
      source_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
      XSelectInput(dpy_, source_, PropertyChangeMask);
    }
    XSetSelectionOwner(dpy_, selection, source_, CurrentTime);
    Send(target, "XdndEnter", {static_cast<long>(source_), version << 24, static_cast<long>(uri_type), 0, 0});
    Send(target, "XdndPosition", {static_cast<long>(source_), 0, (static_cast<long>(rx) << 16) | ry,
                                  static_cast<long>(CurrentTime), static_cast<long>(Intern("XdndActionCopy"))});
    if (!WaitFor([&](XEvent& e) { return IsMessage(e, "XdndStatus"); })) {
      *why = "no XdndStatus from the window";
      return false;
    }
    Send(target, "XdndDrop", {static_cast<long>(source_), 0, static_cast<long>(CurrentTime), 0, 0});
    // The window asks for the data, then says it is done.
    bool served = false, finished = false;
    WaitFor([&](XEvent& e) {
      if (e.type == SelectionRequest && e.xselectionrequest.selection == selection) {
        XSelectionRequestEvent& rq = e.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = rq.requestor;
        reply.xselection.selection = rq.selection;
        reply.xselection.target = rq.target;
        reply.xselection.time = rq.time;
        reply.xselection.property = None;
        if (rq.target == uri_type && rq.property != None) {
          XChangeProperty(dpy_, rq.requestor, rq.property, uri_type, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(uri_list.data()), static_cast<int>(uri_list.size()));
          reply.xselection.property = rq.property;
          served = true;
        }
        XSendEvent(dpy_, rq.requestor, False, 0, &reply);
        XFlush(dpy_);
      }
      if (IsMessage(e, "XdndFinished")) finished = true;
      return finished;
    });
    if (!served) *why = "the window never asked for the dropped data";
    else if (!finished) *why = "no XdndFinished from the window";
    return served && finished;
  }

private:
  Window Find(Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(dpy_, w, &name) && name) {
      bool match = title == name;
      XFree(name);
      if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(dpy_, w, &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) found = Find(children[i], title);
      if (children) XFree(children);
    }
    return found;
  }
  Atom Intern(const char* name) { return XInternAtom(dpy_, name, False); }
  bool IsMessage(const XEvent& e, const char* name) {
    return e.type == ClientMessage && e.xclient.message_type == Intern(name);
  }
  void Send(Window target, const char* message, std::initializer_list<long> l) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy_;
    e.xclient.window = target;
    e.xclient.message_type = Intern(message);
    e.xclient.format = 32;
    int i = 0;
    for (long v : l) e.xclient.data.l[i++] = v;
    XSendEvent(dpy_, target, False, NoEventMask, &e);
    XFlush(dpy_);
  }
  // Handles this display's events until `done` says so (about five seconds at most).
  bool WaitFor(const std::function<bool(XEvent&)>& done) {
    for (int i = 0; i < 500; ++i) {
      while (XPending(dpy_)) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (done(e)) return true;
      }
      Pause(10);
    }
    return false;
  }
  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  Display* dpy_ = nullptr;
  Window source_ = 0;
};

}  // namespace tv::test
