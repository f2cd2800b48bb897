// A configuration table: the reader's parse and every record class built from every record.

#include <sys/stat.h>

#include "Core/ConfigRecord.h"
#include "Core/JsonReader.h"
#include "Entity/AniList.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/GuideItem.h"
#include "Entity/HorseItem.h"
#include "Entity/Item.h"
#include "Entity/LoginRewardItem.h"
#include "Entity/MapItem.h"
#include "Entity/MapObjectItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "Entity/RoleLvItem.h"
#include "Entity/VideoRewardItem.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::useScratchRoot();
    // The output stream in writeInput does not create directories, so config/ has to exist before
    // the first write. The static initialiser makes it once per process; its result is ignored, so
    // a directory left from before does no harm.
    static bool made = [] { return ::mkdir((fuzz::scratchRoot() + "/config").c_str(), 0700) == 0; }();
    (void)made;
    fuzz::writeInput("config/Fuzz.json", data, size);
    JsonReader* reader = JsonReader::getInstance();
    // Each record goes through every class, whichever kind of table it resembles, so the
    // constructors also meet records lacking their fields. The objects are locals and are gone
    // before the next record.
    forEachConfigRecord(reader->open("config/Fuzz.json"), "config/Fuzz.json", [](const ConfigRecord& r) {
        HorseItem horse(r);
        EquipItem equip(r);
        FoodItem food(r);
        MapItem map(r);
        MapTrack track(r);
        ObstacleItem obstacle(r);
        MapObjectItem object(r);
        RoleLvItem level(r);
        DirtyConfigItem dirt(r);
        LoginRewardItem login(r);
        VideoRewardItem video(r);
        GuideItem guide(r);
        GuideStep step(r);
        Item item(r);
        Ani ani(r);
        r.getIntList("List");
        r.getTextList("List");
        r.getHundredths("Scale");
    });
    // The reader is shared between runs and the file name stays the same, so nothing read for this
    // input may remain for the next.
    reader->purgeAll();
    return 0;
}
