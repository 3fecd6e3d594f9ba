#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "event/EventListener.h"

namespace mirel2d {

class Event;
class EventCustom;
class EventListenerCustom;

// Routes events to listeners grouped by listener ID.
// Listeners added during a dispatch join after it; removed ones are never called again.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Lower priority values run first, ties in arrival order; 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registered at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    bool hasEventListener(const EventListener::ListenerID& listenerID) const;

private:
    struct Entry {
        EventListener* listener;
        bool removed;
    };
    // Scene-graph ordered listeners will get their own vector beside this one.
    struct ListenerVector {
        std::vector<Entry> fixed;
        bool hasRemoved = false;
    };

    static EventListener::ListenerID listenerIDForEvent(Event* event);
    void insertListener(EventListener* listener);
    void markRemoved(Entry& entry, ListenerVector& vec);
    void cleanUp();

    std::unordered_map<EventListener::ListenerID, std::unique_ptr<ListenerVector>> _listenerMap;
    std::vector<EventListener*> _toAdd;
    int _inDispatch = 0;
    bool _isEnabled = true;
};

}  // namespace mirel2d
