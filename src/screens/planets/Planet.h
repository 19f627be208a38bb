#pragma once
#include <string>

#include "engine/RefCounted.h"

class BoxedString;
class EntityWithBounds;
class IconWithText;
class TessavonColor;

// One story world on the planets map: its name, whether the learner has
// started it, its title and locked message, colour, lower-case identifier,
// touch bounds and the icon shown for it.
class Planet : public RefCounted {
public:
    static Planet* create();
    ~Planet() override;

    virtual BoxedString* getName() const { return name_; }
    virtual void setName(BoxedString* name);
    virtual bool getStarted() const { return started_; }
    virtual void setStarted(bool started) { started_ = started; }
    virtual const std::string& getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    virtual const std::string& getMessage() const { return message_; }
    virtual void setMessage(const std::string& message) { message_ = message; }
    virtual TessavonColor* getColor() const { return color_; }
    virtual void setColor(TessavonColor* color);
    virtual BoxedString* getIdentifier() const { return identifier_; }
    virtual void setIdentifier(BoxedString* identifier);
    virtual EntityWithBounds* getEntityWithBounds() const { return entityWithBounds_; }
    virtual void setEntityWithBounds(EntityWithBounds* entity);
    virtual IconWithText* getIconWithText() const { return iconWithText_; }
    virtual void setIconWithText(IconWithText* icon);
    virtual bool initPlanet(BoxedString* name, TessavonColor* color, BoxedString* identifier, const std::string& title,
                            const std::string& message, bool started);
    virtual bool init() { return true; }

private:
    BoxedString* name_ = nullptr;  // the object fields are retained
    bool started_ = false;
    std::string title_;
    std::string message_;
    TessavonColor* color_ = nullptr;
    BoxedString* identifier_ = nullptr;
    EntityWithBounds* entityWithBounds_ = nullptr;
    IconWithText* iconWithText_ = nullptr;
};
