#pragma once

#include <string>

namespace mirel2d {

// What the host must provide; the declaration order of the virtual members is fixed.
class ApplicationProtocol {
 public:
  enum class Platform { OS_WINDOWS = 0, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD };

  virtual ~ApplicationProtocol();
  virtual bool onLaunched() = 0;
  virtual void onEnterBackground() = 0;
  virtual void onEnterForeground() = 0;
  virtual void setAnimationInterval(float interval) = 0;
  virtual void configureGLContext() {}
  virtual int getCurrentLanguage() = 0;
  virtual const char* getCurrentLanguageCode() = 0;
  virtual Platform getTargetPlatform() = 0;
  virtual std::string getVersion() = 0;
  virtual bool openURL(const std::string& url) = 0;
};

// Owns the main loop. Subclasses implement onLaunched/onEnterBackground/onEnterForeground.
class Application : public ApplicationProtocol {
 public:
  Application();
  ~Application() override;

  // The live instance (the first one constructed), or null.
  static Application* getInstance();

  // Runs frames at the director's animation interval until the director
  // ends; returns 0, or 1 when launching failed (onLaunched returned false).
  int run();

  // Forwards to the director.
  void setAnimationInterval(float interval) override;
  // Always English (0).
  int getCurrentLanguage() override;
  // Always "en".
  const char* getCurrentLanguageCode() override;
  Platform getTargetPlatform() override;
  std::string getVersion() override;
  // Starts xdg-open with the URL as its only argument (no shell); true when it started.
  bool openURL(const std::string& url) override;
};

}  // namespace mirel2d
