/*
 * Loads one obstacle's layout and switches its single timeline between the held first frame and
 * the hurt animation. _hurtState follows the timeline: it becomes playing at the start of the hurt
 * and done at its last frame, or at once when there is nothing to play.
 */
#include "GUI/Race/Obstacle.h"

#include "Entity/ItemList.h"
#include "Entity/ObstacleItem.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"

namespace {
const char* const kLogTag = "Obstacle";
}

Obstacle* Obstacle::create(int obstacleId) {
    auto* obstacle = new Obstacle();
    if (!obstacle->init(obstacleId)) {
        // The destructor copes with a half-built obstacle, since _timeline is null until init()
        // has retained it.
        delete obstacle;
        return nullptr;
    }
    obstacle->autorelease();
    return obstacle;
}

Obstacle::~Obstacle() {
    if (_timeline) _timeline->release();
}

bool Obstacle::init(int obstacleId) {
    if (!eng::Node::init()) return false;
    _obstacleType = obstacleId;
    _obstacleItem = ItemList::getInstance()->getObstacleByID(obstacleId);
    if (!_obstacleItem) {
        ENG_LOGE(kLogTag, "config/Obstacle.json has no obstacle %d", obstacleId);
        return false;
    }
    const std::string file = _obstacleItem->getFile();
    _contentNode = eng::LayoutReader::createNode(file);
    if (!_contentNode) {
        ENG_LOGE(kLogTag, "obstacle %d: layout \"%s\" cannot be loaded", obstacleId, file.c_str());
        return false;
    }
    addChild(_contentNode);
    _timeline = eng::LayoutReader::createTimeline(file);
    if (_timeline) _timeline->retain();
    playStandAnimation();
    return true;
}

void Obstacle::playStandAnimation() {
    if (_timeline) {
        // A hurt cut short by reuse would otherwise leave its callback behind, which could mark
        // the standing obstacle as done.
        _timeline->clearLastFrameCallFunc();
        _contentNode->stopAction(_timeline);
        _contentNode->runAction(_timeline);
        _timeline->gotoFrameAndPlay(0, 0, true);
    }
    _hurtState = OBSTACLE_STANDING;
}

void Obstacle::playHurtAnimation() {
    _hurtState = OBSTACLE_HURT_PLAYING;
    if (!_timeline) {
        _hurtState = OBSTACLE_HURT_DONE;
        return;
    }
    _contentNode->stopAction(_timeline);
    _contentNode->runAction(_timeline);
    if (!_timeline->play("ani_Hurt", false)) {
        // A layout without the animation keeps its pose; the hurt is over at once.
        _hurtState = OBSTACLE_HURT_DONE;
        return;
    }
    _timeline->setLastFrameCallFunc([this] {
        _hurtState = OBSTACLE_HURT_DONE;
        // Comes last because clearing may destroy this very lambda together with its captured
        // this.
        _timeline->clearLastFrameCallFunc();
    });
}

eng::Node* Obstacle::getCollisionBlock() {
    return _contentNode ? eng::ui::Helper::seekWidgetByName(_contentNode, "Panel_Block") : nullptr;
}
