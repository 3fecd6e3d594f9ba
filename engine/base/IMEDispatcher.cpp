/*
 * Routes text input to at most one attached delegate. Delegates register when constructed and
 * leave when destroyed; attaching asks both the old and the new delegate first, and the dispatch
 * calls do nothing while none is attached.
 */
#include "base/IMEDispatcher.h"

#include <algorithm>

#include "base/StringUTF8.h"

namespace mirel2d {

IMEDelegate::IMEDelegate() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }
IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }
bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }
bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

// Static, so that the returned reference outlives the call.
const std::string& IMEDelegate::getContentText() {
  static const std::string empty;
  return empty;
}

// Never destroyed: text fields may go after static destruction has begun.
IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  static IMEDispatcher* instance = new IMEDispatcher();
  return instance;
}

void IMEDispatcher::addDelegate(IMEDelegate* d) {
  if (d && std::find(_delegates.begin(), _delegates.end(), d) == _delegates.end()) _delegates.push_back(d);
}

void IMEDispatcher::removeDelegate(IMEDelegate* d) {
  _delegates.erase(std::remove(_delegates.begin(), _delegates.end(), d), _delegates.end());
  // No didDetachWithIME here: this runs from the base destructor, when a derived override can no
  // longer be reached.
  if (_attached == d) _attached = nullptr;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* d) {
  if (!d || std::find(_delegates.begin(), _delegates.end(), d) == _delegates.end()) return false;
  if (_attached == d) return true;
  if (_attached) {
    // Both are asked before anything changes, so a refusal leaves the current delegate attached.
    if (!_attached->canDetachWithIME() || !d->canAttachWithIME()) return false;
    IMEDelegate* old = _attached;
    // Cleared before the callback, so the old delegate already finds itself detached; likewise the
    // new one is set before didAttachWithIME.
    _attached = nullptr;
    old->didDetachWithIME();
  } else if (!d->canAttachWithIME()) {
    return false;
  }
  _attached = d;
  d->didAttachWithIME();
  return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* d) {
  if (!d || _attached != d || !d->canDetachWithIME()) return false;
  _attached = nullptr;
  d->didDetachWithIME();
  return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len) {
  // A character cut off by len is dropped; nothing past len is read.
  len = utf8_whole_prefix(text, len);
  // The length can have become 0: one byte of a two-byte character leaves nothing to insert.
  if (_attached && len) _attached->insertText(text, len);
}

void IMEDispatcher::dispatchKeyboardReturn() {
  if (_attached) _attached->keyboardReturn();
}

void IMEDispatcher::dispatchDeleteBackward() {
  if (_attached) _attached->deleteBackward();
}

const std::string& IMEDispatcher::getContentText() {
  static const std::string empty;
  return _attached ? _attached->getContentText() : empty;
}

}  // namespace mirel2d
