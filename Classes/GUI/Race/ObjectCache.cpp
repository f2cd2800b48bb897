/*
 * Builds the race's scrolling nodes and moves them between a free and a live list. createObject
 * makes a node and stamps it with type and id; getObject searches the free list by that stamp and
 * builds a node only when none matches. A node sits in one list at a time, and the pool's
 * reference moves with it until the destructor releases both lists.
 */
#include "GUI/Race/ObjectCache.h"

#include <algorithm>

#include "Core/NodeUserData.h"
#include "GUI/Race/Obstacle.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
const char* const kLogTag = "ObjectCache";
const char* const kCoinImage = "imgs/Common/ui_jinbi_02.png";
const char* const kRoadBoardImage = "imgs/Common/ui_lubiao.png";
const char* const kShieldImage = "imgs/Race/Items/ui_shield.png";
const char* const kMagnetImage = "imgs/Race/Items/ui_magnet.png";
}  // namespace

ObjectCache* ObjectCache::s_instance = nullptr;

ObjectCache* ObjectCache::getInstance() {
    if (!s_instance) {
        s_instance = new ObjectCache();
        s_instance->init();
    }
    return s_instance;
}

void ObjectCache::purgeObjectCache() {
    // The static pointer is cleared before the release, so a getInstance() call made during the
    // destruction gets a new pool and not the dying one.
    ObjectCache* pool = s_instance;
    s_instance = nullptr;
    if (pool) pool->release();
}

ObjectCache* ObjectCache::create() {
    auto* pool = new ObjectCache();
    pool->init();
    pool->autorelease();
    return pool;
}

ObjectCache::~ObjectCache() {
    for (eng::Node* node : _freeObjects) node->release();
    for (eng::Node* node : _liveObjects) node->release();
}

ObjectType ObjectCache::typeOf(eng::Node* node) { return static_cast<ObjectType>(NodeUserData::getInt3(node)); }

int ObjectCache::idOf(eng::Node* node) { return NodeUserData::getInt1(node); }

eng::Node* ObjectCache::createObject(ObjectType type, int id) {
    eng::Node* node = nullptr;
    switch (type) {
        case OBJECT_TYPE_COIN:
            node = eng::ui::ImageView::create(kCoinImage);
            // The asked id is overwritten because getObject looks for coins under id 0; a coin
            // stamped with another id would not be found again.
            id = 0;
            break;
        case OBJECT_TYPE_OBSTACLE: node = Obstacle::create(id); break;
        case OBJECT_TYPE_ROAD_BOARD: {
            node = eng::ui::ImageView::create(kRoadBoardImage);
            id = 0;
            eng::ui::Text* text = eng::ui::Text::create("1000", "fonts/ARLRDBD.TTF", 36);
            text->setName(kRoadBoardTextName);
            text->setTag(kRoadBoardTextTag);
            text->setPosition(eng::Vec2(70, 74));
            text->setTextColor(eng::Color4B(0, 0, 0, 255));
            text->enableOutline(eng::Color4B(255, 255, 255, 255), 2);
            node->addChild(text, 99);
            break;
        }
        // Id 2 gives the magnet picture and any other id the shield picture, yet the node is
        // stamped with the id as asked.
        case OBJECT_TYPE_ITEM: node = eng::ui::ImageView::create(id == 2 ? kMagnetImage : kShieldImage); break;
    }
    if (!node) {
        ENG_LOGW(kLogTag, "no pooled object of type %d and id %d", static_cast<int>(type), id);
        return nullptr;
    }
    NodeUserData::setInt1(node, id);
    NodeUserData::setInt3(node, static_cast<int>(type));
    node->setTag(1);
    return node;
}

void ObjectCache::initCache(ObjectType type, int id, int count) {
    for (int i = 0; i < count; ++i) {
        eng::Node* node = createObject(type, id);
        // One failure ends the loop, as the same type and id would fail again.
        if (!node) return;
        node->retain();
        _freeObjects.push_back(node);
    }
}

eng::Node* ObjectCache::getObject(ObjectType type, int id) {
    // Coins and road boards always carry id 0, whatever is asked.
    const int wanted = (type == OBJECT_TYPE_COIN || type == OBJECT_TYPE_ROAD_BOARD) ? 0 : id;
    eng::Node* node = nullptr;
    auto it = std::find_if(_freeObjects.begin(), _freeObjects.end(),
                           [&](eng::Node* n) { return typeOf(n) == type && idOf(n) == wanted; });
    if (it != _freeObjects.end()) {
        node = *it;
        _freeObjects.erase(it);  // the reference moves with it
    } else {
        node = createObject(type, id);
        if (!node) return nullptr;
        node->retain();
    }
    _liveObjects.push_back(node);
    node->setTag(1);
    node->setVisible(true);
    return node;
}

void ObjectCache::closeObject(eng::Node* node) {
    // The search also covers a second return of the same node: it is no longer live, so it cannot
    // enter the free list twice and be handed to two users.
    auto it = std::find(_liveObjects.begin(), _liveObjects.end(), node);
    if (it == _liveObjects.end()) return;
    _liveObjects.erase(it);
    _freeObjects.push_back(node);
}
