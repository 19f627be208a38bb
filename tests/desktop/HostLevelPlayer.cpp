#include "HostLevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <cstring>
#include <sstream>

#include "HostRun.h"
#include "SceneTree.h"
#include "engine/Geometry.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCorrectTag = -8888;
constexpr int kLayerTagBase = 20000;
constexpr int kFlashBoxTag = -123;
constexpr int kColumns = 6;
// Dumps after a touch: every 20 frames for 10 s.
constexpr long kDumpEvery = 20;
constexpr long kDumpsAfterTouch = 30;
// The view glides back from the board to the hero first.
constexpr long kFirstTouchFrom = 280;
constexpr int kRunLimit = 260;
constexpr const char* kHeroSkeleton = "doze/doze.json";
// A level in which the hero eats no correct candy for 100 s is given up.
constexpr long kHungerLimit = 6000;

struct Layer {
    int index = 0;
    bool board = false;
    PointF position;
    std::vector<float> rows;  // the land rows' points, top row first
};

struct Candy {
    PointF level;
    int tag = 0;
    bool shown = false;
};

struct Figure {
    std::string skeleton;
    PointF level;
    std::string tracks;
};

// The hero's animations while an attack or a wrong answer holds him: a
// touch then is lost, so the player waits for him to come back.
constexpr const char* kHurtAnimations[] = {"squashed", "damaged_eye_rolling", "burnt", "shock"};

// What the player sees of a level on one printed tree.
struct LevelScreen {
    bool found = false;
    SizeF window;
    PointF view;
    std::vector<Layer> layers;
    std::vector<Candy> candies;
    std::vector<Figure> figures;
    bool flash = false;

    const Figure* hero() const {
        for (const Figure& figure : figures) {
            if (figure.skeleton == kHeroSkeleton) return &figure;
        }
        return nullptr;
    }

    bool heroHurt() const {
        const Figure* figure = hero();
        if (figure == nullptr) return false;
        for (const char* animation : kHurtAnimations) {
            if (figure->tracks.find(std::string(":") + animation + "@") != std::string::npos) return true;
        }
        return false;
    }

    const Layer* layerOf(const PointF& level) const {
        const Layer* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Layer& layer : layers) {
            const float dx = level.x - layer.position.x;
            const float dy = level.y - layer.position.y;
            if (dx >= 0 && dx < window.width && dy >= -window.height / 12 && dy < window.height) return &layer;
            const float d = std::fabs(dx - window.width / 2) + std::fabs(dy - window.height / 2);
            if (d < best) {
                best = d;
                nearest = &layer;
            }
        }
        return nearest;
    }

    // (column, row) of a level point on its layer.
    std::pair<int, int> cellOf(const PointF& level) const {
        const Layer* layer = layerOf(level);
        if (layer == nullptr || layer->rows.empty()) return {-1, -1};
        const float x = level.x - layer->position.x;
        const float y = level.y - layer->position.y;
        const int column = std::clamp(static_cast<int>(std::floor(x / (window.width / kColumns))), 0, kColumns - 1);
        int row = static_cast<int>(layer->rows.size()) - 1;
        for (std::size_t r = 0; r < layer->rows.size(); ++r) {
            if (layer->rows[r] <= y + 0.5f) {
                row = static_cast<int>(r);
                break;
            }
        }
        return {column, row};
    }

    // The touch on the screen (design points from the top left) that lands on a level point.
    PointF touchFor(const PointF& level) const {
        return PointF(level.x + view.x, window.height - (level.y + view.y));
    }
};

// The first child (not deeper) of that kind, or null.
const SceneTreeNode* childOfKind(const SceneTreeNode& node, const std::string& kind) {
    for (const auto& child : node.children) {
        if (child->kind == kind) return child.get();
    }
    return nullptr;
}

// The animations a skeleton plays, as printed inside tracks=[...].
std::string tracksOf(const SceneTreeNode& skeleton) {
    const std::size_t at = skeleton.detail.find("tracks=[");
    if (at == std::string::npos) return "";
    const std::size_t from = at + 8;
    return skeleton.detail.substr(from, skeleton.detail.find(']', from) - from);
}

void readLayer(const SceneTreeNode& node, LevelScreen& screen) {
    Layer layer;
    layer.index = node.tag - kLayerTagBase;
    layer.board = node.kind == "PindroScene";
    layer.position = PointF(node.x, node.y);
    for (const auto& child : node.children) {
        const SceneTreeNode& c = *child;
        const std::string frame = c.attribute("frame");
        if (c.kind == "Sprite" && frame.find("-Row") != std::string::npos && frame.find("_n") == std::string::npos) {
            layer.rows.push_back(c.y);
        } else if (c.kind == "Candy") {
            const SceneTreeNode* icon = childOfKind(c, "Sprite");
            if (icon == nullptr) continue;
            screen.candies.push_back({layer.position + PointF(icon->x, icon->y), c.tag, c.visible && icon->visible});
        } else if (c.kind == "CharacterLayer" && c.visible) {
            const SceneTreeNode* skeleton = childOfKind(c, "SkeletonAnimator");
            if (skeleton != nullptr && skeleton->visible) {
                screen.figures.push_back(
                    {skeleton->attribute("skeleton"), layer.position + PointF(c.x, c.y), tracksOf(*skeleton)});
            }
        }
    }
    std::sort(layer.rows.begin(), layer.rows.end(), std::greater<float>());
    screen.layers.push_back(layer);
}

LevelScreen readScreen(const std::string& text) {
    LevelScreen screen;
    const SceneTree tree = SceneTree::parse(text);
    const SceneTreeNode* root = tree.root();
    if (root == nullptr) return screen;
    const SceneTreeNode* level = childOfKind(*root, "GameLevel");
    if (level == nullptr) return screen;
    screen.found = true;
    screen.window = SizeF(root->width, root->height);
    screen.view = PointF(level->x, level->y);
    for (const auto& child : level->children) {
        const SceneTreeNode& c = *child;
        if (c.tag >= kLayerTagBase && c.tag < kLayerTagBase + 100) {
            readLayer(c, screen);
        } else if (c.kind == "Candy") {
            // A candy the hero's last step lifted stands in the level itself.
            const SceneTreeNode* icon = childOfKind(c, "Sprite");
            if (icon != nullptr) screen.candies.push_back({PointF(c.x, c.y), c.tag, c.visible && icon->visible});
        } else if (c.kind == "CharacterLayer" && c.visible) {
            const SceneTreeNode* skeleton = childOfKind(c, "SkeletonAnimator");
            if (skeleton != nullptr && skeleton->visible) {
                screen.figures.push_back({skeleton->attribute("skeleton"), PointF(c.x, c.y), tracksOf(*skeleton)});
            }
        }
    }
    for (const auto& child : root->children) {
        if (child->tag == kFlashBoxTag && child->visible) screen.flash = true;
    }
    return screen;
}

// What the player does next on a screen.
struct Choice {
    bool touches = false;
    PointF touch;
    int candy = -1;  // the index of the candy it goes for in the screen's list, or -1
};

// Where the hero stands and where its layer's monsters stand (those of the
// next layer too, for the rows of a walk on).
struct Guards {
    const Figure* hero = nullptr;
    const Layer* layer = nullptr;
    std::pair<int, int> at;
    std::vector<int> rows;
    std::vector<std::pair<int, int>> cells;

    explicit Guards(const LevelScreen& screen) {
        hero = screen.hero();
        layer = hero != nullptr ? screen.layerOf(hero->level) : nullptr;
        if (layer == nullptr || layer->rows.empty()) {
            layer = nullptr;
            return;
        }
        at = screen.cellOf(hero->level);
        for (const Figure& figure : screen.figures) {
            if (&figure == hero || figure.skeleton.find("diamond_fire") != std::string::npos) continue;
            const Layer* on = screen.layerOf(figure.level);
            if (on == nullptr || (on->index != layer->index && on->index != layer->index + 1)) continue;
            const std::pair<int, int> cell = screen.cellOf(figure.level);
            rows.push_back(cell.second);
            if (on->index == layer->index) cells.push_back(cell);
        }
    }
    bool guarded(int row) const { return std::find(rows.begin(), rows.end(), row) != rows.end(); }
    bool onAMonster(const std::pair<int, int>& cell) const {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    }
    // 100 within two columns of a monster on its row (most strike along their
    // row), 20 right above or below one, else 0.
    int risk(const std::pair<int, int>& cell) const {
        int worst = 0;
        for (const std::pair<int, int>& monster : cells) {
            const int dc = std::abs(cell.first - monster.first);
            const int dr = std::abs(cell.second - monster.second);
            if (dr == 0 && dc <= 2) worst = std::max(worst, 100);
            if (dc == 0 && dr <= 1) worst = std::max(worst, 20);
        }
        return worst;
    }
    // A correct candy of the hero's layer still to be eaten.
    bool wanted(const LevelScreen& screen, const Candy& candy) const {
        return candy.tag == kCorrectTag && candy.shown && screen.layerOf(candy.level) == layer &&
               !onAMonster(screen.cellOf(candy.level));
    }
};

// Whether a planned touch still goes for a correct candy away from the monsters.
bool stillWorthIt(const LevelScreen& screen, const PointF& touch) {
    if (screen.flash) return false;
    const Guards guards(screen);
    if (guards.layer == nullptr) return false;
    for (const Candy& candy : screen.candies) {
        const PointF at = screen.touchFor(candy.level);
        if (std::fabs(at.x - touch.x) >= 1.0f || std::fabs(at.y - touch.y) >= 1.0f) continue;
        if (guards.wanted(screen, candy) && guards.risk(screen.cellOf(candy.level)) == 0) return true;
    }
    return false;
}

// How often the player went for a candy, by its place in the level.
using Tries = std::map<std::pair<int, int>, int>;

std::pair<int, int> placeOf(const Candy& candy) {
    return {static_cast<int>(std::lround(candy.level.x)), static_cast<int>(std::lround(candy.level.y))};
}

// The next touch, or none to wait; `waited` counts the waits for a monster
// to leave the only candies left.
Choice choose(const LevelScreen& screen, int& waited, const Tries& tries) {
    Choice choice;
    if (screen.flash) {
        choice.touches = true;
        choice.touch = PointF(screen.window.width / 2, screen.window.height / 2);
        return choice;
    }
    const Guards guards(screen);
    const Layer* layer = guards.layer;
    if (layer == nullptr) return choice;
    const std::pair<int, int> at = guards.at;

    // The nearest candy, the risky ones and the ones gone for in vain last.
    int best = -1;
    int bestScore = std::numeric_limits<int>::max();
    int bestRisk = 0;
    for (std::size_t i = 0; i < screen.candies.size(); ++i) {
        const Candy& candy = screen.candies[i];
        if (!guards.wanted(screen, candy)) continue;
        const std::pair<int, int> cell = screen.cellOf(candy.level);
        const int risk = guards.risk(cell);
        const auto tried = tries.find(placeOf(candy));
        const int score = std::abs(cell.first - at.first) + std::abs(cell.second - at.second) + risk +
                          40 * (tried != tries.end() ? tried->second : 0);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
            bestRisk = risk;
        }
    }
    // Only candies beside a monster on its row: it may move on, or the board
    // refills them; after three waits the best is taken all the same.
    if (best >= 0 && bestRisk >= 100 && waited < 3) {
        ++waited;
        return choice;
    }
    waited = 0;
    choice.candy = best;
    if (choice.candy >= 0) {
        choice.touches = true;
        choice.touch = screen.touchFor(screen.candies[static_cast<std::size_t>(choice.candy)].level);
        return choice;
    }
    // A board with no correct candy left gets new ones.
    if (layer->board) return choice;
    // On along the hero's row when no monster stands on it, else the nearest free row.
    int row = at.second;
    for (int step = 0; guards.guarded(row) && step < static_cast<int>(layer->rows.size()) * 2; ++step) {
        const int candidate = at.second + ((step / 2) + 1) * (step % 2 == 0 ? 1 : -1);
        if (candidate >= 0 && candidate < static_cast<int>(layer->rows.size()) && !guards.guarded(candidate)) {
            row = candidate;
        }
    }
    const float y = layer->rows[static_cast<std::size_t>(row)] + 30.0f;
    choice.touches = true;
    choice.touch = PointF(screen.window.width * (kColumns - 0.5f) / kColumns, screen.window.height - (y + screen.view.y));
    return choice;
}

struct Touch {
    long frame;
    PointF at;
};

// On a board the view stands still: the candies after the chosen one can be
// planned on the screen as it would be once the hero has eaten it, each a
// walk's time later (0.4 s a cell, then the eating). The next run checks each
// planned touch on the tree printed the frame before it and keeps it only
// when the player would make it there.
std::vector<Touch> planAfter(LevelScreen screen, Choice choice, long frame, long dumpGrid, int waited, Tries tries) {
    std::vector<Touch> planned;
    const Figure* hero = screen.hero();
    const Layer* layer = hero != nullptr ? screen.layerOf(hero->level) : nullptr;
    if (layer == nullptr || !layer->board) return planned;
    for (int depth = 0; depth < 6 && choice.candy >= 0; ++depth) {
        Candy& eaten = screen.candies[static_cast<std::size_t>(choice.candy)];
        const std::pair<int, int> from = screen.cellOf(screen.hero()->level);
        const std::pair<int, int> to = screen.cellOf(eaten.level);
        const long steps = std::abs(from.first - to.first) + std::abs(from.second - to.second);
        eaten.shown = false;
        for (Figure& figure : screen.figures) {
            if (figure.skeleton == kHeroSkeleton) figure.level = eaten.level;
        }
        frame += steps * 24 + 100;
        // On the grid of printed trees: the touch comes the frame after one.
        frame = dumpGrid + ((frame - dumpGrid + kDumpEvery - 1) / kDumpEvery) * kDumpEvery + 1;
        choice = choose(screen, waited, tries);
        if (!choice.touches || choice.candy < 0) break;
        ++tries[placeOf(screen.candies[static_cast<std::size_t>(choice.candy)])];
        planned.push_back({frame, choice.touch});
    }
    return planned;
}

// The tree printed after `frame`, cut out of the run's output without copying the rest of it.
std::string treeAfter(const std::string& output, long frame) {
    const std::string heading = "--- running scene at frame " + std::to_string(frame) + " ---\n";
    std::size_t at = output.find(heading);
    if (at == std::string::npos) return "";
    at += heading.size();
    std::size_t end = at;
    // The root line, then the indented lines under it.
    for (bool first = true; end < output.size(); first = false) {
        if (!first && output[end] != ' ') break;
        const std::size_t newline = output.find('\n', end);
        end = newline == std::string::npos ? output.size() : newline + 1;
    }
    return output.substr(at, end - at);
}

// The frames of the output's lines that start with "frame N: " and hold `text`.
std::vector<long> framesOfLines(const std::string& output, const std::string& text) {
    std::vector<long> frames;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        const std::size_t lineStart = output.rfind('\n', at) + 1;
        if (output.compare(lineStart, 6, "frame ") == 0) frames.push_back(std::atol(output.c_str() + lineStart + 6));
    }
    return frames;
}

std::string frameList(long from, long count) {
    std::string list;
    for (long i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(from + i * kDumpEvery);
    return list;
}

struct Run {
    std::string output;
    int exitCode = -1;
};

std::string scriptLine(const Touch& touch) {
    char line[96];
    std::snprintf(line, sizeof line, "%ld touch %.1f %.1f", touch.frame, touch.at.x, touch.at.y);
    return line;
}

// The data folder of a first launch, with its learner logged in: every run
// starts from a copy of it (a fresh install writes durably, which costs more
// than the level's frames).
fs::path firstLaunchFolder(const fs::path& data) { return data.parent_path() / (data.filename().string() + "-first-launch"); }

bool makeFirstLaunchFolder(const fs::path& data) {
    const fs::path folder = firstLaunchFolder(data);
    fs::remove_all(folder);
    int exitCode = -1;
    HostRun::run("--data " + folder.string() + " --frames 1", &exitCode);
    return exitCode == 0;
}

Run runHost(const std::string& level, unsigned seed, const fs::path& data, const std::vector<Touch>& touches,
            long frames, const std::string& dumps) {
    fs::remove_all(data);
    fs::copy(firstLaunchFolder(data), data, fs::copy_options::recursive);
    const fs::path script = data.parent_path() / (data.filename().string() + "-script.txt");
    {
        std::ofstream out(script);
        for (const Touch& touch : touches) out << scriptLine(touch) << "\n";
    }
    Run run;
    std::string arguments = "--data " + data.string() + " --level " + level + " --seed " + std::to_string(seed) +
                            " --script " + script.string() + " --frames " + std::to_string(frames);
    arguments += dumps.empty() ? " --dump-tree" : " --dump-tree-at " + dumps;
    run.output = HostRun::run(arguments, &run.exitCode);
    return run;
}

}  // namespace

namespace HostLevelPlayer {

HostLevelPlay play(const std::string& level, unsigned seed, const std::string& dataFolder, long frameLimit) {
    HostLevelPlay play;
    const fs::path data(dataFolder);
    if (!makeFirstLaunchFolder(data)) {
        play.failure = "the first launch failed";
        return play;
    }
    std::vector<Touch> confirmed;
    std::vector<Touch> planned;
    // Trees are printed from `from` on, every 20 frames; a choice waits until `notBefore`.
    long from = kFirstTouchFrom;
    long notBefore = from + 2 * kDumpEvery;
    int waited = 0;
    Tries tries;
    auto finish = [&] {
        play.touches.clear();
        for (const Touch& touch : confirmed) play.touches.push_back(scriptLine(touch));
    };
    while (play.runs < kRunLimit) {
        std::vector<Touch> script = confirmed;
        script.insert(script.end(), planned.begin(), planned.end());
        const long last = std::max(from, planned.empty() ? from : planned.back().frame) + kDumpEvery * kDumpsAfterTouch;
        const long dumps = (last - from) / kDumpEvery + 1;
        Run run = runHost(level, seed, data, script, last + 1, frameList(from, dumps));
        ++play.runs;
        play.output = run.output;
        if (run.exitCode != 0) {
            finish();
            play.failure = "the host exited with " + std::to_string(run.exitCode);
            return play;
        }
        const std::size_t endLine = run.output.find(": game over, reason ");
        if (endLine != std::string::npos) {
            const std::size_t lineStart = run.output.rfind('\n', endLine) + 1;
            const long endFrame = std::atol(run.output.c_str() + lineStart + 6);
            // The planned touches after the end do nothing; those before it were made.
            for (const Touch& touch : planned) {
                if (touch.frame <= endFrame) confirmed.push_back(touch);
            }
            finish();
            play.ended = true;
            play.endFrame = endFrame;
            play.endReason = std::atoi(run.output.c_str() + endLine + std::strlen(": game over, reason "));
            // Once more past the end, to the result 2 s after it.
            Run final = runHost(level, seed, data, confirmed, endFrame + 200, "");
            ++play.runs;
            play.output = final.output;
            return play;
        }
        long lastEaten = 0;
        for (long frame : framesOfLines(run.output, "\" correct; score ")) lastEaten = std::max(lastEaten, frame);
        if (from - lastEaten > kHungerLimit) {
            finish();
            // How the hero looks at the end, for the report.
            const std::size_t heroLine = run.output.rfind(std::string("skeleton=\"") + kHeroSkeleton);
            const std::size_t lineStart = heroLine == std::string::npos ? 0 : run.output.rfind('\n', heroLine) + 1;
            play.failure = "no correct candy eaten from frame " + std::to_string(lastEaten) + " to " +
                           std::to_string(from) + "; the hero at the last frame: " +
                           (heroLine == std::string::npos ? std::string("not shown")
                                                          : run.output.substr(lineStart, run.output.find('\n', heroLine) - lineStart));
            return play;
        }
        PointF previousHero(-1e9f, -1e9f);
        PointF previousView(-1e9f, -1e9f);
        bool decided = false;
        bool dropped = false;  // the trees after this one show planned touches no longer made
        std::size_t next = 0;  // the next planned touch to check
        for (long i = 0; i < dumps && !decided; ++i) {
            const long frame = from + i * kDumpEvery;
            const LevelScreen screen = readScreen(treeAfter(run.output, frame));
            if (!screen.found) continue;
            const Figure* hero = screen.hero();
            const PointF at = hero != nullptr ? hero->level : PointF(-1e9f, -1e9f);
            const bool still = hero != nullptr && at == previousHero && screen.view == previousView;
            previousHero = at;
            previousView = screen.view;
            const bool ready = screen.flash || (still && frame >= notBefore && !screen.heroHurt());
            if (next < planned.size() && planned[next].frame == frame + 1) {
                if (ready && stillWorthIt(screen, planned[next].at)) {
                    for (const Candy& candy : screen.candies) {
                        if (screen.touchFor(candy.level) == planned[next].at) ++tries[placeOf(candy)];
                    }
                    confirmed.push_back(planned[next++]);
                    waited = 0;
                    notBefore = frame + 1 + 2 * kDumpEvery;
                    continue;
                }
                // The plan went wrong here: the trees after this one show touches that are dropped.
                planned.clear();
                next = 0;
                dropped = true;
                if (!ready) {
                    from = frame + kDumpEvery;
                    decided = true;
                    break;
                }
            } else if (next < planned.size() || !ready) {
                continue;
            }
            if (frame + 1 >= frameLimit) {
                finish();
                play.failure = "no end within " + std::to_string(frameLimit) + " frames";
                return play;
            }
            const Choice choice = choose(screen, waited, tries);
            if (!choice.touches) {
                notBefore = frame + 2 * kDumpEvery;  // a wait: a later tree of this run may do
                if (dropped) {
                    from = frame + kDumpEvery;
                    decided = true;
                }
                continue;
            }
            confirmed.push_back({frame + 1, choice.touch});
            if (choice.candy >= 0) ++tries[placeOf(screen.candies[static_cast<std::size_t>(choice.candy)])];
            planned = planAfter(screen, choice, frame + 1, from, waited, tries);
            from = frame + 1 + kDumpEvery - 1;
            notBefore = frame + 1 + 2 * kDumpEvery;
            decided = true;
        }
        if (!decided) {
            // Every planned touch was made as planned, or the trees ran out while the hero walked or waited.
            planned.erase(planned.begin(), planned.begin() + static_cast<long>(next));
            from += (dumps - 1) * kDumpEvery + kDumpEvery;
            if (!planned.empty()) from = std::min(from, planned.front().frame - 1);
        }
    }
    finish();
    play.failure = "no end within " + std::to_string(kRunLimit) + " runs of the host";
    return play;
}

}  // namespace HostLevelPlayer
