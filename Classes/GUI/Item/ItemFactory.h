#pragma once
// Builds care tools over placeholder images. Holds no state; the one instance is created on
// first use and never destroyed. Game thread only.

#include <string>

#include "Core/Singleton.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/2d/Node.h"

namespace eng::ui {
class ImageView;
}  // namespace eng::ui

class ItemFactory : public jor::Singleton<ItemFactory, eng::Node> {
public:
    // A new (autoreleased) tool of `type` over `placeholder`, configured by the Item record
    // `itemID`, already added to the placeholder (which must stay in the screen's tree: the
    // tool dies with it). normalImage: the tool's picture when the record names none (empty:
    // a copy of the placeholder); touchImage: shown while held (empty: none).
    // Null, logged, for a type other than 0 or an id without a record (the placeholder is
    // then left alone). A null placeholder gives a tool that has read its record only.
    ItemWidget* create(eng::ui::ImageView* placeholder, EGameItemType type, int itemID, const std::string& normalImage,
                       const std::string& touchImage);

private:
    friend class jor::Singleton<ItemFactory, eng::Node>;
    ItemFactory() = default;
};
