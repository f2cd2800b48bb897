/*
 * Starts a touch with its three locations equal in each space; every move then shifts current to
 * previous in both.
 */
#include "engine/input/Touch.h"

#include "engine/base/Director.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& viewPoint) {
    auto* t = new Touch(id, viewPoint);
    t->autorelease();
    return t;
}

Touch::Touch(int id, const Vec2& viewPoint)
    : _id(id), _locationInView(viewPoint), _previousLocationInView(viewPoint), _startLocationInView(viewPoint) {
    _location = _previousLocation = _startLocation = Director::getInstance()->convertToGL(viewPoint);
}

void Touch::moveTo(const Vec2& viewPoint) {
    // Saved before the overwrite below; the other order would make getDelta() zero after every
    // move.
    _previousLocationInView = _locationInView;
    _previousLocation = _location;
    _locationInView = viewPoint;
    _location = Director::getInstance()->convertToGL(viewPoint);
}

}  // namespace eng
