#pragma once
// A fish of the fishing game: a sprite of a frame of "Minigames/Fishing/Fishing.plist" with its
// row of the fish table, its swimming side and whether it has swum across.
// Ownership: create() returns an autoreleased node; the game root and actor list retain it.

#include <string>

#include "engine/2d/Sprite.h"

// The row of fishLevelDatas (0..8).
typedef int FISH_ID;

enum FISH_DIRECTION {
    FISH_DIRECTION_LEFT = 0,   // enters at the right edge and swims left (art as drawn)
    FISH_DIRECTION_RIGHT = 1,  // enters at the left edge and swims right (mirrored)
};

class Fish : public eng::Sprite {
public:
    // Null when the frame is not in the sprite-frame cache or memory runs out.
    static Fish* create(const std::string& frameName, FISH_ID id);

    virtual FISH_ID getFishID() const { return _fishID; }
    virtual void setFishID(FISH_ID id) { _fishID = id; }
    virtual FISH_DIRECTION getDirection() const { return _direction; }
    virtual void setDirection(FISH_DIRECTION direction) { _direction = direction; }
    // Set when the fish has swum across unhooked and waits to be swept away.
    virtual bool getIsFinishMove() const { return _isFinishMove; }
    virtual void setIsFinishMove(bool finished) { _isFinishMove = finished; }

protected:
    Fish() = default;

private:
    FISH_ID _fishID = 0;
    FISH_DIRECTION _direction = FISH_DIRECTION_LEFT;
    bool _isFinishMove = false;
};
