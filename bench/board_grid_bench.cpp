// The land grid's conversions and cell tests for every cell of a 6 x 6 board,
// which should allocate nothing, and one A* walk across the board.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PathFinding.h"
#include "board/pathfinding/PathFindingHeuristic.h"
#include "board/pathfinding/PathFindingNode.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"

namespace {

// An open 6 x 6 board with the four orthogonal neighbours.
class OpenBoard : public PathFindingDelegate {
public:
    bool nodeIsPassable(PathFindingNode*) override { return true; }
    // Cells off the board are left out, so a corner returns two neighbours and an inner cell four:
    // from (0, 0) the steps to (-1, 0) and (0, -1) are dropped, leaving (1, 0) and (0, 1).
    RefArray* neighborsFor(PathFindingNode* node) override {
        RefArray* neighbours = RefArray::createWithCapacity(4);
        const PointF c = node->getPoint();
        const PointF steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const PointF& step : steps) {
            const PointF next = c + step;
            if (next.x < 0 || next.y < 0 || next.x > 5 || next.y > 5) continue;
            neighbours->append(PathFindingNode::createWithPosition(next));
        }
        return neighbours;
    }
    int getHeuristicCorrectionFactorTo(PathFindingNode*, PathFindingNode*) override { return 0; }
};

// The grid reads the settings: their file goes to a folder of its own, not
// the working directory, and goes away with the program.
class ScratchSettings {
public:
    ScratchSettings() {
        char pattern[] = "/tmp/board-grid-bench-XXXXXX";
        // mkdtemp writes the folder's real name over the X's in pattern. If it fails, folder_
        // stays empty, the writable path is left as it was and the destructor removes nothing.
        if (mkdtemp(pattern) != nullptr) folder_ = pattern;
        if (!folder_.empty()) FileAccess::getInstance()->setWritablePath(folder_);
    }
    ~ScratchSettings() {
        // The store is closed before its folder is deleted, so it does not outlive the files
        // beneath it.
        SettingsStore::getInstance()->close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

LandGrid* tabletGrid() {
    // Built on the first call only, and ahead of the grid, so the writable path is set before the
    // grid reads any settings.
    static ScratchSettings settings;
    EngineThread::bindToCurrentThread();
    LandGrid* grid = LandGrid::create()->initWithParams(6, 6, 64, 4, true, BoxedString::create("monster"), 6,
                                                        SizeF(1365, 768));
    // The reference taken here keeps the grid alive through the drain below, which clears the
    // setup's pooled objects. The caller owns it and must release it.
    grid->retain();
    ReleasePool::current().drain();
    return grid;
}

void BM_GridConversionsOfEveryCell(benchmark::State& state) {
    LandGrid* grid = tabletGrid();
    // Read after the grid is built, so its setup does not count.
    const unsigned long long before = allocations.load();
    for (auto _ : state) {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                const PointF point = grid->grid2ContentPoint(static_cast<float>(column), static_cast<float>(row));
                benchmark::DoNotOptimize(grid->content2GridCoord(point));
                benchmark::DoNotOptimize(grid->isInvalidTouch(point));
                benchmark::DoNotOptimize(grid->isPositionWithinBounds(PointF(column, row)));
            }
        }
    }
    // Taken before the counter is stored, since adding to state.counters can itself allocate. One
    // iteration covers 36 cells, so 72 allocations over two iterations would report 36 per board.
    const unsigned long long made = allocations.load() - before;
    state.counters["allocs_per_board"] =
        state.iterations() ? static_cast<double>(made) / static_cast<double>(state.iterations()) : 0.0;
    grid->release();
}
BENCHMARK(BM_GridConversionsOfEveryCell);

void BM_PathAcrossTheBoard(benchmark::State& state) {
    EngineThread::bindToCurrentThread();
    OpenBoard board;
    for (auto _ : state) {
        PathFinding* finder = PathFinding::create();
        finder->setDelegate(&board);
        finder->setHeuristic(PathFindingHeuristic::manhattanHeuristic());
        // Opposite corners: with orthogonal steps only, the shortest path takes 5 + 5 = 10 moves.
        benchmark::DoNotOptimize(finder->findPathFromTo(PointF(0, 0), PointF(5, 5)));
        // Draining in every iteration keeps pooled objects from piling up; its cost is part of the
        // measured time.
        ReleasePool::current().drain();
    }
}
BENCHMARK(BM_PathAcrossTheBoard);

}  // namespace

BENCHMARK_MAIN();
