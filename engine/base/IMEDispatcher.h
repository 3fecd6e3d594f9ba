#pragma once
// Text input from the platform's input method reaches the one attached
// delegate: inserted text (whole UTF-8 characters), a deleted character, the
// return key, attach and detach. The window's key and character callbacks
// feed it; tests call the dispatch functions directly.

#include <cstddef>
#include <string>
#include <vector>

namespace mirel2d {

class IMEDelegate {
 public:
  virtual ~IMEDelegate();
  virtual bool attachWithIME();
  virtual bool detachWithIME();
  virtual bool canAttachWithIME() { return false; }
  virtual bool canDetachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* text, size_t len) {
    (void)text;
    (void)len;
  }
  virtual void deleteBackward() {}
  // The return key; by default a newline typed into the text.
  virtual void keyboardReturn() { insertText("\n", 1); }
  virtual const std::string& getContentText();

 protected:
  IMEDelegate();
};

class IMEDispatcher {
 public:
  static IMEDispatcher* sharedDispatcher();
  void dispatchInsertText(const char* text, size_t len);
  void dispatchDeleteBackward();
  void dispatchKeyboardReturn();
  const std::string& getContentText();
  bool isAnyDelegateAttachedWithIME() const { return _attached != nullptr; }

 private:
  friend class IMEDelegate;
  void addDelegate(IMEDelegate* d);
  void removeDelegate(IMEDelegate* d);
  bool attachDelegateWithIME(IMEDelegate* d);
  bool detachDelegateWithIME(IMEDelegate* d);
  std::vector<IMEDelegate*> _delegates;
  IMEDelegate* _attached = nullptr;
};

}  // namespace mirel2d
