#include "GUI/Item/ItemFactory.h"

#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

namespace {
const char* const kLogTag = "ItemFactory";
// The refusal lines name this fixed place rather than the compiler's file and line.
const char* const kSource = "Classes/GUI/Item/ItemFactory";
}  // namespace

ItemWidget* ItemFactory::create(eng::ui::ImageView* placeholder, EGameItemType type, int itemID,
                                const std::string& normalImage, const std::string& touchImage) {
    if (type != E_GAME_ITEM_TYPE_NORMAL) {
        ENG_LOGE(kLogTag, "%s function:%s line:%d", kSource, "create", 43);
        return nullptr;
    }
    // Without its record a tool has no scales, trigger or sounds: leave the placeholder as the
    // layout made it rather than turn it into a tool that shrinks to nothing.
    if (!ItemList::getInstance()->getItemByID(itemID)) {
        ENG_LOGE(kLogTag, "%s function:%s line:%d no Item record %d in config/Item.json", kSource, "create", 43,
                 itemID);
        return nullptr;
    }
    auto* tool = new ItemWidget(type);
    if (!tool->init()) {
        delete tool;
        return nullptr;
    }
    tool->autorelease();
    tool->setUp(itemID, placeholder, normalImage, touchImage);
    tool->doWidget();
    return tool;
}
