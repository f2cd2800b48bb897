#pragma once
// Observers by target and name; posts are synchronous, on the game thread.
//
// The centre does not retain targets: a target removes its observers (removeAllObservers)
// before it dies; a Node does so in its destructor. During a post an observer may add or
// remove observers, or destroy its own target: an observer removed during a post is never
// called afterwards, not even later in the same post; one added during a post is first called
// by the next post.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // `callback` gets the posted object. With a `sender`, only posts of that object reach it.
    // Adding the same (target, name, sender) again is ignored: the first observer stays.
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> callback, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns the number of observers removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(Ref* target, const std::string& name) const;

    // Tests: drop every observer.
    void reset();

private:
    struct Observer {
        Ref* target;
        std::string name;
        std::function<void(Ref*)> callback;
        Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace eng
