#pragma once
// Set-up of the progression pop-up tests: the form tests' services with small item tables
// (tests/fixtures/gui/reward/progression) in front of the repo's assets, a player level, an
// opener form in the running scene, and helpers to tap named widgets and read what is shown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace rewardtest {

using formstest::ProbeForm;

inline std::string repoRoot() {
    return std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string();
}

class ProgressionTest : public formstest::FormsTest {
protected:
    // Search paths under the repo root, in front of the assets.
    virtual std::vector<std::string> frontPaths() const { return {"tests/fixtures/gui/reward/progression/res"}; }
    virtual bool withAssets() const { return true; }

    void SetUp() override {
        FormsTest::SetUp();
        std::vector<std::string> paths = frontPaths();
        if (withAssets()) {
            paths.push_back("assets/res/Minigames");
            paths.push_back("assets/res");
        }
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(repoRoot());
        files->setSearchPaths(paths);
        datatest::dropDataSingletons();
        srand(12345);

        owner = ProbeForm::create(WINDOW_ID_GAME_LAYER);
        scene->addChild(owner);
    }

    static void setLevel(int level) { Player::getInstance()->setLv(level); }

    static eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
        return root ? eng::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }
    static std::string text(eng::Node* root, const std::string& name) {
        auto* t = dynamic_cast<eng::ui::Text*>(widget(root, name));
        return t ? t->getString() : "<no text " + name + ">";
    }
    static std::string image(eng::Node* root, const std::string& name) {
        auto* i = dynamic_cast<eng::ui::ImageView*>(widget(root, name));
        return i ? i->getRenderFile() : "<no image " + name + ">";
    }
    // A new kind/item pop-up (UnlockItemForm, UnlockItemWarningForm) with the ids and the
    // report callback set, added to the opener at z 10; owned by the opener.
    template <class F>
    F* openItemForm(int kind, int id, std::function<void(bool)> report) {
        auto* form = new F();
        EXPECT_TRUE(form->init());
        form->autorelease();
        form->setModuleID(kind);
        form->setItemID(id);
        form->setSubWindowCallback(std::move(report));
        owner->addChild(form, 10);
        return form;
    }
    // A tap on the centre of the named widget, in world space.
    static void tapWidget(eng::Node* root, const std::string& name) {
        eng::ui::Widget* w = widget(root, name);
        ASSERT_NE(w, nullptr) << name;
        const eng::Size size = w->getContentSize();
        tap(w->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }
    static int foodCount(int id) { return ItemList::getInstance()->getFoodByID(id)->getFoodItemCount(); }

    // Counts the sub-window reports of a pop-up.
    struct Reports {
        std::vector<bool> answers;
        std::function<void(bool)> callback() {
            return [this](bool answer) { answers.push_back(answer); };
        }
    };

    ProbeForm* owner = nullptr;
};

}  // namespace rewardtest
