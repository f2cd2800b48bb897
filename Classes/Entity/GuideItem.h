#pragma once
// Tutorial records: a step of the tutorial (config/GuideStep.json) and one prompt of a step
// (config/Guide.json). Built once from one object of their table (Core/ConfigRecord.h gives
// the reading conventions) and never changed afterwards; they belong to the list that built them.

#include <string>

#include "Core/ConfigRecord.h"
#include "Core/Property.h"
#include "Entity/BaseItem.h"

// One tutorial step: teaches one thing in one module of the care hub.
//   "GuideStepID" -> ItemID (the step number), "GuideStepKey" -> ItemKey (also the saved key of
//   the step's finished flag), "GuideStepName" -> ItemName, "ModuleID", "NextStep",
//   "ContinueShowStep" (above 0: NextStep runs at once when this step's items are done),
//   "IsAutoFinishStep" (flag, above 0: the step is finished when its items are done).
class GuideStep : public BaseItem {
public:
    GuideStep() = default;
    explicit GuideStep(const ConfigRecord& record);

    JOR_PROPERTY(int, ModuleID)
    JOR_PROPERTY(int, NextStep)
    JOR_PROPERTY(int, ContinueShowStep)
    JOR_PROPERTY(bool, IsAutoFinishStep)
};

// GuideItem::GuideType values.
enum GuideTypeEnum {
    GUIDE_TYPE_PAUSE = 0,  // a pause
    GUIDE_TYPE_TEXT = 1,   // a text board (with GuideText and SoundID)
    GUIDE_TYPE_HAND = 2,   // a pointing hand on a registered target
    GUIDE_TYPE_EVENT = 3,  // "ENotify_Guide_Event" with EventID to a screen
};

// One prompt of a step.
//   "GuideID" -> ItemID (screens register targets under it), "GuideKey" -> ItemKey,
//   "ClassID" -> ItemClass (the GuideStep id it belongs to), "Index" -> ItemIndex, "ClassName",
//   "DelayTime" -> DelayNextTime (hundredths of a second: 150 waits 1.5 s), "GuideType",
//   "EventID" (type 3; 0 or less sends nothing), "GuideText" ("null" leaves it empty),
//   "SoundID" (played with a type-1 board; 0 or less plays nothing).
class GuideItem : public BaseItem {
public:
    GuideItem() = default;
    explicit GuideItem(const ConfigRecord& record);

    JOR_PROPERTY(std::string, ClassName)
    JOR_PROPERTY(int, GuideType)
    JOR_PROPERTY(int, EventID)
    JOR_PROPERTY(float, DelayNextTime)  // seconds
    JOR_PROPERTY(std::string, GuideText)
    JOR_PROPERTY(int, SoundID)
};
