#include "MiniGames/MiniPlayFx.h"

#include <algorithm>
#include <cstdlib>

#include "GUI/WidgetTools.h"
#include "MiniGames/MiniGTools.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "minigame";
const char* const kCountdownImages[4] = {"Minigames/Common/countdown_03.png", "Minigames/Common/countdown_02.png",
                                         "Minigames/Common/countdown_01.png", "Minigames/Common/countdown_go.png"};
constexpr int kSoundCount = 13;
constexpr int kSoundGo = 14;
}  // namespace

unsigned MiniPlayFx::sound(int id) {
    return MiniGTools::getInstance()->playEffect(static_cast<EFFECT_MUSIC>(id), false);
}

void MiniPlayFx::runCountdown(eng::Node* host, int musicId, std::function<void(int)> onStep,
                              std::function<void(int)> onAdvance) {
    // All twelve actions, three for each step, are built now and joined into one sequence, so a
    // step starts only when the one before has ended.
    std::vector<eng::FiniteTimeAction*> steps;
    for (int step = 0; step < 4; ++step) {
        // The callbacks are captured by value because they run long after this call has returned;
        // host is a bare pointer, and the sequence using it runs on host itself.
        steps.push_back(eng::CallFunc::create([host, step, musicId, onStep]() {
            eng::Size win = eng::Director::getInstance()->getWinSize();
            eng::Sprite* image = sprite(kCountdownImages[step]);
            if (image) {
                image->setPosition(win.width * 0.5f, win.height * 0.5f);
                image->setScale(4);
                host->addChild(image, 10);
                // Each image lives 1.5 s while steps start 0.6 s apart, so images overlap: the
                // first appears at 0 s and goes at 1.5 s, when those of 0.6 s and 1.2 s are still
                // there.
                image->runAction(
                    eng::Sequence::create(eng::ScaleTo::create(0.5f, 1), eng::FadeOut::create(0.5f),
                                          eng::Spawn::create(eng::ScaleTo::create(0.5f, 1), eng::FadeOut::create(0.5f)),
                                          eng::RemoveSelf::create()));
            }
            sound(step == 3 ? kSoundGo : kSoundCount);
            if (step == 0) MiniGTools::getInstance()->playBgMusic(static_cast<EFFECT_MUSIC>(musicId), true);
            if (onStep) onStep(step);
        }));
        steps.push_back(eng::DelayTime::create(0.6f));
        steps.push_back(eng::CallFunc::create([step, onAdvance]() {
            if (onAdvance) onAdvance(step);
        }));
    }
    host->runAction(eng::Sequence::create(steps));
}

void MiniPlayFx::flyTo(eng::Node* node, float delay, bool randomX, const eng::Vec2& worldTarget,
                       std::function<void()> landed) {
    // The ranges are -50 to 49 for dx, -130 to -71 for dy and 70 to 129 for height. Without
    // randomX no number is drawn for dx, which shifts the later ones in the rand() sequence.
    const float dx = randomX ? static_cast<float>(rand() % 100 - 50) : 0.0f;
    const float dy = static_cast<float>(rand() % 60 - 130);
    const float height = static_cast<float>(rand() % 60 + 70);
    eng::Vec2 target = worldTarget;
    // MoveTo works in the parent's space, so the node must be on its parent before this call. The
    // conversion happens once, here; a parent that moves later does not shift the target.
    if (node->getParent()) target = node->getParent()->convertToNodeSpace(worldTarget);
    std::vector<eng::FiniteTimeAction*> seq;
    if (delay > 0) {
        seq.push_back(eng::DelayTime::create(delay));
        // Lets a caller hide the node until its turn in a staggered group.
        seq.push_back(eng::Show::create());
    }
    seq.push_back(eng::JumpBy::create(0.3f, eng::Vec2(dx, dy), height, 1));
    seq.push_back(eng::DelayTime::create(0.3f));
    seq.push_back(eng::Spawn::create(eng::MoveTo::create(0.5f, target), eng::ScaleTo::create(0.5f, 0.2f)));
    seq.push_back(eng::CallFunc::create([landed]() {
        if (landed) landed();
    }));
    // Removal comes after landed, so the node is still on its parent while the callback runs, 1.1
    // s after the delay.
    seq.push_back(eng::RemoveSelf::create());
    node->runAction(eng::Sequence::create(seq));
}

eng::ui::Widget* MiniPlayFx::widget(eng::Node* root, const char* name, const char* layout) {
    eng::ui::Widget* w = gui::seek(root, name);
    if (!w) ENG_LOGE(kLogTag, "layout '%s' has no widget '%s'; skipped", layout, name);
    return w;
}

eng::Sprite* MiniPlayFx::sprite(const std::string& file) {
    eng::Sprite* s = eng::Sprite::create(file);
    if (!s) {
        ENG_LOGW(kLogTag, "image '%s' not loaded; an empty sprite stands in", file.c_str());
        s = eng::Sprite::create();
    }
    return s;
}

eng::Sprite* MiniPlayFx::frameSprite(const std::string& frameName) {
    if (!eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        ENG_LOGW(kLogTag, "sprite frame '%s' is not loaded; skipped", frameName.c_str());
        return nullptr;
    }
    return eng::Sprite::createWithSpriteFrameName(frameName);
}

eng::Vec2 MiniPlayFx::worldOf(eng::Node* node) {
    if (!node) return eng::Vec2();
    return MiniGTools::getInstance()->toWorldPoint(node);
}

bool MiniPlayFx::eraseActor(std::vector<eng::Node*>& actors, eng::Node* node) {
    // Only addresses are compared, so a node that is not in the list is not touched. One entry
    // goes per call, matched by one release.
    auto it = std::find(actors.begin(), actors.end(), node);
    if (it == actors.end()) return false;
    actors.erase(it);
    node->release();
    return true;
}
