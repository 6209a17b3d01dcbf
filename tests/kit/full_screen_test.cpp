// Full screen on a bare X server, with no window manager to answer the
// full-screen request: the window covers the screen and the picture is
// scaled to fit, centred, black bars beside it on a wider screen. Read back
// from the X server's own screen.
#include "tests/kit/video_fixture.h"
#include "tests/support/private_x_server.h"

// Xlib after GoogleTest: its macros (None, Bool) clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KitFullScreen, WithoutAWindowManagerCoversTheScreenAndFitsThePicture) {
  if (!PrivateXServer::Installed()) GTEST_SKIP() << "no Xvfb";
  struct Case {
    int width, height;
    int left, top, right, bottom;  // where the picture lands (exclusive right, bottom)
  };
  const Case cases[] = {
      {1024, 768, 0, 0, 1024, 768},   // 4:3, magnified 1.6 times
      {1280, 720, 160, 0, 1120, 720},  // wider: bars on both sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PrivateXServer server(c.width, c.height);
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.Name().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    KitTestUseManualClock(1);
    KitSetWindowed(0);
    ASSERT_EQ(KitStart(), 0) << KitStartFailure();

    // A white picture with a green mark in its top-left corner.
    for (int flip = 0; flip < 3; ++flip) {
      KitPumpMessages();
      KitSetBlendMode(KitBlendNone, 0);
      KitDrawBox(0, 0, 640, 480, Colour(kWhite), 1);
      KitDrawBox(0, 0, 40, 40, Colour(kGreen), 1);
      KitFlipScreen();
    }

    Display* x = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(x, nullptr);
    XSync(x, False);
    XImage* shot = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(c.width),
                             static_cast<unsigned>(c.height), AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    const auto at = [&](int px, int py) { return ToRgb(static_cast<uint32_t>(XGetPixel(shot, px, py))); };
    const int midY = (c.top + c.bottom) / 2, midX = (c.left + c.right) / 2;
    EXPECT_EQ(at(c.left + 4, c.top + 4), kGreen) << "the picture's top-left corner";
    EXPECT_EQ(at(c.right - 4, c.bottom - 4), kWhite) << "the picture's bottom-right corner";
    EXPECT_EQ(at(midX, midY), kWhite);
    if (c.left > 0) {
      EXPECT_EQ(at(c.left - 4, midY), kBlack) << "the bar on the left";
      EXPECT_EQ(at(c.right + 4, midY), kBlack) << "the bar on the right";
    }
    XDestroyImage(shot);
    XCloseDisplay(x);

    KitEnd();
    KitTestUseManualClock(0);
  }
}

}  // namespace
