#pragma once
#include "engine/RefCounted.h"

class DomainFacade;
class StudentSceneFacade;
class StudentDomainFacade;
class StudentSkillSummaryFacade;
class StudentFacade;
class GamePlayFacade;
class GamePlaySkillFacade;
class TopicResultSubTypeSkillTypesFacade;
class StudentLevelFacade;
class SkillTypeFacade;
class ResultSubTypeFacade;
class SkillFacade;
class ResultTypeFacade;
class WorldFacade;
class GradeFacade;
class TopicFacade;
class UserFacade;
class SceneFacade;
class TopicResultSubTypeFacade;
class StudentResultTypeFacade;
class UserEmailLogFacade;
class StudentWorldFacade;
class GameLogFacade;
class GamePlayEquationFacade;

// Hands out the one facade of every table, created on first use and kept for
// the run (init is not called). Getters are listed in the store's bootstrap
// order. Tests may hand in a substitute with install.
class FacadeFactory {
public:
    static DomainFacade* getSharedDomainFacadeInstance();
    static StudentSceneFacade* getSharedStudentSceneFacadeInstance();
    static StudentDomainFacade* getSharedStudentDomainFacadeInstance();
    static StudentSkillSummaryFacade* getSharedStudentSkillSummaryFacadeInstance();
    static StudentFacade* getSharedStudentFacadeInstance();
    static GamePlayFacade* getSharedGamePlayFacadeInstance();
    static GamePlaySkillFacade* getSharedGamePlaySkillFacadeInstance();
    static TopicResultSubTypeSkillTypesFacade* getSharedTopicResultSubTypeSkillTypesFacadeInstance();
    static StudentLevelFacade* getSharedStudentLevelFacadeInstance();
    static SkillTypeFacade* getSharedSkillTypeFacadeInstance();
    static ResultSubTypeFacade* getSharedResultSubTypeFacadeInstance();
    static SkillFacade* getSharedSkillFacadeInstance();
    static ResultTypeFacade* getSharedResultTypeFacadeInstance();
    static WorldFacade* getSharedWorldFacadeInstance();
    static GradeFacade* getSharedGradeFacadeInstance();
    static TopicFacade* getSharedTopicFacadeInstance();
    static UserFacade* getSharedUserFacadeInstance();
    static SceneFacade* getSharedSceneFacadeInstance();
    static TopicResultSubTypeFacade* getSharedTopicResultSubTypeFacadeInstance();
    static StudentResultTypeFacade* getSharedStudentResultTypeFacadeInstance();
    static UserEmailLogFacade* getSharedUserEmailLogFacadeInstance();
    static StudentWorldFacade* getSharedStudentWorldFacadeInstance();
    static GameLogFacade* getSharedGameLogFacadeInstance();
    static GamePlayEquationFacade* getSharedGamePlayEquationFacadeInstance();

    // Puts `facade` (a RefCounted facade, retained) in the slot of its
    // interface, in place of any earlier one: the way the learner tables'
    // facades and the equation chooser join the registry, and the way tests
    // substitute a facade.
    template <class Interface>
    static void install(Interface* facade) {
        Interface*& slot = slotOf<Interface>();
        if (slot == facade) return;
        if (auto* counted = dynamic_cast<RefCounted*>(facade)) counted->retain();
        if (auto* old = dynamic_cast<RefCounted*>(slot)) old->release();
        slot = facade;
    }

private:
    template <class Interface>
    static Interface*& slotOf() {
        static Interface* slot = nullptr;
        return slot;
    }
    template <class Interface, class Implementation>
    static Interface* created() {
        Interface*& slot = slotOf<Interface>();
        if (slot == nullptr) slot = new Implementation();
        return slot;
    }
};
