// The light-source table of the factory: a layer file's light type names the
// sun preset to make.
#include <gtest/gtest.h>

#include <typeinfo>

#include "board/records/LightSourceDetail.h"
#include "characters/EffectsFixture.h"
#include "characters/lights/Sun.h"
#include "characters/lights/Sun2.h"
#include "characters/lights/Sun3.h"
#include "characters/lights/Sun4.h"
#include "characters/lights/SunBlack.h"
#include "characters/lights/SunOrange.h"
#include "json/Json.h"
#include "levels/TessavonFactory.h"

namespace {

using LightSourceTable = EffectsFixture;

// Each row runs the same steps on a new light, so a failure is traced to its type name by
// SCOPED_TRACE.
TEST_F(LightSourceTable, EachLightTypeMakesItsOwnClass) {
    struct Case {
        const char* name;
        // A reference is enough here, since the objects typeid yields live until the program ends.
        const std::type_info& type;
        ColorRgb ambient;
    };
    const Case cases[] = {
        {"Sun", typeid(Sun), ColorRgb::WHITE},
        {"Sun2", typeid(Sun2), ColorRgb::WHITE},
        {"Sun3", typeid(Sun3), ColorRgb(0, 255, 194)},
        {"Sun4", typeid(Sun4), ColorRgb(156, 152, 101)},
        {"SunOrange", typeid(SunOrange), ColorRgb(243, 189, 0)},
        {"SunBlack", typeid(SunBlack), ColorRgb(165, 42, 42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseLightSource* light = TessavonFactory::createLightSourceInstance(BoxedString::create(c.name));
        ASSERT_NE(light, nullptr);
        // typeid of the dereferenced pointer compares the exact class; a cast would also accept a
        // subclass.
        EXPECT_EQ(typeid(*light), c.type);
        // What the walking layer and the board do with a light record of that type.
        LightSourceDetail* detail = makeAutoreleased<LightSourceDetail>();
        detail->initWithStringError(json::parse(std::string(R"({"type": ")") + c.name +
                                                R"(", "position": [1, 2], "groups": ["g1"], "zIndex": 300})"));
        ASSERT_TRUE(light->initWithLightSourceDetail(detail));
        EXPECT_EQ(light->getGroups(), detail->getGroups());
        EXPECT_EQ(light->getAmbientColor(), c.ambient);
        // The record's zIndex is 300, yet the depth is 1000 for each type, so the depth must not
        // follow the record.
        EXPECT_EQ(light->getDepth(), 1000.0f);
    }
    // The log is not cleared between rows, so this covers all six lights.
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(LightSourceTable, OnlyAnExactNameMakesALight) {
    // Wrong case, stray spaces, cut-off names, a longer name, an unknown one and the empty one:
    // each must give null.
    for (const char* name : {"sun", "Sun ", " Sun", "Su", "SunB", "SunBlack2", "Moon", ""}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the count below is the one line of this lookup.
        logLines_.clear();
        EXPECT_EQ(TessavonFactory::createLightSourceInstance(BoxedString::create(name)), nullptr);
        EXPECT_EQ(logLines_.size(), 1u);
    }
    EXPECT_EQ(TessavonFactory::createLightSourceInstance(nullptr), nullptr);
    // A prefix of a longer name matches only itself.
    EXPECT_EQ(typeid(*TessavonFactory::createLightSourceInstance(BoxedString::create("Sun"))), typeid(Sun));
}

}  // namespace
