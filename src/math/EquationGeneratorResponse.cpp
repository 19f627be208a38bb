/*
 * Collects the equations made for one board and lets callers merge, shuffle, filter and rebalance
 * them. initWithTopicResultSubType() prepares empty lists and a placeholder answer, after which
 * mergeFrom() adds the output of other responses. The filtered lists point at the same Equation
 * objects as the main list, and adjustCorrectAndWrongEquations() relies on that to change the
 * board in place. A response that only went through create() has null lists, which the methods
 * here allow for.
 */
#include "math/EquationGeneratorResponse.h"

#include <cstdlib>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"

EquationGeneratorResponse::~EquationGeneratorResponse() {
    if (equations_) equations_->release();
    if (answer_) answer_->release();
    if (equationsSummaries_) equationsSummaries_->release();
    if (topicResultSubType_) topicResultSubType_->release();
}

EquationGeneratorResponse* EquationGeneratorResponse::create() { return makeAutoreleased<EquationGeneratorResponse>(); }

void EquationGeneratorResponse::setEquations(RefArray* equations) {
    if (equations != equations_) assignRetained(equations_, equations);
}

void EquationGeneratorResponse::setAnswer(Answer* answer) {
    if (answer != answer_) assignRetained(answer_, answer);
}

void EquationGeneratorResponse::setEquationsSummaries(RefArray* summaries) {
    if (summaries != equationsSummaries_) assignRetained(equationsSummaries_, summaries);
}

void EquationGeneratorResponse::setTopicResultSubType(TopicResultSubTypeModel* topicResultSubType) {
    if (topicResultSubType != topicResultSubType_) assignRetained(topicResultSubType_, topicResultSubType);
}

EquationGeneratorResponse* EquationGeneratorResponse::initWithTopicResultSubType(
    TopicResultSubTypeModel* topicResultSubType) {
    // The fresh answer is a placeholder that stands until the first merge or assignAnswer(), so
    // getAnswer() is not null on an initialised response.
    setAnswer(Answer::create());
    setEquations(RefArray::create());
    setEquationsSummaries(RefArray::create());
    setTopicResultSubType(topicResultSubType);
    return this;
}

void EquationGeneratorResponse::assignAnswer(Answer* answer) { setAnswer(answer); }

void EquationGeneratorResponse::mergeFrom(EquationGeneratorResponse* other) {
    if (other == nullptr) {
        return;
    }
    // The answer is replaced, not combined, so after several merges the last one decides it. This
    // response keeps its own topic result sub-type.
    setAnswer(other->getAnswer());
    if (equations_ == nullptr) setEquations(RefArray::create());
    if (equationsSummaries_ == nullptr) setEquationsSummaries(RefArray::create());
    if (other->getEquations()) equations_->appendAll(other->getEquations());
    if (other->getEquationsSummaries()) equationsSummaries_->appendAll(other->getEquationsSummaries());
}

void EquationGeneratorResponse::randomizeEquations() {
    const int n = equations_ ? static_cast<int>(equations_->count()) : 0;
    // An empty list must stop here, because the draws below would otherwise ask for a range from 0
    // to -1.
    if (n == 0) {
        return;
    }
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // Swaps n / 2 + 1 random pairs, so 5 equations get 3 swaps. Both draws may hit the same index,
    // and some equations can keep their place.
    for (int round = 0; round < n / 2 + 1; ++round) {
        const int i = random->randomBetweenAnd(0, n - 1);
        const int j = random->randomBetweenAnd(0, n - 1);
        equations_->swap(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
}

BoxedString* EquationGeneratorResponse::getAllCombinedAnswers() {
    return answer_ ? answer_->description() : BoxedString::create();
}

// Builds a new list on each call, in board order, and skips entries that are not equations.
// Writing to an equation in the result changes the one on the board, while adding to the result
// does not.
RefArray* EquationGeneratorResponse::equationsWhereCorrectIs(bool isCorrect) const {
    RefArray* result = RefArray::create();
    if (equations_ == nullptr) {
        return result;
    }
    for (RefCounted* entry : *equations_) {
        auto* equation = dynamic_cast<Equation*>(entry);
        if (equation && equation->getIsCorrect() == isCorrect) {
            result->append(equation);
        }
    }
    return result;
}

RefArray* EquationGeneratorResponse::getCorrectEquations() { return equationsWhereCorrectIs(true); }

RefArray* EquationGeneratorResponse::getWrongEquations() { return equationsWhereCorrectIs(false); }

void EquationGeneratorResponse::adjustCorrectAndWrongEquations(int desiredCorrect) {
    RefArray* correct = getCorrectEquations();
    RefArray* wrong = getWrongEquations();
    const int c = static_cast<int>(correct->count());
    if (c == desiredCorrect) {
        return;
    }
    // Positive means too many correct equations, negative too few: 5 correct with 3 desired gives
    // 2, so two correct ones are overwritten with wrong ones.
    const int delta = c - desiredCorrect;
    CLSLOG("#####Delta to replace: %d, Correct Count: %d Wrong Count: %d, Actual Correct: %d, Desired Correct: %d",
           delta, c, static_cast<int>(wrong->count()), c, desiredCorrect);
    RefArray* targets = delta > 0 ? correct : wrong;
    RefArray* sources = delta > 0 ? wrong : correct;
    if (sources->empty() || targets->empty()) {
        // Nothing of the other kind to copy from: the board keeps what it has.
        return;
    }
    // Both lists were filled before any overwriting, so a source is never one of the targets. Each
    // index wraps around its own list: with one source and a delta of 3, the same source is copied
    // three times. If more are desired than the board holds, the targets wrap too and the whole
    // board ends up of one kind.
    std::size_t targetIndex = 0;
    std::size_t sourceIndex = 0;
    for (int step = 0; step < std::abs(delta); ++step) {
        auto* target = static_cast<Equation*>(targets->at(targetIndex));
        auto* source = static_cast<Equation*>(sources->at(sourceIndex));
        // The correct flag is copied along with the content, and that is what moves the target to
        // the other kind.
        target->copyFrom(source);
        targetIndex = (targetIndex + 1) % targets->count();
        sourceIndex = (sourceIndex + 1) % sources->count();
    }
}

SceneNode* EquationGeneratorResponse::getErrorMessageEquationAnswer(Equation* equation, int tag) {
    if (tag == -1) {
        // A filler has nothing to explain.
        Answer* plain = Answer::create();
        // The new answer serves only to supply the default error font and size. The equation is
        // not looked at on this path, so it may be null.
        return TextLabel::create("Wrong Answer", plain->getErrorMessageFont()->text(),
                                 static_cast<float>(plain->getErrorMessageFontSize()));
    }
    return equation ? equation->getFormattedErrorMessage(topicResultSubType_) : nullptr;
}
