/*
 * Fills the two kinds of tutorial record from their table rows, each constructor copying keyed
 * values through the ConfigRecord getters into inherited and own properties.
 */
#include "Entity/GuideItem.h"

GuideStep::GuideStep(const ConfigRecord& r) {
    setItemID(r.getInt("GuideStepID"));
    setItemKey(r.getText("GuideStepKey"));
    setItemName(r.getText("GuideStepName"));
    setModuleID(r.getInt("ModuleID"));
    setNextStep(r.getInt("NextStep"));
    setContinueShowStep(r.getInt("ContinueShowStep"));
    setIsAutoFinishStep(r.getFlag("IsAutoFinishStep"));
}

GuideItem::GuideItem(const ConfigRecord& r) {
    setItemID(r.getInt("GuideID"));
    setItemKey(r.getText("GuideKey"));
    // Holds the owning step's id, which ItemList::getGuideListByClass matches to collect that
    // step's prompts.
    setItemClass(r.getInt("ClassID"));
    setItemIndex(r.getInt("Index"));
    setClassName(r.getText("ClassName"));
    setDelayNextTime(r.getHundredths("DelayTime"));
    setGuideType(r.getInt("GuideType"));
    setEventID(r.getInt("EventID"));
    setGuideText(r.getNullableText("GuideText"));
    setSoundID(r.getInt("SoundID"));
}
