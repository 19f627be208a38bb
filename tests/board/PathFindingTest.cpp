/*
 * Runs PathFinding on small grids and checks the paths, the search limit, the tie-breaking and the
 * distance estimates. GridDelegate plays the board: the finder asks it for neighbours, passable
 * cells and a correction, and reports opened cells and path cells back to it. Most tests build a
 * grid, get a finder from finderFor, call findPathFromTo and compare the result as plain column
 * and row pairs. Nodes and paths are autoreleased and live until the fixture drains the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/pathfinding/PathFinding.h"
#include "board/pathfinding/PathFindingHeuristic.h"
#include "board/pathfinding/PathFindingNode.h"
#include "engine/RefArray.h"

namespace {

using Cell = std::pair<int, int>;

// An open grid of columns x rows with the four orthogonal neighbours (right,
// down, left, up), some blocked cells and a fixed correction; it records what
// the finder tells it.
class GridDelegate : public PathFindingDelegate {
public:
    GridDelegate(int columns, int rows) : columns_(columns), rows_(rows) {}

    // Blocked cells are still listed by neighborsFor; this answer is what keeps them out of a
    // path.
    bool nodeIsPassable(PathFindingNode* node) override { return blocked.count(cellOf(node)) == 0; }
    RefArray* neighborsFor(PathFindingNode* node) override {
        RefArray* neighbours = RefArray::create();
        const Cell c = cellOf(node);
        // The order matters: among equal costs the cell opened first is expanded first, so right
        // wins over down.
        const Cell steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const Cell& step : steps) {
            const int x = c.first + step.first;
            const int y = c.second + step.second;
            if (x < 0 || y < 0 || x >= columns_ || y >= rows_) continue;
            // Every call makes new nodes, so one cell can come back as several objects and has to
            // be recognised by its position, not its pointer.
            neighbours->append(PathFindingNode::createWithPosition(PointF(x, y)));
        }
        return neighbours;
    }
    int getHeuristicCorrectionFactorTo(PathFindingNode*, PathFindingNode*) override { return correction; }
    void nodeWasAddedToOpenList(PathFindingNode* node) override { opened.push_back(cellOf(node)); }
    void nodeWasAddedToPath(PathFindingNode* node) override { onPath.push_back(cellOf(node)); }

    static Cell cellOf(PathFindingNode* node) {
        return {static_cast<int>(node->getPoint().x), static_cast<int>(node->getPoint().y)};
    }

    std::set<Cell> blocked;
    int correction = 0;
    // Both records grow across searches; a test that reuses a grid clears them if it needs those
    // of one search only.
    std::vector<Cell> opened;
    std::vector<Cell> onPath;

private:
    int columns_;
    int rows_;
};

std::vector<Cell> cellsOf(RefArray* path) {
    std::vector<Cell> cells;
    for (RefCounted* object : *path) cells.push_back(GridDelegate::cellOf(dynamic_cast<PathFindingNode*>(object)));
    return cells;
}

// Every step moves to an orthogonal neighbour, starting next to `from`.
bool isConnected(const Cell& from, const std::vector<Cell>& path) {
    Cell previous = from;
    for (const Cell& c : path) {
        // A distance of exactly 1 rules out diagonal steps as well as a repeated cell: from (1, 0)
        // to (2, 1) the sum is 2, and staying put gives 0.
        if (std::abs(c.first - previous.first) + std::abs(c.second - previous.second) != 1) return false;
        previous = c;
    }
    return true;
}

// The finder gets the address of the delegate, so the grid must outlive the searches, and changes
// to its blocked cells count from the next one.
PathFinding* finderFor(GridDelegate& delegate, int heuristic) {
    PathFinding* finder = PathFinding::create();
    finder->setDelegate(&delegate);
    finder->setHeuristic(heuristic);
    return finder;
}

}  // namespace

class PathFindingTest : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
};

TEST_F(PathFindingTest, ShortestPathOnAnOpenBoardLeavesTheStartOut) {
    // From (0, 0) to (2, 1) takes 2 + 1 = 3 steps, and the path holds one node per step because
    // the start is left out.
    GridDelegate grid(6, 4);
    RefArray* path = finderFor(grid, PathFindingHeuristic::manhattanHeuristic())->findPathFromTo({0, 0}, {2, 1});
    const std::vector<Cell> cells = cellsOf(path);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.back(), Cell(2, 1));
    EXPECT_TRUE(isConnected({0, 0}, cells));
    for (const Cell& c : cells) EXPECT_NE(c, Cell(0, 0));
    // The delegate hears the path from the goal backwards.
    EXPECT_EQ(grid.onPath, std::vector<Cell>(cells.rbegin(), cells.rend()));
    auto* last = dynamic_cast<PathFindingNode*>(path->last());
    // The goal's g is the cost summed along the path: three steps of 1.
    EXPECT_FLOAT_EQ(last->getGScore(), 3.0f);
    EXPECT_FLOAT_EQ(last->getSpeed(), 1.0f);
}

TEST_F(PathFindingTest, PathsGoAroundBlockedCells) {
    GridDelegate grid(6, 4);
    // Rows 0 to 2 of column 1 are closed, so the only way through is row 3: 3 down, 2 across and 3
    // up make 8 cells.
    grid.blocked = {{1, 0}, {1, 1}, {1, 2}};
    // The path length must not depend on the estimate chosen, so each value runs the same search
    // with a new finder.
    for (int heuristic : {1, 2, 3, 0}) {
        grid.onPath.clear();
        const std::vector<Cell> cells = cellsOf(finderFor(grid, heuristic)->findPathFromTo({0, 0}, {2, 0}));
        ASSERT_EQ(cells.size(), 8u) << heuristic;  // down to row 3, across, and back up
        EXPECT_TRUE(isConnected({0, 0}, cells));
        for (const Cell& c : cells) EXPECT_EQ(grid.blocked.count(c), 0u);
    }
}

TEST_F(PathFindingTest, NoPathGivesAnEmptyArray) {
    GridDelegate grid(6, 4);
    PathFinding* finder = finderFor(grid, PathFindingHeuristic::manhattanHeuristic());
    RefArray* same = finder->findPathFromTo({3, 2}, {3, 2});
    // No path is an empty array, never null, so callers can loop over the result directly.
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->empty()) << "start equal to goal";

    grid.blocked = {{4, 0}, {4, 1}, {5, 2}};  // (5, 0) and (5, 1) are cut off
    EXPECT_TRUE(finder->findPathFromTo({0, 0}, {5, 0})->empty());
    // The search ended because it ran out of cells, not at its limit: 24 cells less 3 blocked and
    // 2 cut off leave 19 to expand.
    EXPECT_TRUE(finder->getOpenList()->empty());

    PathFinding* alone = PathFinding::create();  // its own delegate: no neighbours
    EXPECT_TRUE(alone->findPathFromTo({0, 0}, {1, 0})->empty());
    EXPECT_EQ(alone->getDelegate(), alone);
    // The estimate a finder uses when none has been set.
    EXPECT_EQ(alone->getHeuristic(), PathFindingHeuristic::diagonalHeuristic());
}

TEST_F(PathFindingTest, SearchGivesUpAfterFiftyOneExpansionsUnlessTheGoalIsOpen) {
    // A corridor of 80 cells: the goal is the 80th step, far beyond the limit.
    GridDelegate corridor(81, 1);
    PathFinding* finder = finderFor(corridor, PathFindingHeuristic::manhattanHeuristic());
    EXPECT_TRUE(finder->findPathFromTo({0, 0}, {80, 0})->empty());
    // Each expansion closes one cell, here cells 0 to 50.
    EXPECT_EQ(finder->getClosedList()->count(), 51u);

    // The 51st expansion (of cell 50) opens cell 51: still found.
    const std::vector<Cell> reached = cellsOf(finder->findPathFromTo({0, 0}, {51, 0}));
    // 51 steps, as cell 0 is not part of the path. The finder is the one whose search just failed,
    // so this also shows that nothing left over from it blocks the next.
    ASSERT_EQ(reached.size(), 51u);
    EXPECT_EQ(reached.back(), Cell(51, 0));
    EXPECT_TRUE(finder->findPathFromTo({0, 0}, {52, 0})->empty()) << "cell 52 was never opened";
}

TEST_F(PathFindingTest, EqualCostsExpandTheFirstOpened) {
    GridDelegate grid(6, 4);
    PathFinding* finder = finderFor(grid, 7);  // no such estimate: every h is 0
    PathFindingNode* a = PathFindingNode::createWithPosition({1, 0});
    PathFindingNode* b = PathFindingNode::createWithPosition({0, 1});
    a->setGScore(1);
    b->setGScore(1);
    // The open list is filled by hand to test the choice of node without a search.
    finder->setOpenList(RefArray::createWith({a, b}));
    EXPECT_EQ(finder->cheapestNode(), a);
    // Now b costs 0.5 against 1 and wins although it comes second; the position in the list only
    // settles ties.
    b->setGScore(0.5f);
    EXPECT_EQ(finder->cheapestNode(), b);
    finder->setOpenList(RefArray::create());
    EXPECT_EQ(finder->cheapestNode(), nullptr);

    EXPECT_EQ(finder->heuristicTo(a, PathFindingNode::createWithPosition({5, 3})), 0.0f);
    // A plain cost-ordered search still finds a shortest path, opening right before down.
    const std::vector<Cell> cells = cellsOf(finder->findPathFromTo({0, 0}, {1, 1}));
    // Going down first would be just as short; (1, 0) is taken because it was opened before (0,
    // 1).
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells.front(), Cell(1, 0));
    EXPECT_EQ(grid.opened.front(), Cell(1, 0));
}

TEST_F(PathFindingTest, EstimatesOfEachKind) {
    GridDelegate grid(6, 4);
    grid.correction = 5;
    PathFinding* finder = finderFor(grid, PathFindingHeuristic::manhattanHeuristic());
    // After truncation the distance to (4, 0) is 4 columns and 3 rows. Manhattan adds them and the
    // correction, 4 + 3 + 5 = 12; diagonal takes 3 slanted steps of √2 and 1 straight one;
    // euclidian is √(16 + 9) = 5.
    PathFindingNode* from = PathFindingNode::createWithPosition({0.9f, 3.7f});  // truncated to (0, 3)
    PathFindingNode* to = PathFindingNode::createWithPosition({4, 0});
    EXPECT_FLOAT_EQ(finder->heuristicTo(from, to), 4 + 3 + 5) << "only manhattan takes the correction";
    EXPECT_FLOAT_EQ(finder->manhattanHeuristicTo(from, to), 12.0f);
    EXPECT_FLOAT_EQ(finder->diagonalHeuristicTo(from, to), 3 * 1.4142135f + 1);
    EXPECT_FLOAT_EQ(finder->euclidianHeuristicTo(from, to), 5.0f);
    finder->setHeuristic(PathFindingHeuristic::euclidianHeuristic());
    EXPECT_FLOAT_EQ(finder->heuristicTo(from, to), 5.0f);
    finder->setHeuristic(PathFindingHeuristic::diagonalHeuristic());
    EXPECT_FLOAT_EQ(finder->heuristicTo(from, to), 3 * 1.4142135f + 1);
    // The step cost is the straight-line distance: 3 columns and 1 row give √(9 + 1).
    EXPECT_FLOAT_EQ(finder->gScoreTo(PathFindingNode::createWithPosition({1, 1}), to), std::sqrt(10.0f));
}

TEST_F(PathFindingTest, NodesAreEqualByCellAndListsFindTheLastMatch) {
    PathFindingNode* first = PathFindingNode::createWithPosition({2, 3});
    PathFindingNode* second = PathFindingNode::createWithPosition({2, 3});
    PathFindingNode* other = PathFindingNode::createWithPosition({3, 2});
    EXPECT_TRUE(first->isEqualTo(second));
    EXPECT_FALSE(first->isEqualTo(other));
    EXPECT_FALSE(first->isEqualTo(nullptr));

    PathFinding* finder = PathFinding::create();
    RefArray* list = RefArray::createWith({first, other, second});
    // The node searched for is a new object, so the match is by cell. Both ends of the list match,
    // and the later one is returned.
    EXPECT_EQ(finder->nodeInList(PathFindingNode::createWithPosition({2, 3}), list), second);
    EXPECT_EQ(finder->nodeInList(first, nullptr), nullptr);
    // Although first is passed in, the last equal node, second, is removed, and first keeps its
    // place at index 0.
    finder->removeNodeFromList(first, list);
    EXPECT_EQ(list->count(), 2u);
    EXPECT_EQ(list->at(0), first);

    first->setGScore(2);
    first->setHScore(1.25f);
    // f is g + h = 3.25. Both 1.25 and 3.25 are exact in binary, and with one decimal such ties go
    // to the even digit, giving 1.2 and 3.2.
    EXPECT_EQ(first->description(), "{2, 3}\tg: 2.0\th:1.2\tf3.2");
}
