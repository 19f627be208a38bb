// The notification hub: who hears a post, in what order, and for how long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "support/EngineFixture.h"

namespace {

// Logs what it hears as "<name> <object text>".
class Listener : public RefCounted {
public:
    bool init(std::string name, std::vector<std::string>* log) {
        name_ = std::move(name);
        // Borrowed from the fixture, so the log has to outlive the listener.
        log_ = log;
        return true;
    }
    void hear(RefCounted* object) {
        // A null object, or one that isn't a BoxedString, is logged as "-".
        auto* text = dynamic_cast<BoxedString*>(object);
        log_->push_back(name_ + " " + (text ? text->text() : "-"));
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class Hub : public EngineFixture {
protected:
    NotificationHub* hub() { return NotificationHub::getInstance(); }
    // The listener is autoreleased: drain() destroys it unless the test holds it in a RefPtr.
    Listener* listener(const std::string& name) { return makeAutoreleased<Listener>(name, &log); }
    // Leaving the sender null means hearing posts from any object.
    void observe(Listener* l, const std::string& name, RefCounted* sender = nullptr) {
        hub()->addObserver(l, selector_object(Listener::hear), name, sender);
    }
    std::vector<std::string> log;
};

// Two observers remain under the name, one for any sender and one for this sender. The post
// matches both, so the same target hears it twice.
TEST_F(Hub, ASecondRegistrationOfTheSameTargetNameAndSenderIsIgnored) {
    Listener* a = listener("a");
    BoxedString* sender = BoxedString::create("s");
    observe(a, "kStudentUpdated");
    observe(a, "kStudentUpdated");          // ignored
    observe(a, "kStudentUpdated", sender);  // another sender: a second observer
    observe(a, "kStudentCreated");          // another name
    EXPECT_EQ(hub()->observerCount("kStudentUpdated"), 2u);
    hub()->post("kStudentUpdated", sender);
    EXPECT_EQ(log, (std::vector<std::string>{"a s", "a s"}));
}

// A post without an object does not match an observer that has a sender. For "mine" both are
// called, in the order they registered.
TEST_F(Hub, AnObserverWithASenderHearsOnlyThatObjectsPosts) {
    Listener* picky = listener("picky");
    Listener* any = listener("any");
    BoxedString* mine = BoxedString::create("mine");
    BoxedString* other = BoxedString::create("other");
    observe(picky, "RaiseEvent", mine);
    observe(any, "RaiseEvent");
    hub()->post("RaiseEvent", other);
    hub()->post("RaiseEvent", mine);
    hub()->post("RaiseEvent");
    hub()->post("SomethingElse", mine);
    EXPECT_EQ(log, (std::vector<std::string>{"any other", "picky mine", "any mine", "any -"}));
}

TEST_F(Hub, ObserversAddedDuringAPostMissItAndHearTheNextOne) {
    Listener* late = listener("late");
    hub()->addObserver(
        listener("first"),
        [&](RefCounted*) {
            log.push_back("first");
            // Adds the late listener on the first post only; by the second the count is 2.
            if (hub()->observerCount("tick") == 1) observe(late, "tick");
        },
        "tick");
    hub()->post("tick");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    hub()->post("tick");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late -"}));
}

// Removal counts at once, even for an observer whose turn is still to come. Only the victim's
// "tick" observer is removed, so it still hears "tock".
TEST_F(Hub, ObserversRemovedDuringAPostAreNotCalledAgain) {
    Listener* self = listener("self");
    Listener* victim = listener("victim");
    hub()->addObserver(
        self,
        [&](RefCounted*) {
            log.push_back("self");
            // Removes the observer that is running right now, and the next line still uses its
            // captures, so the function has to stay alive until it returns.
            hub()->removeAllObservers(self);
            hub()->removeObserver(victim, "tick");
        },
        "tick");
    observe(victim, "tick");
    observe(victim, "tock");
    hub()->post("tick");
    hub()->post("tick");
    hub()->post("tock");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "victim -"}));
    EXPECT_EQ(hub()->observerCount("tick"), 0u);
}

// The target never unregisters itself; its observers must go when it dies, whether they were added
// as a function or as a selector.
TEST_F(Hub, ADestroyedTargetTakesItsObserversWithIt) {
    struct Case {
        const char* name;
        bool function;
    };
    for (const Case& c : {Case{"function observer", true}, Case{"selector observer", false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Listener* target = listener("gone");
        if (c.function) {
            // Captures the target, as a member function's lambda captures `this`.
            hub()->addObserver(target, [target](RefCounted* object) { target->hear(object); }, "kStudentUpdated");
        } else {
            observe(target, "kStudentUpdated");
        }
        // Held by a RefPtr, this listener survives the drain and shows that only the dead target's
        // observer went.
        RefPtr<Listener> kept(listener("kept"));
        observe(kept.get(), "kStudentUpdated");
        drain();  // the target dies
        EXPECT_EQ(hub()->observerCount("kStudentUpdated"), 1u);
        hub()->post("kStudentUpdated");
        EXPECT_EQ(log, (std::vector<std::string>{"kept -"}));
        hub()->removeAllObservers(kept.get());
    }
}

TEST_F(Hub, ATargetDestroyedDuringAPostIsNotCalled) {
    RefPtr<Listener> killer(listener("killer"));
    RefPtr<Listener> doomed(listener("doomed"));
    hub()->addObserver(killer.get(), [&](RefCounted*) { doomed.reset(); }, "tick");
    // Taken now because doomed is null after the reset. The pointer then dangles, so calling the
    // second observer would use freed memory.
    Listener* raw = doomed.get();
    hub()->addObserver(raw, [raw](RefCounted* object) { raw->hear(object); }, "tick");
    // The autorelease pool holds references too; without this drain, the reset in the first
    // observer would not destroy the target.
    drain();  // only the test's references are left
    hub()->post("tick");  // the first observer frees the second's target
    EXPECT_TRUE(log.empty());
    // The one left is the killer's own observer.
    EXPECT_EQ(hub()->observerCount("tick"), 1u);
}

}  // namespace
