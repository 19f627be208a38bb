// The character table of TessavonFactory: every character class of the
// table by its name, and nothing (one log line) for any other name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "levels/TessavonFactory.h"

namespace {

// Asks the factory for characters by name, first with the names in its table and then with near
// misses, and checks what comes back: an object not yet initialised, or null with a single log
// line.
class CharacterTable : public AppFixture {};

TEST_F(CharacterTable, MakesEachCharacterByItsClassNameBeforeItsInitialiser) {
    for (const char* name : {"Doze", "Zodoz", "Zavo"}) {
        RefPtr<SkeletonCharacter> made(TessavonFactory::createCharacterInstance(name));
        ASSERT_NE(made.get(), nullptr) << name;
        EXPECT_EQ(made->className()->text(), name);
        EXPECT_EQ(made->getCharacterNode(), nullptr) << name << ": the caller runs initCharacter";
        EXPECT_NE(made->getRootNode(), nullptr) << name;
    }
}

TEST_F(CharacterTable, AnyOtherNameGivesNullAndOneLogLine) {
    // Names have to match exactly: other letter case, a trailing space, a missing letter and an
    // extra one all miss, as does the base class's own name.
    for (const char* name : {"doze", "Doze ", "Doz", "DozeZ", "", "Portal", "SkeletonCharacter"}) {
        // Emptied for each name, so the count of 1 below is this name's line alone.
        logLines_.clear();
        EXPECT_EQ(TessavonFactory::createCharacterInstance(name), nullptr) << "\"" << name << "\"";
        ASSERT_EQ(logLines_.size(), 1u) << "\"" << name << "\"";
        EXPECT_NE(logLines_[0].find("no character named \"" + std::string(name) + "\""), std::string::npos)
            << logLines_[0];
    }
}

}  // namespace
