#pragma once

// The estimates the path finder can use (its `heuristic` field).
class PathFindingHeuristic {
public:
    static int manhattanHeuristic() { return 1; }
    static int diagonalHeuristic() { return 2; }
    static int euclidianHeuristic() { return 3; }
};
