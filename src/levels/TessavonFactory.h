#pragma once
#include <cstddef>
#include <string>

class ActionExecutor;
class BaseAction;
class BaseCondition;
class BaseLightSource;
class BaseTipExecutor;
class ResultLayer;
class BoxedString;
class ConditionEvaluator;
class SkeletonCharacter;

// Tables from a class name to a new instance of that class: characters named
// in layer files, story scenes and play strategies, and the other families
// made by name from data. A name matches only when it is equal in every
// character; the first equal row decides. A name no row holds gives null and
// one log line (none for the rule records, whose callers fall back to the
// plain record). Each row calls its class's `create` (allocation and `init`),
// which gives the object autoreleased, or null when `init` fails.
//
// A family is one static function over a table of rows in the source file;
// adding a class is one row, adding a family one table and one function.
class TessavonFactory {
public:
    // A new character, before its initialiser (`initCharacter`) has run.
    static SkeletonCharacter* createCharacterInstance(const std::string& name);
    // A new light source of a layer file's light type: "Sun", "Sun2", "Sun3",
    // "Sun4", "SunOrange" or "SunBlack", before `initWithLightSourceDetail`.
    static BaseLightSource* createLightSourceInstance(BoxedString* name);
    // A new board tip of a tip frame's "type": "EquationResultAnimate" or "WaitForMessageSync".
    static BaseTipExecutor* createExecutorInstance(const std::string& name);
    // Level rules: a condition's "name" + "Condition", its "name" +
    // "Evaluator", an action's "name" + "Action" and its "name" + "Executor";
    // "BaseCondition", "BaseConditionEvaluator" and "BaseAction" make the
    // plain records.
    static BaseCondition* createConditionInstance(BoxedString* name);
    static ConditionEvaluator* createConditionEvaluatorInstance(BoxedString* name);
    static BaseAction* createActionInstance(BoxedString* name);
    static ActionExecutor* createActionExecutorInstance(BoxedString* name);
    // A new result layer: "DefaultResultLayer" or "MultiPlayerResultLayer".
    static ResultLayer* createResultLayer(BoxedString* name);

    template <class Product>
    struct Row {
        const char* name;
        Product* (*create)();
    };

    // A row's maker: the class's `create`, as the family's product.
    template <class Product, class Class>
    static Product* make() {
        return Class::create();
    }

    template <class Product, std::size_t N>
    static Product* createFrom(const Row<Product> (&table)[N], const std::string& name, const char* family) {
        for (const Row<Product>& row : table) {
            if (name == row.name) return row.create();
        }
        if (family != nullptr) logUnknown(family, name);
        return nullptr;
    }

    TessavonFactory() = delete;

private:
    static void logUnknown(const char* family, const std::string& name);
};
