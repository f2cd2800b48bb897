#include "GUI/Module/ModuleHealthNoseForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Core/GTools.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "GUI/Module/CareTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

namespace {

const char* const kLogTag = "ModuleHealthNoseForm";
const char* const kLayout = "ui/UI_Cure_HorseNose.csb";

const char* const kLiving[3] = {
    "imgs/Treatment/nose/ani_treatment_nose_monster_01.png",
    "imgs/Treatment/nose/ani_treatment_nose_monster_02.png",
    "imgs/Treatment/nose/ani_treatment_nose_monster_03.png",
};
// Indexed by the same kind as kLiving, so both tables must keep the same order and length.
const char* const kDead[3] = {
    "imgs/Treatment/nose/siwang_huang.png",
    "imgs/Treatment/nose/siwang_lan.png",
    "imgs/Treatment/nose/siwang_lv.png",
};

// Takes a roll of 0 to 99: 0..32 gives kind 0, 33..65 kind 1 and 66..99 kind 2, so 32 is still 0
// and 33 already 1.
int kindOf(int roll) { return roll < 33 ? 0 : (roll < 66 ? 1 : 2); }

void loadImage(eng::ui::Widget* widget, const char* file) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget)) image->loadTexture(file);
}

}  // namespace

eng::Scene* ModuleHealthNoseForm::scene() { return sceneWith<ModuleHealthNoseForm>(); }

ModuleHealthNoseForm::ModuleHealthNoseForm() : CareSubScreen(WINDOW_ID_MODULE_HEALTH_NOSE_FORM) {}

ModuleHealthNoseForm::~ModuleHealthNoseForm() {
    if (_template) _template->release();
}

void ModuleHealthNoseForm::createUI() {
    if (!loadScreenLayout(kLogTag, kLayout)) return;
    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_rootNode, "Panel_Game", 0);
    tools->setWidgetZOrder(_rootNode, "Img_Nose", 10);
    _nose = getChildWidgetByName(_rootNode, "Img_Nose");
    if (_nose) tools->layoutCenter(_nose);
    _template = getChildWidgetByName(_rootNode, "Img_Bug_0");
    if (_template) {
        // The form's own reference comes first, as removal from the parent drops the parent's and
        // could free the template before it is cloned.
        _template->retain();
        _template->removeFromParent();
    }
    prepareTools1();
}

void ModuleHealthNoseForm::prepareTools1() {
    _spots.clear();
    _cycleMonsters.clear();
    if (!_nose || !_template) {
        ENG_LOGE_AT(kLogTag, "%s lacks Img_Nose or Img_Bug_0: no monsters", kLayout);
        return;
    }
    _nose->setVisible(true);
    for (int k = 1; k <= kSpotCount; ++k) {
        char name[32];
        snprintf(name, sizeof(name), "Img_Bug_%d", k);
        eng::ui::Widget* spot = getChildWidgetByName(_nose, name);
        if (!spot) {
            ENG_LOGW(kLogTag, "%s: spot %s missing; skipped", kLayout, name);
            continue;
        }
        spot->setTag(1);
        _spots.push_back(spot);
        spot->setVisible(false);
    }

    _nose->setScale(0.f);
    _nose->runAction(eng::EaseElasticInOut::create(eng::ScaleTo::create(1.0f, 1.0f), 0.3f));

    for (int i = 0; i < kMonsterCount; ++i) {
        const int kind = kindOf(rand() % 100);
        eng::ui::Widget* monster = _template->clone();
        monster->setTag(1);
        loadImage(monster, kLiving[kind]);
        NodeUserData::setInt1(monster, kind);
        monster->setScale(0.f);
        _nose->addChild(monster);
        _monsters.push_back(monster);
        monster->setTouchEnabled(true);
        monster->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTouchBugCallback(sender, type); });
    }

    runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFunc::create([this] { runCycle(); }), eng::DelayTime::create(kCycleSeconds))));
}

void ModuleHealthNoseForm::runCycle() {
    _cycleMonsters.clear();
    std::vector<int> used;
    bool first = true;
    for (eng::ui::Widget* monster : _monsters) {
        if (monster->getTag() < 1) continue;
        // Listed before the spot check below, so a monster that sits this cycle out still counts
        // as alive in checkIsDirtyClean.
        _cycleMonsters.push_back(monster);
        monster->stopAllActions();
        monster->setScale(0.f);
        monster->setOpacity(255);
        monster->setPosition(eng::Vec2::ZERO);
        monster->setRotation(0.f);

        // A spot of its own; with fewer spots than monsters the rest sit this cycle out
        // rather than loop forever looking for a free one.
        if (used.size() >= _spots.size()) continue;

        std::vector<eng::FiniteTimeAction*> steps;
        // The longest run is 0.6 s waiting, 0.4 s growing, 1.3 s on show and 0.3 s shrinking, 2.6
        // s in all, so it ends within the 3 s cycle; longer steps would be cut off by
        // stopAllActions above.
        steps.push_back(eng::DelayTime::create(static_cast<float>(rand() % 4) * 0.2f));
        steps.push_back(eng::ScaleTo::create(static_cast<float>(rand() % 2) * 0.2f + 0.2f, 1.0f));
        // Only the first monster placed carries the sounds, so a cycle plays them once and not
        // once per monster.
        if (first) {
            first = false;
            steps.push_back(eng::CallFunc::create([] {
                SoundManage::getInstance()->playSound(RES_SOUND_ID_NOSE_MONSTER_1 + rand() % 3);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_OPEN);
            }));
        }
        steps.push_back(eng::DelayTime::create(static_cast<float>(rand() % 5) * 0.2f + 0.5f));
        steps.push_back(eng::ScaleTo::create(static_cast<float>(rand() % 2) * 0.1f + 0.2f, 0.f));
        monster->runAction(eng::Sequence::create(steps));

        // Draws again until the spot is free. The size check above leaves at least one free spot,
        // so the loop can end, and it also keeps the modulo from dividing by zero.
        int spot = rand() % static_cast<int>(_spots.size());
        while (std::find(used.begin(), used.end(), spot) != used.end()) spot = rand() % static_cast<int>(_spots.size());
        used.push_back(spot);
        monster->setPosition(_spots[static_cast<size_t>(spot)]->getPosition());
        monster->setRotation(_spots[static_cast<size_t>(spot)]->getRotationSkewX());
    }
}

void ModuleHealthNoseForm::onTouchBugCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::BEGAN) return;
    auto* monster = dynamic_cast<eng::ui::Widget*>(sender);
    if (!monster || monster->getTag() < 1) return;
    const int kind = std::clamp(NodeUserData::getInt1(monster), 0, 2);
    loadImage(monster, kDead[kind]);
    // Must come before checkIsDirtyClean, which would otherwise still count this monster; it also
    // keeps the next runCycle from resetting it during the fade.
    monster->setTag(0);
    monster->stopAllActions();
    monster->setTouchEnabled(false);
    monster->runAction(eng::FadeOut::create(0.5f));
    SoundManage::getInstance()->playSound(RES_SOUND_ID_NOSE_MONSTER_DIE);
    if (!checkIsDirtyClean()) return;
    noseClean();
}

void ModuleHealthNoseForm::noseClean() {
    _cycleMonsters.clear();
    _spots.clear();
    _monsters.clear();
    showCareSuccess(this);
    // The shrinking takes the same 1 s as the delay below, so the nose is gone when the result is
    // reported.
    if (_nose) _nose->runAction(eng::EaseElasticInOut::create(eng::ScaleTo::create(1.0f, 0.f), 0.3f));
    delayExecute(this, 1.0f, [this] { finishModuleWork(true); });
}

bool ModuleHealthNoseForm::checkIsDirtyClean() const {
    for (eng::ui::Widget* monster : _cycleMonsters) {
        if (monster->getTag() > 0) return false;
    }
    return true;
}
