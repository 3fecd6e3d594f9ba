#pragma once

#include "platform/Application.h"

class AppDelegate : public mirel2d::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  bool onLaunched() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  void configureGLContext() override;

  // Whether a launch (the first, or one after a restart) could not open the
  // window or start the script world.
  bool launchFailed() const { return _launchFailed; }

 private:
  bool _launchFailed = false;
};

// Appends the module registration callbacks to the script runtime's list.
int register_script_modules();

// Builds the application and runs the engine loop; the process exit code
// (non-zero when a launch failed).
int run_host();
