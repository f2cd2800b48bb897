/*
 * Builds a timed splash screen when the layer first enters a scene and then hands over to the game
 * list's scene. The first entry loads the layout, collects the dot widgets and starts two
 * independent timers: a repeating tick that lights the dots and a one-shot delay that ends the
 * screen. The end step stops the tick, hides the native ad and replaces the running scene. A
 * layout that fails to load leaves both timers running, so the hand-over still happens.
 */
#include "MiniGames/MiniLoadingLayer.h"

#include <new>

#include "GUI/WidgetTools.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"

namespace {
const char* const kLogTag = "MiniLoadingLayer";
const char* const kLoadingLayout = "Minigames/Mini_UI_Loading.json";
const char* const kTickKey = "MiniLoadingLayer::tick";
constexpr float kLoadingTime = 3.0f;
constexpr float kTickInterval = 0.2f;
constexpr int kDotCount = 3;
}  // namespace

MiniLoadingLayer* MiniLoadingLayer::create() {
    auto* layer = new (std::nothrow) MiniLoadingLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

eng::Scene* MiniLoadingLayer::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MiniLoadingLayer* layer = create()) scene->addChild(layer);
    return scene;
}

void MiniLoadingLayer::onEnter() {
    eng::Layer::onEnter();
    // A node can enter more than once; without this guard a second entry would add a second layout
    // and start a second hand-over.
    if (_built) return;
    _built = true;

    if (eng::ui::Widget* root = eng::LayoutReader::createWidget(kLoadingLayout)) {
        root->setTouchEnabled(true);
        root->setContentSize(minilayout::win());
        addChild(root);
        minilayout::fill(gui::seek(root, "Image_Bg"));
        if (eng::ui::Widget* loading = gui::seek(root, "Image_Loading")) {
            eng::Size win = minilayout::win();
            loading->setPosition(win.width / 2, win.height / 2);
        }
        for (int i = 1; i <= kDotCount; ++i) {
            eng::ui::Widget* dot =
                MiniPlayFx::widget(root, gui::format("Image_Loading_Dot%d", i).c_str(), kLoadingLayout);
            // Widgets the layout lacks are left out, so the vector holds no null and tick can use
            // its entries unchecked.
            if (!dot) continue;
            dot->setVisible(false);
            _loadingDots.push_back(dot);
        }
    } else {
        // The list still follows: a broken loading screen must not trap the player.
        ENG_LOGE_AT(kLogTag, "cannot load %s", kLoadingLayout);
    }
    if (MiniGTools::getInstance()->isNativeAdLoaded()) MiniGTools::getInstance()->showLoadingNativeAd();

    runAction(eng::Sequence::create(eng::DelayTime::create(kLoadingTime),
                                    eng::CallFunc::create([this] { onFinishLoadingCallbakc(); })));
    schedule([this](float dt) { tick(dt); }, kTickInterval, kTickKey);
}

void MiniLoadingLayer::onExit() {
    eng::Layer::onExit();
    _loadingDots.clear();
}

void MiniLoadingLayer::tick(float) {
    // Four phases of 0.2 s, so the cycle lasts 0.8 s: n = 0 shows no dot, n = 1 the first, n = 2
    // two, n = 3 all three.
    int n = _tickCount % 4;
    // The dots by position, so a layout missing one still shows the others in step.
    for (size_t i = 0; i < _loadingDots.size(); ++i) _loadingDots[i]->setVisible(n >= (int)i + 1);
    ++_tickCount;
}

void MiniLoadingLayer::onFinishLoadingCallbakc() {
    unschedule(kTickKey);
    MiniGTools::getInstance()->hideNativeAd();
    eng::Director::getInstance()->replaceScene(MiniGame::createScene());
}
