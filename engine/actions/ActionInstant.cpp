/*
 * One-shot actions that show, hide, move or remove a node, or call a function. Each kind supplies
 * only its effect in execute, which the base class calls at most once per start, and the factories
 * return autoreleased objects. Clones carry the settings and the tag but start unfired. Effects on
 * the node check the target first, because stop() clears it.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/2d/Node.h"

namespace eng {

namespace {
// Gives up the creator's reference through autorelease, so the caller must retain the result to
// keep it. The template returns the concrete type, which spares the factories a cast.
template <class T>
T* finish(T* action, int tag = Action::INVALID_TAG) {
    action->setTag(tag);
    action->autorelease();
    return action;
}
}  // namespace

Show* Show::create() { return finish(new Show()); }
Show* Show::clone() const { return finish(new Show(), _tag); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return finish(new Hide()); }
Hide* Hide::clone() const { return finish(new Hide(), _tag); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return finish(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return finish(new ToggleVisibility(), _tag); }
// Its own reverse, since flipping twice restores the visibility.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::execute() {
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* p = new Place();
    p->_position = position;
    return finish(p);
}
Place* Place::clone() const {
    Place* p = create(_position);
    p->setTag(_tag);
    return p;
}
// The earlier position is not recorded, so there is nothing to go back to and reverse() stays the
// base version that returns null.
void Place::execute() {
    if (_target) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* r = new RemoveSelf();
    r->_cleanup = cleanup;
    return finish(r);
}
RemoveSelf* RemoveSelf::clone() const {
    RemoveSelf* r = create(_cleanup);
    r->setTag(_tag);
    return r;
}
// May cancel this very action while it runs; the base class has already marked it as fired by
// then.
void RemoveSelf::execute() {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* c = new CallFunc();
    c->_fn = std::move(fn);
    return finish(c);
}
CallFunc* CallFunc::clone() const {
    CallFunc* c = create(_fn);
    c->setTag(_tag);
    return c;
}
// A function cannot be undone, so playing backwards calls it again.
CallFunc* CallFunc::reverse() const { return clone(); }
void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (!_fn) return;
    // A copy: the call may drop the last reference to this action.
    auto fn = _fn;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* c = new CallFuncN();
    c->_fn = std::move(fn);
    return finish(c);
}
CallFuncN* CallFuncN::clone() const {
    CallFuncN* c = create(_fn);
    c->setTag(_tag);
    return c;
}
CallFuncN* CallFuncN::reverse() const { return clone(); }
void CallFuncN::execute() {
    if (!_fn) return;
    // Copied for the same reason as in CallFunc: destroying a std::function during its own call
    // would pull its captures away.
    auto fn = _fn;
    fn(_target);
}

}  // namespace eng
