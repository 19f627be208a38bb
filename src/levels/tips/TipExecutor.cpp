/*
 * Walks a board event's tips and reports through one shared status object whether the board must
 * wait. Initialization loads the tip lists, looked up by event name, and finds the learner; it has
 * to run before the first event, since without a status an event answers null. A touch end or a
 * continue signal sends the same event and parameters through the walk again from the first tip,
 * so progress depends on tips that have already run no longer being valid. Leaving the board drops
 * the scene, the tips and the status, which also stops a walk still in progress.
 */
#include "levels/tips/TipExecutor.h"

#include <exception>
#include <string>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "board/PindroScene.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/BaseModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "levels/tips/BaseTipExecutor.h"
#include "levels/tips/TipData.h"
#include "levels/tips/TipDataBuilder.h"
#include "levels/tips/TipExecutionStatus.h"
#include "levels/story/FrameData.h"

TipExecutor* TipExecutor::create() { return makeAutoreleased<TipExecutor>(); }

TipExecutor::~TipExecutor() {
    if (tips_) tips_->release();
    if (status_) status_->release();
    if (student_) student_->release();
}

TipExecutor* TipExecutor::initWithSceneAndSceneStrategyAndStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                                  BoxedInteger* learnerId) {
    // Stored as a plain pointer and not released in the destructor, so the strategy has to outlive
    // this runner's use of it.
    sceneStrategy_ = sceneStrategy;
    StudentSceneModel* record =
        AppStrategyFactory::sharedInstance()->getAppStrategy()->getCurrentSceneFor(learnerId, true);
    // A learner without a scene record counts as having made 0 attempts.
    revedizAttempts_ = record ? BaseModel::intOf(record->getAttempts()) : 0;
    RefDictionary* tips = nullptr;
    try {
        tips = TipDataBuilder::getSharedInstance()->buildFor(BoxedString::create("PindroScene"));
    } catch (const std::exception& error) {
        CLSLOG("TipExecutor: the board's tip file cannot be read (%s); the board plays without tips", error.what());
        tips = RefDictionary::create();
    }
    assignRetained(tips_, tips);
    scene_ = board;
    assignRetained(status_, TipExecutionStatus::create());
    // A learner without a current scene (a solo board outside the story) is
    // read by id.
    StudentModel* student = record ? record->getStudent() : nullptr;
    if (student == nullptr && learnerId != nullptr) {
        // The cast gives null for any other kind of entity, so tips can be handed a null student.
        student = dynamic_cast<StudentModel*>(FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(learnerId));
    }
    assignRetained(student_, student);
    return this;
}

TipExecutionStatus* TipExecutor::executeTipOnEventAndGameParametersForStudent(BoxedString* event,
                                                                            RefDictionary* parameters,
                                                                            BoxedInteger* /*learnerId*/) {
    if (status_ == nullptr) return nullptr;  // not made, or the board has left
    RefPtr<TipExecutor> keep(this);  // the board may release its runner from a callback
    // A callback may lead to onBeforeExit, which lets go of status_; this reference keeps the
    // object valid until the method returns.
    RefPtr<TipExecutionStatus> status(status_);
    const std::string name = event ? event->text() : std::string();
    RefArray* list = tips_ ? tips_->getAs<RefArray>(name) : nullptr;
    // Reset before the list is looked at, so an event without tips, or one whose earlier blocking
    // tip is now done, does not report the previous block.
    status->setStatus(kTipNotBlocked);
    status->setEvent(event);
    status->setParameters(parameters);
    if (list != nullptr) {
        // Holds the list through the loop, because onBeforeExit may release the dictionary that
        // owns it while a tip is running.
        RefPtr<RefArray> tips(list);
        for (RefCounted* object : *tips) {
            auto* tip = dynamic_cast<BaseTipExecutor*>(object);
            if (tip == nullptr) continue;
            // Made current before the tip is checked or run, so that touches and continue signals
            // arriving during its execution already reach it. After a blocking return it stays
            // current, which is how the next touch end finds it.
            tipExecutor_ = tip;
            try {
                if (!tip->isValidForAndSceneStrategyAndRevedizAttemptsForStudent(scene_, sceneStrategy_,
                                                                                 revedizAttempts_, student_)) {
                    continue;
                }
                tip->executeForAndSceneStrategyAndParametersForStudent(scene_, sceneStrategy_, parameters, student_);
                TipData* data = tip->getTipData();
                if (data != nullptr && data->getFrameData() != nullptr && data->getFrameData()->getIsBlocking()) {
                    // Read before the scene callback, so the tip data is not needed once the board
                    // has had a chance to react.
                    const TipExecutionStatusEnum blocked = data->getStatus();
                    if (scene_) scene_->onBlockingTipExecuting();
                    status->setStatus(blocked);
                    // Returning here skips the tips that follow and the onTipForEventExecuted
                    // call; both wait for a later rerun to get past this tip.
                    return status.get();
                }
            } catch (const std::exception& error) {
                // A tip whose frame cannot be read must not stop the board.
                CLSLOG("TipExecutor: a tip of \"%s\" is skipped (%s)", name.c_str(), error.what());
                // The failing tip may have changed the current tip through a callback, so the
                // pointer is cleared only if it still refers to this one.
                if (tipExecutor_ == tip) tipExecutor_ = nullptr;
            }
            if (scene_ == nullptr) return status.get();  // the board left during the tip
        }
    }
    // Reached only when no tip blocked, including for an event that has no list at all.
    if (scene_) scene_->onTipForEventExecuted(name);
    return status.get();
}

TipExecutionStatus* TipExecutor::rerun(TipExecutionStatus* status, BoxedInteger* learnerId) {
    if (status == nullptr) return nullptr;
    RefPtr<TipExecutionStatus> keep(status);
    // Event and parameters are held separately because the walk writes both back into the status
    // they were read from.
    RefPtr<BoxedString> event(status->getEvent());
    RefPtr<RefDictionary> parameters(status->getParameters());
    return executeTipOnEventAndGameParametersForStudent(event.get(), parameters.get(), learnerId);
}

void TipExecutor::onTouchesBeganWithEventWithStatus(Touch* /*touch*/, InputEvent* /*event*/,
                                                    TipExecutionStatus* /*status*/) {
    if (tipExecutor_) tipExecutor_->onTouchBegan();
}

TipExecutionStatus* TipExecutor::onTouchesEndedWithEventWithStatusForStudent(Touch* /*touch*/, InputEvent* /*event*/,
                                                                           TipExecutionStatus* status,
                                                                           BoxedInteger* learnerId) {
    // Handing the status back without a rerun keeps the block in place; a tip that waits for
    // something other than a touch relies on this.
    if (tipExecutor_ != nullptr && !tipExecutor_->isTipExecuted()) return status;  // the tip is still busy
    if (tipExecutor_) tipExecutor_->onTouchEnd();
    return rerun(status, learnerId);
}

TipExecutionStatus* TipExecutor::onContinueExecutionForStudent(TipExecutionStatus* status, BoxedInteger* learnerId) {
    // The tip is told first, so it can mark itself executed before the rerun checks the list
    // again.
    if (tipExecutor_) tipExecutor_->onContinueExecution();
    return rerun(status, learnerId);
}

void TipExecutor::onBeforeExit() {
    // Cleared before the tips are told, so a walk further up the call stack sees a null scene and
    // returns without calling the board.
    scene_ = nullptr;
    tipExecutor_ = nullptr;
    if (tips_) {
        tips_->forEach([](const std::string&, RefCounted* list) {
            if (auto* tips = dynamic_cast<RefArray*>(list)) {
                for (RefCounted* object : *tips) {
                    if (auto* tip = dynamic_cast<BaseTipExecutor*>(object)) tip->onBeforeExit();
                }
            }
        });
    }
    // Released only after each tip has had its onBeforeExit call, since the dictionary and its
    // lists are what the loop above reads.
    assignRetained(tips_, static_cast<RefDictionary*>(nullptr));
    assignRetained(status_, static_cast<TipExecutionStatus*>(nullptr));
    assignRetained(student_, static_cast<StudentModel*>(nullptr));
}
