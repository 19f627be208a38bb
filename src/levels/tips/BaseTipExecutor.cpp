/*
 * Carries a tip from its validity test to its exit. The test passes only while the tip has not
 * run; executing then counts the run and stores the board, strategy, candy total and merged
 * parameters, which the voice helpers read later, so they belong after it. Derived tips schedule
 * their own work with runAfterDurationOn, and onBeforeExit lets go of the board and the
 * parameters.
 */
#include "levels/tips/BaseTipExecutor.h"

#include <algorithm>
#include <string>

#include "board/PindroScene.h"
#include "board/SceneStrategy.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "levels/tips/TipData.h"

namespace {

BoxedString* numberFile(int n) { return BoxedString::create("numbers/" + std::to_string(n) + ".aac"); }

// Null reads as empty text, so callers can join or compare without a test of their own.
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

}  // namespace

BaseTipExecutor::~BaseTipExecutor() {
    if (scene_) scene_->release();
    if (parameters_) parameters_->release();
}

void BaseTipExecutor::setScene(PindroScene* board) { assignRetained(scene_, board); }

void BaseTipExecutor::setParameters(RefDictionary* parameters) { assignRetained(parameters_, parameters); }

bool BaseTipExecutor::init() {
    winSize_ = SceneDirector::getInstance()->getWinSize();
    return true;
}

bool BaseTipExecutor::isValidForAndSceneStrategyAndRevedizAttemptsForStudent(PindroScene* board,
                                                                            SceneStrategy* /*sceneStrategy*/,
                                                                            int /*revedizAttempts*/,
                                                                            StudentModel* /*learner*/) {
    // The count is tested before the tip data, so a tip that has run is refused without reading
    // its frame. The strategy, attempts and learner play no part here.
    if (executions_ > 0) return false;
    TipData* data = getTipData();
    return data != nullptr && data->isValidFor(board);
}

void BaseTipExecutor::executeForAndSceneStrategyAndParametersForStudent(PindroScene* board,
                                                                        SceneStrategy* sceneStrategy,
                                                                        RefDictionary* parameters,
                                                                        StudentModel* learner) {
    // Counted at the start, not when the tip's steps finish, so a validity test made during the
    // delay already refuses a second run.
    ++executions_;
    setScene(board);
    setSceneStrategy(sceneStrategy);
    totalCandiesForStudent_ = learner ? BaseModel::intOf(learner->getTotalCandies()) : 0;
    // The merge goes into a new dictionary, which leaves the caller's one unchanged. The
    // strategy's entries are written second and so win where both have the same key.
    RefDictionary* copy = RefDictionary::create();
    if (parameters) parameters->forEach([copy](const std::string& key, RefCounted* value) { copy->set(key, value); });
    if (RefDictionary* own = sceneStrategy ? sceneStrategy->getParameters() : nullptr) {
        own->forEach([copy](const std::string& key, RefCounted* value) { copy->set(key, value); });
    }
    setParameters(copy);
}

// The duration is read before the board is tested, so a bad "inSeconds" raises its error even
// without a board. Zero and negative values give no delay, but both calls still go through the
// sequence, onTipExecuting first.
void BaseTipExecutor::runAfterDurationOn(PindroScene* board, SelectorVoid step) {
    TipData* data = getTipData();
    const int seconds = data ? data->duration() : 0;
    if (board == nullptr) return;
    // The qualified call goes straight to SceneNode's runAction, past any override in the board's
    // class.
    board->SceneNode::runAction(SequenceStep::create(
        {DelayStep::create(seconds > 0 ? static_cast<float>(seconds) : 0.0f),
         CallStep::create(this, selector_void(BaseTipExecutor::onTipExecuting)), CallStep::create(this, step)}));
}

void BaseTipExecutor::onBeforeExit() {
    // From here getScene() returns null, which steps still waiting to run can test for. The
    // execution count stays, so the tip remains used up.
    setScene(nullptr);
    setParameters(nullptr);
}

void BaseTipExecutor::candyOrCandies(RefArray* voices) {
    if (voices == nullptr || sceneStrategy_ == nullptr || voices->count() < 3) return;
    // With a goal of 10 and a learner total of 9 the difference is 1, and index 2, the third
    // voice, is replaced. Shorter lists were turned away above, as they have no such entry.
    if (sceneStrategy_->getTotalCandiesToCollect() - totalCandiesForStudent_ == 1) {
        voices->replaceAt(2, BoxedString::create("instructions/Candy.aac"));
    }
}

// Rewrites the list in place. Plain file names and unknown "#" names stay as they are, and count()
// is read again on each pass because some variables grow into several entries.
void BaseTipExecutor::replaceVariables(RefArray* voices) {
    if (voices == nullptr) return;
    auto parameter = [this](const char* key) {
        return parameters_ ? parameters_->getAs<BoxedString>(key) : nullptr;
    };
    for (std::size_t i = 0; i < voices->count(); ++i) {
        auto* entry = voices->atAs<BoxedString>(i);
        const std::string name = textOf(entry);
        if (name.empty() || name[0] != '#') continue;
        if (name == "##answer##") {
            // The list's variable has two hash signs at each end, the parameter's key only one.
            BoxedString* answer = parameter("#answer#");
            const int n = answer ? answer->intValue() : 0;
            // Below 100 a single file names the number; a missing answer counts as 0 and gives
            // "numbers/0.aac".
            if (n < 100) {
                voices->replaceAt(i, numberFile(n));
                continue;
            }
            std::size_t at = i;
            bool first = true;
            // Splits the number into thousands, hundreds and the rest: 2345 becomes 2000, 300 and
            // 45, while 1005 becomes 1000 and 5 because the zero part is skipped.
            for (int part : {n - n % 1000, n % 1000 - n % 100, n % 100}) {
                if (part <= 0) continue;
                if (first) {
                    voices->replaceAt(at, numberFile(part));
                    first = false;
                } else {
                    // The first part took the variable's own slot; each later one goes right
                    // behind the part before it, which keeps the spoken order.
                    voices->insert(numberFile(part), ++at);
                }
            }
            i = at;  // inserted names are not variables
        } else if (name == "##candiesremaining##") {
            const int total = sceneStrategy_ ? sceneStrategy_->getTotalCandiesToCollect() : 0;
            voices->replaceAt(i, numberFile(total - totalCandiesForStudent_));
        } else if (name == "##monster##") {
            voices->replaceAt(i, BoxedString::create("monsters/" +
                                                     textOf(sceneStrategy_ ? sceneStrategy_->getRevedizCharacter()
                                                                           : nullptr) +
                                                     ".aac"));
        } else if (name == "##pause##") {
            voices->replaceAt(i, BoxedString::create("instructions/Pause.aac"));
        } else if (name == "##resultType##") {
            std::string type = textOf(parameter("#resultType#"));
            // File names have no spaces, so a type "A B" becomes "instructions/AB.aac".
            type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
            voices->replaceAt(i, BoxedString::create("instructions/" + type + ".aac"));
        } else if (name == "##purpose##") {
            // A ready-made purpose among the parameters takes the slot as it is and replaces the
            // two-file phrase built below.
            if (parameters_ != nullptr && parameters_->has("##purpose##")) {
                voices->replaceAt(i, parameters_->get("##purpose##"));
                continue;
            }
            voices->replaceAt(i, BoxedString::create("instructions/ToDefeat.aac"));
            std::string monster = textOf(sceneStrategy_ ? sceneStrategy_->getOtherCharacterName() : nullptr);
            // The other character's name comes first; the strategy's main one stands in when that
            // is null or empty.
            if (monster.empty()) monster = textOf(sceneStrategy_ ? sceneStrategy_->getRevedizCharacter() : nullptr);
            // Stepping i onto the inserted file makes the loop go on behind it.
            voices->insert(BoxedString::create("monsters/" + monster + ".aac"), ++i);
        }
    }
}
