#pragma once
// The level fixture with the build's shipped assets in front of the test
// fixtures, and the names of the story's designed levels in story order as
// the shipped database lists them.
#include <string>
#include <vector>

#include "LevelFixture.h"

class ShippedLevelFixture : public LevelFixture {
protected:
    void SetUp() override;
    std::vector<std::string> levelScenes() const;
};
