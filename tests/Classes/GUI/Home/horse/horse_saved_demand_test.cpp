// A saved demand whose food id is no int (from a damaged or edited save) is a demand without
// a food: the hungry horse asks for a food chosen again, never for the cast of a huge number.

#include <cstdlib>
#include <string>

#include "horse_fixture.h"

namespace {

using horsetest::HorseTest;

TEST_F(HorseTest, ASavedFoodIdThatIsNoIntIsChosenAgain) {
    const std::string key = "Enum_SaveID_Horse1_Demand";
    for (const char* text : {"{1,1e30}", "{1,-1e30}", "{1,nan}", "{1,inf}", "{1,3e9}"}) {
        SCOPED_TRACE(text);
        std::srand(7);
        horse()->setPowerValue(20);  // hungry
        eng::UserDefault::getInstance()->setStringForKey(key, text);
        RoleArmature* body = addBody();
        body->setHorseData(horse());
        body->enabledShowDemandDialg(true);
        body->showDialog();
        const eng::Vec2 demand = body->getDemandData();
        EXPECT_EQ(demand.x, 1);
        EXPECT_GE(demand.y, 1);
        EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey(key),
                  "{1," + std::to_string(static_cast<int>(demand.y)) + "}");
        body->removeFromParent();
    }
}

}  // namespace
