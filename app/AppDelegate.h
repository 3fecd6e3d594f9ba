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
};

// Appends the module registration callbacks to the script runtime's list.
int register_script_modules();

// Builds the application and runs the engine loop; the process exit code.
int run_host();
