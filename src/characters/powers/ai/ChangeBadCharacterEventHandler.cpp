/*
 * Answers kAfterAppear by replacing the current bad character or refusing to. A refusal raises
 * kSwapRefused and leaves the character alone; otherwise the old one is hidden, a name and a start
 * cell are drawn, and both travel in the event's data with kSwapBadCharacter. This code only
 * announces the newcomer and does not create it.
 */
#include "characters/powers/ai/ChangeBadCharacterEventHandler.h"

#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

ChangeBadCharacterEventHandler* ChangeBadCharacterEventHandler::create() {
    return makeAutoreleased<ChangeBadCharacterEventHandler>();
}

ChangeBadCharacterEventHandler::~ChangeBadCharacterEventHandler() {
    if (revedizNames_) revedizNames_->release();
}

void ChangeBadCharacterEventHandler::setRevedizNames(RefArray* names) { assignRetained(revedizNames_, names); }

bool ChangeBadCharacterEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterAppear);
    Session* session = Session::getSharedInstance();
    StudentSceneFacade* scenes = FacadeFactory::getSharedStudentSceneFacadeInstance();
    // The names are fetched once, at init; with nobody logged in the list is empty and the lookup
    // below falls back to the current character's class name.
    RefArray* names = scenes != nullptr && session->isStudentLoggedIn()
                          ? scenes->getPreviousRevedizsFor(session->getLoggedInStudentId())
                          : nullptr;
    setRevedizNames(names != nullptr ? names : RefArray::create());
    lastRevedizIndex_ = 0;
    return true;
}

// If the list is empty or the entry is not a string, the current bad character's class name is
// used, so the same kind comes again; without one the name is empty.
BoxedString* ChangeBadCharacterEventHandler::getRevedizNameWithContext(int index, EventContext* context) {
    if (revedizNames_ != nullptr && !revedizNames_->empty()) {
        if (auto* name = revedizNames_->atAs<BoxedString>(static_cast<std::size_t>(index))) return name;
    }
    SkeletonCharacter* bad = context != nullptr ? context->getBadCharacter() : nullptr;
    return bad != nullptr ? bad->className() : BoxedString::create("");
}

void ChangeBadCharacterEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr || context == nullptr) return;
    SkeletonCharacter* hero = context->getGoodCharacter();
    if (hero != nullptr && hero->getIsVictimOfOpponentsPower()) {
        raiseEvent(kSwapRefused, event, context);
        return;
    }
    // The counted reference keeps the old character alive through the event, even if a listener
    // lets go of it.
    RefPtr<SkeletonCharacter> bad(context->getBadCharacter());
    if (bad) {
        raiseEvent(kBeforeBadCharacterSwap, event, context, nullptr, bad.get());
        // Switched off only after kBeforeBadCharacterSwap has been raised, so that event is sent
        // while the character still propagates events.
        bad->setIsEventPropogationEnabled(false);
        bad->setVisible(false);
    }
    if (context->getScene() != nullptr) {
        context->getScene()->playSound(BoxedString::create("Assets/audio/sounds/appear.aac"));
    }
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int count = revedizNames_ != nullptr ? static_cast<int>(revedizNames_->count()) : 0;
    // The last index is left out to avoid the same entry twice running: with 4 names and a last
    // index of 2, the draw is among 0, 1 and 3. As the index starts at 0, the first swap leaves
    // out the first name.
    lastRevedizIndex_ = random->randomBetweenAndExcluding(BoxedInteger::create(0), BoxedInteger::create(count - 1),
                                                          BoxedInteger::create(lastRevedizIndex_))
                            ->getValue();
    RefArray* start = random->randomInitialPosition();
    auto* x = start->atAs<BoxedInteger>(0);
    auto* y = start->atAs<BoxedInteger>(1);
    const PointF cell(x != nullptr ? static_cast<float>(x->getValue()) : 0.0f,
                      y != nullptr ? static_cast<float>(y->getValue()) : 0.0f);
    // Replaces whatever data the event carried with [name, cell]; it must be in place before the
    // raise, because the same event object delivers it.
    event->setData(RefArray::createWith({getRevedizNameWithContext(lastRevedizIndex_, context), RefVec2::create(cell)}));
    raiseEvent(kSwapBadCharacter, event, context);
}
