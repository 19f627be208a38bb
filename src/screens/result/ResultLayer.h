#pragma once

class BoxedString;
class GameBoardDetail;

// What the board calls on the layer it lays over itself when a game ends:
// build the layer for the board of that name from its finished detail.
class ResultLayer {
public:
    virtual ~ResultLayer() = default;
    virtual void setupWithAndGameBoardDetail(BoxedString* name, GameBoardDetail* detail) = 0;
};
