/*
 * Starts two-player matches and reports their progress by polling. Each start method first needs a
 * logged-in learner, then pushes a board scene; after that the host asks once a frame. The report
 * finds the left and right boards by tag in the running scene and compares each with its own
 * stored report, so a line is printed only on a change. For a split screen, starting also arms the
 * search for the opponent's button, which yields one touch point and then disarms itself.
 */
#include "desktop/HostMatch.h"

#include <cstdio>

#include "app/PersonalDataMask.h"
#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "desktop/HostLearner.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/TextLabel.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"
#include "screens/learners/SelectUserLayer.h"
#include "screens/result/MultiPlayerResultLayer.h"
#include "ui/widgets/CustomUIButton.h"

namespace {

void pushBoard(GameMode mode) {
    // Over the launch's first scene, where a match that ends without a peer
    // or an opponent goes back to.
    SceneDirector::getInstance()->pushScene(PindroScene::sceneWithMode("PindroScene", mode));
}

// Searches depth first and returns the first button whose local user data is a string equal to the
// login. A button with other data, or none, is not a match, but its children are still searched.
CustomUIButton* buttonOf(SceneNode* node, const std::string& login) {
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<CustomUIButton*>(node)) {
        auto* data = dynamic_cast<BoxedString*>(button->getLocalUserData());
        if (data != nullptr && data->text() == login) return button;
    }
    for (SceneNode* child : node->getChildren()) {
        if (CustomUIButton* found = buttonOf(child, login)) return found;
    }
    return nullptr;
}

}  // namespace

bool HostMatch::startNearby() {
    if (!HostLearner::ensureLoggedIn("nearby")) return false;
    pushBoard(kGameModeNearbyDevices);
    // The id can be dereferenced without a check because ensureLoggedIn answers true only after it
    // has seen one.
    std::printf("nearby: a board of two nearby devices for the learner %d, searching for the other host\n",
                Session::getSharedInstance()->getLoggedInStudentId()->getValue());
    std::fflush(stdout);
    return true;
}

bool HostMatch::startSplitScreen(const std::string& opponent) {
    if (!HostLearner::ensureLoggedIn("split screen")) return false;
    StudentFacade* learners = FacadeFactory::getSharedStudentFacadeInstance();
    auto* player = dynamic_cast<StudentModel*>(
        learners->findByEntityId(Session::getSharedInstance()->getLoggedInStudentId()));
    // Compared before the opponent is looked up, so a refused name neither creates a learner nor
    // pushes a scene.
    if (player != nullptr && player->getLogin() != nullptr && player->getLogin()->text() == opponent) {
        std::fprintf(stderr, "quazzle2-desktop: --split-screen names the logged-in learner; name another one\n");
        return false;
    }
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(
        BoxedString::create(HostLearner::kCreatedGrade));
    StudentModel* other = learners->findOrCreateStudentAndGrade(BoxedString::create(opponent),
                                                               grade != nullptr ? grade->entityIdValue() : 0);
    if (other == nullptr) {
        std::fprintf(stderr, "quazzle2-desktop: the opponent could not be had\n");
        return false;
    }
    // Arms opponentChoicePoint. Only done once the opponent exists, so a failed start leaves no
    // search behind.
    opponent_ = opponent;
    opponentChosen_ = false;
    pushBoard(kGameModeSplitScreen);
    std::printf("split screen: the learner %d against the learner %d (%s)\n",
                Session::getSharedInstance()->getLoggedInStudentId()->getValue(), other->entityIdValue(),
                PersonalDataMask::name(opponent).c_str());
    std::fflush(stdout);
    return true;
}

// The flag starts out true, so a nearby match, which never clears it, gets no point from here.
bool HostMatch::opponentChoicePoint(PointF& viewPoint) {
    if (opponentChosen_) return false;
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    SceneNode* choice = scene != nullptr ? scene->getChildByTag(SelectUserLayer::kLayerTag) : nullptr;
    CustomUIButton* button = buttonOf(choice, opponent_);
    // The name is the button inside that shows the learner's name.
    SceneNode* name = nullptr;
    // With no button found the loop runs over an empty vector, so the null button is never used.
    // If several children fit, the last one wins.
    for (SceneNode* child : button != nullptr ? button->getChildren() : std::vector<SceneNode*>()) {
        if (dynamic_cast<Button*>(child) != nullptr && !child->getChildren().empty() &&
            dynamic_cast<TextLabel*>(child->getChildren().back()) != nullptr) {
            name = child;
        }
    }
    if (name == nullptr) return false;
    // Set only when a point is really handed out; the earlier returns leave the search armed, so
    // the next call tries again until the choice shows.
    opponentChosen_ = true;
    SceneDirector* director = SceneDirector::getInstance();
    // The name's position is relative to the button that holds it, so the button converts it to
    // world space before the director turns it into a view point.
    viewPoint = director->convertToUI(button->toWorldSpace(name->getPosition()));
    return true;
}

void HostMatch::reportFrame(long frame) {
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    reportBoard(frame, scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag), "", reports_[0]);
    reportBoard(frame, scene->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag), "right half: ", reports_[1]);
}

// A missing board, a strategy of another kind or a missing detail all end in a null detail and
// leave the report untouched. Past that check the board and strategy are known to be there.
void HostMatch::reportBoard(long frame, PindroScene* board, const char* prefix, Report& report) {
    auto* strategy = board != nullptr ? dynamic_cast<TwoPlayerPlayStrategy*>(board->getPlayStrategy()) : nullptr;
    GameBoardDetail* detail = strategy != nullptr ? strategy->getGameBoardDetail() : nullptr;
    if (detail == nullptr) return;
    const int state = static_cast<int>(strategy->getGameState());
    // Tested as a threshold and never reset, so it also holds when the state has already moved
    // past the start by the time of this frame.
    if (state >= kGameStateMatchStarted) matchStarted_ = true;
    // Only the state seen at this frame counts: one that came and went between two frames prints
    // nothing.
    if (state != report.state) {
        if (state == kGameStateBoardBuilt) {
            std::printf("frame %ld: %smatch begun: player %d, %d rows\n", frame, prefix, detail->getIsPlayer1() ? 1 : 2,
                        detail->getRows());
        } else if (state == kGameStateActive) {
            std::printf("frame %ld: %splay started\n", frame, prefix);
        }
        report.state = state;
    }
    // The result layer is looked for among the board's siblings. Comparing its detail with this
    // board's keeps the two halves of a split screen from reporting each other's result.
    SceneNode* parent = board->SceneNode::getParent();
    bool shown = false;
    for (SceneNode* child : parent != nullptr ? parent->getChildren() : std::vector<SceneNode*>()) {
        auto* result = dynamic_cast<MultiPlayerResultLayer*>(child);
        if (result != nullptr && result->getGameBoardDetail() == detail) shown = true;
    }
    if (shown && !report.resultPrinted) {
        std::printf("frame %ld: %sresult shown: candies %d to %d, wins %d to %d\n", frame, prefix,
                    detail->getCandiesEaten(), detail->getCandiesEatenByOpponent(), detail->getWins(),
                    detail->getOtherWins());
    }
    // Follows the layer instead of staying true, so a result that goes away and shows again is
    // printed again.
    report.resultPrinted = shown;
    std::fflush(stdout);
}
