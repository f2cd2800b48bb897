#pragma once
// Set-up of the three games' tests: the mini-game frame fixture (director, in-memory store,
// audio stand-in, the repo's assets, a fresh MiniGTools with sound on, rand() seeded) and a
// helper that runs one game layer alone in a new scene.

#include <gtest/gtest.h>

#include <string>

#include "Classes/MiniGames/frame/mgframe_fixture.h"
#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/ui/TextAtlas.h"

namespace mggames {

class GamesTest : public mgtest::MiniFrameTest {
protected:
    // The game in a new scene, entered after one frame.
    template <class T>
    T* startGame() {
        T* game = T::create();
        EXPECT_NE(game, nullptr);
        if (!game) return nullptr;
        eng::Scene* s = eng::Scene::create();
        s->addChild(game);
        eng::Director::getInstance()->replaceScene(s);
        frames(1);
        return game;
    }
    // The text of a TextAtlas anywhere in the running scene ("<none>" when missing).
    static std::string labelText(const std::string& name) {
        auto* label = dynamic_cast<eng::ui::TextAtlas*>(find(name));
        return label ? label->getString() : "<none>";
    }
    static int movementIndex(eng::Armature* a) { return a->getAnimation()->getCurrentMovementIndex(); }
    // Runs frames until `done` answers true or `limit` frames have passed; true when it did.
    template <class F>
    static bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    static bool musicIs(int id) { return audio()->currentMusic() == musicDatas[id].androidFile; }
};

}  // namespace mggames
