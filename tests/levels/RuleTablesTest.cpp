// The rule tables of TessavonFactory: conditions, evaluators and actions by
// their class names, and nothing for any other name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppFixture.h"
#include "engine/BoxedString.h"
#include "levels/TessavonFactory.h"
#include "levels/actions/BaseAction.h"
#include "levels/conditions/CannotProceedCondition.h"
#include "levels/conditions/MaxPositionCondition.h"
#include "levels/conditions/MinPositionCondition.h"
#include "levels/conditions/OnEventCondition.h"
#include "levels/conditions/PositionChangedCondition.h"
#include "levels/conditions/TimeDelayCondition.h"
#include "levels/conditions/TouchCondition.h"
#include "levels/conditions/ViewPortCondition.h"
#include "levels/evaluators/CannotProceedEvaluator.h"
#include "levels/evaluators/MaxPositionEvaluator.h"
#include "levels/evaluators/MinPositionEvaluator.h"
#include "levels/evaluators/OnEventEvaluator.h"
#include "levels/evaluators/PositionChangedEvaluator.h"
#include "levels/evaluators/TimeDelayEvaluator.h"
#include "levels/evaluators/TouchEvaluator.h"
#include "levels/evaluators/ViewPortEvaluator.h"

namespace {

// Adds nothing to AppFixture; it gives these tests a suite name of their own.
class RuleTables : public AppFixture {};

// Builds a check that a product is an Expected. Product is the base type the factory returns, so
// each call names both, as in is<TouchCondition, BaseCondition>(). A subclass of Expected passes
// too, and null gives false.
template <class Expected, class Product>
std::function<bool(Product*)> is() {
    return [](Product* made) { return dynamic_cast<Expected*>(made) != nullptr; };
}

TEST_F(RuleTables, ConditionsByClassName) {
    struct Row {
        const char* name;
        // A std::function lets the plain row use its own lambda beside the checks made by is().
        std::function<bool(BaseCondition*)> isRightClass;
    };
    // The first row compares typeid, because a dynamic_cast to BaseCondition would succeed for
    // every condition in this table and prove nothing. The other rows can use the cast, as a plain
    // BaseCondition fails it.
    const Row rows[] = {
        {"BaseCondition", [](BaseCondition* c) { return typeid(*c) == typeid(BaseCondition); }},
        {"CannotProceedCondition", is<CannotProceedCondition, BaseCondition>()},
        {"TouchCondition", is<TouchCondition, BaseCondition>()},
        {"MinPositionCondition", is<MinPositionCondition, BaseCondition>()},
        {"MaxPositionCondition", is<MaxPositionCondition, BaseCondition>()},
        {"OnEventCondition", is<OnEventCondition, BaseCondition>()},
        {"PositionChangedCondition", is<PositionChangedCondition, BaseCondition>()},
        {"TimeDelayCondition", is<TimeDelayCondition, BaseCondition>()},
        {"ViewPortCondition", is<ViewPortCondition, BaseCondition>()},
    };
    for (const Row& row : rows) {
        RefPtr<BaseCondition> made(TessavonFactory::createConditionInstance(BoxedString::create(row.name)));
        // Has to be fatal: the first row's check dereferences the pointer, and typeid of a
        // dereferenced null pointer throws.
        ASSERT_NE(made.get(), nullptr) << row.name;
        EXPECT_TRUE(row.isRightClass(made.get())) << row.name;
    }
}

TEST_F(RuleTables, EvaluatorsByClassName) {
    struct Row {
        const char* name;
        std::function<bool(ConditionEvaluator*)> isRightClass;
    };
    // Built like the condition table: the plain evaluator is matched by its exact class, the
    // others by cast.
    const Row rows[] = {
        {"BaseConditionEvaluator",
         [](ConditionEvaluator* e) { return typeid(*e) == typeid(BaseConditionEvaluator); }},
        {"CannotProceedEvaluator", is<CannotProceedEvaluator, ConditionEvaluator>()},
        {"MaxPositionEvaluator", is<MaxPositionEvaluator, ConditionEvaluator>()},
        {"MinPositionEvaluator", is<MinPositionEvaluator, ConditionEvaluator>()},
        {"OnEventEvaluator", is<OnEventEvaluator, ConditionEvaluator>()},
        {"PositionChangedEvaluator", is<PositionChangedEvaluator, ConditionEvaluator>()},
        {"TimeDelayEvaluator", is<TimeDelayEvaluator, ConditionEvaluator>()},
        {"TouchEvaluator", is<TouchEvaluator, ConditionEvaluator>()},
        {"ViewPortEvaluator", is<ViewPortEvaluator, ConditionEvaluator>()},
    };
    for (const Row& row : rows) {
        ConditionEvaluator* made = TessavonFactory::createConditionEvaluatorInstance(BoxedString::create(row.name));
        ASSERT_NE(made, nullptr) << row.name;
        // The factory returns the evaluator interface, so a dynamic_cast crosses over to
        // RefCounted, which is what the RefPtr holds. The reference lasts to the end of this
        // iteration.
        RefPtr<RefCounted> kept(dynamic_cast<RefCounted*>(made));
        EXPECT_TRUE(row.isRightClass(made)) << row.name;
    }
}

TEST_F(RuleTables, ThePlainActionByItsName) {
    RefPtr<BaseAction> action(TessavonFactory::createActionInstance(BoxedString::create("BaseAction")));
    ASSERT_NE(action.get(), nullptr);
    // An exact match, since any subclass of BaseAction would pass a cast.
    EXPECT_EQ(typeid(*action.get()), typeid(BaseAction));
}

TEST_F(RuleTables, NamesMatchOnlyExactly) {
    // Wrong case, a trailing space, the two halves of a real name, the empty name, and a name that
    // is valid in the evaluator table only.
    for (const char* name : {"touchCondition", "TouchCondition ", "Touch", "Condition", "", "OnEventEvaluator"}) {
        logLines_.clear();
        EXPECT_EQ(TessavonFactory::createConditionInstance(BoxedString::create(name)), nullptr) << name;
        // A missed condition leaves no log line, while a missed evaluator below leaves one; the
        // two lookups differ on purpose in this test.
        EXPECT_TRUE(logLines_.empty()) << name << ": the caller falls back to the plain condition";
    }
    // "TouchCondition" is a valid condition name, so this also shows that the evaluator table is a
    // separate one.
    for (const char* name : {"TouchEvaluatorX", "Touch", "TouchCondition"}) {
        logLines_.clear();
        EXPECT_EQ(TessavonFactory::createConditionEvaluatorInstance(BoxedString::create(name)), nullptr) << name;
        EXPECT_EQ(logLines_.size(), 1u) << name << ": a rule without evaluator never holds";
    }
    EXPECT_EQ(TessavonFactory::createActionInstance(BoxedString::create("baseAction")), nullptr);
    // A null name gives null, just as an unknown name does.
    EXPECT_EQ(TessavonFactory::createConditionInstance(nullptr), nullptr);
}

}  // namespace
