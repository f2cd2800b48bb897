/*
 * Keeps an object alive by a count that deletes it on reaching zero, with a shared pool whose
 * entries each stand for one release still owed.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace eng {

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

// An object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    // Swapped out first, since a release may run a destructor that autoreleases more objects and
    // so grows _objects during the loop.
    std::vector<Ref*> pending;
    pending.swap(_objects);
    for (Ref* o : pending) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

Integer* Integer::create(int value) {
    auto* o = new Integer(value);
    o->autorelease();
    return o;
}

String* String::create(const std::string& value) {
    auto* o = new String(value);
    o->autorelease();
    return o;
}

}  // namespace eng
