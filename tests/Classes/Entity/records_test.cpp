// Record construction: every table's keys, their conversions and the "null" rule.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/ConfigRecord.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseItem.h"
#include "Entity/Item.h"
#include "Entity/LoginRewardItem.h"
#include "Entity/MapItem.h"
#include "Entity/MapObjectItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "Entity/RoleLvItem.h"
#include "Entity/UnbuiltRecords.h"
#include "Entity/VideoRewardItem.h"
#include "engine/base/Log.h"

namespace {

class RecordTest : public ::testing::Test {
protected:
    const rapidjson::Value& object(const std::string& json) {
        // Returned references must survive later calls, as one test builds several records.
        // Holding the documents through pointers keeps their addresses stable when the vector
        // grows, and they live until the test ends.
        _docs.emplace_back(new rapidjson::Document());
        _docs.back()->Parse(json.c_str());
        // EXPECT is required because ASSERT works only in functions that return void.
        EXPECT_TRUE(_docs.back()->IsObject()) << json;
        return *_docs.back();
    }
    std::vector<std::unique_ptr<rapidjson::Document>> _docs;
};

TEST_F(RecordTest, HorseReadsItsTable) {
    eng::ScopedLogCapture log;
    // The input contains keys that a horse must not use: "UnlockLevel", "ClassID" and "Index"
    // carry values that would show up in the checks if they were read.
    HorseItem h(object(R"({"ID": 3, "Name": "Horse_3", "ItemKey": "Horse_3", "LockType": 1, "UnlockLv": 6,
        "UnlockLevel": 40, "Price": 1500, "ClassID": 9, "Index": 9,
        "NavHeadIcon": "nav.png", "HeadIcon": "head.png", "JsonFile": "h.json", "AtlasFile": "h.atlas",
        "HairFile1": "hair1.png", "HairFile2": "hair2.png", "CureDirty": "null", "NickyName": "null",
        "Description": "fast", "ShadowSlotName": "shadow", "ShadowAttachName": "shadow_a"})"));
    EXPECT_EQ(h.getItemID(), 3);
    EXPECT_EQ(h.getItemName(), "Horse_3");
    EXPECT_EQ(h.getItemKey(), "Horse_3");
    EXPECT_EQ(h.getLockType(), 1);
    EXPECT_EQ(h.getUnlockLevel(), 6) << "\"UnlockLv\" fills it, \"UnlockLevel\" is ignored";
    EXPECT_EQ(h.getPrice(), 1500);
    // An absent number becomes 0 and is not logged as an error, as the error count at the end
    // confirms.
    EXPECT_EQ(h.getSpeed(), 0) << "no \"Speed\"";
    // "ClassID" and "Index" are 9 in the input but stay 0, so filtering horses by class would have
    // nothing to work with.
    EXPECT_EQ(h.getItemClass(), 0);
    EXPECT_EQ(h.getItemIndex(), 0);
    EXPECT_EQ(h.getNavHeadIcon(), "nav.png");
    EXPECT_EQ(h.getHeadIcon(), "head.png");
    EXPECT_EQ(h.getJsonFile(), "h.json");
    EXPECT_EQ(h.getAtlasFile(), "h.atlas");
    EXPECT_EQ(h.getHairFile1(), "hair1.png");
    EXPECT_EQ(h.getHairFile2(), "hair2.png");
    // For horses the text "null" is kept as it is; which fields turn it into an empty string
    // differs from one record type to the next.
    EXPECT_EQ(h.getCureDirty(), "null");
    EXPECT_EQ(h.getNickyName(), "null");
    EXPECT_EQ(h.getDescription(), "fast");
    EXPECT_EQ(h.getShadowSlotName(), "shadow");
    EXPECT_EQ(h.getShadowAttachName(), "shadow_a");
    EXPECT_EQ(log.errors(), 0u);
    // Building a horse logs a line with its id, and that line does not count as an error.
    EXPECT_TRUE(log.contains("ID=3"));
}

TEST_F(RecordTest, EquipmentAndFood) {
    // "Name" is present but equipment does not read it, so getItemName stays empty. The name that
    // equipment does carry is "NickyName".
    EquipItem e(object(R"({"EquipID": 4, "ClassID": 1, "Index": 2, "ItemKey": "Equip_4", "LockType": 1,
        "UnlockLv": 3, "Price": 400, "Property": 5, "UIIcon": "ui.png", "AniIcon": "ani.png",
        "AniIcon2": "null", "NickyName": "null", "Description": "d", "Name": "ignored"})"));
    EXPECT_EQ(e.getItemID(), 4);
    EXPECT_EQ(e.getItemClass(), 1);
    EXPECT_EQ(e.getItemIndex(), 2);
    EXPECT_EQ(e.getItemKey(), "Equip_4");
    EXPECT_EQ(e.getLockType(), 1);
    EXPECT_EQ(e.getUnlockLevel(), 3);
    EXPECT_EQ(e.getPrice(), 400);
    EXPECT_EQ(e.getProperty(), 5);
    EXPECT_EQ(e.getUIIcon(), "ui.png");
    EXPECT_EQ(e.getAniIcon(), "ani.png");
    EXPECT_EQ(e.getAniIcon2(), "") << "\"null\" empties the second image";
    EXPECT_EQ(e.getNickyName(), "null") << "but not the name";
    EXPECT_EQ(e.getDescription(), "d");
    EXPECT_EQ(e.getItemName(), "");

    FoodItem f(object(R"({"FoodID": 2, "ClassID": 3, "Index": 1, "ItemKey": "Food_2", "LockType": 1,
        "UnlockLv": 4, "Price": 30, "Exps": 7, "Power": 35, "Number": 5, "UIIcon": "u.png",
        "AniIcon": "a.png", "NickyName": "Oats"})"));
    EXPECT_EQ(f.getItemID(), 2);
    EXPECT_EQ(f.getItemClass(), 3);
    EXPECT_EQ(f.getItemIndex(), 1);
    EXPECT_EQ(f.getItemKey(), "Food_2");
    EXPECT_EQ(f.getLockType(), 1);
    EXPECT_EQ(f.getUnlockLevel(), 4);
    EXPECT_EQ(f.getPrice(), 30);
    EXPECT_EQ(f.getExps(), 7);
    EXPECT_EQ(f.getPower(), 35);
    // This number comes from the table and is not the player's stock, which is kept in the store
    // under getFoodCountKey.
    EXPECT_EQ(f.getNumber(), 5);
    EXPECT_EQ(f.getUIIcon(), "u.png");
    EXPECT_EQ(f.getAniIcon(), "a.png");
    EXPECT_EQ(f.getNickyName(), "Oats");
    EXPECT_EQ(f.getItemName(), "");
    // The item key Food_2 plus "_Number" gives the store key, so renaming an item key would lose
    // the saved stock.
    EXPECT_EQ(f.getFoodCountKey(), "Food_2_Number");
}

TEST_F(RecordTest, RaceRecords) {
    MapItem m(object(R"({"MapID": 2, "Name": "Map_2", "ItemKey": "Map_2", "LockType": 1, "UnlockLv": 4,
        "Price": 99, "PowerCost": 25, "HealthCost": 24, "CleaningCost": 23, "Icon": "null", "Sky": "sky.png",
        "Layer1": "mountain.png", "Layer2": "road.png", "Layer3": "mask.png", "NickyName": "Beach",
        "Obstacle": "{2,2,5}"})"));
    EXPECT_EQ(m.getItemID(), 2);
    EXPECT_EQ(m.getItemName(), "Map_2");
    EXPECT_EQ(m.getItemKey(), "Map_2");
    EXPECT_EQ(m.getLockType(), 1);
    EXPECT_EQ(m.getUnlockLevel(), 4);
    // The input has a price of 99, which must be ignored.
    EXPECT_EQ(m.getPrice(), 0) << "maps carry no price";
    EXPECT_EQ(m.getPowerCost(), 25);
    EXPECT_EQ(m.getHealthCost(), 24);
    EXPECT_EQ(m.getCleaningCost(), 23);
    EXPECT_EQ(m.getIcon(), "null");
    EXPECT_EQ(m.getSky(), "sky.png");
    // The layers are fixed by number: "Layer1" is the mountain, "Layer2" the road and "Layer3" the
    // road mask. Swapping the keys in a table would load without any error but draw the wrong
    // images.
    EXPECT_EQ(m.getMountainLayer(), "mountain.png");
    EXPECT_EQ(m.getRoadLayer(), "road.png");
    EXPECT_EQ(m.getRoadMaskLayer(), "mask.png");
    EXPECT_EQ(m.getNickyName(), "Beach");
    // Lists are stored as text in braces. Order and repeats survive, so {2,2,5} names obstacle 2
    // twice.
    EXPECT_EQ(m.getObstacle(), (std::vector<int>{2, 2, 5}));

    MapTrack t(object(R"({"TrackID": 7, "ClassID": 1, "Index": 7, "Name": "t", "ItemKey": "Track_7",
        "Target": 720, "LevelType": 1, "LevelTime": 65, "TrackData": "{1,3,1,4}", "Bonus": 120,
        "LockType": 1, "UnlockLv": 9})"));
    EXPECT_EQ(t.getItemID(), 7);
    EXPECT_EQ(t.getItemClass(), 1);
    EXPECT_EQ(t.getItemIndex(), 7);
    EXPECT_EQ(t.getItemName(), "t");
    EXPECT_EQ(t.getItemKey(), "Track_7");
    EXPECT_EQ(t.getTarget(), 720);
    EXPECT_EQ(t.getLevelType(), 1);
    EXPECT_EQ(t.getLevelTime(), 65);
    // "TrackData" fills the level data, with the repeated 1 kept in its place.
    EXPECT_EQ(t.getLevelData(), (std::vector<int>{1, 3, 1, 4}));
    EXPECT_EQ(t.getBonus(), 120);
    // The input sets "LockType" to 1 and "UnlockLv" to 9, but tracks take neither, so both stay 0.
    EXPECT_EQ(t.getLockType(), 0);
    EXPECT_EQ(t.getUnlockLevel(), 0);

    // The text "null" in a list field gives an empty list, not a list with one zero.
    MapTrack empty(object(R"({"TrackID": 8, "Name": "t", "ItemKey": "k", "TrackData": "null"})"));
    EXPECT_TRUE(empty.getLevelData().empty());

    ObstacleItem o(object(R"({"ObstacleID": 3, "Name": "Log", "ItemKey": "Obstacle_3", "File": "null",
        "Effect": 1})"));
    EXPECT_EQ(o.getItemID(), 3);
    EXPECT_EQ(o.getItemName(), "Log");
    EXPECT_EQ(o.getItemKey(), "Obstacle_3");
    // "null" stays a text here as well, so code using the file name has to recognise it.
    EXPECT_EQ(o.getFile(), "null");
    EXPECT_EQ(o.getEffect(), 1);

    MapObjectItem s(object(R"({"ConfigID": 11, "ClassID": 1, "Index": 1, "Name": "s", "ItemKey": "Seg_11",
        "NodeName": "Panel_Segment_11", "ObjIndex": 12})"));
    EXPECT_EQ(s.getItemID(), 11);
    EXPECT_EQ(s.getItemClass(), 1);
    EXPECT_EQ(s.getItemIndex(), 1);
    EXPECT_EQ(s.getItemName(), "s");
    EXPECT_EQ(s.getItemKey(), "Seg_11");
    EXPECT_EQ(s.getNodeName(), "Panel_Segment_11");
    // "ObjIndex" and "Index" are separate fields; the input uses 12 and 1 so that reading the
    // wrong one shows.
    EXPECT_EQ(s.getObjIndex(), 12);
}

TEST_F(RecordTest, ProgressAndCareRecords) {
    RoleLvItem lv(object(R"({"Lv": 5, "Exps": 120, "ID": 9})"));
    EXPECT_EQ(lv.getRoleLv(), 5);
    EXPECT_EQ(lv.getRoleExps(), 120);
    // A level row is identified by its level. The "ID" of 9 is ignored and getItemID stays 0, so
    // rows cannot be told apart by id.
    EXPECT_EQ(lv.getItemID(), 0);
    // A row without "Exps" asks for 0 experience.
    EXPECT_EQ(RoleLvItem(object(R"({"Lv": 6})")).getRoleExps(), 0);

    DirtyConfigItem d(object(R"({"DirtyID": 3, "ClassID": 1, "Index": 2, "ItemKey": "Dirty_3", "Category": 5,
        "SlotName": "null", "AttachmentName": "null", "Limited": 12, "Limit": 99, "AttachName": "x",
        "PanelName": "null", "WidgetName": "Img_Wound_1"})"));
    EXPECT_EQ(d.getItemID(), 3);
    EXPECT_EQ(d.getItemClass(), 1);
    EXPECT_EQ(d.getItemIndex(), 2);
    EXPECT_EQ(d.getItemKey(), "Dirty_3");
    EXPECT_EQ(d.getCategory(), 5);
    EXPECT_EQ(d.getSlotName(), "");
    // The value comes from "AttachmentName", whose "null" becomes empty. The similar key
    // "AttachName", holding "x", must not be taken instead.
    EXPECT_EQ(d.getAttachName(), "");
    EXPECT_EQ(d.getLimit(), 12) << "\"Limited\" fills it, \"Limit\" is ignored";
    // Unlike the slot and attachment names above, the panel name keeps the text "null".
    EXPECT_EQ(d.getPanelName(), "null");
    EXPECT_EQ(d.getWidgetName(), "Img_Wound_1");

    LoginRewardItem l(object(R"({"LoginRewardID": 4, "Name": "Day 4", "ItemKey": "L4", "BonusType": 1,
        "BonusID": 2, "Number": 5})"));
    EXPECT_EQ(l.getItemID(), 4);
    EXPECT_EQ(l.getItemName(), "Day 4");
    EXPECT_EQ(l.getItemKey(), "L4");
    EXPECT_EQ(l.getBonusType(), 1);
    EXPECT_EQ(l.getBonusID(), 2);
    // The input key is plain "Number".
    EXPECT_EQ(l.getBonusNumber(), 5);
    EXPECT_EQ(l.getDesc(), "");

    // This table names its fields differently: the name comes from "ItemName" instead of "Name",
    // and "ItemKey" is not read at all.
    VideoRewardItem v(object(R"({"Lv": 2, "ItemID": 7, "ItemName": "Sugar", "MinCount": 2, "AddCount": 3,
        "ItemKey": "ignored"})"));
    EXPECT_EQ(v.getLv(), 2);
    EXPECT_EQ(v.getItemID(), 7);
    EXPECT_EQ(v.getItemName(), "Sugar");
    EXPECT_EQ(v.getMinCount(), 2);
    EXPECT_EQ(v.getAddCount(), 3);
    EXPECT_EQ(v.getItemKey(), "");
}

TEST_F(RecordTest, CareToolRecord) {
    Item i(object(R"({"ID": 6, "Scene": 5, "Name": "null", "IsUnlock": 5, "ItemKey": "Tool_6", "Image": "null",
        "BlockName": "Panel_Block", "AniType": 1, "CollisionType": 1, "TriggerAnimation": 3,
        "StandScale": 100, "TouchScale": 120, "TriggerType": 2, "ArmatureID": 12, "GestureID": 1,
        "TipsArmatureID": 4, "SoundID": "{10,11,0,12}", "SoundTriggerType": 1})"));
    EXPECT_EQ(i.ID, 6);
    EXPECT_EQ(i.Scene, 5);
    EXPECT_EQ(i.Name, "null");
    // Any positive number unlocks: 5 counts as true here, while 0 and -1 are checked below and
    // give false.
    EXPECT_TRUE(i.IsUnlock);
    EXPECT_EQ(i.ItemKey, "Tool_6");
    // "null" empties the image but stays as text in the name above.
    EXPECT_EQ(i.Image, "");
    EXPECT_EQ(i.BlockName, "Panel_Block");
    EXPECT_EQ(i.AniType, 1);
    EXPECT_EQ(i.CollisionType, 1);
    EXPECT_EQ(i.TriggerAnimation, 3);
    // Scales are written in percent and divided by 100, so 100 becomes 1.0 and 120 becomes 1.2.
    // The comparison allows for rounding, since 1.2 has no exact float value.
    EXPECT_FLOAT_EQ(i.StandScale, 1.0f);
    EXPECT_FLOAT_EQ(i.TouchScale, 1.2f);
    EXPECT_EQ(i.TriggerType, 2);
    EXPECT_EQ(i.ArmatureID, 12);
    EXPECT_EQ(i.GestureID, 1);
    EXPECT_EQ(i.TipsArmatureID, 4);
    // A 0 inside the list is an ordinary entry; it neither ends the list nor is dropped.
    EXPECT_EQ(i.SoundID, (std::vector<int>{10, 11, 0, 12}));
    EXPECT_EQ(i.SoundTriggerType, 1);

    for (int v : {0, -1}) {
        Item off(object("{\"IsUnlock\": " + std::to_string(v) +
                        R"(, "Name": "n", "ItemKey": "k", "Image": "i", "BlockName": "b", "SoundID": "{}"})"));
        EXPECT_FALSE(off.IsUnlock) << v;
        // An absent scale becomes 0, not 1, so a tool without this key would have no size.
        EXPECT_FLOAT_EQ(off.StandScale, 0.f);
        EXPECT_TRUE(off.SoundID.empty());
    }
}

TEST_F(RecordTest, RecordsNothingBuildsStillReadTheirKeys) {
    // The key is spelled "MoudleName" in the data, so a corrected spelling in the code would no
    // longer find it. "Sound1" holds a list in braces while "Sound2" is a plain number.
    Module m(object(R"({"ID": 1, "Name": "n", "MoudleName": "m", "Key": "k", "UnlockKey": "u", "IsUnlock": 1,
        "Price": 3, "WindowID": 4, "SubWindowID": "{5,6}", "EnterRoomSoundID": "{}", "FinishJobSoundID": "{7}",
        "Icon": "i", "BonusMin": 1, "BonusMax": 2, "GirlAction": "{a,b}", "Sound1": "{8}", "Sound2": 9})"));
    EXPECT_EQ(m.SubWindowID, (std::vector<int>{5, 6}));
    // Brace lists can also hold words, which are split at the commas.
    EXPECT_EQ(m.GirlAction, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m.Sound2, 9);
    Window w(object(R"({"WindowID": 2, "Name": "n", "Key": "k", "Json": "j", "Atlas": "a",
        "BadStatusAnimation": "b", "FixedStatusAnimation": "f", "ClickAnimation": "null"})"));
    // The click animation follows the rule that turns "null" into an empty string.
    EXPECT_EQ(w.ClickAnimation, "");
    ScneeDialog s(object(R"({"ID": 1, "Index": 2, "Actor": 3, "Message": "hi"})"));
    EXPECT_EQ(s.Message, "hi");
}

TEST_F(RecordTest, AMissingOrWrongTextKeyIsReportedAndTheRecordStillBuilt) {
    eng::ScopedLogCapture log;
    // The table name and the record's position travel with the JSON value, so that a message can
    // say exactly where a bad key stands.
    ConfigRecord where(object(R"({"EquipID": 9, "ClassID": "2", "ItemKey": 5})"), "config/Equip.json", 3);
    EquipItem e(where);
    EXPECT_EQ(e.getItemID(), 9);
    // The text "2" is not converted to a number; the wrong type gives 0 and a log line. In the
    // same way the number 5 does not become the text "5" for the item key.
    EXPECT_EQ(e.getItemClass(), 0);
    EXPECT_EQ(e.getItemKey(), "");
    EXPECT_TRUE(log.contains("config/Equip.json record 3 key \"ClassID\""));
    EXPECT_TRUE(log.contains("config/Equip.json record 3 key \"ItemKey\""));
    // An absent text key is reported, unlike an absent number such as the horse's "Speed".
    EXPECT_TRUE(log.contains("config/Equip.json record 3 key \"UIIcon\": missing"));
}

TEST(SortByLevelTest, StrictWeakOrderOnUnlockLevel) {
    BaseItem a, b;
    a.setUnlockLevel(3);
    b.setUnlockLevel(3);
    // Equal levels must give false both ways round. Standard sorting requires this, and a
    // comparison using "less or equal" would make its behaviour undefined.
    EXPECT_FALSE(mySortByLeve(&a, &b));
    EXPECT_FALSE(mySortByLeve(&b, &a));
    a.setUnlockLevel(1);
    // With different levels exactly one direction is true, and the lower level comes first: 1
    // before 3.
    EXPECT_TRUE(mySortByLeve(&a, &b));
    EXPECT_FALSE(mySortByLeve(&b, &a));
}

}  // namespace
