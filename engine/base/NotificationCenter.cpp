#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Trace.h"

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: nodes that die during static teardown still unregister from it.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> callback,
                                     Ref* sender) {
    for (const auto& o : _observers)
        if (o->target == target && o->name == name && o->sender == sender) return;
    auto o = std::make_shared<Observer>();
    o->target = target;
    o->name = name;
    o->callback = std::move(callback);
    o->sender = sender;
    _observers.push_back(std::move(o));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    // Flagged as well as erased: a post in progress holds its own copy of the list.
    auto it = std::remove_if(_observers.begin(), _observers.end(), [&](const auto& o) {
        if (o->target != target || o->name != name) return false;
        o->removed = true;
        return true;
    });
    _observers.erase(it, _observers.end());
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    auto it = std::remove_if(_observers.begin(), _observers.end(), [&](const auto& o) {
        if (o->target != target) return false;
        o->removed = true;
        ++n;
        return true;
    });
    _observers.erase(it, _observers.end());
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ENG_TRACE("notify", "%s", name.c_str());
    // A snapshot of the matching observers: callbacks may change _observers freely, and the
    // shared_ptr keeps a removed observer's callback alive while it is still running.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : _observers)
        if (o->name == name && (o->sender == nullptr || o->sender == object)) matching.push_back(o);
    for (const auto& o : matching) {
        if (o->removed) continue;
        o->callback(object);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    for (const auto& o : _observers)
        if (o->target == target && o->name == name) return true;
    return false;
}

void NotificationCenter::reset() {
    for (const auto& o : _observers) o->removed = true;
    _observers.clear();
}

}  // namespace eng
