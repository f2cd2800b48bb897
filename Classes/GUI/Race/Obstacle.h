#pragma once
// One race obstacle, built from an ObstacleItem (config/Obstacle.json): the node of the
// record's layout File as its only child, and that file's timeline for the standing pose
// (frame 0 held) and the hurt animation "ani_Hurt". Its hit area is the layout's widget
// "Panel_Block"; without one the obstacle is never hit.
//
// Ownership: create() returns an autoreleased node; the timeline is retained by the obstacle
// and released with it. The ObstacleItem belongs to the item registry. Game thread only.

#include "engine/2d/Node.h"

class ObstacleItem;
namespace eng {
class Timeline;
}

// What the hurt animation has done (get0 / set0).
enum ObstacleHurtState {
    OBSTACLE_STANDING = 0,
    OBSTACLE_HURT_PLAYING = 1,
    OBSTACLE_HURT_DONE = 2,
};

class Obstacle : public eng::Node {
public:
    // Initialised and autoreleased; null (logged) for an unknown id or a layout that cannot be
    // loaded.
    static Obstacle* create(int obstacleId);
    ~Obstacle() override;

    virtual int getObstacleType() const { return _obstacleType; }
    virtual void setObstacleType(int type) { _obstacleType = type; }
    virtual int get0() const { return _hurtState; }
    virtual void set0(int state) { _hurtState = state; }
    virtual bool init(int obstacleId);

    // First frame held, hurt state 0. Also undoes the hurt pose of a reused obstacle.
    void playStandAnimation();
    // "ani_Hurt" once; hurt state 1, then 2 at its last frame.
    void playHurtAnimation();
    // The "Panel_Block" widget of the layout, or null.
    eng::Node* getCollisionBlock();
    // Back to the standing pose.
    void reset() { playStandAnimation(); }

    ObstacleItem* getObstacleItem() const { return _obstacleItem; }
    eng::Node* getContentNode() const { return _contentNode; }
    eng::Timeline* getTimeline() const { return _timeline; }

private:
    using eng::Node::init;
    int _obstacleType = 0;
    int _hurtState = OBSTACLE_STANDING;
    eng::Node* _contentNode = nullptr;
    eng::Timeline* _timeline = nullptr;  // retained
    ObstacleItem* _obstacleItem = nullptr;
};
