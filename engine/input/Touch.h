#pragma once
// One finger on the screen, from its began to its ended or cancelled.
//
// Locations are kept in both spaces: view (pixels of the frame, y down from the top) as the
// host reports them, and world (design space, y up), converted through
// Director::convertToGL when the point arrives. The dispatcher owns the touch; a callback
// that wants it past the event must retain it.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& viewPoint);

    int getID() const { return _id; }
    // World space (y up).
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // getLocation() - getPreviousLocation().
    Vec2 getDelta() const { return _location - _previousLocation; }
    // View space (y down).
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getPreviousLocationInView() const { return _previousLocationInView; }
    Vec2 getStartLocationInView() const { return _startLocationInView; }

    // Moves the touch to a new view point; the current one becomes the previous one.
    void moveTo(const Vec2& viewPoint);

private:
    friend class EventDispatcher;
    Touch(int id, const Vec2& viewPoint);

    int _id;
    Vec2 _locationInView, _previousLocationInView, _startLocationInView;
    Vec2 _location, _previousLocation, _startLocation;
};

}  // namespace eng
