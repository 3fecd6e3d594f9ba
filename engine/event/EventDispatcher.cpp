#include "event/EventDispatcher.h"

#include <algorithm>

#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "event/EventCustom.h"
#include "event/EventListenerCustom.h"

namespace mirel2d {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    _inDispatch = 0;
    removeAllEventListeners();
}

EventListener::ListenerID EventDispatcher::listenerIDForEvent(Event* event) {
    switch (event->getType()) {
        case Event::Type::CUSTOM: {
            auto* custom = dynamic_cast<EventCustom*>(event);
            return custom ? custom->getEventName() : EventListener::ListenerID();
        }
        case Event::Type::TOUCH: return "__mirel2d_touch";
        case Event::Type::KEYBOARD: return "__mirel2d_keyboard";
        case Event::Type::ACCELERATION: return "__mirel2d_acceleration";
        case Event::Type::MOUSE: return "__mirel2d_mouse";
        case Event::Type::FOCUS: return "__mirel2d_focus";
        case Event::Type::GAME_CONTROLLER: return "__mirel2d_game_controller";
    }
    return EventListener::ListenerID();
}

namespace {
// The dispatcher holds its listeners, and with them their script objects.
void hold_listener(EventListener* listener) {
    listener->retain();
    if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
        if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->attachRootRef(listener);
    }
}

void drop_listener(EventListener* listener) {
    if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
        if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->detachRootRef(listener);
    }
    listener->release();
}
}  // namespace

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null listener ignored");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener '%s' is not available", listener->getListenerID().c_str());
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener '%s' is already registered", listener->getListenerID().c_str());
        return;
    }
    hold_listener(listener);
    listener->_fixedPriority = fixedPriority;
    listener->_isRegistered = true;
    if (_inDispatch > 0) {
        _toAdd.push_back(listener);
    } else {
        insertListener(listener);
    }
}

void EventDispatcher::insertListener(EventListener* listener) {
    auto& slot = _listenerMap[listener->getListenerID()];
    if (!slot) slot = std::make_unique<ListenerVector>();
    auto& v = slot->fixed;
    // upper_bound keeps equal priorities in arrival order.
    auto pos = std::upper_bound(v.begin(), v.end(), listener->_fixedPriority,
                                [](int p, const Entry& e) { return p < e.listener->_fixedPriority; });
    v.insert(pos, Entry{listener, false});
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener) return nullptr;
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::markRemoved(Entry& entry, ListenerVector& vec) {
    entry.removed = true;
    entry.listener->_isRegistered = false;
    vec.hasRemoved = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->_isRegistered = false;
        drop_listener(listener);
        return;
    }
    auto it = _listenerMap.find(listener->getListenerID());
    if (it == _listenerMap.end()) return;
    for (auto& e : it->second->fixed) {
        if (e.listener == listener && !e.removed) {
            markRemoved(e, *it->second);
            break;
        }
    }
    if (_inDispatch == 0) cleanUp();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto* l : std::vector<EventListener*>(_toAdd)) {
        if (l->getType() == type) removeEventListener(l);
    }
    for (auto& kv : _listenerMap) {
        for (auto& e : kv.second->fixed) {
            if (!e.removed && e.listener->getType() == type) markRemoved(e, *kv.second);
        }
    }
    if (_inDispatch == 0) cleanUp();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto* l : std::vector<EventListener*>(_toAdd)) {
        if (l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == name) removeEventListener(l);
    }
    auto it = _listenerMap.find(name);
    if (it != _listenerMap.end()) {
        for (auto& e : it->second->fixed) {
            if (!e.removed) markRemoved(e, *it->second);
        }
    }
    if (_inDispatch == 0) cleanUp();
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> pending;
    pending.swap(_toAdd);
    for (auto* l : pending) {
        l->_isRegistered = false;
        drop_listener(l);
    }
    for (auto& kv : _listenerMap) {
        for (auto& e : kv.second->fixed) {
            if (!e.removed) markRemoved(e, *kv.second);
        }
    }
    if (_inDispatch == 0) cleanUp();
}

void EventDispatcher::cleanUp() {
    // Collect first: releasing may run destructors that call back into us.
    std::vector<EventListener*> toRelease;
    for (auto it = _listenerMap.begin(); it != _listenerMap.end();) {
        ListenerVector& vec = *it->second;
        if (vec.hasRemoved) {
            for (auto& e : vec.fixed) {
                if (e.removed) toRelease.push_back(e.listener);
            }
            vec.fixed.erase(std::remove_if(vec.fixed.begin(), vec.fixed.end(), [](const Entry& e) { return e.removed; }),
                            vec.fixed.end());
            vec.hasRemoved = false;
        }
        if (vec.fixed.empty()) {
            it = _listenerMap.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<EventListener*> adds;
    adds.swap(_toAdd);
    for (auto* l : adds) insertListener(l);
    for (auto* l : toRelease) drop_listener(l);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        log("EventDispatcher::dispatchEvent: null event ignored");
        return;
    }
    if (!_isEnabled) return;
    auto it = _listenerMap.find(listenerIDForEvent(event));
    if (it == _listenerMap.end()) return;

    retain();  // a listener may drop the last outside reference to us
    ++_inDispatch;
    ListenerVector& vec = *it->second;
    // Adds are deferred and removals only flag, so this vector keeps its size until cleanUp().
    for (size_t i = 0; i < vec.fixed.size(); ++i) {
        Entry entry = vec.fixed[i];
        if (entry.removed || !entry.listener->isEnabled()) continue;
        event->setCurrentTarget(nullptr);
        entry.listener->_onEvent(event);
        if (event->isStopped()) break;
    }
    --_inDispatch;
    if (_inDispatch == 0) cleanUp();
    release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
    for (auto* l : _toAdd) {
        if (l->getListenerID() == listenerID) return true;
    }
    auto it = _listenerMap.find(listenerID);
    if (it == _listenerMap.end()) return false;
    for (const auto& e : it->second->fixed) {
        if (!e.removed) return true;
    }
    return false;
}

}  // namespace mirel2d
