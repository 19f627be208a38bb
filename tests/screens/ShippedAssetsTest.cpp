// The asset folder the build generates holds every picture, sheet frame,
// sound, skeleton and tile map the code can load: each path the sources
// spell out, the names the screens make from formats, and what the level
// files name (music, land rows, characters). A name the folder lacks would
// silently take a node, and the touches it carries, off a screen.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "characters/SkeletonCharacter.h"
#include "engine/FileAccess.h"
#include "engine/SkeletonAnimator.h"
#include "engine/SpriteFrameCache.h"
#include "json/Json.h"
#include "levels/TessavonFactory.h"

namespace fs = std::filesystem;

namespace {

// Gathers asset names from three places and looks each one up in the generated folder: string
// literals scanned out of the C++ sources, lists kept by hand for names the code composes, and
// values read from the level files. The set-up narrows the engine's file lookup to that folder, so
// files are found by the same route the game uses. Pictures inside a sheet are checked by loading
// the sheet and asking the frame cache. Most checks are EXPECTs, so that one run reports many
// missing names together.
const char* const kControlButtons = "Assets/image/tessavon/controlbuttons/control-buttons.plist";
const char* const kButtons = "Assets/image/tessavon/buttons/buttons.plist";
const char* const kPixelButtons = "Assets/image/tessavon/buttons/pixelbuttons.plist";

// The string literals of a C++ source, comments left out.
std::vector<std::string> literalsOf(const std::string& source) {
    std::vector<std::string> literals;
    // One pass in which the character at i decides how far to jump. Each branch leaves i on the
    // last character it used, and the loop's own step moves past it.
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Comments are recognised before quotes, so an apostrophe or quote inside one opens
        // nothing. The "//" of an address within a literal never gets here, because the string
        // branch has already consumed it.
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (source[i] == '\'') {
            // Moves to the closing quote: two steps for 'a', three for '\n'. Without this branch
            // the character '"' would open a string.
            i += source[i + 1] == '\\' ? 3 : 2;  // a character literal
        } else if (source[i] == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                // Drops the backslash and keeps what follows, so an escaped quote does not end the
                // literal. Escapes are not translated: \n yields the letter n.
                if (source[i] == '\\' && i + 1 < source.size()) ++i;
                text += source[i];
            }
            // Adjacent literals stay separate entries, so a path split over two of them is not
            // joined.
            literals.push_back(text);
        }
    }
    return literals;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size is compared first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A whole asset path: folders, a file of a kind the code loads, no format.
// The tips' spoken lines ("instructions/...") go to the encouragement
// player, which plays nothing on this platform.
bool isAssetPath(const std::string& text) {
    // The search for a slash also rules out the empty text, on which front() must not be called.
    if (text.find('/') == std::string::npos || text.front() == '/' || text.find("://") != std::string::npos) return false;
    if (text.rfind("instructions/", 0) == 0) return false;
    // A name with a format such as "%s-planet.png" is no finished path; names of that sort are
    // listed by hand in TheNamesMadeFromFormatsAreShipped.
    if (text.find_first_of("%<> ") != std::string::npos) return false;
    for (const char* kind : {".png", ".plist", ".aac", ".mp3", ".atlas", ".tmx", ".mp4", ".fsh", ".frag"}) {
        if (endsWith(text, kind)) return true;
    }
    return false;
}

// The sound player plays the ".mp3" beside an ".aac" the code names.
std::string played(std::string path) {
    // Both endings are four characters long: "eat/a.aac" becomes "eat/a.mp3". Paths of other kinds
    // pass through unchanged.
    if (endsWith(path, ".aac")) path.replace(path.size() - 4, 4, ".mp3");
    return path;
}

class ShippedAssets : public ScreensFixture {
protected:
    // The base must run first: setSearchPaths then replaces the whole list, so a file found only
    // through an earlier search path cannot satisfy a check.
    void SetUp() override {
        ScreensFixture::SetUp();
        // Only the generated folder, looked up as on a wide phone.
        FileAccess::getInstance()->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
        FileAccess::getInstance()->setSearchResolutionsOrder({"iphone5hd", "iphonehd", "iphone", "hd"});
    }

    static bool shipped(const std::string& path) { return FileAccess::getInstance()->isFileExist(path); }

    static bool hasFrame(const std::string& sheet, const std::string& frame) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // The sheet is loaded before the cache is asked, and a sheet that fails to load gives
        // false without a lookup.
        return cache->addSpriteFramesWithFile(sheet) && cache->getSpriteFrameByName(frame) != nullptr;
    }

    static std::string textOf(const fs::path& file) {
        // A file that cannot be opened gives an empty text, not an error.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<fs::path> filesUnder(const fs::path& folder, const std::set<std::string>& kinds) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // The kinds are written with their dot, as extension() returns them, and case counts.
            // The iterator promises no order, so callers must not rely on one.
            if (entry.is_regular_file() && kinds.count(entry.path().extension().string()) != 0) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    // Every level and layer file of the story.
    static std::vector<json::value> levelFiles() {
        std::vector<json::value> files;
        for (const fs::path& file : filesUnder(fs::path(Q2_ASSETS_DIR) / "flat-levels", {".json"})) {
            files.push_back(json::parse(textOf(file)));
        }
        return files;
    }
};

TEST_F(ShippedAssets, EveryPathTheSourcesNameIsShipped) {
    int checked = 0;
    for (const fs::path& file : filesUnder(fs::path(Q2_SOURCE_DIR) / "src", {".cpp", ".h"})) {
        if (file.string().find("/src/engine/") != std::string::npos) continue;  // the engine names no game asset
        for (const std::string& literal : literalsOf(textOf(file))) {
            if (!isAssetPath(literal)) continue;
            ++checked;
            // The converted name is the one checked and printed, so a literal ending in ".aac" is
            // reported as the ".mp3" that is missing.
            EXPECT_TRUE(shipped(played(literal))) << played(literal) << " named in " << file.string();
        }
    }
    // Guards against a scan that finds nothing, which would otherwise pass. A path named in
    // several places counts each time.
    EXPECT_GT(checked, 60);
}

// Pictures and sounds whose names the code puts together.
TEST_F(ShippedAssets, TheNamesMadeFromFormatsAreShipped) {
    // The source scan sees only whole literals, so a newly composed name has to be added here by
    // hand to be checked.
    std::vector<std::string> files;
    for (const char* name : {"yellow_round_off", "yellow_round_on", "green_round_off", "green_round_on", "edit",
                             "progress", "setting", "play"}) {
        files.push_back(std::string("Assets/image/tessavon/new_design/") + name + ".png");  // the home
    }
    // Each world adds four files: for "fire" the planet picture, the map and the two land row
    // sheets.
    for (const char* world : {"monster", "magic", "fire", "light"}) {
        files.push_back(std::string("Assets/image/activities/math/pindromenu/planets/") + world + "-planet.png");
        files.push_back(std::string("Assets/image/tessavon/") + world + "/map/map.tmx");
        files.push_back(std::string("Assets/image/tessavon/") + world + "/land/Rows.plist");
        files.push_back(std::string("Assets/image/tessavon/") + world + "/land/Rows_n.plist");
    }
    for (int i = 1; i <= 4; ++i) files.push_back("Assets/image/tessavon/video-thumbnails/thumbnail-" + std::to_string(i) + ".png");
    // These keys are file names, not a range: the list has neither 0 nor 10.
    for (const char* key : {"background", "blank", "X", "1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"}) {
        files.push_back(std::string("Assets/image/tessavon/parental_gate/numbers/") + key + ".png");
    }
    for (const char* colour : {"button1", "button3", "button4", "button6"}) {
        // Checked both by bare name, which must be found through the search paths, and by full
        // path.
        files.push_back(std::string(colour) + ".png");  // a learner's button, by name
        files.push_back(std::string("Assets/image/tessavon/buttons/") + colour + ".png");
    }
    for (const char* star : {"center", "left", "right", "center-blank", "left-blank", "right-blank"}) {
        files.push_back(std::string("Assets/image/tessavon/stars/") + star + ".png");
    }
    files.push_back("Assets/image/tessavon/report/tab-selected.png");  // the parents' chosen tab
    for (const char* mode : {"multiplayer_vs_computer", "split_screen"}) {
        files.push_back(std::string("Assets/image/tessavon/login/controls/") + mode + ".png");  // the multiplayer home
    }
    // Covers eat0 to eat9. The names are already written as ".mp3", so they do not go through
    // played().
    for (int i = 0; i < 10; ++i) files.push_back("Assets/audio/sounds/eat/eat" + std::to_string(i) + ".mp3");
    // Attacks name their sounds in the sounds folder.
    for (const char* sound : {"evil_laugh", "explosion", "fart", "fire_storm_short", "fireball", "laser", "suction",
                              "thud", "whip", "zap"}) {
        files.push_back(std::string("Assets/audio/sounds/") + sound + ".mp3");
    }
    for (const std::string& file : files) EXPECT_TRUE(shipped(file)) << file;
}

// Frames the code names from the sheets it loads (the launch preloads the buttons' sheets).
TEST_F(ShippedAssets, EveryFrameTheScreensNameIsInItsSheet) {
    struct Frames {
        const char* sheet;
        std::vector<std::string> frames;
    };
    // Frame names are keys inside a sheet, extension included; the ".webp" and ".gif" entries are
    // looked up in the cache, not as files.
    const std::vector<Frames> sheets = {
        {kControlButtons,
         {"back.png", "pause.png", "settings.png", "rewind.png", "play.png", "restart.png", "exit.png", "music.png",
          "music off.png", "sound.png", "sound off.png"}},
        {kButtons, {"button8.png", "button4.png", "turquoise_blue.webp", "switch_user.png", "reports.png"}},
        {kPixelButtons,
         {"counter-candy.png", "counter-candy-glow.png", "counter-candy-shoot.png", "counter-candy-blue.png",
          "counter-candy-yellow.png"}},
        {"Assets/image/tessavon/result/result.plist", {"blue_bx_2.png", "candy.png", "star.png", "star-blank.png"}},
        {"Assets/image/tessavon/flags/flags.plist", {"en-US.png", "en.png"}},
        {"Assets/image/tessavon/allWorlds/life/life.plist",
         {"bar_bg.png", "bar_small_bg.png", "bar_enemy_fg.png", "bar_enemy_small_fg.png"}},
        {"Assets/image/tessavon/loading/waitspinner.plist",
         {"waitspinner_1.gif", "waitspinner_2.gif", "waitspinner_3.gif", "waitspinner_4.gif", "waitspinner_5.gif",
          "waitspinner_6.gif", "waitspinner_7.gif", "waitspinner_8.gif", "waitspinner_9.gif", "waitspinner_10.gif",
          "waitspinner_11.gif", "waitspinner_12.gif"}},
    };
    for (const Frames& sheet : sheets) {
        for (const std::string& frame : sheet.frames) EXPECT_TRUE(hasFrame(sheet.sheet, frame)) << sheet.sheet << ": " << frame;
    }
}

TEST_F(ShippedAssets, WhatTheLevelFilesNameIsShipped) {
    // Sets, so that a name shared by many levels is checked once.
    std::set<std::string> music, characters;
    // The world is part of the key because each world has its own sheet, and the same picture name
    // may appear in several.
    std::set<std::pair<std::string, std::string>> rows;  // world, row picture
    for (const json::value& file : levelFiles()) {
        // A file whose top level is not an object has no named fields to read, so it is skipped.
        // The fields looked up below are optional too: find gives null for a missing one.
        if (!file.is_object()) continue;
        const json::object& level = file.as_object();
        if (const json::value* track = level.find("music")) music.insert(track->as_string());
        if (const json::value* hero = level.find("hero")) characters.insert(hero->as_string());
        const json::value* world = level.find("world");
        if (const json::value* lands = level.find("lands")) {
            for (const json::value& land : lands->as_array()) {
                if (const json::value* picture = land.as_object().find("file")) {
                    rows.insert({world ? world->as_string() : "", picture->as_string()});
                }
            }
        }
        if (const json::value* cast = level.find("characters")) {
            for (const json::value& character : cast->as_array()) {
                if (const json::value* type = character.as_object().find("type")) characters.insert(type->as_string());
            }
        }
    }
    // With an empty set its loop below would check nothing and still pass, for instance after a
    // field was renamed in the level files.
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(characters.empty());
    for (const std::string& track : music) EXPECT_TRUE(shipped(played(track))) << track;
    for (const auto& row : rows) {
        const std::string sheet = "Assets/image/tessavon/" + row.first + "/land/Rows.plist";
        // The frame's name carries the world as a prefix: world "fire" with picture "a.png" is
        // looked up as "fire-a.png" in the fire sheet.
        EXPECT_TRUE(hasFrame(sheet, row.first + "-" + row.second)) << sheet << ": " << row.second;
    }
    for (const std::string& type : characters) {
        SkeletonCharacter* character = TessavonFactory::createCharacterInstance(type);
        // The character is used right after this, so an unknown type ends the whole test here and
        // later types are not tried.
        ASSERT_NE(character, nullptr) << type;
        // Holds the character through the checks; it is let go at the end of each pass, after
        // onReleaseReferences has been called.
        RefPtr<SkeletonCharacter> keep(character);
        character->initCharacter();
        EXPECT_NE(character->getCharacterNode(), nullptr) << type << " has no skeleton";
        character->onReleaseReferences();
    }
}

// The pixel figures of the world map: the hero runs between levels.
TEST_F(ShippedAssets, TheWorldMapsHeroesCanRun) {
    for (const char* hero : {"Doze", "Zavo"}) {
        // The name serves as both folder and file: "Doze" gives "pixel/Doze/Doze.json" and
        // "pixel/Doze/Doze.atlas".
        const std::string name(hero);
        RefPtr<SkeletonAnimator> skeleton(
            SkeletonAnimator::create("pixel/" + name + "/" + name + ".json", "pixel/" + name + "/" + name + ".atlas"));
        // A skeleton that cannot be made stops the test, since the next line calls into it.
        ASSERT_NE(skeleton.get(), nullptr) << hero;
        EXPECT_TRUE(skeleton->hasAnimation("run")) << hero;
    }
}

}  // namespace
