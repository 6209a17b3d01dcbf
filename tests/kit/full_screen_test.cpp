// Full screen on a bare X server, with no window manager to answer the
// full-screen request: the window covers the screen and the picture is
// scaled to fit, centred, black bars beside it on a wider screen. Read back
// from the X server's own screen.
#include "tests/kit/video_fixture.h"

// Xlib after GoogleTest: its macros (None, Bool) clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An Xvfb of its own on a free display, ended with the test.
class PrivateXServer {
 public:
  PrivateXServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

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

bool XvfbInstalled() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((std::string(dir) + "Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

TEST(KitFullScreen, WithoutAWindowManagerCoversTheScreenAndFitsThePicture) {
  if (!XvfbInstalled()) GTEST_SKIP() << "no Xvfb";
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
