/*
 * Puts a solo board on the screen, turns a cell of the running board into a screen point, and
 * prints the answers and the end of a play as they turn up. The board is looked up from the
 * director's running scene at each use, so a scene change is picked up by the next call. What
 * carries over between frames is one report for each half of the screen and the failure count
 * taken by watchTheStore, which must run before storeFailed can report anything.
 */
#include "desktop/HostBoardSession.h"

#include <cstdio>

#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "data/SQLDataStore.h"
#include "data/models/GameLogModel.h"
#include "desktop/HostGameScene.h"
#include "desktop/HostLearner.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/NodeTreeDump.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"
#include "math/Equation.h"

bool HostBoardSession::start() {
    // The login comes first because the learner's id is read from the session it fills.
    if (!HostLearner::ensureLoggedIn("board")) return false;
    BoxedInteger* learner = Session::getSharedInstance()->getLoggedInStudentId();
    Scene* scene = PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory);
    if (scene == nullptr || learner == nullptr) {
        std::fprintf(stderr, "quazzle2-desktop: the board could not be built\n");
        return false;
    }
    HostGameScene::showOverTheHome(scene);
    std::printf("board: a solo board without the story for the learner %d\n", learner->getValue());
    std::fflush(stdout);
    return true;
}

// The right half is found by its tag alone. Otherwise a level takes precedence over a plain board:
// if its controller is not a PindroScene the answer is null, with no fallback to the left board's
// tag.
PindroScene* HostBoardSession::runningBoard(bool rightHalf) {
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    if (rightHalf) return scene->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
    if (auto* level = scene->getChildByTagAs<GameLevel>(GameLevel::kLevelTag)) {
        return dynamic_cast<PindroScene*>(level->getRealGameController());
    }
    return scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
}

// Use viewPoint only when this answers true: a missing board or a cell outside the grid leaves it
// untouched, but a point off the screen has already been written to it.
bool HostBoardSession::screenPointOfCell(int column, int row, PointF& viewPoint, bool rightHalf) const {
    PindroScene* board = runningBoard(rightHalf);
    LandGrid* land = board != nullptr ? board->getLandGrid() : nullptr;
    if (land == nullptr || column < 0 || column >= land->getCols() || row < 0 || row >= land->getRows()) return false;
    // The offset is added in the board's own space, before the conversion to the screen: a cell
    // 100 high gives a point 30 above its base.
    const PointF base = land->grid2ContentCoord(PointF(static_cast<float>(column), static_cast<float>(row)));
    // The grid's point of a cell is its bottom middle; a touch goes a little higher.
    const PointF inside(base.x, base.y + static_cast<float>(land->getCellHeight()) * 0.3f);
    SceneDirector* director = SceneDirector::getInstance();
    viewPoint = director->convertToUI(board->toWorldSpace(inside));
    // A level's board lies off the screen until the view reaches it.
    const SizeF window = director->getWinSize();
    // The far edges are excluded: in a window 1920 wide, x = 1919.5 passes and x = 1920 does not.
    return viewPoint.x >= 0.0f && viewPoint.x < window.width && viewPoint.y >= 0.0f && viewPoint.y < window.height;
}

// Each half has its own report, so answers on one side don't advance the other's count. The flush
// hands the lines on every frame even when the output is a pipe.
void HostBoardSession::reportFrame(long frame) {
    reportBoard(frame, runningBoard(false), "", reports_[0]);
    reportBoard(frame, runningBoard(true), "right half: ", reports_[1]);
    std::fflush(stdout);
}

// answersPrinted is the index of the next log to print: with 3 printed and 5 in the list, entries
// 3 and 4 follow. If the list has shrunk to 1, the index returns to 0 and that entry is printed as
// new.
void HostBoardSession::reportBoard(long frame, PindroScene* board, const char* prefix, Report& report) {
    BasePlayStrategy* strategy = board != nullptr ? board->getPlayStrategy() : nullptr;
    GameBoardDetail* detail = strategy != nullptr ? strategy->getGameBoardDetail() : nullptr;
    if (detail == nullptr) return;
    RefArray* logs = strategy->getGameLogs();
    // The logs are written and emptied at the end of a play or a refill.
    if (logs == nullptr || logs->count() < report.answersPrinted) report.answersPrinted = 0;
    for (; logs != nullptr && report.answersPrinted < logs->count(); ++report.answersPrinted) {
        auto* log = logs->atAs<GameLogModel>(report.answersPrinted);
        Equation* equation = log != nullptr ? log->getEquationObject() : nullptr;
        BoxedString* text = equation != nullptr ? equation->description() : nullptr;
        // A log without a result counts as wrong. The totals printed beside it are the board's
        // current ones, so two answers found in the same frame show the same score.
        const bool correct = log != nullptr && log->getResult() != nullptr && log->getResult()->getValue() == 1;
        // Quoted as the tree quotes texts: a fraction's text spans two lines.
        std::printf("frame %ld: %sanswer %s %s; score %d, candies %d, wrong %d, %d s left\n", frame, prefix,
                    NodeTreeDump::quote(text != nullptr ? text->text() : "").c_str(), correct ? "correct" : "wrong",
                    detail->getScore(),
                    detail->getCandiesEaten(), detail->getWrongAnswersEaten(), detail->getCountTime());
    }
    // A finished board stays finished over many frames; endPrinted keeps this to one line per
    // game.
    if (board->isGameOver() && !report.endPrinted) {
        report.endPrinted = true;
        std::printf("frame %ld: %sgame over, reason %d; score %d, candies %d of %d correct on the board\n", frame, prefix,
                    static_cast<int>(detail->getGameOverReason()), detail->getScore(), detail->getCandiesEaten(),
                    detail->getTotalCorrectAnswers());
    }
    // A board in play again rearms the line for its next end.
    if (!board->isGameOver()) report.endPrinted = false;
}

// Only the pointer is kept, so the text must outlive the watch.
void HostBoardSession::watchTheStore(const char* game) {
    watchedGame_ = game;
    failuresBefore_ = SQLDataStore::escapedFailureCount();
}

// Any change from the count at the start of the watch is a failure: 2 then and 3 now answers true,
// and goes on doing so until watchTheStore takes a new count. On false, line is left alone.
bool HostBoardSession::storeFailed(std::string& line) const {
    if (watchedGame_ == nullptr || SQLDataStore::escapedFailureCount() == failuresBefore_) return false;
    line = std::string("quazzle2-desktop: the ") + watchedGame_ +
           " stopped: the learner database failed, so its play would not be kept (" +
           SQLDataStore::lastEscapedFailure() + ")";
    return true;
}
