#pragma once
// The race's pool of scrolling objects: coins, obstacles, road boards and pick-ups are built
// once and handed out again, so laying out a segment loads nothing during play.
//
// A pooled node keeps its id in its NodeUserData first integer and its ObjectType in the third,
// and uses its tag as its live mark: 1 while in play, 0 once taken or hit.
// Ownership: the pool holds one reference on every node it made, free or handed out; purging
// the pool releases them all. Handing out and taking back never changes a node's position,
// scale, parent or actions: the user does that (and removes the node from its parent before
// closeObject). Game thread only; one race uses the shared pool at a time.

#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

enum ObjectType {
    OBJECT_TYPE_COIN = 0,        // "imgs/Common/ui_jinbi_02.png", id always 0
    OBJECT_TYPE_OBSTACLE = 1,    // an Obstacle, id = ObstacleItem id
    OBJECT_TYPE_ROAD_BOARD = 2,  // "imgs/Common/ui_lubiao.png" with its "RoadBoardName" text, id 0
    OBJECT_TYPE_ITEM = 3,        // pick-up: id 1 shield, 2 magnet
};

class ObjectCache : public eng::Ref {
public:
    // The shared pool, created empty on first use.
    static ObjectCache* getInstance();
    // Releases the shared pool and every node it holds; the next getInstance() makes a new one.
    static void purgeObjectCache();
    // A pool of its own (autoreleased), not the shared one.
    static ObjectCache* create();

    // Name and tag of a road board's kilometre text.
    static constexpr const char* kRoadBoardTextName = "RoadBoardName";
    static constexpr int kRoadBoardTextTag = 1000;

    ~ObjectCache() override;
    virtual bool init() { return true; }
    // One new node of that type and id (its data and tag 1 set), autoreleased; null for a
    // type outside 0..3 or an obstacle that cannot be built (logged).
    virtual eng::Node* createObject(ObjectType type, int id);
    // Adds `count` new nodes of that type and id to the free list; nothing below 1.
    virtual void initCache(ObjectType type, int id, int count);

    // The first free node of exactly that type and id, else a new one; it becomes live, gets
    // tag 1 and is made visible. Null only when no node can be built.
    eng::Node* getObject(ObjectType type, int id);
    // A live node goes back to the free list (it stays where it is in the tree); any other
    // node is ignored.
    void closeObject(eng::Node* node);

    const std::vector<eng::Node*>& getFreeObjects() const { return _freeObjects; }
    const std::vector<eng::Node*>& getLiveObjects() const { return _liveObjects; }

    // The type and id a pooled node carries.
    static ObjectType typeOf(eng::Node* node);
    static int idOf(eng::Node* node);

private:
    std::vector<eng::Node*> _freeObjects;  // one reference each
    std::vector<eng::Node*> _liveObjects;  // one reference each
    static ObjectCache* s_instance;
};
