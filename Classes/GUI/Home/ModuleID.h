#pragma once
// The care hub's module numbers. The tutorial steps ("ModuleID" of config/GuideStep.json), the
// horse's demands (a demand's type is the module that serves it) and the navigation bar's tabs
// use the same numbers.

#include "GUI/WindowID.h"

enum ModuleID : int {
    MODULE_ID_NONE = -1,     // no module shown yet / no particular module asked for
    MODULE_ID_HORSE = 0,     // choosing and buying horses
    MODULE_ID_FOODS = 1,     // feeding
    MODULE_ID_EQUIP = 2,     // equipment
    MODULE_ID_RACE = 3,      // the race page
    MODULE_ID_CLEANING = 4,  // cleaning
    MODULE_ID_HEALTH = 5,    // health care
    MODULE_ID_COUNT = 6,
};

inline bool isValidModuleID(int id) { return id >= MODULE_ID_HORSE && id < MODULE_ID_COUNT; }

// The window id of a module's form; WINDOW_ID_NONE for an id outside 0..5.
inline WINDOW_ID moduleWindowID(int id) {
    switch (id) {
        case MODULE_ID_HORSE: return WINDOW_ID_MODULE_HORSE_FORM;
        case MODULE_ID_FOODS: return WINDOW_ID_MODULE_FOODS_FORM;
        case MODULE_ID_EQUIP: return WINDOW_ID_MODULE_EQUIP_FORM;
        case MODULE_ID_RACE: return WINDOW_ID_MODULE_RACE_FORM;
        case MODULE_ID_CLEANING: return WINDOW_ID_MODULE_CLEANING_FORM;
        case MODULE_ID_HEALTH: return WINDOW_ID_MODULE_HEALTH_FORM;
        default: return WINDOW_ID_NONE;
    }
}
