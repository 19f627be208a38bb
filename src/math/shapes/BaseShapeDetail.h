#pragma once
#include <string>

#include "engine/RefCounted.h"

class Answer;
class BoxedString;

// A shape of the catalogues: its name as the learner reads it and the first
// part of its sprite frame names. Catalogue records are shared by every
// answer that shows them and never change once the catalogue is built.
class BaseShapeDetail : public RefCounted {
public:
    BaseShapeDetail() = default;
    ~BaseShapeDetail() override;

    virtual std::string getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual std::string getPrefix() const { return prefix_; }
    virtual void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    virtual bool init() { return true; }
    // The icon a candy shows: the plain icon name, or on an even draw its
    // " copy" variation when that frame is loaded.
    virtual BoxedString* getIconNameFor(Answer* answer);
    // "%s.png": callers format an icon name into it.
    virtual BoxedString* getIconPath();
    virtual std::string getIconUrlFor(Answer* answer);
    virtual std::string getIconUrlForAnswerWithVariation(Answer* answer, bool withVariation);
    // Empty for the base; each kind names its frames its own way.
    virtual std::string getIconNameWithoutVariation(Answer* answer);
    // Equal names; false for null.
    virtual bool isKindOf(BaseShapeDetail* other);

    static constexpr const char* kVariationSuffix = " copy";
    // The frame name of an icon: the name put in place of the path's "%s".
    static std::string frameNameFor(const BoxedString* iconPath, const BoxedString* iconName);

private:
    std::string name_;
    std::string prefix_;
};
