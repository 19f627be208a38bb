/*
 * Turns one printed scene into the next script lines for a story play. decide() is the entry: it
 * takes the screen size, main layer and prompt from the tree, then either taps a menu node or
 * hands a level or board to playLevel() or playBoard(). Both of these turn candy nodes into cells
 * with the rows from learnRows(), pick a target through nearestCorrect() and count the try in
 * givenUp(). Rows, tries, give-ups and walking progress stay in the player between calls, so one
 * player should see the looks of a play in order, with rising frames.
 */
#include "StoryPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A layer is one screen wide, so a cell's width is the screen's width divided by this: 600 wide
// gives cells of 100.
constexpr int kColumns = 6;
// A level's children tagged 20000 to 20009 are its layers, and their tag order is the order they
// are walked in.
constexpr int kLayerTagBase = 20000;
constexpr int kEatenTag = -8889;
constexpr int kCorrectTag = -8888;
constexpr int kCorrectWithHintTag = -8890;
// How far above its row's middle a candy is drawn, and a hero stands, in row heights.
constexpr float kCandyLift = 0.43f;
// rowAt() takes a lift away before it looks for a row: with rows 100 apart, a hero at 318 has its
// ground at 300.
constexpr float kHeroLift = 0.18f;
// Taps of one target before it is left alone for a while (it may lie out of reach).
constexpr int kTriesPerTarget = 12;
// Counted in the host's frames, as the `frame` given to decide() is.
constexpr long kGiveUpFrames = 1200;

// At most eight digits, so atol cannot overflow, and the sum of two such numbers still fits a
// 32-bit long. A sign, a space or an empty text makes it no whole number.
bool isWholeNumber(const std::string& text) {
    return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The value of "a", "a+b" or "a-b", when the text is one of those.
std::optional<long> valueOf(const std::string& text) {
    if (isWholeNumber(text)) return std::atol(text.c_str());
    // Starts at the second character, so a leading sign is not taken for the operator. "12-5"
    // splits into 12 and 5; "1+2+3" leaves "2+3" on the right, which is no whole number, so the
    // text has no value.
    const std::size_t op = text.find_first_of("+-", 1);
    if (op == std::string::npos) return std::nullopt;
    const std::string left = text.substr(0, op);
    const std::string right = text.substr(op + 1);
    if (!isWholeNumber(left) || !isWholeNumber(right)) return std::nullopt;
    const long a = std::atol(left.c_str());
    const long b = std::atol(right.c_str());
    return text[op] == '+' ? a + b : a - b;
}

// Looks at direct children only and returns the first one, or null.
const SceneTreeNode* childOfKind(const SceneTreeNode& node, const std::string& kind) {
    for (const auto& child : node.children) {
        if (child->kind == kind) return child.get();
    }
    return nullptr;
}

// Other figures are CharacterLayers too; the hero is told apart by the skeleton file of its
// animator child.
bool isHero(const SceneTreeNode& node) {
    if (node.kind != "CharacterLayer") return false;
    const SceneTreeNode* skeleton = childOfKind(node, "SkeletonAnimator");
    return skeleton != nullptr && skeleton->attribute("skeleton") == "doze/doze.json";
}

// The candies that carry an answer (power-ups carry none).
bool isAnswerCandy(const SceneTreeNode& node) {
    return node.kind == "Candy" || node.kind == "FractionConsumable" || node.kind == "GeometryConsumable";
}

// Whether a wrong candy shows on the cell too: a tap there may take either.
bool sharesCellWithWrong(const std::vector<StoryPlayerCandy>& candies, const std::pair<int, int>& cell) {
    for (const StoryPlayerCandy& candy : candies) {
        if (!candy.correct && candy.cell == cell) return true;
    }
    return false;
}

std::string cellText(const std::pair<int, int>& cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

}  // namespace

// Works out the text and compares it with the answer: "9-3" under "Less Than" 7 is 6 < 7, so true.
// No value is not the same as false: it tells candiesOn() to go by the candy's tag instead.
std::optional<bool> StoryPlayer::answers(const std::string& prompt, const std::string& answer,
                                         const std::string& text) {
    if (!isWholeNumber(answer)) return std::nullopt;
    const std::optional<long> value = valueOf(text);
    if (!value) return std::nullopt;
    const long wanted = std::atol(answer.c_str());
    if (prompt == "Equal To") return *value == wanted;
    if (prompt == "Not Equal To") return *value != wanted;
    if (prompt == "Less Than") return *value < wanted;
    if (prompt == "Greater Than") return *value > wanted;
    return std::nullopt;
}

// The order matters: size and prompt are read first because the taps and the candy checks below
// use them, and an explanation or a result is dealt with before the screen under it. An empty list
// means there is nothing to touch on this look.
std::vector<std::string> StoryPlayer::decide(const SceneTree& tree, long frame) {
    std::vector<std::string> lines;
    // The wait for each path that does not set its own below.
    wait_ = 60;
    const SceneTreeNode* root = tree.root();
    if (root == nullptr) {
        screen_ = "(no scene)";
        return lines;
    }
    width_ = root->width;
    height_ = root->height;
    const SceneTreeNode* main = nullptr;
    for (const auto& child : root->children) {
        // The first child that fits wins, in the order the host printed them.
        if (child->tag == 8888 || (child->kind == "PindroScene" && child->tag == 1000)) {
            main = child.get();
            break;
        }
    }
    // This text also begins the keys of tries_ and givenUpUntil_, so a change to it starts the
    // counts of every target afresh.
    screen_ = main != nullptr ? main->kind + " " + main->name : "(no main layer)";

    // The prompt: its text, and the answer drawn beside it.
    prompt_.clear();
    // Cleared on each look so that an old prompt never judges a new board. With no answer found,
    // answers() gives no value and the candies' tags decide.
    answer_.clear();
    if (const SceneTreeNode* label = root->find([](const SceneTreeNode& n) {
            return n.kind == "TextLabel" && n.tag == 9090 && n.parent != nullptr && n.parent->kind == "ControlsLayer";
        })) {
        prompt_ = label->attribute("text");
        if (const SceneTreeNode* node = label->find([](const SceneTreeNode& n) { return n.tag == 353521; })) {
            if (const SceneTreeNode* text = childOfKind(*node, "TextLabel")) answer_ = text->attribute("text");
        }
    }

    // A wrong answer's explanation waits for a tap; a result for nothing.
    if (root->find([](const SceneTreeNode& n) {
            return n.kind == "TextLabel" && n.attribute("text") == "Tap to Continue" && n.shown();
        })) {
        // The tap is set for the frame after the printed one, in the middle of the screen.
        lines.push_back(tapAt(frame + 1, width_ / 2.0f, height_ / 2.0f));
        trace(frame, screen_ + ": taps an explanation away");
        wait_ = 30;
        return lines;
    }
    if (root->find([](const SceneTreeNode& n) { return n.kind == "DefaultResultLayer"; }) != nullptr) {
        trace(frame, screen_ + ": a result shows");
        return lines;
    }
    if (main == nullptr) return lines;

    // Without the node nothing is tapped or traced and the wait stays as it was, so the next look
    // simply tries again.
    auto tapNode = [&](const SceneTreeNode* node, const char* what) {
        if (node == nullptr) return;
        lines.push_back(tapAt(frame + 1, node->sceneX(), node->sceneY()));
        trace(frame, screen_ + ": taps " + what);
        wait_ = 120;
    };
    if (main->kind == "SkillFilterScene") {
        // A new learner's review of grade and skills: kept as it is.
        tapNode(main->find([](const SceneTreeNode& n) { return n.kind == "TextLabel" && n.attribute("text") == "Go!"; }),
                "Go!");
    } else if (main->kind == "HomeQZ2Story") {
        tapNode(main->find([](const SceneTreeNode& n) { return n.kind == "PushButton" && n.tag == 5544; }), "play");
    } else if (main->kind == "VideoScene") {
        tapNode(main->find([](const SceneTreeNode& n) { return n.name == "kSkipLink"; }), "the skip link");
    } else if (main->kind == "PlanetsLayer") {
        // The learner's planet is the one in the middle.
        const SceneTreeNode* middle = nullptr;
        for (const SceneTreeNode* planet : main->findAll([](const SceneTreeNode& n) {
                 if (n.kind != "IconWithText") return false;
                 const SceneTreeNode* picture = childOfKind(n, "Sprite");
                 const std::string file = picture != nullptr ? picture->attribute("file") : "";
                 // The ending is 11 characters long; the size check keeps the subtraction from
                 // wrapping below zero on a short or empty file name.
                 return file.size() > 11 && file.compare(file.size() - 11, 11, "-planet.png") == 0;
             })) {
            // Only a strictly nearer planet replaces the one held, so of two equally near the
            // first printed stays.
            if (middle == nullptr ||
                std::fabs(planet->sceneX() - width_ / 2.0f) < std::fabs(middle->sceneX() - width_ / 2.0f)) {
                middle = planet;
            }
        }
        tapNode(middle, "the middle planet");
    } else if (main->kind == "MapScene") {
        // The level's marker is the figure of its monster (a first map
        // points at it with a helping hand).
        const std::string monster = main->name.size() > 5 ? main->name.substr(0, main->name.size() - 5) : "";
        const SceneTreeNode* hand = main->find([](const SceneTreeNode& n) { return n.name == "kHelpingHandName"; });
        const SceneTreeNode* marker = nullptr;
        float best = 0.0f;
        for (const auto& child : main->children) {
            const SceneTreeNode* skeleton = childOfKind(*child, "SkeletonAnimator");
            const std::string figure = skeleton != nullptr ? skeleton->attribute("skeleton") : "";
            // Doze's and Zavo's figures are never the marker, nor is a child without a skeleton.
            if (child->kind != "CharacterLayer" || figure.empty() || figure.rfind("pixel/Doze/", 0) == 0 ||
                figure.rfind("pixel/Zavo/", 0) == 0) {
                continue;
            }
            // Lower is better. The monster's own figure scores -1, below any distance, so it beats
            // the hand; other figures score their distance to the hand. With neither a match nor a
            // hand all score 1e9 and the first figure is taken.
            float d = figure.rfind("pixel/" + monster + "/", 0) == 0 ? -1.0f : 1e9f;
            if (hand != nullptr) d = std::min(d, std::hypot(child->sceneX() - hand->sceneX(), child->sceneY() - hand->sceneY()));
            if (marker == nullptr || d < best) {
                marker = child.get();
                best = d;
            }
        }
        tapNode(marker, "the level's marker");
        // Set after tapNode(), which would otherwise leave 120 here; it holds even when no marker
        // was found.
        wait_ = 150;
    } else if (main->kind == "GameLevel") {
        playLevel(*main, frame, lines);
    } else if (main->kind == "PindroScene") {
        playBoard(*main, frame, lines);
    } else {
        trace(frame, screen_ + ": waits");
    }
    return lines;
}

void StoryPlayer::learnRows(const SceneTreeNode& layer) {
    // Learned once and then kept for the player's whole life, for every layer and board.
    if (!rows_.empty()) return;
    std::vector<float> rows;
    for (const auto& child : layer.children) {
        // Takes the sprite's y in its layer's own space; rowAt() must therefore be given heights
        // measured from the layer too.
        if (child->kind == "Sprite" && child->attribute("frame").find("-Row") != std::string::npos) rows.push_back(child->y);
    }
    // A row a monster has turned over is not where its land lies: learn from a whole board.
    if (rows.size() < 4) return;
    // y points up, so falling order puts the top row at index 0 and makes the spacing in rowAt()
    // positive.
    std::sort(rows.begin(), rows.end(), [](float a, float b) { return a > b; });
    rows_ = rows;
}

// Takes the lift off and finds the nearest row middle. With rows at 400, 300, 200 and 100, a candy
// at 343 has its ground at 300, so row 1. One at 520 has its ground at 477, which is 77 from the
// top row and over the limit of 60, so it has no row.
std::optional<int> StoryPlayer::rowAt(float y, float lift) const {
    if (rows_.size() < 2) return std::nullopt;
    const float spacing = rows_[0] - rows_[1];
    const float ground = y - lift * spacing;
    int nearest = 0;
    for (int row = 1; row < static_cast<int>(rows_.size()); ++row) {
        if (std::fabs(rows_[row] - ground) < std::fabs(rows_[nearest] - ground)) nearest = row;
    }
    if (std::fabs(rows_[nearest] - ground) > 0.6f * spacing) return std::nullopt;
    return nearest;
}

// Searches all of `space`, then measures each candy from the layer's corner, so a candy counts for
// the layer it is drawn over and not for its parent node. Needs rows_ learned; without them
// rowAt() finds no row and the list is empty.
std::vector<StoryPlayer::Candy> StoryPlayer::candiesOn(const SceneTreeNode& space, const Layer& layer) {
    std::vector<Candy> found;
    const float cellWidth = width_ / kColumns;
    space.forEach([&](const SceneTreeNode& node) {
        if (!isAnswerCandy(node) || node.tag == kEatenTag || !node.shown()) return;
        const SceneTreeNode* picture = childOfKind(node, "Sprite");
        // A candy can be visible itself while its picture is hidden; it is then not on show.
        if (picture != nullptr && !picture->visible) return;
        const float x = node.sceneX() - space.sceneX() - layer.x;
        const float y = node.sceneY() - space.sceneY() - layer.node->y;
        // Leaves out candies drawn over the layers to the left and right. Within the layer, x 250
        // of a width of 600 falls in column 2.
        if (x < 0.0f || x >= width_) return;
        const std::optional<int> row = rowAt(y, kCandyLift);
        if (!row) return;
        Candy candy;
        candy.cell = {static_cast<int>(x / cellWidth), *row};
        const SceneTreeNode* label = childOfKind(node, "TextLabel");
        const std::string text = label != nullptr ? label->attribute("text") : "";
        const bool tagged = node.tag == kCorrectTag || node.tag == kCorrectWithHintTag;
        const std::optional<bool> read = answers(prompt_, answer_, text);
        // The text decides whenever it can be read; the tag is only the fallback.
        candy.correct = read.value_or(tagged);
        if (read && *read != tagged) {
            const std::string line = "\"" + text + "\" under \"" + prompt_ + " " + answer_ + "\" tagged " +
                                     std::to_string(node.tag);
            // The same candy is met again on each look, so a line already noted is not added
            // twice.
            if (!misread_[line]) misreadings_.push_back(line);
            misread_[line] = true;
        }
        found.push_back(candy);
    });
    return found;
}

// Finds the layer and cell the hero stands on, goes for a correct candy there, and only when none
// is left walks right towards the next layer. It gives at most one touch a look, so each move is
// decided from a fresh screen.
void StoryPlayer::playLevel(const SceneTreeNode& level, long frame, std::vector<std::string>& lines) {
    wait_ = 40;
    const SceneTreeNode* hero = level.find(isHero);
    std::vector<Layer> layers;
    for (const auto& child : level.children) {
        if (child->tag < kLayerTagBase || child->tag >= kLayerTagBase + 10) continue;
        // Remembers whether the layer is a board, because touchCell() touches those by cell and
        // the others by screen point.
        layers.push_back({child.get(), child->x, child->kind == "PindroScene"});
        learnRows(*child);
    }
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.node->tag < b.node->tag; });
    if (hero == nullptr || layers.empty()) {
        trace(frame, screen_ + ": no hero yet");
        return;
    }
    // Measured in the level's space, the same space as the layers' x, so the two can be compared
    // while the level scrolls.
    const float heroX = hero->sceneX() - level.sceneX();
    int on = -1;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (heroX >= layers[i].x && heroX < layers[i].x + width_) on = static_cast<int>(i);
    }
    const std::optional<int> heroRow =
        on >= 0 ? rowAt(hero->sceneY() - level.sceneY() - layers[on].node->y, kHeroLift) : std::nullopt;
    // Either no layer lies under the hero or its height fits no row, as when it is moving between
    // rows or rows_ is not learned yet. A short wait brings the next look soon.
    if (!heroRow) {
        trace(frame, screen_ + ": the hero is between cells");
        wait_ = 20;
        return;
    }
    const float cellWidth = width_ / kColumns;
    // The clamp keeps the column within 0 to 5 should rounding push it to the edge.
    const Cell heroCell{std::clamp(static_cast<int>((heroX - layers[on].x) / cellWidth), 0, kColumns - 1), *heroRow};
    // The middle of a column on the screen. With a width of 600, the level at -700 and a layer at
    // 600, column 2 lies at -700 + 600 + 250 = 150.
    auto screenX = [&](int layer, int column) { return level.sceneX() + layers[layer].x + (column + 0.5f) * cellWidth; };
    auto onScreen = [&](int layer, int column) {
        const float x = screenX(layer, column);
        return x > 0.0f && x < width_;
    };
    auto touchCell = [&](int layer, const Cell& cell) {
        if (layers[layer].board) return std::to_string(frame + 1) + " cell " + std::to_string(cell.first) + " " +
                                        std::to_string(cell.second);
        // Touches where a candy is drawn, raised above the row's middle by the same lift that
        // candiesOn() takes off.
        const float y = level.sceneY() + layers[layer].node->y + rows_[cell.second] +
                        kCandyLift * (rows_[0] - rows_[1]);
        return tapAt(frame + 1, screenX(layer, cell.first), y);
    };
    const std::string where = screen_ + " layer " + std::to_string(on) + " hero " + cellText(heroCell);

    // The correct candies of the hero's layer first, the nearest one first.
    const std::string place = screen_ + " " + std::to_string(on);
    // The place holds the layer's number because the same cell numbers come back on each layer,
    // and a cell given up on one must stay open on another.
    const Candy* target = nearestCorrect(candiesOn(level, layers[on]), heroCell, place, frame,
                                         [&](const Cell& cell) { return onScreen(on, cell.first); });
    if (target != nullptr) {
        // When the target has just been given up no touch is made; the next look passes it over
        // and picks another.
        if (givenUp(place + " " + cellText(target->cell), frame)) return;
        lines.push_back(touchCell(on, target->cell));
        trace(frame, where + ": goes for the candy at " + cellText(target->cell));
        stillWalks_ = 0;
        return;
    }
    // A board is not left by walking, and the last layer has none after it.
    if (layers[on].board || on + 1 >= static_cast<int>(layers.size())) {
        trace(frame, where + ": waits for correct candies");
        return;
    }

    // Nothing left to eat here: walk right, onto the next layer, avoiding
    // wrong candies and, when the hero makes no way, trying other rows.
    stillWalks_ = heroX <= lastHeroX_ + 1.0f ? stillWalks_ + 1 : 0;
    // Compared with the hero's x at the last walking look: a gain of 1 or less counts as standing
    // still, and more sets the count back to zero.
    lastHeroX_ = heroX;
    // After four looks in a row without headway the search below starts one row further on; the
    // shift is kept from then on.
    if (stillWalks_ >= 4) {
        ++rowShift_;
        stillWalks_ = 0;
    }
    // Ahead on this layer as far as the screen shows, else onto the next
    // layer as near as a cell without a wrong candy lies.
    const int layer = heroCell.first == kColumns - 1 ? on + 1 : on;
    std::vector<int> columns;
    if (layer == on) {
        // The farthest visible column comes first, for the longest step: with the hero in column 2
        // and the view ending after column 4, it tries 4 and then 3.
        for (int c = kColumns - 1; c > heroCell.first; --c) {
            if (onScreen(on, c)) columns.push_back(c);
        }
    } else {
        // On the next layer the nearest column comes first, so the hero only just steps over.
        for (int c = 0; c < kColumns; ++c) {
            if (onScreen(layer, c)) columns.push_back(c);
        }
    }
    if (columns.empty()) {
        trace(frame, where + ": waits for the view to follow the hero");
        return;
    }
    std::vector<Cell> wrong;
    for (const Candy& candy : candiesOn(level, layers[layer])) {
        if (!candy.correct) wrong.push_back(candy.cell);
    }
    const int rows = static_cast<int>(rows_.size());
    for (int column : columns) {
        for (int step = 0; step < rows; ++step) {
            // Tries every row of a column before the next column, wrapping round: of 4 rows, with
            // the hero in row 2 and a shift of 1, the order is 3, 0, 1, 2. There are at least two
            // rows here, since rowAt() found the hero's.
            const Cell cell{column, (heroCell.second + rowShift_ + step) % rows};
            if (std::find(wrong.begin(), wrong.end(), cell) != wrong.end()) continue;
            lines.push_back(touchCell(layer, cell));
            trace(frame, where + ": walks to layer " + std::to_string(layer) + " cell " + cellText(cell));
            return;
        }
    }
    trace(frame, where + ": finds no free cell to walk to");
}

// Like playLevel() with a single layer and no walking: it only goes for correct candies, and waits
// when there are none.
void StoryPlayer::playBoard(const SceneTreeNode& board, long frame, std::vector<std::string>& lines) {
    wait_ = 40;
    learnRows(board);
    // The hero and the candies need not hang under the board, so both are sought from its parent.
    const SceneTreeNode* scene = board.parent;
    const SceneTreeNode* hero = scene != nullptr ? scene->find(isHero) : nullptr;
    if (hero == nullptr) {
        trace(frame, screen_ + ": no hero yet");
        return;
    }
    const float cellWidth = width_ / kColumns;
    const std::optional<int> heroRow = rowAt(hero->sceneY() - board.sceneY(), kHeroLift);
    // A hero whose row is not known counts as in row 0; this affects only which candy seems
    // nearest and which cell is taken for its own.
    const Cell heroCell{std::clamp(static_cast<int>((hero->sceneX() - board.sceneX()) / cellWidth), 0, kColumns - 1),
                        heroRow.value_or(0)};
    const Candy* target = nearestCorrect(candiesOn(*scene, Layer{&board, board.x, true}), heroCell, screen_, frame,
                                         [](const Cell&) { return true; });
    const std::string where = screen_ + " hero " + cellText(heroCell);
    if (target == nullptr) {
        trace(frame, where + ": waits for correct candies");
        return;
    }
    if (givenUp(screen_ + " " + cellText(target->cell), frame)) return;
    lines.push_back(std::to_string(frame + 1) + " cell " + std::to_string(target->cell.first) + " " +
                    std::to_string(target->cell.second));
    trace(frame, where + ": goes for the candy at " + cellText(target->cell));
}

const StoryPlayer::Candy* StoryPlayer::nearestCorrect(const std::vector<Candy>& candies, const Cell& hero,
                                                     const std::string& place, long frame,
                                                     const std::function<bool(const Cell&)>& reachable) {
    // Both callers pass a list that ends with the call, so the pointer returned must point into
    // this copy.
    candidates_ = candies;
    const Candy* nearest = nullptr;
    int distance = 0;
    for (const Candy& candy : candidates_) {
        if (!candy.correct || candy.cell == hero || !reachable(candy.cell) ||
            sharesCellWithWrong(candidates_, candy.cell)) {
            continue;
        }
        // The key must be built just as the callers build it for givenUp(), or a target left alone
        // would be picked again.
        auto until = givenUpUntil_.find(place + " " + cellText(candy.cell));
        if (until != givenUpUntil_.end() && until->second > frame) continue;
        // Columns plus rows apart: from 1,2 to 3,1 is 2 + 1 = 3. At equal distance the candy found
        // first stays.
        const int d = std::abs(candy.cell.first - hero.first) + std::abs(candy.cell.second - hero.second);
        if (nearest == nullptr || d < distance) {
            nearest = &candy;
            distance = d;
        }
    }
    return nearest;
}

// Twelve calls let the target be tried; the thirteenth gives it up and starts its count again.
// Given up at frame 5000, it can be chosen again from frame 6200.
bool StoryPlayer::givenUp(const std::string& target, long frame) {
    if (++tries_[target] <= kTriesPerTarget) return false;
    tries_[target] = 0;
    givenUpUntil_[target] = frame + kGiveUpFrames;
    trace(frame, "leaves " + target + " alone for a while");
    return true;
}

// The scene's y points up and the script's points down: on a screen 400 high, scene point 250, 100
// at frame 61 becomes "61 touch 250.0 300.0".
std::string StoryPlayer::tapAt(long frame, float sceneX, float sceneY) const {
    char line[96];
    std::snprintf(line, sizeof line, "%ld touch %.1f %.1f", frame, sceneX, height_ - sceneY);
    return line;
}

// The last 20 lines are kept even without a stream, so recentDecisions() can always tell how a
// play got stuck.
void StoryPlayer::trace(long frame, const std::string& text) {
    const std::string line = std::to_string(frame) + " " + text;
    if (trace_ != nullptr) *trace_ << line << "\n";
    recent_.push_back(line);
    if (recent_.size() > 20) recent_.pop_front();
}

std::string StoryPlayer::recentDecisions() const {
    std::string text;
    for (const std::string& line : recent_) text += line + "\n";
    return text;
}
