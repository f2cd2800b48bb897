/*
 * Starts a horse at full power and full care, and adds up the care parts on demand, so no stored
 * total can drift from them.
 */
#include "Entity/HorseData.h"

#include <new>

namespace {
constexpr int kFullPower = 100;
constexpr int kFullPart = 25;
}  // namespace

HorseData::HorseData() {
    _PowerValue = kFullPower;
    _CleaningValue1 = _CleaningValue2 = _CleaningValue3 = _CleaningValue4 = kFullPart;
    _HealthValue1 = _HealthValue2 = _HealthValue3 = _HealthValue4 = kFullPart;
    _HorseItem = nullptr;
}

HorseData* HorseData::create() {
    HorseData* data = new (std::nothrow) HorseData();
    if (!data) return nullptr;
    if (!data->init()) {
        // Not yet autoreleased at this point, so a failed init has to be cleaned up by a direct
        // delete.
        delete data;
        return nullptr;
    }
    data->autorelease();
    return data;
}

int HorseData::getCleaningValue() const {
    // With the defaults this is 4 * 25 = 100.
    return _CleaningValue1 + _CleaningValue2 + _CleaningValue3 + _CleaningValue4;
}

int HorseData::getHealthValue() const { return _HealthValue1 + _HealthValue2 + _HealthValue3 + _HealthValue4; }
