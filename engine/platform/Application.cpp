/*
 * Runs the engine's frames on Linux and hands URLs to the desktop. The first object constructed
 * becomes the shared instance. Its run() launches the game, then calls the director's main loop
 * whenever the animation interval has passed on the frame clock, sleeping in between, until the
 * director has ended. Opening a URL forks twice and learns through a pipe whether the opener could
 * be executed.
 */
#include "platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/GLView.h"

namespace mirel2d {

namespace {
Application* s_application = nullptr;

// Lets a frame be due when the clock lands a rounding error short of the interval.
constexpr double kFrameSlack = 1e-9;
}  // namespace

ApplicationProtocol::~ApplicationProtocol() = default;

Application::Application() {
  if (s_application) {
    log("Application: another instance is live; keeping the first one");
    return;
  }
  s_application = this;
}

Application::~Application() {
  // A later instance never took the slot, so its destruction must leave the first one registered.
  if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

int Application::run() {
  configureGLContext();
  if (!onLaunched()) {
    if (Director* d = Director::peekInstance()) {
      d->end();
      d->mainLoop();
    }
    return 1;
  }

  Director* director = Director::getInstance();
  director->retain();  // survive a destroyInstance() from inside a frame
  // So far in the past that the first pass is due whatever the interval.
  double lastFrame = -1.0e300;
  while (!director->isEnded()) {
    // Clock and interval are read again on each pass, so a change made during a frame applies to
    // the next. With an interval of 0.016 and 0.010 elapsed, the pass sleeps 0.006.
    Clock* clock = getFrameClock();
    const double interval = director->getAnimationInterval();
    const double now = clock->now();
    if (now - lastFrame + kFrameSlack >= interval) {
      lastFrame = now;
      director->mainLoop();
      if (GLView* view = director->getOpenGLView()) {
        // Held so the view outlives pollEvents() even if an event handler drops it;
        // windowShouldClose() is still to be called.
        view->retain();
        view->pollEvents();
        if (view->windowShouldClose()) director->end();
        view->release();
      }
    } else {
      clock->sleepFor(interval - (now - lastFrame));
    }
  }
  director->release();
  return 0;
}

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

int Application::getCurrentLanguage() { return 0; }

const char* Application::getCurrentLanguageCode() { return "en"; }

ApplicationProtocol::Platform Application::getTargetPlatform() { return Platform::OS_LINUX; }

std::string Application::getVersion() { return ""; }

bool Application::openURL(const std::string& url) {
  // xdg-open would take a leading '-' as an option, and a NUL would cut the argument short.
  if (url.empty() || url[0] == '-' || url.find('\0') != std::string::npos) {
    log("Application::openURL: refusing URL '%s'", url.c_str());
    return false;
  }
  // Without a desktop session there is no browser to show the page.
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    log("Application::openURL: no desktop session to open '%s' in", url.c_str());
    return false;
  }
  // Reports exec failure from the grandchild; closed on a successful exec.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    log("Application::openURL: pipe failed: %s", std::strerror(errno));
    return false;
  }
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    log("Application::openURL: fork failed: %s", std::strerror(errno));
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    // Double fork so the opener is never left as our zombie.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      execvp(argv[0], const_cast<char* const*>(argv));
      int err = errno;
      ssize_t ignored = write(pipeFds[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  // The parent's write end has to go, or read() below would never see end of file once the opener
  // runs.
  close(pipeFds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execErr = 0;
  ssize_t n;
  do {
    // Zero bytes means no exec error was sent; the exit status, checked first, covers a failed
    // second fork.
    n = read(pipeFds[0], &execErr, sizeof execErr);
  } while (n < 0 && errno == EINTR);
  close(pipeFds[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log("Application::openURL: could not start the opener");
    return false;
  }
  if (n > 0) {
    log("Application::openURL: xdg-open failed to start: %s", std::strerror(execErr));
    return false;
  }
  return true;
}

}  // namespace mirel2d
