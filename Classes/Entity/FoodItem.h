#pragma once
// A food: one object of config/Food.json. ItemName stays empty.
//
// The player's stock of the food is a saved integer under "<ItemKey>_Number" (absent: 0),
// distinct from Number, the size of one bought pack. The count operations write and flush the
// store at once. Game thread only.

#include "Entity/BaseItem.h"

class FoodItem : public BaseItem {
public:
    explicit FoodItem(const ConfigRecord& object);

    JOR_PROPERTY(int, Exps)    // experience for eating it
    JOR_PROPERTY(int, Power)   // power it gives the horse
    JOR_PROPERTY(int, Number)  // pack size
    JOR_PROPERTY(std::string, UIIcon)
    JOR_PROPERTY(std::string, AniIcon)
    JOR_PROPERTY(std::string, NickyName)

public:
    // The saved key of the stock: the item key followed by "_Number".
    std::string getFoodCountKey() const;
    int getFoodItemCount() const;
    // Adds n to the stock, a negative saved stock taken as 0 (no upper limit); stores and flushes.
    void addFoodNumber(int n);
    // Takes n from the stock, never below 0; stores and flushes.
    void subFoodNumber(int n);
};
