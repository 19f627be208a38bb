#pragma once
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One level file: the level's hero, world and music, its strip of layers
// (LayerSummary records, first layer first) and its rules
// (ConditionActionPair records, in file order). A designed level keeps it as
// its scene detail; the loader appends the common rules file's rules to the
// level's own.
class LevelDetail : public RefCounted {
public:
    LevelDetail() = default;
    ~LevelDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual BoxedString* getName() const { return name_.get(); }
    virtual void setName(BoxedString* name) { name_.reset(name); }
    virtual BoxedString* getHeroName() const { return heroName_.get(); }
    virtual void setHeroName(BoxedString* name) { heroName_.reset(name); }
    virtual BoxedString* getDesignMode() const { return designMode_.get(); }
    virtual void setDesignMode(BoxedString* mode) { designMode_.reset(mode); }
    virtual BoxedString* getWorld() const { return world_.get(); }
    virtual void setWorld(BoxedString* world) { world_.reset(world); }
    virtual BoxedString* getMusic() const { return music_.get(); }
    virtual void setMusic(BoxedString* music) { music_.reset(music); }
    virtual RefArray* getLayers() const { return layers_.get(); }
    virtual void setLayers(RefArray* layers) { layers_.reset(layers); }
    virtual RefArray* getConditionActionPairs() const { return conditionActionPairs_.get(); }
    virtual void setConditionActionPairs(RefArray* pairs) { conditionActionPairs_.reset(pairs); }
    virtual bool init() { return true; }
    // True only for the text "true" in any letter case.
    virtual bool isDesignMode();
    // The common rules file: only "world", "music" and the rules are read.
    virtual LevelDetail* initWithLimitedJSON(const json::value& data);
    // A member of the wrong kind raises the JSON type error.
    virtual LevelDetail* initWithJSON(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> name_;
    RefPtr<BoxedString> heroName_;
    RefPtr<BoxedString> designMode_;
    RefPtr<BoxedString> world_;
    RefPtr<BoxedString> music_;
    RefPtr<RefArray> layers_;
    RefPtr<RefArray> conditionActionPairs_;
};
