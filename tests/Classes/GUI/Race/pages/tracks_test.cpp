// The track list of a map and the track bonus list: which rows are open, what they show, the
// choice reported to the map board, and claiming bonuses.

#include "race_pages_fixture.h"

#include "Core/NodeUserData.h"
#include "Core/Permission.h"
#include "Entity/MapTrack.h"
#include "GUI/Race/ModuleRaceMapForm.h"
#include "GUI/Race/RaceLevelRewardForm.h"
#include "GUI/Race/RaceSelectMapForm.h"

namespace racepages {
namespace {

// Checks the track list of a map and the list of track bonuses, each opened on a bare scene by a
// helper of its own test class. A test first writes the saved progress, scores or coins, then
// opens the list and reads its rows, because what a row shows depends on that state. Rows are
// found by their tag, which holds the track id, so the checks hold wherever a row stands. Some
// tests also call the forms' own methods directly, to show that a rule holds without the button in
// front of it.
class TrackListTest : public RacePagesTest {
protected:
    // The map id and the callback are set before the list joins the scene. After the autorelease
    // the scene holds the list, so the returned pointer must not be used once the list has closed
    // or the director was reset.
    RaceSelectMapForm* openTrackList(int mapId, std::function<void(bool)> report = nullptr) {
        eng::Scene* scene = bareScene();
        auto* list = new RaceSelectMapForm();
        list->init();
        list->autorelease();
        list->setMapID(mapId);
        if (report) list->setSubWindowCallback(report);
        scene->addChild(list, 99);
        seconds(0.3f);
        return list;
    }
    // Returns nullptr when the map has no row for the track; one test relies on this to show that
    // the training row is gone.
    static eng::ui::Widget* row(RaceSelectMapForm* list, int trackId) {
        for (eng::ui::Widget* r : list->getRows()) {
            if (r->getTag() == trackId) return r;
        }
        return nullptr;
    }
    static bool grey(eng::Node* n) { return n->getColor() == eng::Color3B::GRAY; }
};

TEST_F(TrackListTest, OpenLimitFollowsTheLastPassedTrackUpToForty) {
    // Pairs of last passed track and expected limit. The limit is one above the last passed track
    // and stops at 40, so 39 gives 40 and 45 gives 40 as well. Any negative value gives 0, which
    // leaves just the training row open.
    const std::pair<int, int> cases[] = {{-1, 0}, {-5, 0}, {0, 1}, {12, 13}, {39, 40}, {40, 40}, {45, 40}};
    for (const auto& c : cases) EXPECT_EQ(RaceSelectMapForm::openLimit(c.first), c.second) << c.first;
}

TEST_F(TrackListTest, FreshGameListsTheTrainingRowAsTheOnlyOpenOne) {
    RaceSelectMapForm* list = openTrackList(1);
    EXPECT_EQ(textOf(list->getRootWidget(), "Text_Cost"), "-20");
    EXPECT_EQ(textOf(list->getRootWidget(), "Text_Map_Name"), "Green Meadow");
    std::vector<eng::ui::Widget*> rows = list->getRows();
    // Must be an ASSERT: the lines below index into the rows.
    ASSERT_EQ(rows.size(), 11u) << "training plus ten tracks of map 1";
    EXPECT_EQ(rows[0]->getTag(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        // In this list the index and the track id agree, since the training is row 0 and tracks 1
        // to 10 follow it.
        EXPECT_EQ(NodeUserData::getInt1(rows[i]), static_cast<int>(i));
        EXPECT_EQ(rows[i]->isTouchEnabled(), i == 0) << "row " << i;
        if (i > 0) {
            EXPECT_TRUE(grey(rows[i])) << "row " << i;
        }
    }
    EXPECT_EQ(list->getSelectTrackID(), 0);
    // The selected row is enlarged to 1.1; a row that is not selected stands at 0.9.
    EXPECT_FLOAT_EQ(rows[0]->getScale(), 1.1f);
    EXPECT_TRUE(find(list->getRootWidget(), "Btn_OK")->isEnabled());
    EXPECT_FALSE(shown(find(row(list, 1), "Txt_Score")));
}

TEST_F(TrackListTest, AfterTheTrainingTrackOneIsOpenWithItsBestAndNoStar) {
    setLastPass(0);
    RaceSelectMapForm* list = openTrackList(1);
    ASSERT_EQ(row(list, 0), nullptr) << "the training row is gone";
    eng::ui::Widget* first = row(list, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTouchEnabled());
    EXPECT_EQ(textOf(first, "Txt_Score"), "0m");
    EXPECT_FALSE(shown(find(first, "Img_Star")));
    EXPECT_EQ(list->getSelectTrackID(), 1);
    EXPECT_FALSE(row(list, 2)->isTouchEnabled());
}

TEST_F(TrackListTest, ScoresShowForOpenDistanceTracksAndForPassedTimedTracks) {
    setLastPass(9);
    // Both tracks get a saved score, so a hidden label on track 10 comes from the rule for its
    // level type and not from a missing score.
    items()->setTrackScore(10, 777);
    items()->setTrackScore(5, 555);
    RaceSelectMapForm* list = openTrackList(1);
    // Track 10 (level type 1) is the open limit but not yet passed; track 5 is passed.
    EXPECT_TRUE(row(list, 10)->isTouchEnabled());
    EXPECT_FALSE(shown(find(row(list, 10), "Txt_Score")));
    EXPECT_EQ(textOf(row(list, 5), "Txt_Score"), "555m");
    EXPECT_EQ(list->getSelectTrackID(), 10) << "the last open row is preselected";

    // A distance track one above the last passed already shows its best.
    eng::Director::getInstance()->reset();
    setLastPass(12);
    items()->setTrackScore(13, 321);
    list = openTrackList(2);
    EXPECT_EQ(textOf(row(list, 13), "Txt_Score"), "321m");
    // Track 14 is past the limit of 12 + 1 = 13, so it shows no score.
    EXPECT_FALSE(shown(find(row(list, 14), "Txt_Score")));
}

TEST_F(TrackListTest, TapsSelectOpenRowsOnlyAndTracksAboveFortyStayGrey) {
    // A last pass of 45 is cut to the limit of 40, which is why row 40 is the preselected one.
    setLastPass(45);
    RaceSelectMapForm* list = openTrackList(4);
    EXPECT_EQ(list->getSelectTrackID(), 40);
    // The list starts scrolled to its right end, where the preselected row is.
    ASSERT_TRUE(tap(row(list, 38)));
    EXPECT_EQ(list->getSelectTrackID(), 38);
    EXPECT_FLOAT_EQ(row(list, 38)->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(row(list, 40)->getScale(), 0.9f);

    // The second half starts from a fresh director. Row and list pointers from the first half are
    // not used past this point.
    eng::Director::getInstance()->reset();
    setLastPass(31);
    list = openTrackList(4);
    // With 31 passed the limit is 32, so row 34 is grey. The result of the tap is not asserted,
    // because only the unchanged selection matters.
    tap(row(list, 34));
    EXPECT_EQ(list->getSelectTrackID(), 32) << "a grey row does nothing";
}

TEST_F(TrackListTest, OkReportsAfterClosingAndTheBoardStartsThatRace) {
    setLastPass(0);
    int reports = 0;
    // A report of true adds 1 and one of false adds 100, so a total of exactly 1 proves a single
    // report with the value true.
    RaceSelectMapForm* list = openTrackList(1, [&reports](bool ok) { reports += ok ? 1 : 100; });
    ASSERT_TRUE(tap(find(list->getRootWidget(), "Btn_OK")));
    EXPECT_EQ(reports, 0) << "reported after the closing animation";
    seconds(0.5f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(form(WINDOW_ID_RACE_SELECT_MAP_FORM), nullptr);

    // The board's race start: only for a track the table knows.
    list = openTrackList(1);
    // An unknown track with a true report: the two frames give a scene switch time to happen
    // before its absence is checked.
    list->setSelectTrackID(99);
    ModuleRaceMapForm::startRace(list, true);
    frames(2);
    EXPECT_FALSE(switchedToLoading());
    list->setSelectTrackID(1);
    // The opposite case, a known track with a false report, must not start a race either. Only
    // both conditions together lead to the loading scene.
    ModuleRaceMapForm::startRace(list, false);
    frames(2);
    EXPECT_FALSE(switchedToLoading());
    ModuleRaceMapForm::startRace(list, true);
    frames(2);
    auto* loading = form<GameLoadingScene>(WINDOW_ID_GAME_LOADING_SCENE);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTargetScene(), 2);
    // The loading scene carries the selected track id as its parameter.
    EXPECT_EQ(loading->getParameter(), 1);
}

TEST_F(TrackListTest, ArrowsMoveThreeRowsAndStopAtTheEnds) {
    RaceSelectMapForm* list = openTrackList(1);  // 11 rows of 149 in a list 596 wide
    eng::ui::ListView* view = list->getListView();
    eng::ui::Widget* left = find(list->getRootWidget(), "Img_Arrow_Left");
    eng::ui::Widget* right = find(list->getRootWidget(), "Img_Arrow_Right");
    // 596 - 1639 = -1043, the furthest the content can move left before its right end meets the
    // edge of the view.
    const float leftEnd = 596.f - 11 * 149.f;
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.f);
    // Each step starts where the one before ended, so the order matters. Three rows are 447 wide:
    // the third step right would reach -1341 and stops at -1043, and the third step left would
    // reach 298 and stops at 0.
    const std::pair<eng::ui::Widget*, float> steps[] = {
        {right, -447.f},         {right, -894.f},         {right, leftEnd},
        {left, leftEnd + 447.f}, {left, leftEnd + 894.f}, {left, 0.f},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(tap(step.first));
        seconds(0.6f);
        EXPECT_NEAR(view->getInnerContainerPosition().x, step.second, 0.5f);
    }
}

TEST_F(TrackListTest, CloseLeavesWithoutAReport) {
    int reports = 0;
    // Counts a report of either value, since closing must send none.
    RaceSelectMapForm* list = openTrackList(1, [&reports](bool) { ++reports; });
    ASSERT_TRUE(tap(find(list->getRootWidget(), "Btn_Close")));
    seconds(0.5f);
    EXPECT_EQ(form(WINDOW_ID_RACE_SELECT_MAP_FORM), nullptr);
    EXPECT_EQ(reports, 0);
}

class BonusListTest : public RacePagesTest {
protected:
    RaceLevelRewardForm* openBonusList() {
        eng::Scene* scene = bareScene();
        auto* list = new RaceLevelRewardForm();
        list->init();
        list->autorelease();
        scene->addChild(list, 99);
        seconds(0.3f);
        return list;
    }
    // Keeps the order of the list, so front and back tell which bonus stands first and last.
    static std::vector<int> rowTags(RaceLevelRewardForm* list) {
        std::vector<int> tags;
        for (eng::ui::Widget* r : list->getListView()->getItems()) tags.push_back(r->getTag());
        return tags;
    }
    // Looks the row up anew by tag on each call, because a claimed row moves to the end and an
    // index would then point to another track.
    static eng::ui::Widget* rowOf(RaceLevelRewardForm* list, int trackId) {
        for (eng::ui::Widget* r : list->getListView()->getItems()) {
            if (r->getTag() == trackId) return r;
        }
        return nullptr;
    }
};

TEST_F(BonusListTest, TracksNotYetPassedHaveAGreyUntouchableButton) {
    setLastPass(1);
    RaceLevelRewardForm* list = openBonusList();
    std::vector<int> tags = rowTags(list);
    ASSERT_EQ(tags.size(), 40u) << "every track but the training carries a bonus";
    EXPECT_EQ(tags.front(), 1);
    // Map 1 holds ten tracks, so track 12 is the second track of map 2.
    EXPECT_EQ(textOf(rowOf(list, 12), "Txt_Level"), "2-2");
    EXPECT_EQ(textOf(rowOf(list, 12), "Txt_Coins"), "170");
    eng::ui::Widget* open = find(rowOf(list, 1), "Btn_Get");
    eng::ui::Widget* closed = find(rowOf(list, 2), "Btn_Get");
    EXPECT_TRUE(open->isTouchEnabled());
    EXPECT_FALSE(closed->isTouchEnabled());
    EXPECT_EQ(closed->getColor(), eng::Color3B::GRAY);
    setCoins(0);
    tap(closed);
    EXPECT_EQ(coins(), 0);
    // Calls the claim directly, past the untouchable button, to show that the claim itself checks
    // the progress.
    list->claimBonus(2, closed);
    EXPECT_EQ(coins(), 0) << "a track not yet passed pays nothing";
}

TEST_F(BonusListTest, ClaimPaysOnceMovesTheRowLastAndStopsTheBoardGift) {
    setLastPass(1);
    setCoins(10);
    EXPECT_TRUE(ModuleRaceMapForm::isGiftDue());
    NotificationCounter refreshes("ENotify_Refresh");
    RaceLevelRewardForm* list = openBonusList();
    eng::ui::Widget* get = find(rowOf(list, 1), "Btn_Get");
    ASSERT_TRUE(tap(get));
    // The bonus of track 1 is 60, on top of the 10 coins set above. It is paid within the tap,
    // with no frames run in between.
    EXPECT_EQ(coins(), 70);
    // The claim is remembered as an item permission named after the track, and this saved mark
    // goes with the coins in the kill test below.
    EXPECT_TRUE(Permission::getInstance()->getItemPermission("Track_1"));
    list->claimBonus(1, get);
    EXPECT_EQ(coins(), 70) << "a bonus is paid once";
    // With only track 1 passed, its bonus was the only one due.
    EXPECT_FALSE(ModuleRaceMapForm::isGiftDue());
    EXPECT_EQ(rowTags(list).front(), 1) << "the row changes when the pop-up closes";
    EXPECT_EQ(refreshes.count, 0);

    BuySuccessForm* popup = popupIn(list);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapPopup(popup));
    frames(1);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(rowTags(list).back(), 1);
    EXPECT_FALSE(shown(find(rowOf(list, 1), "Btn_Get")));
    EXPECT_TRUE(shown(find(rowOf(list, 1), "Img_GotIt")));
    EXPECT_EQ(rowOf(list, 1)->getColor(), eng::Color3B::GRAY);

    // Reopened, the claimed bonus stands after every unclaimed one.
    eng::Director::getInstance()->reset();
    list = openBonusList();
    std::vector<int> tags = rowTags(list);
    EXPECT_EQ(tags.back(), 1);
    EXPECT_EQ(tags.front(), 2);
    EXPECT_TRUE(shown(find(rowOf(list, 1), "Img_GotIt")));
}

TEST_F(BonusListTest, AKillDuringAClaimKeepsTheCoinsAndTheClaimTogetherOrNeither) {
    const std::string path = openSaveFile("race_bonus_");
    setLastPass(1);
    setCoins(10);
    RaceLevelRewardForm* list = openBonusList();
    eng::ui::Widget* get = find(rowOf(list, 1), "Btn_Get");
    // The starting state stays behind in the file while the store moves to memory; the helper then
    // gets the file's path.
    eng::UserDefault::getInstance()->openInMemory();
    // The tap pays at once, so it needs no frames after it. The two keys are the coin count and
    // the claim mark, which must change together.
    engtest::expectAllOrNone(path, {SaveMapping::getSaveKey(SAVE_ID_INT_COIN), "Track_1"}, [get] { tap(get); });
    std::remove(path.c_str());
}

TEST_F(BonusListTest, WithoutBonusTracksTheListIsEmpty) {
    // A bonus of 0 keeps a track out of the list and out of the gift check. The tracks are changed
    // in place, so this has to come before the list is opened.
    for (MapTrack* track : items()->getTracks()) track->setBonus(0);
    RaceLevelRewardForm* list = openBonusList();
    EXPECT_TRUE(list->getListView()->getItems().empty());
    EXPECT_FALSE(ModuleRaceMapForm::isGiftDue());
}

}  // namespace
}  // namespace racepages
